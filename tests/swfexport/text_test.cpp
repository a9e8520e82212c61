// Embedded fonts, static texts and dynamic text fields: glyph outlines against
// an independent font reader (fontTools), advances, and the records written.
#include "export_util.h"

#include "platform/fonts/fontservice.h"
#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSText.h"
#include "swfexport/objects/zoSwfText.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

const char* kFontToolsPython = "/usr/bin/python3";
// The Python script and the font service both read this one file, so a difference in the results
// comes from the conversion and not from another copy of the font.
const std::string kDejaVu = std::string(QZ_TEST_DATA_DIR) + "/fonts/DejaVuSans.ttf";

// Counts per contour of edges, and the bounds, of a polygon's records.
struct SOutlineSummary
{
    std::vector<int> edgesPerContour;
    transform::FSBounds bounds;
};

// Edge 0 is taken to be the opening move, so the count starts at edge 1 with one contour already
// listed. Move, line, line, line, move, line, line gives {3, 2}; a polygon that draws nothing
// gives {0}, not an empty list.
SOutlineSummary Summarise(const zoSwfPolygon& polygon)
{
    SOutlineSummary s;
    s.edgesPerContour.push_back(0);
    for (size_t i = 1; i < polygon.GetEdges().size(); ++i)
    {
        if (polygon.GetEdges()[i].kind == zoSwfPolygon::kMoveTo)
            s.edgesPerContour.push_back(0);
        else
            ++s.edgesPerContour.back();
    }
    s.bounds = polygon.GetBounds();
    return s;
}

TEST(SwfFont, GlyphOutlineMatchesFontTools)
{
    QZ_REQUIRE_(access(kFontToolsPython, X_OK) == 0 ? "" : "no system python for fontTools (python3-fonttools)");
    std::string out;
    // The script scales the font's units to an em of 1024 and counts edges by their end points.
    // TrueType leaves out the on-curve point midway between two neighbouring off-curve points, so
    // each such pair adds one. A contour of on, off, off, on has 2 real points and 1 implied one:
    // two curves and the closing line, 3 edges. The modulo pairs the last point with the first.
    const std::string script =
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + kDejaVu + "')\n"
        "s = 1024.0 / f['head'].unitsPerEm\n"
        "g = f['glyf']['A']\n"
        "coords, ends, flags = g.getCoordinates(f['glyf'])\n"
        "start = 0\n"
        "counts = []\n"
        "for end in ends:\n"
        "    on = [flags[i] & 1 for i in range(start, end + 1)]\n"
        "    implied = sum(1 for i in range(len(on)) if not on[i] and not on[(i + 1) % len(on)])\n"
        "    counts.append(sum(on) + implied)\n"
        "    start = end + 1\n"
        "print(len(ends), ' '.join(map(str, counts)), g.xMin * s, g.yMin * s, g.xMax * s, g.yMax * s)\n";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before Python opens it.
    std::ofstream(std::string(::testing::TempDir()) + "/glyph.py") << script;
    // Standard error is merged into the output because the next check looks there for Python's
    // message about a missing module.
    const int rc = swftest::run(std::string(kFontToolsPython) + " " + ::testing::TempDir() + "/glyph.py 2>&1", &out);
    // A missing fontTools module gets its own message here; any other failure of the script goes
    // on to the assertion below, which prints what Python said.
    QZ_REQUIRE_(rc != 0 && out.find("No module named") != std::string::npos ? "fontTools is not installed (python3-fonttools)" : "");
    ASSERT_EQ(rc, 0) << out;
    std::istringstream in(out);
    int contours = 0;
    in >> contours;
    std::vector<int> counts(static_cast<size_t>(contours));
    for (int& c : counts)
        in >> c;
    double xMin, yMin, xMax, yMax;
    in >> xMin >> yMin >> xMax >> yMax;

    // The face is loaded from the file itself, so this test does not depend on which fonts the
    // system has installed.
    NFonts::CFontService service;
    auto face = service.LoadFaceFile(kDejaVu);
    const NFonts::SGlyphOutline outline = face->GetGlyphOutline(U'A');
    const SOutlineSummary s = Summarise(*zoSwfFont::ConvertGlyphOutline(outline));
    // Each contour ends back on its start, so it has as many edges as points.
    EXPECT_EQ(s.edgesPerContour, counts);
    // The bounds are compared within one unit, which leaves room for rounding to whole units.
    EXPECT_NEAR(s.bounds.minX, xMin, 1);
    EXPECT_NEAR(s.bounds.maxX, xMax, 1);
    // Font coordinates grow upwards from the baseline, the polygon's downwards from the ascent, so
    // top and bottom change places. With an ascent of 1000, a glyph reaching from 0 to 700 has
    // minY 300 and maxY 1000.
    EXPECT_NEAR(s.bounds.minY, outline.ascent - yMax, 1);
    EXPECT_NEAR(s.bounds.maxY, outline.ascent - yMin, 1);

    // A space draws nothing, and the {0} is the single contour that Summarise starts with.
    const SOutlineSummary space = Summarise(*zoSwfFont::ConvertGlyphOutline(face->GetGlyphOutline(U' ')));
    EXPECT_EQ(space.edgesPerContour, std::vector<int>{0});
}

// CFF glyphs are drawn with cubic curves, while a polygon's curve has one control point. Edge
// counts therefore cannot be compared with the font's points, and the test checks instead that the
// relative steps of each contour add up to zero.
TEST(SwfFont, CffContoursAreClosed)
{
    const char* path = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
    QZ_REQUIRE_(access(path, R_OK) == 0 ? "" : "fonts-urw-base35 is not installed");
    NFonts::CFontService service;
    auto face = service.LoadFaceFile(path);
    for (char32_t code : {U'S', U'e', U'8', U'@'})
    {
        const auto polygon = zoSwfFont::ConvertGlyphOutline(face->GetGlyphOutline(code));
        // Walk each contour: it must end where it started.
        const auto& edges = polygon->GetEdges();
        // The first edge is read as a move without a look at its kind, so the letters tested must
        // all have an outline; a space would not do here.
        int x = edges[0].a, y = edges[0].b, sx = x, sy = y, curves = 0;
        // The index runs one past the last edge so that the final contour is checked too. The size
        // test comes first in the condition, and the break leaves before anything reads edges[i]
        // at that index.
        for (size_t i = 1; i <= edges.size(); ++i)
        {
            if (i == edges.size() || edges[i].kind == zoSwfPolygon::kMoveTo)
            {
                EXPECT_EQ(x, sx) << char(code);
                EXPECT_EQ(y, sy) << char(code);
                if (i == edges.size())
                    break;
                // Moves hold absolute positions, unlike lines and curves, so the pen is set here
                // and not advanced.
                x = sx = edges[i].a;
                y = sy = edges[i].b;
                continue;
            }
            // A curve holds two steps, to its control point and from there to its end. With a = 3,
            // b = 0, c = 2, d = 5 the pen moves by (5, 5); a line moves it by a and b alone.
            x += edges[i].a + (edges[i].kind == zoSwfPolygon::kCurve ? edges[i].c : 0);
            y += edges[i].b + (edges[i].kind == zoSwfPolygon::kCurve ? edges[i].d : 0);
            curves += edges[i].kind == zoSwfPolygon::kCurve;
        }
        // Without at least one curve the walk would not have tested the two-step case above.
        EXPECT_GT(curves, 0) << char(code);
    }
}

TEST(SwfFont, AdvanceFromTheBoxWidths)
{
    // Negative side widths count as nothing: -2, 500, 3 gives 503, and -5, 300, -7 gives 300. The
    // third row adds up to 501.4 and must give 501; cutting each part to a whole number first
    // would give 500.
    const struct { double a, b, c; int advance; } cases[] = {
        {-2, 500, 3, 503}, {1, 500, 0, 501}, {0.4, 500.4, 0.6, 501}, {-5, 300, -7, 300}, {2, 10, 2, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoSwfFont::AdvanceFromWidths(c.a, c.b, c.c), c.advance) << c.a << " " << c.b << " " << c.c;
}

TEST(SwfFont, MatchesAddGlyphAndFindGlyph)
{
    // The last three arguments are bold, italic and device, in the order in which Matches takes
    // them.
    zoSwfFont font("DejaVu Sans", 24, false, false, false);
    zoSwfFont device("DejaVu Sans", 24, true, false, true);
    font.AddGlyph('A');
    font.AddGlyph('A');
    device.AddGlyph('A');
    // Adding a letter twice keeps one glyph, and a device font stores none at all, as the player
    // draws its letters itself.
    EXPECT_EQ(font.GetGlyphs().size(), 1u);
    EXPECT_TRUE(device.GetGlyphs().empty());
    EXPECT_EQ(font.FindGlyph('A'), 0);
    EXPECT_EQ(font.FindGlyph('B'), -1);
    EXPECT_GT(font.GetGlyphAdvance(0), 0);
    // Rows two to six each change one property of the first, so each comparison is tested alone.
    // An embedded font matches just the letters it holds, while the device font matches 'Z' though
    // only 'A' was added to it.
    const struct { const zoSwfFont* font; int size, code; bool bold, italic, device, matches; } cases[] = {
        {&font, 24, 'A', false, false, false, true},
        {&font, 24, 'B', false, false, false, false},
        {&font, 25, 'A', false, false, false, false},
        {&font, 24, 'A', true, false, false, false},
        {&font, 24, 'A', false, true, false, false},
        {&font, 24, 'A', false, false, true, false},
        {&device, 24, 'Z', true, false, true, true},
        {&device, 24, 'Z', false, false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.font->Matches(c.size, c.code, c.bold, c.italic, c.device), c.matches)
            << c.size << " " << char(c.code) << c.bold << c.italic << c.device;
    // At size 50 the advance is measured at the outlines' own em.
    zoSwfFont fifty("DejaVu Sans", 50, false, false, false);
    fifty.AddGlyph('W');
    auto face = NFonts::CFontService::GetShared().FindFace("DejaVu Sans", false, false);
    const NFonts::SGlyphOutline outline = face->GetGlyphOutline(U'W');
    EXPECT_EQ(fifty.GetGlyphAdvance(0),
              zoSwfFont::AdvanceFromWidths(outline.metrics.left, outline.metrics.width, outline.metrics.rightBearing));
}

TEST(SwfFont, DefineWritesGlyphsAndInfo)
{
    zoSwfMovie movie(90, false, false, false);
    zoSwfFont font(wxString::FromUTF8("D\xC3\xA9j\xC3\xA0 \xE6\x97\xA5"), 24, true, true, false);
    font.AddGlyph('A');
    font.AddGlyph(' ');
    zoSwfFont device("Sans", 12, false, false, true);
    SwfTagList tags;
    font.DefineAndPlace(tags, movie, 0);
    // The font is defined already, so this call must add nothing: the three tags expected are its
    // outlines, its info and the device font. Nothing is placed for a font either.
    font.Define(tags, movie, 0);
    device.Define(tags, movie, 0);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 9);
    ASSERT_EQ(read.size(), 3u);
    const swfread::Font f = swfread::readDefineFont(read[0]);
    EXPECT_EQ(f.id, 1);
    ASSERT_EQ(f.glyphs.size(), 2u);
    EXPECT_GT(f.glyphs[0].records.size(), 3u);
    EXPECT_EQ(f.glyphs[0].fillBits, 1);
    EXPECT_EQ(f.glyphs[0].lineBits, 0);
    const swfread::FontInfo info = swfread::readDefineFontInfo(read[1]);
    EXPECT_EQ(info.name, "D\xC3\xA9j\xC3\xA0 \xE6\x97\xA5");
    // Codes stand in the order the letters were added, which is also the order of the glyph
    // indices used by texts.
    EXPECT_EQ(info.codes, (std::vector<int>{'A', ' '}));
    EXPECT_EQ(info.flags & 0x07, 0x07);  // italic, bold, wide codes
    // A device font: a DefineFont2 with its name and no glyphs, ending
    // after the glyph count; wide codes, the language at SWF 6 and later.
    EXPECT_EQ(read[2].code, transform::kDefineFont2Tag);
    EXPECT_EQ(swftest::hex(read[2].body), "02 00 04 01 04 53 61 6e 73 00 00");
}

TEST(SwfFont, DeviceFontRecordAtEveryVersionWithFields)
{
    // The versions lie on both sides of 6, where the language byte starts to be set, and the rows
    // go through the four combinations of bold and italic.
    const struct { int version; bool bold, italic; const char* body; } cases[] = {
        {4, false, false, "05 00 04 00 01 41 00 00"},
        {5, true, false, "05 00 05 00 01 41 00 00"},
        {6, false, true, "05 00 06 01 01 41 00 00"},
        {9, true, true, "05 00 07 01 01 41 00 00"},
    };
    for (const auto& c : cases) {
        const std::vector<swfread::Tag> read =
            exporttest::ReadTags({std::make_shared<transform::FSDefineDeviceFont>(5, "A", c.bold, c.italic)}, c.version);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(swftest::hex(read[0].body), c.body) << c.version;
    }
    // The record stores the length of the name in one byte, so 255 is the longest name that fits
    // and 256 must be refused.
    EXPECT_THROW(exporttest::ReadTags({std::make_shared<transform::FSDefineDeviceFont>(5, std::string(256, 'x'),
                                                                                     false, false)}, 9),
                 transform::FSException);
}

TEST(SwfText, BoundsRecordsAndSharing)
{
    auto font = std::make_shared<zoSwfFont>("DejaVu Sans", 24, false, false, false);
    font->AddGlyph('H');
    font->AddGlyph('i');
    // None of these letters was added to the font. They are left out of the text, which gives a
    // width of zero but the full line height, 40 x 32 = 1280.
    zoSwfText missing("xyz", font);
    // 24 points are 32 pixels at 96 dpi.
    EXPECT_EQ(missing.GetBounds(), transform::FSBounds(0, 0, 0, 40 * 32));
    auto text = std::make_shared<zoSwfText>("Hi", font);
    const int advances = font->GetGlyphAdvance(0) + font->GetGlyphAdvance(1);
    EXPECT_EQ(text->GetBounds(), transform::FSBounds(0, 0, 2 * advances, 1280));
    text->SetFillColor(10, 20, 30, 255);

    zoSwfMovie movie(80, false, false, false);
    SwfTagList tags;
    // The first call writes the font's two tags, the text and its placement. The second text
    // shares the font and adds just its own tag, and the repeated definition of the first adds
    // nothing, which makes five tags.
    text->DefineAndPlace(tags, movie, 0);
    missing.Define(tags, movie, 0);
    text->Define(tags, movie, 0);
    std::vector<int> codes;
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 8);
    for (const swfread::Tag& t : read)
        codes.push_back(t.code);
    EXPECT_EQ(codes, (std::vector<int>{10, 13, 33, 70, 33}));
    const swfread::Text hi = swfread::readDefineText2(read[2]);
    ASSERT_EQ(hi.records.size(), 1u);
    EXPECT_EQ(hi.records[0].fontId, 1);
    // Heights are in twips, twenty to the point: 24 x 20 = 480.
    EXPECT_EQ(hi.records[0].height, 480);
    EXPECT_EQ(hi.records[0].color.b, 30);
    ASSERT_EQ(hi.records[0].glyphs.size(), 2u);
    EXPECT_EQ(hi.records[0].glyphs[1], std::make_pair(1, font->GetGlyphAdvance(1)));
    const swfread::Text none = swfread::readDefineText2(read[4]);
    ASSERT_EQ(none.records.size(), 1u);
    EXPECT_TRUE(none.records[0].glyphs.empty());

    const int first = text->GetIdentifier();
    // Reset makes the text forget that it was defined, so the next Define gives it a new
    // identifier.
    text->Reset();
    text->Define(tags, movie, 0);
    EXPECT_NE(text->GetIdentifier(), first);

    // The matrix and depth are set before the hit shape is created, because the shape must carry
    // both along with the text's bounds.
    text->SetMatrix(transform::FSCoordTransform(300, 400));
    text->SetDepth(7);
    auto hit = std::dynamic_pointer_cast<zoSwfRectangle>(text->CreateHitShape());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetBounds(), text->GetBounds());
    EXPECT_EQ(hit->GetDepth(), 7);
    EXPECT_EQ(hit->GetMatrix(), text->GetMatrix());
    EXPECT_EQ(zoSwfRectangle(0, 0, 1, 1).CreateHitShape(), nullptr);
}

TEST(SwfText, DynamicFieldRecord)
{
    // The two-byte letter becomes a single underscore, so replacement goes by character and not by
    // byte. An empty name still gives the root prefix.
    const struct { wxString name; const char* path; } names[] = {
        {"", "_root."}, {"score", "_root.score"}, {wxString::FromUTF8("n\xC3\xBCm"), "_root.n_m"},
    };
    for (const auto& n : names)
    {
        auto font = std::make_shared<zoSwfFont>("DejaVu Sans", 18, false, false, true);
        zoSwfDynamicText field(2000, 600, font);
        field.SetVariableName(n.name);
        field.SetFillColor(200, 100, 50, 255);
        zoSwfMovie movie(70, false, false, false);
        SwfTagList tags;
        field.Define(tags, movie, 0);
        // The font goes first, also when the field is defined already.
        field.Define(tags, movie, 0);
        // After its reset the font must be written again, while the field keeps its definition and
        // is merely placed. That gives font, field, font, placement.
        font->Reset();
        field.DefineAndPlace(tags, movie, 0);
        std::vector<int> codes;
        const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 7);
        for (const swfread::Tag& t : read)
            codes.push_back(t.code);
        EXPECT_EQ(codes, (std::vector<int>{48, 37, 48, 26}));
        const swfread::EditText e = swfread::readDefineEditText(read[1]);
        EXPECT_EQ(e.variable, n.path);
        EXPECT_EQ(e.fontId, 1);
        EXPECT_EQ(e.fontHeight, 360);
        EXPECT_EQ(e.color.r, 200);
        EXPECT_EQ(e.bounds.xmax, 2000);
        // No limit is set, which agrees with the clear HasMaxLength bit below. The bits set there
        // are Multiline, ReadOnly, HasTextColor, HasFont, AutoSize and NoSelect; HasText is clear,
        // so the record carries no initial text.
        EXPECT_EQ(e.maxLength, -1);
        // HasText WordWrap Multiline Password ReadOnly HasTextColor HasMaxLength HasFont,
        // HasFontClass AutoSize HasLayout NoSelect Border WasStatic HTML UseOutlines
        EXPECT_EQ(e.flags, 0b0010'1101'0101'0000);
    }
    // SWF 4 players read slash paths only.
    zoSwfDynamicText field(2000, 600, nullptr);
    // The path depends on the name and the version alone, so the field needs no font here and is
    // not defined.
    field.SetVariableName("score");
    EXPECT_EQ(field.GetVariablePath(4), "/:score");
    EXPECT_EQ(field.GetVariablePath(5), "_root.score");
}

}  // namespace
