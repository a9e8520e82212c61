// The built-in pictures: sizes, transparency and PNG colour types, set
// bounds, first-use caching, distinct button states, and the PNG decoder.
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/ImageHelpers.h"

#include "EmbeddedImagesData.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class EmbeddedImagesTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the group. The handler list belongs to the whole process,
    // so the PNG handler is added only if it is missing; wxImage then owns it.
    static void SetUpTestSuite()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
};

// ---- expected catalogue

struct SFaces
{
    // The common stem of the four accessor names. With the state name appended it is also the name
    // of the embedded file, which the catalogue test relies on.
    const char* set;
    // Accessors are kept as function pointers, so nothing is decoded while the table is built and
    // a test can call the same accessor repeatedly.
    wxImage (*normal)();
    wxImage (*pressed)();
    wxImage (*disabled)();
    wxImage (*hover)();
    int width;
    int height;
};

// Builds a row from one word: QZ_FACES(ToolPenButton, 30, 26) yields the string "ToolPenButton"
// and the addresses of GetToolPenButtonNormal and its three siblings. A name without such
// accessors does not compile.
#define QZ_FACES(set, w, h) \
    SFaces{#set, &Get##set##Normal, &Get##set##Pressed, &Get##set##Disabled, &Get##set##Hover, w, h}

// One size serves all four faces of a button. The 48 rows stand for 192 pictures.
const SFaces kFaces[] = {
    QZ_FACES(ToolbarNewButton, 38, 35),
    QZ_FACES(ToolbarOpenButton, 35, 35),
    QZ_FACES(ToolbarSaveButton, 40, 35),
    QZ_FACES(ToolbarCutButton, 38, 35),
    QZ_FACES(ToolbarCopyButton, 35, 35),
    QZ_FACES(ToolbarPasteButton, 40, 35),
    QZ_FACES(ToolbarUndoButton, 36, 35),
    QZ_FACES(ToolbarRedoButton, 37, 35),
    QZ_FACES(ToolbarPreviewButton, 73, 35),
    QZ_FACES(ToolbarPublishButton, 35, 35),
    QZ_FACES(ToolbarAnimationButton, 103, 35),
    QZ_FACES(ToolbarUploadButton, 73, 35),
    QZ_FACES(ToolbarNormalViewButton, 35, 35),
    QZ_FACES(ToolbarEnlargedViewButton, 35, 35),
    QZ_FACES(ToolSelectButton, 30, 26),
    QZ_FACES(ToolTextButton, 30, 26),
    QZ_FACES(ToolRectangleButton, 30, 26),
    QZ_FACES(ToolCircleButton, 30, 26),
    QZ_FACES(ToolPencilButton, 30, 26),
    QZ_FACES(ToolLineButton, 30, 26),
    QZ_FACES(ToolPenButton, 30, 26),
    QZ_FACES(ToolDirectSelectButton, 30, 26),
    QZ_FACES(ToolConvertAnchorPointButton, 30, 26),
    QZ_FACES(ToolPaintBucketButton, 30, 26),
    QZ_FACES(ToolEyedropperButton, 30, 26),
    QZ_FACES(ToolPolygonButton, 30, 26),
    QZ_FACES(ToolStarButton, 30, 26),
    QZ_FACES(ToolAddItemButton, 40, 34),
    QZ_FACES(StagePagePreviewButton, 75, 36),
    QZ_FACES(StageHeadButton, 33, 36),
    QZ_FACES(StagePrevButton, 33, 36),
    QZ_FACES(StageNextButton, 33, 36),
    QZ_FACES(StageTailButton, 33, 36),
    QZ_FACES(StagePlayButton, 33, 36),
    QZ_FACES(StagePauseButton, 33, 36),
    QZ_FACES(StageGridButton, 12, 13),
    QZ_FACES(StageSnapButton, 12, 13),
    QZ_FACES(StageZoomMenuButton, 10, 13),
    QZ_FACES(ZoomInButton, 12, 13),
    QZ_FACES(ZoomOutButton, 12, 13),
    QZ_FACES(PageListBackToDocumentButton, 55, 27),
    QZ_FACES(PageListClipPreviewButton, 75, 27),
    QZ_FACES(PropertyApplyButton, 40, 20),
    QZ_FACES(StartupNewDocumentButton, 300, 33),
    QZ_FACES(StartupOpenDocumentButton, 300, 33),
    QZ_FACES(StartupSelectTemplateButton, 300, 33),
    QZ_FACES(StartupPhotoWizardButton, 300, 33),
    QZ_FACES(StartupOpenRecentButton, 300, 33),
};
#undef QZ_FACES

struct SSingle
{
    const char* name;
    wxImage (*get)();
    int width;
    int height;
    // True when the picture must have at least one pixel that is not fully opaque, false when it
    // may carry neither an alpha plane nor a mask.
    bool alpha;
};

// Takes both the label and the accessor from the same word, so a message or file name cannot drift
// from the function under test.
#define QZ_SINGLE(name, w, h, alpha) SSingle{#name, &Get##name, w, h, alpha}

const SSingle kSingles[] = {
    QZ_SINGLE(ToolbarTopEdge, 2, 2, false),
    QZ_SINGLE(ToolbarBottomEdge, 2, 3, false),
    QZ_SINGLE(ToolbarSeparator, 2, 35, false),
    QZ_SINGLE(VideoPlaceholderImage, 256, 256, true),
    QZ_SINGLE(StageTitleSeparator, 2, 36, false),
    QZ_SINGLE(StageZoomLabelBackground, 48, 13, false),
    QZ_SINGLE(PaneTitleBackground, 2, 20, false),
    QZ_SINGLE(VerticalMovingPanelEdge, 2, 8, false),
    QZ_SINGLE(VerticalMovingPanelGrip, 22, 8, false),
    QZ_SINGLE(HorizontalMovingPanelEdge, 8, 2, false),
    QZ_SINGLE(HorizontalMovingPanelGrip, 8, 23, false),
    QZ_SINGLE(PageListTitleSeparator, 2, 27, false),
    QZ_SINGLE(PageListThumbnailFrameNormal, 72, 50, false),
    QZ_SINGLE(PageListThumbnailFrameSelected, 72, 50, false),
    QZ_SINGLE(PageListNewPagePlaceholder, 72, 50, false),
    QZ_SINGLE(PageListInsertMarker, 8, 83, true),
    QZ_SINGLE(LibraryDocumentRowNormal, 205, 37, false),
    QZ_SINGLE(LibraryDocumentRowSelected, 205, 37, false),
    QZ_SINGLE(LibraryMovieClipFrameNormal, 92, 65, false),
    QZ_SINGLE(LibraryMovieClipFrameSelected, 92, 65, false),
    QZ_SINGLE(LibraryDrawingPadFrameNormal, 92, 65, false),
    QZ_SINGLE(LibraryDrawingPadFrameSelected, 92, 65, false),
    QZ_SINGLE(LibraryFlipAnimationFrameNormal, 92, 65, false),
    QZ_SINGLE(LibraryFlipAnimationFrameSelected, 92, 65, false),
    QZ_SINGLE(StartupBackground, 480, 420, false),
    QZ_SINGLE(UploadLoginLogo, 150, 64, true),
    QZ_SINGLE(ApplicationIcon, 32, 32, true),
};
#undef QZ_SINGLE

// What is expected of one picture in a set. Members can differ in size and transparency, as the
// bar ends do.
struct SMember
{
    int width;
    int height;
    bool alpha;
};

struct SSet
{
    const char* name;
    wxImage (*get)(unsigned);
    // The position in this list is the index passed to `get`, and its length is the first index
    // that must be refused.
    std::vector<SMember> members;
};

// Describes a set of `count` members that all share one size and transparency.
std::vector<SMember> Same(unsigned count, int w, int h, bool alpha)
{
    return std::vector<SMember>(count, SMember{w, h, alpha});
}

const SMember kCap16{11, 16, true}, kCap8{11, 8, true};

// Variadic because a braced member list contains commas, which the preprocessor would otherwise
// take for argument separators. __VA_ARGS__ puts the list together again.
#define QZ_SET(name, ...) SSet{#name, &Get##name, __VA_ARGS__}

// The twenty sets have 79 members in total. The order inside a row matters: in TimelineBarEnds the
// caps are members 0 and 2, and the one-pixel fills are members 1 and 3.
const std::vector<SSet> kSets = {
    QZ_SET(ToolDrawRepeatButtonImages, Same(6, 77, 21, true)),
    QZ_SET(DrawToolShapeOptionIcons, Same(3, 23, 18, false)),
    QZ_SET(DrawToolColorOptionIcons, Same(3, 23, 18, false)),
    QZ_SET(CanvasCursorImages, Same(8, 15, 15, true)),
    QZ_SET(TimelineFolderIcons, Same(4, 16, 16, true)),
    QZ_SET(TimelineRowStateIcons, Same(6, 20, 16, true)),
    QZ_SET(TimelineBarEnds, {kCap16, {1, 16, false}, kCap16, {1, 16, true}}),
    QZ_SET(TimelineBarEndsLight, {kCap16, {1, 16, false}, kCap16, {1, 16, true}}),
    QZ_SET(TimelineSmallBarEnds, {kCap8, kCap8, {1, 8, true}}),
    QZ_SET(TimelineSmallBarEndsLight, {kCap8, kCap8, {1, 8, true}}),
    QZ_SET(TimelineMaskBarFill, Same(2, 1, 16, false)),
    QZ_SET(TimelineSoundBarFill, Same(2, 1, 16, false)),
    QZ_SET(TimelineVideoBarFill, Same(2, 1, 16, false)),
    QZ_SET(TimelineMoveBarFill, Same(2, 1, 8, false)),
    QZ_SET(TimelineAlphaBarFill, Same(2, 1, 8, false)),
    QZ_SET(TimelineSfxBarFill, Same(2, 1, 8, false)),
    QZ_SET(TimelineBarMarkers, Same(2, 16, 6, true)),
    QZ_SET(TimelineSquareMarkers, Same(2, 16, 16, true)),
    QZ_SET(AnimationWizardKindButtonImages, Same(16, 210, 146, false)),
    QZ_SET(ColorPickerCloseButtonImages, Same(3, 16, 17, true)),
};
#undef QZ_SET

// ---- helpers

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes must agree before the buffers are compared, since the byte counts below are taken
    // from `a` alone.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    const size_t n = size_t(a.GetWidth()) * a.GetHeight();
    // wxImage stores colour as three bytes per pixel and alpha in a separate plane of one byte per
    // pixel, hence n * 3 here and n below.
    if (std::memcmp(a.GetData(), b.GetData(), n * 3) != 0)
        return false;
    // A picture with an alpha plane never equals one without, even if that plane is opaque
    // throughout. This also ensures that both planes exist before they are compared.
    if (a.HasAlpha() != b.HasAlpha())
        return false;
    return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), n) == 0;
}

// True when some pixel is not fully opaque, through an alpha plane or a mask
// colour (the toolkit's PNG reader turns an on-off transparency into a mask).
bool HasTransparentPixel(const wxImage& image)
{
    const int n = image.GetWidth() * image.GetHeight();
    // If there is an alpha plane, it decides alone and the mask is not looked at.
    if (image.HasAlpha()) {
        for (int i = 0; i < n; ++i)
            if (image.GetAlpha()[i] < 255)
                return true;
        return false;
    }
    if (image.HasMask()) {
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.IsTransparent(x, y))
                    return true;
    }
    return false;
}

void ExpectPicture(const wxImage& image, int w, int h, bool alpha, const std::string& what)
{
    // A fatal failure leaves only this function, so the caller's loop goes on to the next picture.
    // The checks below need a valid image.
    ASSERT_TRUE(image.IsOk()) << what;
    EXPECT_EQ(image.GetWidth(), w) << what;
    EXPECT_EQ(image.GetHeight(), h) << what;
    // The two cases are not mirror images. Transparency may come from an alpha plane or a mask,
    // but an opaque picture must have neither, not even an alpha plane that is 255 everywhere.
    if (alpha) {
        EXPECT_TRUE(HasTransparentPixel(image)) << what << " should have transparency";
    } else {
        EXPECT_FALSE(image.HasAlpha()) << what;
        EXPECT_FALSE(image.HasMask()) << what;
    }
}

// A second call hands out the stored picture again: the same pixel buffer.
void ExpectShared(const wxImage& first, const wxImage& second, const std::string& what)
{
    // IsSameAs asks whether both objects refer to the same data, not whether the pixels look
    // alike. A second decode of the same file would fail here.
    EXPECT_TRUE(first.IsSameAs(second)) << what;
    EXPECT_EQ(first.GetData(), second.GetData()) << what;
}

// PNG stores its numbers with the most significant byte first: the bytes 0, 0, 0, 13 give 13. Four
// bytes must be readable at p.
uint32_t BigEndian32(const unsigned char* p)
{
    // The casts come before the shifts because a byte is promoted to a signed int, where moving a
    // high bit up by 24 would not fit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct SChunk
{
    std::string type;
    // Points into the buffer given to Chunks and is not a copy, so a chunk is usable only as long
    // as that buffer exists.
    const unsigned char* body;
    uint32_t length;
};

// Splits a PNG file into its chunks; empty when the framing is broken.
std::vector<SChunk> Chunks(const unsigned char* data, size_t size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<SChunk> out;
    // The size is tested first, so memcmp never reads beyond a buffer shorter than the signature.
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return {};
    size_t p = 8;
    while (p < size) {
        // Even an empty chunk takes 12 bytes: four each for length, type and checksum. Fewer
        // remaining bytes mean broken framing.
        if (size - p < 12)
            return {};
        const uint32_t length = BigEndian32(data + p);
        // The room left is worked out by subtraction, which cannot go below zero after the check
        // above. Adding 12 to a huge length could wrap round and slip through.
        if (length > size - p - 12)
            return {};
        // The type follows the four length bytes and the body follows the type. The checksum
        // behind the body is stepped over, not verified.
        out.push_back({std::string(reinterpret_cast<const char*>(data + p + 4), 4), data + p + 8, length});
        // With the 13-byte header chunk, p moves from 8 to 33, where the next chunk begins.
        p += 12 + length;
    }
    return out;
}

// ---- tests

TEST_F(EmbeddedImagesTest, ButtonFacesHaveTheirSizeAndAreOpaque)
{
    // Pins the size of the table, so a button dropped from it by accident is noticed.
    EXPECT_EQ(std::size(kFaces), 48u);
    for (const SFaces& f : kFaces) {
        const std::pair<const char*, wxImage (*)()> states[] = {
            {"Normal", f.normal}, {"Pressed", f.pressed}, {"Disabled", f.disabled}, {"Hover", f.hover}};
        for (const auto& [state, get] : states) {
            const std::string what = std::string(f.set) + state;
            ExpectPicture(get(), f.width, f.height, false, what);
            // The two arguments are separate calls, which is what makes this a test of the stored
            // picture.
            ExpectShared(get(), get(), what);
        }
    }
}

TEST_F(EmbeddedImagesTest, TheFourFacesOfEachButtonDiffer)
{
    for (const SFaces& f : kFaces) {
        const wxImage faces[] = {f.normal(), f.pressed(), f.disabled(), f.hover()};
        const char* names[] = {"Normal", "Pressed", "Disabled", "Hover"};
        // Compares each pair of faces once, six pairs per button, so that no two states look the
        // same on screen.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE(SamePixels(faces[a], faces[b])) << f.set << ": " << names[a] << " and " << names[b];
    }
}

TEST_F(EmbeddedImagesTest, SinglePicturesHaveTheirSizeAndTransparency)
{
    for (const SSingle& s : kSingles) {
        ExpectPicture(s.get(), s.width, s.height, s.alpha, s.name);
        ExpectShared(s.get(), s.get(), s.name);
    }
}

TEST_F(EmbeddedImagesTest, SetMembersHaveTheirSizeAndTransparency)
{
    for (const SSet& s : kSets) {
        for (unsigned i = 0; i < s.members.size(); ++i) {
            // Names the failing picture by set and index, for example "CanvasCursorImages[3]".
            const std::string what = std::string(s.name) + "[" + std::to_string(i) + "]";
            const SMember& m = s.members[i];
            ExpectPicture(s.get(i), m.width, m.height, m.alpha, what);
            ExpectShared(s.get(i), s.get(i), what);
        }
    }
}

TEST_F(EmbeddedImagesTest, IndexPastTheLastMemberGivesANullImage)
{
    for (const SSet& s : kSets) {
        const unsigned count = unsigned(s.members.size());
        // Tries the first index past the end, the one after it and the largest unsigned value, so
        // a check that is off by one or overflows would show.
        for (unsigned index : {count, count + 1, UINT_MAX})
            EXPECT_FALSE(s.get(index).IsOk()) << s.name << "[" << index << "]";
        // The members stay available after a refused index.
        EXPECT_TRUE(s.get(count - 1).IsOk()) << s.name;
    }
    // Repeats the bound with plain numbers for three sets, independent of the table: with four
    // folder icons, index 4 is the first to be refused.
    EXPECT_FALSE(GetTimelineFolderIcons(4).IsOk());
    EXPECT_FALSE(GetCanvasCursorImages(8).IsOk());
    EXPECT_FALSE(GetColorPickerCloseButtonImages(3).IsOk());
}

TEST_F(EmbeddedImagesTest, DrawRepeatPressedFacesShowTheStateTheyLeadTo)
{
    // Members 0 and 5 are one picture, and so are 2 and 3; the four distinct
    // looks (off, off hover, on, on hover) differ from one another.
    EXPECT_TRUE(SamePixels(GetToolDrawRepeatButtonImages(0), GetToolDrawRepeatButtonImages(5)));
    EXPECT_TRUE(SamePixels(GetToolDrawRepeatButtonImages(2), GetToolDrawRepeatButtonImages(3)));
    // Members 3 and 5 are left out because they repeat 2 and 0, as checked just above.
    const unsigned distinct[] = {0, 1, 2, 4};
    for (unsigned a : distinct) {
        for (unsigned b : distinct) {
            // Takes each pair once and skips comparing a picture with itself, which leaves six
            // comparisons.
            if (a < b) {
                EXPECT_FALSE(SamePixels(GetToolDrawRepeatButtonImages(a), GetToolDrawRepeatButtonImages(b)))
                    << a << " and " << b;
            }
        }
    }
}

TEST_F(EmbeddedImagesTest, MembersOfASetAreDistinctPictures)
{
    // Sets whose members stand for different things must not repeat a picture
    // (the Draw Repeat toggle is the one set that does, on purpose).
    for (const SSet& s : kSets) {
        // The toggle repeats pictures by design, and the test above pins down exactly which ones.
        if (std::string(s.name) == "ToolDrawRepeatButtonImages")
            continue;
        for (unsigned a = 0; a < s.members.size(); ++a)
            for (unsigned b = a + 1; b < s.members.size(); ++b)
                EXPECT_FALSE(SamePixels(s.get(a), s.get(b))) << s.name << " " << a << " and " << b;
    }
}

TEST_F(EmbeddedImagesTest, CursorHotSpotsLieOnTheDrawnShape)
{
    // The canvas sets these hot spots when it makes its cursors; each must
    // fall on a visible pixel of the picture.
    struct SHotSpot
    {
        unsigned cursor;
        int x;
        int y;
    };
    // Cursors 1 to 4 appear twice, since both (6, 0) and (7, 1) have to fall on their shape.
    // Cursor 0 uses (7, 7), the centre of a 15 by 15 picture.
    const SHotSpot spots[] = {{0, 7, 7}, {1, 6, 0}, {2, 6, 0}, {3, 6, 0}, {4, 6, 0}, {1, 7, 1},
                              {2, 7, 1}, {3, 7, 1}, {5, 1, 13}, {6, 1, 9}, {7, 2, 12}};
    for (const SHotSpot& s : spots) {
        const wxImage cursor = GetCanvasCursorImages(s.cursor);
        ASSERT_TRUE(cursor.IsOk());
        // With a threshold of 1, only a pixel of alpha 0 counts as transparent, so a faint edge
        // pixel is still accepted as visible.
        EXPECT_FALSE(cursor.IsTransparent(s.x, s.y, 1)) << "cursor " << s.cursor << " at " << s.x << "," << s.y;
    }
    // The cross is drawn symmetrically about its centre.
    const wxImage cross = GetCanvasCursorImages(0);
    // From the centre at 7, distances up to 7 reach columns and rows 0 and 14, so each arm must
    // run to the border without a gap.
    for (int d = 1; d <= 7; ++d) {
        EXPECT_FALSE(cross.IsTransparent(7 - d, 7, 1)) << d;
        EXPECT_FALSE(cross.IsTransparent(7 + d, 7, 1)) << d;
        EXPECT_FALSE(cross.IsTransparent(7, 7 - d, 1)) << d;
        EXPECT_FALSE(cross.IsTransparent(7, 7 + d, 1)) << d;
    }
    // The corner has to be clear. Otherwise a completely filled picture would pass the checks
    // above.
    EXPECT_TRUE(cross.IsTransparent(0, 0, 1));
}

TEST_F(EmbeddedImagesTest, EmbeddedFilesAreCompletePngsOfTheRightColourType)
{
    // Expected transparency per file, from the tables above. A set's file is
    // named after the set and the first member it serves.
    std::map<std::string, bool> alphaOf;
    for (const SFaces& f : kFaces)
        for (const char* state : {"Normal", "Pressed", "Disabled", "Hover"})
            alphaOf[std::string(f.set) + state] = false;
    for (const SSingle& s : kSingles)
        alphaOf[s.name] = s.alpha;
    for (const SSet& s : kSets)
        for (unsigned i = 0; i < s.members.size(); ++i)
            alphaOf[std::string(s.name) + "_" + std::to_string(i)] = s.members[i].alpha;

    // Values of the colour type byte as the PNG standard defines them.
    enum { kGrey = 0, kRgb = 2, kPalette = 3, kRgba = 6 };
    std::set<std::string> seen;
    for (const qz_png::SFile& file : qz_png::kAllFiles) {
        const std::string name = file.name;
        SCOPED_TRACE(name);
        // insert reports false in `second` when the name is already there, so a file listed twice
        // fails here and not in the final count.
        ASSERT_TRUE(seen.insert(name).second) << "file listed twice";
        const auto it = alphaOf.find(name);
        // Each file must answer to a picture in the tables. The test stops here if it does not,
        // because `it` is used further down.
        ASSERT_NE(it, alphaOf.end()) << "file serves no accessor";
        const std::vector<SChunk> chunks = Chunks(file.bytes, file.size);
        // A complete PNG has at least a header, one data chunk and an end chunk. Broken framing
        // gives an empty list and fails here too.
        ASSERT_GE(chunks.size(), 3u);
        ASSERT_EQ(chunks.front().type, "IHDR");
        // The length is settled before bytes 8 and 9 of the body are read.
        ASSERT_EQ(chunks.front().length, 13u);
        EXPECT_EQ(chunks.back().type, "IEND");
        // Width and height take the first eight bytes of the header, so the bit depth is byte 8
        // and the colour type byte 9.
        const int depth = chunks.front().body[8];
        const int colourType = chunks.front().body[9];
        bool hasTrns = false;
        for (const SChunk& c : chunks)
            hasTrns = hasTrns || c.type == "tRNS";

        // The exact name has to be tested before the prefix, because "CanvasCursorImages_0" would
        // match the prefix as well and be held to a depth of 8.
        if (name == "CanvasCursorImages_0") {
            EXPECT_EQ(colourType, kPalette);
            EXPECT_EQ(depth, 2);
            // A palette has no alpha of its own; the tRNS chunk supplies it. The cursors need that
            // chunk to be transparent at all.
            EXPECT_TRUE(hasTrns);
        } else if (name.rfind("CanvasCursorImages_", 0) == 0) {
            EXPECT_EQ(colourType, kPalette);
            EXPECT_EQ(depth, 8);
            EXPECT_TRUE(hasTrns);
        } else if (name.rfind("PropertyApplyButton", 0) == 0) {
            EXPECT_EQ(colourType, kGrey);
            EXPECT_EQ(depth, 8);
        } else {
            // All other files follow the tables: RGBA where transparency is expected and plain RGB
            // where it is not.
            EXPECT_EQ(colourType, it->second ? kRgba : kRgb);
            EXPECT_EQ(depth, 8);
        }
    }
    // 298 pictures come from 296 files: two Draw Repeat members reuse files.
    EXPECT_EQ(seen.size(), 296u);
    // 192 button faces, 27 single pictures and 79 set members make 298.
    EXPECT_EQ(alphaOf.size(), 298u);
    // Member 3 is served by the file of member 2 and member 5 by that of member 0, so neither has
    // a file under its own index.
    EXPECT_EQ(seen.count("ToolDrawRepeatButtonImages_3"), 0u);
    EXPECT_EQ(seen.count("ToolDrawRepeatButtonImages_5"), 0u);
}

TEST_F(EmbeddedImagesTest, LoadPngFromMemoryDecodesAFile)
{
    const wxImage rgba = LoadPngFromMemory(qz_png::UploadLoginLogo, sizeof qz_png::UploadLoginLogo);
    ASSERT_TRUE(rgba.IsOk());
    EXPECT_EQ(rgba.GetWidth(), 150);
    EXPECT_EQ(rgba.GetHeight(), 64);
    EXPECT_TRUE(rgba.HasAlpha());
    // A fresh decode is a picture of its own, equal to the stored one.
    const wxImage stored = GetUploadLoginLogo();
    // Different buffers show that the decoder hands out a new picture and not the one the accessor
    // keeps.
    EXPECT_NE(rgba.GetData(), stored.GetData());
    EXPECT_TRUE(SamePixels(rgba, stored));

    const wxImage rgb = LoadPngFromMemory(qz_png::StartupBackground, sizeof qz_png::StartupBackground);
    ASSERT_TRUE(rgb.IsOk());
    EXPECT_FALSE(rgb.HasAlpha());
}

TEST_F(EmbeddedImagesTest, LoadPngFromMemoryGivesANullImageForBadBytes)
{
    const std::string garbage = "this is not a PNG file at all";
    // Copies the first half of a real file, so the signature and header are valid and the failure
    // can only come from the missing rest.
    const std::vector<unsigned char> truncated(qz_png::StartupBackground,
                                               qz_png::StartupBackground + sizeof qz_png::StartupBackground / 2);
    struct SCase
    {
        const char* what;
        const void* bytes;
        size_t length;
    };
    // The last two rows separate the two ways of having no data: a valid pointer with length 0,
    // and a null pointer with a length that claims 100 bytes.
    const SCase cases[] = {
        {"garbage", garbage.data(), garbage.size()},
        {"truncated", truncated.data(), truncated.size()},
        {"signature only", qz_png::StartupBackground, 8},
        {"empty", qz_png::StartupBackground, 0},
        {"null", nullptr, 100},
    };
    for (const SCase& c : cases) {
        CLogCapture log;
        EXPECT_FALSE(LoadPngFromMemory(c.bytes, c.length).IsOk()) << c.what;
    }
}

} // namespace
