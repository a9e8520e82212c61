// The colour picker value, its renderer, the button and the two popups:
// pixel tables for the four kinds, the button's geometry, where a popup
// goes, when the picked event is sent, and what the popups remember.
#include "dialogs/ColorPickerDialog.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

// Failures show colours as their channels.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

namespace
{

// Leaves the image's alpha out, so the result is an opaque colour and compares equal to constants
// such as *wxRED.
wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The defaults describe a value with one opaque colour. Colour 2 is then an invalid wxColour, not
// black, and that difference decides whether a gradient can be drawn.
SColorPickerValue Value(std::uint32_t kind, const wxColour& one, std::uint8_t alpha1 = 255,
                        const wxColour& two = wxColour(), std::uint8_t alpha2 = 255, float angle = 0)
{
    SColorPickerValue value;
    value.kind = kind;
    value.colour1 = one;
    value.alpha1 = alpha1;
    value.colour2 = two;
    value.alpha2 = alpha2;
    value.angle = angle;
    return value;
}

// The frame is green, a colour that no value in these tests is drawn with, so a green pixel can
// come only from the frame.
wxImage Draw(int width, int height, const SColorPickerValue& value, bool frame = false)
{
    return DrawColorPickerValue(width, height, value, 3, frame, *wxGREEN).ConvertToImage();
}

TEST(ColorPickerValue, ComparesEveryFieldAndAnglesWithinATolerance)
{
    const SColorPickerValue a = Value(kColorPickerSolid, *wxRED, 255, *wxBLUE);
    SColorPickerValue b = a;
    EXPECT_EQ(a, b);
    b.colour2 = *wxGREEN;
    EXPECT_NE(a, b) << "colour 2 counts even for a solid value";
    b = a;
    // The two angles enclose the tolerance: a difference of 0.000009 still counts as equal,
    // 0.00002 does not.
    b.angle = 0.000009f;
    EXPECT_EQ(a, b);
    b.angle = 0.00002f;
    EXPECT_NE(a, b);
    // A value fresh from its constructor is not drawable, nor is a gradient without its second
    // colour, nor an unknown kind even with both colours. The renderer still gives the new value a
    // picture: the table below expects a white box with a black outline and a diagonal.
    EXPECT_FALSE(IsDrawableColorPickerValue(SColorPickerValue()));
    EXPECT_FALSE(IsDrawableColorPickerValue(Value(kColorPickerLinear, *wxRED)));
    EXPECT_FALSE(IsDrawableColorPickerValue(Value(4, *wxRED, 255, *wxBLUE)));
    EXPECT_TRUE(IsDrawableColorPickerValue(Value(kColorPickerSolid, *wxRED)));
}

TEST(ColorPickerValue, RendererPixelTable)
{
    // The colour of the darker squares that show through a transparent value. At opacity 128 black
    // over a white square leaves 255 * 127 / 255 = 127, the value in the half opaque row.
    const wxColour grey(191, 191, 191);
    // The linear rows follow from a step of 255 / 60 = 4.25 per column. Column 0 is already one
    // step in, so red is 250.75 cut to 250 and blue 4.25 cut to 4; column 59 is the sixtieth step
    // and so exactly blue. Rows that leave out the tolerance get 0, an exact comparison.
    struct
    {
        const char* name;
        SColorPickerValue value;
        int width, height;
        bool frame;
        int x, y;
        wxColour expected;
        int tolerance = 0;  // the toolkit smooths the diagonal lines
    } cases[] = {
        {"new value: black outline", SColorPickerValue(), 20, 10, false, 0, 5, *wxBLACK},
        {"new value: white inside", SColorPickerValue(), 20, 10, false, 10, 2, *wxWHITE},
        {"new value: the diagonal", SColorPickerValue(), 20, 11, false, 10, 5, *wxBLACK, 8},
        {"kind 0 ignores opacity", Value(kColorPickerPlain, *wxRED, 0), 20, 10, false, 10, 5, *wxRED},
        {"kind 1 transparent: white cell", Value(kColorPickerSolid, *wxRED, 0), 20, 10, false, 1, 1, *wxWHITE},
        {"kind 1 transparent: grey cell", Value(kColorPickerSolid, *wxRED, 0), 20, 10, false, 4, 1, grey},
        {"kind 1 transparent: white again", Value(kColorPickerSolid, *wxRED, 0), 20, 10, false, 4, 4, *wxWHITE},
        {"kind 1 opaque", Value(kColorPickerSolid, *wxRED), 20, 10, false, 4, 1, *wxRED},
        {"kind 1 half over white", Value(kColorPickerSolid, *wxBLACK, 128), 20, 10, false, 1, 1,
         wxColour(127, 127, 127)},
        {"kind 1 framed", Value(kColorPickerSolid, *wxRED), 20, 10, true, 0, 5, *wxGREEN},
        {"kind 1 framed, right edge", Value(kColorPickerSolid, *wxRED), 20, 10, true, 19, 5, *wxGREEN},
        // Red to blue over 60 columns: column 0 one step past red, the last
        // exactly blue.
        {"linear 0: first column", Value(kColorPickerLinear, *wxRED, 255, *wxBLUE), 60, 20, false, 0, 10,
         wxColour(250, 0, 4)},
        {"linear 0: last column", Value(kColorPickerLinear, *wxRED, 255, *wxBLUE), 60, 20, false, 59, 10, *wxBLUE},
        {"concentric: centre", Value(kColorPickerConcentric, *wxRED, 255, *wxBLUE), 40, 20, false, 20, 10, *wxRED},
        {"concentric: corner", Value(kColorPickerConcentric, *wxRED, 255, *wxBLUE), 40, 20, false, 0, 0, *wxBLUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage image = Draw(c.width, c.height, c.value, c.frame);
        ASSERT_EQ(image.GetWidth(), c.width);
        const wxColour got = Pixel(image, c.x, c.y);
        // Exact rows compare the whole colour. The others compare channel by channel, as a
        // smoothed line pixel may be off by a few levels in each.
        if (c.tolerance == 0) {
            EXPECT_EQ(got, c.expected);
        } else {
            EXPECT_NEAR(got.Red(), c.expected.Red(), c.tolerance);
            EXPECT_NEAR(got.Green(), c.expected.Green(), c.tolerance);
            EXPECT_NEAR(got.Blue(), c.expected.Blue(), c.tolerance);
        }
    }
}

TEST(ColorPickerValue, LinearAtNinetyDegreesRunsTopToBottomAndConcentricCornersFallShort)
{
    const float quarter = static_cast<float>(M_PI / 2);
    const wxImage down = Draw(30, 30, Value(kColorPickerLinear, *wxRED, 255, *wxBLUE, 255, quarter));
    // Each row is compared with its own pixel at x = 0, so a gradient that leans sideways fails
    // even if its top and bottom are right.
    for (int y : {0, 15, 29})
        for (int x : {1, 29})
            EXPECT_NEAR(down.GetBlue(x, y), down.GetBlue(0, y), 1) << "row " << y << " is uniform";
    // The limits are not 0 and 255 because the first row is already one step in: 255 / 30 = 8.5,
    // which is below 10.
    EXPECT_LT(down.GetBlue(0, 0), 10);
    EXPECT_GT(down.GetBlue(0, 29), 245);

    // The centre is pixel (20, 10), so with even sizes the corners are not equally far away: (0,
    // 0) is about 22.4 pixels off, (39, 19) about 21.0. The table above expects full blue at (0,
    // 0), and the nearer corners stay a little below it.
    const wxImage round = Draw(40, 20, Value(kColorPickerConcentric, *wxRED, 255, *wxBLUE));
    for (const wxPoint corner : {wxPoint(39, 0), wxPoint(0, 19), wxPoint(39, 19)}) {
        EXPECT_LT(round.GetBlue(corner.x, corner.y), 255) << corner.x << "," << corner.y;
        EXPECT_GT(round.GetBlue(corner.x, corner.y), 200);
    }
}

TEST(ColorPickerButton, GeometryOfItsBitmap)
{
    // The bitmap is the button less 6 in each direction, 60 - 6 by 20 - 6. The swatch takes 42 of
    // the 54 columns and leaves the last 12 to the triangle.
    const SColorPickerButtonLayout layout = GetColorPickerButtonLayout(wxSize(60, 20), 6, 6, 6);
    EXPECT_EQ(layout.bitmap, wxSize(54, 14));
    EXPECT_EQ(layout.swatchWidth, 42);
    // The tip is at x = 54 - 6 = 48 and the upper edge reaches 3 to each side of it, from 45 to
    // 51. The tip lies 3 rows lower. The same subtraction on a button of 8 by 4 would give 2 by
    // -2, which is why the last check expects a minimum size.
    EXPECT_EQ(layout.triangle[0], wxPoint(45, 6));
    EXPECT_EQ(layout.triangle[1], wxPoint(51, 6));
    EXPECT_EQ(layout.triangle[2], wxPoint(48, 9)) << "point down, centred 6 from the right";
    EXPECT_EQ(GetColorPickerButtonLayout(wxSize(40, 20), 6, 6, 0).swatchWidth, 33);
    EXPECT_EQ(GetColorPickerButtonLayout(wxSize(8, 4), 6, 6, 6).bitmap, wxSize(12, 6)) << "never below the arrow";
}

TEST(ColorPickerButton, PopupPlaces)
{
    const wxRect work(0, 0, 1000, 800);
    const wxSize popup(200, 300);
    const wxSize anchor(60, 20);
    // Edges are the last pixel inside a rectangle, hence the odd numbers. Below is 100 + 20 - 1 =
    // 119; above is 700 - 300 = 400; right aligned is 900 + 60 - 1 - 200 = 759. The popup of
    // height 560 fits neither below nor above, so it goes to x = 100 + 60 - 1 = 159 and y = 799 -
    // 560 = 239. The last one is centred: (1000 - 990) / 2 = 5.
    struct
    {
        const char* name;
        wxPoint at;
        wxSize popup;
        wxPoint expected;
    } cases[] = {
        {"below, left edges aligned", {100, 100}, popup, {100, 119}},
        {"above near the bottom", {100, 700}, popup, {100, 400}},
        {"below, right edges aligned near the right", {900, 100}, popup, {759, 119}},
        {"to the right, against the bottom edge", {100, 250}, wxSize(200, 560), {159, 239}},
        {"centred when nothing fits", {400, 300}, wxSize(990, 790), {5, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePopupPosition(work, c.at, anchor, c.popup), c.expected) << c.name;
}

// ---- The button with scripted popups -------------------------------------------------

class CScriptedPopups : public IColorPickerPopups
{
public:
    // The pick is fixed in advance, so what the button receives does not depend on any dialog
    // contents.
    explicit CScriptedPopups(SColorPickerValue pick) : m_pick(pick) {}
    wxDialog* CreatePopup(wxWindow* button, const SColorPickerValue& value) override
    {
        // Stays -1 until the button asks for a popup, and then tells which kind of value the
        // button handed over.
        shownKind = int(value.kind);
        return new wxDialog(button, wxID_ANY, "popup");
    }
    SColorPickerValue GetPickedValue(wxDialog*) const override { return m_pick; }
    int shownKind = -1;

private:
    SColorPickerValue m_pick;
};

// Ends every modal dialog at once with the answer.
class CAnswer : public wxModalDialogHook
{
public:
    // The hook is active from construction to destruction and applies to every modal dialog in
    // that time, so the tests keep it in a block around a single click.
    explicit CAnswer(int answer) : m_answer(answer) { Register(); }
    ~CAnswer() override { Unregister(); }
    // Any result other than wxID_NONE makes ShowModal return it at once without showing the
    // dialog. No event loop runs, and the button sees the answer as if a user had given it.
    int Enter(wxDialog*) override { return m_answer; }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

class ColorPickerButtonTest : public qztest::CFrameTest
{
protected:
    // The popups are set for the whole program, not for one button, so they are reset here or the
    // next test would still get the scripted ones. This happens while the frame with its buttons
    // still exists.
    void TearDown() override
    {
        SetColorPickerPopups(nullptr);
        qztest::CFrameTest::TearDown();
    }
    // The event is processed before the call returns, and so are the popup, its answer and the
    // event the button sends. The checks can follow directly.
    void Click(CColorPickerButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(ColorPickerButtonTest, AnEventOnlyAfterOkCarryingTheNewValue)
{
    const SColorPickerValue red = Value(kColorPickerSolid, *wxRED, 128);
    // The plain pointer is kept to read shownKind later; ownership goes to the unique_ptr on the
    // next line, so the test must not delete it.
    auto* popups = new CScriptedPopups(red);
    SetColorPickerPopups(std::unique_ptr<IColorPickerPopups>(popups));
    auto* button = CreateSolidColorPickerButton(*wxBLUE, m_frame, 77);
    EXPECT_EQ(button->GetSize(), wxSize(40, 20));
    // The button starts solid and opaque with no second colour, which is just what Value builds
    // from its defaults.
    EXPECT_EQ(button->GetValue(), Value(kColorPickerSolid, *wxBLUE));
    std::vector<SColorPickerValue> received;
    m_frame->Bind(
        EVT_BUTTON_COLOR_PICKER,
        [&](CButtonColorPickerEvent& e) {
            received.push_back(e.GetValue());
            // A queued copy keeps the value.
            std::unique_ptr<wxEvent> copy(e.Clone());
            EXPECT_EQ(static_cast<CButtonColorPickerEvent&>(*copy).GetValue(), red);
        },
        77);
    {
        CAnswer cancel(wxID_CANCEL);
        Click(button);
    }
    EXPECT_TRUE(received.empty()) << "cancel sends nothing";
    EXPECT_EQ(button->GetColour1(), *wxBLUE);
    {
        CAnswer ok(wxID_OK);
        Click(button);
    }
    EXPECT_EQ(popups->shownKind, int(kColorPickerSolid));
    // One event after two clicks: the cancelled one sent nothing, then or later.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], red);
    EXPECT_EQ(button->GetValue(), red);

    // A plain button takes only colour 1 of the pick.
    auto* plain = new CColorPickerButton(m_frame, 78, wxSize(60, 20), "button");
    plain->SetColour1(*wxWHITE, true);
    {
        CAnswer ok(wxID_OK);
        Click(plain);
    }
    // The pick was solid red at opacity 128. The button keeps its own plain kind and full opacity
    // and takes over the red alone.
    EXPECT_EQ(plain->GetValue(), Value(kColorPickerPlain, *wxRED));
}

// ---- The popups ----------------------------------------------------------------------

class ColorPopupTest : public qztest::CFrameTest
{
protected:
    // The popups remember colours in the global configuration. A file in a directory of the test's
    // own keeps the user's entries out of the results and the test's picks out of the user's
    // settings.
    void SetUp() override
    {
        qztest::CFrameTest::SetUp();
        m_previous = wxConfigBase::Set(
            new wxFileConfig("t", wxString(), m_dir.Path() + "/c.ini", wxString(), wxCONFIG_USE_LOCAL_FILE));
    }
    // Set returns the test's configuration, which is deleted while m_dir still exists; the members
    // go with the fixture, after TearDown.
    void TearDown() override
    {
        delete wxConfigBase::Set(m_previous);
        qztest::CFrameTest::TearDown();
    }
    // Shows the popup modally and runs the step inside its loop.
    int RunModal(wxDialog& dialog, const std::function<void()>& step)
    {
        // CallAfter only queues the step; it runs once ShowModal has started its event loop. The
        // references it captures stay valid because this function is still inside ShowModal then.
        dialog.CallAfter([&] {
            step();
            // A step that closed the dialog itself keeps its own result. Otherwise the dialog is
            // cancelled here so that the test does not hang, which means wxID_OK from RunModal
            // proves that the step ended it.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    }
    // Sends the event to the button itself, from where it travels up to the dialog as a real click
    // does. The id must exist, since the window is used without a check.
    void Press(wxWindow* dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }
    // The format holds a %d for the position in the list. A key that does not exist reads as -1,
    // which no stored colour can be as they are written as positive numbers.
    long Key(const char* format, int i) { return wxConfigBase::Get()->ReadLong(wxString::Format(format, i), -1); }

    CScratchDir m_dir;
    wxConfigBase* m_previous = nullptr;
};

TEST_F(ColorPopupTest, PalettePicksAreRememberedNewestFirstWithoutDuplicates)
{
    EXPECT_EQ(GetDefaultPaletteSize(), 40);
    EXPECT_EQ(GetDefaultPalette()[24], *wxRED);
    {
        CColorPickerDialog empty(m_frame, *wxBLACK, wxString());
        // The recent swatches start at id 1 and would show here if there were any. The palette's
        // 40 swatches start at 9, so 9 + 39 is the last one, present with or without the recent
        // row.
        EXPECT_EQ(empty.FindWindow(1), nullptr) << "no recent row without recent colours";
        EXPECT_NE(empty.FindWindow(9 + 39), nullptr);
    }
    // Nine different picks, then white again.
    for (int pick : {7, 0, 1, 2, 3, 4, 5, 6, 8, 7}) {
        // A pick closes the popup, so each one needs a new dialog, and the list passes from one to
        // the next through the configuration.
        CColorPickerDialog dialog(m_frame, *wxBLACK, wxString());
        EXPECT_EQ(RunModal(dialog, [&] { Press(&dialog, CColorPickerDialog::kFirstPaletteId + pick); }), wxID_OK);
        EXPECT_EQ(dialog.GetColour(), GetDefaultPalette()[size_t(pick)]);
    }
    // The ten picks leave 7, 8, 6, 5, 4, 3, 2, 1, newest first; palette 0 has dropped off the end.
    // So key 1 holds palette 8 and key 7 palette 1. White is 0xFFFFFF, written here as 16777215.
    EXPECT_EQ(Key("/RecentColor/color%d", 0), 16777215L) << "white, moved to the front";
    EXPECT_EQ(Key("/RecentColor/color%d", 1), 0xFFBE8AL) << "palette 8";
    EXPECT_EQ(Key("/RecentColor/color%d", 7), 0xFFFF00L) << "palette 1";
    EXPECT_EQ(Key("/RecentColor/color%d", 8), -1L) << "eight keys at most";

    CColorPickerDialog again(m_frame, *wxBLACK, wxString());
    ASSERT_EQ(again.GetRecentColours().size(), 8u);
    EXPECT_EQ(*again.GetRecentColours()[0], *wxWHITE);
    // The stored number has red, green and blue but no opacity, so a colour read back must come
    // out opaque.
    EXPECT_EQ(again.GetRecentColours()[0]->Alpha(), 255);
    EXPECT_EQ(RunModal(again,
                       [&] {
                           // The popup with its recent row, for a look when QZ_SHOT_DIR names a folder.
                           if (const char* keep = std::getenv("QZ_SHOT_DIR")) {
                               // Lets pending events run so that the popup is painted before the
                               // picture is taken.
                               for (int i = 0; i < 20; ++i)
                                   wxTheApp->Yield(true);
                               wxExecute(wxString("import -window root ") + keep + "/popup-plain.png", wxEXEC_SYNC);
                           }
                           // The second recent swatch is palette 8, the 0xFFBE8A stored under key
                           // 1.
                           Press(&again, CColorPickerDialog::kFirstRecentId + 1);
                       }),
              wxID_OK);
    EXPECT_EQ(again.GetColour(), wxColour(0xFF, 0xBE, 0x8A));
}

TEST_F(ColorPopupTest, ExtendedPopupConversionsAndPages)
{
    // Both directions round to the nearest: 128 * 100 / 255 is 50.2 and gives 50, while 50 % of
    // 255 is 127.5 and gives 128. So these three pairs survive the way there and back.
    for (auto [alpha, percent] : {std::pair<int, int>{0, 0}, {128, 50}, {255, 100}}) {
        EXPECT_EQ(CColorPickerDialogEx::AlphaToPercent(std::uint8_t(alpha)), percent);
        EXPECT_EQ(CColorPickerDialogEx::PercentToAlpha(percent), alpha);
    }
    EXPECT_EQ(CColorPickerDialogEx::RadiansToDegrees(float(M_PI / 4)), 45);

    // A new solid value opens on the solid page, black at 100 %.
    SColorPickerValue fresh;
    fresh.kind = kColorPickerSolid;
    CColorPickerDialogEx solid(m_frame, fresh, wxString());
    RunModal(solid, [&] {
        EXPECT_EQ(solid.GetBookCtrl()->GetSelection(), 0);
        auto* opacity = static_cast<wxComboBox*>(solid.FindWindow(CColorPickerDialogEx::kSolidOpacityId));
        EXPECT_EQ(opacity->GetValue(), "100");
        // SetValue on a combo box sends a text event, so the popup corrects the entry before the
        // next line reads it. 150 becomes 100 and -5 becomes 0.
        opacity->SetValue("150");
        EXPECT_EQ(opacity->GetValue(), "100") << "pulled back into range";
        opacity->SetValue("-5");
        EXPECT_EQ(opacity->GetValue(), "0");
        opacity->SetValue("50");
        // A palette click keeps the opacity.
        Press(&solid, CColorPickerDialogEx::kFirstPaletteId + 24);
        // This call takes the fields over into the value and stores the recent colour. RunModal
        // then ends the popup with Cancel, and the checks after it still find both.
        EXPECT_TRUE(solid.TransferDataFromWindow());
    });
    EXPECT_EQ(solid.GetValue(), Value(kColorPickerSolid, *wxRED, 128));
    // The opacity is the top byte, followed by red, green and blue: 50 % is 128, or 0x80, in front
    // of FF0000.
    EXPECT_EQ(Key("/RecentColorEx/solidColor%d", 0), 0x80FF0000L);

    // A linear gradient at 45 degrees; concentric disables the angle.
    const SColorPickerValue linear = Value(kColorPickerLinear, *wxRED, 255, *wxBLUE, 255, float(M_PI / 4));
    CColorPickerDialogEx gradient(m_frame, linear, wxString());
    RunModal(gradient, [&] {
        EXPECT_EQ(gradient.GetBookCtrl()->GetSelection(), 1);
        auto* angle = static_cast<wxComboBox*>(gradient.FindWindow(CColorPickerDialogEx::kAngleId));
        EXPECT_EQ(angle->GetValue(), "45");
        EXPECT_TRUE(angle->IsEnabled());
        angle->SetValue("400");
        EXPECT_TRUE(gradient.TransferDataFromWindow());
        // Unlike the opacity, the angle is neither limited nor wrapped: 400 degrees become about
        // 6.98 radians, not the 0.70 of 40 degrees.
        EXPECT_NEAR(gradient.GetValue().angle, 400 * 0.017453292519943295, 1e-5) << "no range check";
        auto* kind = static_cast<wxComboBox*>(gradient.FindWindow(CColorPickerDialogEx::kKindId));
        kind->SetSelection(1);
        // SetSelection sends no event by itself, so the popup would not notice the new kind. The
        // event is built by hand and given to the combo box.
        wxCommandEvent chosen(wxEVT_COMBOBOX, CColorPickerDialogEx::kKindId);
        chosen.SetEventObject(kind);
        kind->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_FALSE(angle->IsEnabled());
    });
    // Still linear although the box was switched to concentric, because the gradient was stored by
    // the transfer before the switch.
    EXPECT_EQ(Key("/RecentColorEx/gradType%d", 0), long(kColorPickerLinear));
    EXPECT_EQ(Key("/RecentColorEx/gradColor1-%d", 0), 0xFF0000FFL);
    // Key 0 of the solid list comes from the first popup; a gradient stored there by mistake would
    // have filled key 1.
    EXPECT_EQ(Key("/RecentColorEx/solidColor%d", 1), -1L) << "the solid list is untouched";

    // The same gradient again, differing in angle by less than the
    // tolerance, does not add a second entry.
    CColorPickerDialogEx same(m_frame, gradient.GetValue(), wxString());
    // The new popup already finds the gradient that the previous one stored. Counting before and
    // after the transfer shows that the second store added nothing.
    EXPECT_EQ(same.GetRecentGradients().size(), 1u);
    RunModal(same, [&] { EXPECT_TRUE(same.TransferDataFromWindow()); });
    EXPECT_EQ(same.GetRecentGradients().size(), 1u);
}

}  // namespace
