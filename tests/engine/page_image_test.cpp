// Pages built headless and drawn by the off-screen canvas: pixels at chosen
// points, thumbnails and library icons. The pictures are saved as PNG files
// in the build tree.
#include "EngineTestSupport.h"

#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "tests/support/same_pixels.h"

#include <wx/filename.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <array>
#include <vector>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

typedef std::array<int, 4> Rgba;

Rgba PixelOf(const wxImage& image, int x, int y)
{
    // An image without an alpha channel counts as opaque, so one expected colour serves both kinds
    // of image.
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

// The tolerance is inclusive and holds for each channel by itself: with 2, 127 passes for 125 and
// 128 does not.
bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

void Save(const wxImage& image, const wxString& name)
{
    const wxString folder = QZ_ENGINE_PNG_DIR;
    // The full flag creates missing parent folders too and accepts a folder that is already there,
    // so each test can save without regard to order.
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    image.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

class PageImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test draws without a
        // context.
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        wxInitAllImageHandlers();
        // Emptied before and after each test, so no picture depends on shapes cached by another
        // test.
        ClearShapeCache();
    }
    void TearDown() override { ClearShapeCache(); }

    wxImage Render(STestDocument& doc, bool transparent, int frame = 0)
    {
        wxImage image;
        // The image gets the size of the page, so one page unit is one pixel and the checks can
        // use the coordinates the items were placed at.
        const ZoPageSize size = doc.root->GetPageSize();
        RenderPageToImage(image, doc.root, CPointF(size.first, size.second), transparent, 0, 0, doc.root, doc.page,
                          frame);
        return image;
    }

    void ExpectPixel(const wxImage& image, int x, int y, const Rgba& expected, const char* what, int tolerance = 2)
    {
        // A fatal failure in a helper ends only the helper, not the test that called it. It keeps
        // PixelOf from reading an image that is not valid.
        ASSERT_TRUE(image.IsOk()) << what;
        const Rgba actual = PixelOf(image, x, y);
        EXPECT_TRUE(Near(actual, expected, tolerance))
            << what << " at " << x << "," << y << ": " << actual[0] << " " << actual[1] << " " << actual[2] << " "
            << actual[3];
    }
};

} // namespace

TEST_F(PageImageTest, DefaultRectangleSitsInTheTopLeftQuarter)
{
    STestDocument doc;
    doc.Add<CZoRectItem>(50, 50);
    const wxImage image = Render(doc, false);
    Save(image, "rectangle");
    ASSERT_EQ(image.GetWidth(), 200);
    ExpectPixel(image, 50, 50, {125, 158, 192, 255}, "inside the rectangle");
    // One point in each of the other three quarters of the 200 by 200 page.
    for (const auto& p : {std::array<int, 2>{150, 150}, {50, 150}, {150, 50}})
        ExpectPixel(image, p[0], p[1], {255, 255, 255, 255}, "outside");
    // The same page without its white ground: alpha has to tell the rectangle from the empty part.
    const wxImage clear = Render(doc, true);
    Save(clear, "rectangle_transparent");
    ASSERT_TRUE(clear.HasAlpha());
    EXPECT_EQ(clear.GetAlpha(50, 50), 255);
    EXPECT_EQ(clear.GetAlpha(150, 150), 0);
}

namespace {

// The lowest byte is red, then green, then blue, with alpha on top: 0xFF00FFFF has red and green
// full and blue at zero, which is yellow. The literals do not fit a signed int, hence the casts.
const int kRed = static_cast<int>(0xFF0000FFu);
const int kGreen = static_cast<int>(0xFF00FF00u);
const int kBlue = static_cast<int>(0xFFFF0000u);
const int kYellow = static_cast<int>(0xFF00FFFFu);
const int kBlack = static_cast<int>(0xFF000000u);
const int kGrey = static_cast<int>(0xFFC8C8C8u);

template <class TItem>
std::shared_ptr<TItem> Coloured(STestDocument& doc, double x, double y, double w, double h, int colour)
{
    auto item = doc.Add<TItem>(x, y, w, h);
    item->SetSingleColor(colour);
    // Without an edge the fill colour reaches the item's border, so pixels close to it can be
    // checked against one colour.
    item->SetDouble(NPropId::kEdgeWidth, 0);
    return item;
}

wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

} // namespace

TEST_F(PageImageTest, EveryKindOfItemOnOnePage)
{
    STestDocument doc;
    doc.root->SetPageSize(ZoPageSize(400, 300));
    // The position is the centre, so the mask covers x 50 to 110 and y 30 to 90. The points 30,60
    // and 80,110 checked below lie outside it but still on the image.
    auto mask = Coloured<CZoRectItem>(doc, 80, 60, 60, 60, kBlack);
    mask->SetInt(NPropId::kMaskLayer, 2);
    auto image = doc.Add<CZoImageItem>(80, 60);
    image->SetImage(Filled(120, 120, 255, 0, 0));
    Coloured<CZoOvalItem>(doc, 220, 60, 80, 80, kGreen);
    auto polygon = Coloured<CZoRegPolygonItem>(doc, 330, 60, 80, 80, kBlue);
    polygon->SetInt(NPropId::kVertexCount, 5);
    Coloured<CZoStarPolygonItem>(doc, 80, 170, 80, 80, kYellow);
    auto line = Coloured<CZoStraightItem>(doc, 220, 170, 80, 80, kBlack);
    line->SetDouble(NPropId::kLineWidth, 6);
    auto pencil = Coloured<CZoPencilItem>(doc, 330, 170, 80, 80, kRed);
    // A stroke 8 wide along y = 170 reaches 4 to each side, so the check at y = 170 hits it and
    // the one at y = 180 misses.
    pencil->SetDouble(NPropId::kLineWidth, 8);
    pencil->AppendListPoint(-30, 0, true);
    pencil->AppendListPoint(30, 0, true);
    auto moving = Coloured<CZoRectItem>(doc, 50, 260, 40, 40, kBlue);
    // The item has to last beyond frame 10, where the second picture is taken.
    moving->SetFrameCount(20);
    AddMove(moving, 1, 10, CPointF(150, 260));
    auto fading = Coloured<CZoRectItem>(doc, 240, 260, 40, 40, kGreen);
    AddFade(fading, 0, 10, 0, false);
    auto tiles = doc.Add<CZoTileImageItem>(310, 260, 40, 40);
    tiles->SetImage(Filled(8, 8, 0, 0, 255));
    auto clip = doc.Add<CZoMovieClipItem>(370, 260, 40, 40);
    auto clipPage = CZoPage::Create();
    clip->GetMovieClip()->SetPageSize(ZoPageSize(40, 40));
    clip->GetMovieClip()->AppendPage(clipPage);
    auto inner = CZoRectItem::Create();
    // Centred on the 40 by 40 clip page and just as large, so the whole clip shows red.
    inner->SetCenter(CPointF(20, 20));
    inner->SetSize(CPointF(40, 40));
    inner->SetSingleColor(kRed);
    inner->SetDouble(NPropId::kEdgeWidth, 0);
    clipPage->AppendItem(inner);
    clip->SetSize(CPointF(40, 40));
    auto text = doc.Add<CZoTextItem>(150, 125, 40, 40);
    text->SetOriginalSize(CPointF(40, 40));
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, 'W');
    letter->SetInt(NPropId::kLetterSize, 30);
    letter->SetString(NPropId::kLetterFont, "DejaVu Sans");
    text->AppendLetter(letter);
    // The background gets no size or position here; the grey found near the page's corner shows
    // that it covers the page all the same.
    auto background = CZoRectItem::Create();
    background->SetSingleColor(kGrey);
    background->SetDouble(NPropId::kEdgeWidth, 0);
    doc.page->SetBackgroundItem(background);

    const wxImage page = Render(doc, false);
    Save(page, "every_kind");
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    const Rgba black{0, 0, 0, 255}, grey{200, 200, 200, 255};
    ExpectPixel(page, 80, 60, red, "the image inside its mask");
    // The editor's pictures show the masked part dimmed outside the mask.
    const Rgba outside = PixelOf(page, 30, 60);
    EXPECT_FALSE(Near(outside, red, 20) || Near(outside, grey, 2))
        << "the image outside its mask: " << outside[0] << " " << outside[1] << " " << outside[2];
    // One point is left of the mask and the other below it. They are compared exactly, as the
    // dimming must be the same on every side.
    EXPECT_EQ(outside, PixelOf(page, 80, 110));
    ExpectPixel(page, 220, 60, green, "oval");
    // Inside the oval's box, which starts at 180,20, but 37 from the centre both ways. That is a
    // distance of about 52 against a radius of 40.
    ExpectPixel(page, 183, 23, grey, "outside the oval's corner");
    ExpectPixel(page, 330, 60, blue, "polygon");
    ExpectPixel(page, 80, 170, yellow, "star centre");
    // The star is 80 high around y = 170, so its tip is at y = 130 and this point lies just below
    // it.
    ExpectPixel(page, 80, 133, yellow, "star's top point");
    ExpectPixel(page, 60, 140, grey, "between the star's points");
    ExpectPixel(page, 220, 170, black, "straight line");
    ExpectPixel(page, 245, 150, grey, "beside the line");
    ExpectPixel(page, 330, 170, red, "pencil stroke");
    ExpectPixel(page, 330, 180, grey, "beside the stroke");
    ExpectPixel(page, 50, 260, blue, "moving item at its start");
    // Blue at half strength over the grey 200: red and green become 200 / 2 = 100, and blue (200 +
    // 255) / 2, about 228. The point lies in the square around the move's end, x 130 to 170.
    ExpectPixel(page, 165, 250, {100, 100, 228, 255}, "its half-transparent end-state ghost", 3);
    ExpectPixel(page, 240, 260, green, "fades are not applied in the editor's pictures");
    ExpectPixel(page, 310, 260, blue, "tiles");
    ExpectPixel(page, 370, 260, red, "the clip shows its first page");
    ExpectPixel(page, 395, 5, grey, "the page background");
    int dark = 0;
    // Counts dark pixels in a 50 by 50 window around the text's centre. The grey ground is 200 and
    // stays out of the count, and no exact letter shape is asked for, so small differences in font
    // drawing do no harm.
    for (int y = 100; y < 150; ++y)
        for (int x = 125; x < 175; ++x)
            dark += PixelOf(page, x, y)[0] < 100;
    EXPECT_GT(dark, 40) << "the letter's strokes";
    EXPECT_TRUE(clipPage->GetIcon() && clipPage->GetIcon()->GetWidth() == 40) << "the clip's icon is kept";

    // The same document is drawn again, so what the first picture left cached must not hold the
    // item at its old place.
    const wxImage later = Render(doc, false, 10);
    Save(later, "every_kind_frame_10");
    ExpectPixel(later, 140, 250, blue, "the moved item at the end of its move");
    ExpectPixel(later, 50, 260, grey, "no longer at its start");
}

TEST_F(PageImageTest, ThumbnailsRoundTheirSizeAndKeepTheirIcons)
{
    STestDocument doc;
    doc.Add<CZoRectItem>(50, 50);
    // 100.4 is rounded to 100 pixels.
    RenderPageThumbnail(doc.root, CPointF(100.4, 50), doc.root, doc.page, false);
    ASSERT_NE(doc.page->GetIcon(), nullptr);
    EXPECT_EQ(doc.page->GetIcon()->GetWidth(), 100);
    EXPECT_EQ(doc.page->GetIcon()->GetHeight(), 50);
    Save(*doc.page->GetIcon(), "thumbnail");
    // The old icon has to go first, or the null check below would find it and say nothing about
    // the new call.
    doc.page->ClearIcon();
    // A width of 0.4 rounds to 0, so there is nothing to draw: no icon is stored, and the plain
    // render below leaves its image invalid.
    RenderPageThumbnail(doc.root, CPointF(0.4, 100), doc.root, doc.page, false);
    EXPECT_EQ(doc.page->GetIcon(), nullptr);
    wxImage none;
    RenderPageToImage(none, doc.root, CPointF(0.4, 100), false, 0, 0, doc.root, doc.page);
    EXPECT_FALSE(none.IsOk());

    auto empty = CZoPage::Create();
    wxImage black;
    // The null is the root to draw; the document's own root is still passed further on. The ground
    // alone is left: black if opaque, fully clear if transparent.
    RenderPageToImage(black, nullptr, CPointF(10, 10), false, 0, 0, doc.root, empty);
    ExpectPixel(black, 5, 5, {0, 0, 0, 255}, "no root gives black");
    wxImage clear;
    RenderPageToImage(clear, nullptr, CPointF(10, 10), true, 0, 0, doc.root, empty);
    ASSERT_TRUE(clear.HasAlpha());
    EXPECT_EQ(clear.GetAlpha(5, 5), 0);
}

TEST_F(PageImageTest, ClipIconIsMadeOnceAndNeverInsideItself)
{
    STestDocument doc;
    auto clip = CZoMovieClip::Create();
    clip->SetPageSize(ZoPageSize(30, 20));
    auto clipPage = CZoPage::Create();
    clip->AppendPage(clipPage);
    // The clip places itself.
    auto self = CZoMovieClipItem::Create();
    self->SetMovieClip(clip);
    self->SetCenter(CPointF(15, 10));
    // From here the clip's page holds an item that shows the same clip, so drawing the icon would
    // go round for ever if the clip were drawn inside itself.
    clipPage->AppendItem(self);
    auto placement = doc.Add<CZoMovieClipItem>(100, 100);
    placement->SetMovieClip(clip);
    CMovieClip primitive(placement);
    const wxImage icon = primitive.GetIconImage();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 30);
    EXPECT_EQ(icon.GetHeight(), 20);
    EXPECT_TRUE(icon.HasAlpha());
    const wxImage* kept = clipPage->GetIcon();
    ASSERT_NE(kept, nullptr);
    // Copies of a wxImage share their data by reference count, so equal data pointers mean the
    // very image kept on the page. A second rendering would have data of its own.
    EXPECT_EQ(primitive.GetIconImage().GetRefData(), kept->GetRefData()) << "a valid icon is not rendered again";
    EXPECT_FALSE(CMovieClip(CZoMovieClipItem::Create()).GetIconImage().IsOk()) << "a clip without pages";
}

// Other code of the process that asks EGL for displays and ends them (as the
// web view's compositor does when its view goes away) leaves the page images
// as they were: the surfaceless display is not the one drawn on, and a
// display of ours ended by someone else is replaced by a fresh one.
TEST_F(PageImageTest, ImagesStayTheSameWhenOtherCodeEndsItsDisplays)
{
    STestDocument doc;
    Coloured<CZoRectItem>(doc, 60, 40, 40, 30, kBlue);
    const wxImage before = Render(doc, true);
    ASSERT_TRUE(before.IsOk());
    // These are extension functions, so their addresses are asked for at run time and checked
    // before use.
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    ASSERT_TRUE(getDisplay && queryDevices);
    EGLDeviceEXT devices[16];
    EGLint count = 0;
    // The call fills in at most 16 entries and sets count to the number filled, so the loop below
    // stays inside the array.
    ASSERT_TRUE(queryDevices(16, devices, &count));
    std::vector<std::pair<const char*, EGLDisplay>> others{
        {"the surfaceless display", getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)}};
    // EGL hands out the same display when asked again for the same platform and device, so one of
    // these may be the display the page images are drawn on.
    for (EGLint i = 0; i < count; ++i)
        others.emplace_back("a device's display", getDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr));
    for (const auto& [what, display] : others) {
        SCOPED_TRACE(what);
        EGLint major = 0, minor = 0;
        ASSERT_TRUE(eglInitialize(display, &major, &minor));
        // As between renders, when the stage has drawn: a context still
        // current would outlive the end of its display.
        NZoGL::CHeadlessContext::Release();
        ASSERT_TRUE(eglTerminate(display));
        // The first round may have to replace an ended display; the second draws with what the
        // first one set up.
        for (int round = 0; round < 2; ++round) {
            const wxImage after = Render(doc, true);
            ASSERT_TRUE(after.IsOk());
            EXPECT_TRUE(SamePixels(after, before));
        }
    }
}
