"""The stage's palette cursors."""
from raster import Canvas, rgb, rect, ellipse, circle, polygon, stroke
import icons as I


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
