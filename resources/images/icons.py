"""Icon drawings shared by the buttons and pictures.

Each icon function draws into a square box of side s with its top-left corner
at (x, y) on a canvas; P maps unit coordinates (0..1) of the box to pixels.
"""
import math

from raster import (rgb, mix, vgradient, ellipse, circle, ring, round_rect, frame,
                    polygon, regular, star, stroke, arc_points, transform)

INK = rgb('#28313d')
WHITE = rgb('#ffffff')
PAPER = rgb('#fbfcfe')
BLUE = rgb('#2f6fd0')
BLUE_DARK = rgb('#1d4d99')
BLUE_LIGHT = rgb('#9cc2f5')
GREEN = rgb('#2e9e48')
GREEN_LIGHT = rgb('#8fdc7f')
RED = rgb('#d8402f')
ORANGE = rgb('#ef8a1c')
YELLOW = rgb('#f4c531')
YELLOW_DARK = rgb('#c08a12')
GREY = rgb('#8a93a0')
BROWN = rgb('#a8743c')


class Box:
    def __init__(self, c, x, y, s):
        self.c, self.x, self.y, self.s = c, x, y, s

    def P(self, u, v):
        return (self.x + u * self.s, self.y + v * self.s)

    def pts(self, *uv):
        return [self.P(u, v) for u, v in uv]

    def L(self, u):
        return u * self.s

    def fill(self, shape, colour):
        self.c.paint(shape, colour)

    def fill_all(self, shapes, colour):
        self.c.paint_all(shapes, colour)

    def outline(self, points, width_px, colour, closed=True):
        self.c.paint_all(stroke(points, width_px, closed), colour)

    def shape(self, *uv):
        return polygon(self.pts(*uv))

    def rrect(self, u0, v0, u1, v1, r_units):
        a, b = self.P(u0, v0), self.P(u1, v1)
        return round_rect(a[0], a[1], b[0], b[1], self.L(r_units))

    def frame(self, u0, v0, u1, v1, width_px, r_units=0.0):
        a, b = self.P(u0, v0), self.P(u1, v1)
        return frame(a[0], a[1], b[0], b[1], width_px, self.L(r_units))

    def ellipse(self, cu, cv, ru, rv):
        cx, cy = self.P(cu, cv)
        return ellipse(cx, cy, self.L(ru), self.L(rv))

    def ring(self, cu, cv, ro, ri):
        cx, cy = self.P(cu, cv)
        return ring(cx, cy, self.L(ro), self.L(ri))


def line_w(s):
    return max(1.0, s / 14.0)


# ---------------------------------------------------------------- documents and files

def page(b, u0, v0, u1, v1, fold=0.25, fill=PAPER, ink=INK):
    f = fold
    outline = b.pts((u0, v0), (u1 - f, v0), (u1, v0 + f), (u1, v1), (u0, v1))
    b.fill(polygon(outline), fill)
    b.outline(outline, line_w(b.s), ink)
    corner = b.pts((u1 - f, v0), (u1 - f, v0 + f), (u1, v0 + f))
    b.fill(polygon(corner), mix(fill, ink, 0.25))
    b.outline(corner, line_w(b.s) * 0.8, ink, closed=False)


def text_lines(b, u0, u1, v0, count, gap, colour=GREY):
    for i in range(count):
        v = v0 + i * gap
        b.fill_all(stroke([b.P(u0, v), b.P(u1 - (0.12 if i == count - 1 else 0), v)], line_w(b.s) * 0.9), colour)


def icon_new(b):
    page(b, 0.18, 0.06, 0.78, 0.94)
    text_lines(b, 0.28, 0.62, 0.45, 3, 0.12)
    cx, cy = b.P(0.76, 0.26)
    b.fill(star(cx, cy, b.L(0.22), b.L(0.09), 4, 0), YELLOW)
    b.outline(star(cx, cy, b.L(0.22), b.L(0.09), 4, 0)[0], line_w(b.s) * 0.6, YELLOW_DARK)


def icon_open(b):
    back = b.shape((0.06, 0.22), (0.38, 0.22), (0.46, 0.32), (0.86, 0.32), (0.86, 0.86), (0.06, 0.86))
    b.fill(back, YELLOW_DARK)
    page(b, 0.2, 0.12, 0.74, 0.62, fold=0.14)
    front = b.pts((0.02, 0.44), (0.8, 0.44), (0.98, 0.44), (0.84, 0.88), (0.06, 0.88))
    b.fill(polygon(front), vgradient(b.P(0, 0.44)[1], b.P(0, 0.88)[1], rgb('#ffd866'), YELLOW))
    b.outline(front, line_w(b.s), YELLOW_DARK)


def icon_save(b):
    body = b.pts((0.1, 0.08), (0.8, 0.08), (0.92, 0.2), (0.92, 0.92), (0.1, 0.92))
    b.fill(polygon(body), BLUE)
    b.outline(body, line_w(b.s), BLUE_DARK)
    b.fill(b.rrect(0.26, 0.08, 0.72, 0.36, 0.02), rgb('#dfe8f5'))
    b.fill(b.rrect(0.56, 0.12, 0.66, 0.32, 0.01), BLUE_DARK)
    b.fill(b.rrect(0.22, 0.52, 0.8, 0.92, 0.03), PAPER)
    text_lines(b, 0.3, 0.72, 0.64, 2, 0.13, BLUE_LIGHT)


def icon_cut(b):
    w = line_w(b.s) * 1.6
    b.fill_all(stroke([b.P(0.3, 0.62), b.P(0.72, 0.06)], w), GREY)
    b.fill_all(stroke([b.P(0.7, 0.62), b.P(0.28, 0.06)], w), mix(GREY, INK, 0.3))
    b.fill(b.ring(0.28, 0.76, 0.17, 0.09), RED)
    b.fill(b.ring(0.72, 0.76, 0.17, 0.09), RED)
    b.fill(b.ellipse(0.5, 0.44, 0.05, 0.05), INK)


def icon_copy(b):
    page(b, 0.08, 0.06, 0.62, 0.7, fold=0.16, fill=rgb('#e4ebf5'))
    page(b, 0.36, 0.3, 0.92, 0.94, fold=0.16)
    text_lines(b, 0.46, 0.8, 0.58, 3, 0.11)


def icon_paste(b):
    board = b.rrect(0.12, 0.12, 0.88, 0.96, 0.08)
    b.fill(board, BROWN)
    b.fill(b.rrect(0.22, 0.24, 0.78, 0.88, 0.02), PAPER)
    text_lines(b, 0.32, 0.7, 0.42, 4, 0.11)
    b.fill(b.rrect(0.34, 0.04, 0.66, 0.2, 0.05), GREY)
    b.fill(b.rrect(0.42, 0.0, 0.58, 0.08, 0.03), mix(GREY, INK, 0.4))


def curved_arrow(b, mirror, colour):
    """An arc over the top with its head at the left end pointing down (mirrored: right)."""
    def m(u):
        return 1.0 - u if mirror else u
    pts = [b.P(m(0.56 + 0.3 * math.cos(math.radians(a))), 0.62 + 0.34 * math.sin(math.radians(a)))
           for a in range(20, -181, -10)]
    b.fill_all(stroke(pts[:-1], b.L(0.13)), colour)
    b.fill(b.shape((m(0.06), 0.52), (m(0.46), 0.52), (m(0.26), 0.88)), colour)


def icon_undo(b):
    curved_arrow(b, False, BLUE)


def icon_redo(b):
    curved_arrow(b, True, BLUE)


def icon_preview(b):
    b.fill(b.rrect(0.04, 0.1, 0.96, 0.74, 0.06), INK)
    b.fill(b.rrect(0.1, 0.16, 0.9, 0.68, 0.02), vgradient(b.P(0, 0.16)[1], b.P(0, 0.68)[1], rgb('#dbe9ff'), rgb('#9fc0ef')))
    b.fill(b.shape((0.4, 0.24), (0.66, 0.42), (0.4, 0.6)), GREEN)
    b.fill(b.shape((0.4, 0.74), (0.6, 0.74), (0.66, 0.92), (0.34, 0.92)), GREY)


def icon_publish(b):
    b.fill(b.ellipse(0.42, 0.56, 0.38, 0.38), vgradient(b.P(0, 0.2)[1], b.P(0, 0.94)[1], rgb('#7db8f2'), BLUE))
    w = line_w(b.s) * 0.8
    cx, cy = b.P(0.42, 0.56)
    r = b.L(0.38)
    b.fill_all(stroke(ellipse(cx, cy, r * 0.45, r)[0], w, closed=True), WHITE)
    b.fill_all(stroke([(cx - r, cy), (cx + r, cy)], w), WHITE)
    b.fill_all(stroke([b.P(0.56, 0.44), b.P(0.86, 0.14)], b.L(0.12)), ORANGE)
    b.fill(b.shape((0.96, 0.04), (0.94, 0.4), (0.6, 0.06)), ORANGE)


def icon_motion(b):
    for i, a in enumerate((0.25, 0.5)):
        cx, cy = b.P(0.22 + 0.16 * i, 0.64 - 0.1 * i)
        b.fill(star(cx, cy, b.L(0.22), b.L(0.1), 5), (1.0, 0.72, 0.2, a))
    cx, cy = b.P(0.66, 0.4)
    b.fill(star(cx, cy, b.L(0.32), b.L(0.14), 5), ORANGE)
    b.outline(star(cx, cy, b.L(0.32), b.L(0.14), 5)[0], line_w(b.s) * 0.7, rgb('#b05a00'))


def view_window(b, inward):
    """A window with corner brackets: pointing out to enlarge, pointing in to go back."""
    b.fill(b.rrect(0.04, 0.08, 0.96, 0.92, 0.06), INK)
    b.fill(b.rrect(0.1, 0.22, 0.9, 0.86, 0.02), PAPER)
    b.fill(b.rrect(0.1, 0.12, 0.9, 0.19, 0.0), BLUE)
    w = b.L(0.09)
    arm = 0.16
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        if inward:
            cu, cv = 0.5 + sx * 0.1, 0.54 + sy * 0.08
            pts = [(cu, cv + sy * arm), (cu, cv), (cu + sx * arm, cv)]
        else:
            cu, cv = 0.5 + sx * 0.28, 0.54 + sy * 0.2
            pts = [(cu - sx * arm, cv), (cu, cv), (cu, cv - sy * arm)]
        b.fill_all(stroke([b.P(u, v) for u, v in pts], w, round_joins=False), BLUE)
        b.fill(b.rrect(cu - 0.045, cv - 0.045, cu + 0.045, cv + 0.045, 0), BLUE)


def icon_normal_view(b):
    view_window(b, True)


def icon_enlarged_view(b):
    view_window(b, False)


# ---------------------------------------------------------------- drawing tools

def arrow_pointer(b, fill, ink):
    pts = b.pts((0.3, 0.06), (0.3, 0.82), (0.46, 0.66), (0.58, 0.94), (0.7, 0.88), (0.58, 0.62), (0.8, 0.62))
    b.fill(polygon(pts), fill)
    b.outline(pts, line_w(b.s) * 1.1, ink)


def icon_select(b):
    arrow_pointer(b, INK, INK)


def icon_direct_select(b):
    arrow_pointer(b, WHITE, INK)


def icon_text(b, font):
    size = b.s * 0.95
    wdt = font.measure('T', size)
    x = b.x + (b.s - wdt) / 2
    b.fill(font.shape('T', x, b.y + b.s * 0.86, size), INK)


def icon_rectangle(b):
    b.fill(b.rrect(0.1, 0.2, 0.9, 0.8, 0.0), BLUE_LIGHT)
    b.fill(b.frame(0.1, 0.2, 0.9, 0.8, line_w(b.s) * 1.4), BLUE_DARK)


def icon_circle(b):
    b.fill(b.ellipse(0.5, 0.5, 0.4, 0.36), BLUE_LIGHT)
    cx, cy = b.P(0.5, 0.5)
    b.fill_all(stroke(ellipse(cx, cy, b.L(0.4), b.L(0.36))[0], line_w(b.s) * 1.4, closed=True), BLUE_DARK)


def icon_pencil(b):
    cx, cy = b.P(0.5, 0.5)

    def rot(shape):
        return transform(shape, rot_deg=-45, cx=cx, cy=cy)
    b.fill(rot(b.shape((0.28, 0.4), (0.86, 0.4), (0.86, 0.6), (0.28, 0.6))), YELLOW)
    b.fill(rot(b.shape((0.28, 0.4), (0.86, 0.4), (0.86, 0.47), (0.28, 0.47))), rgb('#ffe27a'))
    b.fill(rot(b.shape((0.86, 0.4), (0.98, 0.4), (0.98, 0.6), (0.86, 0.6))), rgb('#e88aa0'))
    b.fill(rot(b.shape((0.28, 0.4), (0.28, 0.6), (0.06, 0.5))), rgb('#f2d6aa'))
    b.fill(rot(b.shape((0.14, 0.46), (0.14, 0.54), (0.06, 0.5))), INK)
    b.outline(rot(b.shape((0.06, 0.5), (0.28, 0.4), (0.98, 0.4), (0.98, 0.6), (0.28, 0.6)))[0],
              line_w(b.s) * 0.8, YELLOW_DARK)


def icon_line(b):
    b.fill_all(stroke([b.P(0.14, 0.84), b.P(0.86, 0.16)], line_w(b.s) * 1.6), INK)
    for u, v in ((0.14, 0.84), (0.86, 0.16)):
        b.fill(b.rrect(u - 0.08, v - 0.08, u + 0.08, v + 0.08, 0), BLUE)


def nib(b, colour=INK, light=WHITE):
    """A pen nib pointing up with its tip at (0.5, 0.02)."""
    out = b.pts((0.5, 0.02), (0.78, 0.46), (0.7, 0.72), (0.3, 0.72), (0.22, 0.46))
    b.fill(polygon(out), colour)
    b.fill_all(stroke([b.P(0.5, 0.1), b.P(0.5, 0.4)], line_w(b.s) * 0.9), light)
    b.fill(b.ellipse(0.5, 0.44, 0.06, 0.06), light)
    b.fill(b.rrect(0.3, 0.76, 0.7, 0.96, 0.03), colour)


def icon_pen(b):
    cx, cy = b.P(0.5, 0.5)
    c = b.c
    layer = type(c)(c.w, c.h)
    nib(Box(layer, b.x, b.y, b.s))
    rotated_layer(c, layer, -30, cx, cy)


def rotated_layer(c, layer, deg, cx, cy):
    """Draw layer onto c rotated about (cx, cy) by nearest sampling with 4x4 supersampling."""
    ca, sa = math.cos(math.radians(-deg)), math.sin(math.radians(-deg))
    for y in range(c.h):
        for x in range(c.w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + 0.5) / 4 - cx, y + (sy + 0.5) / 4 - cy
                    qx, qy = cx + px * ca - py * sa, cy + px * sa + py * ca
                    ix, iy = int(math.floor(qx)), int(math.floor(qy))
                    if 0 <= ix < layer.w and 0 <= iy < layer.h:
                        p = layer.px[iy * layer.w + ix]
                        acc[0] += p[0] * p[3]
                        acc[1] += p[1] * p[3]
                        acc[2] += p[2] * p[3]
                        acc[3] += p[3]
            if acc[3] > 0:
                a = acc[3] / 16.0
                col = (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 1.0)
                c._blend(y * c.w + x, col, a)


def icon_convert_anchor(b):
    w = line_w(b.s) * 1.4
    b.fill_all(stroke([b.P(0.1, 0.86), b.P(0.5, 0.2), b.P(0.9, 0.86)], w, closed=False), INK)
    b.fill_all(stroke([b.P(0.2, 0.2), b.P(0.8, 0.2)], line_w(b.s)), BLUE)
    for u in (0.2, 0.8):
        b.fill(b.ellipse(u, 0.2, 0.07, 0.07), BLUE)
    b.fill(b.rrect(0.42, 0.12, 0.58, 0.28, 0), WHITE)
    b.fill(b.frame(0.42, 0.12, 0.58, 0.28, line_w(b.s)), INK)


def bucket(b):
    cx, cy = b.P(0.46, 0.5)

    def rot(shape):
        return transform(shape, rot_deg=-35, cx=cx, cy=cy)
    b.fill(rot(b.shape((0.22, 0.3), (0.7, 0.3), (0.64, 0.86), (0.28, 0.86))), GREY)
    b.fill(rot(b.ellipse(0.46, 0.3, 0.24, 0.08)), rgb('#d0d6de'))
    b.outline(rot(b.shape((0.22, 0.3), (0.7, 0.3), (0.64, 0.86), (0.28, 0.86)))[0], line_w(b.s) * 0.8, INK)
    handle = rot([arc_points(b.P(0.46, 0.3)[0], b.P(0.46, 0.3)[1], b.L(0.26), 180, 360)])
    b.fill_all(stroke(handle[0], line_w(b.s) * 0.9), INK)
    # paint pouring out of the rim down the left side
    b.fill(b.shape((0.1, 0.36), (0.26, 0.3), (0.2, 0.52), (0.14, 0.72), (0.08, 0.72), (0.06, 0.5)), BLUE)
    b.fill(b.ellipse(0.11, 0.76, 0.06, 0.08), BLUE)


def icon_paint_bucket(b):
    bucket(b)


def dropper(b):
    """A pipette lying from its tip at the lower left to its bulb at the upper right."""
    cx, cy = b.P(0.5, 0.5)

    def rot(shape):
        return transform(shape, rot_deg=-45, cx=cx, cy=cy)
    tube = b.shape((0.0, 0.5), (0.12, 0.45), (0.64, 0.45), (0.64, 0.55), (0.12, 0.55))
    b.fill(rot(tube), rgb('#dfe8f4'))
    b.fill(rot(b.shape((0.0, 0.5), (0.12, 0.46), (0.36, 0.46), (0.36, 0.54), (0.12, 0.54))), BLUE)
    b.outline(rot(tube)[0], line_w(b.s) * 0.8, INK)
    b.fill(rot(b.rrect(0.62, 0.38, 0.72, 0.62, 0.02)), INK)
    b.fill(rot(b.rrect(0.72, 0.4, 0.98, 0.6, 0.1)), RED)


def icon_eyedropper(b):
    dropper(b)


def icon_polygon(b):
    cx, cy = b.P(0.5, 0.54)
    shape = regular(cx, cy, b.L(0.42), 5)
    b.fill(shape, GREEN_LIGHT)
    b.outline(shape[0], line_w(b.s) * 1.3, GREEN)


def icon_star(b):
    cx, cy = b.P(0.5, 0.54)
    shape = star(cx, cy, b.L(0.46), b.L(0.2), 5)
    b.fill(shape, rgb('#ffd84a'))
    b.outline(shape[0], line_w(b.s) * 1.2, YELLOW_DARK)


def icon_add_item(b):
    b.fill(b.rrect(0.06, 0.22, 0.66, 0.9, 0.04), BLUE_LIGHT)
    b.fill(b.frame(0.06, 0.22, 0.66, 0.9, line_w(b.s)), BLUE_DARK)
    b.fill(b.ellipse(0.7, 0.3, 0.27, 0.27), GREEN)
    w = b.L(0.1)
    b.fill_all(stroke([b.P(0.56, 0.3), b.P(0.84, 0.3)], w, round_joins=False), WHITE)
    b.fill_all(stroke([b.P(0.7, 0.16), b.P(0.7, 0.44)], w, round_joins=False), WHITE)


# ---------------------------------------------------------------- playback

def tri(b, u0, u1, v0, v1, right):
    if right:
        return b.shape((u0, v0), (u1, (v0 + v1) / 2), (u0, v1))
    return b.shape((u1, v0), (u0, (v0 + v1) / 2), (u1, v1))


def icon_head(b, colour=INK):
    b.fill(b.rrect(0.14, 0.22, 0.26, 0.78, 0), colour)
    b.fill(tri(b, 0.26, 0.56, 0.22, 0.78, False), colour)
    b.fill(tri(b, 0.56, 0.86, 0.22, 0.78, False), colour)


def icon_prev(b, colour=INK):
    b.fill(tri(b, 0.2, 0.64, 0.2, 0.8, False), colour)
    b.fill(b.rrect(0.66, 0.2, 0.8, 0.8, 0), colour)


def icon_next(b, colour=INK):
    b.fill(b.rrect(0.2, 0.2, 0.34, 0.8, 0), colour)
    b.fill(tri(b, 0.36, 0.8, 0.2, 0.8, True), colour)


def icon_tail(b, colour=INK):
    b.fill(tri(b, 0.14, 0.44, 0.22, 0.78, True), colour)
    b.fill(tri(b, 0.44, 0.74, 0.22, 0.78, True), colour)
    b.fill(b.rrect(0.74, 0.22, 0.86, 0.78, 0), colour)


def icon_play(b, colour=GREEN):
    b.fill(tri(b, 0.28, 0.82, 0.16, 0.84, True), colour)


def icon_pause(b, colour=INK):
    b.fill(b.rrect(0.24, 0.2, 0.42, 0.8, 0.02), colour)
    b.fill(b.rrect(0.58, 0.2, 0.76, 0.8, 0.02), colour)


# ---------------------------------------------------------------- small things

def icon_grid(b):
    for i in range(4):
        u = 0.1 + i * 0.8 / 3
        b.fill(b.rrect(u - 0.04, 0.1, u + 0.04, 0.9, 0), INK)
        b.fill(b.rrect(0.1, u - 0.04, 0.9, u + 0.04, 0), INK)


def icon_snap(b):
    """A horseshoe magnet: snapping to the grid."""
    legs = [b.P(0.24, 0.9), b.P(0.24, 0.46)] + [b.P(0.5 + 0.26 * math.cos(math.radians(a)), 0.46 + 0.3 * math.sin(math.radians(a)))
                                                 for a in range(180, 361, 15)] + [b.P(0.76, 0.46), b.P(0.76, 0.9)]
    b.fill_all(stroke(legs, b.L(0.26), round_joins=True), RED)
    b.fill(b.rrect(0.1, 0.72, 0.38, 0.96, 0), rgb('#d7dce3'))
    b.fill(b.rrect(0.62, 0.72, 0.9, 0.96, 0), rgb('#d7dce3'))


def icon_magnifier(b, plus):
    cx, cy = b.P(0.42, 0.42)
    b.fill(circle(cx, cy, b.L(0.3)), PAPER)
    b.fill(ring(cx, cy, b.L(0.38), b.L(0.28)), INK)
    b.fill_all(stroke([b.P(0.68, 0.68), b.P(0.92, 0.92)], b.L(0.16)), INK)
    w = max(1.0, b.L(0.1))
    b.fill(polygon([(cx - b.L(0.18), cy - w / 2), (cx + b.L(0.18), cy - w / 2),
                    (cx + b.L(0.18), cy + w / 2), (cx - b.L(0.18), cy + w / 2)]), INK)
    if plus:
        b.fill(polygon([(cx - w / 2, cy - b.L(0.18)), (cx + w / 2, cy - b.L(0.18)),
                        (cx + w / 2, cy + b.L(0.18)), (cx - w / 2, cy + b.L(0.18))]), INK)


def icon_drop_arrow(b):
    b.fill(b.shape((0.15, 0.38), (0.85, 0.38), (0.5, 0.72)), INK)


def icon_house(b, colour=BLUE, roof=RED):
    b.fill(b.shape((0.5, 0.06), (0.96, 0.46), (0.04, 0.46)), roof)
    b.fill(b.rrect(0.16, 0.44, 0.84, 0.94, 0), colour)
    b.fill(b.rrect(0.42, 0.6, 0.6, 0.94, 0), PAPER)
    b.fill(b.rrect(0.66, 0.1, 0.78, 0.3, 0), roof)
