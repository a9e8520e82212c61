/*
 * Turns the PNG byte arrays of qz_png into picture accessors, one macro line per picture, button
 * or set. Each generated accessor wraps its arrays as SPng records, sends them through Decode or
 * DecodeAll to LoadPngFromMemory, and keeps the result in a static of its own. Accessors depend on
 * nothing from one another, so their call order is free. A new picture needs its array in qz_png,
 * a macro line here and a matching declaration in the header.
 */
#include "foundation/base/EmbeddedImages.h"

#include "EmbeddedImagesData.h"
#include "foundation/base/ImageHelpers.h"

#include <array>
#include <cstddef>
#include <iterator>

// Each accessor keeps its pictures in function-local statics: they are decoded
// on the first call, and released at exit in the reverse order of first use.
// A decode that throws leaves the static unset, so the next call starts over.

namespace {

// A view of one PNG array. The bytes are not owned, so the array has to outlive the record, which
// may itself sit in a static table.
struct SPng
{
    const unsigned char* bytes;
    // Carried along because PNG data contains zero bytes and has no terminator to measure by.
    std::size_t size;
};

// Takes the array by reference so that N comes from its type: an array declared with 120 bytes
// gives size 120, with no separate length to keep in step. A plain pointer does not compile here,
// nor does an array declared without its bound.
template <std::size_t N>
constexpr SPng Png(const unsigned char (&bytes)[N])
{
    return SPng{bytes, N};
}

// Single and set accessors both load through here, so a change to the loading reaches every
// picture.
wxImage Decode(const SPng& png)
{
    return LoadPngFromMemory(png.bytes, png.size);
}

// All members of a set are decoded together, in index order.
template <std::size_t N>
std::array<wxImage, N> DecodeAll(const SPng (&files)[N])
{
    // Starts as N null images that are replaced in turn. If one decode throws, the members decoded
    // so far are dropped with the array, and the next call decodes the whole set again.
    std::array<wxImage, N> images;
    for (std::size_t i = 0; i < N; ++i)
        images[i] = Decode(files[i]);
    return images;
}

} // namespace

// Defines GetNAME() for the array qz_png::NAME. Whatever Decode returns is kept for the rest of
// the run, a null image included. The wxImage setters detach from shared pixels before they write,
// but a write through GetData() would change the stored picture for later callers.
#define QZ_SINGLE_IMAGE(name)                                   \
    wxImage Get##name()                                         \
    {                                                           \
        static const wxImage image = Decode(Png(qz_png::name)); \
        return image;                                           \
    }

// Pastes four suffixes onto the set name: ToolbarCutButton yields GetToolbarCutButtonNormal and
// its Pressed, Disabled and Hover siblings. Each face has its own static, so a face that is never
// shown is never decoded.
#define QZ_BUTTON_FACES(set)         \
    QZ_SINGLE_IMAGE(set##Normal)     \
    QZ_SINGLE_IMAGE(set##Pressed)    \
    QZ_SINGLE_IMAGE(set##Disabled)   \
    QZ_SINGLE_IMAGE(set##Hover)

// Defines GetNAME(index). The position in the list is the index; the numbers in the array names
// play no part. ToolDrawRepeatButtonImages lists array _2 at positions 2 and 3, so both indexes
// show the same picture, decoded twice. The bounds test precedes the images static, so a bad index
// decodes nothing; a -1 wraps to a huge unsigned value and fails the test too. With three files, a
// first call for index 0 decodes all three.
#define QZ_IMAGE_SET(name, ...)                          \
    wxImage Get##name(unsigned index)                    \
    {                                                    \
        static const SPng files[] = {__VA_ARGS__};       \
        if (index >= std::size(files))                   \
            return wxImage();                            \
        static const auto images = DecodeAll(files);     \
        return images[index];                            \
    }

// Keeps the set lists short; each use becomes one SPng element of the files table.
#define QZ_PNG(name) Png(qz_png::name)

// Each of these lines needs four arrays in qz_png, and a missing one stops the build.
QZ_BUTTON_FACES(ToolbarNewButton)
QZ_BUTTON_FACES(ToolbarOpenButton)
QZ_BUTTON_FACES(ToolbarSaveButton)
QZ_BUTTON_FACES(ToolbarCutButton)
QZ_BUTTON_FACES(ToolbarCopyButton)
QZ_BUTTON_FACES(ToolbarPasteButton)
QZ_BUTTON_FACES(ToolbarUndoButton)
QZ_BUTTON_FACES(ToolbarRedoButton)
QZ_BUTTON_FACES(ToolbarPreviewButton)
QZ_BUTTON_FACES(ToolbarPublishButton)
QZ_BUTTON_FACES(ToolbarAnimationButton)
QZ_BUTTON_FACES(ToolbarUploadButton)
QZ_BUTTON_FACES(ToolbarNormalViewButton)
QZ_BUTTON_FACES(ToolbarEnlargedViewButton)
QZ_BUTTON_FACES(ToolSelectButton)
QZ_BUTTON_FACES(ToolTextButton)
QZ_BUTTON_FACES(ToolRectangleButton)
QZ_BUTTON_FACES(ToolCircleButton)
QZ_BUTTON_FACES(ToolPencilButton)
QZ_BUTTON_FACES(ToolLineButton)
QZ_BUTTON_FACES(ToolPenButton)
QZ_BUTTON_FACES(ToolDirectSelectButton)
QZ_BUTTON_FACES(ToolConvertAnchorPointButton)
QZ_BUTTON_FACES(ToolPaintBucketButton)
QZ_BUTTON_FACES(ToolEyedropperButton)
QZ_BUTTON_FACES(ToolPolygonButton)
QZ_BUTTON_FACES(ToolStarButton)
QZ_BUTTON_FACES(ToolAddItemButton)
QZ_BUTTON_FACES(StagePagePreviewButton)
QZ_BUTTON_FACES(StageHeadButton)
QZ_BUTTON_FACES(StagePrevButton)
QZ_BUTTON_FACES(StageNextButton)
QZ_BUTTON_FACES(StageTailButton)
QZ_BUTTON_FACES(StagePlayButton)
QZ_BUTTON_FACES(StagePauseButton)
QZ_BUTTON_FACES(StageGridButton)
QZ_BUTTON_FACES(StageSnapButton)
QZ_BUTTON_FACES(StageZoomMenuButton)
QZ_BUTTON_FACES(ZoomInButton)
QZ_BUTTON_FACES(ZoomOutButton)
QZ_BUTTON_FACES(PageListBackToDocumentButton)
QZ_BUTTON_FACES(PageListClipPreviewButton)
QZ_BUTTON_FACES(PropertyApplyButton)
QZ_BUTTON_FACES(StartupNewDocumentButton)
QZ_BUTTON_FACES(StartupOpenDocumentButton)
QZ_BUTTON_FACES(StartupSelectTemplateButton)
QZ_BUTTON_FACES(StartupPhotoWizardButton)
QZ_BUTTON_FACES(StartupOpenRecentButton)

QZ_SINGLE_IMAGE(ToolbarTopEdge)
QZ_SINGLE_IMAGE(ToolbarBottomEdge)
QZ_SINGLE_IMAGE(ToolbarSeparator)
QZ_SINGLE_IMAGE(VideoPlaceholderImage)
QZ_SINGLE_IMAGE(StageTitleSeparator)
QZ_SINGLE_IMAGE(StageZoomLabelBackground)
QZ_SINGLE_IMAGE(PaneTitleBackground)
QZ_SINGLE_IMAGE(VerticalMovingPanelEdge)
QZ_SINGLE_IMAGE(VerticalMovingPanelGrip)
QZ_SINGLE_IMAGE(HorizontalMovingPanelEdge)
QZ_SINGLE_IMAGE(HorizontalMovingPanelGrip)
QZ_SINGLE_IMAGE(PageListTitleSeparator)
QZ_SINGLE_IMAGE(PageListThumbnailFrameNormal)
QZ_SINGLE_IMAGE(PageListThumbnailFrameSelected)
QZ_SINGLE_IMAGE(PageListNewPagePlaceholder)
QZ_SINGLE_IMAGE(PageListInsertMarker)
QZ_SINGLE_IMAGE(LibraryDocumentRowNormal)
QZ_SINGLE_IMAGE(LibraryDocumentRowSelected)
QZ_SINGLE_IMAGE(LibraryMovieClipFrameNormal)
QZ_SINGLE_IMAGE(LibraryMovieClipFrameSelected)
QZ_SINGLE_IMAGE(LibraryDrawingPadFrameNormal)
QZ_SINGLE_IMAGE(LibraryDrawingPadFrameSelected)
QZ_SINGLE_IMAGE(LibraryFlipAnimationFrameNormal)
QZ_SINGLE_IMAGE(LibraryFlipAnimationFrameSelected)
QZ_SINGLE_IMAGE(StartupBackground)
QZ_SINGLE_IMAGE(UploadLoginLogo)
QZ_SINGLE_IMAGE(ApplicationIcon)

QZ_IMAGE_SET(ToolDrawRepeatButtonImages,
    QZ_PNG(ToolDrawRepeatButtonImages_0), QZ_PNG(ToolDrawRepeatButtonImages_1),
    QZ_PNG(ToolDrawRepeatButtonImages_2), QZ_PNG(ToolDrawRepeatButtonImages_2),
    QZ_PNG(ToolDrawRepeatButtonImages_4), QZ_PNG(ToolDrawRepeatButtonImages_0))
QZ_IMAGE_SET(DrawToolShapeOptionIcons,
    QZ_PNG(DrawToolShapeOptionIcons_0), QZ_PNG(DrawToolShapeOptionIcons_1),
    QZ_PNG(DrawToolShapeOptionIcons_2))
QZ_IMAGE_SET(DrawToolColorOptionIcons,
    QZ_PNG(DrawToolColorOptionIcons_0), QZ_PNG(DrawToolColorOptionIcons_1),
    QZ_PNG(DrawToolColorOptionIcons_2))
QZ_IMAGE_SET(CanvasCursorImages,
    QZ_PNG(CanvasCursorImages_0), QZ_PNG(CanvasCursorImages_1), QZ_PNG(CanvasCursorImages_2),
    QZ_PNG(CanvasCursorImages_3), QZ_PNG(CanvasCursorImages_4), QZ_PNG(CanvasCursorImages_5),
    QZ_PNG(CanvasCursorImages_6), QZ_PNG(CanvasCursorImages_7))
QZ_IMAGE_SET(TimelineFolderIcons,
    QZ_PNG(TimelineFolderIcons_0), QZ_PNG(TimelineFolderIcons_1), QZ_PNG(TimelineFolderIcons_2),
    QZ_PNG(TimelineFolderIcons_3))
QZ_IMAGE_SET(TimelineRowStateIcons,
    QZ_PNG(TimelineRowStateIcons_0), QZ_PNG(TimelineRowStateIcons_1),
    QZ_PNG(TimelineRowStateIcons_2), QZ_PNG(TimelineRowStateIcons_3),
    QZ_PNG(TimelineRowStateIcons_4), QZ_PNG(TimelineRowStateIcons_5))
QZ_IMAGE_SET(TimelineBarEnds,
    QZ_PNG(TimelineBarEnds_0), QZ_PNG(TimelineBarEnds_1), QZ_PNG(TimelineBarEnds_2),
    QZ_PNG(TimelineBarEnds_3))
QZ_IMAGE_SET(TimelineBarEndsLight,
    QZ_PNG(TimelineBarEndsLight_0), QZ_PNG(TimelineBarEndsLight_1), QZ_PNG(TimelineBarEndsLight_2),
    QZ_PNG(TimelineBarEndsLight_3))
QZ_IMAGE_SET(TimelineSmallBarEnds,
    QZ_PNG(TimelineSmallBarEnds_0), QZ_PNG(TimelineSmallBarEnds_1), QZ_PNG(TimelineSmallBarEnds_2))
QZ_IMAGE_SET(TimelineSmallBarEndsLight,
    QZ_PNG(TimelineSmallBarEndsLight_0), QZ_PNG(TimelineSmallBarEndsLight_1),
    QZ_PNG(TimelineSmallBarEndsLight_2))
QZ_IMAGE_SET(TimelineMaskBarFill,
    QZ_PNG(TimelineMaskBarFill_0), QZ_PNG(TimelineMaskBarFill_1))
QZ_IMAGE_SET(TimelineSoundBarFill,
    QZ_PNG(TimelineSoundBarFill_0), QZ_PNG(TimelineSoundBarFill_1))
QZ_IMAGE_SET(TimelineVideoBarFill,
    QZ_PNG(TimelineVideoBarFill_0), QZ_PNG(TimelineVideoBarFill_1))
QZ_IMAGE_SET(TimelineMoveBarFill,
    QZ_PNG(TimelineMoveBarFill_0), QZ_PNG(TimelineMoveBarFill_1))
QZ_IMAGE_SET(TimelineAlphaBarFill,
    QZ_PNG(TimelineAlphaBarFill_0), QZ_PNG(TimelineAlphaBarFill_1))
QZ_IMAGE_SET(TimelineSfxBarFill,
    QZ_PNG(TimelineSfxBarFill_0), QZ_PNG(TimelineSfxBarFill_1))
QZ_IMAGE_SET(TimelineBarMarkers,
    QZ_PNG(TimelineBarMarkers_0), QZ_PNG(TimelineBarMarkers_1))
QZ_IMAGE_SET(TimelineSquareMarkers,
    QZ_PNG(TimelineSquareMarkers_0), QZ_PNG(TimelineSquareMarkers_1))
QZ_IMAGE_SET(AnimationWizardKindButtonImages,
    QZ_PNG(AnimationWizardKindButtonImages_0), QZ_PNG(AnimationWizardKindButtonImages_1),
    QZ_PNG(AnimationWizardKindButtonImages_2), QZ_PNG(AnimationWizardKindButtonImages_3),
    QZ_PNG(AnimationWizardKindButtonImages_4), QZ_PNG(AnimationWizardKindButtonImages_5),
    QZ_PNG(AnimationWizardKindButtonImages_6), QZ_PNG(AnimationWizardKindButtonImages_7),
    QZ_PNG(AnimationWizardKindButtonImages_8), QZ_PNG(AnimationWizardKindButtonImages_9),
    QZ_PNG(AnimationWizardKindButtonImages_10), QZ_PNG(AnimationWizardKindButtonImages_11),
    QZ_PNG(AnimationWizardKindButtonImages_12), QZ_PNG(AnimationWizardKindButtonImages_13),
    QZ_PNG(AnimationWizardKindButtonImages_14), QZ_PNG(AnimationWizardKindButtonImages_15))
QZ_IMAGE_SET(ColorPickerCloseButtonImages,
    QZ_PNG(ColorPickerCloseButtonImages_0), QZ_PNG(ColorPickerCloseButtonImages_1),
    QZ_PNG(ColorPickerCloseButtonImages_2))

#undef QZ_PNG
#undef QZ_IMAGE_SET
#undef QZ_BUTTON_FACES
#undef QZ_SINGLE_IMAGE
