"""The timeline's bar pieces, fills, markers and row icons."""
from raster import (Canvas, rgb, mix, with_alpha, vgradient, rect, circle, ring, round_rect, frame,
                    polygon, stroke)
import icons as I
from icons import Box


# ---------------------------------------------------------------- timeline

BAR_EDGE = rgb('#2b5ca3')
BAR_TOP, BAR_BOTTOM = rgb('#9cc3f3'), rgb('#4f86d6')
LIGHT_EDGE = rgb('#c3d3ea')
LIGHT_TOP, LIGHT_BOTTOM = rgb('#ffffff'), rgb('#e1e9f5')
CAP = rgb('#33445e')
CAP_LIGHT = rgb('#ffffff')


def bar_fill(h, top, bottom, edge):
    c = Canvas(1, h)
    g = vgradient(1, h - 1, top, bottom)
    c.fill(lambda x, y: edge if y < 1 or y > h - 1 else g(x, y))
    return c


def bar_cap(w, h, left, light):
    """End cap of a timeline bar with a grip, transparent outside its rounded end."""
    c = Canvas(w, h)
    r = min(4.0, h / 2.0)
    body = round_rect(0, 0, w + r, h, r) if left else round_rect(-r, 0, w, h, r)
    c.paint(body, LIGHT_EDGE if light else BAR_EDGE)
    inner = round_rect(1, 1, w + r, h - 1, r - 1) if left else round_rect(-r, 1, w - 1, h - 1, r - 1)
    c.paint(inner, CAP_LIGHT if light else CAP)
    grip = rgb('#5b7bb0') if light else rgb('#9fb4d4')
    for gx in ((4, 6) if left else (w - 7, w - 5)):
        c.paint(rect(gx, 3 if h > 8 else 2, gx + 1, h - (3 if h > 8 else 2)), grip)
    return c


def bar_edge_piece(h, light):
    c = Canvas(1, h)
    col = LIGHT_EDGE if light else BAR_EDGE
    c.fill(lambda x, y: with_alpha(col, 0.5) if y < 1 or y > h - 1 else col)
    return c


def bar_ends(light):
    fill = bar_fill(16, LIGHT_TOP if light else BAR_TOP, LIGHT_BOTTOM if light else BAR_BOTTOM,
                    LIGHT_EDGE if light else BAR_EDGE)
    return [bar_cap(11, 16, True, light), fill, bar_cap(11, 16, False, light), bar_edge_piece(16, light)]


def small_bar_ends(light):
    return [bar_cap(11, 8, True, light), bar_cap(11, 8, False, light), bar_edge_piece(8, light)]


def kind_fills(h, hex_top, hex_bottom, hex_edge):
    top, bottom, edge = rgb(hex_top), rgb(hex_bottom), rgb(hex_edge)
    return [bar_fill(h, top, bottom, edge),
            bar_fill(h, mix(top, I.WHITE, 0.75), mix(bottom, I.WHITE, 0.7), mix(edge, I.WHITE, 0.5))]


def folder_icon(opened, selected):
    c = Canvas(16, 16)
    b = Box(c, 0, 0, 16)
    ink = I.WHITE if selected else I.YELLOW_DARK
    back = b.shape((0.04, 0.18), (0.38, 0.18), (0.48, 0.3), (0.9, 0.3), (0.9, 0.86), (0.04, 0.86))
    b.fill(back, rgb('#e0a81c') if not selected else rgb('#ffd34d'))
    if opened:
        front = b.pts((0.2, 0.48), (1.0, 0.48), (0.84, 0.88), (0.04, 0.88))
        b.fill(polygon(front), rgb('#ffe07a') if not selected else rgb('#fff0b8'))
    else:
        front = b.pts((0.04, 0.4), (0.9, 0.4), (0.9, 0.88), (0.04, 0.88))
        b.fill(polygon(front), rgb('#f9cc45') if not selected else rgb('#ffe68f'))
    b.outline(front, 1.0, ink)
    return c


def row_state_icon(which, selected):
    c = Canvas(20, 16)
    ink = I.WHITE if selected else rgb('#3b4656')
    if which == 'plain':
        c.paint(ring(10, 8, 2.5, 1.5), with_alpha(ink, 0.6))
    elif which == 'eye':
        shape = [[(3, 8), (6, 4.6), (10, 3.6), (14, 4.6), (17, 8), (14, 11.4), (10, 12.4), (6, 11.4)]]
        c.paint(shape, I.WHITE if not selected else rgb('#dbe8fb'))
        c.paint_all(stroke(shape[0], 1.2, closed=True), ink)
        c.paint(circle(10, 8, 2.6), I.BLUE if not selected else I.BLUE_DARK)
        c.paint(circle(10, 8, 1.1), ink if not selected else rgb('#0c1a33'))
    else:
        c.paint(ring(10, 6.5, 3.6, 2.2), ink)
        c.paint(rect(5, 6.5, 15, 8), (0, 0, 0, 0))
        c.paint(round_rect(5, 7.5, 15, 14, 1.2), rgb('#e8b72a') if not selected else rgb('#ffe27a'))
        c.paint(frame(5, 7.5, 15, 14, 1.0, 1.2), ink)
        c.paint(rect(9.5, 9.5, 10.5, 12), ink)
    return c


def bar_marker(highlight):
    c = Canvas(16, 6)
    col = I.ORANGE if highlight else rgb('#4a5a73')
    c.paint(polygon([(1, 0), (15, 0), (15, 3), (8, 6), (1, 3)]), col)
    c.paint(rect(2, 1, 14, 2), with_alpha(I.WHITE, 0.45))
    return c


def square_marker(filled):
    c = Canvas(16, 16)
    if filled:
        c.paint(round_rect(2, 2, 14, 14, 2), rgb('#6a4fb8'))
    else:
        c.paint(round_rect(2, 2, 14, 14, 2), with_alpha(I.WHITE, 0.5))
    c.paint(frame(2, 2, 14, 14, 1.5, 2), rgb('#4b3490'))
    return c
