// The font layer against the committed DejaVu Sans file, so that the numbers
// do not depend on the fonts of the machine; only the family look-ups use the
// installed fonts.
#include "platform/fonts/fontservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <utility>

using namespace NFonts;

namespace {

const std::string kFontPath = std::string(QZ_TEST_DATA_DIR) + "/fonts/DejaVuSans.ttf";

// DejaVu Sans: 2048 units per em, Windows ascent 1901 and descent 483, so at
// an em of 1024 the baseline lies 950.5 below the top of the cell.
constexpr double kAscent1024 = 950.5;
constexpr double kDescent1024 = 241.5;

class FontFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        service = new CFontService;
        face = service->LoadFaceFile(kFontPath);
    }
    static void TearDownTestSuite()
    {
        face.reset();
        delete service;
        service = nullptr;
    }
    static CFontService* service;
    static std::shared_ptr<CFontFace> face;
};

CFontService* FontFileTest::service = nullptr;
std::shared_ptr<CFontFace> FontFileTest::face;

bool SamePoint(const SOutlinePoint& a, const SOutlinePoint& b) { return a.x == b.x && a.y == b.y; }

TEST_F(FontFileTest, FaceFromFileKnowsItsFamilyAndIsNoFallback)
{
    EXPECT_EQ(face->GetFamilyName(), "DejaVu Sans");
    EXPECT_EQ(face->GetFilePath(), kFontPath);
    EXPECT_FALSE(face->IsFallback());
    EXPECT_FALSE(face->GetOrigin().syntheticBold);
    EXPECT_FALSE(face->GetOrigin().syntheticItalic);
}

TEST_F(FontFileTest, OutlinesHaveTheirContoursClosed)
{
    const struct {
        char32_t code;
        std::size_t contours;
    } cases[] = {{U'O', 2}, {U'I', 1}, {U'B', 3}, {U'8', 3}, {U'i', 2}, {U'u', 1}, {U' ', 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        const SGlyphOutline outline = face->GetGlyphOutline(c.code);
        EXPECT_EQ(outline.status, EGlyphStatus::Ok);
        ASSERT_EQ(outline.contours.size(), c.contours);
        const SGlyphMetrics& box = outline.metrics;
        for (const SGlyphContour& contour : outline.contours) {
            ASSERT_FALSE(contour.segments.empty());
            EXPECT_TRUE(SamePoint(contour.segments.back().to, contour.start));
            SOutlinePoint from = contour.start;
            for (const SOutlineSegment& segment : contour.segments) {
                EXPECT_FALSE(SamePoint(from, segment.to)) << "a piece of no length";
                // Points on the curve lie inside the glyph's box.
                EXPECT_GE(segment.to.x, box.left);
                EXPECT_LE(segment.to.x, box.left + box.width);
                EXPECT_GE(segment.to.y, box.top);
                EXPECT_LE(segment.to.y, box.top + box.height);
                from = segment.to;
            }
        }
    }
}

TEST_F(FontFileTest, OutlineIsAtAnEmOf1024FlippedAgainstTheAscent)
{
    // 'I' is one rectangle: x 201..403 and y 0..1493 in font units (y up).
    const SGlyphOutline outline = face->GetGlyphOutline(U'I');
    EXPECT_DOUBLE_EQ(outline.ascent, kAscent1024);
    ASSERT_EQ(outline.contours.size(), 1u);
    const SGlyphContour& contour = outline.contours[0];
    std::set<std::pair<double, double>> corners{{contour.start.x, contour.start.y}};
    for (const SOutlineSegment& segment : contour.segments) {
        EXPECT_EQ(segment.kind, ESegmentKind::Line);
        corners.insert({segment.to.x, segment.to.y});
    }
    const double top = kAscent1024 - 1493 / 2.0;
    const std::set<std::pair<double, double>> expected{
        {100.5, top}, {201.5, top}, {201.5, kAscent1024}, {100.5, kAscent1024}};
    EXPECT_EQ(corners, expected);
    EXPECT_DOUBLE_EQ(outline.metrics.left, 100.5);
    EXPECT_DOUBLE_EQ(outline.metrics.top, top);
    EXPECT_DOUBLE_EQ(outline.metrics.width, 101);
    EXPECT_DOUBLE_EQ(outline.metrics.height, 746.5);
    EXPECT_DOUBLE_EQ(outline.metrics.advance, 302);
    EXPECT_DOUBLE_EQ(outline.metrics.rightBearing, 302 - 100.5 - 101);

    // Curves keep their control points: 'O' is drawn with conics only.
    for (const SGlyphContour& ring : face->GetGlyphOutline(U'O').contours)
        for (const SOutlineSegment& segment : ring.segments)
            EXPECT_EQ(segment.kind, ESegmentKind::Conic);
}

// The glyph's box is the box of what it draws: DejaVu Sans's "u" carries a
// stray one-point contour above its stems, which encloses nothing and must
// not raise the box (the published glyph is placed by its box). These
// letters have their extremes on points of their contours.
TEST_F(FontFileTest, GlyphBoxIsTheBoxOfItsDrawnContours)
{
    for (const char32_t code : {U'u', U'I', U'x', U'e'}) {
        SCOPED_TRACE(static_cast<char>(code));
        const SGlyphOutline outline = face->GetGlyphOutline(code);
        ASSERT_FALSE(outline.contours.empty());
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        const auto take = [&](const SOutlinePoint& p) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        };
        for (const SGlyphContour& contour : outline.contours) {
            take(contour.start);
            for (const SOutlineSegment& segment : contour.segments)
                take(segment.to);
        }
        EXPECT_DOUBLE_EQ(outline.metrics.left, left);
        EXPECT_DOUBLE_EQ(outline.metrics.top, top);
        EXPECT_DOUBLE_EQ(outline.metrics.width, right - left);
        EXPECT_DOUBLE_EQ(outline.metrics.height, bottom - top);
    }
    // The "u" stems end at the x-height, 1120 units above the baseline.
    EXPECT_DOUBLE_EQ(face->GetGlyphOutline(U'u').metrics.top, kAscent1024 - 1120 / 2.0);
}

TEST_F(FontFileTest, MetricsScaleWithTheSize)
{
    const SGlyphOutline outline = face->GetGlyphOutline(U'O');
    EXPECT_DOUBLE_EQ(outline.metrics.advance, 806);
    for (int size : {12, 24, 100, 1024, 3000}) {
        SCOPED_TRACE(size);
        const double s = size / 1024.0;
        const SFaceMetrics faceMetrics = face->GetFaceMetrics(size);
        EXPECT_DOUBLE_EQ(faceMetrics.ascent, kAscent1024 * s);
        EXPECT_DOUBLE_EQ(faceMetrics.descent, kDescent1024 * s);
        EXPECT_DOUBLE_EQ(faceMetrics.lineHeight, (kAscent1024 + kDescent1024) * s);
        EXPECT_LT(faceMetrics.underlinePosition, 0);

        const SGlyphMetrics m = face->GetGlyphMetrics(U'O', size);
        const double tolerance = 1 / 32.0; // two 26.6 steps
        EXPECT_NEAR(m.advance, outline.metrics.advance * s, tolerance);
        EXPECT_NEAR(m.left, outline.metrics.left * s, tolerance);
        EXPECT_NEAR(m.top, outline.metrics.top * s, tolerance);
        EXPECT_NEAR(m.width, outline.metrics.width * s, tolerance);
        EXPECT_NEAR(m.height, outline.metrics.height * s, tolerance);
    }
}

TEST_F(FontFileTest, TextExtentsAddWholePixelAdvancesWithoutKerning)
{
    const struct {
        std::u32string text;
        int size;
        int width;
    } cases[] = {
        // 'O' advances 806 and 'I' 302 at 1024: 18.9 and 7.1 pixels at 24.
        {U"O", 24, 19},
        {U"I", 24, 7},
        {U"OI", 24, 26},
        {U"OI", 1024, 1108},
        {U"  ", 24, 2 * 8}, // the space advances 325.5 at 1024
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const STextExtent extent = face->GetTextExtent(c.text, c.size);
        EXPECT_EQ(extent.width, c.width);
        EXPECT_EQ(extent.height, static_cast<int>(std::ceil(kAscent1024 * c.size / 1024)) +
                                     static_cast<int>(std::ceil(kDescent1024 * c.size / 1024)));
    }
    // DejaVu Sans kerns "AV"; measuring characters alone gives the same width.
    EXPECT_EQ(face->GetTextExtent(U"AV", 100).width,
              face->GetTextExtent(U"A", 100).width + face->GetTextExtent(U"V", 100).width);
}

TEST_F(FontFileTest, EmptyTextGivesEmptyResults)
{
    const STextExtent extent = face->GetTextExtent(U"", 24);
    EXPECT_EQ(extent.width, 0);
    EXPECT_EQ(extent.height, 0);
    const SCoverageBitmap bitmap = face->RenderText(U"", 24);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_TRUE(bitmap.alpha.empty());
}

TEST_F(FontFileTest, MissingGlyphIsReportedAndMeasuredAsTheMissingGlyphBox)
{
    // DejaVu Sans has no kana; the others are not characters at all.
    for (char32_t code : {char32_t(0x3042), char32_t(0xD800), char32_t(0x110000)}) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        EXPECT_FALSE(face->HasGlyph(code));
        const SGlyphOutline outline = face->GetGlyphOutline(code);
        EXPECT_EQ(outline.status, EGlyphStatus::Missing);
        EXPECT_TRUE(outline.contours.empty());
        EXPECT_DOUBLE_EQ(outline.ascent, kAscent1024);
    }
    EXPECT_TRUE(face->HasGlyph(U'O'));
    // Text drawing shows a box for it, so it takes room like any character.
    const SGlyphMetrics box = face->GetGlyphMetrics(0x3042, 100);
    EXPECT_GT(box.advance, 0);
    EXPECT_GT(box.width, 0);
    EXPECT_EQ(face->GetTextExtent(U"\u3042", 100).width, std::lround(box.advance));
    const SCoverageBitmap bitmap = face->RenderText(U"\u3042", 100);
    int covered = 0;
    for (std::uint8_t a : bitmap.alpha)
        covered += a == 255;
    EXPECT_GT(covered, 0);
}

TEST_F(FontFileTest, CoverageIsFullInsideAGlyphAndNoneOutside)
{
    const int size = 100;
    const double s = size / 1024.0;
    const SCoverageBitmap bitmap = face->RenderText(U"OI", size);
    const STextExtent extent = face->GetTextExtent(U"OI", size);
    ASSERT_EQ(bitmap.width, extent.width);
    ASSERT_EQ(bitmap.height, extent.height);
    ASSERT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));

    // At 1024: the 'O' ring runs from x 57.5 to 164 on the left, its hole is
    // centred at (403, 578); the 'I' stem from x 100.5 to 201.5 after the
    // 'O' advance, from y 204 to the baseline.
    const auto at = [&](double x1024, double y1024) {
        return bitmap.GetAlpha(static_cast<int>(x1024 * s), static_cast<int>(y1024 * s));
    };
    const double middle = 578;
    EXPECT_EQ(at((57.5 + 164) / 2, middle), 255) << "on the ring of the O";
    EXPECT_EQ(at(403, middle), 0) << "in the hole of the O";
    const double pen = face->GetTextExtent(U"O", size).width / s;
    EXPECT_EQ(at(pen + 151, middle), 255) << "on the stem of the I";
    EXPECT_EQ(at(pen + 151, 100), 0) << "above the I";
    EXPECT_EQ(at(pen + 30, middle), 0) << "between O and I";
    // Nothing is painted on the top row or below the baseline.
    for (int x = 0; x < bitmap.width; ++x) {
        EXPECT_EQ(bitmap.GetAlpha(x, 0), 0);
        EXPECT_EQ(bitmap.GetAlpha(x, bitmap.height - 1), 0);
    }
}

// The browser player puts the corners of what it fills on quarter pixel
// rows, so a glyph's horizontal edge shades its row in quarters however far
// into the row it lies, not by the exact share of the row it covers.
TEST_F(FontFileTest, HorizontalEdgesShadeInQuartersOfARow)
{
    const int size = 100;
    const double s = size / 1024.0;
    // The top of the 'I' stem lies 204 below the ascent line at 1024, and
    // the baseline on the whole pixel below the ascent.
    const double ascent = kAscent1024 * s;
    const double drop = std::ceil(ascent) - ascent;
    const int column = static_cast<int>((100.5 + 201.5) / 2 * s);
    for (double rise : {0.05, 0.4, 0.55, 0.65, 0.8, 0.9}) {
        SCOPED_TRACE(rise);
        const double top = 204 * s + drop - rise;
        const int row = static_cast<int>(std::floor(top));
        const double into = top - row;
        const double quarters = std::ceil(into * 4 - 0.5) / 4;
        const SCoverageBitmap bitmap = face->RenderText(U"I", size, rise);
        EXPECT_NEAR(bitmap.GetAlpha(column, row), 255 * (1 - quarters), 1.0) << "the edge lies " << into
                                                                             << " into row " << row;
        EXPECT_EQ(bitmap.GetAlpha(column, row + 1), 255);
    }
}

TEST_F(FontFileTest, SizesOutsideTheRangeFailClearly)
{
    for (int size : {0, -24, kMaxPixelSize + 1}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(face->GetTextExtent(U"I", size), CFontError);
        EXPECT_THROW(face->RenderText(U"I", size), CFontError);
        EXPECT_THROW(face->GetGlyphMetrics(U'I', size), CFontError);
        EXPECT_THROW(face->GetFaceMetrics(size), CFontError);
    }
    // A bitmap too large to hold is refused before anything is allocated.
    const std::u32string longText(2000, U'W');
    EXPECT_THROW(face->RenderText(longText, 5000), CFontError);
}

// Seconds for one RenderText of the text, the shortest of three; whether it
// was refused.
double SecondsToRender(CFontFace& face, const std::u32string& text, bool& refused)
{
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        try {
            face.RenderText(text, 13);
            refused = false;
        } catch (const CFontError&) {
            refused = true;
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A text of millions of characters on one line (a dynamic text's title,
// say) is wider than any bitmap: it is refused once it is known to be, not
// measured to its end, in less time than a line of 20 000 characters takes
// to draw.
TEST_F(FontFileTest, ATextWiderThanAnyBitmapIsRefusedWithoutMeasuringItWhole)
{
    std::u32string line;
    while (line.size() < 20000)
        line += U"The quick brown fox jumps over the lazy dog. ";
    line.resize(20000);
    std::u32string huge;
    huge.reserve(4000000);
    while (huge.size() < 4000000)
        huge += line;
    bool refused = true;
    const double drawn = SecondsToRender(*face, line, refused);
    EXPECT_FALSE(refused);
    const double measured = SecondsToRender(*face, huge, refused);
    EXPECT_TRUE(refused);
    EXPECT_LT(measured / drawn, 1.0);
}

TEST(FontFiles, UnreadableFilesFailWithTheirPath)
{
    CFontService service;
    const std::string missing = std::string(QZ_TEST_DATA_DIR) + "/fonts/no-such-font.ttf";
    const std::string notAFont = std::string(QZ_TEST_DATA_DIR) + "/fonts/DejaVuSans-LICENSE.txt";
    for (const std::string& path : {missing, notAFont}) {
        try {
            service.LoadFaceFile(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const CFontError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(service.LoadFaceFile(kFontPath, 5), CFontError);
    EXPECT_THROW(service.LoadFaceFile(kFontPath, -1), CFontError);
}

TEST(FontFiles, FaceOutlivesTheService)
{
    std::shared_ptr<CFontFace> face;
    {
        CFontService service;
        face = service.LoadFaceFile(kFontPath);
    }
    EXPECT_EQ(face->GetGlyphOutline(U'O').contours.size(), 2u);
    EXPECT_FALSE(face->RenderText(U"O", 20).IsEmpty());
}

class FontFamilyTest : public ::testing::Test {
protected:
    CFontService& service = CFontService::GetShared();
};

TEST_F(FontFamilyTest, ArialResolvesToAnInstalledFace)
{
    const std::shared_ptr<CFontFace> face = service.FindFace("Arial", false, false);
    if (face->IsFallback())
        GTEST_SKIP() << "no face for Arial is installed (fonts-liberation gives one)";
    EXPECT_FALSE(face->GetFamilyName().empty());
    EXPECT_TRUE(std::ifstream(face->GetFilePath()).good()) << face->GetFilePath();
    EXPECT_EQ(face->GetOrigin().requestedFamily, "Arial");
    EXPECT_EQ(face->GetGlyphOutline(U'O').contours.size(), 2u);
    // The bold request finds a face of its own, or a thickened regular one.
    const std::shared_ptr<CFontFace> bold = service.FindFace("Arial", true, false);
    EXPECT_NE(bold, face);
    EXPECT_GT(bold->GetGlyphMetrics(U'I', 100).width, face->GetGlyphMetrics(U'I', 100).width);
}

TEST_F(FontFamilyTest, UnknownFamilyFallsBackToTheDefaultFace)
{
    const std::shared_ptr<CFontFace> face = service.FindFace("No Such Face Anywhere", false, false);
    EXPECT_TRUE(face->IsFallback());
    EXPECT_EQ(face->GetOrigin().requestedFamily, "No Such Face Anywhere");
    EXPECT_TRUE(face->HasGlyph(U'A'));
    EXPECT_TRUE(service.FindFace("", false, false)->IsFallback());
}

TEST_F(FontFamilyTest, FacesAreCachedPerFamilyAndStyle)
{
    const auto regular = service.FindFace("DejaVu Sans", false, false);
    EXPECT_EQ(service.FindFace("DejaVu Sans", false, false), regular);
    std::set<CFontFace*> styles{regular.get()};
    for (auto [bold, italic] : {std::pair{true, false}, {false, true}, {true, true}}) {
        const auto face = service.FindFace("DejaVu Sans", bold, italic);
        EXPECT_EQ(face->GetOrigin().bold, bold);
        EXPECT_EQ(face->GetOrigin().italic, italic);
        styles.insert(face.get());
    }
    EXPECT_EQ(styles.size(), 4u);
}

TEST_F(FontFamilyTest, JapaneseFaceNamesReachTheIpaFacesWithKana)
{
    for (const char* family : {"MS gothic", "MS Mincho", "MS UI Gothic"}) {
        SCOPED_TRACE(family);
        const std::shared_ptr<CFontFace> face = service.FindFace(family, false, false);
        if (face->IsFallback())
            GTEST_SKIP() << "no face for " << family << " is installed (fonts-ipafont-* give them)";
        EXPECT_NE(face->GetFamilyName().find("IPA"), std::string::npos) << face->GetFamilyName();
        const SGlyphOutline kana = face->GetGlyphOutline(0x3042); // HIRAGANA LETTER A
        EXPECT_EQ(kana.status, EGlyphStatus::Ok);
        EXPECT_GE(kana.contours.size(), 2u);
        // IPA faces have no bold: it is made by thickening the regular one.
        const std::shared_ptr<CFontFace> bold = service.FindFace(family, true, false);
        EXPECT_TRUE(bold->GetOrigin().syntheticBold);
        EXPECT_GT(bold->GetGlyphMetrics(0x3042, 100).width, face->GetGlyphMetrics(0x3042, 100).width);
        const std::shared_ptr<CFontFace> italic = service.FindFace(family, false, true);
        EXPECT_TRUE(italic->GetOrigin().syntheticItalic);
    }
}

} // namespace
