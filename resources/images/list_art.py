"""The page list's and the library's frames, rows and markers."""
from raster import Canvas, rgb, with_alpha, rect, circle, round_rect, frame, polygon, stroke
import icons as I
from icons import Box
import fonts
from faces import text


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
    text(c, fonts.BOLD, 'Document', 12, I.INK, x=42, baseline=23)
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
