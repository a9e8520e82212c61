"""A small anti-aliased rasteriser, a TrueType outline reader and a PNG writer.

Only the standard library is used, so the pictures can be drawn on any build
machine that has python3. Colours are (r, g, b, a) tuples of floats in 0..1;
straight (not premultiplied) alpha is kept in the canvas.
"""
import math
import struct
import zlib

SUBROWS = 4  # vertical samples per pixel row; horizontal coverage is exact


# ---------------------------------------------------------------- colours

def rgb(hex_text, a=1.0):
    v = int(hex_text.lstrip('#'), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


def grey_of(c):
    y = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    return (y, y, y, c[3])


def vgradient(y0, y1, c0, c1):
    """Paint source: a vertical gradient from c0 at y0 to c1 at y1."""
    span = float(y1 - y0) or 1.0

    def src(x, y):
        t = min(1.0, max(0.0, (y - y0) / span))
        return mix(c0, c1, t)
    return src


# ---------------------------------------------------------------- shapes
# A shape is a list of closed contours, each a list of (x, y) points, filled
# by the non-zero winding rule.

def rect(x0, y0, x1, y1):
    return [[(x0, y0), (x1, y0), (x1, y1), (x0, y1)]]


def ellipse(cx, cy, rx, ry, steps=0, clockwise=False):
    steps = steps or max(12, int(2 * math.pi * max(rx, ry) / 1.2))
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        if clockwise:
            a = -a
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return [pts]


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ring(cx, cy, r_out, r_in):
    return ellipse(cx, cy, r_out, r_out) + ellipse(cx, cy, r_in, r_in, clockwise=True)


def round_rect(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2.0, (y1 - y0) / 2.0))
    if r <= 0:
        return rect(x0, y0, x1, y1)
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    steps = max(3, int(r * 1.5))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90.0 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts]


def reverse(shape):
    return [list(reversed(c)) for c in shape]


def frame(x0, y0, x1, y1, width, r=0.0):
    """The band between a rounded rectangle and the same one inset by width."""
    inner = round_rect(x0 + width, y0 + width, x1 - width, y1 - width, max(0.0, r - width))
    return round_rect(x0, y0, x1, y1, r) + reverse(inner)


def polygon(points):
    return [list(points)]


def regular(cx, cy, r, n, start_deg=-90.0):
    return [[(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
              cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]]


def star(cx, cy, r_out, r_in, n, start_deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [pts]


def segment(p0, p1, width):
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1e-9
    nx, ny = -dy / length * width / 2.0, dx / length * width / 2.0
    return [[(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]]


def stroke(points, width, closed=False, round_joins=True):
    """A list of shapes (union them with Mask.add_all) that strokes a polyline."""
    shapes = []
    pts = list(points) + ([points[0]] if closed else [])
    for a, b in zip(pts, pts[1:]):
        shapes.append(segment(a, b, width))
    if round_joins and width > 1.2:
        for p in pts:
            shapes.append(circle(p[0], p[1], width / 2.0))
    return shapes


def arc_points(cx, cy, r, a0_deg, a1_deg, steps=0):
    steps = steps or max(6, int(abs(a1_deg - a0_deg) / 10))
    return [(cx + r * math.cos(math.radians(a0_deg + (a1_deg - a0_deg) * i / steps)),
             cy + r * math.sin(math.radians(a0_deg + (a1_deg - a0_deg) * i / steps)))
            for i in range(steps + 1)]


def transform(shape, dx=0.0, dy=0.0, sx=1.0, sy=None, rot_deg=0.0, cx=0.0, cy=0.0):
    """Scale and rotate about (cx, cy), then move by (dx, dy)."""
    sy = sx if sy is None else sy
    ca, sa = math.cos(math.radians(rot_deg)), math.sin(math.radians(rot_deg))
    out = []
    for c in shape:
        nc = []
        for x, y in c:
            x, y = (x - cx) * sx, (y - cy) * sy
            nc.append((cx + x * ca - y * sa + dx, cy + x * sa + y * ca + dy))
        out.append(nc)
    return out


# ---------------------------------------------------------------- coverage

class Mask:
    """Coverage in 0..1 per pixel; shapes added to it are united."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cov = [0.0] * (w * h)

    def add(self, shape):
        w, h = self.w, self.h
        edges = []
        ymin, ymax = float('inf'), float('-inf')
        for contour in shape:
            n = len(contour)
            for i in range(n):
                x0, y0 = contour[i]
                x1, y1 = contour[(i + 1) % n]
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1, d = x1, y1, x0, y0, -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
                ymin, ymax = min(ymin, y0), max(ymax, y1)
        if not edges:
            return self
        py0 = max(0, int(math.floor(ymin)))
        py1 = min(h, int(math.ceil(ymax)))
        cov = self.cov
        for py in range(py0, py1):
            row = {}
            for k in range(SUBROWS):
                sy = py + (k + 0.5) / SUBROWS
                xs = [(x0 + (sy - y0) * slope, d) for (y0, y1, x0, slope, d) in edges if y0 <= sy < y1]
                if not xs:
                    continue
                xs.sort()
                wind = 0
                for i in range(len(xs) - 1):
                    wind += xs[i][1]
                    if wind == 0:
                        continue
                    xa, xb = max(0.0, xs[i][0]), min(float(w), xs[i + 1][0])
                    if xb <= xa:
                        continue
                    ia, ib = int(xa), int(math.ceil(xb))
                    for px in range(ia, ib):
                        o = min(xb, px + 1.0) - max(xa, float(px))
                        if o > 0:
                            row[px] = row.get(px, 0.0) + o / SUBROWS
            base = py * w
            for px, c in row.items():
                if c > 1.0:
                    c = 1.0
                if c > cov[base + px]:
                    cov[base + px] = c
        return self

    def add_all(self, shapes):
        for s in shapes:
            self.add(s)
        return self


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        self.px = [tuple(fill)] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def set(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = tuple(colour)

    def _blend(self, i, src, a):
        if a <= 0.0:
            return
        d = self.px[i]
        if a >= 1.0:
            self.px[i] = (src[0], src[1], src[2], 1.0)
            return
        oa = a + d[3] * (1.0 - a)
        if oa <= 0.0:
            return
        k = d[3] * (1.0 - a)
        self.px[i] = ((src[0] * a + d[0] * k) / oa, (src[1] * a + d[1] * k) / oa,
                      (src[2] * a + d[2] * k) / oa, oa)

    def fill(self, source, x0=0, y0=0, x1=None, y1=None):
        """Paint whole pixels of a rectangle with a colour or a source (x, y) -> colour."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                c = source(x + 0.5, y + 0.5) if callable(source) else source
                self._blend(y * self.w + x, c, c[3])

    def paint(self, shape_or_mask, source):
        if isinstance(shape_or_mask, Mask):
            mask = shape_or_mask
        else:
            mask = Mask(self.w, self.h).add(shape_or_mask)
        cov = mask.cov
        w = self.w
        for i, c in enumerate(cov):
            if c <= 0.0:
                continue
            x, y = i % w, i // w
            col = source(x + 0.5, y + 0.5) if callable(source) else source
            self._blend(i, col, col[3] * c)

    def paint_all(self, shapes, source):
        self.paint(Mask(self.w, self.h).add_all(shapes), source)

    def draw(self, other, dx=0, dy=0):
        """Composite another canvas over this one at an integer offset."""
        for y in range(other.h):
            ty = y + dy
            if not 0 <= ty < self.h:
                continue
            for x in range(other.w):
                tx = x + dx
                if not 0 <= tx < self.w:
                    continue
                c = other.px[y * other.w + x]
                self._blend(ty * self.w + tx, c, c[3])

    def map(self, fn):
        self.px = [fn(c) for c in self.px]
        return self


# ---------------------------------------------------------------- TrueType

class Font:
    """Outlines of a TrueType font (simple and compound glyphs, cmap format 4)."""

    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = data = f.read()
        num = struct.unpack('>H', data[4:6])[0]
        self.tables = {}
        for i in range(num):
            tag, _, off, length = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode('latin-1')] = (off, length)
        head = self.tables['head'][0]
        self.units = struct.unpack('>H', data[head + 18:head + 20])[0]
        loc_format = struct.unpack('>h', data[head + 50:head + 52])[0]
        maxp = self.tables['maxp'][0]
        nglyphs = struct.unpack('>H', data[maxp + 4:maxp + 6])[0]
        loca = self.tables['loca'][0]
        if loc_format == 0:
            self.loca = [2 * v for v in struct.unpack('>%dH' % (nglyphs + 1), data[loca:loca + 2 * (nglyphs + 1)])]
        else:
            self.loca = list(struct.unpack('>%dI' % (nglyphs + 1), data[loca:loca + 4 * (nglyphs + 1)]))
        hhea = self.tables['hhea'][0]
        nmetrics = struct.unpack('>H', data[hhea + 34:hhea + 36])[0]
        hmtx = self.tables['hmtx'][0]
        self.advances = [struct.unpack('>H', data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(nmetrics)]
        self.cmap = self._read_cmap()
        self.cache = {}

    def _read_cmap(self):
        data = self.data
        base = self.tables['cmap'][0]
        count = struct.unpack('>H', data[base + 2:base + 4])[0]
        for i in range(count):
            pid, eid, off = struct.unpack('>HHI', data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + off
            if pid == 3 and eid == 1 and struct.unpack('>H', data[sub:sub + 2])[0] == 4:
                segs = struct.unpack('>H', data[sub + 6:sub + 8])[0] // 2
                p = sub + 14
                ends = struct.unpack('>%dH' % segs, data[p:p + 2 * segs])
                p += 2 * segs + 2
                starts = struct.unpack('>%dH' % segs, data[p:p + 2 * segs])
                p += 2 * segs
                deltas = struct.unpack('>%dh' % segs, data[p:p + 2 * segs])
                p += 2 * segs
                range_base = p
                offsets = struct.unpack('>%dH' % segs, data[p:p + 2 * segs])
                table = {}
                for s in range(segs):
                    for code in range(starts[s], min(ends[s], 0x2FF) + 1):
                        if offsets[s] == 0:
                            g = (code + deltas[s]) & 0xFFFF
                        else:
                            a = range_base + 2 * s + offsets[s] + 2 * (code - starts[s])
                            g = struct.unpack('>H', data[a:a + 2])[0]
                            if g:
                                g = (g + deltas[s]) & 0xFFFF
                        table[code] = g
                return table
        raise ValueError('font has no Unicode cmap')

    def advance(self, gid):
        return self.advances[min(gid, len(self.advances) - 1)]

    def contours(self, gid):
        if gid in self.cache:
            return self.cache[gid]
        data = self.data
        glyf = self.tables['glyf'][0]
        start, end = glyf + self.loca[gid], glyf + self.loca[gid + 1]
        result = []
        if end > start:
            ncont = struct.unpack('>h', data[start:start + 2])[0]
            if ncont >= 0:
                result = self._simple(start, ncont)
            else:
                result = self._compound(start)
        self.cache[gid] = result
        return result

    def _simple(self, p, ncont):
        data = self.data
        ends = struct.unpack('>%dH' % ncont, data[p + 10:p + 10 + 2 * ncont])
        p += 10 + 2 * ncont
        ilen = struct.unpack('>H', data[p:p + 2])[0]
        p += 2 + ilen
        npts = ends[-1] + 1 if ends else 0
        flags = []
        while len(flags) < npts:
            f = data[p]
            p += 1
            flags.append(f)
            if f & 8:
                flags.extend([f] * data[p])
                p += 1
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            v, vals = 0, []
            for f in flags:
                if f & short_bit:
                    d = data[p]
                    p += 1
                    v += d if f & same_bit else -d
                elif not f & same_bit:
                    v += struct.unpack('>h', data[p:p + 2])[0]
                    p += 2
                vals.append(v)
            coords.append(vals)
        pts = list(zip(coords[0], coords[1], [f & 1 for f in flags]))
        out, s = [], 0
        for e in ends:
            out.append(pts[s:e + 1])
            s = e + 1
        return out

    def _compound(self, p):
        data = self.data
        p += 10
        out = []
        while True:
            flags, gid = struct.unpack('>HH', data[p:p + 4])
            p += 4
            if flags & 1:
                dx, dy = struct.unpack('>hh', data[p:p + 4])
                p += 4
            else:
                dx, dy = struct.unpack('>bb', data[p:p + 2])
                p += 2
            if flags & 8:
                p += 2
            elif flags & 0x40:
                p += 4
            elif flags & 0x80:
                p += 8
            for c in self.contours(gid):
                out.append([(x + dx, y + dy, on) for x, y, on in c])
            if not flags & 0x20:
                break
        return out

    def _gid(self, ch):
        return self.cmap.get(ord(ch), 0)

    def measure(self, text, size):
        return sum(self.advance(self._gid(ch)) for ch in text) * size / self.units

    def shape(self, text, x, baseline, size):
        """Outline of text with its left end at x and its baseline at baseline."""
        k = size / float(self.units)
        shape = []
        for ch in text:
            gid = self._gid(ch)
            for contour in self.contours(gid):
                shape.append(_flatten(contour, x, baseline, k))
            x += self.advance(gid) * k
        return [c for c in shape if len(c) > 2]


def _flatten(contour, ox, oy, k):
    pts = [(ox + px * k, oy - py * k, on) for px, py, on in contour]
    if not pts:
        return []
    # Start on an on-curve point (insert a midpoint when none is on the curve).
    start = next((i for i, p in enumerate(pts) if p[2]), None)
    if start is None:
        a, b = pts[0], pts[1]
        pts.insert(0, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 1))
        start = 0
    pts = pts[start:] + pts[:start]
    out = [(pts[0][0], pts[0][1])]
    n = len(pts)
    i = 1
    prev = pts[0]
    while i <= n:
        p = pts[i % n]
        if p[2]:
            out.append((p[0], p[1]))
            prev = p
            i += 1
            continue
        nxt = pts[(i + 1) % n]
        if not nxt[2]:
            end = ((p[0] + nxt[0]) / 2, (p[1] + nxt[1]) / 2, 1)
        else:
            end = nxt
            i += 1
        for t in (0.25, 0.5, 0.75, 1.0):
            u = 1 - t
            out.append((u * u * prev[0] + 2 * u * t * p[0] + t * t * end[0],
                        u * u * prev[1] + 2 * u * t * p[1] + t * t * end[1]))
        prev = end
        i += 1
    return out


# ---------------------------------------------------------------- PNG

def _chunk(tag, body):
    return (struct.pack('>I', len(body)) + tag + body +
            struct.pack('>I', zlib.crc32(tag + body) & 0xFFFFFFFF))


def _to8(v):
    return max(0, min(255, int(v * 255.0 + 0.5)))


def encode_png(canvas, kind):
    """PNG file bytes of the canvas. kind: 'rgb', 'rgba', 'grey', 'palette'
    (8-bit palette with a transparency table) or 'palette2' (2-bit palette)."""
    w, h = canvas.w, canvas.h
    px = [(_to8(c[0]), _to8(c[1]), _to8(c[2]), _to8(c[3])) for c in canvas.px]
    extra = b''
    if kind == 'rgb':
        ctype, depth = 2, 8
        rows = [bytes(v for p in px[y * w:(y + 1) * w] for v in p[:3]) for y in range(h)]
    elif kind == 'rgba':
        ctype, depth = 6, 8
        rows = [bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h)]
    elif kind == 'grey':
        ctype, depth = 0, 8
        rows = [bytes(int(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] + 0.5) for p in px[y * w:(y + 1) * w])
                for y in range(h)]
    elif kind in ('palette', 'palette2'):
        ctype = 3
        depth = 2 if kind == 'palette2' else 8
        px = [(0, 0, 0, 0) if p[3] == 0 else p for p in px]
        colours = sorted(set(px), key=lambda p: (p[3], p))  # transparent entries first
        if len(colours) > (1 << depth):
            raise ValueError('%d colours do not fit a %d-bit palette' % (len(colours), depth))
        index = {c: i for i, c in enumerate(colours)}
        plte = b''.join(bytes(c[:3]) for c in colours)
        alphas = bytes(c[3] for c in colours).rstrip(b'\xff')
        extra = _chunk(b'PLTE', plte) + (_chunk(b'tRNS', alphas) if alphas else b'')
        rows = []
        per_byte = 8 // depth
        for y in range(h):
            idx = [index[p] for p in px[y * w:(y + 1) * w]]
            if depth == 8:
                rows.append(bytes(idx))
            else:
                packed = bytearray()
                for i in range(0, w, per_byte):
                    b = 0
                    for j in range(per_byte):
                        v = idx[i + j] if i + j < w else 0
                        b |= v << (8 - depth * (j + 1))
                    packed.append(b)
                rows.append(bytes(packed))
    else:
        raise ValueError(kind)
    raw = b''.join(b'\x00' + r for r in rows)
    ihdr = struct.pack('>IIBBBBB', w, h, depth, ctype, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', ihdr) + extra +
            _chunk(b'IDAT', zlib.compress(raw, 9)) + _chunk(b'IEND', b''))
