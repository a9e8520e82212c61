// What the stage and the timeline show as selected after a command made with
// the real mouse and keys: a paste selects its copies, items made through a
// dialog are selected (and a new clip or pad is opened), the library's
// context menu keeps what is edited, the property pane's buttons are enabled
// when they can act and act, a material dragged onto the stage is added
// there, and the Edit menu names the command it would undo.
#include "RealDialogsTest.h"

#include "view/BitmapButtons.h"
#include "view/MainViewPanel.h"
#include "view/Painters.h"
#include "view/TitlePanels.h"
#include "view/ViewOptions.h"
#include "dialogs/MaterialBrowser.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoPageOwner.h"
#include "model/units/ZoUnits.h"
#include "panes/ListCanvas.h"
#include "panes/PropertyCanvas.h"
#include "panes/TimelineScene.h"
#include "commands/DeleteCommands.h"
#include "stage/StageSelection.h"
#include "tests/dialogs/animation_steps.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

using namespace input_test;

namespace
{

class SelectionAfterCommandsTest : public CRealDialogsInputTest
{
protected:
    // The rows the stage draws handles for, and the rows the timeline shows
    // selected; a test expects the two to agree.
    std::vector<CZoObjTypes::CZoObjPtr> StageShows() { return GetStageSelection(*m_view); }
    std::vector<CZoObjTypes::CZoObjPtr> TimelineShows()
    {
        const ZoObjVector rows = CTLItemPainter(*m_view).GetSelectedObjectList();
        return std::vector<CZoObjTypes::CZoObjPtr>(rows.begin(), rows.end());
    }
    // The library entry whose pages the page list and the stage show.
    CZoObjTypes::CZoObjPtr EditedEntry() { return CLibraryPainter(*m_view).GetCurrentEntry(); }
    wxString StageCaption() { return m_frame->m_stageTitle->GetCaptionText(); }
    CListCanvas* ListPane(int pane) { return dynamic_cast<CListCanvas*>(m_frame->m_paneCanvases[pane]); }
    // The screen point of a cell's middle.
    wxPoint CellCentre(int pane, int cell)
    {
        CListCanvas* list = ListPane(pane);
        const wxRect rect = list->CreatePainter(*m_view)->GetCellRect(cell, list->GetVirtualSize());
        return list->ClientToScreen(list->CalcScrolledPosition(rect.GetPosition()) +
                                    wxPoint(rect.width / 2, rect.height / 2));
    }
    void ClickAt(const wxPoint& screen)
    {
        MoveTo(screen);
        m_sim.MouseClick();
        Pump(20);
    }
    // A key typed with the pointer over the stage (without a window manager
    // the keys go to the window under the pointer).
    void KeyOnStage(int key, int modifiers = wxMOD_NONE)
    {
        MoveTo(ScreenOf(CPointF(600, 400)));
        m_sim.Char(key, modifiers);
        Pump(20);
    }
    // Presses Return on the modal dialog that shows next, once it is up.
    void AnswerNextDialogWithReturn()
    {
        m_answer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            wxDialog* dialog = modal_script::ActiveModal();
            if (!dialog)
                return;
            m_answer.Stop();
            MoveTo(dialog->GetScreenRect().GetPosition() + wxPoint(dialog->GetSize().x / 2, 10));
            m_sim.Char(WXK_RETURN);
        });
        m_answer.Start(80);
    }
    wxTimer m_answer;
};

// Two rectangles; the back one clicked, copied and pasted: the copy is what
// the stage and the timeline show selected, and Delete removes the copy.
TEST_F(SelectionAfterCommandsTest, PasteSelectsTheCopyAndDeleteRemovesIt)
{
    const auto back = AddRect(CPointF(150, 150), CPointF(80, 80));
    const auto front = AddRect(CPointF(350, 150), CPointF(80, 80));
    ClickAt(ScreenOf(CPointF(150, 150)));
    ASSERT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{back});
    KeyOnStage('C', wxMOD_CONTROL);
    KeyOnStage('V', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 3; }, 3));
    const auto copy = Page()->GetItem(0);
    ASSERT_NE(copy, back);
    ASSERT_NE(copy, front);
    EXPECT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{copy});
    EXPECT_EQ(TimelineShows(), std::vector<CZoObjTypes::CZoObjPtr>{copy});
    SaveScreen("paste_selects_the_copy.png");
    KeyOnStage(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 2; }, 3));
    EXPECT_EQ(Page()->GetItem(0), front) << "the rectangles the user drew stay";
    EXPECT_EQ(Page()->GetItem(1), back);
}

// An item chosen on the timeline and deleted with the Delete key leaves
// nothing selected, on the stage or the timeline, whichever row it had: a
// second Delete removes nothing more. The page has rows enough that the
// timeline scrolls, and the one of six that does not.
TEST_F(SelectionAfterCommandsTest, DeleteLeavesNothingSelected)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    Pump(20);
    const struct
    {
        int items;
        int row;  // counted from the top
    } cases[] = {{7, 0}, {7, 3}, {6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " rows, row " << c.row);
        while (Page()->GetItemCount() > 0)
            ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CDeleteTLItem(Doc(), Page(), {{0}})));
        for (int i = 0; i < c.items; ++i)
            AddRect(CPointF(60 + 50 * i, 150), CPointF(40, 40));
        m_view->SelectObject(nullptr, false);
        Timeline()->SetScrollY(0, true);
        Timeline()->RebuildModels();
        Pump(20);
        const auto chosen = Page()->GetItem(c.row);
        const std::optional<wxPoint> bar = TimelinePointOf(chosen, NTimelinePart::kBody);
        ASSERT_TRUE(bar) << "the row is on show";
        ClickAt(Timeline()->GetGLArea()->ClientToScreen(*bar));
        ASSERT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{chosen});
        // The key typed with the pointer where it clicked.
        m_sim.Char(WXK_DELETE);
        ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == c.items - 1; }, 3)) << "Delete deleted";
        Pump(40);
        EXPECT_TRUE(StageShows().empty()) << "the stage shows a selection";
        EXPECT_TRUE(TimelineShows().empty()) << "the timeline shows a selection";
        SaveScreen(wxString::Format("delete_row_%d_of_%d.png", c.row, c.items));
        m_sim.Char(WXK_DELETE);
        Pump(40);
        EXPECT_EQ(Page()->GetItemCount(), c.items - 1) << "a second Delete removed an item never chosen";
    }
}

// A text typed into the text dialog of the T button is selected afterwards.
TEST_F(SelectionAfterCommandsTest, ANewTextIsSelected)
{
    const auto rect = AddRect(CPointF(150, 150), CPointF(80, 80));
    SelectOnlyObject(*m_view, rect);
    wxTimer poll;
    WhenTextDialogShows(poll, [&](CTextDialogBase2* dialog) {
        EXPECT_TRUE(TypeAndPressOk(*dialog, "Hi"));
    });
    wxWindow* button = m_frame->m_stagePanel->FindWindow(NViewTool::kText);
    ASSERT_NE(button, nullptr);
    ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 2; }, 10));
    Pump(20);
    const auto text = std::dynamic_pointer_cast<CZoTextItem>(Page()->GetItem(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{text});
    EXPECT_EQ(TimelineShows(), std::vector<CZoObjTypes::CZoObjPtr>{text});
}

// A movie clip or a drawing pad made from the library's menu and its dialog
// is selected and opened: the stage shows its first page, the page list is
// shown for a clip and hidden for a pad.
TEST_F(SelectionAfterCommandsTest, ANewClipOrPadIsOpened)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    Pump(20);
    for (const int id : {ID_NEW_MOVIE_CLIP, ID_NEW_DRAWING_PAD}) {
        SCOPED_TRACE(id);
        const int before = m_view->GetDocRoot()->GetEntryCount();
        AnswerNextDialogWithReturn();
        CPopupDriver menu(ListPane(NViewPane::kLibrary), id);
        RightClick(CellCentre(NViewPane::kLibrary, 0), menu);
        ASSERT_TRUE(menu.Opened());
        ASSERT_TRUE(PumpUntil([&] { return m_view->GetDocRoot()->GetEntryCount() == before + 1; }, 10));
        Pump(40);
        const auto entry = m_view->GetDocRoot()->GetEntry(before);
        EXPECT_EQ(EditedEntry(), entry);
        const auto owner = std::dynamic_pointer_cast<CZoPageOwner>(entry);
        ASSERT_TRUE(owner);
        EXPECT_EQ(m_view->GetCurrentPage(), owner->GetPage(0)) << "the stage shows the new entry's page";
        EXPECT_EQ(StageCaption(), owner->GetPage(0)->GetString(NPropId::kTitle));
        EXPECT_EQ(ListPane(NViewPane::kPageList)->IsShown(), id == ID_NEW_MOVIE_CLIP);
        SaveScreen(wxString::Format("new_library_entry_%d.png", id));
        // Back to the document for the next round, with its button.
        m_view->SelectObject(Page(), true);
        Pump(20);
    }
}

// A right click on the library's empty area opens its menu and keeps the
// page being edited; on a clip it opens the clip's menu without opening it.
TEST_F(SelectionAfterCommandsTest, TheLibraryMenuKeepsWhatIsEdited)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    m_view->GetDocRoot()->AppendEntry(CZoMovieClip::Create());
    m_view->OnUpdate(nullptr, nullptr);
    const auto rect = AddRect(CPointF(150, 150), CPointF(80, 80));
    SelectOnlyObject(*m_view, rect);
    Pump(20);
    const wxString caption = StageCaption();
    ASSERT_EQ(caption, Page()->GetString(NPropId::kTitle));
    CListCanvas* library = ListPane(NViewPane::kLibrary);
    const wxSize size = library->GetClientSize();
    struct SCase
    {
        const char* name;
        wxPoint at;
        // The entry selected while the menu is up, or none.
        int entry;
    };
    const SCase cases[] = {
        {"empty_area", library->ClientToScreen(wxPoint(size.x - 8, size.y - 8)), -1},
        {"a_clip", CellCentre(NViewPane::kLibrary, 1), 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool entrySelected = false;
        CPopupDriver menu(library, wxID_ANY, std::string("library_menu_") + c.name + ".png");
        menu.OnShown([&] { entrySelected = c.entry < 0 || m_view->IsSelected({{c.entry}}); });
        RightClick(c.at, menu);
        ASSERT_TRUE(menu.Opened());
        EXPECT_TRUE(menu.Has(ID_NEW_MOVIE_CLIP));
        EXPECT_TRUE(entrySelected) << "the menu acts on the entry under the pointer";
        Pump(20);
        EXPECT_EQ(EditedEntry(), m_view->GetDocRoot());
        EXPECT_EQ(m_view->GetCurrentPage(), Page());
        EXPECT_EQ(StageCaption(), caption);
        EXPECT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{rect});
    }
}

// "Change Animation..." of a selected animation is enabled and runs the
// chooser, whose choice takes the animation's place; the pane then shows the
// animation now selected, in its header and its rows: a move for a move, a
// fade-in for a fade-out.
TEST_F(SelectionAfterCommandsTest, ChangeAnimationReplacesTheSelectedAnimation)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    constexpr int kFadeIn = 0x1001;
    const struct
    {
        const char* name;
        int group;
        int cell;
    } cases[] = {{"move", ID_ANIMATION_GROUP_MOVE, animation_steps::kMoveLeftToRight},
                 {"fade", ID_ANIMATION_GROUP_APPEAR, kFadeIn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fade = c.group == ID_ANIMATION_GROUP_APPEAR;
        while (Page()->GetItemCount() > 0)
            ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CDeleteTLItem(Doc(), Page(), {{0}})));
        auto rect = CZoRectItem::Create();
        rect->SetCenter(CPointF(200, 150));
        rect->SetSize(CPointF(80, 80));
        const CZoObjTypes::CZoObjPtr unit = fade ? CZoObjTypes::CZoObjPtr(rect->AddFadeUnit(10, false))
                                                 : CZoObjTypes::CZoObjPtr(rect->IZoMoveUnitOwner::CreateUnitAt(10));
        ASSERT_TRUE(unit);
        m_view->InitNewItemLifeTime(Page(), *rect);
        ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), rect)));
        m_view->SelectObject(unit, true);
        Pump(20);
        auto* button = dynamic_cast<wxButton*>(m_frame->m_propertyCanvas->FindRowWindow(8345));
        ASSERT_NE(button, nullptr) << "the pane shows the button for one animation";
        m_frame->m_propertyCanvas->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Pump(20);
        ASSERT_TRUE(button->IsEnabled());
        // The button stands below the rows: the pane is scrolled to its end
        // with a press at the foot of its scroll bar, as a user does. The
        // toolkit glides there over a few frames, and the button is clicked
        // once it has come to rest, not while it passes into view.
        CPropertyCanvas* pane = m_frame->m_propertyCanvas;
        const wxRect area = pane->GetScreenRect();
        ClickAt(wxPoint(area.GetRight() - 4, area.GetBottom() - 6));
        ASSERT_TRUE(PumpUntil([&] { return ShowsItsEnd(*pane) && area.Contains(button->GetScreenRect()); }, 10))
            << "the button was scrolled to";
        SaveScreen("change_animation_button.png");
        modal_script::CModalScript script;
        script.Then("group", animation_steps::ClickGroup(c.group))
            .Then("cell", animation_steps::ClickCell(c.cell))
            .Then("ok", animation_steps::ConfirmEntry(c.cell));
        const size_t steps = Commands()->GetCommands().GetCount();
        script.Run([&] {
            ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            PumpUntil([&] { return Commands()->GetCommands().GetCount() > steps; }, 15);
        });
        ASSERT_TRUE(script.Finished()) << script.Where();
        const auto item = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
        ASSERT_TRUE(item);
        const int count = fade ? item->IZoAlphaUnitOwner::GetCount() : item->IZoMoveUnitOwner::GetCount();
        ASSERT_EQ(count, 1) << "the animation was replaced, not added";
        const CZoObjTypes::CZoObjPtr now = fade ? CZoObjTypes::CZoObjPtr(item->IZoAlphaUnitOwner::GetAt(0))
                                                : CZoObjTypes::CZoObjPtr(item->IZoMoveUnitOwner::GetAt(0));
        if (fade)
            EXPECT_TRUE(item->IZoAlphaUnitOwner::GetAt(0)->IsFadeIn());
        else
            EXPECT_NE(now, unit);
        EXPECT_EQ(Commands()->GetCommands().GetCount(), steps + 1);
        Pump(20);
        EXPECT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{now});
        const auto* selectable = dynamic_cast<const IZoSelectableObject*>(now.get());
        ASSERT_NE(selectable, nullptr);
        auto* header = dynamic_cast<wxStaticText*>(pane->FindRowWindow(CPropertyCanvas::kSelectionLineId));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetLabel(),
                  zolib::FormatText(UiStrings::kPropertyHeaderSelectedFormat, 1, selectable->GetKindName()));
        EXPECT_EQ(pane->GetTargetList(), std::vector<CZoObjTypes::CZoObjPtr>{now});
        auto* name = dynamic_cast<wxStaticText*>(pane->FindRowWindow(CPropertyCanvas::kUnitNameId));
        const auto* animation = dynamic_cast<const IZoAnimationUnitType*>(now.get());
        ASSERT_TRUE(name && animation);
        EXPECT_EQ(name->GetLabel(), wxString::Format(UiStrings::kMenuSubEntryFormat, animation->GetUnitName()));
        SaveScreen(wxString::Format("change_animation_pane_%s.png", c.name));
    }
}

// Apply stays disabled while a field shows the blank of differing values,
// and is enabled once a value was typed; it then sets it on both.
TEST_F(SelectionAfterCommandsTest, ApplyIsEnabledOnlyAfterAnEdit)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    const auto a = AddRect(CPointF(150, 150), CPointF(80, 60));
    const auto b = AddRect(CPointF(350, 150), CPointF(120, 60));
    SelectObjects(*m_view, {a, b});
    Pump(20);
    auto* apply = dynamic_cast<CMyBitmapButton*>(m_frame->m_propertyTitle->FindWindow(ID_COMMIT_PROPERTIES));
    ASSERT_NE(apply, nullptr);
    // The width's field, blank for the two differing widths.
    wxWindow* field = m_frame->m_propertyCanvas->FindPropertyControl(NPropId::kWidth.GetId());
    ASSERT_NE(field, nullptr);
    auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(field);
    wxTextCtrl* edit = spin ? spin->GetEditPart() : dynamic_cast<wxTextCtrl*>(field);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->GetValue(), "");
    const auto applyShown = [&] {
        Pump(5);
        apply->UpdateWindowUI();
        return apply->IsButtonEnabled();
    };
    EXPECT_FALSE(applyShown()) << "nothing was edited";
    ClickAt(edit->GetScreenRect().GetPosition() + edit->GetSize() / 2);
    m_sim.Text("90");
    ASSERT_TRUE(PumpUntil([&] { return edit->GetValue() == "90"; }, 3));
    EXPECT_TRUE(applyShown()) << "a value was typed";
    ClickAt(apply->GetScreenRect().GetPosition() + apply->GetSize() / 2);
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto first = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
            const auto second = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(1));
            return first && second && first->GetSize().x == 90 && second->GetSize().x == 90;
        },
        3))
        << "Apply set the typed width on both";
}

// A material dragged with the real pointer from the material pane onto the
// stage is added where it is dropped.
TEST_F(SelectionAfterCommandsTest, AMaterialDraggedOntoTheStageIsAddedThere)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    Pump(20);
    CMaterialListView* materials = m_frame->m_materialList;
    ASSERT_TRUE(PumpUntil([&] { return materials->IsShownOnScreen() && materials->GetItemCount() > 0; }, 3))
        << "the material pane lists the program's materials";
    wxRect cell;
    ASSERT_TRUE(materials->GetItemRect(0, cell, wxLIST_RECT_ICON));
    const wxPoint from = materials->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2);
    const CPointF target(420, 260);
    const wxPoint to = ScreenOf(target);
    // The drag runs its own loop once started: the hand is a script of the
    // X server's input beside it, a quick one that leaves the picture at
    // its first move.
    wxString script = wxString::Format("xdotool mousemove %d %d sleep 0.2 mousedown 1 sleep 0.1", from.x, from.y);
    for (int i = 1; i <= 6; ++i)
        script += wxString::Format(" mousemove %d %d sleep 0.1", from.x + (to.x - from.x) * i / 6,
                                   from.y + (to.y - from.y) * i / 6);
    script += " sleep 0.3 mouseup 1";
    ASSERT_GT(wxExecute(script, wxEXEC_ASYNC), 0);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 1; }, 5)) << "the drop added the material";
    const auto item = std::dynamic_pointer_cast<IZoGeometry>(Page()->GetItem(0));
    ASSERT_TRUE(item);
    EXPECT_NEAR(item->GetCenter().x, target.x, 2.0);
    EXPECT_NEAR(item->GetCenter().y, target.y, 2.0);
    EXPECT_EQ(StageShows(), std::vector<CZoObjTypes::CZoObjPtr>{Page()->GetItem(0)});
    // Made as a double click on the material makes it: published, shown on
    // the stage and with its move path shown, and the pane ticks the three.
    for (const NPropId::TTag<bool>* flag :
         {&NPropId::kPublish, &NPropId::kShowOnEditor, &NPropId::kShowMoveTransition}) {
        SCOPED_TRACE(flag->GetId());
        EXPECT_TRUE(Page()->GetItem(0)->GetBool(*flag));
        wxCheckBox* box = nullptr;
        ASSERT_TRUE(PumpUntil(
            [&] {
                box = dynamic_cast<wxCheckBox*>(m_frame->m_propertyCanvas->FindPropertyControl(flag->GetId()));
                return box != nullptr;
            },
            3))
            << "the pane shows the dropped picture's rows";
        EXPECT_TRUE(box->GetValue());
    }
    // The toolkit draws a tick with a short transition: the picture waits
    // for it, or it shows the boxes of the new rows still empty.
    Pump(40);
    SaveScreen("material_dropped.png");
}

// The Edit menu's Undo and Redo name the command they would undo or redo;
// the tool band's buttons keep their pictures and name it in their tip.
TEST_F(SelectionAfterCommandsTest, UndoAndRedoNameTheCommand)
{
    const SToolkitCalls calls;
    ASSERT_TRUE(calls.Ok());
    AddRect(CPointF(150, 150), CPointF(80, 80));
    wxMenuBar* bar = m_frame->GetMenuBar();
    wxMenu* edit = nullptr;
    wxMenuItem* undo = bar->FindItem(wxID_UNDO, &edit);
    ASSERT_NE(undo, nullptr);
    // The labels the menu shows once opened with a click on its title.
    const auto shownLabels = [&] {
        SToolkitCalls::SBox box{0, 0, 0, 0};
        calls.allocation(edit->m_owner, &box);
        int x = 0, y = 0;
        calls.origin(calls.window(edit->m_owner), &x, &y);
        ClickAt(wxPoint(x + box.x + box.width / 2, y + box.y + box.height / 2));
        EXPECT_TRUE(PumpUntil([&] { return ItemScreenRect(*undo).has_value(); }, 3)) << "the Edit menu opened";
        Pump(20);
        const auto labels = std::make_pair(undo->GetItemLabel(), bar->FindItem(wxID_REDO)->GetItemLabel());
        m_sim.Char(WXK_ESCAPE);
        PumpUntil([&] { return !ItemScreenRect(*undo).has_value(); }, 3);
        return labels;
    };
    EXPECT_EQ(shownLabels(), std::make_pair(wxString("&Undo New Rectangle\tCtrl+Z"), wxString("&Redo\tCtrl+Y")));
    KeyOnStage('Z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 0; }, 3));
    EXPECT_EQ(shownLabels(), std::make_pair(wxString("&Undo\tCtrl+Z"), wxString("&Redo New Rectangle\tCtrl+Y")));
    auto* redoButton = dynamic_cast<CMyBitmapButton*>(m_frame->m_toolPanel->FindWindow(wxID_REDO));
    ASSERT_NE(redoButton, nullptr);
    redoButton->UpdateWindowUI();
    EXPECT_EQ(redoButton->GetToolTipText(), "Redo New Rectangle");
}

// The first time the Edit menu opens after a command of a long name, its
// Undo entry shows whole, the name and Ctrl+Z, at the width it needs.
TEST_F(SelectionAfterCommandsTest, TheUndoEntryOfALongNameShowsWholeAtOnce)
{
    const SToolkitCalls calls;
    ASSERT_TRUE(calls.Ok());
    using FPreferred = void (*)(GtkWidget*, int*, int*);
    const auto preferredWidth = reinterpret_cast<FPreferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    ASSERT_NE(preferredWidth, nullptr);
    auto rect = CZoRectItem::Create();
    rect->SetCenter(CPointF(150, 150));
    rect->SetSize(CPointF(80, 80));
    m_view->InitNewItemLifeTime(Page(), *rect);
    // A command named as the longest undo name of the program.
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_MOVIE_SIZE, Doc(), Page(), rect)));
    Pump(20);
    wxMenuBar* bar = m_frame->GetMenuBar();
    wxMenu* edit = nullptr;
    wxMenuItem* undo = bar->FindItem(wxID_UNDO, &edit);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(OpenMenusDownTo(*bar, wxID_UNDO), nullptr) << "the Edit menu opened";
    Pump(20);
    const std::optional<wxRect> shown = ItemScreenRect(*undo);
    int least = 0;
    int natural = 0;
    preferredWidth(undo->GetMenuItem(), &least, &natural);
    const wxString label = undo->GetItemLabel();
    SaveScreen("undo_long_name.png");
    m_sim.Char(WXK_ESCAPE);
    PumpUntil([&] { return !ItemScreenRect(*undo).has_value(); }, 3);
    EXPECT_EQ(label, "&Undo " + UiStrings::kUndoChangeMovieSize + "\tCtrl+Z");
    ASSERT_TRUE(shown);
    EXPECT_GE(shown->width, natural) << "the entry is cut off";
}

}  // namespace
