// The tool panel across the frame and the stage's drawing-tool column: which
// buttons exist in which order, their texts, the stretch before the window
// buttons, the column alignment, and tool buttons running their commands.
#include "view/DrawToolSizer.h"
#include "view/BitmapButtons.h"
#include "view/MainViewPanel.h"
#include "view/ToolPanelCreator.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "tests/app/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace
{

// The picture buttons of a window, left to right, top to bottom.
std::vector<CMyBitmapButton*> ButtonsOf(wxWindow* window)
{
    // Only direct children are looked at, in the order of the window's child list, which is the
    // order of creation. Positions are not compared, so a test that cares about them has to check
    // them itself.
    std::vector<CMyBitmapButton*> buttons;
    for (wxWindow* child : window->GetChildren())
        if (auto* button = dynamic_cast<CMyBitmapButton*>(child))
            buttons.push_back(button);
    return buttons;
}

// Whether the bitmap shows exactly the picture's colours.
bool SamePixels(const wxBitmap& bitmap, const wxImage& image)
{
    const wxImage shown = bitmap.ConvertToImage();
    // Comes before the loop because the image's size bounds the reads from both pictures. A size
    // that differs counts as a different picture.
    if (shown.GetSize() != image.GetSize())
        return false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (shown.GetRed(x, y) != image.GetRed(x, y) || shown.GetGreen(x, y) != image.GetGreen(x, y) ||
                shown.GetBlue(x, y) != image.GetBlue(x, y))
                return false;
    return true;
}

// Keeps the order of the buttons, so one vector comparison covers which buttons exist, how many
// there are and how they are arranged.
std::vector<int> IdsOf(const std::vector<CMyBitmapButton*>& buttons)
{
    std::vector<int> ids;
    for (const CMyBitmapButton* b : buttons)
        ids.push_back(b->GetId());
    return ids;
}

// Fixture that puts the tool panel above the stage panel in a frame of known width. The tool panel
// keeps its own height and the stage takes the rest.
class ToolPanelTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_frame->SetSize(900, 300);
        m_tools = NToolPanelCreator::CreateToolPanel(m_frame);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(m_tools, 0, wxEXPAND);
        column->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(column);
        m_frame->Layout();
        Pump();
    }
    wxPanel* m_tools = nullptr;
};

TEST_F(ToolPanelTest, ButtonsComeInTheirOrderWithTheirTexts)
{
    const auto buttons = ButtonsOf(m_tools);
    const std::vector<int> order = {ID_NEW_DOCUMENT,  wxID_OPEN, wxID_SAVE,        wxID_CUT,          wxID_COPY,
                                    wxID_PASTE,       wxID_UNDO, wxID_REDO,        ID_PREVIEW_ALL,    ID_PUBLISH,
                                    ID_ADD_ANIMATION, ID_UPLOAD, ID_NORMAL_WINDOW, ID_ENLARGED_WINDOW};
    // An assertion and not an expectation, because the gap checks below index the list up to 11.
    ASSERT_EQ(IdsOf(buttons), order);
    int lastRight = -1;
    for (const CMyBitmapButton* b : buttons) {
        // GetRight() is the last pixel inside a button, so a greater x means that neighbours do
        // not overlap. Starting from -1 lets the first button stand at 0.
        EXPECT_GT(b->GetPosition().x, lastRight) << b->GetId();
        lastRight = b->GetRect().GetRight();
    }
    const struct
    {
        int id;
        const char* tip;
        const char* help;
    } texts[] = {
        {ID_NEW_DOCUMENT, "New", "Create new file"},
        {wxID_SAVE, "Save", "Overwrite and save the active file"},
        {wxID_UNDO, "Undo", "Restore the last action"},
        {ID_PUBLISH, "Publish", "Output SWF file"},
        {ID_UPLOAD, "Post to Pelliq", "Posting to the flash animation sharing site Pelliq"},
        {ID_ENLARGED_WINDOW, "Use Enlarged View", "Use enlarged window"},
    };
    for (const auto& t : texts) {
        auto* b = dynamic_cast<CMyBitmapButton*>(m_tools->FindWindow(t.id));
        ASSERT_NE(b, nullptr) << t.id;
        EXPECT_EQ(b->GetToolTipText(), t.tip);
        EXPECT_EQ(b->GetHelpText(), t.help);
    }
    // Gaps: 8 before New, 100 between Redo and Preview.
    EXPECT_EQ(buttons[0]->GetPosition().x, 8);
    // The 1 is subtracted because the right edge is inclusive: a button ending at pixel 299 and
    // the next one starting at 400 leave 400 - 299 - 1 = 100 free pixels.
    EXPECT_EQ(buttons[8]->GetPosition().x - buttons[7]->GetRect().GetRight() - 1, 100);
    // The same sum for the gap between Add Animation and Upload, at indices 10 and 11.
    EXPECT_EQ(buttons[11]->GetPosition().x - buttons[10]->GetRect().GetRight() - 1, 48);
    // The panel is as high as its three strips of artwork stacked: top edge, separator and bottom
    // edge.
    EXPECT_EQ(m_tools->GetSize().GetHeight(),
              GetToolbarTopEdge().GetHeight() + GetToolbarSeparator().GetHeight() + GetToolbarBottomEdge().GetHeight());
}

TEST_F(ToolPanelTest, WideningMovesOnlyTheWindowButtons)
{
    const auto buttons = ButtonsOf(m_tools);
    std::vector<int> before;
    for (const CMyBitmapButton* b : buttons)
        before.push_back(b->GetPosition().x);
    EXPECT_EQ(buttons.back()->GetRect().GetRight(), m_tools->GetClientSize().GetWidth() - 1);
    SaveShot("tool_panel.png");
    m_frame->SetSize(1200, 300);
    m_frame->Layout();
    Pump();
    // The distance from the last button's right edge to the last pixel of the panel, which is 0
    // when they meet.
    const int grown = m_tools->GetClientSize().GetWidth() - 1 - buttons.back()->GetRect().GetRight();
    EXPECT_EQ(grown, 0) << "the window buttons stay at the right end";
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int moved = buttons[i]->GetPosition().x - before[i];
        // The frame grew from 900 to 1200, so what follows the stretch moves by 300. With 14
        // buttons the condition holds for indices 12 and 13, the two window buttons; the others
        // must not move at all.
        EXPECT_EQ(moved, i + 2 >= buttons.size() ? 300 : 0) << buttons[i]->GetId();
    }
}

TEST_F(ToolPanelTest, ToolButtonSpecsAreKeptAndUnknownIdsGiveSelect)
{
    const struct
    {
        int id;
        const char* tip;
        const char* help;
    } specs[] = {
        {8348, "Select", "Selection Tool"},
        {8349, "Text", "New Texts"},
        {8350, "Rectangle", "New Rectangle"},
        {8351, "Circle", "New Circle"},
        {8352, "Pencil", "New Pencil"},
        {8353, "Line", "New Line"},
        {8354, "Pen", "New Pen"},
        {8355, "Direct Select", "Direct Selection Tool"},
        {8356, "Convert Anchor Point", "Convert Anchor Point"},
        {8357, "Paint Bucket", "Paint Bucket"},
        {8358, "Eyedropper", "Eye dropper"},
        {8359, "Polygon", "New Polygon"},
        {8360, "Star", "New Star"},
    };
    for (const auto& s : specs) {
        const SToolButtonSpec& spec = GetDrawingToolButtonSpec(s.id);
        EXPECT_EQ(spec.commandId, s.id);
        EXPECT_EQ(spec.toolTip, s.tip);
        EXPECT_EQ(spec.helpText, s.help);
        // Equal addresses show that the same object is returned each time, so a caller may compare
        // specs by address, as the check for the unknown id does.
        EXPECT_EQ(&spec, &GetDrawingToolButtonSpec(s.id)) << "built once";
        EXPECT_TRUE(spec.normal.IsOk() && spec.pressed.IsOk() && spec.disabled.IsOk() && spec.hover.IsOk());
    }
    const SToolButtonSpec& unknown = GetDrawingToolButtonSpec(9999);
    EXPECT_EQ(&unknown, &GetDrawingToolButtonSpec(8348));
    EXPECT_EQ(unknown.toolTip, "Select");
}

// The stage's column with a menu bar of radio tool items and a Draw Repeat
// check item, as the frame's menus would have them.
class DrawingColumnTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        auto* tools = new wxMenu;
        // The radio items are appended one after another, which makes them a single wxMenu group:
        // checking one unchecks the others. The check item that follows is not part of the group.
        for (int id = ID_TOOL_SELECT; id <= ID_TOOL_STAR; ++id)
            tools->AppendRadioItem(id, wxString::Format("tool %d", id));
        tools->AppendCheckItem(ID_DRAW_REPEAT, "Draw Repeat");
        auto* bar = new wxMenuBar;
        bar->Append(tools, "Tools");
        m_frame->SetMenuBar(bar);
        m_frame->SetSize(400, 700);
        // The event is not skipped, so a command ends here and m_fired holds exactly one entry for
        // each command that ran.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_fired.push_back(e.GetId()); });
        // Answers in the frame's place. Tools and Draw Repeat take their check mark from the menu
        // bar, so the menu is the one source of that state. The question about the edited document
        // is answered only when a test asks for it; anything else is skipped and stays unanswered.
        m_frame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            if (e.GetId() >= ID_TOOL_SELECT && e.GetId() <= ID_DRAW_REPEAT)
                e.Check(m_frame->GetMenuBar()->IsChecked(e.GetId()));
            else if (e.GetId() == ID_EDITING_DOCUMENT && m_answerEditing)
                e.Enable(m_editingDocument);
            else
                e.Skip();
        });
        m_column = new CMainViewPanel(m_panel, m_frame, "stagepanel");
        Pump();
    }
    CMyBitmapButton* Button(int id) { return dynamic_cast<CMyBitmapButton*>(m_column->FindWindow(id)); }
    // Brings the buttons in line with the menu at once, without waiting for idle time.
    void UpdateAll()
    {
        for (CMyBitmapButton* b : ButtonsOf(m_column))
            b->UpdateWindowUI();
    }

    CMainViewPanel* m_column = nullptr;
    std::vector<int> m_fired;
    bool m_answerEditing = false;
    bool m_editingDocument = true;
};

TEST_F(DrawingColumnTest, TheColumnsAreAlignedLeftAndRight)
{
    const std::vector<int> left = {8348, 8350, 8359, 8353, 8354, 8356, 8358};
    const std::vector<int> right = {8349, 8351, 8360, 8352, 8355, 8357};
    int leftEdge = -1;
    int lastBottom = -1;
    for (int id : left) {
        ASSERT_NE(Button(id), nullptr) << id;
        const wxRect r = Button(id)->GetRect();
        // The first button sets the edge that the others in the column have to match; -1 means
        // that none has been measured yet.
        if (leftEdge < 0)
            leftEdge = r.GetLeft();
        EXPECT_EQ(r.GetLeft(), leftEdge) << id;
        EXPECT_GT(r.GetTop(), lastBottom) << id;
        lastBottom = r.GetBottom();
    }
    EXPECT_EQ(leftEdge, 8) << "after the 8-pixel spacer";
    int rightEdge = -1;
    for (int id : right) {
        ASSERT_NE(Button(id), nullptr) << id;
        const wxRect r = Button(id)->GetRect();
        if (rightEdge < 0)
            rightEdge = r.GetRight();
        // This column is compared by its right edges, so buttons of different widths may start at
        // different x positions and still be aligned.
        EXPECT_EQ(r.GetRight(), rightEdge) << id;
        EXPECT_GT(r.GetLeft(), Button(8348)->GetRect().GetRight()) << id;
    }
    EXPECT_EQ(Button(ID_DRAW_REPEAT)->GetPosition().y, 0);
    // The Add Item button is centred across the column, below the option bar.
    CMyBitmapButton* add = Button(ID_ADD_ITEM_FROM_FILE);
    ASSERT_NE(add, nullptr);
    const int columnWidth = m_column->GetMainSizer()->GetSize().GetWidth();
    // Compares the free space on both sides. In a column 81 wide, a button from 10 to 69 has 10
    // pixels on the left and 81 - 69 - 1 = 11 on the right; an odd remainder cannot be split
    // evenly, so a difference of 1 is allowed.
    EXPECT_LE(std::abs(add->GetRect().GetLeft() - (columnWidth - add->GetRect().GetRight() - 1)), 1);
    EXPECT_GT(add->GetPosition().y, Button(8358)->GetRect().GetBottom());
    ASSERT_NE(m_column->GetDrawToolSizer(), nullptr);
    SaveShot("drawing_column.png");
}

TEST_F(DrawingColumnTest, ToolButtonsSelectTheirToolAndShowItChecked)
{
    Click(Button(8350));
    EXPECT_EQ(m_fired, std::vector<int>{8350});
    // The click changed the menu only. The buttons show the new state after they have asked for
    // it.
    UpdateAll();
    EXPECT_TRUE(Button(8350)->IsChecked());
    EXPECT_FALSE(Button(8348)->IsChecked());
    EXPECT_TRUE(SamePixels(Button(8350)->GetShownBitmap(), GetToolRectangleButtonPressed()));
    EXPECT_TRUE(SamePixels(Button(8348)->GetShownBitmap(), GetToolSelectButtonNormal()));
    // A radio item already checked runs nothing.
    Click(Button(8350));
    EXPECT_EQ(m_fired.size(), 1u);
    // Another item of the same radio group, so the rectangle tool loses its check mark without a
    // click of its own.
    Click(Button(8360));
    UpdateAll();
    EXPECT_TRUE(Button(8360)->IsChecked());
    EXPECT_FALSE(Button(8350)->IsChecked());
}

// A real double click: the second press reaches the button as a double
// click, and must run the command again as the first press did.
TEST_F(DrawingColumnTest, TwoQuickClicksOnAButtonRunItsCommandTwice)
{
    // Draw Repeat is a check item and fires on every click. A radio tool would not do here, since
    // its second click runs nothing.
    CMyBitmapButton* toggle = Button(ID_DRAW_REPEAT);
    ASSERT_NE(toggle, nullptr);
    m_frame->Raise();
    Pump();
    wxUIActionSimulator sim;
    // The top left corner plus half the size is the middle of the button in screen coordinates,
    // which the simulator works in.
    sim.MouseMove(toggle->GetScreenRect().GetPosition() + toggle->GetSize() / 2);
    Pump();
    sim.MouseDblClick();
    // Simulated input arrives with a delay. The loop waits for the second command in steps of 10
    // ms, for about a second at most, and stops as soon as it is there.
    for (int i = 0; i < 100 && m_fired.size() < 2; ++i) {
        wxMilliSleep(10);
        Pump();
    }
    EXPECT_EQ(m_fired, (std::vector<int>{ID_DRAW_REPEAT, ID_DRAW_REPEAT}));
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the button lets the mouse go";
    // The pointer leaves, so that the next column starts without a hover.
    sim.MouseMove(m_frame->GetScreenRect().GetBottomRight() + wxPoint(200, 200));
    Pump();
}

TEST_F(DrawingColumnTest, DrawRepeatShowsItsCheckedFaces)
{
    auto* toggle = dynamic_cast<CSpecialCheckImageBitmapButton*>(Button(ID_DRAW_REPEAT));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetToolTipText(), "Draw Repeat");
    // An image of the unchecked face, taken before the click because the button shows another face
    // afterwards.
    const wxImage shownOff = toggle->GetShownBitmap().ConvertToImage();
    Click(toggle);
    toggle->UpdateWindowUI();
    EXPECT_TRUE(toggle->IsChecked());
    // The pointer has to leave first, so that the comparison meets the plain checked face and not
    // one for hovering.
    SendMouse(toggle, wxEVT_LEAVE_WINDOW, wxPoint(500, 500));
    EXPECT_TRUE(SamePixels(toggle->GetShownBitmap(), GetToolDrawRepeatButtonImages(3)));
    EXPECT_TRUE(SamePixels(wxBitmap(shownOff), GetToolDrawRepeatButtonImages(0)));
    // Makes sure that pictures 0 and 3 really differ; if they were alike, the two checks above
    // would prove nothing.
    EXPECT_FALSE(SamePixels(wxBitmap(shownOff), GetToolDrawRepeatButtonImages(3)));
}

TEST_F(DrawingColumnTest, TheColumnIsLaidOutAgainWhenTheEditedKindChanges)
{
    EXPECT_FALSE(m_column->GetLayoutFlag());
    m_column->UpdateWindowUI();
    EXPECT_FALSE(m_column->GetLayoutFlag()) << "no answer: false";
    m_answerEditing = true;
    // The answer is given through Enable(): disabled means that something other than the document
    // is being edited, and the layout flag becomes true.
    m_editingDocument = false;
    m_column->UpdateWindowUI();
    EXPECT_TRUE(m_column->GetLayoutFlag()) << "a library object is edited";
    m_editingDocument = true;
    m_column->UpdateWindowUI();
    EXPECT_FALSE(m_column->GetLayoutFlag());
}

}  // namespace
