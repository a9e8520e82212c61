"""The catalogue entry, the bands, the button faces and the labels and marks drawn on them."""
from raster import Canvas, rgb, with_alpha, grey_of, vgradient, round_rect, frame, polygon, stroke
import icons as I
from icons import Box
import fonts


class Picture:
    def __init__(self, name, kind, w, h, draw):
        self.name, self.kind, self.w, self.h, self.draw = name, kind, w, h, draw


def text(c, font, label, size, colour, x=None, baseline=None, cx=None):
    width = font.measure(label, size)
    if cx is not None:
        x = cx - width / 2.0
    c.paint(font.shape(label, x, baseline, size), colour)
    return width


def fit_size(font, label, size, max_width):
    while size > 6 and font.measure(label, size) > max_width:
        size -= 0.25
    return size


# ---------------------------------------------------------------- bands

TOOLBAR_TOP, TOOLBAR_BOTTOM = rgb('#f8fafd'), rgb('#dce3ed')
TITLE_TOP, TITLE_BOTTOM = rgb('#f1f4f8'), rgb('#d4dce7')
DARK_TOP, DARK_BOTTOM = rgb('#42536e'), rgb('#27344b')
OPTION_BG = rgb('#eef1f5')
EDGE_LINE = rgb('#a7b2c2')


def toolbar_band(h=35):
    return vgradient(0, h, TOOLBAR_TOP, TOOLBAR_BOTTOM)


def title_band(h):
    g = vgradient(0, h - 1, TITLE_TOP, TITLE_BOTTOM)
    return lambda x, y: EDGE_LINE if y >= h - 1 else g(x, y)


def dark_band(h):
    return vgradient(0, h, DARK_TOP, DARK_BOTTOM)


# ---------------------------------------------------------------- button faces

STATES = ('Normal', 'Pressed', 'Disabled', 'Hover')


def disabled_layer(layer, fade=0.4):
    return layer.copy().map(lambda p: with_alpha(grey_of(p), fade))


def plate(c, state, x0, y0, x1, y1, r, dark=False):
    """The raised (hover) or sunken (pressed) plate behind a flat button's content."""
    if state == 'Hover':
        top, bottom, edge = ((rgb('#ffffff'), rgb('#e2edfc'), rgb('#7fa6dd')) if not dark else
                             (rgb('#6f84a6'), rgb('#4d6285'), rgb('#a9bcda')))
    elif state == 'Pressed':
        top, bottom, edge = ((rgb('#b9cbe6'), rgb('#d8e3f3'), rgb('#557bb5')) if not dark else
                             (rgb('#1b2536'), rgb('#2f3e57'), rgb('#8196b8')))
    else:
        return
    c.paint(round_rect(x0, y0, x1, y1, r), vgradient(y0, y1, top, bottom))
    c.paint(frame(x0, y0, x1, y1, 1.0, r), edge)
    if state == 'Pressed':
        c.paint(frame(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1.0, max(0, r - 1)), with_alpha(rgb('#000000'), 0.12))


def flat_faces(w, h, band, content, dark=False, radius=4.0, inset=1.0):
    """Four faces of a button drawn flat on a band: the hover face is raised,
    the pressed face sunken with its content one pixel down and right, the
    disabled face shows the content grey and faded."""
    layer = Canvas(w, h)
    content(layer)
    out = {}
    for state in STATES:
        c = Canvas(w, h)
        c.fill(band)
        plate(c, state, inset, inset, w - inset, h - inset, radius, dark)
        draw_state_content(c, layer, state, fade=0.4)
        out[state] = c
    return out


def draw_state_content(c, layer, state, shift=1, fade=0.35):
    """A face's content: grey and faded when disabled, moved down and right when pressed."""
    if state == 'Disabled':
        c.draw(disabled_layer(layer, fade))
    elif state == 'Pressed':
        c.draw(layer, shift, shift)
    else:
        c.draw(layer)


def plated_faces(w, h, background, layer, looks, inset, radius, shift=1):
    """Faces that each show a plate of their own; looks maps a state to
    (top colour, bottom colour, edge colour[, edge width])."""
    out = {}
    for state, look in looks.items():
        top, bottom, edge, width = (tuple(look) + (1.0,))[:4]
        c = Canvas(w, h)
        c.fill(background)
        c.paint(round_rect(inset, inset, w - inset, h - inset, radius), vgradient(0, h, top, bottom))
        c.paint(frame(inset, inset, w - inset, h - inset, width, radius), edge)
        draw_state_content(c, layer, state, shift)
        out[state] = c
    return out


def raised_faces(w, h, background, content, radius=2.5):
    """Four faces of a small button that always shows its own plate."""
    layer = Canvas(w, h)
    content(layer)
    looks = {
        'Normal': (rgb('#ffffff'), rgb('#dfe5ee'), rgb('#8d99ab')),
        'Hover': (rgb('#ffffff'), rgb('#d3e4fb'), rgb('#4f83cc')),
        'Pressed': (rgb('#b7c6dc'), rgb('#d9e1ec'), rgb('#52698c')),
        'Disabled': (rgb('#f2f4f7'), rgb('#e6eaf0'), rgb('#bcc4cf')),
    }
    return plated_faces(w, h, background, layer, looks, 0, radius)


def icon_content(icon_fn, box_x, box_y, box_s, label=None, size=9.0, colour=I.INK, baseline=None, font=None):
    def draw(c):
        icon_fn(Box(c, box_x, box_y, box_s))
        if label:
            f = font or fonts.FONT
            s = fit_size(f, label, size, c.w - 2)
            text(c, f, label, s, colour, cx=c.w / 2.0, baseline=baseline if baseline is not None else c.h - 3.5)
    return draw


def side_content(icon_fn, box_s, label, size, colour=I.INK, font=None, gap=3.0, box_y=None):
    """Icon on the left and label on the right, centred together."""
    def draw(c):
        f = font or fonts.BOLD
        s = fit_size(f, label, size, c.w - box_s - gap - 12)
        width = box_s + gap + f.measure(label, s)
        x = (c.w - width) / 2.0
        by = (c.h - box_s) / 2.0 if box_y is None else box_y
        icon_fn(Box(c, round(x), by, box_s))
        text(c, f, label, s, colour, x=x + box_s + gap, baseline=c.h / 2.0 + s * 0.36)
    return draw


def button_set(name, w, h, faces_fn, kind='rgb'):
    memo = {}

    def get(state):
        if not memo:
            memo.update(faces_fn())
        return memo[state]
    return [Picture(name + state, kind, w, h, (lambda st: lambda: get(st))(state)) for state in STATES]


def toolbar_button(name, w, icon_fn, label):
    if label:
        content = icon_content(icon_fn, (w - 20) / 2.0, 3, 20, label, 9.0, baseline=32)
    else:
        content = icon_content(icon_fn, (w - 24) / 2.0, 5.5, 24)
    return button_set(name, w, 35, lambda: flat_faces(w, 35, toolbar_band(), content))


def toolbar_wide_button(name, w, icon_fn, label):
    return button_set(name, w, 35, lambda: flat_faces(w, 35, toolbar_band(), side_content(icon_fn, 22, label, 11.0)))


def tool_button(name, icon_fn):
    return button_set(name, 30, 26, lambda: flat_faces(30, 26, toolbar_band(26), icon_content(icon_fn, 5, 3, 20)))


# ---------------------------------------------------------------- label-only and logo faces

def pelliq_mark(b):
    """The sharing service's mark: a rounded speech bubble holding a play sign."""
    b.fill(b.rrect(0.04, 0.06, 0.96, 0.78, 0.22), vgradient(b.P(0, 0.06)[1], b.P(0, 0.78)[1], rgb('#ff8a5c'), rgb('#e8463a')))
    b.fill(b.shape((0.22, 0.7), (0.46, 0.7), (0.18, 0.98)), rgb('#e8463a'))
    b.fill(b.shape((0.38, 0.2), (0.7, 0.42), (0.38, 0.64)), I.WHITE)


def upload_content(c):
    pelliq_mark(Box(c, 5, 6, 22))
    c.paint_all(stroke([(22, 32), (22, 23)], 2.4), I.GREEN)
    c.paint(polygon([(22, 19), (26.5, 24.5), (17.5, 24.5)]), I.GREEN)
    text(c, fonts.BOLD, 'Pelliq', 12.5, rgb('#d8402f'), x=31, baseline=22)


def label_content(label, size, colour, font=None, icon_fn=None, icon_s=0):
    if icon_fn:
        return side_content(icon_fn, icon_s, label, size, colour, font)

    def draw(c):
        f = font or fonts.BOLD
        s = fit_size(f, label, size, c.w - 6)
        text(c, f, label, s, colour, cx=c.w / 2.0, baseline=c.h / 2.0 + s * 0.36)
    return draw


def back_content(c):
    # Arrow pointing left at a document page: back to editing the document.
    c.paint_all(stroke([(8, 13.5), (24, 13.5)], 3.0), I.WHITE)
    c.paint(polygon([(4, 13.5), (12, 7), (12, 20)]), I.WHITE)
    I.page(Box(c, 27, 4, 20), 0.18, 0.04, 0.82, 0.96)
    I.text_lines(Box(c, 27, 4, 20), 0.3, 0.7, 0.42, 3, 0.16)


def play_mark(colour):
    return lambda b: b.fill(I.tri(b, 0.2, 0.9, 0.12, 0.88, True), colour)
