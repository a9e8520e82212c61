// Texts, pictures and text fields of published documents played in Ruffle:
// a page with a text in DejaVu Sans, a half-transparent picture shown at half
// its size and a tiled picture stops at a chosen frame, where the player's
// pixels must match the engine's own picture of that frame; text fields show
// their variables' values fitted into their boxes, with the scales their
// clips' scripts give. All movies play in one browser run.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "letter_text.h"
#include "player_fixture.h"
#include "publish_util.h"

#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace
{

using publishtest::AddFrameScript;
using publishtest::AddPage;
using zowx::geom::CPointF;

// The runner's player is 200 x 100 pixels.
const int kWidth = 200;
const int kHeight = 100;
const int kPageFrames = 6;
const int kStopFrame = 3;
const char kFace[] = "DejaVu Sans";
const int kTextSize = 24;
const wxString kShownText = "Quorvex";
// Pictures may differ by JPEG coding and smoothing.
const int kPictureTolerance = 12;
// A pixel is dark when each of its channels is below this.
const int kDarkBelow = 128;
const double kLeastOverlap = 0.9;
// The most the movie's text may lie away from the engine's, in pixels.
const double kTextShift = 1.0;

// The picture item: 80 x 60 pixels shown at 40 x 30.
const CPointF kPictureCentre(160, 30);
const CPointF kPictureShown(40, 30);
const int kPictureWidth = 80;
const int kPictureHeight = 60;
// The tiled item: tiles of 12 x 12 in four squares of 6 over 96 x 36.
const CPointF kTilesCentre(130, 78);
const CPointF kTilesArea(96, 36);
const int kTileSide = 12;
const CPointF kTextCentre(55, 30);


std::shared_ptr<CZoDocRoot> NewRoot()
{
    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    return root;
}

const publishtest::SLetterStyle kStyle{kFace, kTextSize, false};

std::shared_ptr<CZoLetter> NewLetter(int code)
{
    return publishtest::NewLetter(code, kStyle);
}

std::shared_ptr<CZoTextItem> AddText(const std::shared_ptr<CZoPage>& page, const wxString& text, CPointF centre)
{
    return publishtest::AddLetterText(page, text, kStyle, centre, kPageFrames);
}

// The picture is made of 2 x 2 blocks, so that shrinking it to half its size
// keeps every block's colour and transparency: block column j has the colour
// BlockColour(j), block row k the opacity BlockAlpha(k), falling from opaque
// at the top to nearly clear at the bottom. The left columns are nearly
// black, the others bright.
const int kDarkColumns = 10;
wxColour BlockColour(int j)
{
    if (j < kDarkColumns)
        return wxColour(j, j, 2 * j);
    return wxColour(4 * j, 60, 230 - 4 * j);
}

int BlockAlpha(int k)
{
    return 255 - 8 * k;
}

wxImage GradientPicture()
{
    wxImage picture(kPictureWidth, kPictureHeight);
    picture.InitAlpha();
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const wxColour c = BlockColour(x / 2);
            picture.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
            picture.SetAlpha(x, y, static_cast<unsigned char>(BlockAlpha(y / 2)));
        }
    return picture;
}

// Four squares: red, green / blue, yellow.
wxImage TilePicture()
{
    wxImage tile(kTileSide, kTileSide);
    const int half = kTileSide / 2;
    tile.SetRGB(wxRect(0, 0, half, half), 220, 30, 30);
    tile.SetRGB(wxRect(half, 0, half, half), 30, 160, 30);
    tile.SetRGB(wxRect(0, half, half, half), 30, 30, 220);
    tile.SetRGB(wxRect(half, half, half, half), 230, 210, 20);
    return tile;
}

std::shared_ptr<CZoDocRoot> StillDocument(CPointF& textSize)
{
    auto root = NewRoot();
    auto page = AddPage(root, kPageFrames);
    textSize = AddText(page, kShownText, kTextCentre)->GetSize();
    auto picture = CZoImageItem::Create();
    picture->SetImage(GradientPicture());
    picture->SetSize(kPictureShown);
    picture->SetCenter(kPictureCentre);
    picture->SetFrameCount(kPageFrames);
    page->AppendItem(picture);
    auto tiles = CZoTileImageItem::Create();
    tiles->SetImage(TilePicture());
    tiles->SetCenter(kTilesCentre);
    tiles->SetSize(kTilesArea);
    tiles->SetFrameCount(kPageFrames);
    page->AppendItem(tiles);
    AddFrameScript(page, kStopFrame, "trace(\"END\"); stop();");
    return root;
}

// Text fields: one in a wide box fitted by its height, one in a narrow box
// fitted by its width.
struct SField
{
    const char* variable;
    const char* value;
    CPointF centre;
    CPointF box;
    // Whether the box's width limits the text, else its height.
    bool byWidth;
};
const SField kFields[] = {
    {"wide", "Quorvex 3", CPointF(100, 22), CPointF(180, 30), false},
    {"narrow", "Fit me in", CPointF(100, 72), CPointF(70, 44), true},
};
// The glyphs' ink spans at least this part of the box in the limiting
// direction (the rest is the field's margins and the line's room).
const double kLeastInkSpan = 0.5;

// For every fitted field: its text, its scales and its own size at 100 %.
const char kTraceFits[] =
    "for (var k in _root) { var c = _root[k]; if (typeof(c) == \"movieclip\" && c.txtfield != undefined) {"
    " var f = c.txtfield; var xs = f._xscale; var ys = f._yscale; f._xscale = 100; f._yscale = 100;"
    " trace(\"fit \" + xs + \" \" + ys + \" \" + f._width + \" \" + f._height + \" \" + f.text);"
    " f._xscale = xs; f._yscale = ys; } }"
    " trace(\"END\"); stop();";

std::shared_ptr<CZoDocRoot> FieldDocument()
{
    auto root = NewRoot();
    auto page = AddPage(root, kPageFrames);
    wxString values;
    for (const SField& f : kFields) {
        auto field = CZoDynamicTextItem::Create();
        // As the text field dialog makes it: the letter at the box's top-left.
        auto style = NewLetter('A');
        style->SetDouble(NPropId::kCenterX, -f.box.x / 2);
        style->SetDouble(NPropId::kCenterY, -f.box.y / 2);
        field->SetStyleLetter(style);
        field->SetString(NPropId::kDynTextVariable, f.variable);
        field->SetString(NPropId::kTitle, f.value);
        field->SetCenter(f.centre);
        field->SetSize(f.box);
        field->SetOriginalSize(f.box);
        field->SetFrameCount(kPageFrames);
        page->AppendItem(field);
        values += wxString::Format("%s = \"%s\"; ", f.variable, f.value);
    }
    AddFrameScript(page, 0, values);
    AddFrameScript(page, kStopFrame, kTraceFits);
    return root;
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < kDarkBelow && image.GetGreen(x, y) < kDarkBelow && image.GetBlue(x, y) < kDarkBelow;
}

wxRect BoxAround(CPointF centre, CPointF size, int margin)
{
    const int left = static_cast<int>(std::floor(centre.x - size.x / 2)) - margin;
    const int top = static_cast<int>(std::floor(centre.y - size.y / 2)) - margin;
    return wxRect(left, top, static_cast<int>(size.x) + 2 * margin, static_cast<int>(size.y) + 2 * margin)
        .Intersect(wxRect(0, 0, kWidth, kHeight));
}

std::string PixelText(const wxImage& image, int x, int y)
{
    std::ostringstream s;
    s << int(image.GetRed(x, y)) << " " << int(image.GetGreen(x, y)) << " " << int(image.GetBlue(x, y));
    return s.str();
}

// Whether every channel of two colours is within the tolerance.
bool Near(const wxImage& a, const wxImage& b, int x, int y, int tolerance)
{
    const unsigned char* pa = a.GetData() + 3 * (y * kWidth + x);
    const unsigned char* pb = b.GetData() + 3 * (y * kWidth + x);
    for (int c = 0; c < 3; ++c)
        if (std::abs(pa[c] - pb[c]) > tolerance)
            return false;
    return true;
}

// The picture's colour data hold the colour composed over black (c x a); a
// player can show them over the white page as meant, c x a + 255 x (1 - a),
// or multiply them by a once more, c x a x a + 255 x (1 - a).
struct SReadings
{
    double meant[3];
    double again[3];
};

SReadings ReadingsOfBlock(int j, int k)
{
    const wxColour c = BlockColour(j);
    const double a = BlockAlpha(k) / 255.0;
    const int channels[3] = {c.Red(), c.Green(), c.Blue()};
    SReadings r;
    for (int i = 0; i < 3; ++i) {
        r.meant[i] = channels[i] * a + 255 * (1 - a);
        r.again[i] = channels[i] * a * a + 255 * (1 - a);
    }
    return r;
}

// The two readings differ by less than this where the picture is compared
// with the engine's.
const double kReadingsAgree = 4;

struct SPictureCheck
{
    int compared = 0;
    int translucentCompared = 0;
    std::vector<std::string> misses;
};

void Miss(SPictureCheck& check, const char* what, int x, int y, const wxImage& engine, const wxImage& shot)
{
    std::ostringstream s;
    s << what << " at (" << x << ", " << y << "): engine " << PixelText(engine, x, y) << ", player "
      << PixelText(shot, x, y);
    check.misses.push_back(s.str());
}

// Inside the shown picture (two pixels in from its edges and from where the
// dark columns meet the bright ones): where the two readings agree, the
// player's pixel within the tolerance of the engine's; elsewhere between the
// two readings, within the tolerance. Inside the tiles: the middle of every
// square within the tolerance of the engine's.
SPictureCheck CheckPictures(const wxImage& engine, const wxImage& shot)
{
    SPictureCheck check;
    const wxRect shown = BoxAround(kPictureCentre, kPictureShown, 0);
    for (int k = 2; k < shown.GetHeight() - 2; ++k)
        for (int j = 2; j < shown.GetWidth() - 2; ++j) {
            if (std::abs(j - kDarkColumns) <= 2)
                continue;
            const int x = shown.GetLeft() + j, y = shown.GetTop() + k;
            const SReadings r = ReadingsOfBlock(j, k);
            bool agree = true, between = true;
            for (int c = 0; c < 3; ++c) {
                agree = agree && std::fabs(r.meant[c] - r.again[c]) < kReadingsAgree;
                const int v = shot.GetData()[3 * (y * kWidth + x) + c];
                between = between && v >= std::min(r.meant[c], r.again[c]) - kPictureTolerance &&
                          v <= std::max(r.meant[c], r.again[c]) + kPictureTolerance;
            }
            if (agree) {
                ++check.compared;
                check.translucentCompared += BlockAlpha(k) < 128;
                if (!Near(engine, shot, x, y, kPictureTolerance))
                    Miss(check, "picture", x, y, engine, shot);
            } else if (!between)
                Miss(check, "picture, between its readings", x, y, engine, shot);
        }
    const wxRect tiles = BoxAround(kTilesCentre, kTilesArea, 0);
    for (int y = tiles.GetTop() + kTileSide / 4; y < tiles.GetBottom(); y += kTileSide / 2)
        for (int x = tiles.GetLeft() + kTileSide / 4; x < tiles.GetRight(); x += kTileSide / 2) {
            ++check.compared;
            if (!Near(engine, shot, x, y, kPictureTolerance))
                Miss(check, "tiles", x, y, engine, shot);
        }
    return check;
}

// How much ink a pixel holds: 0 white, 1 black. The engine's light shade
// behind texts stays under kFaintInk.
typedef std::vector<double> Ink;
const double kFaintInk = 0.1;
const double kInkedAbove = 0.4;

Ink InkOf(const wxImage& image)
{
    Ink ink(size_t(kWidth) * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const unsigned char* p = image.GetData() + 3 * i;
        ink[i] = 1.0 - (p[0] + p[1] + p[2]) / (3.0 * 255.0);
    }
    return ink;
}

double InkAt(const Ink& ink, int x, int y)
{
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? ink[size_t(y) * kWidth + x] : 0.0;
}

// The centre of the ink inside the box, pixels with faint ink left out.
CPointF InkCentre(const Ink& ink, const wxRect& box)
{
    double sum = 0, sx = 0, sy = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
            const double v = InkAt(ink, x, y);
            if (v < kFaintInk)
                continue;
            sum += v;
            sx += v * x;
            sy += v * y;
        }
    return sum > 0 ? CPointF(sx / sum, sy / sum) : CPointF(0, 0);
}

// The ink moved by (dx, dy) pixels, read between pixels linearly.
Ink Moved(const Ink& ink, double dx, double dy)
{
    Ink out(ink.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double sx = x - dx, sy = y - dy;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            out[size_t(y) * kWidth + x] = InkAt(ink, x0, y0) * (1 - fx) * (1 - fy) +
                                          InkAt(ink, x0 + 1, y0) * fx * (1 - fy) +
                                          InkAt(ink, x0, y0 + 1) * (1 - fx) * fy + InkAt(ink, x0 + 1, y0 + 1) * fx * fy;
        }
    return out;
}

// Intersection over union of the inked pixels of two pictures inside a box.
double InkOverlap(const Ink& a, const Ink& b, const wxRect& box)
{
    int both = 0, either = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
            const bool ia = InkAt(a, x, y) > kInkedAbove, ib = InkAt(b, x, y) > kInkedAbove;
            both += ia && ib;
            either += ia || ib;
        }
    return either ? double(both) / either : 0.0;
}

// The scales the fit scripts must give a field of txtX x txtY pixels in a
// box of boundX x boundY: the largest size of the same shape that fits.
std::pair<double, double> ExpectedFit(double txtX, double txtY, double boundX, double boundY)
{
    double newY = boundY;
    double newX = newY * txtX / txtY;
    if (newX > boundX) {
        newX = boundX;
        newY = txtY * newX / txtX;
    }
    return {newX * 100 / txtX, newY * 100 / txtY};
}

// What the player reported as its errors and warnings for the movie, less
// what the field movies cause by design: the player has no font of the
// device font's name and takes one of its own.
std::vector<std::string> PlayerProblems(const std::string& out, int movie, bool fields)
{
    const std::string error = "error " + std::to_string(movie) + " ", warning = "warn " + std::to_string(movie) + " ";
    const std::string allowed[] = {warning + "Unknown device font"};
    std::vector<std::string> problems;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, error.size(), error) != 0 && line.compare(0, warning.size(), warning) != 0)
            continue;
        const bool expected = fields && std::any_of(std::begin(allowed), std::end(allowed), [&](const std::string& a) {
                                  return line.compare(0, a.size(), a) == 0;
                              });
        if (!expected)
            problems.push_back(line);
    }
    return problems;
}

struct STracedFit
{
    double xscale = 0, yscale = 0, width = 0, height = 0;
    std::string text;
};

std::vector<STracedFit> TracedFits(const std::string& out, int movie)
{
    std::vector<STracedFit> fits;
    std::istringstream lines(out);
    const std::string prefix = "trace " + std::to_string(movie) + " fit ";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::istringstream fields(line.substr(prefix.size()));
        STracedFit fit;
        fields >> fit.xscale >> fit.yscale >> fit.width >> fit.height;
        std::getline(fields >> std::ws, fit.text);
        fits.push_back(fit);
    }
    return fits;
}

class TextPlayer : public publishtest::CPlayerTest
{
};

TEST_F(TextPlayer, TextsPicturesAndFieldsPlayAsPublished)
{
    const std::string dir = publishtest::KeptShotFolder("text_player_shots");
    CPointF textSize;
    const auto still = StillDocument(textSize);
    const auto fields = FieldDocument();
    const int stillCodes[] = {11, 70, 80, 90};
    const int fieldCodes[] = {70, 80, 90};
    std::vector<std::string> names;
    const auto publish = [&](const std::shared_ptr<CZoDocRoot>& root, const std::string& name, int code) {
        names.push_back(name);
        CSwfPublish publisher(root);
        const bool ok = publisher.Publish(std::nullopt, root, wxString::FromUTF8(dir + "/" + name), root, code, 0);
        EXPECT_TRUE(ok) << name << ": " << publisher.GetFailureReason();
        EXPECT_TRUE(publisher.GetProblems().empty()) << name << ": " << publisher.GetProblems().front();
        return ok;
    };
    for (int code : stillCodes)
        ASSERT_TRUE(publish(still, "still" + std::to_string(code) + ".swf", code));
    const size_t firstField = names.size();
    for (int code : fieldCodes)
        ASSERT_TRUE(publish(fields, "fields" + std::to_string(code) + ".swf", code));
    {
        const std::string faults = publishtest::CheckWithOutsideParsers(m_node, dir, names);
        EXPECT_TRUE(faults.empty()) << faults;
    }

    std::vector<std::string> args = {m_node,
                                     std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot",
                                     "--errors",
                                     QZ_NPM_DIR,
                                     m_chromium,
                                     dir};
    args.insert(args.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(args, 400);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;

    wxImage engine;
    NImageBuilder::RenderPageToImage(engine, still, CPointF(kWidth, kHeight), false, 0, 0, still, still->GetPage(0),
                                     kStopFrame);
    ASSERT_TRUE(engine.IsOk());
    engine.SaveFile(wxString::FromUTF8(dir + "/engine.png"), wxBITMAP_TYPE_PNG);
    {
        // Only to be looked at: the editor shows the fields' titles, not their values.
        wxImage fieldPicture;
        NImageBuilder::RenderPageToImage(fieldPicture, fields, CPointF(kWidth, kHeight), false, 0, 0, fields,
                                         fields->GetPage(0), kStopFrame);
        if (fieldPicture.IsOk())
            fieldPicture.SaveFile(wxString::FromUTF8(dir + "/engine_fields.png"), wxBITMAP_TYPE_PNG);
    }
    const wxRect textBox = BoxAround(kTextCentre, textSize, 4);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string n = std::to_string(i);
        ASSERT_NE(played.out.find("shot " + n), std::string::npos) << played.out << played.err;
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir + "/" + names[i] + ".png"), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shot.GetWidth(), kWidth);
        ASSERT_EQ(shot.GetHeight(), kHeight);
        const std::vector<std::string> problems = PlayerProblems(played.out, static_cast<int>(i), i >= firstField);
        EXPECT_TRUE(problems.empty()) << problems.front();
        if (i < firstField) {
            const SPictureCheck pictures = CheckPictures(engine, shot);
            EXPECT_GT(pictures.compared, 200);
            EXPECT_GT(pictures.translucentCompared, 50) << "the nearly black columns where the picture is clear";
            EXPECT_TRUE(pictures.misses.empty())
                << pictures.misses.size() << " pixels differ, the first: " << pictures.misses.front();

            // The movie's text sits where the engine draws it up to the
            // engine's baseline, which lies on the whole pixel below the
            // font's ascent; once moved onto each other the glyphs must cover
            // the same pixels.
            const Ink engineInk = InkOf(engine), shotInk = InkOf(shot);
            const CPointF e = InkCentre(engineInk, textBox), p = InkCentre(shotInk, textBox);
            EXPECT_NEAR(e.x, p.x, kTextShift) << "the text's ink across";
            EXPECT_NEAR(e.y, p.y, kTextShift) << "the text's ink down";
            const double overlap = InkOverlap(engineInk, Moved(shotInk, e.x - p.x, e.y - p.y), textBox);
            EXPECT_GT(overlap, kLeastOverlap) << "the text's inked pixels";
            std::cout << names[i] << ": text ink centre engine (" << e.x << ", " << e.y << "), player (" << p.x << ", "
                      << p.y << "); overlap " << InkOverlap(engineInk, shotInk, textBox) << " in place, " << overlap
                      << " moved; " << pictures.compared << " picture pixels compared\n";
            continue;
        }
        const std::vector<STracedFit> fits = TracedFits(played.out, static_cast<int>(i));
        ASSERT_EQ(fits.size(), std::size(kFields)) << played.out;
        for (const SField& f : kFields) {
            SCOPED_TRACE(f.variable);
            const auto fit =
                std::find_if(fits.begin(), fits.end(), [&](const STracedFit& t) { return t.text == f.value; });
            ASSERT_NE(fit, fits.end()) << played.out;
            const auto expected = ExpectedFit(fit->width, fit->height, std::trunc(f.box.x), std::trunc(f.box.y));
            std::cout << names[i] << ": \"" << f.value << "\" of " << fit->width << " x " << fit->height
                      << " scaled to " << fit->xscale << " % x " << fit->yscale << " %\n";
            EXPECT_NEAR(fit->xscale, expected.first, 0.01) << played.out;
            EXPECT_NEAR(fit->yscale, expected.second, 0.01) << played.out;
            // The value is shown inside the box, filling it in the limiting
            // direction, and nothing dark is outside the boxes.
            int inside = 0;
            const wxRect box = BoxAround(f.centre, f.box, 1);
            wxRect ink;
            for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
                for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                    if (Dark(shot, x, y)) {
                        ++inside;
                        ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
                    }
            EXPECT_GT(inside, 50);
            if (f.byWidth)
                EXPECT_GE(ink.GetWidth(), kLeastInkSpan * f.box.x);
            else
                EXPECT_GE(ink.GetHeight(), kLeastInkSpan * f.box.y);
            EXPECT_EQ(std::trunc(f.box.y) * fit->width / fit->height > std::trunc(f.box.x), f.byWidth)
                << "the box limits the text in the direction the case is for";
        }
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool in = false;
                for (const SField& f : kFields)
                    in = in || BoxAround(f.centre, f.box, 1).Contains(x, y);
                outside += !in && Dark(shot, x, y);
            }
        EXPECT_EQ(outside, 0) << "dark pixels outside the fields' boxes";
    }
}

}  // namespace
