"""Single pictures: placeholders, logos, grips, edges and option icons."""
from raster import (Canvas, Mask, rgb, mix, with_alpha, vgradient, rect, circle, ring, round_rect,
                    frame, polygon, regular, star, stroke)
import icons as I
from icons import Box
import fonts
from faces import text, fit_size, TITLE_BOTTOM, OPTION_BG, pelliq_mark


# ---------------------------------------------------------------- other pictures

def solid(w, h, source):
    c = Canvas(w, h)
    c.fill(source)
    return c


def video_placeholder():
    w = h = 256
    c = Canvas(w, h)
    c.paint(round_rect(8, 40, 248, 216, 12), rgb('#20262f'))
    for x in range(18, 240, 24):
        c.paint(round_rect(x, 50, x + 12, 62, 2), (0, 0, 0, 0))
    hole = Mask(w, h)
    for x in range(18, 240, 24):
        hole.add(round_rect(x, 50, x + 12, 62, 2))
        hole.add(round_rect(x, 194, x + 12, 206, 2))
    # punch the sprocket holes through to transparency
    for i, cov in enumerate(hole.cov):
        if cov > 0:
            p = c.px[i]
            c.px[i] = (p[0], p[1], p[2], p[3] * (1.0 - cov))
    c.paint(rect(20, 74, 236, 182), vgradient(74, 182, rgb('#4a6fa8'), rgb('#223a63')))
    c.paint(circle(128, 112, 24), with_alpha(I.WHITE, 0.9))
    c.paint(polygon([(119, 98), (141, 112), (119, 126)]), rgb('#223a63'))
    text(c, fonts.BOLD, 'VIDEO', 34, I.WHITE, cx=128, baseline=172)
    return c


def upload_logo():
    c = Canvas(150, 64)
    pelliq_mark(Box(c, 4, 6, 54))
    text(c, fonts.BOLD, 'Pelliq', fit_size(fonts.BOLD, 'Pelliq', 34, 84), rgb('#d8402f'), x=62, baseline=44)
    return c


def application_icon():
    """The window icon: a blue tile with a white ring and a red spark."""
    c = Canvas(32, 32)
    c.paint(round_rect(1, 1, 31, 31, 6), rgb('#2f6fb8'))
    c.paint(ring(15, 15, 10, 6.5), I.WHITE)
    c.paint_all(stroke([(19, 19), (26, 26)], 3.5), I.WHITE)
    c.paint(star(24, 8, 5, 2.2, 4), rgb('#d8402f'))
    return c


def zoom_label_background():
    c = Canvas(48, 13, TITLE_BOTTOM)
    c.paint(round_rect(0, 0, 48, 13, 3), I.WHITE)
    c.paint(frame(0, 0, 48, 13, 1.0, 3), rgb('#8d99ab'))
    return c


def grip(w, h, vertical):
    c = Canvas(w, h)
    c.fill(sizer_edge(w, h, vertical))
    dots = range(3, h - 2, 4) if vertical else range(3, w - 2, 4)
    for d in dots:
        x, y = (w / 2.0, d + 0.5) if vertical else (d + 0.5, h / 2.0)
        c.paint(circle(x + 0.5, y + 0.5, 1.0), I.WHITE)
        c.paint(circle(x, y, 1.0), rgb('#6b788b'))
    return c


def sizer_edge(w, h, vertical):
    """Face of a sizer bar: shaded across the bar, flat along it."""
    light, dark = rgb('#e4e9f0'), rgb('#c3ccd8')
    if vertical:
        return lambda x, y: mix(light, dark, abs(x - w / 2.0) / (w / 2.0))
    return lambda x, y: mix(light, dark, abs(y - h / 2.0) / (h / 2.0))


def draw_repeat(on, hover):
    w, h = 77, 21
    c = Canvas(w, h)
    if on:
        top, bottom, edge = (rgb('#5d97e8'), rgb('#2f6fd0'), rgb('#1d4d99'))
        if hover:
            top, bottom = rgb('#7eb0f5'), rgb('#4683dd')
    else:
        top, bottom, edge = (rgb('#ffffff'), rgb('#dfe5ee'), rgb('#8d99ab'))
        if hover:
            top, bottom, edge = rgb('#ffffff'), rgb('#d3e4fb'), rgb('#4f83cc')
    c.paint(round_rect(0.5, 0.5, w - 0.5, h - 0.5, 6), vgradient(0, h, top, bottom))
    c.paint(frame(0.5, 0.5, w - 0.5, h - 0.5, 1.0, 6), edge)
    c.paint(round_rect(5, 5, 16, 16, 2), I.WHITE)
    c.paint(frame(5, 5, 16, 16, 1.0, 2), edge)
    if on:
        c.paint_all(stroke([(7.5, 10.5), (10, 13.5), (14, 7.5)], 1.8), I.BLUE_DARK)
    text(c, fonts.BOLD, 'Draw Repeat', fit_size(fonts.BOLD, 'Draw Repeat', 9.5, w - 24), I.WHITE if on else I.INK,
         x=20, baseline=14.5)
    return c


def close_button(state):
    c = Canvas(16, 17)
    col = {'normal': rgb('#8a93a0'), 'hover': rgb('#d8402f'), 'pressed': rgb('#8f2418')}[state]
    d = 1 if state == 'pressed' else 0
    c.paint(circle(8 + d * 0.5, 8.5 + d * 0.5, 7.5), col)
    for a, b in (((4.8, 5.3), (11.2, 11.7)), ((11.2, 5.3), (4.8, 11.7))):
        c.paint_all(stroke([(a[0] + d, a[1] + d), (b[0] + d, b[1] + d)], 2.0), I.WHITE)
    return c


def option_icon(draw):
    c = Canvas(23, 18, OPTION_BG)
    draw(c)
    return c


def opt_vertices(c):
    shape = regular(11.5, 9.5, 7.5, 5)
    c.paint_all(stroke(shape[0], 1.2, closed=True), I.INK)
    for x, y in shape[0]:
        c.paint(rect(x - 1.5, y - 1.5, x + 1.5, y + 1.5), I.BLUE)


def opt_fill_range(c):
    c.paint(star(11.5, 9.5, 8, 3.6, 5), I.BLUE_LIGHT)
    c.paint_all(stroke(star(11.5, 9.5, 8, 3.6, 5)[0], 1.0, closed=True), I.BLUE_DARK)
    c.paint_all(stroke([(11.5, 9.5), (11.5, 1.5)], 1.2), I.RED)
    c.paint(circle(11.5, 9.5, 1.4), I.RED)


def opt_concave(c):
    shape = star(11.5, 10, 8.5, 2.2, 4, -90)
    c.paint(shape, I.GREEN_LIGHT)
    c.paint_all(stroke(shape[0], 1.0, closed=True), I.GREEN)


def opt_fill_colour(c):
    c.paint(round_rect(5, 3, 18, 15, 1.5), I.BLUE)
    c.paint(frame(5, 3, 18, 15, 1.0, 1.5), I.INK)


def opt_edge_colour(c):
    c.paint(frame(5, 3, 18, 15, 3.0, 1.5), I.RED)
    c.paint(rect(8, 6, 15, 12), I.WHITE)


def opt_line(c):
    c.paint_all(stroke([(4, 12), (19, 5)], 2.2), I.INK)
