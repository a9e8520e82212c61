/*
 * Drives the generated dialogs, their item validators and a stacked choice box through real
 * windows and compares the results with fixed expectations. Layout tests call Build and read
 * positions from the grid bag sizer, without ever going modal. Behaviour tests go through Run,
 * which queues a scripted user action, shows the dialog modally and returns its result code. Items
 * are bound to local variables by pointer, so those locals are declared before the dialog and
 * checked after it closes. Validator tests skip the dialog and attach a validator straight to a
 * control on the test frame.
 */
#include "GuiTestSupport.h"

#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/base/Environment.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/SpinCtrl.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Validators.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

using namespace zowx::GenDialogDetail;
using zowx::CGenDialog;

namespace {

class GenDialog : public qztest::CFrameTest
{
protected:
    // The cast yields null when no grid bag sizer is set, so call this after Build has laid the
    // dialog out, as the tests do.
    wxGridBagSizer* SizerOf(CGenDialog& dialog)
    {
        return dynamic_cast<wxGridBagSizer*>(dialog.GetImpl()->GetSizer());
    }
    // Runs the dialog modally; the action plays the user once it is up.
    // When the action leaves the dialog open it is cancelled.
    int Run(CGenDialog& dialog, std::function<void(wxDialog*)> action)
    {
        // The action has to be queued before ShowModal, because ShowModal does not return until
        // the dialog closes. The lambda keeps its own copies of the pointer and the action, so it
        // does not depend on this frame's variables.
        wxDialog* window = dialog.GetImpl();
        qztest::WhenModal([window, action] {
            action(window);
            if (window->IsModal())
                qztest::Click(window, wxID_CANCEL);
        });
        return dialog.ShowModal(m_frame);
    }
};

// Looks a control up by id and checks its type in one step. A gtest ASSERT cannot be used in a
// function that returns a value, so a mismatch is recorded with the id and null goes back to the
// caller.
template <class T>
T* Control(wxDialog* dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

} // namespace

TEST_F(GenDialog, EmptyDialogHasSeparatorButtonsAndMargin)
{
    CGenDialog dialog;
    // Build creates the window and its layout without showing it modally, which is enough to
    // inspect positions and flags.
    ASSERT_TRUE(dialog.GetImpl()->Build(m_frame));
    wxGridBagSizer* sizer = SizerOf(dialog);
    ASSERT_NE(sizer, nullptr);
    wxStaticLine* line = nullptr;
    for (wxWindow* child : dialog.GetImpl()->GetChildren())
        if (auto* l = dynamic_cast<wxStaticLine*>(child))
            line = l;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetName(), "staticLine");
    // Row 0 stays free and items start at row 1. With no items the separator takes row 1 itself,
    // the buttons row 2 and the bottom margin row 3.
    EXPECT_EQ(sizer->GetItemPosition(line), wxGBPosition(1, 0));
    EXPECT_EQ(sizer->GetItemSpan(line), wxGBSpan(1, 4));
    wxWindow* ok = dialog.GetImpl()->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(dialog.GetImpl()->FindWindow(wxID_CANCEL), nullptr);
    // The buttons sit in a sizer of their own, so the grid position belongs to that nested sizer
    // and not to the OK button.
    ASSERT_NE(ok->GetContainingSizer(), nullptr);
    EXPECT_EQ(sizer->GetItemPosition(ok->GetContainingSizer()), wxGBPosition(2, 1));
    int spacers = 0;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (!item->IsSpacer())
            continue;
        ++spacers;
        // The static cast holds because a wxGridBagSizer stores its children as wxGBSizerItem. The
        // one spacer is the margin under the buttons.
        EXPECT_EQ(static_cast<wxGBSizerItem*>(item)->GetPos(), wxGBPosition(3, 1));
    }
    EXPECT_EQ(spacers, 1);
    // With the minimum equal to the built size, the resizable border lets the user enlarge the
    // dialog but not shrink it below its layout.
    EXPECT_EQ(dialog.GetImpl()->GetMinSize(), dialog.GetImpl()->GetSize());
    EXPECT_TRUE(dialog.GetImpl()->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.GetImpl()->HasFlag(wxCLOSE_BOX));
}

TEST_F(GenDialog, ItemsTakeIdsDownwardsOneRowEach)
{
    wxString text;
    bool flag = false;
    int number = 3;
    CGenDialog dialog;
    // Item n, counted from 0, gets id 32766 - n and row n + 1. Here Name is 32766 in row 1, the
    // spacer 32765 in row 2, Flag 32764 in row 3, Number 32763 in row 4, and the multi-line text
    // fills row 5.
    dialog.Add(NewTextItem("Name", &text))
        .Add(NewSpacer())
        .Add(NewCheckBox("Flag", &flag))
        .Add(new CDlgItem(NewMinMaxValidatorI(&number, 1, 100), "Number", true))
        .Add(NewMultiLineStaticText("one\ntwo"));
    ASSERT_TRUE(dialog.GetImpl()->Build(m_frame));
    wxDialog* window = dialog.GetImpl();
    wxGridBagSizer* sizer = SizerOf(dialog);

    auto* edit = Control<wxTextCtrl>(window, 32766);
    auto* check = Control<wxCheckBox>(window, 32764);
    auto* spin = Control<zowx::CZoSpinCtrl>(window, 32763);
    EXPECT_EQ(window->FindWindow(32765), nullptr) << "the spacer takes an id and places nothing";
    // The casts above only record a failure, so this stops the test before a null control is
    // dereferenced.
    ASSERT_TRUE(edit && check && spin);
    EXPECT_EQ(sizer->GetItemPosition(edit), wxGBPosition(1, 2));
    EXPECT_EQ(sizer->GetItemPosition(check), wxGBPosition(3, 1));
    // A check box carries its own label, so it covers the label column and the control column
    // together.
    EXPECT_EQ(sizer->GetItemSpan(check), wxGBSpan(1, 2));
    EXPECT_EQ(sizer->GetItemPosition(spin), wxGBPosition(4, 2));
    EXPECT_EQ(edit->GetName(), "text");
    EXPECT_EQ(check->GetName(), "check");
    EXPECT_EQ(spin->GetName(), "CZoSpinCtrl");
    EXPECT_EQ(spin->GetMin(), 1);
    EXPECT_EQ(spin->GetMax(), 100);
    // The true passed to CDlgItem asks for right alignment, and for a spin control that has to
    // reach the edit part inside it.
    EXPECT_TRUE(spin->GetEditPart()->HasFlag(wxTE_RIGHT));
    // Labels in column 1, the multi-line text over both columns, then the
    // separator and the buttons.
    int labelsInColumn1 = 0;
    for (wxWindow* child : window->GetChildren()) {
        auto* label = dynamic_cast<wxStaticText*>(child);
        if (!label)
            continue;
        const wxGBPosition pos = sizer->GetItemPosition(label);
        if (label->GetLabel() == "one\ntwo") {
            EXPECT_EQ(pos, wxGBPosition(5, 1));
            EXPECT_EQ(sizer->GetItemSpan(label), wxGBSpan(1, 2));
        } else {
            EXPECT_EQ(pos.GetCol(), 1);
            ++labelsInColumn1;
        }
    }
    // Only Name and Number have separate label windows. Flag's label belongs to its check box,
    // which is not a wxStaticText and is skipped by the loop.
    EXPECT_EQ(labelsInColumn1, 2);
    // Five items fill rows 1 to 5, which leaves row 6 for the separator and row 7 for the buttons.
    EXPECT_EQ(sizer->GetItemPosition(window->FindWindow(wxID_OK)->GetContainingSizer()),
              wxGBPosition(7, 1));
}

TEST_F(GenDialog, TitleDefaultsToTheApplicationName)
{
    CGenDialog untitled;
    // The title is readable before Build, when there is no window yet to ask for it.
    EXPECT_EQ(untitled.GetImpl()->GetTitle(), zowx::GetApplicationName());
    ASSERT_TRUE(untitled.GetImpl()->Build(m_frame));
    // The qualified call goes past any override and reads the title from the toolkit's window,
    // proving that Build passed it on.
    EXPECT_EQ(untitled.GetImpl()->wxDialog::GetTitle(), zowx::GetApplicationName());

    CGenDialog titled;
    titled.SetTitle("Grid Settings");  // before the window exists
    EXPECT_EQ(titled.GetImpl()->GetTitle(), "Grid Settings");
    ASSERT_TRUE(titled.GetImpl()->Build(m_frame));
    EXPECT_EQ(titled.GetImpl()->wxDialog::GetTitle(), "Grid Settings");
    // Once the window exists, a new title has to reach it directly, since Build will not run again
    // to copy it.
    titled.SetTitle("Renamed");
    EXPECT_EQ(titled.GetImpl()->wxDialog::GetTitle(), "Renamed");
}

TEST_F(GenDialog, PlainItemsAlignAsAsked)
{
    wxString a, b;
    CGenDialog dialog;
    // The two items differ in the last argument alone, so the flag checks below depend on nothing
    // else.
    dialog.Add(new CDlgItem(new TGdGenericValidator<wxString>(&a), "Right", true))
        .Add(new CDlgItem(new TGdGenericValidator<wxString>(&b), "Left", false));
    ASSERT_TRUE(dialog.GetImpl()->Build(m_frame));
    EXPECT_TRUE(Control<wxTextCtrl>(dialog.GetImpl(), 32766)->HasFlag(wxTE_RIGHT));
    EXPECT_FALSE(Control<wxTextCtrl>(dialog.GetImpl(), 32765)->HasFlag(wxTE_RIGHT));
}

namespace {

// One of each item, bound to values the tests then check.
struct SBound
{
    wxString text = "before";
    int number = 250;  // outside 1..100
    bool flag = false;
    double fixed = 3.0;
    wxColour colour = wxColour(1, 2, 3);

    void AddTo(CGenDialog& dialog)
    {
        dialog.Add(NewTextItem("Text", &text))
            .Add(new CDlgItem(NewMinMaxValidatorI(&number, 1, 100), "Number", true))
            .Add(NewCheckBox("Flag", &flag))
            .Add(NewSolidColourItem(&colour))
            .Add(NewFixedValueItem(&fixed));
    }
};

// These ids follow from the order of the Add calls in AddTo, counting down from 32766. Inserting
// or moving an item there shifts the ids after it and these constants must change with it.
const int kTextId = 32766, kNumberId = 32765, kFlagId = 32764, kColourId = 32763,
          kFixedId = 32762;

} // namespace

TEST_F(GenDialog, OkWritesEveryVariable)
{
    SBound v;
    CGenDialog dialog;
    v.AddTo(dialog);
    // Collects the texts of message boxes that come up, so the test can check at the end that OK
    // raised none.
    qztest::CMessageBoxAnswerer boxes;
    wxString shownNumber, shownFixed;
    const int rc = Run(dialog, [&](wxDialog* w) {
        // The shown texts are copied while the dialog is up, before the edits below. The number is
        // deliberately left alone, so OK stores what the control already displays.
        shownNumber = Control<zowx::CZoSpinCtrl>(w, kNumberId)->GetText();
        shownFixed = Control<wxTextCtrl>(w, kFixedId)->GetValue();
        EXPECT_EQ(Control<CColorPickerButton>(w, kColourId)->GetColour1(), wxColour(1, 2, 3));
        Control<wxTextCtrl>(w, kTextId)->SetValue("after");
        Control<wxCheckBox>(w, kFlagId)->SetValue(true);
        Control<CColorPickerButton>(w, kColourId)->SetColour1(wxColour(9, 8, 7), true);
        // The leading number is read and the rest ignored, so this text passes validation and
        // stores 12.
        Control<wxTextCtrl>(w, kFixedId)->SetValue("12abc");
        qztest::Click(w, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(shownNumber, "100") << "250 is shown clamped to the range";
    EXPECT_EQ(shownFixed, "3.00");
    EXPECT_EQ(v.text, "after");
    EXPECT_EQ(v.number, 100) << "OK without editing stores the shown value";
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.colour, wxColour(9, 8, 7));
    EXPECT_DOUBLE_EQ(v.fixed, 12.0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(GenDialog, CancelWritesNothing)
{
    SBound v;
    CGenDialog dialog;
    v.AddTo(dialog);
    // Each control gets a valid value different from its variable, so a write on any path through
    // Cancel would show up in the checks. For example, 42 lies within 1..100 and would be stored
    // by OK.
    const int rc = Run(dialog, [&](wxDialog* w) {
        Control<wxTextCtrl>(w, kTextId)->SetValue("edited");
        Control<zowx::CZoSpinCtrl>(w, kNumberId)->GetEditPart()->SetValue("42");
        Control<wxCheckBox>(w, kFlagId)->SetValue(true);
        Control<CColorPickerButton>(w, kColourId)->SetColour1(*wxRED, true);
        Control<wxTextCtrl>(w, kFixedId)->SetValue("7");
        qztest::Click(w, wxID_CANCEL);
    });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(v.text, "before");
    EXPECT_EQ(v.number, 250);
    EXPECT_FALSE(v.flag);
    EXPECT_EQ(v.colour, wxColour(1, 2, 3));
    EXPECT_EQ(v.fixed, 3.0);
}

TEST_F(GenDialog, AnItemWithAFrameworkValidatorIsWrittenOnOk)
{
    wxString own = "before";
    wxString text = "text";
    CGenDialog dialog;
    // The toolkit's own validator type is used here next to one of the program's items, to show
    // that OK transfers both kinds in the same pass.
    dialog.Add(new CDlgItem(new wxGenericValidator(&own), "Own", false));
    dialog.Add(NewTextItem("Text", &text));
    const int rc = Run(dialog, [&](wxDialog* w) {
        EXPECT_EQ(Control<wxTextCtrl>(w, 32766)->GetValue(), "before");
        Control<wxTextCtrl>(w, 32766)->SetValue("after");
        Control<wxTextCtrl>(w, 32765)->SetValue("edited");
        qztest::Click(w, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(own, "after");
    EXPECT_EQ(text, "edited");
}

// Presses OK twice with different failures. The first value is refused with a message, the second
// is refused without one, and in both cases even the valid edits to other items must stay
// unwritten.
TEST_F(GenDialog, RefusedValueKeepsTheDialogOpenAndEveryVariableAsItWas)
{
    SBound v;
    CGenDialog dialog;
    v.AddTo(dialog);
    qztest::CMessageBoxAnswerer boxes;
    bool stayedOpen = false;
    bool stayedOpenSilently = false;
    long selFrom = -1, selTo = -1;
    const int rc = Run(dialog, [&](wxDialog* w) {
        Control<wxTextCtrl>(w, kTextId)->SetValue("edited");
        Control<wxCheckBox>(w, kFlagId)->SetValue(true);
        auto* fixed = Control<wxTextCtrl>(w, kFixedId);
        fixed->SetValue("40000");
        qztest::Click(w, wxID_OK);
        // The state is sampled inside the action, because Run cancels a dialog that is still open
        // as soon as the action returns.
        stayedOpen = w->IsModal();
        // The selection has to be read before the next SetValue replaces the text and the
        // selection with it.
        fixed->GetSelection(&selFrom, &selTo);

        // A value the number item's transfer refuses, after the text and
        // the check box have been read: nothing may be written either.
        fixed->SetValue("5");
        auto* spin = Control<zowx::CZoSpinCtrl>(w, kNumberId);
        // The control now admits 500 while its validator was created for 1..100. Without the wider
        // range the control would bring the value back into bounds and there would be nothing to
        // refuse.
        spin->SetRange(0, 1000);
        spin->GetEditPart()->SetValue("500");
        // The first click has already added a message, so the second is judged by whether the
        // count grows.
        const size_t shown = boxes.messages.size();
        qztest::Click(w, wxID_OK);
        stayedOpenSilently = w->IsModal() && boxes.messages.size() == shown;
    });
    // Neither OK closed the dialog, so this code comes from the cancel click that Run makes at the
    // end.
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(stayedOpenSilently);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], UiStrings::kMsgValueOutOfRange);
    EXPECT_EQ(selFrom, 0);
    // The refused text "40000" has five characters, hence a selection from 0 to 5.
    EXPECT_EQ(selTo, 5) << "the refused field has all of its text selected";
    EXPECT_EQ(v.text, "before");
    EXPECT_FALSE(v.flag);
    EXPECT_EQ(v.number, 250);
    EXPECT_EQ(v.fixed, 3.0);
}

TEST_F(GenDialog, FixedValueShowsTwoDecimalsThatOkAccepts)
{
    auto* text = new wxTextCtrl(m_frame, wxID_ANY);
    struct Case { double target; const char* shown; };
    // Plain rounding would turn 32767.999 into "32768.00", which is above the maximum and would be
    // refused on OK, so it is shown as "32767.99". At the lower end -32767.999 may round to
    // "-32768.00", since that is the minimum itself. -2.125 is an exact tie and goes to the even
    // digit, while the double nearest 0.005 lies slightly above it and rounds up.
    const Case cases[] = {
        {3.0, "3.00"}, {1.5, "1.50"}, {-2.125, "-2.12"}, {0.005, "0.01"},
        {32767.999, "32767.99"}, {2147483647.0 / 65536.0, "32767.99"}, {32767.994, "32767.99"},
        {-32768.0, "-32768.00"}, {-32767.999, "-32768.00"},
        {40000.0, "40000.00"},  // out of range already: shown as it is
    };
    for (const Case& c : cases) {
        double target = c.target;
        CGdFixedValueValidator validator(&target);
        validator.SetWindow(text);
        ASSERT_TRUE(validator.TransferToWindow());
        EXPECT_EQ(text->GetValue(), c.shown) << c.target;
        // Displaying a rounded text must not change the variable, otherwise merely opening a
        // dialog would lose precision.
        EXPECT_EQ(target, c.target);
    }
}

TEST_F(GenDialog, FixedValueAcceptsTheFixedPointRange)
{
    auto* text = new wxTextCtrl(m_frame, wxID_ANY);
    struct Case { const char* text; bool accepted; double stored; };
    // Leading blanks are skipped, trailing text is ignored and text without a number counts as 0.
    // The bounds are inclusive, so -32768 passes and -32768.01 does not. Values that are not
    // finite are refused, including 1e400, which is too large for a double.
    const Case cases[] = {
        {"12abc", true, 12.0},   {"  7.25", true, 7.25},  {"", true, 0.0},
        {"abc", true, 0.0},      {"1e3", true, 1000.0},   {"-32768", true, -32768.0},
        {"32767.99998474121", true, 32767.99998474121},
        {"40000", false, 0},     {"32768", false, 0},     {"-32768.01", false, 0},
        {"nan", false, 0},       {"inf", false, 0},       {"1e400", false, 0},
    };
    qztest::CMessageBoxAnswerer boxes;
    for (const Case& c : cases) {
        // No accepted case stores -1, so a transfer that left the target alone would be noticed
        // even where 0 is expected.
        double target = -1.0;
        CGdFixedValueValidator validator(&target);
        validator.SetWindow(text);
        text->SetValue(c.text);
        const size_t before = boxes.messages.size();
        EXPECT_EQ(validator.Validate(m_frame), c.accepted) << c.text;
        // A refusal shows exactly one message and an accepted value none.
        EXPECT_EQ(boxes.messages.size(), before + (c.accepted ? 0 : 1)) << c.text;
        if (c.accepted) {
            ASSERT_TRUE(validator.TransferFromWindow());
            EXPECT_DOUBLE_EQ(target, c.stored) << c.text;
        }
    }
    // The maximum is the largest signed 32-bit integer divided by 65536, about 32767.99998, and
    // the minimum is -32768. Asking for the range needs no target.
    EXPECT_DOUBLE_EQ(CGdFixedValueValidator(nullptr).GetMax(), 2147483647.0 / 65536.0);
    EXPECT_DOUBLE_EQ(CGdFixedValueValidator(nullptr).GetMin(), -32768.0);
}

TEST_F(GenDialog, MinMaxShowsClampedAndStoresWhatTheSpinReads)
{
    // A null typed text leaves the control untouched, which differs from "", which empties it.
    struct Case { int min, max, target; const char* typed; const char* shown; int stored; };
    // For the range 5..100, an empty field or "abc" stores the minimum 5, "250" is cut to 100 and
    // "42" is stored as it is.
    const Case cases[] = {
        {1, 100, 250, nullptr, "100", 100},
        {1, 100, -5, nullptr, "1", 1},
        {1, 100, 50, nullptr, "50", 50},
        {5, 100, 50, "", "50", 5},
        {5, 100, 50, "250", "50", 100},
        {5, 100, 50, "abc", "50", 5},
        {5, 100, 50, "42", "50", 42},
    };
    for (const Case& c : cases) {
        int target = c.target;
        std::unique_ptr<CGdMinMaxValidatorI> validator(NewMinMaxValidatorI(&target, c.min, c.max));
        zowx::CZoSpinCtrl* spin = validator->CreateControl(m_frame, wxID_ANY);
        EXPECT_EQ(spin->GetMin(), c.min);
        EXPECT_EQ(spin->GetMax(), c.max);
        spin->SetValidator(*validator);
        // SetValidator gives the control a clone, so the transfers have to go through the
        // validator fetched back from the control. The original is still owned by the unique_ptr.
        wxValidator* bound = spin->GetValidator();
        ASSERT_TRUE(bound->TransferToWindow());
        EXPECT_EQ(spin->GetText(), c.shown);
        EXPECT_EQ(target, c.target) << "showing does not clamp the variable";
        if (c.typed)
            spin->GetEditPart()->SetValue(c.typed);
        EXPECT_TRUE(bound->Validate(m_frame));
        ASSERT_TRUE(bound->TransferFromWindow());
        EXPECT_EQ(target, c.stored) << (c.typed ? c.typed : "untouched");
    }
}

// Pairs validators with a control of the wrong type or with no target. Both transfer directions
// must report failure and leave the variables as they were.
TEST_F(GenDialog, ValidatorsRefuseOtherControlsAndMissingTargets)
{
    auto* text = new wxTextCtrl(m_frame, wxID_ANY);
    auto* button = new CColorPickerButton(m_frame, wxID_ANY, wxSize(60, 20), "button");
    wxColour colour(*wxGREEN);
    double number = 1;
    int integer = 1;
    CGdColourValidator onText(&colour);
    onText.SetWindow(text);
    CGdColourValidator noTarget(nullptr);
    noTarget.SetWindow(button);
    CGdFixedValueValidator onButton(&number);
    onButton.SetWindow(button);
    CGdMinMaxValidatorI intOnText(&integer, 0, 9);
    intOnText.SetWindow(text);
    // The list type is spelled out because the four addresses have different pointer types, from
    // which no common element type can be deduced.
    for (wxValidator* v : std::initializer_list<wxValidator*>{&onText, &noTarget, &onButton, &intOnText}) {
        EXPECT_FALSE(v->TransferToWindow()) << v->GetClassInfo()->GetClassName();
        EXPECT_FALSE(v->TransferFromWindow()) << v->GetClassInfo()->GetClassName();
    }
    EXPECT_EQ(colour, *wxGREEN);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(integer, 1);

    // A clone keeps the target and the window.
    CGdColourValidator original(&colour);
    original.SetWindow(button);
    // Clone returns a new object that belongs to the caller, so it goes into a unique_ptr at once.
    std::unique_ptr<wxValidator> clone(static_cast<wxValidator*>(original.Clone()));
    EXPECT_EQ(clone->GetWindow(), button);
    EXPECT_STREQ(clone->GetClassInfo()->GetClassName(), L"CGdColourValidator");
    ASSERT_TRUE(clone->TransferToWindow());
    EXPECT_EQ(button->GetColour1(), *wxGREEN);
    button->SetColour1(*wxBLUE, true);
    // The clone writes into the variable given to the original, which shows that it copied the
    // pointer and not the colour.
    ASSERT_TRUE(clone->TransferFromWindow());
    EXPECT_EQ(colour, *wxBLUE);
}

TEST_F(GenDialog, SingleChoiceBoxReturnsThePressedId)
{
    struct Case { int press; int result; };
    const Case cases[] = {{5103, 5103}, {5100, 5100}, {5107, 5107}};
    for (const Case& c : cases) {
        // The long message makes the box wide. Choices added with wxEXPAND stretch to that width,
        // while the right-aligned one keeps its narrower natural size, which the size checks below
        // rely on.
        zowx::CSingleChoiceMBox box(m_frame, "Pick one of the choices below, which are stacked\nin the order they were added");
        box.AddChoice("First", 5100, true, wxEXPAND);
        box.AddChoice("Second", 5103, false, wxEXPAND);
        box.AddChoice("< &Back", 5107, false, wxALIGN_RIGHT);
        EXPECT_EQ(box.GetTitle(), UiStrings::kAppTitle);
        EXPECT_FALSE(box.HasFlag(wxRESIZE_BORDER));
        wxWindow* first = box.FindWindow(5100);
        wxWindow* second = box.FindWindow(5103);
        ASSERT_TRUE(first && second);
        EXPECT_LT(first->GetPosition().y, second->GetPosition().y) << "stacked in order";
        EXPECT_EQ(first->GetSize().x, second->GetSize().x);
        EXPECT_LT(box.FindWindow(5107)->GetSize().x, first->GetSize().x);
        // The third argument of AddChoice makes that choice the default button.
        EXPECT_EQ(box.GetDefaultItem(), first);

        qztest::WhenModal([&] { qztest::Click(&box, c.press); });
        EXPECT_EQ(box.ShowModal(), c.result);
        // The optional is tested before it is read, because it is empty until a choice has been
        // made.
        ASSERT_TRUE(box.m_chosenId.has_value());
        EXPECT_EQ(*box.m_chosenId, c.result);
    }

    zowx::CSingleChoiceMBox closed(m_frame, "Close me");
    closed.AddChoice("Only", 5103, true, wxEXPAND);
    // Closing the window without pressing a choice yields wxID_CANCEL, although no button with
    // that id was added.
    qztest::WhenModal([&] { closed.Close(); });
    EXPECT_EQ(closed.ShowModal(), wxID_CANCEL);

    // The toolkit looks the class up by its registered name, namespace included, and returns null
    // for an unknown one. The new object belongs to the caller, hence the delete.
    wxObject* made = wxCreateDynamicObject("zowx::CSingleChoiceMBox");
    EXPECT_NE(dynamic_cast<zowx::CSingleChoiceMBox*>(made), nullptr);
    delete made;
    made = wxCreateDynamicObject("zowx::CZoSpinCtrl");
    EXPECT_NE(dynamic_cast<zowx::CZoSpinCtrl*>(made), nullptr);
    delete made;
}
