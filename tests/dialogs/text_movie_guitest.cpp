// A text of two styles typed in the text dialog, drawn by the engine (as the
// stage draws it) and played from the published movie in the browser
// player: each style's letters stand in their colour, at the height their
// size gives. Needs node, chromium and the npm helpers (tests/support).
#include "dialogs/TextItemDialogs.h"
#include "engine/PageImage.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "platform/fonts/fontface.h"
#include "platform/fonts/fontservice.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/require_tool.h"
#include "tests/swfexport/publish_util.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <iostream>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>

namespace
{

using dialogtest::FocusOn;
using dialogtest::PumpUntil;

typedef zowx::CZoLetterTypes::CLetter CLetter;
const wxString kSans = "DejaVu Sans";
// The runner's player is 200 x 100 pixels.
const int kWidth = 200;
const int kHeight = 100;
const int kPageFrames = 4;
const int kStopFrame = 2;
// The text's top-left corner on the page.
const double kLeft = 10;
const double kTop = 15;
// Letter sizes in pixels of the two styles: 40 and 20 points at 96 dpi.
const int kBigSize = 53;
const int kSmallSize = 27;
// A pixel counts as red or blue when its own channel is above and the
// others below these (edges are blended with the white page).
const int kStrong = 160;
const int kWeak = 110;
// How far a style's ink height may lie from its glyphs' height.
const int kHeightSlack = 3;

// The box of the pixels of one colour: red (channel 0) or blue (2).
wxRect InkOf(const wxImage& image, int channel)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int c[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
            bool match = c[channel] > kStrong;
            for (int other = 0; other < 3; ++other)
                if (other != channel)
                    match = match && c[other] < kWeak;
            if (match)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        }
    return box;
}

class TextMovieTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        qztest::CFrameTest::SetUp();
        QZ_REQUIRE_TOOL("node");
        QZ_REQUIRE_TOOL("chromium");
        for (const char* package : {"@ruffle-rs/ruffle/ruffle.js", "playwright-core/index.mjs"})
            QZ_REQUIRE_NPM(package);
        m_frame->Show();
    }

    // Types with real key presses into the dialog's field.
    static void Type(CTextDialogBase2& dialog, const char* text)
    {
        zowx::MyRichTextCtrl* field = dialog.GetField();
        FocusOn(field);
        const long before = field->GetLastPosition();
        wxUIActionSimulator().Text(text);
        ASSERT_TRUE(PumpUntil([&] { return field->GetLastPosition() == before + long(strlen(text)); }));
    }
    // The style controls as the user sets them before typing.
    static void SetControls(CTextDialogBase2& dialog, bool bold, int points, const wxColour& colour)
    {
        dialog.GetBoldBox()->SetValue(bold);
        dialog.ApplyBold(bold);
        dialog.GetSizeField()->SetText(wxString::Format("%d", points));
        dialog.ApplySizeText(wxString::Format("%d", points));
        dialogtest::PickColour(*dialog.GetColourButton(), colour);
    }
};

TEST_F(TextMovieTest, TwoStylesStandInTheirColoursAndSizesOnTheStageAndInTheMovie)
{
    if (zowx::GetPointsPerPixel() != 0.75)
        GTEST_SKIP() << "the sizes are for a screen of 96 dpi";
    auto face = NFonts::CFontService::GetShared().FindFace(kSans.utf8_string(), false, false);
    auto boldFace = NFonts::CFontService::GetShared().FindFace(kSans.utf8_string(), true, false);
    ASSERT_NE(face, nullptr);
    if (face->IsFallback())
        GTEST_SKIP() << "DejaVu Sans is not installed";

    CNewTextDialog2 dialog;
    ASSERT_TRUE(dialog.Create(m_frame));
    dialog.Show();
    PumpUntil([&] { return dialog.IsShownOnScreen(); });
    wxComboBox* list = dialog.GetFontList();
    list->SetSelection(list->FindString(kSans, true));
    dialog.ApplyFace(kSans);
    SetControls(dialog, true, 40, wxColour(255, 0, 0));
    Type(dialog, "HH");
    SetControls(dialog, false, 20, wxColour(0, 0, 255));
    Type(dialog, "HH");
    const auto item = dialog.BuildTextItem(true);
    dialog.Hide();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item->GetLetter(i)->GetInt(NPropId::kLetterSize), i < 2 ? kBigSize : kSmallSize);
        EXPECT_EQ(item->GetLetter(i)->GetInt(NPropId::kLetterColor), i < 2 ? 0x0000FF : 0xFF0000);
        EXPECT_EQ(item->GetLetter(i)->GetInt(NPropId::kLetterStyle), i < 2 ? 1 : 0);
    }

    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    auto page = publishtest::AddPage(root, kPageFrames);
    const auto centre = item->GetCenter();
    item->SetCenter(CZoTextItem::TPoint(centre.x + kLeft, centre.y + kTop));
    item->SetFrameCount(kPageFrames);
    page->AppendItem(item);
    publishtest::AddFrameScript(page, kStopFrame, "trace(\"END\"); stop();");

    const std::string dir = std::string(QZ_BINARY_DIR) + "/text_movie_shots";
    wxFileName::Mkdir(wxString::FromUTF8(dir), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CSwfPublish publisher(root);
    ASSERT_TRUE(publisher.Publish(std::nullopt, root, wxString::FromUTF8(dir + "/text.swf"), root, 80, 0))
        << publisher.GetFailureReason();
    const SProcessResult played =
        RunProcess({qztest::FindTool("node"), std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                    "--screenshot", QZ_NPM_DIR, qztest::FindTool("chromium"), dir, "text.swf"},
                   200);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    ASSERT_NE(played.out.find("shot 0"), std::string::npos) << played.out << played.err;
    wxImage movie;
    ASSERT_TRUE(movie.LoadFile(wxString::FromUTF8(dir + "/text.swf.png"), wxBITMAP_TYPE_PNG));

    wxImage stage;
    NImageBuilder::RenderPageToImage(stage, root, zowx::geom::CPointF(kWidth, kHeight), false, 0, 0, root, page,
                                     kStopFrame);
    ASSERT_TRUE(stage.IsOk());
    stage.SaveFile(wxString::FromUTF8(dir + "/stage.png"), wxBITMAP_TYPE_PNG);

    // The ink of an H is its glyph box: the cap height at the letter's size.
    const int bigHeight = static_cast<int>(boldFace->GetGlyphMetrics('H', kBigSize).height + 0.5);
    const int smallHeight = static_cast<int>(face->GetGlyphMetrics('H', kSmallSize).height + 0.5);
    for (const auto& [name, picture] : {std::pair<const char*, const wxImage&>{"stage", stage}, {"movie", movie}}) {
        SCOPED_TRACE(name);
        const wxRect red = InkOf(picture, 0), blue = InkOf(picture, 2);
        std::cout << name << ": red ink " << red.width << " x " << red.height << " at " << red.x << "," << red.y
                  << "; blue ink " << blue.width << " x " << blue.height << " at " << blue.x << "," << blue.y
                  << "; H heights " << bigHeight << " and " << smallHeight << "\n";
        ASSERT_FALSE(red.IsEmpty());
        ASSERT_FALSE(blue.IsEmpty());
        EXPECT_NEAR(red.height, bigHeight, kHeightSlack);
        EXPECT_NEAR(blue.height, smallHeight, kHeightSlack);
        EXPECT_LT(red.GetRight(), blue.GetLeft()) << "the red letters come first";
        EXPECT_NEAR(red.GetBottom(), blue.GetBottom(), kHeightSlack) << "one baseline";
        EXPECT_GE(red.x, kLeft - 1) << "the text starts at its place";
        EXPECT_LE(red.x, kLeft + 8);
    }
}

}  // namespace
