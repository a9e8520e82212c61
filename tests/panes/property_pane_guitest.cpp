// The property pane on a view of a small document: the rows common to a
// mixed selection with differing values shown empty, one command per
// committed edit however often the field is committed, the length limit of
// its text fields, read-only rows and the selection line.
#include "panes/PropertyCanvas.h"
#include "panes/PropertyControls.h"

#include "view/MainView.h"
#include "view/SelectionPath.h"
#include "view/TextCtrlWithLengthLimit.h"
#include "view/ViewDialogs.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "tests/foundation/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/scrolbar.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{

// Runs a real property pane against a real view and document, with only the surrounding frame
// replaced by a stub. The fixture puts a rectangle, an oval and a text item on the first page, and
// SelectRows selects among them and has the view update the pane. The tests then find row windows
// by tag or id, edit or commit them, and compare the item's properties and the number of submitted
// commands. The last tests follow the animation section as selections change and check the
// pictures of its unit buttons.
constexpr int kTitleTag = 0x2000;
constexpr int kWidthTag = 0x2110;
constexpr int kPublishTag = 0x200F;

// A frame that answers the pane and nothing else.
class CPaneOnlyFrame : public IViewFrame
{
public:
    IViewStage* GetStage() override { return nullptr; }
    IViewPropertyPane* GetPropertyPane() override { return pane; }
    IViewPane* GetPane(int) override { return nullptr; }
    IViewTitlePanel* GetStageTitlePanel() override { return nullptr; }
    IViewTitlePanel* GetPageListTitlePanel() override { return nullptr; }
    void ShowPanelItems(int, bool) override {}
    void ShowPanes(int, bool, bool) override {}
    void RepaintFrame() override {}
    void DeleteFrame() override {}

    // Not owned. It is null until SetUp has made the pane and stored it here.
    CPropertyCanvas* pane = nullptr;
};

class PropertyPaneTest : public qztest::CFrameTest
{
protected:
    // The items are in the document before the view is created, and the view has its document and
    // frame before OnCreate, so whatever it asks of the frame there already finds the pane.
    void SetUp() override
    {
        qztest::CFrameTest::SetUp();
        auto page = m_document.GetDocRoot()->GetPage(0);
        m_rect = CZoRectItem::Create();
        m_oval = CZoOvalItem::Create();
        m_text = CZoTextItem::Create();
        // The order of appending fixes the row numbers used by SelectRows: 0 is the rectangle, 1
        // the oval, 2 the text. The list names the base class because the three pointers have
        // different types.
        for (const auto& item : std::initializer_list<std::shared_ptr<CZoItem>>{m_rect, m_oval, m_text})
            page->AppendItem(item);
        m_rect->SetString(NPropId::kTitle, "Box");
        m_oval->SetString(NPropId::kTitle, "Ring");
        // The first colours differ and the second ones are equal, so a selection of both shapes
        // has no common fill.
        m_rect->SetTwoColors(0x0000FF, 0x000000);
        m_oval->SetTwoColors(0x00FF00, 0x000000);
        // A child window belongs to its parent, so the fixture never deletes the pane.
        m_pane = new CPropertyCanvas(m_frame);
        m_pane->SetSize(400, 700);
        m_pane->SetViewSource([this] { return &m_view; });
        m_viewFrame.pane = m_pane;
        m_view.SetDocument(&m_document);
        m_view.SetViewFrame(&m_viewFrame);
        m_view.OnCreate(&m_document, 0);
        // The tests that focus a field or simulate keys need a window that is really on the
        // screen.
        m_frame->Show();
    }
    void TearDown() override
    {
        // Take the frame away from the view while the pane still exists, so the view cannot reach
        // it through the frame during the base class's teardown.
        m_view.SetViewFrame(nullptr);
        qztest::CFrameTest::TearDown();
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        // The first row replaces the old selection and the others add to it. An empty list would
        // therefore leave the old selection standing, which is why tests that want nothing
        // selected clear the item paths themselves.
        bool first = true;
        for (int row : rows) {
            const SelectionArgument path{{0}, {0}, {row}};
            if (first)
                m_view.SetSelection(path);
            else
                m_view.AddToSelection(path);
            first = false;
        }
        m_view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        m_view.UpdatePropertyPane(false);
    }
    // Counts the commands the processor holds. wxCommandProcessor keeps undone commands until a
    // new one is submitted, so this number tells about submissions and does not fall on Undo().
    size_t Commands() { return m_document.GetCommandProcessor()->GetCommands().GetCount(); }
    wxString SelectionLine()
    {
        // A missing line gives "(none)", so that a comparison fails with readable text instead of
        // a null access.
        auto* line = dynamic_cast<wxStaticText*>(m_pane->FindRowWindow(CPropertyCanvas::kSelectionLineId));
        return line ? line->GetLabel() : wxString("(none)");
    }

    // Members are destroyed in reverse order: the view goes before the stub frame and the document
    // it points to, and the document before this manager.
    wxDocManager m_manager;
    CZoFlashDocument m_document;
    CPaneOnlyFrame m_viewFrame;
    CMainView m_view;
    CPropertyCanvas* m_pane = nullptr;
    std::shared_ptr<CZoRectItem> m_rect;
    std::shared_ptr<CZoOvalItem> m_oval;
    std::shared_ptr<CZoTextItem> m_text;
};

TEST_F(PropertyPaneTest, CommonRowsOfMixedSelections)
{
    // These sets are the reference for the rows: a shown tag must be editable on every selected
    // item.
    CZoObjTypes::TagIdSet rectTags, textTags;
    m_rect->GetEditableTags(rectTags);
    m_text->GetEditableTags(textTags);
    struct
    {
        const char* name;
        std::initializer_list<int> rows;
        const char* line;
        const char* title;  // the title field's text
        bool fill;          // a fill and an edge row
    } cases[] = {
        {"one rectangle", {0}, "1 Rectangle selected", "Box", true},
        {"rectangle and oval", {0, 1}, "2 Object selected", "", true},
        {"rectangle and text", {0, 2}, "2 Object selected", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRows(c.rows);
        EXPECT_EQ(SelectionLine(), wxString(c.line));
        auto* title = dynamic_cast<wxTextCtrl*>(m_pane->FindPropertyControl(kTitleTag));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetValue(), wxString(c.title)) << "a differing value shows empty";
        EXPECT_EQ(m_pane->FindRowWindow(CPropertyCanvas::kFillId) != nullptr, c.fill);
        // Row 0 is part of each case, so the rectangle's tags always bound the rows.
        for (int tag : m_pane->GetShownTags()) {
            EXPECT_TRUE(rectTags.count(tag)) << tag;
            // The second row is read only after the size check, since the first case has just one.
            // Row 2 is the text item, the only one whose own tags are compared as well.
            if (std::size(c.rows) == 2 && *(c.rows.begin() + 1) == 2) {
                EXPECT_TRUE(textTags.count(tag)) << "only rows both can edit: " << tag;
            }
        }
    }
    // Two different fills: the crossed box of a value without colour.
    SelectRows({0, 1});
    auto* fill = dynamic_cast<CColorPickerButton*>(m_pane->FindRowWindow(CPropertyCanvas::kFillId));
    ASSERT_NE(fill, nullptr);
    EXPECT_FALSE(IsDrawableColorPickerValue(fill->GetValue()));
    // A check box over differing values is undetermined.
    m_oval->SetBool(NPropId::kPublish, false);
    SelectRows({0, 1});
    auto* publish = dynamic_cast<wxCheckBox*>(m_pane->FindPropertyControl(kPublishTag));
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->Get3StateValue(), wxCHK_UNDETERMINED);

    // Nothing selected.
    ASSERT_NE(m_view.GetSelectedItemPaths(), nullptr);
    // Clearing the paths directly bypasses the view, so the pane has to be told to update.
    m_view.GetSelectedItemPaths()->clear();
    m_view.UpdatePropertyPane(false);
    EXPECT_EQ(SelectionLine(), UiStrings::kPropertyHeaderNothingSelected);
    EXPECT_TRUE(m_pane->GetShownTags().empty());
}

TEST_F(PropertyPaneTest, TheSameFieldCommittedTwiceSubmitsOnce)
{
    SelectRows({0, 1});
    auto* title = dynamic_cast<wxTextCtrl*>(m_pane->FindPropertyControl(kTitleTag));
    ASSERT_NE(title, nullptr);
    const size_t before = Commands();
    title->SetValue("Both");
    // SetValue() leaves a wxTextCtrl marked as unmodified. MarkDirty() makes the text count as
    // typed, and without it there would be nothing to commit.
    title->MarkDirty();
    EXPECT_TRUE(m_pane->HasModifiedControl());
    EXPECT_TRUE(m_pane->CommitControl(title));
    EXPECT_FALSE(m_pane->CommitControl(title)) << "nothing left to commit";
    // This runs over all the controls, including the one already committed, and must not submit it
    // again. Two items changed, yet the count rises by one because a single command covers the
    // whole selection.
    m_pane->CommitAllControls();
    EXPECT_EQ(Commands(), before + 1);
    EXPECT_EQ(m_rect->GetString(NPropId::kTitle), "Both");
    EXPECT_EQ(m_oval->GetString(NPropId::kTitle), "Both");
    EXPECT_FALSE(m_pane->HasModifiedControl()) << "Apply is off again";
    EXPECT_EQ(m_view.GetLastCommittedProperty(), kTitleTag);

    // A number through its pending Enter: committed after the key's event,
    // once.
    SelectRows({0});
    auto* width = dynamic_cast<zowx::CZoSpinCtrl*>(m_pane->FindPropertyControl(kWidthTag));
    ASSERT_NE(width, nullptr);
    const size_t beforeEnter = Commands();
    width->GetEditPart()->SetFocus();
    // ChangeValue() sends no text event, so the Enter below is the only thing that can trigger a
    // commit.
    width->GetEditPart()->ChangeValue("150");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, width->GetEditPart()->GetId());
    enter.SetEventObject(width->GetEditPart());
    width->GetEditPart()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Commands(), beforeEnter) << "not during the key's own event";
    // The commit is queued behind the key event. Yielding a few times lets the pending events run
    // before the count is read.
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    EXPECT_EQ(Commands(), beforeEnter + 1);
    EXPECT_EQ(m_rect->GetDouble(NPropId::kWidth), 150.0);
    m_pane->CommitAllControls();
    EXPECT_EQ(Commands(), beforeEnter + 1);

    // An edit that gives no value submits nothing and shows the document's
    // value again.
    width->SetText("");
    EXPECT_FALSE(m_pane->CommitControl(width));
    EXPECT_EQ(width->GetText(), "150");
    EXPECT_EQ(Commands(), beforeEnter + 1);

    // While suspended nothing is committed.
    m_view.SuspendPropertyPane();
    // The field now holds 160 but the item must keep 150, because a suspended pane refuses the
    // commit.
    width->GetEditPart()->ChangeValue("160");
    EXPECT_FALSE(m_pane->CommitControl(width));
    EXPECT_EQ(m_rect->GetDouble(NPropId::kWidth), 150.0);

    // One undo step each.
    ASSERT_TRUE(m_document.GetCommandProcessor()->Undo());
    // The first undo takes back the width only. The second restores "Box" and "Ring", so the title
    // command remembered a separate old value for each item.
    EXPECT_EQ(m_rect->GetDouble(NPropId::kWidth), 100.0);
    EXPECT_EQ(m_rect->GetString(NPropId::kTitle), "Both");
    ASSERT_TRUE(m_document.GetCommandProcessor()->Undo());
    EXPECT_EQ(m_rect->GetString(NPropId::kTitle), "Box");
    EXPECT_EQ(m_oval->GetString(NPropId::kTitle), "Ring");
}

TEST_F(PropertyPaneTest, TextFieldsRefuseThe65thCharacter)
{
    SelectRows({0});
    auto* title = dynamic_cast<CTextCtrlWithLengthLimit*>(m_pane->FindPropertyControl(kTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetName(), "text");
    title->SetFocus();
    // One short of the limit, so the first simulated key still fits and the second does not.
    title->SetValue(wxString('a', 63));
    title->SetInsertionPointEnd();
    // The simulator sends real key presses to whichever window has the focus, hence SetFocus()
    // above and the yields below, during which the keys arrive.
    wxUIActionSimulator keys;
    keys.Char('b');
    keys.Char('c');
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    // The qualified call reads what the field really holds. The class's own GetValue() cuts at 64,
    // so it could not tell a refused key from one that was accepted and then cut off.
    EXPECT_EQ(title->wxTextCtrl::GetValue(), wxString('a', 63) + "b") << "the 65th key is refused";
    // A longer text put in by the program is read back as its first 64.
    title->SetValue(wxString('x', 70));
    EXPECT_EQ(title->GetValue().length(), 64u);
}

TEST_F(PropertyPaneTest, ReadOnlyAndHiddenRows)
{
    EXPECT_FALSE(CPropertyCanvas::IsTagShown(0x2011));
    EXPECT_FALSE(CPropertyCanvas::IsTagShown(0x7011));
    EXPECT_TRUE(CPropertyCanvas::IsTagShown(kWidthTag));
    SelectRows({0});
    EXPECT_FALSE(m_pane->IsTagReadOnly(kWidthTag));
    // A read-only number shows a disabled, non-editable text field.
    CtrlGeneratorList generators;
    CreatePropertyControl(generators, kWidthTag, true);
    // A number row has three parts: the caption at index 0, the control at 1 and the unit text at
    // 2.
    ASSERT_EQ(generators.size(), 3u);
    wxWindow* control = CreateGeneratorWindow(*generators[1], m_pane);
    auto* field = dynamic_cast<wxTextCtrl*>(control);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEnabled());
    EXPECT_FALSE(field->IsEditable());
    // wxWidgets requires pushed event handlers to be removed before their window is destroyed.
    // Passing true deletes the handler as well.
    control->PopEventHandler(true);
    control->Destroy();
    // A caption ends in " :", and no unit means no window after the control.
    EXPECT_EQ(static_cast<wxStaticText*>(CreateGeneratorWindow(*generators[0], m_pane))->GetLabel(),
              UiStrings::kCaptionWidth + " :");
    CtrlGeneratorList title;
    CreatePropertyControl(title, kTitleTag, false);
    // The title has no unit, so only the caption and the control are generated.
    EXPECT_EQ(title.size(), 2u);
}

}  // namespace

namespace
{

TEST_F(PropertyPaneTest, AnimationSectionFollowsTheUnitsOfOneItem)
{
    SelectRows({0});
    EXPECT_EQ(m_pane->FindRowWindow(CPropertyCanvas::kFirstUnitButtonId), nullptr) << "no units yet";
    // The build count tells a rebuild of the row windows from a mere refresh of their values.
    const int builds = m_pane->GetBuildCount();
    SelectRows({0});
    EXPECT_EQ(m_pane->GetBuildCount(), builds) << "the same rows only refresh their values";

    m_rect->AddFadeUnit(10, true);
    m_rect->AddFadeUnit(10, false);
    // The units were added directly on the item, so the pane learns of them only through this new
    // selection and its update.
    SelectRows({0});
    EXPECT_GT(m_pane->GetBuildCount(), builds) << "new units rebuild the section";
    // Unit buttons have consecutive ids from kFirstUnitButtonId: two units give + 0 and + 1, and +
    // 2 must not exist.
    EXPECT_NE(m_pane->FindRowWindow(CPropertyCanvas::kFirstUnitButtonId), nullptr);
    EXPECT_NE(m_pane->FindRowWindow(CPropertyCanvas::kFirstUnitButtonId + 1), nullptr);
    EXPECT_EQ(m_pane->FindRowWindow(CPropertyCanvas::kFirstUnitButtonId + 2), nullptr);
    EXPECT_NE(m_pane->FindWindow(ID_ADD_ANIMATION), nullptr) << "Add Animation...";

    // Two items: no section.
    SelectRows({0, 1});
    EXPECT_EQ(m_pane->FindRowWindow(CPropertyCanvas::kFirstUnitButtonId), nullptr);
}

// The windows of the pane, its own children and theirs, that are shown.
std::vector<wxWindow*> ShownWindows(wxWindow* pane)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : pane->GetChildren()) {
        // A hidden child is skipped together with its children, even if those count as shown
        // themselves. The pane's own scroll bars are not rows.
        if (!child->IsShown() || dynamic_cast<wxScrollBar*>(child))
            continue;
        shown.push_back(child);
        for (wxWindow* inner : child->GetChildren())
            if (inner->IsShown())
                shown.push_back(inner);
    }
    return shown;
}

TEST_F(PropertyPaneTest, RowsOfTheLastSelectionLeaveNoWindowBehind)
{
    struct
    {
        const char* after;
        std::function<void()> select;
        bool section;  // the animation section belongs to the new rows
    } const cases[] = {
        {"nothing selected",
         [this] {
             m_view.GetSelectedItemPaths()->clear();
             m_view.UpdatePropertyPane(false);
         },
         false},
        {"two items",
         [this] {
             SelectRows({0, 1});
         },
         false},
        {"the oval", [this] { SelectRows({1}); }, true},
    };
    // A unit's button sits in the section beside Add Animation.
    m_rect->AddFadeUnit(10, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Every case starts again from the full set of rows, so a window left by one case cannot
        // hide a fault in the next.
        SelectRows({0});
        ASSERT_NE(m_pane->FindWindow(ID_ADD_ANIMATION), nullptr);
        c.select();
        // The old rows go when the events are over.
        wxTheApp->ProcessIdle();
        int addButtons = 0;
        const std::vector<wxWindow*> shown = ShownWindows(m_pane);
        for (wxWindow* window : shown)
            addButtons += window->GetId() == ID_ADD_ANIMATION ? 1 : 0;
        // A count above the expected one means that a button of the old rows survived. The oval
        // has no units, but as a single item it still gets its own add button.
        EXPECT_EQ(addButtons, c.section ? 1 : 0);
        // No shown window covers another, unless it holds it.
        for (wxWindow* a : shown)
            for (wxWindow* b : shown)
                if (a < b && a->GetParent() == b->GetParent()) {
                    // GetRect() is relative to the parent, so only siblings can be compared.
                    // Ordering the pointers takes each pair once and leaves out a window paired
                    // with itself.
                    EXPECT_FALSE(a->GetRect().Intersects(b->GetRect())) << a->GetLabel() << " covers " << b->GetLabel();
                }
    }
}

TEST_F(PropertyPaneTest, UnitButtonPictures)
{
    const wxColour move(0, 153, 255);
    struct
    {
        int state;
        wxColour fill;
        wxColour border;
    } states[] = {
        {0, wxColour(255, 255, 255), wxColour(90, 90, 90)},
        {1, wxColour(128, 128, 128), wxColour(90, 90, 90)},
        {2, wxColour(215, 215, 255), wxColour(0, 0, 90)},
        {3, wxColour(180, 180, 255), wxColour(0, 0, 128)},
    };
    for (const auto& s : states) {
        const wxImage image = DrawUnitButtonImage(m_pane->GetFont(), move, "Fade In", s.state).ConvertToImage();
        // The height comes from the picture because it may depend on the font, while the width is
        // fixed at 120. The sample points are derived from it: for a height of 20 the dot is read
        // at (10, 10), the arrow at (110, 10) and the fill at (60, 18).
        const int h = image.GetHeight();
        EXPECT_EQ(image.GetWidth(), 120);
        const auto at = [&](int x, int y) {
            return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        };
        EXPECT_EQ(at(0, h / 2), s.border) << s.state;
        // One pixel above the bottom edge the sample is inside the border and, at x = 60, is
        // expected to miss the label.
        EXPECT_EQ(at(60, h - 2), s.fill) << s.state;
        EXPECT_EQ(at(h / 2, h / 2), move) << "the kind dot";
        EXPECT_EQ(at(120 - h / 2, h / 2), *wxBLACK) << "the arrow";
    }
}

}  // namespace
