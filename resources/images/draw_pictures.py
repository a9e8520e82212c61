#!/usr/bin/env python3
"""Draws every built-in picture of the user interface and embeds them.

    draw_pictures.py --font REGULAR.ttf --bold-font BOLD.ttf --out DIR

writes DIR/png/<Name>.png (to look at) and DIR/EmbeddedImagesData.h/.cpp, which
hold each PNG file as a byte array named after it (qz_png::<Name>) plus a table
of all files. foundation/EmbeddedImages.cpp turns the arrays into accessors.

To add a picture: write a function that draws it on a Canvas, in the module of
its family (faces, dialog_art, timeline_art, list_art, cursor_art, misc_art), add
a Picture(name, kind, w, h, fn) to catalogue(), and add its accessor to
foundation/EmbeddedImages.h/.cpp. Drawing code reads the label faces as
fonts.FONT / fonts.BOLD, which main() sets before the catalogue is drawn.
"""
import argparse
import os
import sys

# The helper modules sit beside this script; keep the source tree free of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Font, encode_png, rgb, mix  # noqa: E402
import icons as I  # noqa: E402
import fonts  # noqa: E402
from faces import (Picture, TOOLBAR_BOTTOM, TITLE_BOTTOM, toolbar_band, title_band, dark_band,  # noqa: E402
                   flat_faces, raised_faces, icon_content, button_set, toolbar_button,
                   toolbar_wide_button, tool_button, upload_content, label_content, back_content,
                   play_mark)
from dialog_art import (startup_background, icon_template, icon_photo, icon_recent, startup_faces,  # noqa: E402
                        wizard_faces)
from timeline_art import (bar_ends, small_bar_ends, kind_fills, folder_icon, row_state_icon,  # noqa: E402
                          bar_marker, square_marker)
from list_art import (thumbnail_frame, new_page_placeholder, insert_marker, library_document_row,  # noqa: E402
                      library_frame)
from cursor_art import cross_cursor, pen_cursor, pencil_cursor, bucket_cursor, dropper_cursor  # noqa: E402
from misc_art import (solid, video_placeholder, upload_logo, application_icon,  # noqa: E402
                      zoom_label_background, grip, sizer_edge, draw_repeat, close_button,
                      option_icon, opt_vertices, opt_fill_range, opt_concave, opt_fill_colour,
                      opt_edge_colour, opt_line)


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

    tools = [('Select', I.icon_select), ('Text', lambda b: I.icon_text(b, fonts.BOLD)), ('Rectangle', I.icon_rectangle),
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
    ap = argparse.ArgumentParser()
    ap.add_argument('--font', required=True)
    ap.add_argument('--bold-font', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    fonts.FONT, fonts.BOLD = Font(args.font), Font(args.bold_font)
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
