#!/usr/bin/env python3
"""Draws every built-in picture of the user interface and embeds them.

    draw_pictures.py --font REGULAR.ttf --bold-font BOLD.ttf --out DIR

writes DIR/png/<Name>.png (to look at) and DIR/EmbeddedImagesData.h/.cpp, which
hold each PNG file as a byte array named after it (qz_png::<Name>) plus a table
of all files. foundation/EmbeddedImages.cpp turns the arrays into accessors.

To add a picture: write a function that draws it on a Canvas, add a
Picture(name, kind, w, h, fn) to catalogue(), and add its accessor to
foundation/EmbeddedImages.h/.cpp.
"""
import argparse
import math
import os
import sys

# The helper modules sit beside this script; keep the source tree free of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, Mask, Font, encode_png, rgb, mix, with_alpha, grey_of, vgradient,  # noqa: E402
                    rect, ellipse, circle, ring, round_rect, frame, polygon, regular, star, stroke)
import icons as I  # noqa: E402
from icons import Box  # noqa: E402

FONT = None
BOLD = None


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
            f = font or FONT
            s = fit_size(f, label, size, c.w - 2)
            text(c, f, label, s, colour, cx=c.w / 2.0, baseline=baseline if baseline is not None else c.h - 3.5)
    return draw


def side_content(icon_fn, box_s, label, size, colour=I.INK, font=None, gap=3.0, box_y=None):
    """Icon on the left and label on the right, centred together."""
    def draw(c):
        f = font or BOLD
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
    text(c, BOLD, 'Pelliq', 12.5, rgb('#d8402f'), x=31, baseline=22)


def label_content(label, size, colour, font=None, icon_fn=None, icon_s=0):
    if icon_fn:
        return side_content(icon_fn, icon_s, label, size, colour, font)

    def draw(c):
        f = font or BOLD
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


# ---------------------------------------------------------------- startup dialog

STARTUP_CARD = rgb('#f3f5f9')


def startup_background():
    w, h = 480, 420
    c = Canvas(w, h)
    c.fill(vgradient(0, h, rgb('#1f3a68'), rgb('#10203d')))
    # soft light bands that suggest motion
    for i, (y, a) in enumerate(((60, 0.10), (96, 0.07), (132, 0.05))):
        pts = [(x, y + 26 * math.sin((x + 40 * i) / 70.0)) for x in range(-10, w + 11, 10)]
        c.paint_all(stroke(pts, 14 - 3 * i), with_alpha(rgb('#8fc1ff'), a))
    I.icon_motion(Box(c, 80, 50, 70))
    text(c, BOLD, 'Quorvex', 52, rgb('#ffffff'), x=154, baseline=118)
    c.paint(round_rect(70, 186, 410, 410, 10), with_alpha(rgb('#000000'), 0.25))
    c.paint(round_rect(70, 184, 410, 408, 10), STARTUP_CARD)
    return c


def icon_template(b):
    I.page(b, 0.12, 0.04, 0.72, 0.8, fold=0.16, fill=rgb('#e4ebf5'))
    I.page(b, 0.3, 0.2, 0.9, 0.96, fold=0.16)
    b.fill(b.rrect(0.4, 0.4, 0.78, 0.58, 0.02), I.BLUE_LIGHT)
    I.text_lines(b, 0.4, 0.78, 0.7, 2, 0.12)


def icon_photo(b):
    b.fill(b.rrect(0.04, 0.14, 0.84, 0.82, 0.04), I.INK)
    b.fill(b.rrect(0.1, 0.2, 0.78, 0.76, 0.0), rgb('#bfe0ff'))
    b.fill(b.shape((0.1, 0.76), (0.34, 0.42), (0.52, 0.66), (0.62, 0.54), (0.78, 0.76)), I.GREEN)
    b.fill(b.ellipse(0.62, 0.34, 0.07, 0.07), I.YELLOW)
    b.fill_all(stroke([b.P(0.58, 0.96), b.P(0.9, 0.6)], b.L(0.08)), I.INK)
    cx, cy = b.P(0.9, 0.56)
    b.fill(star(cx, cy, b.L(0.14), b.L(0.05), 4, 0), I.ORANGE)


def icon_recent(b):
    I.page(b, 0.08, 0.04, 0.62, 0.78, fold=0.14)
    cx, cy = b.P(0.66, 0.64)
    b.fill(circle(cx, cy, b.L(0.3)), I.WHITE)
    b.fill(ring(cx, cy, b.L(0.32), b.L(0.25)), I.BLUE)
    b.fill_all(stroke([(cx, cy), (cx, cy - b.L(0.18))], b.L(0.06)), I.INK)
    b.fill_all(stroke([(cx, cy), (cx + b.L(0.13), cy)], b.L(0.06)), I.INK)


def startup_faces(icon_fn, label):
    w, h = 300, 33
    layer = Canvas(w, h)
    icon_fn(Box(layer, 14, 5.5, 22))
    text(layer, BOLD, label, 14, I.INK, x=48, baseline=22)
    looks = {
        'Normal': (rgb('#ffffff'), rgb('#eef2f8'), rgb('#c3ccd9')),
        'Hover': (rgb('#f4f9ff'), rgb('#d9e8fc'), rgb('#4f83cc')),
        'Pressed': (rgb('#bcd0ee'), rgb('#d5e2f5'), rgb('#3d6aae')),
        'Disabled': (rgb('#f7f8fa'), rgb('#f0f2f5'), rgb('#d8dde4')),
    }
    return plated_faces(w, h, STARTUP_CARD, layer, looks, 0.5, 6)


# ---------------------------------------------------------------- animation wizard

def wizard_art(c, kind):
    """Illustration of an animation kind in the upper part of a 210 x 146 card."""
    if kind == 'Effect':
        for i, ch in enumerate('ABC'):
            x = 52 + i * 36
            y = 78 - 10 * math.sin(i * 1.3)
            text(c, BOLD, ch, 40, mix(I.BLUE, I.ORANGE, i / 2.0), x=x, baseline=y)
        for x, y, r in ((46, 30, 8), (160, 36, 10), (130, 18, 6), (172, 78, 6), (40, 76, 5)):
            c.paint(star(x, y, r, r * 0.35, 4, 0), I.YELLOW)
    elif kind in ('Appear', 'Disappear'):
        alphas = (0.15, 0.45, 1.0) if kind == 'Appear' else (1.0, 0.45, 0.15)
        for i, a in enumerate(alphas):
            c.paint(circle(50 + i * 55, 56, 22), with_alpha(I.BLUE, a))
        c.paint_all(stroke([(30, 96), (170, 96)], 3), I.GREY)
        c.paint(polygon([(182, 96), (168, 88), (168, 104)]), I.GREY)
    elif kind == 'Move':
        # a ball that has travelled along a dashed curve from where its faint copy sits
        pts = []
        for i in range(31):
            t = i / 30.0
            u = 1 - t
            pts.append((u * u * 42 + 2 * u * t * 96 + t * t * 148, u * u * 92 + 2 * u * t * 4 + t * t * 72))
        for a, b in zip(pts[::2], pts[1::2]):
            c.paint_all(stroke([a, b], 3), I.GREY)
        c.paint(circle(42, 92, 12), with_alpha(I.ORANGE, 0.3))
        c.paint(circle(160, 80, 14), I.ORANGE)


def wizard_faces(kind):
    w, h = 210, 146
    layer = Canvas(w, h)
    wizard_art(layer, kind)
    text(layer, BOLD, kind, 20, I.INK, cx=w / 2.0, baseline=132)
    looks = {
        'Hover': (rgb('#ffffff'), rgb('#dcebff'), rgb('#4f83cc'), 2.0),
        'Normal': (rgb('#ffffff'), rgb('#eef2f7'), rgb('#b4bfce'), 1.0),
        'Pressed': (rgb('#c2d4ee'), rgb('#dbe6f5'), rgb('#3d6aae'), 2.0),
        'Disabled': (rgb('#f6f7f9'), rgb('#f0f2f5'), rgb('#d3d9e1'), 1.0),
    }
    faces = plated_faces(w, h, rgb('#ececec'), layer, looks, 1, 10, shift=2)
    return [faces[state] for state in ('Hover', 'Normal', 'Pressed', 'Disabled')]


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


# ---------------------------------------------------------------- lists

LIST_BG = rgb('#e9edf2')
SELECT_BG = rgb('#cfe0f8')
SELECT_EDGE = rgb('#2f6fd0')


def thumbnail_frame(selected):
    w, h = 72, 50
    c = Canvas(w, h, SELECT_BG if selected else LIST_BG)
    c.paint(rect(5, 5, w - 3, h - 3), with_alpha(rgb('#000000'), 0.18))
    c.paint(rect(4, 4, w - 4, h - 4), I.WHITE)
    c.paint(frame(3, 3, w - 3, h - 3, 1.0), rgb('#8d99ab'))
    if selected:
        c.paint(frame(0.5, 0.5, w - 0.5, h - 0.5, 2.5, 3), SELECT_EDGE)
    return c


def new_page_placeholder():
    w, h = 72, 50
    c = Canvas(w, h, LIST_BG)
    dash = rgb('#8d99ab')
    for x in range(4, w - 4, 6):
        c.paint(rect(x, 4, min(x + 3, w - 4), 5), dash)
        c.paint(rect(x, h - 5, min(x + 3, w - 4), h - 4), dash)
    for y in range(4, h - 4, 6):
        c.paint(rect(4, y, 5, min(y + 3, h - 4)), dash)
        c.paint(rect(w - 5, y, w - 4, min(y + 3, h - 4)), dash)
    c.paint(circle(36, 25, 11), I.GREEN)
    c.paint(rect(30, 23.5, 42, 26.5), I.WHITE)
    c.paint(rect(34.5, 19, 37.5, 31), I.WHITE)
    return c


def insert_marker():
    c = Canvas(8, 83)
    col = I.ORANGE
    c.paint(rect(3, 4, 5, 79), col)
    c.paint(polygon([(0, 0), (8, 0), (4, 6)]), col)
    c.paint(polygon([(0, 83), (4, 77), (8, 83)]), col)
    return c


def library_document_row(selected):
    w, h = 205, 37
    c = Canvas(w, h, SELECT_BG if selected else LIST_BG)
    c.paint(rect(0, h - 1, w, h), rgb('#c4ccd8'))
    if selected:
        c.paint(frame(0.5, 0.5, w - 0.5, h - 1.5, 1.5, 3), SELECT_EDGE)
    I.icon_house(Box(c, 8, 5, 26))
    text(c, BOLD, 'Document', 12, I.INK, x=42, baseline=23)
    return c


def library_frame(kind, selected):
    w, h = 92, 65
    c = Canvas(w, h, SELECT_BG if selected else LIST_BG)
    if kind == 'clip':
        c.paint(round_rect(3, 3, w - 3, h - 3, 3), rgb('#2a323e'))
        for x in range(8, w - 8, 9):
            c.paint(round_rect(x, 5.5, x + 5, 9.5, 1), LIST_BG)
            c.paint(round_rect(x, h - 9.5, x + 5, h - 5.5, 1), LIST_BG)
        c.paint(rect(7, 12, w - 7, h - 12), I.WHITE)
    elif kind == 'pad':
        fold = 12
        pts = [(6, 4), (w - 6 - fold, 4), (w - 6, 4 + fold), (w - 6, h - 4), (6, h - 4)]
        c.paint(polygon([(x + 2, y + 2) for x, y in pts]), with_alpha(rgb('#000000'), 0.18))
        c.paint(polygon(pts), I.WHITE)
        c.paint_all(stroke(pts, 1.0, closed=True), rgb('#7d889a'))
        corner = [(w - 6 - fold, 4), (w - 6 - fold, 4 + fold), (w - 6, 4 + fold)]
        c.paint(polygon(corner), rgb('#d6dce5'))
        c.paint_all(stroke(corner, 1.0), rgb('#7d889a'))
    else:
        c.paint(rect(6, 6, w - 4, h - 4), with_alpha(rgb('#000000'), 0.18))
        c.paint(rect(5, 5, w - 5, h - 5), I.WHITE)
        c.paint(frame(4, 4, w - 4, h - 4, 1.0), rgb('#7d889a'))
    if selected:
        c.paint(frame(0.5, 0.5, w - 0.5, h - 0.5, 2.5, 3), SELECT_EDGE)
    return c


# ---------------------------------------------------------------- cursors

def cross_cursor():
    """2-bit palette cursor: a black cross with a white rim, hot spot at (7, 7)."""
    c = Canvas(15, 15)
    white, black = rgb('#ffffff'), rgb('#000000')
    for i in range(15):
        for d in (-1, 1):
            c.set(7 + d, i, white)
            c.set(i, 7 + d, white)
    for i in range(15):
        c.set(7, i, black)
        c.set(i, 7, black)
    c.set(7, 7, white)
    return c


def pen_cursor(mark):
    """Pen nib with its tip on pixel (6, 0); mark: None, '+', '-' or '^' at the lower right."""
    c = Canvas(15, 15)
    outline = [(6.5, -0.3), (11.2, 7), (10, 10.6), (3, 10.6), (1.8, 7)]
    c.paint_all(stroke(outline, 2.0, closed=True), I.WHITE)
    c.paint(polygon(outline), rgb('#000000'))
    c.paint(rect(6, 2.5, 7, 6.5), I.WHITE)
    c.paint(circle(6.5, 7, 1.2), I.WHITE)
    if mark:
        c.paint(rect(9, 9, 15, 15), I.WHITE)
        black = rgb('#000000')
        if mark in '+-':
            c.paint(rect(10, 12, 15, 13), black)
        if mark == '+':
            c.paint(rect(12, 10, 13, 15), black)
        if mark == '^':
            for i in range(3):
                c.set(10 + i, 14 - 2 * i, black)
                c.set(10 + i, 13 - 2 * i, black)
                c.set(14 - i, 14 - 2 * i, black)
                c.set(14 - i, 13 - 2 * i, black)
    return c


def pencil_cursor():
    """Pencil with its tip on pixel (1, 13)."""
    c = Canvas(15, 15)
    body = [(1.2, 13.8), (2.5, 10), (11, 1.5), (13.5, 4), (5, 12.5)]
    c.paint_all(stroke(body, 2.0, closed=True), I.WHITE)
    c.paint(polygon(body), I.YELLOW)
    c.paint(polygon([(1.2, 13.8), (2.5, 10), (5, 12.5)]), rgb('#f2d6aa'))
    c.paint(polygon([(1.2, 13.8), (1.8, 12), (3, 13.2)]), rgb('#000000'))
    c.paint(polygon([(11, 1.5), (12.2, 0.3), (14.7, 2.8), (13.5, 4)]), rgb('#e88aa0'))
    c.paint_all(stroke(body, 0.8, closed=True), rgb('#000000'))
    return c


def bucket_cursor():
    """Paint bucket spilling over its left rim; the drip ends on pixel (1, 9)."""
    c = Canvas(15, 15)
    body = [(5, 5), (14, 5), (12.8, 14), (6.2, 14)]
    handle = [(5.8, 5), (6.6, 2.2), (9.5, 1), (12.4, 2.2), (13.2, 5)]
    c.paint_all(stroke(body, 2.0, closed=True), I.WHITE)
    c.paint_all(stroke(handle, 2.2), I.WHITE)
    c.paint(polygon(body), rgb('#9aa3af'))
    c.paint(ellipse(9.5, 5.2, 4.5, 1.3), rgb('#d6dbe2'))
    c.paint_all(stroke(body, 1.0, closed=True), rgb('#000000'))
    c.paint_all(stroke(handle, 0.9), rgb('#000000'))
    drip = [(6.5, 4.2), (6.5, 6.2), (3, 6.6), (2.2, 8.2), (2.1, 10), (0.8, 10), (0.8, 6.5), (2.5, 4.6)]
    c.paint_all(stroke(drip, 1.4, closed=True), I.WHITE)
    c.paint(polygon(drip), I.BLUE_DARK)
    return c


def dropper_cursor():
    """Eyedropper with its tip on pixel (2, 12)."""
    c = Canvas(15, 15)
    tube = [(2.0, 13.0), (2.6, 10.6), (8.6, 4.6), (10.4, 6.4), (4.4, 12.4)]
    c.paint_all(stroke(tube, 2.0, closed=True), I.WHITE)
    c.paint(polygon(tube), rgb('#d7e2f0'))
    c.paint_all(stroke(tube, 0.9, closed=True), rgb('#000000'))
    bulb = [(8, 4), (11.5, 0.5), (14.5, 3.5), (11, 7)]
    c.paint_all(stroke(bulb, 2.0, closed=True), I.WHITE)
    c.paint(polygon(bulb), rgb('#000000'))
    return c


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
    text(c, BOLD, 'VIDEO', 34, I.WHITE, cx=128, baseline=172)
    return c


def upload_logo():
    c = Canvas(150, 64)
    pelliq_mark(Box(c, 4, 6, 54))
    text(c, BOLD, 'Pelliq', fit_size(BOLD, 'Pelliq', 34, 84), rgb('#d8402f'), x=62, baseline=44)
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
    text(c, BOLD, 'Draw Repeat', fit_size(BOLD, 'Draw Repeat', 9.5, w - 24), I.WHITE if on else I.INK,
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


# ---------------------------------------------------------------- catalogue

def single(name, kind, w, h, fn):
    return [Picture(name, kind, w, h, fn)]


def members(name, kind, sizes, draws):
    """A set's files, named <name>_<index>; kind and size may vary per member."""
    out = []
    for i, fn in enumerate(draws):
        k = kind[i] if isinstance(kind, (list, tuple)) else kind
        w, h = sizes[i] if isinstance(sizes, list) else sizes
        out.append(Picture('%s_%d' % (name, i), k, w, h, fn))
    return out


def memoize(fn):
    memo = []

    def get():
        if not memo:
            memo.append(fn())
        return memo[0]
    return get


def lazy(fn, i):
    """Member i of what fn draws; fn runs once however many members are taken."""
    return lambda: fn()[i]


def catalogue():
    pics = []
    tb = [('New', 38, I.icon_new, 'New'), ('Open', 35, I.icon_open, 'Open'), ('Save', 40, I.icon_save, 'Save'),
          ('Cut', 38, I.icon_cut, 'Cut'), ('Copy', 35, I.icon_copy, 'Copy'), ('Paste', 40, I.icon_paste, 'Paste'),
          ('Undo', 36, I.icon_undo, 'Undo'), ('Redo', 37, I.icon_redo, 'Redo')]
    for name, w, fn, label in tb:
        pics += toolbar_button('Toolbar%sButton' % name, w, fn, label)
    pics += toolbar_wide_button('ToolbarPreviewButton', 73, I.icon_preview, 'Preview')
    pics += toolbar_button('ToolbarPublishButton', 35, I.icon_publish, 'Publish')
    pics += toolbar_wide_button('ToolbarAnimationButton', 103, I.icon_motion, 'Animation')
    pics += button_set('ToolbarUploadButton', 73, 35, lambda: flat_faces(73, 35, toolbar_band(), upload_content))
    pics += toolbar_button('ToolbarNormalViewButton', 35, I.icon_normal_view, None)
    pics += toolbar_button('ToolbarEnlargedViewButton', 35, I.icon_enlarged_view, None)

    tools = [('Select', I.icon_select), ('Text', lambda b: I.icon_text(b, BOLD)), ('Rectangle', I.icon_rectangle),
             ('Circle', I.icon_circle), ('Pencil', I.icon_pencil), ('Line', I.icon_line), ('Pen', I.icon_pen),
             ('DirectSelect', I.icon_direct_select), ('ConvertAnchorPoint', I.icon_convert_anchor),
             ('PaintBucket', I.icon_paint_bucket), ('Eyedropper', I.icon_eyedropper),
             ('Polygon', I.icon_polygon), ('Star', I.icon_star)]
    for name, fn in tools:
        pics += tool_button('Tool%sButton' % name, fn)
    pics += button_set('ToolAddItemButton', 40, 34, lambda: flat_faces(
        40, 34, toolbar_band(34), icon_content(I.icon_add_item, 10, 2, 20, 'Add Item', 8.5, baseline=31)))

    stage = title_band(36)
    pics += button_set('StagePagePreviewButton', 75, 36, lambda: flat_faces(
        75, 36, stage, label_content('Page Preview', 9.5, I.INK, icon_fn=play_mark(I.GREEN), icon_s=9), inset=3))
    for name, fn in (('Head', I.icon_head), ('Prev', I.icon_prev), ('Next', I.icon_next), ('Tail', I.icon_tail),
                     ('Play', I.icon_play), ('Pause', I.icon_pause)):
        pics += button_set('Stage%sButton' % name, 33, 36, (lambda f: lambda: flat_faces(
            33, 36, stage, icon_content(f, 7.5, 9, 18), inset=3))(fn))
    for name, fn, w in (('StageGridButton', I.icon_grid, 12), ('StageSnapButton', I.icon_snap, 12),
                        ('StageZoomMenuButton', I.icon_drop_arrow, 10),
                        ('ZoomInButton', lambda b: I.icon_magnifier(b, True), 12),
                        ('ZoomOutButton', lambda b: I.icon_magnifier(b, False), 12)):
        pics += button_set(name, w, 13, (lambda f, w: lambda: raised_faces(
            w, 13, TITLE_BOTTOM, icon_content(f, (w - 10) / 2.0, 1.5, 10)))(fn, w))
    dark = dark_band(27)
    pics += button_set('PageListBackToDocumentButton', 55, 27, lambda: flat_faces(55, 27, dark, back_content, dark=True))
    pics += button_set('PageListClipPreviewButton', 75, 27, lambda: flat_faces(
        75, 27, dark, label_content('Clip Preview', 10.5, I.WHITE, icon_fn=play_mark(I.GREEN_LIGHT), icon_s=9),
        dark=True))
    pics += button_set('PropertyApplyButton', 40, 20, lambda: raised_faces(
        40, 20, title_band(20), label_content('Apply', 10, I.INK), radius=4), kind='grey')
    for name, fn, label in (('NewDocument', I.icon_new, 'New Document'), ('OpenDocument', I.icon_open, 'Open Document'),
                            ('SelectTemplate', icon_template, 'Select Template'),
                            ('PhotoWizard', icon_photo, 'Photo Wizard'), ('OpenRecent', icon_recent, 'Open Recent')):
        pics += button_set('Startup%sButton' % name, 300, 33, (lambda f, l: lambda: startup_faces(f, l))(fn, label))

    # Other pictures
    pics += single('ToolbarTopEdge', 'rgb', 2, 2, lambda: solid(2, 2, lambda x, y: rgb('#c4ccd8') if y < 1 else I.WHITE))
    pics += single('ToolbarBottomEdge', 'rgb', 2, 3, lambda: solid(
        2, 3, lambda x, y: [TOOLBAR_BOTTOM, rgb('#aab4c3'), rgb('#8e99aa')][int(y)]))
    pics += single('ToolbarSeparator', 'rgb', 2, 35, lambda: solid(
        2, 35, lambda x, y: mix(toolbar_band()(x, y), rgb('#9aa6b8'), 0.35 if 6 < y < 29 else 0.0)))
    drs = [lambda: draw_repeat(False, False), lambda: draw_repeat(False, True),
           lambda: draw_repeat(True, False), lambda: draw_repeat(True, True)]
    pics += [Picture('ToolDrawRepeatButtonImages_%d' % i, 'rgba', 77, 21, fn) for i, fn in zip((0, 1, 2, 4), drs)]
    pics += members('DrawToolShapeOptionIcons', 'rgb', (23, 18), [
        lambda: option_icon(opt_vertices), lambda: option_icon(opt_fill_range), lambda: option_icon(opt_concave)])
    pics += members('DrawToolColorOptionIcons', 'rgb', (23, 18), [
        lambda: option_icon(opt_fill_colour), lambda: option_icon(opt_edge_colour), lambda: option_icon(opt_line)])
    pics += members('CanvasCursorImages', ['palette2'] + ['palette'] * 7, (15, 15), [
        cross_cursor, lambda: pen_cursor(None), lambda: pen_cursor('+'), lambda: pen_cursor('-'),
        lambda: pen_cursor('^'), pencil_cursor, bucket_cursor, dropper_cursor])
    pics += single('VideoPlaceholderImage', 'rgba', 256, 256, video_placeholder)
    pics += single('StageTitleSeparator', 'rgb', 2, 36, lambda: solid(2, 36, title_band(36)))
    pics += single('StageZoomLabelBackground', 'rgb', 48, 13, zoom_label_background)
    pics += single('PaneTitleBackground', 'rgb', 2, 20, lambda: solid(2, 20, title_band(20)))
    pics += single('VerticalMovingPanelEdge', 'rgb', 2, 8, lambda: solid(2, 8, sizer_edge(2, 8, False)))
    pics += single('VerticalMovingPanelGrip', 'rgb', 22, 8, lambda: grip(22, 8, False))
    pics += single('HorizontalMovingPanelEdge', 'rgb', 8, 2, lambda: solid(8, 2, sizer_edge(8, 2, True)))
    pics += single('HorizontalMovingPanelGrip', 'rgb', 8, 23, lambda: grip(8, 23, True))
    pics += members('TimelineFolderIcons', 'rgba', (16, 16), [
        lambda: folder_icon(False, False), lambda: folder_icon(False, True),
        lambda: folder_icon(True, False), lambda: folder_icon(True, True)])
    pics += members('TimelineRowStateIcons', 'rgba', (20, 16), [
        (lambda w, s: lambda: row_state_icon(w, s))(w, s) for w in ('plain', 'eye', 'lock') for s in (False, True)])
    for light, suffix in ((False, ''), (True, 'Light')):
        shared = memoize((lambda l: lambda: bar_ends(l))(light))
        pics += members('TimelineBarEnds' + suffix, ['rgba', 'rgb', 'rgba', 'rgba'],
                        [(11, 16), (1, 16), (11, 16), (1, 16)], [lazy(shared, i) for i in range(4)])
    for light, suffix in ((False, ''), (True, 'Light')):
        shared = memoize((lambda l: lambda: small_bar_ends(l))(light))
        pics += members('TimelineSmallBarEnds' + suffix, 'rgba', [(11, 8), (11, 8), (1, 8)],
                        [lazy(shared, i) for i in range(3)])
    for name, h, colours in (('Mask', 16, ('#c3a8f0', '#8a63d2', '#5b3ba6')),
                             ('Sound', 16, ('#a6e0a0', '#4fae4f', '#2e7a32')),
                             ('Video', 16, ('#ffd08a', '#e8962a', '#a5630e')),
                             ('Move', 8, ('#9cc3f3', '#4f86d6', '#2b5ca3')),
                             ('Alpha', 8, ('#b8e6e0', '#5fb3a8', '#2f7a70')),
                             ('Sfx', 8, ('#f6b4d6', '#dc5fa0', '#9c2f68'))):
        shared = memoize((lambda h, c: lambda: kind_fills(h, *c))(h, colours))
        pics += members('Timeline%sBarFill' % name, 'rgb', (1, h), [lazy(shared, i) for i in range(2)])
    pics += members('TimelineBarMarkers', 'rgba', (16, 6), [lambda: bar_marker(False), lambda: bar_marker(True)])
    pics += members('TimelineSquareMarkers', 'rgba', (16, 16), [lambda: square_marker(False), lambda: square_marker(True)])
    pics += single('PageListTitleSeparator', 'rgb', 2, 27, lambda: solid(2, 27, dark_band(27)))
    pics += single('PageListThumbnailFrameNormal', 'rgb', 72, 50, lambda: thumbnail_frame(False))
    pics += single('PageListThumbnailFrameSelected', 'rgb', 72, 50, lambda: thumbnail_frame(True))
    pics += single('PageListNewPagePlaceholder', 'rgb', 72, 50, new_page_placeholder)
    pics += single('PageListInsertMarker', 'rgba', 8, 83, insert_marker)
    pics += single('LibraryDocumentRowNormal', 'rgb', 205, 37, lambda: library_document_row(False))
    pics += single('LibraryDocumentRowSelected', 'rgb', 205, 37, lambda: library_document_row(True))
    for kind, name in (('clip', 'MovieClip'), ('pad', 'DrawingPad'), ('flip', 'FlipAnimation')):
        for sel, state in ((False, 'Normal'), (True, 'Selected')):
            pics += single('Library%sFrame%s' % (name, state), 'rgb', 92, 65,
                           (lambda k, s: lambda: library_frame(k, s))(kind, sel))
    pics += single('StartupBackground', 'rgb', 480, 420, startup_background)
    for k, kind in enumerate(('Effect', 'Appear', 'Move', 'Disappear')):
        faces = memoize((lambda kd: lambda: wizard_faces(kd))(kind))
        pics += [Picture('AnimationWizardKindButtonImages_%d' % (4 * k + s), 'rgb', 210, 146,
                         lazy(faces, s)) for s in range(4)]
    pics += members('ColorPickerCloseButtonImages', 'rgba', (16, 17), [
        lambda: close_button('normal'), lambda: close_button('hover'), lambda: close_button('pressed')])
    pics += single('UploadLoginLogo', 'rgba', 150, 64, upload_logo)
    pics += single('ApplicationIcon', 'rgba', 32, 32, application_icon)
    return pics


# ---------------------------------------------------------------- output

def write_if_changed(path, data):
    mode = 'wb' if isinstance(data, bytes) else 'w'
    try:
        with open(path, 'rb' if mode == 'wb' else 'r') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, mode) as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    global FONT, BOLD
    ap = argparse.ArgumentParser()
    ap.add_argument('--font', required=True)
    ap.add_argument('--bold-font', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    FONT, BOLD = Font(args.font), Font(args.bold_font)
    png_dir = os.path.join(args.out, 'png')
    os.makedirs(png_dir, exist_ok=True)

    files = []
    for pic in catalogue():
        canvas = pic.draw()
        if (canvas.w, canvas.h) != (pic.w, pic.h):
            raise SystemExit('%s drawn at %dx%d, wanted %dx%d' % (pic.name, canvas.w, canvas.h, pic.w, pic.h))
        data = encode_png(canvas, pic.kind)
        write_if_changed(os.path.join(png_dir, pic.name + '.png'), data)
        files.append((pic.name, data))

    header = ['// Generated by resources/images/draw_pictures.py: do not edit.',
              '#pragma once', '', '#include <cstddef>', '', 'namespace qz_png {', '']
    for name, data in files:
        header.append('extern const unsigned char %s[%d];' % (name, len(data)))
    header += ['', 'struct SFile', '{', '    const char* name;', '    const unsigned char* bytes;',
               '    std::size_t size;', '};', '',
               '// Every embedded file, in catalogue order.',
               'extern const SFile kAllFiles[%d];' % len(files), '', '} // namespace qz_png', '']
    source = ['// Generated by resources/images/draw_pictures.py: do not edit.',
              '#include "EmbeddedImagesData.h"', '', 'namespace qz_png {', '']
    for name, data in files:
        source.append('const unsigned char %s[%d] = {' % (name, len(data)))
        for i in range(0, len(data), 20):
            source.append(''.join('%d,' % v for v in data[i:i + 20]))
        source.append('};')
    source.append('')
    source.append('const SFile kAllFiles[%d] = {' % len(files))
    for name, _ in files:
        source.append('    {"%s", %s, sizeof %s},' % (name, name, name))
    source += ['};', '', '} // namespace qz_png', '']
    write_if_changed(os.path.join(args.out, 'EmbeddedImagesData.h'), '\n'.join(header))
    write_if_changed(os.path.join(args.out, 'EmbeddedImagesData.cpp'), '\n'.join(source))


if __name__ == '__main__':
    main()
