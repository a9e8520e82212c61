"""The startup dialog's pictures and the animation wizard's kind buttons."""
import math
from raster import (Canvas, rgb, mix, with_alpha, vgradient, circle, ring, round_rect, polygon,
                    star, stroke)
import icons as I
from icons import Box
import fonts
from faces import text, plated_faces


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
    text(c, fonts.BOLD, 'Quorvex', 52, rgb('#ffffff'), x=154, baseline=118)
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
    text(layer, fonts.BOLD, label, 14, I.INK, x=48, baseline=22)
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
            text(c, fonts.BOLD, ch, 40, mix(I.BLUE, I.ORANGE, i / 2.0), x=x, baseline=y)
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
    text(layer, fonts.BOLD, kind, 20, I.INK, cx=w / 2.0, baseline=132)
    looks = {
        'Hover': (rgb('#ffffff'), rgb('#dcebff'), rgb('#4f83cc'), 2.0),
        'Normal': (rgb('#ffffff'), rgb('#eef2f7'), rgb('#b4bfce'), 1.0),
        'Pressed': (rgb('#c2d4ee'), rgb('#dbe6f5'), rgb('#3d6aae'), 2.0),
        'Disabled': (rgb('#f6f7f9'), rgb('#f0f2f5'), rgb('#d3d9e1'), 1.0),
    }
    faces = plated_faces(w, h, rgb('#ececec'), layer, looks, 1, 10, shift=2)
    return [faces[state] for state in ('Hover', 'Normal', 'Pressed', 'Disabled')]
