// The whole publishing lane in the browser player. Named items are reached by
// name from a frame script, at the place the publisher gives their clips; the
// document of every item kind, published for every player code, plays with
// its frame scripts in order, without unexpected console messages, and shows
// at its stop frame what the engine draws there. All movies play in one
// browser run. Needs node, chromium, ffmpeg and the npm helpers.
#include "every_kind_document.h"
#include "player_fixture.h"
#include "publish_util.h"

#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <typeinfo>

namespace
{

using publishtest::AddFrameScript;
using publishtest::AddPage;
using publishtest::AddRect;
using zowx::geom::CPointF;

// The player is shown at the documents' size.
const int kWidth = 320;
const int kHeight = 240;
const int kPageFrames = 16;
const int kStopFrame = 12;
const int kFlatTolerance = 3;
const int kPictureTolerance = 12;
// A pixel is compared only when the engine's picture is even around it.
const int kEvenRadius = 3;
const int kNamedCodes[] = {11, 20, 70, 80, 90};
const int kEveryCodes[] = {11, 50, 60, 20, 21, 70, 80, 90};
const int kInstanceNamed = 1;


std::shared_ptr<CZoDocRoot> NewRoot()
{
    return publishtest::NewWhiteRoot(kWidth, kHeight);
}

// ---- Named items ------------------------------------------------------------

struct SNamedItem
{
    const char* name;
    CPointF centre;
    CPointF size;
    int colour;
};

// Two widths, so that the clip's shift is seen to follow the item's width.
const SNamedItem kNamedItems[] = {
    {"box", CPointF(70, 50), CPointF(40, 30), 0x0000FF},
    {"wide", CPointF(200, 120), CPointF(100, 20), 0x00A000},
};

const double kPi = 3.14159265358979323846;
const CPointF kTurnedCentre(100, 180);
const CPointF kTurnedSize(60, 20);
const double kTurnedDegrees = 30;

// Named rectangles; the second frame traces their positions as read by name.
std::shared_ptr<CZoDocRoot> NamedDocument()
{
    auto root = NewRoot();
    auto page = AddPage(root, 4);
    wxString script;
    for (const SNamedItem& named : kNamedItems) {
        auto rect = AddRect(page, named.centre, named.colour, 4);
        rect->SetSize(named.size);
        rect->SetInt(NPropId::kInstanceKind, kInstanceNamed);
        rect->SetString(NPropId::kInstanceName, named.name);
        script += wxString::Format("trace(%s._x); trace(%s._y); ", named.name, named.name);
    }
    // A named item with an edge and an action: its fill and edge share its
    // clip, and both must stay in place.
    auto edged = AddRect(page, CPointF(250, 180), 0xA00000, 4);
    edged->SetDouble(NPropId::kEdgeWidth, 3);
    edged->SetInt(NPropId::kInstanceKind, kInstanceNamed);
    edged->SetString(NPropId::kInstanceName, "edged");
    edged->IZoScriptUnitOwner::InsertAt(0, everykind::Unit(NScriptKind::kTriggerClickA, NScriptKind::kActionStop));
    // A turned named item: its clip's origin moves along the item's own axis.
    auto turned = AddRect(page, kTurnedCentre, 0x00A0A0, 4);
    turned->SetSize(kTurnedSize);
    turned->SetRotation(kTurnedDegrees * kPi / 180);
    turned->SetInt(NPropId::kInstanceKind, kInstanceNamed);
    turned->SetString(NPropId::kInstanceName, "turned");
    script += "trace(turned._x); trace(turned._y); ";
    AddFrameScript(page, 1, script + "trace(\"END\"); stop();");
    return root;
}

// ---- The document of every kind ---------------------------------------------

// How a laid-out item's cell is compared with the engine's picture.
enum class ECompare
{
    kFlat,    // solid fills and lines
    kSmooth,  // pictures and gradients, which the two draw with other filters
    // text (other fonts and rasterisers) and video (the engine shows a
    // stand-in picture; the hand-made frames hold no picture data)
    kSkipped,
};

struct SBox
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Holds(int x, int y, int margin = 0) const
    {
        return x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
    }
    // Within the margin of the box's edge, where the two pictures may round
    // the edge differently.
    bool OnEdge(int x, int y, int margin) const { return Holds(x, y, margin) && !Holds(x, y, -margin); }
};

struct SCell
{
    wxString title;
    SBox box;
    ECompare compare;
    // The engine draws a translucent grey box over text, clips, pads and
    // groups for the editor; the player does not.
    SBox shade;
    // When set, only this part of the cell is compared (the engine shows a
    // masked item outside its mask for the editor).
    SBox only;
};

const int kColumns = 5;
const int kCellWidth = 64;
const int kCellHeight = 60;
// The moved items end this far right of their cell's centre.
const double kMoveDistance = 8;

ECompare CompareKind(const std::shared_ptr<CZoItem>& item)
{
    if (std::dynamic_pointer_cast<CZoTextItem>(item) || std::dynamic_pointer_cast<CZoDynamicTextItem>(item) ||
        std::dynamic_pointer_cast<CZoVideoItem>(item))
        return ECompare::kSkipped;
    if (std::dynamic_pointer_cast<CZoImageItem>(item) || std::dynamic_pointer_cast<CZoTileImageItem>(item) ||
        std::dynamic_pointer_cast<CZoTiedItem>(item))
        return ECompare::kSmooth;
    return ECompare::kFlat;
}

const CPointF kItemSize(40, 30);

bool HasBoxShade(const std::shared_ptr<CZoItem>& item)
{
    return std::dynamic_pointer_cast<CZoTextItem>(item) || std::dynamic_pointer_cast<CZoDynamicTextItem>(item) ||
           std::dynamic_pointer_cast<CZoMovieClipItem>(item) || std::dynamic_pointer_cast<CZoDrawingPadItem>(item) ||
           std::dynamic_pointer_cast<CZoTiedItem>(item);
}

// The box of an item of the common size centred at the point.
SBox ItemBox(CPointF centre, CPointF size)
{
    return {static_cast<int>(std::lround(centre.x - size.x / 2)), static_cast<int>(std::lround(centre.y - size.y / 2)),
            static_cast<int>(std::lround(centre.x + size.x / 2)), static_cast<int>(std::lround(centre.y + size.y / 2))};
}

// Puts the item in its own cell at the common size; its moves end a little
// right of the cell's centre; it lasts the whole page.
void PlaceInCell(CZoGeometryItem& item, CPointF centre)
{
    item.SetSize(kItemSize);
    item.SetCenter(centre);
    for (int i = 0; i < item.IZoMoveUnitOwner::GetCount(); ++i) {
        const std::shared_ptr<CZoMoveUnit> move = item.IZoMoveUnitOwner::GetAt(i);
        move->CopyGeometryFrom(item);
        move->SetCenter(CPointF(centre.x + kMoveDistance, centre.y));
    }
    item.SetStartFrame(0);
    item.SetFrameCount(kPageFrames);
    // The page picture would show the moves' ends as ghosts.
    item.SetBool(NPropId::kShowMoveTransition, false);
}

const CPointF kMaskSize(16, 40);

// A small mask over the middle of the oval: the oval shows only inside it.
void MaskTheOval(CZoPage& page)
{
    for (int i = 0; i < page.GetItemCount(); ++i) {
        if (!std::dynamic_pointer_cast<CZoOvalItem>(page.GetItem(i)))
            continue;
        auto mask = CZoRectItem::Create();
        mask->SetSize(kMaskSize);
        mask->SetFrameCount(kPageFrames);
        mask->SetMaskLayer(2);
        page.InsertItem(i, mask);
        return;
    }
}

// The every-kind document with an MP3 sound beside the WAV one, a gradient,
// a mask, its items in cells of a grid, and frame scripts that trace and stop
// at the stop frame.
std::shared_ptr<CZoDocRoot> EveryKindPlayed(const std::vector<uint8_t>& mp3, std::vector<SCell>& cells)
{
    auto root = everykind::EveryKindDocument();
    root->SetPageSize(ZoPageSize(kWidth, kHeight));
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    auto page = root->GetPage(0);
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, kPageFrames);
    auto sound = CZoSoundItem::Create();
    sound->SetData(mp3.data(), static_cast<int>(mp3.size()));
    page->AppendItem(sound);
    MaskTheOval(*page);
    const int secondId = root->GetPage(1)->GetInt(NPropId::kPageId);
    // The clip's oval well inside the clip's page: the engine shows no more
    // of a clip than its page.
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (auto clip = std::dynamic_pointer_cast<CZoMovieClipItem>(page->GetItem(i))) {
            auto oval = std::dynamic_pointer_cast<CZoGeometryItem>(clip->GetMovieClip()->GetPage(0)->GetItem(0));
            oval->SetCenter(CPointF(kWidth / 2.0, kHeight / 2.0));
            oval->SetSize(CPointF(kWidth * 0.7, kHeight * 0.7));
        }
    bool gradient = false;
    int cell = 0;
    std::shared_ptr<CZoGeometryItem> mask;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        const std::shared_ptr<CZoItem> item = page->GetItem(i);
        auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(item);
        if (!geometry)
            continue;
        if (item->IsMask()) {
            mask = geometry;
            continue;
        }
        const int column = cell % kColumns;
        const int row = cell / kColumns;
        ++cell;
        const CPointF centre(kCellWidth * column + kCellWidth / 2.0, kCellHeight * row + kCellHeight / 2.0);
        const CPointF end(centre.x + kMoveDistance, centre.y);
        SCell shown{item->GetString(NPropId::kTitle),
                    {kCellWidth * column, kCellHeight * row, kCellWidth * (column + 1), kCellHeight * (row + 1)},
                    CompareKind(item),
                    {},
                    {}};
        PlaceInCell(*geometry, centre);
        if (HasBoxShade(item))
            shown.shade = ItemBox(end, kItemSize);
        if (!gradient && std::dynamic_pointer_cast<CZoStarPolygonItem>(item)) {
            auto fill = CZoColorGradL::Create();
            fill->SetColors(0xFF0000FF, 0xFFFFFF00, 0);
            std::dynamic_pointer_cast<CZoStarPolygonItem>(item)->SetColor(0, fill);
            shown.compare = ECompare::kSmooth;
            gradient = true;
        }
        // The fixture's pen and pencil lines have no points yet.
        if (std::dynamic_pointer_cast<CZoPencilItem>(item) || std::dynamic_pointer_cast<CZoPenItem>(item)) {
            geometry->SetDouble(NPropId::kLineWidth, 6);
            geometry->AppendListPoint(-15, -8, true);
            geometry->AppendListPoint(0, 8, true);
            geometry->AppendListPoint(15, -8, true);
        }
        if (std::dynamic_pointer_cast<CZoRegPolygonItem>(item))
            geometry->IZoScriptUnitOwner::InsertAt(
                0, everykind::Unit(NScriptKind::kTriggerClickA, NScriptKind::kActionGoToPage, secondId));
        if (mask) {
            mask->SetCenter(end);
            shown.only = ItemBox(end, kMaskSize);
            mask.reset();
        }
        const CZoItem& shownItem = *item;
        shown.title += wxString::Format(" (%s)", typeid(shownItem).name());
        cells.push_back(shown);
    }
    AddFrameScript(page, 6, "trace(\"middle\");");
    AddFrameScript(page, kStopFrame, "trace(\"END\"); stop();");
    root->LinkChildrenToRoot();
    return root;
}

// ---- Comparing pictures -----------------------------------------------------

int Channel(const wxImage& image, int x, int y, int c)
{
    return image.GetData()[3 * (y * image.GetWidth() + x) + c];
}

bool Near(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(Channel(a, ax, ay, c) - Channel(b, bx, by, c)) > tolerance)
            return false;
    return true;
}

std::string Pixel(const wxImage& image, int x, int y)
{
    std::ostringstream s;
    s << Channel(image, x, y, 0) << " " << Channel(image, x, y, 1) << " " << Channel(image, x, y, 2);
    return s.str();
}

struct SCompare
{
    int compared = 0;
    int matched = 0;
    std::string firstMiss;
};

// The player's pixel as the engine shows it with a box shade over it: grey
// (64, 64, 64) at alpha 16.
int Shaded(int value)
{
    return value + static_cast<int>(std::lround((64 - value) * 16 / 255.0));
}

// The pixels of the cell where the engine's picture is even around them, and
// how many of them the player's picture matches within the tolerance.
SCompare CompareCell(const wxImage& engine, const wxImage& player, const SCell& cell, int tolerance)
{
    const int kEdgeMargin = 2;
    SCompare result;
    for (int y = std::max(cell.box.y0, kEvenRadius); y < std::min(cell.box.y1, kHeight - kEvenRadius); y += 2) {
        for (int x = std::max(cell.box.x0, kEvenRadius); x < std::min(cell.box.x1, kWidth - kEvenRadius); x += 2) {
            if (!cell.only.Empty() && !cell.only.Holds(x, y, -kEdgeMargin))
                continue;
            if (!cell.shade.Empty() && cell.shade.OnEdge(x, y, kEdgeMargin))
                continue;
            bool even = true;
            for (int dy = -kEvenRadius; dy <= kEvenRadius && even; ++dy)
                for (int dx = -kEvenRadius; dx <= kEvenRadius && even; ++dx)
                    even = Near(engine, x + dx, y + dy, engine, x, y, tolerance);
            if (!even)
                continue;
            ++result.compared;
            // The shade lies below the item: the engine shows it where the
            // item leaves the background free.
            const bool shaded = !cell.shade.Empty() && cell.shade.Holds(x, y);
            bool plain = true;
            bool underShade = shaded;
            for (int c = 0; c < 3; ++c) {
                const int value = Channel(player, x, y, c);
                plain = plain && std::abs(Channel(engine, x, y, c) - value) <= tolerance;
                underShade = underShade && std::abs(Channel(engine, x, y, c) - Shaded(value)) <= tolerance;
            }
            const bool near = plain || underShade;
            if (near)
                ++result.matched;
            else if (result.firstMiss.empty())
                result.firstMiss = "(" + std::to_string(x) + ", " + std::to_string(y) + ") engine " +
                                   Pixel(engine, x, y) + ", player " + Pixel(player, x, y) +
                                   (shaded ? " under the shade" : "");
        }
    }
    return result;
}

// ---- Publishing and playing -------------------------------------------------

struct SMovie
{
    std::string name;
    int code;
    bool named;
};

// Everything the one browser run gave.
struct SPlayed
{
    std::string dir;
    std::vector<SMovie> movies;
    std::vector<SCell> cells;
    std::shared_ptr<CZoDocRoot> every;
    std::shared_ptr<CZoDocRoot> named;
    SProcessResult result;
    std::string failure;
};

std::vector<uint8_t> MakeMp3(const std::string& dir)
{
    const std::string file = dir + "/tone.mp3";
    std::string log;
    const int rc = swftest::run("'" + qztest::FindTool("ffmpeg") +
                                    "' -v error -y -f lavfi -i 'sine=frequency=330:sample_rate=22050:duration=0.5' "
                                    "-ac 1 -c:a libmp3lame -b:a 64k '" +
                                    file + "' 2>&1",
                                &log);
    return rc == 0 ? swftest::readFile(file) : std::vector<uint8_t>();
}

// Publishes through the movie check (and the same-bytes check) of the
// publish tests and writes the movie to the path; why not, when it failed or
// listed other problems than the expected ones.
std::string Publish(const std::shared_ptr<CZoDocRoot>& root, const std::string& path, int code,
                    const std::vector<wxString>& expectedProblems)
{
    const publishtest::SPublished out = publishtest::PublishChecked(root, code);
    if (!out.ok)
        return "publishing " + path + " failed: " + out.reason.ToStdString();
    if (out.problems != expectedProblems)
        return "publishing " + path + " reported: " +
               (out.problems.empty() ? std::string("nothing") : out.problems.front().ToStdString());
    swftest::writeFile(path, out.bytes);
    return {};
}

void PublishAndPlay(SPlayed& played)
{
    const std::vector<uint8_t> mp3 = MakeMp3(played.dir);
    if (mp3.empty()) {
        played.failure = "ffmpeg made no MP3";
        return;
    }
    played.every = EveryKindPlayed(mp3, played.cells);
    played.named = NamedDocument();
    std::ofstream list(played.dir + "/cells.txt");
    for (const SCell& cell : played.cells)
        list << cell.title << " " << cell.box.x0 << " " << cell.box.y0 << " " << static_cast<int>(cell.compare) << "\n";
    for (int code : kEveryCodes)
        played.movies.push_back({"every" + std::to_string(code) + ".swf", code, false});
    for (int code : kNamedCodes)
        played.movies.push_back({"named" + std::to_string(code) + ".swf", code, true});
    std::vector<std::string> names;
    for (const SMovie& movie : played.movies) {
        played.failure = Publish(movie.named ? played.named : played.every, played.dir + "/" + movie.name, movie.code,
                                 movie.named ? std::vector<wxString>() : everykind::EveryKindProblems(movie.code));
        if (!played.failure.empty())
            return;
        names.push_back(movie.name);
    }
    played.failure = publishtest::CheckWithOutsideParsers(qztest::FindTool("node"), played.dir, names);
    if (!played.failure.empty())
        return;
    std::vector<std::string> args = {qztest::FindTool("node"),
                                     std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot",
                                     "--errors",
                                     "--size",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     QZ_NPM_DIR,
                                     qztest::FindTool("chromium"),
                                     played.dir};
    args.insert(args.end(), names.begin(), names.end());
    played.result = RunProcess(args, 400);
    if (played.result.exitCode != 0)
        played.failure = "the player did not run: " + played.result.out + played.result.err;
}

// The lines the runner printed for movie n that start with the word.
std::vector<std::string> Lines(const SPlayed& played, size_t n, const std::string& word)
{
    std::vector<std::string> lines;
    std::istringstream in(played.result.out);
    const std::string prefix = word + " " + std::to_string(n) + " ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

bool Has(const SPlayed& played, const std::string& line)
{
    std::istringstream in(played.result.out);
    for (std::string got; std::getline(in, got);)
        if (got == line)
            return true;
    return false;
}

wxImage Shot(const SPlayed& played, const SMovie& movie)
{
    wxImage shot;
    shot.LoadFile(wxString::FromUTF8(played.dir + "/" + movie.name + ".png"), wxBITMAP_TYPE_PNG);
    return shot;
}

class LanePlayer : public publishtest::CPlayerTest
{
protected:
    void SetUp() override
    {
        CPlayerTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        QZ_REQUIRE_TOOL("ffmpeg");
    }
};

// Named items are read by name where the publisher placed their clips.
void CheckNamedItems(const SPlayed& played)
{
    wxImage engine;
    NImageBuilder::RenderPageToImage(engine, played.named, CPointF(kWidth, kHeight), false, 0, 0, played.named,
                                     played.named->GetPage(0), 1);
    ASSERT_TRUE(engine.IsOk());
    engine.SaveFile(wxString::FromUTF8(played.dir + "/named_engine.png"), wxBITMAP_TYPE_PNG);
    for (size_t i = 0; i < played.movies.size(); ++i) {
        const SMovie& movie = played.movies[i];
        if (!movie.named)
            continue;
        SCOPED_TRACE(movie.name);
        ASSERT_TRUE(Has(played, "done " + std::to_string(i))) << played.result.out;
        // The clip of a named item has its origin half the item's width left
        // of the item's centre; the item inside is moved back by as much.
        std::vector<std::string> expected;
        for (const SNamedItem& named : kNamedItems) {
            std::ostringstream x, y;
            x << named.centre.x - named.size.x / 2;
            y << named.centre.y;
            expected.push_back(x.str());
            expected.push_back(y.str());
        }
        const std::vector<std::string> traced = Lines(played, i, "trace");
        ASSERT_EQ(traced.size(), expected.size() + 3) << played.result.out;
        EXPECT_EQ(std::vector<std::string>(traced.begin(), traced.begin() + expected.size()), expected);
        // The turned item's clip lies half its width from its centre, along
        // the item's turned axis.
        const double dx = std::atof(traced[expected.size()].c_str()) - kTurnedCentre.x;
        const double dy = std::atof(traced[expected.size() + 1].c_str()) - kTurnedCentre.y;
        EXPECT_NEAR(std::hypot(dx, dy), kTurnedSize.x / 2, 0.1) << dx << " " << dy;
        EXPECT_NEAR(std::fabs(dy), kTurnedSize.x / 2 * std::sin(kTurnedDegrees * kPi / 180), 0.1) << dx << " " << dy;
        EXPECT_LT(dx, 0);
        EXPECT_EQ(traced.back(), "END");
        // ... so that the items are drawn where the engine draws them.
        const wxImage shot = Shot(played, movie);
        ASSERT_TRUE(shot.IsOk());
        const SCell whole{"page", {0, 0, kWidth, kHeight}, ECompare::kFlat, {}, {}};
        const SCompare compare = CompareCell(engine, shot, whole, kFlatTolerance);
        EXPECT_GT(compare.compared, kWidth * kHeight / 8);
        EXPECT_EQ(compare.matched, compare.compared) << compare.firstMiss;
    }
}

// Console messages that do not come from the movie: the browser asks for
// the page's icon, which the runner does not serve, and it lets no sound
// start before the user has touched the page (the player waits for that).
bool Allowed(const std::string& message)
{
    const std::string icon = "/favicon.ico";
    const bool iconMissing = message.rfind("error Failed to load resource", 0) == 0 && message.size() > icon.size() &&
                             message.compare(message.size() - icon.size(), icon.size(), icon) == 0;
    const bool soundWaits = message.rfind("warning The AudioContext was not allowed to start.", 0) == 0;
    return iconMissing || soundWaits;
}

// The every-kind document plays at every code as the engine draws it.
void CheckEveryKind(const SPlayed& played)
{
    wxImage engine;
    NImageBuilder::RenderPageToImage(engine, played.every, CPointF(kWidth, kHeight), false, 0, 0, played.every,
                                     played.every->GetPage(0), kStopFrame);
    ASSERT_TRUE(engine.IsOk());
    engine.SaveFile(wxString::FromUTF8(played.dir + "/every_engine.png"), wxBITMAP_TYPE_PNG);
    // What was compared, for the one who looks at the pictures.
    std::ofstream counts(played.dir + "/compared.txt");
    for (size_t i = 0; i < played.movies.size(); ++i) {
        const SMovie& movie = played.movies[i];
        if (movie.named)
            continue;
        SCOPED_TRACE(movie.name);
        ASSERT_TRUE(Has(played, "done " + std::to_string(i))) << played.result.out;
        for (const std::string& message : Lines(played, i, "console"))
            EXPECT_TRUE(Allowed(message)) << message;
        // The frame scripts in frame order; the page's key and the item's
        // click wait for a user.
        const std::vector<std::string> traced = {"frame", "middle", "END"};
        EXPECT_EQ(Lines(played, i, "trace"), traced);
        const wxImage shot = Shot(played, movie);
        ASSERT_TRUE(shot.IsOk());
        ASSERT_EQ(shot.GetWidth(), kWidth);
        ASSERT_EQ(shot.GetHeight(), kHeight);
        for (const SCell& cell : played.cells) {
            if (cell.compare == ECompare::kSkipped)
                continue;
            SCOPED_TRACE(cell.title.ToStdString());
            const int tolerance = cell.compare == ECompare::kFlat ? kFlatTolerance : kPictureTolerance;
            const SCompare compare = CompareCell(engine, shot, cell, tolerance);
            EXPECT_GT(compare.compared, 0);
            EXPECT_EQ(compare.matched, compare.compared) << compare.firstMiss;
            counts << movie.name << " " << cell.title << ": " << compare.matched << " of " << compare.compared
                   << " pixels match\n";
        }
    }
}

// One browser run for all movies: starting the player is the slow part.
TEST_F(LanePlayer, NamedItemsAndEveryKindPlayAsPublished)
{
    SPlayed played;
    played.dir = std::string(QZ_BINARY_DIR) + "/lane_player";
    std::string log;
    ASSERT_EQ(swftest::run("rm -rf '" + played.dir + "' && mkdir -p '" + played.dir + "'", &log), 0) << log;
    PublishAndPlay(played);
    ASSERT_TRUE(played.failure.empty()) << played.failure;
    {
        SCOPED_TRACE("named items");
        CheckNamedItems(played);
    }
    {
        SCOPED_TRACE("every kind");
        CheckEveryKind(played);
    }
}

}  // namespace
