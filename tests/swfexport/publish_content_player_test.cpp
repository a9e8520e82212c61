// What the user made is what the player shows, at every target code: a
// library clip placed inside another library clip is drawn, a circle mask
// over two rows of rectangles clips them (and its own fill is not shown), and
// two text fields show the texts their page's frame script gives them.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "player_fixture.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{

using publishtest::AddFrameScript;
using publishtest::AddPage;
using publishtest::AddRect;
using zowx::geom::CPointF;

// Builds one document in memory, publishes it at six target codes, plays the files in a browser
// and judges the screenshots by their pixels. ContentDocument lays out three areas that do not
// overlap: the nested clip left, the fields in the middle, the masked rows right. The layout
// constants serve both to place the items and to tell the pixel checks where to look. All files
// are published and parsed before one player run takes a screenshot of each, and a file's position
// in the name list ties it to its player output.
const int kWidth = 300;
const int kHeight = 100;
const int kFrames = 4;
const int kStopFrame = 2;
// Largest difference allowed in each colour channel, ends included: an expected 255 accepts 215 to
// 255, an expected 0 accepts 0 to 40.
const int kTolerance = 40;

// The circle mask (black fill) over a red and a green row.
const CPointF kMaskCentre(255, 50);
// The circle spans x 230 to 280 and y 25 to 75. Both rows reach past it left and right, which
// leaves row pixels that must be hidden.
const double kMaskRadius = 25;
const int kRowsLeft = 205;
const int kRowsRight = 300;
const CPointF kRedRow(252, 38);
const CPointF kGreenRow(252, 62);
const CPointF kRowSize(96, 20);

struct SField
{
    const char* variable;
    const char* value;
    CPointF centre;
};
const CPointF kFieldBox(90, 30);
const SField kFields[] = {
    {"greeting", "Hello", CPointF(150, 25)},
    {"count", "42 left", CPointF(150, 75)},
};

std::shared_ptr<CZoPage> ClipPage(const std::shared_ptr<CZoDocRoot>& root, int frames)
{
    auto page = CZoPage::Create();
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    root->NewPageId(page);
    return page;
}

// Clips' pages and the items that place them are of one size, so that
// every clip is shown at its own scale.
const CPointF kClipSize(80, 80);

std::shared_ptr<CZoMovieClip> NewClip(const std::shared_ptr<CZoDocRoot>& root, const wxString& title)
{
    auto clip = CZoMovieClip::Create();
    clip->SetPageSize(ZoPageSize(static_cast<int>(kClipSize.x), static_cast<int>(kClipSize.y)));
    clip->SetString(NPropId::kTitle, title);
    clip->SetBool(NPropId::kLoop, true);
    clip->AppendPage(ClipPage(root, kFrames));
    root->AppendEntry(clip);
    return clip;
}

// centre is in the coordinates of the page that receives the item: an 80 x 80 clip at (40, 40)
// fills another clip's page exactly.
std::shared_ptr<CZoMovieClipItem> PlaceClip(const std::shared_ptr<CZoPage>& page,
                                            const std::shared_ptr<CZoMovieClip>& clip, CPointF centre)
{
    auto item = CZoMovieClipItem::Create();
    item->SetMovieClip(clip);
    item->SetFrameCount(kFrames);
    item->SetCenter(centre);
    item->SetSize(kClipSize);
    item->SetOriginalSize(kClipSize);
    page->AppendItem(item);
    return item;
}

std::shared_ptr<CZoLetter> StyleLetter()
{
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, 'A');
    letter->SetInt(NPropId::kLetterSize, 20);
    letter->SetString(NPropId::kLetterFont, "DejaVu Sans");
    letter->SetInt(NPropId::kLetterColor, 0x000000);
    letter->SetDouble(NPropId::kCenterX, -kFieldBox.x / 2);
    letter->SetDouble(NPropId::kCenterY, -kFieldBox.y / 2);
    return letter;
}

std::shared_ptr<CZoDocRoot> ContentDocument()
{
    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    auto page = AddPage(root, kFrames);

    // A blue square in the inner clip, which only the outer clip places.
    auto inner = NewClip(root, "Inner");
    // Colours are written 0xBBGGRR, so 0xFF0000 is blue and 0x0000FF further down is red.
    AddRect(inner->GetPage(0), CPointF(40, 40), 0xFF0000, kFrames);
    auto outer = NewClip(root, "Outer");
    PlaceClip(outer->GetPage(0), inner, CPointF(40, 40));
    // The outer clip covers (5, 10) to (85, 90), so the square's centre (40, 40) lands on (45, 50)
    // of the page.
    PlaceClip(page, outer, CPointF(45, 50));

    // Collects one assignment per field; the first frame's script becomes greeting = "Hello";
    // count = "42 left";
    wxString values;
    for (const SField& f : kFields) {
        auto field = CZoDynamicTextItem::Create();
        field->SetStyleLetter(StyleLetter());
        field->SetString(NPropId::kDynTextVariable, f.variable);
        field->SetCenter(f.centre);
        field->SetSize(kFieldBox);
        field->SetOriginalSize(kFieldBox);
        field->SetFrameCount(kFrames);
        page->AppendItem(field);
        values += wxString::Format("%s = \"%s\"; ", f.variable, f.value);
    }
    AddFrameScript(page, 0, values);

    // The mask comes first; its layer count takes in its own row and the two below.
    auto mask = CZoOvalItem::Create();
    mask->SetCenter(kMaskCentre);
    mask->SetSize(CPointF(2 * kMaskRadius, 2 * kMaskRadius));
    mask->SetDouble(NPropId::kEdgeWidth, 0);
    // The constant does not fit a signed int, hence the cast. Were this black fill drawn, the
    // samples inside the circle would not match their row's colour.
    mask->SetSingleColor(static_cast<int>(0xFF000000u));
    mask->SetFrameCount(kFrames);
    mask->SetMaskLayer(3);
    page->AppendItem(mask);
    AddRect(page, kRedRow, 0x0000FF, kFrames)->SetSize(kRowSize);
    AddRect(page, kGreenRow, 0x00FF00, kFrames)->SetSize(kRowSize);

    AddFrameScript(page, kStopFrame, "trace(\"END\"); stop();");
    root->LinkChildrenToRoot();
    return root;
}

bool Near(const wxImage& shot, int x, int y, int r, int g, int b)
{
    return std::abs(shot.GetRed(x, y) - r) <= kTolerance && std::abs(shot.GetGreen(x, y) - g) <= kTolerance &&
           std::abs(shot.GetBlue(x, y) - b) <= kTolerance;
}

// All three channels must be low, so the greyish edge pixels of black text count up to 99 while
// the pure red, green and blue of the other items do not.
bool Dark(const wxImage& shot, int x, int y)
{
    return shot.GetRed(x, y) < 100 && shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100;
}

// What the player shows where the rows lie: inside the circle (two pixels
// in from its edge) the row's colour, outside it (two pixels out) white.
std::vector<std::string> MaskMisses(const wxImage& shot)
{
    std::vector<std::string> misses;
    for (const CPointF& row : {kRedRow, kGreenRow}) {
        const bool red = row.y == kRedRow.y;
        for (int y = static_cast<int>(row.y - kRowSize.y / 2) + 2; y < row.y + kRowSize.y / 2 - 2; y += 2)
            for (int x = kRowsLeft + 2; x < kRowsRight - 2; x += 2) {
                // Measured from the pixel's middle. Pixel (255, 44) is about 5.5 away and must be
                // red; (207, 30) is about 51 away and must be white.
                const double d = std::hypot(x + 0.5 - kMaskCentre.x, y + 0.5 - kMaskCentre.y);
                bool ok = true;
                // Distances from 23 to 27 are skipped, because smoothing blends the colours along
                // the circle's edge.
                if (d < kMaskRadius - 2)
                    ok = red ? Near(shot, x, y, 255, 0, 0) : Near(shot, x, y, 0, 255, 0);
                else if (d > kMaskRadius + 2)
                    ok = Near(shot, x, y, 255, 255, 255);
                else
                    continue;
                if (!ok) {
                    std::ostringstream s;
                    // The channels are unsigned char; without int() the stream would write them as
                    // characters.
                    s << "(" << x << ", " << y << ") " << int(shot.GetRed(x, y)) << " " << int(shot.GetGreen(x, y))
                      << " " << int(shot.GetBlue(x, y));
                    misses.push_back(s.str());
                }
            }
    }
    return misses;
}

int CountPixels(const wxImage& shot, const wxRect& box, bool (*test)(const wxImage&, int, int))
{
    int n = 0;
    // GetBottom and GetRight name the last row and column inside the box, so both loops include
    // them. The box must lie within the image.
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            n += test(shot, x, y);
    return n;
}

bool Blue(const wxImage& shot, int x, int y)
{
    return Near(shot, x, y, 0, 0, 255);
}

class ContentPlayer : public publishtest::CPlayerTest
{
};

TEST_F(ContentPlayer, NestedClipsMasksAndFieldsShowAtEveryCode)
{
    const char* keep = std::getenv("QZ_KEEP_SHOTS");
    swftest::TempDir temp;
    // A set and non-empty variable names a folder where the movies and screenshots stay for
    // inspection; nothing here creates it.
    const std::string dir = keep && *keep ? keep : temp.path();
    const auto root = ContentDocument();
    const int codes[] = {11, 50, 60, 70, 80, 90};
    std::vector<std::string> names;
    for (int code : codes) {
        names.push_back("content" + std::to_string(code) + ".swf");
        // A new publisher for each code keeps the reason and the problems reported below those of
        // that code.
        CSwfPublish publish(root);
        ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(dir + "/" + names.back()), root, code, 0))
            << code << ": " << publish.GetFailureReason();
        // The streamed message is evaluated on failure alone, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(publish.GetProblems().empty()) << publish.GetProblems().front();
    }
    {
        const std::string faults = publishtest::CheckWithOutsideParsers(m_node, dir, names);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    // The size is written out here and has to equal kWidth x kHeight, which the checks on the
    // loaded image enforce.
    std::vector<std::string> args = {m_node,
                                     std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot",
                                     "--errors",
                                     "--size",
                                     "300x100",
                                     QZ_NPM_DIR,
                                     m_chromium,
                                     dir};
    args.insert(args.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(args, 400);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    // The player numbers its output lines by the order of the file arguments, so index i stands
    // for names[i].
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string n = std::to_string(i);
        ASSERT_NE(played.out.find("shot " + n), std::string::npos) << played.out << played.err;
        EXPECT_EQ(played.out.find("error " + n + " "), std::string::npos) << played.out;
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir + "/" + names[i] + ".png"), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shot.GetWidth(), kWidth);
        ASSERT_EQ(shot.GetHeight(), kHeight);

        // The inner clip's blue square (40 x 30), left of the fields.
        EXPECT_GT(CountPixels(shot, wxRect(0, 0, 100, kHeight), Blue), 40 * 30 / 2) << "the inner clip is drawn";

        const std::vector<std::string> misses = MaskMisses(shot);
        EXPECT_TRUE(misses.empty()) << misses.size() << " pixels of the masked rows differ, the first "
                                    << misses.front();

        for (const SField& f : kFields) {
            SCOPED_TRACE(f.variable);
            const wxRect box(static_cast<int>(f.centre.x - kFieldBox.x / 2),
                             static_cast<int>(f.centre.y - kFieldBox.y / 2), static_cast<int>(kFieldBox.x),
                             static_cast<int>(kFieldBox.y));
            EXPECT_GT(CountPixels(shot, box, Dark), 30) << "the field's text is shown";
        }
    }
}

}  // namespace
