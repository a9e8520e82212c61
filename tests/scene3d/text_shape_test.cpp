// Text shapes on the FreeType font layer: glyph outlines tessellated at their
// size and place, and billboards of rendered text over a background.
#include "SceneTestSupport.h"

#include "platform/fonts/fontservice.h"
#include "scene3d/TextShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using V = wxZO3DVector;

const Rgba kBlack = {0, 0, 0, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};

// The static is filled by the lambda on the first call and kept for the run, so the metrics the
// tests ask for and the shapes they build come from one face. The font service is local to the
// lambda: the face goes on being used after the service is gone.
std::shared_ptr<NFonts::CFontFace> TestFace()
{
    static std::shared_ptr<NFonts::CFontFace> face = [] {
        NFonts::CFontService service;
        return service.LoadFaceFile(std::string(QZ_TEST_DATA_DIR) + "/fonts/DejaVuSans.ttf");
    }();
    return face;
}

// Starts inside out, so the first vertex sets both ends on each axis. A range without vertices
// leaves min at 1e9 and max at -1e9, which no expected box matches.
struct SBox {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// The box of the vertices of primitives [first, last).
SBox BoxOf(wxZO3DShape& shape, size_t first, size_t last)
{
    SBox box;
    for (size_t i = first; i < last; ++i)
        for (const auto& vertex : shape.GetPrimitives()[i]->GetVertices()) {
            const V& p = vertex.GetPosition();
            box.minX = std::min(box.minX, p.GetX());
            box.maxX = std::max(box.maxX, p.GetX());
            box.minY = std::min(box.minY, p.GetY());
            box.maxY = std::max(box.maxY, p.GetY());
        }
    return box;
}

// The pen step of one character, measured as a string of length one. Offsets of later glyphs are
// sums of these whole-pixel steps.
int Advance(char32_t c, int size)
{
    return TestFace()->GetTextExtent(std::u32string(1, c), size).width;
}

TEST(TextPolygon, GlyphTakesTheSizeOfTheFontAndAnyHeightSign)
{
    // Metrics at the outline em serve as the unscaled truth: the test scales them itself instead
    // of asking for metrics at the tested height.
    const NFonts::SGlyphMetrics em = TestFace()->GetGlyphMetrics(U'I', NFonts::kOutlineEm);
    for (int height : {24, -24, 100}) {
        wxZO3DTextPolygonShape shape(nullptr);
        ASSERT_TRUE(shape.SetText(wxZO3DFont(TestFace(), height), wxZO3DColor(1, 0, 0, 1), "I"));
        ASSERT_FALSE(shape.GetPrimitives().empty());
        // The cast comes before the division, since 24 / 1024 in integers would be 0. Height 24
        // gives a scale of about 0.0234, and -24 must give the same box.
        const float s = float(std::abs(height)) / 1024;
        const SBox box = BoxOf(shape, 0, shape.GetPrimitives().size());
        // Coordinates are whole units of the 1024 em, so within half a unit.
        const float tolerance = 0.5f * s + 1e-4f;
        EXPECT_NEAR(box.minX, em.left * s, tolerance) << height;
        EXPECT_NEAR(box.maxX, (em.left + em.width) * s, tolerance) << height;
        EXPECT_NEAR(box.minY, em.top * s, tolerance) << height; // y down from the ascent line
        EXPECT_NEAR(box.maxY, (em.top + em.height) * s, tolerance) << height;
        for (const auto& primitive : shape.GetPrimitives())
            EXPECT_FLOAT_EQ(primitive->GetColour()->GetRed(), 1);
    }
}

TEST(TextPolygon, GlyphsFollowTheWholePixelAdvancesAlsoAfterSpaces)
{
    const int size = 30;
    wxZO3DTextPolygonShape single(nullptr);
    ASSERT_TRUE(single.SetText(wxZO3DFont(TestFace(), size), wxZO3DColor(), "I"));
    const size_t n = single.GetPrimitives().size();
    const float left = BoxOf(single, 0, n).minX;
    const struct {
        const char* text;
        std::vector<int> offsets; // of each glyph
    } cases[] = {
        {"II", {0, Advance(U'I', size)}},
        {"I I", {0, Advance(U'I', size) + Advance(U' ', size)}},
        {" I", {Advance(U' ', size)}},
        {"I\U0010FFFDI", {0, Advance(U'I', size) + Advance(U'\U0010FFFD', size)}}, // a character the face lacks
    };
    for (const auto& c : cases) {
        wxZO3DTextPolygonShape shape(nullptr);
        const wxZO3DColor green(0, 1, 0, 1);
        EXPECT_TRUE(shape.SetText(wxZO3DFont(TestFace(), size), green, wxString::FromUTF8(c.text))) << c.text;
        // Must stop the test on failure, because the slices taken below would run past the end of
        // a shorter primitive list.
        ASSERT_EQ(shape.GetPrimitives().size(), n * c.offsets.size()) << c.text;
        for (size_t g = 0; g < c.offsets.size(); ++g)
            EXPECT_FLOAT_EQ(BoxOf(shape, g * n, (g + 1) * n).minX, left + float(c.offsets[g])) << c.text << " " << g;
        for (const auto& primitive : shape.GetPrimitives())
            EXPECT_FLOAT_EQ(primitive->GetColour()->GetGreen(), 1) << c.text;
        EXPECT_EQ(shape.GetText(), wxString::FromUTF8(c.text));
    }
}

TEST(TextPolygon, EmptyTextOrUnusableFontBuildsNothing)
{
    // One shape goes through all five calls, so the last check also shows that none of them left
    // primitives behind. Text with nothing to draw counts as success, while a zero height or a
    // null face is a failure.
    wxZO3DTextPolygonShape shape(nullptr);
    EXPECT_TRUE(shape.SetText(wxZO3DFont(TestFace(), 20), wxZO3DColor(), ""));
    EXPECT_TRUE(shape.SetText(wxZO3DFont(TestFace(), 20), wxZO3DColor(), "   "));
    EXPECT_FALSE(shape.SetText(wxZO3DFont(TestFace(), 0), wxZO3DColor(), "I"));
    EXPECT_FALSE(shape.SetText(wxZO3DFont(nullptr, 20), wxZO3DColor(), "I"));
    // Adding a single glyph is stricter than SetText: a space has no outline, so it reports false.
    EXPECT_FALSE(shape.AddGlyph(wxZO3DFont(TestFace(), 20), U' ', 0));
    EXPECT_TRUE(shape.GetPrimitives().empty());
}

TEST(TextFont, FamilyNamesResolveThroughTheFontService)
{
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, -18);
    ASSERT_TRUE(font.IsOk());
    // The font keeps the sign it was given; the sign is dropped where outlines are scaled.
    EXPECT_EQ(font.GetPixelHeight(), -18);
    // A family that cannot be found still yields a usable font through a fallback face, so IsOk
    // alone does not prove the name was resolved.
    if (font.GetFace()->IsFallback())
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core gives it)";
    EXPECT_EQ(font.GetFace()->GetFamilyName(), "DejaVu Sans");
}

// Text drawn y down with its cell's top-left corner at (-70, -45).
class TextDrawTest : public CSceneFixture
{
protected:
    int Width() const override { return 160; }
    int Height() const override { return 96; }
    bool YDown() const override { return true; }
    void SetUp() override
    {
        CSceneFixture::SetUp();
        model = AddModel();
        // InCell subtracts the same 70 and 45. Change both together, or the samples miss the text.
        model->GetMatrix().SetTranslation(V(-70, -45, 0));
    }
    // The pixel at (x, y) of the text's cell.
    Rgba InCell(double x, double y) { return At(float(x) - 70, float(y) - 45); }

    static constexpr int kSize = 64;
    std::shared_ptr<wxZO3DModel> model;
};

TEST_F(TextDrawTest, OutlineOfOHasAHoleAndOfIHasNone)
{
    auto shape = AddShape<wxZO3DTextPolygonShape>(*model);
    ASSERT_TRUE(shape->SetText(wxZO3DFont(TestFace(), kSize), wxZO3DColor(1, 0, 0, 1), "OI"));
    Prepare();
    Render();
    const NFonts::SGlyphMetrics o = TestFace()->GetGlyphMetrics(U'O', kSize);
    const NFonts::SGlyphMetrics i = TestFace()->GetGlyphMetrics(U'I', kSize);
    const double iLeft = Advance(U'O', kSize) + i.left;
    const double oMiddle = o.top + o.height / 2;
    EXPECT_EQ(InCell(o.left + o.width / 2, oMiddle), kBlack);       // the hole
    // Samples lie at least 2 pixels from the outline's extremes, since the colours are compared
    // exactly and an edge pixel could be a mixture.
    EXPECT_EQ(InCell(o.left + 2, oMiddle), kRed);                     // the left side of the ring
    EXPECT_EQ(InCell(o.left + o.width - 2, oMiddle), kRed);           // the right side
    EXPECT_EQ(InCell(o.left + o.width / 2, o.top + 2), kRed);         // the top
    EXPECT_EQ(InCell(o.left - 2, oMiddle), kBlack);
    EXPECT_EQ(InCell(iLeft + i.width / 2, i.top + i.height / 2), kRed); // the bar, solid
    EXPECT_EQ(InCell(iLeft + i.width / 2, i.top + 2), kRed);
    EXPECT_EQ(InCell(iLeft + i.width + 2, i.top + i.height / 2), kBlack);
    EXPECT_EQ(InCell(iLeft + i.width / 2, i.top + i.height + 2), kBlack); // below the baseline
}

TEST_F(TextDrawTest, BillboardCompositesOverTransparentAndOpaqueBackgrounds)
{
    const NFonts::SGlyphMetrics i = TestFace()->GetGlyphMetrics(U'I', kSize);
    const int cx = int(i.left + i.width / 2), cy = int(i.top + i.height / 2);
    const NFonts::SCoverageBitmap coverage = TestFace()->RenderText(U"I", kSize);
    // Proves that the chosen pixels are fully covered and uncovered; the expected colours below
    // rest on that.
    ASSERT_EQ(coverage.GetAlpha(cx, cy), 255);
    ASSERT_EQ(coverage.GetAlpha(1, 1), 0);
    // A partly covered pixel on the bar's left edge.
    int px = 0;
    // Stops at the first pixel with any coverage. Were the bar to start exactly on a pixel,
    // partial would be 255 and the edge colours would equal the full ones.
    while (px < coverage.width && coverage.GetAlpha(px, cy) == 0)
        ++px;
    ASSERT_LT(px, coverage.width);
    const int partial = coverage.GetAlpha(px, cy);

    const struct {
        const char* name;
        wxZO3DColor text, background;
        // Over a transparent background the text colour fills even uncovered pixels and coverage
        // scales alpha alone: coverage 100 at alpha 0.5 gives alpha 50. Over an opaque one the
        // colours blend: coverage 100 gives (100, 0, 155, 255).
        Rgba full, none, edge; // image pixels: covered, uncovered, partly covered
        Rgba drawnFull, drawnNone;
    } cases[] = {
        {"transparent", wxZO3DColor(1, 0, 0, 0.5f), wxZO3DColor(0, 0, 0, 0), {255, 0, 0, 127},
         {255, 0, 0, 0}, {255, 0, 0, int(0.5f * partial)}, {127, 0, 0, 255}, kBlack},
        {"opaque", wxZO3DColor(1, 0, 0, 1), wxZO3DColor(0, 0, 1, 1), {255, 0, 0, 255},
         {0, 0, 255, 255}, {partial, 0, 255 - partial, 255}, kRed, kBlue},
    };
    for (const auto& c : cases) {
        // Removes the previous case's board, which would otherwise be drawn too. The new model
        // needs the translation again for InCell to hold.
        root->GetChildren().clear();
        model = AddModel();
        model->GetMatrix().SetTranslation(V(-70, -45, 0));
        auto board = AddShape<wxZO3DTextBillBoardShape>(*model);
        ASSERT_TRUE(board->SetText(wxZO3DFont(TestFace(), kSize), c.text, "I", c.background)) << c.name;
        ASSERT_EQ(board->GetPrimitives().size(), 1u) << c.name;
        const wxImage& tile = board->GetPrimitives()[0]->GetTextures()[0]->GetImage();
        // The image has a margin of 8 pixels on each side, hence the 16 here and the shift by 8 in
        // the lambda: cell pixel (1, 1) is image pixel (9, 9).
        ASSERT_EQ(tile.GetWidth(), coverage.width + 16);
        ASSERT_EQ(tile.GetHeight(), coverage.height + 16);
        auto pixel = [&](int x, int y) {
            return Rgba{tile.GetRed(x + 8, y + 8), tile.GetGreen(x + 8, y + 8), tile.GetBlue(x + 8, y + 8),
                        tile.GetAlpha(x + 8, y + 8)};
        };
        EXPECT_EQ(pixel(cx, cy), c.full) << c.name;
        EXPECT_EQ(pixel(1, 1), c.none) << c.name;
        const Rgba edge = pixel(px, cy);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(edge[k], c.edge[k], 1) << c.name << " channel " << k;

        Prepare(); // uploads the tiles' textures as it compiles
        Render();
        // Half-transparent red over black is 127.5, so either neighbour is accepted. The added 0.5
        // aims at the pixel's centre.
        EXPECT_TRUE(std::abs(InCell(cx + 0.5, cy + 0.5)[0] - c.drawnFull[0]) <= 1) << c.name;
        EXPECT_EQ(InCell(cx + 0.5, cy + 0.5)[2], c.drawnFull[2]) << c.name;
        EXPECT_EQ(InCell(1.5, 1.5), c.drawnNone) << c.name;
        // In the opaque case blue would show here if the background were drawn past the cell into
        // the image's margin.
        EXPECT_EQ(InCell(coverage.width + 1.5, 1.5), kBlack) << c.name; // beyond the text's box
    }
}

TEST_F(TextDrawTest, BillboardRendersAgainInANewColour)
{
    auto board = AddShape<wxZO3DTextBillBoardShape>(*model);
    ASSERT_TRUE(board->SetText(wxZO3DFont(TestFace(), kSize), wxZO3DColor(1, 0, 0, 1), "I", wxZO3DColor(0, 0, 0, 0)));
    board->SetMaskMode(false, wxZO3DMatrix(), wxZO3DMatrix());
    // The colour is part of the rendered image, so a new one means building the tile again.
    board->SetColour(wxZO3DColor(0, 0, 1, 1));
    EXPECT_EQ(board->GetStateB(), 1); // the mask state stays
    EXPECT_FLOAT_EQ(board->GetColour()->GetBlue(), 1);
    ASSERT_EQ(board->GetPrimitives().size(), 1u); // rebuilt, not appended
    board->SetStateB(0);
    Prepare();
    Render();
    const NFonts::SGlyphMetrics i = TestFace()->GetGlyphMetrics(U'I', kSize);
    EXPECT_EQ(InCell(i.left + i.width / 2, i.top + i.height / 2), kBlue);
}

TEST_F(TextDrawTest, WideTextIsCutIntoTilesAndEmptyTextDrawsNothing)
{
    const std::u32string wide(30, U'I');
    const NFonts::STextExtent extent = TestFace()->GetTextExtent(wide, 40);
    // These bounds make two columns certain, as a tile holds up to 240 pixels of text. The last
    // one takes the rest plus its margins: a width of 360 would leave 120, so 136.
    ASSERT_GT(extent.width, 240);
    ASSERT_LE(extent.width, 480);
    wxZO3DTextBillBoardShape board(model.get());
    ASSERT_TRUE(board.SetText(wxZO3DFont(TestFace(), 40), wxZO3DColor(), wxString(30, 'I'),
                              wxZO3DColor(0, 0, 0, 0)));
    EXPECT_EQ(board.GetColumnCount(), 2);
    EXPECT_EQ(board.GetRowCount(), 1);
    ASSERT_EQ(board.GetPrimitives().size(), 2u);
    EXPECT_EQ(board.GetPrimitives()[1]->GetTextures()[0]->GetWidth(), extent.width - 240 + 16);

    auto empty = AddShape<wxZO3DTextBillBoardShape>(*model);
    EXPECT_TRUE(empty->SetText(wxZO3DFont(TestFace(), kSize), wxZO3DColor(), "", wxZO3DColor(0, 0, 1, 1)));
    EXPECT_TRUE(empty->GetPrimitives().empty());
    // Recolouring with no text must not bring in a tile; the blue background given above would
    // show at the sampled cell pixel.
    empty->SetColour(wxZO3DColor(1, 0, 0, 1));
    auto outline = AddShape<wxZO3DTextPolygonShape>(*model);
    EXPECT_TRUE(outline->SetText(wxZO3DFont(TestFace(), kSize), wxZO3DColor(), ""));
    Prepare();
    Render();
    EXPECT_EQ(InCell(10.5, 10.5), kBlack);
    EXPECT_EQ(Pixel(0, 0), kBlack);
}

} // namespace
