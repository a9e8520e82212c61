// Movies with every shape kind and fill, for SWF 4, 7, 8 and 9: the
// independent parser swf-parser must decode every tag, and Ruffle must draw
// each shape in its colour. Needs node, chromium and the npm helpers (see
// tests/support/require_tool.h and player_fixture.h).
#include "export_util.h"
#include "player_fixture.h"

#include "platform/swfkit/FSActions.h"
#include "swfexport/objects/zoSwfBitmap.h"
#include "swfexport/objects/zoSwfObject.h"
#include "swfexport/objects/zoSwfShape.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Builds one movie of seven filled shapes for each of four player codes, then checks the files
// from outside in two passes. First a node script prints a line for each tag as swf-parser sees
// it, and no tag may be of a raw type. Then the player script takes a picture of each movie, and
// chosen pixels are compared with the expected colours. The two passes share one folder, which
// holds the movies, the parse script and the pictures, so the movies must be written before either
// starts. Shape positions and the probe table belong together: move one and the other must follow.
const char* kParseScript = R"JS(
const [modules, ...files] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
for (const file of files) {
  const movie = parseSwf(new Uint8Array(readFileSync(file)));
  for (const tag of movie.tags) console.log(`${file} ${tag.type}`);
}
)JS";

// swf-parser's tag type numbers for tags it could not decode.
const int kRawTag = 52;
// Like the type above, but for a tag whose header was read and whose body was not.
const int kRawBodyTag = 53;
// The probes are in these pixels and the movie is 20 times as large in twips, 4000 by 2000.
const int kMoviePixelsWide = 200;
const int kMoviePixelsHigh = 100;

// One pixel to look at and the colour it should have. The points lie well inside their shapes,
// away from smoothed edges.
struct SProbe
{
    const char* what;
    int x, y;         // pixel of the player
    int r, g, b;
    // Largest difference allowed in each channel by itself: with 2, a red of 253 still passes for
    // 255.
    int tolerance;
};

// Solid shapes within 2; gradient ends and the JPEG within what their
// sampling allows.
const SProbe kProbes[] = {
    {"rectangle", 25, 25, 255, 0, 0, 2},
    {"oval", 70, 25, 0, 160, 0, 2},
    {"closed polygon", 120, 15, 0, 0, 255, 2},
    {"open polygon", 170, 25, 200, 0, 200, 2},
    {"linear gradient start", 7, 75, 255, 0, 0, 16},
    {"linear gradient end", 93, 75, 0, 0, 255, 16},
    {"radial gradient centre", 150, 75, 0, 255, 0, 16},
    {"bitmap", 110, 65, 255, 255, 0, 10},
    {"background", 195, 95, 255, 255, 255, 2},
};

// Turns pixels into twips, 20 to the pixel, so {100, 5} becomes {2000, 100}.
std::vector<SSwfPoint> Twips(std::initializer_list<std::pair<int, int>> pixels)
{
    std::vector<SSwfPoint> points;
    for (const auto& p : pixels)
        points.push_back({p.first * 20, p.second * 20});
    return points;
}

// A single flat colour, so the picture looks the same however it is scaled or smoothed, and the
// probe can only be off by JPEG rounding.
std::vector<uint8_t> YellowJpeg()
{
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 0);
    return zoSwfBitmap::EncodeJpeg(image, 90);
}

// Depth and matrix are set before the call that writes the placement into frame 0. The offset is
// in twips: 1400, 500 moves a shape to pixel 70, 25.
void PlaceAt(zoSwfMovie& movie, const std::shared_ptr<zoSwfShape>& shape, int depth, int tx = 0, int ty = 0)
{
    shape->SetDepth(depth);
    shape->SetMatrix(transform::FSCoordTransform(tx, ty));
    DefineAndPlaceInFrame(*movie.GetFrameRecord(0), shape, 0);
}

// One movie of the shapes for the player code.
void BuildShapes(zoSwfMovie& movie)
{
    movie.SetSize(kMoviePixelsWide * 20, kMoviePixelsHigh * 20);
    movie.SetBackgroundColor(0xFFFFFF);
    // Twips 100 to 900 are pixels 5 to 45, with the probe at the centre, 25, 25.
    auto rectangle = std::make_shared<zoSwfRectangle>(100, 100, 900, 900);
    rectangle->SetFillColor(255, 0, 0, 255);
    PlaceAt(movie, rectangle, 1);

    // Drawn around its own origin and moved by the placement, so this shape also tests the matrix:
    // without it the oval would sit in the top left corner.
    auto oval = std::make_shared<zoSwfOval>(-400, -400, 400, 400);
    oval->SetFillColor(0, 160, 0, 255);
    PlaceAt(movie, oval, 2, 1400, 500);

    // Three points only; the closed form has to draw the side back to the first point itself.
    const std::vector<SSwfPoint> triangle = Twips({{100, 5}, {140, 5}, {120, 45}});
    auto closed = zoSwfPolygon::FromClosedPoints(triangle.data(), int(triangle.size()));
    closed->SetFillColor(0, 0, 255, 255);
    PlaceAt(movie, closed, 3);

    // Here the first point is repeated at the end, so the outline comes back to its start and
    // encloses an area to fill.
    const std::vector<SSwfPoint> square = Twips({{150, 5}, {190, 5}, {190, 45}, {150, 45}, {150, 5}});
    auto open = zoSwfPolygon::FromOpenPoints(square.data(), int(square.size()));
    open->SetFillColor(200, 0, 200, 255);
    PlaceAt(movie, open, 4);

    // The rectangle is in twips but the gradient's line is in pixels, from 5, 75 to 95, 75. The
    // probe at x = 7 is 2/90 of the way along, where red is about 249, within the tolerance of 16.
    auto linear = std::make_shared<zoSwfRectangle>(100, 1100, 1900, 1900);
    linear->SetLinearGradientFill(5, 75, 95, 75, {transform::FSGradient(0, transform::FSColor(255, 0, 0)),
                                                  transform::FSGradient(255, transform::FSColor(0, 0, 255))});
    PlaceAt(movie, linear, 5);

    // Centre and radius are in the oval's own coordinates, so the gradient moves with the
    // placement to pixel 150, 75. Its radius of 20 pixels equals the oval's 400 twips.
    auto radial = std::make_shared<zoSwfOval>(-400, -400, 400, 400);
    radial->SetRadialGradientFill(0, 0, 20, {transform::FSGradient(0, transform::FSColor(0, 255, 0)),
                                             transform::FSGradient(255, transform::FSColor(0, 0, 0))});
    PlaceAt(movie, radial, 6, 3000, 1500);

    const std::vector<uint8_t> jpeg = YellowJpeg();
    auto bitmap = std::make_shared<zoSwfRectangle>(2000, 1100, 2400, 1500);
    // The bitmap is a character of its own and needs an identifier apart from the rectangle's. The
    // 4, 4 must match the size of the image made by YellowJpeg.
    bitmap->SetBitmapFill(movie.NewIdentifier(), jpeg.data(), jpeg.size(), nullptr, 0, 4, 4, false);
    PlaceAt(movie, bitmap, 7);

    int length = 0;
    std::shared_ptr<uint8_t[]> bytes;
    // The action block joins frame 0 after the shapes. If the text does not compile, no block is
    // added.
    if (movie.CompileScript("trace(\"END\"); stop();", length, bytes))
        movie.GetFrame(0)->push_back(std::make_shared<transform::FSDoAction>(bytes.get(), size_t(length)));
}

class SwfShapePlayer : public publishtest::CPlayerTest
{
};

// Any failed run of node ends the test at once, while tag types and pixels are checked to the end
// so that one run reports them all.
TEST_F(SwfShapePlayer, ShapesParseAndDrawInTheirColours)
{
    // The PNGs stay in this folder when QZ_KEEP_SHOTS is set, to be looked at.
    const char* keep = std::getenv("QZ_KEEP_SHOTS");
    swftest::TempDir temp;
    // An empty QZ_KEEP_SHOTS counts as unset. The temporary folder is made either way and lives
    // until the test ends, after the last picture is read.
    const std::string dir = keep && *keep ? keep : temp.path();
    const int codes[] = {40, 70, 80, 90};
    std::vector<std::string> names;
    for (int code : codes)
    {
        zoSwfMovie movie(code, false, true, false);
        BuildShapes(movie);
        ASSERT_TRUE(movie.GetScriptErrors().empty());
        names.push_back("shapes" + std::to_string(code) + ".swf");
        movie.WriteToFile(wxString::FromUTF8(dir + "/" + names.back()));
    }

    // Every tag decoded by the independent parser.
    std::ofstream(dir + "/parse.mjs") << kParseScript;
    // The module folder comes first and the movies after it, the order in which the script takes
    // its arguments apart.
    std::vector<std::string> parseArgs = {m_node, dir + "/parse.mjs", QZ_NPM_DIR};
    for (const std::string& name : names)
        parseArgs.push_back(dir + "/" + name);
    const SProcessResult parsed = RunProcess(parseArgs, 120);
    ASSERT_EQ(parsed.exitCode, 0) << parsed.out << parsed.err;
    std::istringstream lines(parsed.out);
    int tagCount = 0;
    // Each output line is a file name and a type number; the loop ends when no further name can be
    // read.
    for (std::string file; lines >> file;)
    {
        int type = 0;
        lines >> type;
        ++tagCount;
        EXPECT_NE(type, kRawTag) << file;
        EXPECT_NE(type, kRawBodyTag) << file;
    }
    // Keeps the pass from succeeding on empty output, where the loop above checks nothing. Seven
    // shapes give 14 define and place tags a movie; the background, bitmap, script and frame end
    // bring it to 17 or more.
    EXPECT_GE(tagCount, 4 * 17);

    std::vector<std::string> playArgs = {m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                         "--screenshot", QZ_NPM_DIR, m_chromium, dir};
    playArgs.insert(playArgs.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(playArgs, 300);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        // The player prints "shot" and the movie's place in the list, so a missing picture is
        // reported with the player's output before loading is tried.
        EXPECT_NE(played.out.find("shot " + std::to_string(i)), std::string::npos) << played.out << played.err;
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir + "/" + names[i] + ".png"), wxBITMAP_TYPE_PNG));
        // The probes only mean something at one picture pixel per movie pixel, and a smaller
        // picture would put some of them outside it.
        ASSERT_EQ(shot.GetWidth(), kMoviePixelsWide);
        ASSERT_EQ(shot.GetHeight(), kMoviePixelsHigh);
        for (const SProbe& p : kProbes)
        {
            SCOPED_TRACE(p.what);
            EXPECT_NEAR(shot.GetRed(p.x, p.y), p.r, p.tolerance);
            EXPECT_NEAR(shot.GetGreen(p.x, p.y), p.g, p.tolerance);
            EXPECT_NEAR(shot.GetBlue(p.x, p.y), p.b, p.tolerance);
        }
    }
}

}  // namespace
