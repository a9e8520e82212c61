// Every command a user reaches in the running program, through the menus,
// the buttons and the keys: the program's own application object opens a
// document of every item kind in its real main window, and the test drives
// that window with real mouse clicks and key presses (wxUIActionSimulator,
// and xdotool for a shifted key and the mouse wheel). For each row it reads the state the menu or button shows,
// triggers the command and names what happened: the document changed by one undo step, a dialog opened, a file was
// written, a window opened or closed, the view changed, or the clipboard changed. A row fails when it is enabled and
// does nothing or the wrong kind of thing. The table goes to the log.
#include "app/ZoDocManager.h"
#include "app/InvisibleDocParentFrame.h"
#include "app/ZoFlashApp.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MenuRecords.h"
#include "view/BitmapButtons.h"
#include "view/MainView.h"
#include "view/MainViewPanel.h"
#include "view/Painters.h"
#include "view/ViewControls.h"
#include "view/ViewSelection.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/clipboard/ZoClipboard.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/ExTags.h"
#include "stage/MainCanvas.h"
#include "stage/StageSelection.h"
#include "tests/input/InputTestSupport.h"
#include "tests/swfexport/every_kind_document.h"
#include "tests/support/program_main.h"
#include "panes/ListCanvas.h"
#include "panes/TimelineCanvas.h"
#include "panes/TimelineScene.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The toolkit's widgets behind the menus: whether one is on the screen and
// where its middle is.
const input_test::SToolkitCalls& Toolkit()
{
    static const input_test::SToolkitCalls calls;
    return calls;
}
bool IsMapped(GtkWidget* widget)
{
    return widget && Toolkit().isMapped(widget);
}
bool IsMenuShown(const wxMenu* menu)
{
    return IsMapped(menu->m_menu);
}
wxPoint WidgetCentre(GtkWidget* widget)
{
    input_test::SToolkitCalls::SBox box{0, 0, 0, 0};
    Toolkit().allocation(widget, &box);
    int x = 0, y = 0;
    Toolkit().origin(Toolkit().window(widget), &x, &y);
    return {x + box.x + box.width / 2, y + box.y + box.height / 2};
}

// The main window's size for the run.
constexpr int kFrameWidth = 1240;
constexpr int kFrameHeight = 980;

// The wheel steps that scroll the timeline from its first row to its last.
constexpr int kWheelSteps = 40;

// How long a menu may take to open on a click.
constexpr int kMenuOpenMs = 300;

// How long a row may take to show its effect.
constexpr int kSettleLimitMs = 1200;

// Every other right click lands this far to the right of the one before:
// two at one spot would make a double click.
constexpr int kRightClickStep = 12;

bool PumpFor(const std::function<bool()>& done, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        if (done())
            return true;
        wxMilliSleep(5);
    }
    return done();
}

void Pump(int ms)
{
    PumpFor([] { return false; }, ms);
}

// ---- What happened ----
enum class EEffect
{
    kNothing,
    kDocument,
    kDialog,
    kFile,
    kWindow,
    kView,
    kClipboard,
};

const char* EffectName(EEffect effect)
{
    switch (effect) {
    case EEffect::kNothing:
        return "nothing";
    case EEffect::kDocument:
        return "document";
    case EEffect::kDialog:
        return "dialog";
    case EEffect::kFile:
        return "file";
    case EEffect::kWindow:
        return "window";
    case EEffect::kView:
        return "view";
    case EEffect::kClipboard:
        return "clipboard";
    }
    return "?";
}

// Records every modal dialog and closes it as a user would, with Escape
// (pressed over it, so that it has the keyboard without a window manager
// too), or with the key a row asks for (Return for a question's Yes); a
// dialog that stays is ended and noted.
class CDialogCloser : public wxModalDialogHook
{
public:
    CDialogCloser() { Register(); }
    ~CDialogCloser() override { Unregister(); }

    std::vector<wxString> titles;
    std::vector<wxString> stuck;
    // The key that answers the next dialogs; Escape when none.
    int answer = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        m_open.push_back(dialog);
        auto* timer = new wxTimer;
        int ticks = 0;
        const int key = answer ? answer : WXK_ESCAPE;
        timer->Bind(wxEVT_TIMER, [this, dialog, timer, ticks, key](wxTimerEvent&) mutable {
            if (std::find(m_open.begin(), m_open.end(), dialog) == m_open.end()) {
                timer->Stop();
                wxTheApp->CallAfter([timer] { delete timer; });
                return;
            }
            ++ticks;
            wxUIActionSimulator sim;
            if (ticks == 1 || ticks == 5) {
                PointerOver(dialog);
                sim.Char(key);
            } else if (ticks == 12) {
                // A box with only an OK button takes Return.
                PointerOver(dialog);
                sim.Char(WXK_RETURN);
            } else if (ticks > 20) {
                stuck.push_back(dialog->GetTitle());
                dialog->EndModal(wxID_CANCEL);
            }
        });
        timer->Start(60);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
    }

private:
    // The pointer near the top of the dialog: a message box of the toolkit's
    // own is placed by the toolkit, so its widget tells where it is.
    static void PointerOver(wxDialog* dialog)
    {
        wxUIActionSimulator sim;
        if (dialog->IsShownOnScreen()) {
            const wxRect r = dialog->GetScreenRect();
            sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 8);
        } else if (IsMapped(dialog->m_widget)) {
            sim.MouseMove(WidgetCentre(dialog->m_widget));
        }
    }

    std::vector<wxDialog*> m_open;
};

// ---- The program under test ----
wxString g_dir;       // the run's private folder
wxString g_document;  // the document the program opens

class CCommandTableApp : public qztest::CTestsAfterStart<CZoFlashApp>
{
public:
    // The documents the table changed close at exit; their save question
    // is answered (Escape: the run's changes are not kept).
    int OnExit() override
    {
        CDialogCloser closer;
        return CZoFlashApp::OnExit();
    }

protected:
    bool PrepareRun() override { return WriteDocument(); }

private:
    static bool WriteDocument()
    {
        auto root = everykind::EveryKindDocument();
        CZoFlashDocument doc;
        doc.SetDocRoot(root);
        wxFileOutputStream out(g_document);
        return out.IsOk() && doc.SaveToStream(out) && out.Close();
    }
};

// ---- The table ----
enum class EHow
{
    kMenu,          // the item clicked in the main menu bar
    kKey,           // the label's shortcut pressed
    kToolBar,       // the button of the tool band clicked
    kToolPanel,     // the button of the drawing-tool column clicked
    kStageMenu,     // the item of the menu a right click on the empty stage opens
    kTimelineMenu,  // ... on the timeline with nothing selected
    kTimelineRows,  // ... on the timeline while an item is selected
    kPageListMenu,  // ... on a page of the page list: the first, or the one the row chose
    kLibraryMenu,   // ... on a cell of the library: the document, or the object the row chose
};

const char* HowName(EHow how)
{
    switch (how) {
    case EHow::kMenu:
        return "menu";
    case EHow::kKey:
        return "key";
    case EHow::kToolBar:
        return "tool bar";
    case EHow::kToolPanel:
        return "tool panel";
    case EHow::kStageMenu:
        return "stage";
    case EHow::kTimelineMenu:
        return "timeline";
    case EHow::kTimelineRows:
        return "rows";
    case EHow::kPageListMenu:
        return "page list";
    case EHow::kLibraryMenu:
        return "library";
    }
    return "?";
}

struct SRow
{
    EHow how;
    int id;
    EEffect expected;
    // What the user does first (selects an item, a page, two items).
    std::function<void()> prepare;
    // Not run, and why.
    const char* skip = nullptr;
    // The key that answers the dialog the command asks first (Return for
    // Yes); the effect is then what the answer does.
    int answer = 0;
    // What the effect must show beyond its kind; the fault's text, or empty.
    std::function<std::string()> check = nullptr;
};

struct SResult
{
    std::string label;
    bool enabled = false;
    bool checked = false;
    EEffect seen = EEffect::kNothing;
    std::string detail;
    bool failed = false;
};

class CommandTable : public ::testing::Test
{
protected:
    CZoFlashApp& App() { return *static_cast<CZoFlashApp*>(wxTheApp); }
    CZoFlashApp::CZoDocManager& Manager() { return *App().GetDocManager(); }
    // The view the manager calls current; while no window of the program
    // has the focus it has none, and the last one stands.
    wxView* CurrentView()
    {
        if (wxView* view = Manager().GetCurrentView())
            m_lastView = view;
        const auto& documents = Manager().GetDocuments();
        bool alive = false;
        for (wxObject* doc : documents)
            for (wxObject* view : static_cast<wxDocument*>(doc)->GetViews())
                alive = alive || view == m_lastView;
        if (!alive) {
            // The window of the last view closed: another window stands.
            m_lastView = nullptr;
            for (wxObject* doc : documents)
                if (!m_lastView && static_cast<wxDocument*>(doc)->GetFirstView())
                    m_lastView = static_cast<wxDocument*>(doc)->GetFirstView();
        }
        return m_lastView;
    }
    CMainFrame* Frame()
    {
        wxView* view = CurrentView();
        return view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
    }
    CMainView* View() { return dynamic_cast<CMainView*>(CurrentView()); }
    CZoFlashDocument* Doc() { return View() ? View()->GetZoDocument() : nullptr; }

    // ---- Snapshots ----
    // The saved bytes, with the page-id counter read as one value: the
    // counter never goes down (an undone paste of pages leaves it raised),
    // and two states that differ only by it are the same document.
    std::string Bytes()
    {
        CZoFlashDocument* doc = Doc();
        if (!doc || !doc->GetDocRoot())
            return {};
        const auto root = doc->GetDocRoot();
        const int counter = root->GetInt(NPropId::kNextPageId);
        root->SetInt(NPropId::kNextPageId, 1);
        wxMemoryOutputStream out;
        doc->SaveToStream(out);
        root->SetInt(NPropId::kNextPageId, counter);
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }
    // A cheap sign of a document change while waiting: the undo history's
    // place and the modified flag (the bytes are compared once it settled).
    std::string History()
    {
        CZoFlashDocument* doc = Doc();
        wxCommandProcessor* history = doc ? doc->GetCommandProcessor() : nullptr;
        if (!history)
            return {};
        std::ostringstream text;
        text << history->GetCommands().GetCount() << ' ' << history->GetCurrentCommand() << ' ' << doc->IsModified();
        return text.str();
    }
    std::string Files()
    {
        std::ostringstream text;
        wxArrayString names;
        wxDir::GetAllFiles(g_dir + "/work", &names);
        names.Sort();
        for (const wxString& name : names) {
            struct stat st
            {
            };
            stat(name.fn_str(), &st);
            text << name.Mid(g_dir.length()).utf8_string() << ':' << st.st_size << ':' << st.st_mtim.tv_sec << '.'
                 << st.st_mtim.tv_nsec << '\n';
        }
        return text.str();
    }
    std::string Windows()
    {
        std::ostringstream text;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown() && !dynamic_cast<wxDialog*>(w))
                text << w->GetClassInfo()->GetClassName() << ' ' << w->GetLabel().utf8_string() << '\n';
        return text.str();
    }
    std::string ViewState()
    {
        CMainView* view = View();
        CMainFrame* frame = Frame();
        if (!view || !frame)
            return "no view";
        std::ostringstream text;
        if (auto* zoom = dynamic_cast<IViewStageZoom*>(frame->GetStage()))
            text << "zoom " << zoom->GetZoom() << (zoom->IsFitToWindow() ? " fit" : "") << "; ";
        for (int id : {ID_VIEW_MASKED_PART, ID_VIEW_MASK_EDGE, ID_SHOW_GRID, ID_SNAP_TO_GRID, ID_DRAW_REPEAT})
            text << id << '=' << view->GetViewFlag(id) << ' ';
        text << "; tool " << view->GetMouseMode() << "; page " << view->GetCurrentPageIndex() << " of "
             << view->GetCurrentPageOwner().get() << "; play " << view->IsPlaying() << '/'
             << view->GetPlaybackPosition() << "; timeline " << view->GetTimelineZoomIndex() << "; panes";
        for (int id : {8217, 8221, 8222, 8223, 8226, 8227}) {
            const auto windows = frame->GetPaneWindows(id);
            text << ' ' << (!windows.empty() && windows.front()->IsShown());
        }
        const PageSelectionMap* pages = view->GetSelectedPageSet();
        text << "; stage " << frame->m_stagePanel->IsShown() << "; selected " << SelectedCount() << " items, "
             << (pages ? pages->size() : 0) << " pages";
        return text.str();
    }
    size_t SelectedCount()
    {
        const RowPathSet* paths = View() ? View()->GetSelectedItemPaths() : nullptr;
        return paths ? paths->size() : 0;
    }
    std::string Clipboard()
    {
        std::string text;
        if (!wxTheClipboard->Open())
            return "closed";
        wxTextDataObject marker;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(marker))
            text = marker.GetText().utf8_string();
        const CZoDataObject_Common::ObjectList none;
        const CZoDataObject_Item items(none);
        const CZoDataObject_Page pages(none);
        const CZoDataObject_Library library(none);
        for (const CZoDataObject_Common* kind :
             std::initializer_list<const CZoDataObject_Common*>{&items, &pages, &library})
            if (wxTheClipboard->IsSupported(wxDataFormat(kind->GetFormatName())))
                text += " " + kind->GetKindLiteral().utf8_string();
        wxTheClipboard->Close();
        return text;
    }
    void MarkClipboard()
    {
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject("marker " + std::to_string(++m_marks)));
            wxTheClipboard->Close();
        }
    }

    struct SState
    {
        std::string bytes, history, files, windows, view, clipboard;
        size_t dialogs = 0;
        std::set<wxWindow*> windowSet;
        bool whole = true;
    };
    // The whole state, or (while waiting for a change) all but the saved
    // bytes and the clipboard, which are slow to read.
    SState State(bool whole = true, bool clipboard = false)
    {
        SState state{whole ? Bytes() : std::string(),
                     History(),
                     Files(),
                     Windows(),
                     ViewState(),
                     whole || clipboard ? Clipboard() : std::string(),
                     m_dialogs.titles.size(),
                     ShownWindows(),
                     whole};
        return state;
    }
    EEffect Compare(const SState& a, const SState& b, std::string* detail, bool answered = false)
    {
        if (b.dialogs != a.dialogs && !answered) {
            *detail = "\"" + m_dialogs.titles.back().utf8_string() + "\"";
            return EEffect::kDialog;
        }
        if (b.windows != a.windows) {
            *detail = b.windows.size() > a.windows.size() ? "opened" : "closed";
            return EEffect::kWindow;
        }
        if (b.files != a.files)
            return EEffect::kFile;
        if (b.whole ? b.bytes != a.bytes : b.history != a.history)
            return EEffect::kDocument;
        if ((b.whole || !b.clipboard.empty()) && b.clipboard != a.clipboard)
            return EEffect::kClipboard;
        if (b.view != a.view) {
            *detail = b.view;
            return EEffect::kView;
        }
        return EEffect::kNothing;
    }

    // ---- Real input ----
    wxUIActionSimulator m_sim;
    // The pointer over the frame's status bar: keys reach the frame also
    // without a window manager, and no button shows its hover face.
    void PointerToFrame()
    {
        CMainFrame* frame = Frame();
        const wxRect r = frame->m_statusBar->GetScreenRect();
        m_sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
        Pump(20);
    }
    void PressKey(int key, int modifiers)
    {
        PointerToFrame();
        m_sim.Char(key, modifiers);
    }
    void PressLabelKey(const wxString& label, int* key = nullptr, int* modifiers = nullptr)
    {
        std::unique_ptr<wxAcceleratorEntry> entry(wxAcceleratorEntry::Create(label));
        ASSERT_TRUE(entry) << label;
        int flags = 0;
        if (entry->GetFlags() & wxACCEL_CTRL)
            flags |= wxMOD_CONTROL;
        if (entry->GetFlags() & wxACCEL_ALT)
            flags |= wxMOD_ALT;
        if (entry->GetFlags() & wxACCEL_SHIFT)
            flags |= wxMOD_SHIFT;
        if (key)
            *key = entry->GetKeyCode();
        if (modifiers)
            *modifiers = flags;
        if (entry->GetKeyCode() == '+' && flags == wxMOD_CONTROL) {
            // '+' is a shifted key: a user holds Shift for it, which the
            // simulator does not do; xdotool presses the keys a user does.
            PointerToFrame();
            ASSERT_EQ(std::system("xdotool key ctrl+plus"), 0) << "xdotool pressed Ctrl++";
            return;
        }
        PressKey(entry->GetKeyCode(), flags);
    }
    void ClickAt(const wxPoint& at)
    {
        m_sim.MouseMove(at);
        Pump(10);
        m_sim.MouseClick();
    }

    // The menu path of an id in the frame's menu bar: the top menu's index
    // and the submenus from the top down.
    bool OpenMenuOf(int id, wxMenuItem** found)
    {
        wxMenuBar* bar = Frame()->GetMenuBar();
        wxMenu* menu = nullptr;
        wxMenuItem* item = bar->FindItem(id, &menu);
        if (!item)
            return false;
        std::vector<wxMenu*> chain;
        for (wxMenu* m = menu; m; m = m->GetParent())
            chain.insert(chain.begin(), m);
        for (wxMenu* m : chain) {
            // A top menu's title in the bar, or the submenu's item in its
            // parent menu.
            wxMenuItem* opener = nullptr;
            if (wxMenu* parent = m->GetParent()) {
                for (wxMenuItem* entry : parent->GetMenuItems())
                    if (entry->GetSubMenu() == m)
                        opener = entry;
            }
            GtkWidget* widget = opener ? opener->GetMenuItem() : m->m_owner;
            if (!IsMapped(widget))
                return false;
            const wxPoint at = WidgetCentre(widget);
            // A submenu opens on its first click only once the toolkit has
            // built it: a second click is what a user does then.
            for (int attempt = 0; attempt < 3 && !IsMenuShown(m); ++attempt) {
                ClickAt(at + wxPoint(attempt * 4, 0));
                PumpFor([m] { return IsMenuShown(m); }, kMenuOpenMs);
            }
            if (!IsMenuShown(m)) {
                std::printf("menu of %d did not open\n", id);
                return false;
            }
        }
        PumpFor([item] { return IsMapped(item->GetMenuItem()); }, 500);
        Pump(20);
        *found = item;
        return true;
    }
    void CloseMenus()
    {
        wxMenuBar* bar = Frame() ? Frame()->GetMenuBar() : nullptr;
        for (int i = 0; i < 4 && bar; ++i) {
            bool open = false;
            for (size_t m = 0; m < bar->GetMenuCount(); ++m)
                open = open || IsMenuShown(bar->GetMenu(m));
            if (!open)
                return;
            m_sim.Char(WXK_ESCAPE);
            Pump(60);
        }
    }

    static void CollectButtons(wxWindow* parent, int id, std::vector<CMyBitmapButton*>& out)
    {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* button = dynamic_cast<CMyBitmapButton*>(child); button && child->GetId() == id)
                out.push_back(button);
            CollectButtons(child, id, out);
        }
    }
    CMyBitmapButton* Button(EHow how, int id)
    {
        std::vector<CMyBitmapButton*> found;
        CollectButtons(how == EHow::kToolBar ? Frame()->m_toolPanel : Frame()->m_stagePanel, id, found);
        return found.empty() ? nullptr : found.front();
    }

    // ---- One row ----
    SResult Run(const SRow& row)
    {
        SResult result;
        const SMenuCommand* record = NMenuRecords::FindRecord(row.id);
        const wxString label = record ? record->label : wxString::Format("%d", row.id);
        result.label = wxString::Format("%-10s %s", HowName(row.how), label.BeforeFirst('\t')).utf8_string();
        if (row.how == EHow::kKey)
            result.label += " [" + label.AfterFirst('\t').utf8_string() + "]";
        if (row.skip) {
            result.detail = std::string("not run: ") + row.skip;
            return result;
        }
        if (row.prepare)
            row.prepare();
        if (row.expected == EEffect::kClipboard)
            MarkClipboard();
        Pump(10);
        const SState before = State();
        const SObjects objectsBefore = Objects();
        m_dialogs.answer = row.answer;

        wxMenuItem* item = nullptr;
        CMyBitmapButton* button = nullptr;
        switch (row.how) {
        case EHow::kMenu:
            if (!OpenMenuOf(row.id, &item)) {
                CloseMenus();
                result.failed = true;
                result.detail = "menu item not found or did not open";
                return result;
            }
            result.enabled = item->IsEnabled();
            result.checked = item->IsCheckable() && item->IsChecked();
            if (!result.enabled) {
                CloseMenus();
                return result;
            }
            ClickAt(WidgetCentre(item->GetMenuItem()));
            break;
        case EHow::kKey: {
            // The state the menu bar shows for the same id decides whether
            // the key may act.
            if (!OpenMenuOf(row.id, &item)) {
                CloseMenus();
                result.failed = true;
                result.detail = "menu item not found";
                return result;
            }
            result.enabled = item->IsEnabled();
            result.checked = item->IsCheckable() && item->IsChecked();
            CloseMenus();
            if (!result.enabled)
                return result;
            PressLabelKey(label);
            break;
        }
        case EHow::kStageMenu:
        case EHow::kTimelineMenu:
        case EHow::kTimelineRows:
        case EHow::kPageListMenu:
        case EHow::kLibraryMenu: {
            // The menu is driven while it is up (its own loop runs then):
            // the item is clicked when the menu shows it enabled.
            if (row.how == EHow::kTimelineRows && !TimelineBarShown()) {
                result.failed = true;
                result.detail = "the chosen item's row could not be scrolled into the timeline's view";
                return result;
            }
            const auto [window, place] = RightClickPlace(row.how);
            m_listCell = 0;
            const bool listPane = row.how == EHow::kPageListMenu || row.how == EHow::kLibraryMenu;
            if (listPane && !window->GetClientRect().Contains(window->ScreenToClient(place))) {
                result.failed = true;
                result.detail = "the cell to right-click is out of the pane's view";
                return result;
            }
            // Two right clicks in a row at one spot would make a double click.
            const wxPoint at = place + wxPoint((++m_rightClicks % 2) * kRightClickStep, 0);
            input_test::CPopupDriver driver(window, row.id);
            // A menu the driver does not see would hold the run in its own
            // loop: Escape closes it after a while.
            wxTimer safety;
            safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if (!driver.Done())
                    m_sim.Char(WXK_ESCAPE);
            });
            safety.Start(1200, wxTIMER_ONE_SHOT);
            m_sim.MouseMove(at);
            Pump(10);
            m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
            PumpFor([&] { return driver.Done(); }, 1500);
            safety.Stop();
            if (!driver.Opened() || !driver.Has(row.id)) {
                result.failed = true;
                result.detail = driver.Opened() ? "not in the menu that opened" : "no menu opened";
                return result;
            }
            result.enabled = driver.IsEnabled(row.id);
            if (!result.enabled) {
                Pump(50);
                return result;
            }
            break;
        }
        case EHow::kToolBar:
        case EHow::kToolPanel:
            button = Button(row.how, row.id);
            if (!button || !button->IsShownOnScreen()) {
                result.failed = true;
                result.detail = "button not shown";
                return result;
            }
            Pump(50);
            result.enabled = button->IsButtonEnabled();
            result.checked = button->IsChecked();
            if (!result.enabled)
                return result;
            ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            break;
        }
        // Wait for something to change, then for it to settle.
        SState after;
        const bool watchClipboard = row.expected == EEffect::kClipboard;
        const bool changed = PumpFor(
            [&] {
                const SState now = State(false, watchClipboard);
                std::string ignored;
                return Compare(before, now, &ignored, row.answer != 0) != EEffect::kNothing;
            },
            kSettleLimitMs);
        if (changed)
            Pump(40);
        m_dialogs.answer = 0;
        after = State();
        result.seen = Compare(before, after, &result.detail, row.answer != 0);
        if (row.answer && after.dialogs != before.dialogs)
            result.detail = "answered \"" + m_dialogs.titles.back().utf8_string() + "\" " + result.detail;
        if (result.seen == EEffect::kDocument && AddsObjects(row.id))
            CheckAddedAreSelected(objectsBefore, result);
        if (result.seen == EEffect::kDocument && row.id != wxID_UNDO && row.id != wxID_REDO)
            CheckUndoStep(before.bytes, after.bytes, result);
        if (result.seen != row.expected) {
            result.failed = true;
            result.detail += std::string(" (expected ") + EffectName(row.expected) + ")";
        } else if (row.check) {
            const std::string fault = row.check();
            if (!fault.empty()) {
                result.failed = true;
                result.detail = fault + "; " + result.detail;
            }
        }
        if (!m_dialogs.stuck.empty()) {
            result.failed = true;
            result.detail += " Escape did not close \"" + m_dialogs.stuck.back().utf8_string() + "\"";
            m_dialogs.stuck.clear();
        }
        CloseMenus();
        CloseNewWindows(before.windowSet);
        return result;
    }

    // Windows a row opened go again, so that the next row starts from the
    // main window; the start-up menu is the program's hidden frame shown.
    void CloseNewWindows(const std::set<wxWindow*>& before)
    {
        for (wxWindow* w : ShownWindows()) {
            if (before.count(w))
                continue;
            if (w == static_cast<wxWindow*>(App().GetParentFrame())) {
                w->Hide();
                Manager().SetShowFrames(true);
            } else if (!dynamic_cast<CMainFrame*>(w)) {
                w->Close(true);
            }
        }
        Pump(50);
    }
    std::set<wxWindow*> ShownWindows()
    {
        std::set<wxWindow*> shown;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown() && !dynamic_cast<wxDialog*>(w))
                shown.insert(w);
        return shown;
    }

    // ---- What a command added ----
    struct SObjects
    {
        std::set<CZoObjTypes::CZoObjPtr> items, pages, entries;
        CZoObjTypes::CZoObjPtr page;
    };
    // The items of the page shown, the pages of the edited entry and the
    // library's entries.
    SObjects Objects()
    {
        SObjects objects;
        CMainView* view = View();
        if (!view)
            return objects;
        if (const auto page = view->GetCurrentPage()) {
            objects.page = page;
            for (int i = 0; i < page->GetItemCount(); ++i)
                objects.items.insert(page->GetItem(i));
        }
        if (const auto owner = view->GetCurrentPageOwner())
            for (int i = 0; i < owner->GetPageCount(); ++i)
                objects.pages.insert(owner->GetPage(i));
        const auto root = view->GetDocRoot();
        for (int i = 0; root && i < root->GetEntryCount(); ++i)
            objects.entries.insert(root->GetEntry(i));
        return objects;
    }
    static bool AddsObjects(int id)
    {
        static const std::set<int> kAdding = {ID_ADD_RECTANGLE, ID_ADD_CIRCLE, ID_ADD_POLYGON, ID_ADD_STAR,
                                              ID_ADD_LINE,      wxID_PASTE,    ID_NEW_PAGE};
        return kAdding.count(id) > 0;
    }
    static std::set<CZoObjTypes::CZoObjPtr> Added(const std::set<CZoObjTypes::CZoObjPtr>& before,
                                                  const std::set<CZoObjTypes::CZoObjPtr>& after)
    {
        std::set<CZoObjTypes::CZoObjPtr> added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::inserter(added, added.end()));
        return added;
    }
    // What a row added is what the stage and the timeline, the page list
    // or the library show selected afterwards.
    void CheckAddedAreSelected(const SObjects& before, SResult& result)
    {
        const SObjects after = Objects();
        const auto items = Added(before.items, after.items);
        const auto pages = Added(before.pages, after.pages);
        const auto entries = Added(before.entries, after.entries);
        std::string fault;
        // A new entry or page brings its own items on show: the kind that
        // was added first decides.
        if (!entries.empty()) {
            if (!entries.count(CLibraryPainter(*View()).GetCurrentEntry()))
                fault = "the added library entry is not the one edited";
        } else if (!pages.empty()) {
            if (!pages.count(View()->GetCurrentPage()))
                fault = "the added page is not the page shown";
        } else if (!items.empty()) {
            const auto onStage = GetStageSelection(*View());
            const ZoObjVector rows = CTLItemPainter(*View()).GetSelectedObjectList();
            if (before.page != after.page ||
                std::set<CZoObjTypes::CZoObjPtr>(onStage.begin(), onStage.end()) != items ||
                std::set<CZoObjTypes::CZoObjPtr>(rows.begin(), rows.end()) != items)
                fault = "the added items are not what the stage and the timeline show selected";
        }
        if (!fault.empty()) {
            result.failed = true;
            result.detail += " " + fault;
        }
    }

    // Ctrl+Z gives the first bytes back, Ctrl+Y the second; a last Ctrl+Z
    // leaves the document as the next row expects it.
    void CheckUndoStep(const std::string& first, const std::string& second, SResult& result)
    {
        const bool undone = PressAndCompare('Z', first);
        const bool redone = PressAndCompare('Y', second);
        PressAndCompare('Z', first);
        if (!undone || !redone) {
            result.failed = true;
            result.detail += undone ? " Ctrl+Y did not redo" : " Ctrl+Z did not undo";
        }
    }
    // Ctrl with the key, then, once the undo history moved, the saved bytes
    // against the wanted ones.
    bool PressAndCompare(int key, const std::string& wanted)
    {
        const std::string history = History();
        PressKey(key, wxMOD_CONTROL);
        PumpFor([&] { return History() != history; }, kSettleLimitMs);
        Pump(20);
        return PumpFor([&] { return Bytes() == wanted; }, 0);
    }

    // A screen point of the stage left of or above the page, as is the point
    // a right click later takes kRightClickStep to its right: the page
    // fills the stage's width or its height, whichever the fit gives.
    static wxPoint BesideThePage(const CMainCanvas& stage)
    {
        wxWindow* area = stage.GetGLArea();
        const wxSize size = area->GetClientSize();
        const auto outside = [&](const wxPoint& client) {
            const auto [x, y] = stage.ScreenPointToPage(area->ClientToScreen(client));
            return x < 0 || y < 0;
        };
        for (const int y : {size.y / 2, 4})
            for (int x = 4; x < size.x / 2; x += 4) {
                const wxPoint at(x, y);
                if (outside(at) && outside(at + wxPoint(kRightClickStep, 0)))
                    return area->ClientToScreen(at);
            }
        return area->ClientToScreen(wxPoint(8, size.y / 2));
    }

    // The window a context menu belongs to and the screen point of the
    // right click that opens it.
    std::pair<wxWindow*, wxPoint> RightClickPlace(EHow how)
    {
        CMainFrame* frame = Frame();
        if (how == EHow::kStageMenu)
            return {frame->m_stageCanvas, BesideThePage(*frame->m_stageCanvas)};
        if (how == EHow::kTimelineMenu || how == EHow::kTimelineRows) {
            auto* timeline = dynamic_cast<CTLItemCanvas*>(frame->m_paneCanvases[NViewPane::kTimeline]);
            wxWindow* area = timeline->GetGLArea();
            const wxSize size = area->GetClientSize();
            // The row menu opens on the bar of the item chosen first; the
            // pane's own menu below the rows.
            if (how == EHow::kTimelineRows && m_target)
                if (const auto bar = TimelinePointOf(*timeline, m_target))
                    return {timeline, area->ClientToScreen(*bar)};
            return {timeline, area->ClientToScreen(wxPoint(size.x / 2, size.y - 10))};
        }
        auto* pane = dynamic_cast<CListCanvas*>(
            frame->m_paneCanvases[how == EHow::kPageListMenu ? NViewPane::kPageList : NViewPane::kLibrary]);
        const auto painter = pane->CreatePainter(*View());
        const int index = m_listCell;
        const wxRect cell = painter->GetCellRect(index, pane->GetVirtualSize());
        const wxPoint centre =
            pane->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
        return {pane, pane->ClientToScreen(centre)};
    }

    // Whether the chosen item's bar is on show in the timeline; the rows
    // are scrolled with the wheel as a user does, from the top down.
    bool TimelineBarShown()
    {
        auto* timeline = dynamic_cast<CTLItemCanvas*>(Frame()->m_paneCanvases[NViewPane::kTimeline]);
        if (!m_target || !timeline)
            return false;
        if (TimelinePointOf(*timeline, m_target))
            return true;
        wxWindow* area = timeline->GetGLArea();
        const wxSize size = area->GetClientSize();
        m_sim.MouseMove(area->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        Pump(20);
        // One wheel step; false once the rows no longer move (an end).
        const auto wheel = [&](const char* command) {
            const float before = timeline->GetScrollY();
            if (std::system(command) != 0)
                return false;
            Pump(40);
            return timeline->GetScrollY() != before;
        };
        // Up to the first row in large steps, then down a step at a time.
        for (int step = 0; step < kWheelSteps && wheel("xdotool click --repeat 4 --delay 5 4"); ++step) {
        }
        for (int step = 0; step < kWheelSteps; ++step) {
            if (TimelinePointOf(*timeline, m_target))
                return true;
            if (!wheel("xdotool click 5"))
                break;
        }
        return TimelinePointOf(*timeline, m_target).has_value();
    }
    // A client point of the timeline on the bar of the object's row.
    static std::optional<wxPoint> TimelinePointOf(CTLItemCanvas& timeline, const CZoObjTypes::CZoObjPtr& object)
    {
        timeline.RebuildModels();
        const wxSize size = timeline.GetGLArea()->GetClientSize();
        for (int y = 2; y < size.GetHeight(); y += 4)
            for (int x = 2; x < size.GetWidth(); x += 8)
                if (timeline.PickPart(wxPoint(x, y)) == std::make_pair(NTimelinePart::kBody, object))
                    return wxPoint(x, y);
        return std::nullopt;
    }

    // ---- Preparations a user makes first ----
    std::shared_ptr<CZoItem> FirstItemOf(const std::function<bool(const CZoItem&)>& wanted)
    {
        auto page = View()->GetDocRoot()->GetPageCount() > 0 ? View()->GetDocRoot()->GetPage(0) : nullptr;
        for (int i = 0; page && i < page->GetItemCount(); ++i)
            if (wanted(*page->GetItem(i)))
                return page->GetItem(i);
        return nullptr;
    }
    // The backmost item of the first page that the test wants.
    std::shared_ptr<CZoItem> LastItemOf(const std::function<bool(const CZoItem&)>& wanted)
    {
        auto page = View()->GetDocRoot()->GetPageCount() > 0 ? View()->GetDocRoot()->GetPage(0) : nullptr;
        for (int i = page ? page->GetItemCount() - 1 : -1; i >= 0; --i)
            if (wanted(*page->GetItem(i)))
                return page->GetItem(i);
        return nullptr;
    }
    // The first page of the document shown and nothing selected on it.
    void OnFirstPage()
    {
        m_target = nullptr;
        SelectTool();
        if (View()->GetDocRoot()->GetPageCount() == 0)
            std::printf("the document shown has no page: %s\n", Frame()->GetTitle().utf8_string().c_str());
        else
            View()->SelectObject(View()->GetDocRoot()->GetPage(0), true);
        Pump(30);
    }
    // The selection tool, clicked in the tool column, as a user does before
    // working on items.
    void SelectTool()
    {
        if (View()->GetMouseMode() == ID_TOOL_SELECT)
            return;
        if (CMyBitmapButton* button = Button(EHow::kToolPanel, ID_TOOL_SELECT)) {
            ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            PumpFor([this] { return View()->GetMouseMode() == ID_TOOL_SELECT; }, 1000);
        }
    }
    // Every item of the first page, with Ctrl+A on the stage.
    void SelectAllItems()
    {
        ClickStage();
        m_target = FirstItemOf([](const CZoItem&) { return true; });
        PressKey('A', wxMOD_CONTROL);
        PumpFor([this] { return SelectedCount() > 1; }, 1000);
    }
    // The stage clicked beside the page, as a user does before working on
    // its items: Select All then selects items, not pages.
    void ClickStage()
    {
        OnFirstPage();
        wxWindow* area = Frame()->m_stageCanvas->GetGLArea();
        ClickAt(area->ClientToScreen(wxPoint(8, area->GetClientSize().y / 2)));
        Pump(100);
    }
    void SelectItem(const std::function<bool(const CZoItem&)>& wanted, bool backmost = false)
    {
        OnFirstPage();
        m_target = backmost ? LastItemOf(wanted) : FirstItemOf(wanted);
        if (m_target)
            View()->SelectObject(m_target, true);
        Pump(30);
    }
    void SelectLibraryClip()
    {
        auto root = View()->GetDocRoot();
        View()->SelectObject(root->GetEntry(0), true);
        Pump(30);
    }
    void EditLibraryClip()
    {
        auto root = View()->GetDocRoot();
        auto clip = std::dynamic_pointer_cast<CZoPageOwner>(root->GetEntry(0));
        if (clip && clip->GetPageCount() > 0)
            View()->SelectObject(clip->GetPage(0), true);
        Pump(30);
    }

    void PrintTable(const std::vector<SResult>& results)
    {
        std::ostringstream out;
        out << "\n" << std::string(110, '-') << "\n";
        char line[512];
        std::snprintf(line, sizeof line, "%-62s %-8s %-8s %-10s %s\n", "command", "enabled", "checked", "effect",
                      "detail");
        out << line;
        for (const SResult& r : results) {
            std::snprintf(line, sizeof line, "%-62s %-8s %-8s %-10s %s%s\n", r.label.c_str(), r.enabled ? "yes" : "no",
                          r.checked ? "yes" : "", r.detail.rfind("not run", 0) == 0 ? "-" : EffectName(r.seen),
                          r.failed ? "FAIL " : "", r.detail.substr(0, 160).c_str());
            out << line;
        }
        out << std::string(110, '-') << "\n";
        std::printf("%s", out.str().c_str());
        std::fflush(stdout);
    }

    CDialogCloser m_dialogs;
    int m_marks = 0;
    wxView* m_lastView = nullptr;
    int m_rightClicks = 0;
    // The cell of the page list or the library that the menu opens on: the
    // first page, or the document (the library's objects follow it).
    int m_listCell = 0;
    // The item the last preparation chose (its timeline row is clicked).
    std::shared_ptr<CZoItem> m_target;
};

bool IsText(const CZoItem& item)
{
    return dynamic_cast<const CZoTextItem*>(&item) != nullptr;
}
bool IsShape(const CZoItem& item)
{
    return dynamic_cast<const CZoRectItem*>(&item) != nullptr;
}
bool IsGroup(const CZoItem& item)
{
    return dynamic_cast<const CZoTiedItem*>(&item) != nullptr;
}
bool IsPicture(const CZoItem& item)
{
    return dynamic_cast<const CZoImageItem*>(&item) != nullptr;
}

}  // namespace

TEST_F(CommandTable, EveryCommandDoesWhatItsLabelSays)
{
    ASSERT_TRUE(Toolkit().Ok());
    ASSERT_NE(Frame(), nullptr) << "the program opened its document";
    // A window as large as a user makes it, so that every pane, the
    // timeline's rows too, has room on the screen.
    Frame()->SetSize(wxSize(kFrameWidth, kFrameHeight));
    Frame()->Raise();
    PumpFor([this] { return Frame()->IsShownOnScreen(); }, 5000);
    Pump(300);

    using E = EEffect;
    const auto none = std::function<void()>();
    const auto firstPage = [this] { OnFirstPage(); };
    const auto all = [this] { SelectAllItems(); };
    const auto shape = [this] { SelectItem(IsShape); };
    // The frontmost shape cannot come further forward: the commands that
    // bring an item forward get the backmost one.
    const auto backShape = [this] { SelectItem(IsShape, true); };
    // The drawn items of the page (no sound, no video), for align and group.
    const auto shapes = [this] {
        ClickStage();
        ZoObjSet drawn;
        auto page = View()->GetDocRoot()->GetPage(0);
        for (int i = 0; i < page->GetItemCount(); ++i)
            if (dynamic_cast<const CZoGeometryItem*>(page->GetItem(i).get()) &&
                !dynamic_cast<const CZoVideoItem*>(page->GetItem(i).get()))
                drawn.insert(page->GetItem(i));
        View()->SelectObjectsInTimeline(drawn);
        m_target = drawn.empty() ? nullptr : std::dynamic_pointer_cast<CZoItem>(*drawn.begin());
        Pump(30);
    };
    const auto text = [this] { SelectItem(IsText); };
    const auto group = [this] { SelectItem(IsGroup); };
    const auto clip = [this] { SelectLibraryClip(); };
    const auto inClip = [this] { EditLibraryClip(); };
    // The drawing pad's page edited (the library's second object).
    const auto inPad = [this] {
        auto pad = std::dynamic_pointer_cast<CZoPageOwner>(View()->GetDocRoot()->GetEntry(1));
        if (pad && pad->GetPageCount() > 0)
            View()->SelectObject(pad->GetPage(0), true);
        Pump(30);
    };
    // A picture stretched away from its own size, which Restore to
    // Original Size gives back (the stretch stands in for a drag of its
    // handle, which StageGestureTest drives for real).
    const auto picture = [this] {
        SelectItem(IsPicture);
        if (auto geometry = std::dynamic_pointer_cast<IZoGeometry>(m_target)) {
            const auto size = geometry->GetOriginalSize();
            geometry->SetSize(zowx::geom::CPointF(size.x * 2 + 10, size.y * 2 + 10));
        }
        Pump(30);
    };
    // The first and the last item of the page: rows that are not side by
    // side, which Apply Sequential Overlay brings together.
    const auto apart = [this] {
        ClickStage();
        auto page = View()->GetDocRoot()->GetPage(0);
        ZoObjSet ends;
        if (page->GetItemCount() > 2) {
            ends.insert(page->GetItem(0));
            ends.insert(page->GetItem(page->GetItemCount() - 1));
        }
        View()->SelectObjectsInTimeline(ends);
        Pump(30);
    };
    const auto unplaced = [this] {
        View()->SelectObject(View()->GetDocRoot()->GetEntry(2), true);
        Pump(30);
    };
    // A change the document can undo: a rectangle added from the Items
    // menu (a key such as Delete acts on whichever pane has the keyboard).
    const auto changed = [this] {
        OnFirstPage();
        wxMenuItem* item = nullptr;
        if (OpenMenuOf(ID_ADD_RECTANGLE, &item) && item->IsEnabled())
            ClickAt(WidgetCentre(item->GetMenuItem()));
        CloseMenus();
        PumpFor([this] { return Doc()->IsModified(); }, 1000);
    };
    // An item copied with Ctrl+C first, for the paste rows.
    const auto copied = [this] {
        SelectItem(IsShape);
        PressKey('C', wxMOD_CONTROL);
        Pump(50);
        OnFirstPage();
    };
    // A shape copied with Ctrl+C and still selected, for the row menu's paste.
    const auto shapeCopied = [this] {
        SelectItem(IsShape);
        PressKey('C', wxMOD_CONTROL);
        Pump(50);
    };
    // A library object copied with Ctrl+C first, for the library's paste.
    const auto libraryCopied = [this] {
        View()->SelectObject(View()->GetDocRoot()->GetEntry(2), true);
        Pump(30);
        PressKey('C', wxMOD_CONTROL);
        Pump(50);
    };
    // Draw Repeat acts only with a drawing tool: the star is chosen first
    // with a click on its button.
    const auto starTool = [this] {
        OnFirstPage();
        if (CMyBitmapButton* star = Button(EHow::kToolPanel, ID_TOOL_STAR))
            ClickAt(star->GetScreenRect().GetPosition() + star->GetSize() / 2);
        Pump(50);
    };
    // The library's menu opened on its first object, or on its last one
    // (the object the row before pasted, which nothing uses, so that it
    // can be cut and deleted).
    const auto firstObject = [this] {
        OnFirstPage();
        m_listCell = 1;
    };
    const auto lastObject = [this] {
        OnFirstPage();
        m_listCell = View()->GetDocRoot()->GetEntryCount();
    };
    // The second page shown, and the page list's menu opened on it: it has
    // a page before it.
    const auto secondPageCell = [this] {
        View()->SelectObject(View()->GetDocRoot()->GetPage(1), true);
        Pump(30);
        m_listCell = 1;
    };
    const auto second = [this] {
        View()->SelectObject(View()->GetDocRoot()->GetPage(1), true);
        Pump(30);
    };
    const auto onStage = [this] { ClickStage(); };
    const auto allItems = [this]() -> std::string {
        const size_t count = View()->GetCurrentPage() ? View()->GetCurrentPage()->GetItemCount() : 0;
        return SelectedCount() >= count && count > 1 ? "" : "not every item of the page selected";
    };
    const char* const kNetwork = "opens a page of the web site in the browser (needs the network)";
    // After a delete nothing is selected: no row of the page, so that a
    // second Delete removes nothing the user did not choose.
    const auto nothingSelected = [this]() -> std::string {
        return SelectedCount() == 0 ? "" : std::to_string(SelectedCount()) + " rows selected after the delete";
    };

    // The menu bar's records, menu by menu in the order shown, then the
    // tool band, the tool column and the keys.
    const std::vector<SRow> rows = {
        // File
        {EHow::kMenu, ID_NEW_DOCUMENT, E::kDialog, none},
        {EHow::kMenu, wxID_OPEN, E::kDialog, none},
        {EHow::kMenu, wxID_SAVE, E::kFile, changed},
        {EHow::kMenu, wxID_SAVEAS, E::kDialog, none},
        {EHow::kMenu, ID_PHOTO_WIZARD, E::kDialog, none},
        {EHow::kMenu, ID_LOAD_COMPONENT, E::kDialog, none},
        {EHow::kMenu, ID_SHOW_STARTUP_MENU, E::kWindow, none},
        {EHow::kMenu, ID_MOVIE_SIZE, E::kDialog, none},
        {EHow::kMenu, ID_PUBLISH, E::kDialog, none},
        {EHow::kMenu, ID_PREVIEW_ALL, E::kDialog, none},
        {EHow::kMenu, ID_HTML_SOURCE, E::kDialog, none},
        {EHow::kMenu, ID_UPLOAD, E::kWindow, none, "posts the movie to the sharing site (needs the network)"},
        {EHow::kMenu, wxID_PREFERENCES, E::kDialog, none},
        // Edit
        {EHow::kMenu, wxID_CUT, E::kDocument, shape},
        {EHow::kMenu, wxID_COPY, E::kClipboard, shape},
        {EHow::kMenu, wxID_PASTE, E::kDocument, firstPage},
        {EHow::kMenu, wxID_DELETE, E::kDocument, shape, nullptr, 0, nothingSelected},
        {EHow::kMenu, ID_BRING_FORWARD, E::kDocument, backShape},
        {EHow::kMenu, wxID_UNDO, E::kDocument, changed},
        {EHow::kMenu, wxID_REDO, E::kDocument, none},
        {EHow::kMenu, wxID_SELECTALL, E::kView, onStage, nullptr, 0, allItems},
        {EHow::kMenu, ID_SHOW_GRID, E::kView, none},
        {EHow::kMenu, ID_SNAP_TO_GRID, E::kView, none},
        {EHow::kMenu, ID_GRID_SETTINGS, E::kDialog, none},
        // Library
        {EHow::kMenu, ID_NEW_MOVIE_CLIP, E::kDialog, none},
        {EHow::kMenu, ID_PREVIEW_MOVIE_CLIP, E::kDialog, inClip},
        {EHow::kMenu, ID_NEW_DRAWING_PAD, E::kDialog, none},
        {EHow::kMenu, ID_PREVIEW_DRAWING_PAD, E::kDialog, inPad},
        {EHow::kMenu, ID_NEW_FLIP_ANIMATION, E::kDialog, none},
        {EHow::kMenu, ID_PREVIEW_FLIP_ANIMATION, E::kDialog, none},
        {EHow::kMenu, ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, E::kDialog, clip},
        {EHow::kMenu, ID_DELETE_LIBRARY_ITEM, E::kDocument, unplaced, nullptr, 0, nothingSelected},
        // Page
        {EHow::kMenu, ID_NEXT_PAGE, E::kView, firstPage},
        {EHow::kMenu, ID_PREVIOUS_PAGE, E::kView, second},
        {EHow::kMenu, ID_NEW_PAGE, E::kDocument, firstPage},
        {EHow::kMenu, ID_SAVE_PAGE_AS_COMPONENT, E::kDialog, firstPage},
        {EHow::kMenu, ID_PREVIEW_PAGE, E::kDialog, firstPage},
        {EHow::kMenu, ID_DELETE_PAGE, E::kDocument, second, nullptr, 0, nothingSelected},
        {EHow::kMenu, ID_REPLACE_WITH_NEXT_PAGE, E::kDocument, firstPage},
        {EHow::kMenu, ID_REPLACE_WITH_PREVIOUS_PAGE, E::kDocument, second},
        {EHow::kMenu, ID_PAGE_ACTION, E::kDialog, firstPage},
        {EHow::kMenu, ID_REMOVE_BACKGROUND, E::kDocument, second},
        // Items
        {EHow::kMenu, ID_ADD_RECTANGLE, E::kDocument, firstPage},
        {EHow::kMenu, ID_ADD_CIRCLE, E::kDocument, firstPage},
        {EHow::kMenu, ID_ADD_POLYGON, E::kDocument, firstPage},
        {EHow::kMenu, ID_ADD_STAR, E::kDocument, firstPage},
        {EHow::kMenu, ID_ADD_LINE, E::kDocument, firstPage},
        {EHow::kMenu, ID_ADD_PENCIL, E::kView, firstPage},
        {EHow::kMenu, ID_ADD_PEN, E::kView, firstPage},
        {EHow::kMenu, ID_ADD_TEXT, E::kDialog, firstPage},
        {EHow::kMenu, ID_ADD_IMAGE, E::kDialog, firstPage},
        {EHow::kMenu, ID_ADD_SOUND, E::kDialog, firstPage},
        {EHow::kMenu, ID_ADD_VIDEO, E::kDialog, firstPage},
        {EHow::kMenu, ID_ADD_ADDRESSEE_ITEM, E::kDialog, firstPage},
        {EHow::kMenu, ID_ADD_MESSAGE_ITEM, E::kDialog, firstPage},
        {EHow::kMenu, ID_DRAW_REPEAT, E::kView, starTool},
        {EHow::kMenu, ID_DRAW_REPEAT, E::kView, none},
        {EHow::kToolPanel, ID_TOOL_SELECT, E::kView, none},
        {EHow::kMenu, ID_BRING_TO_FRONT, E::kDocument, backShape},
        {EHow::kMenu, ID_BRING_BACKWARD, E::kDocument, shape},
        {EHow::kMenu, ID_BRING_TO_BACK, E::kDocument, shape},
        {EHow::kMenu, ID_INVERT_ORDER, E::kDocument, all},
        {EHow::kMenu, ID_SEQUENTIAL_ORDER, E::kDocument, apart},
        {EHow::kMenu, ID_ADD_ANIMATION, E::kDialog, shape},
        {EHow::kMenu, ID_RESTORE_SIZE, E::kDocument, picture},
        {EHow::kMenu, ID_ALIGN_LEFT, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_CENTER_HORIZONTAL, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_RIGHT, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_PAGE_CENTER_HORIZONTAL, E::kDocument, shapes},
        {EHow::kMenu, ID_EQUAL_SPACING_HORIZONTAL, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_TOP, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_CENTER_VERTICAL, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_BOTTOM, E::kDocument, shapes},
        {EHow::kMenu, ID_ALIGN_PAGE_CENTER_VERTICAL, E::kDocument, shapes},
        {EHow::kMenu, ID_EQUAL_SPACING_VERTICAL, E::kDocument, shapes},
        {EHow::kMenu, ID_GROUP, E::kDocument, shapes, nullptr, WXK_RETURN},
        {EHow::kMenu, ID_UNGROUP, E::kDocument, group, nullptr, WXK_RETURN},
        {EHow::kMenu, ID_MASK, E::kDocument, shape},
        {EHow::kMenu, ID_EDIT_TEXT, E::kDialog, text},
        {EHow::kMenu, ID_ITEM_ACTION, E::kDialog, shape},
        // View
        {EHow::kMenu, ID_PANEL_MATERIAL, E::kView, none},
        {EHow::kMenu, ID_PANEL_MATERIAL, E::kView, none},
        {EHow::kMenu, ID_PANEL_TIMELINE, E::kView, none},
        {EHow::kMenu, ID_PANEL_TIMELINE, E::kView, none},
        {EHow::kMenu, ID_PANEL_PAGE, E::kView, none},
        {EHow::kMenu, ID_PANEL_PAGE, E::kView, none},
        {EHow::kMenu, ID_PANEL_PROPERTY_LIBRARY, E::kView, none},
        {EHow::kMenu, ID_PANEL_PROPERTY_LIBRARY, E::kView, none},
        {EHow::kMenu, ID_PANEL_TOOLBAR, E::kView, none},
        {EHow::kMenu, ID_PANEL_TOOLBAR, E::kView, none},
        {EHow::kMenu, ID_PANEL_STATUS_BAR, E::kView, none},
        {EHow::kMenu, ID_PANEL_STATUS_BAR, E::kView, none},
        {EHow::kMenu, ID_ZOOM_OUT, E::kView, none},
        {EHow::kMenu, ID_ZOOM_IN, E::kView, none},
        {EHow::kMenu, ID_ZOOM_1_8, E::kView, none},
        {EHow::kMenu, ID_ZOOM_1_4, E::kView, none},
        {EHow::kMenu, ID_ZOOM_1_2, E::kView, none},
        {EHow::kMenu, ID_ZOOM_NO_SCALE, E::kView, none},
        {EHow::kMenu, ID_ZOOM_2X, E::kView, none},
        {EHow::kMenu, ID_ZOOM_4X, E::kView, none},
        {EHow::kMenu, ID_ZOOM_8X, E::kView, none},
        {EHow::kMenu, ID_ZOOM_FIT, E::kView, none},
        {EHow::kMenu, ID_TIMELINE_ZOOM_OUT, E::kView, none},
        {EHow::kMenu, ID_TIMELINE_ZOOM_IN, E::kView, none},
        {EHow::kMenu, ID_VIEW_MASKED_PART, E::kView, none},
        {EHow::kMenu, ID_VIEW_MASK_EDGE, E::kView, none},
        {EHow::kMenu, ID_ENLARGED_WINDOW, E::kView, none},
        {EHow::kMenu, ID_NORMAL_WINDOW, E::kView, none},
        // Help
        {EHow::kMenu, wxID_HELP, E::kWindow, none, "opens the help pages in the browser"},
        {EHow::kMenu, ID_PRODUCT_WEB_PAGE, E::kWindow, none, kNetwork},
        {EHow::kMenu, ID_IMPORTANT_INFORMATION, E::kDialog, none,
         "opens the read-me file in the desktop's own viewer, an outside program"},
        {EHow::kMenu, ID_CHECK_UPDATES, E::kDialog, none, "asks the update server (needs the network)"},
        {EHow::kMenu, ID_SERVICE_WEB_PAGE, E::kWindow, none, kNetwork},
        {EHow::kMenu, wxID_ABOUT, E::kDialog, none},
        // The tool band across the top.
        {EHow::kToolBar, ID_NEW_DOCUMENT, E::kDialog, none},
        {EHow::kToolBar, wxID_OPEN, E::kDialog, none},
        {EHow::kToolBar, wxID_SAVE, E::kFile, changed},
        {EHow::kToolBar, wxID_CUT, E::kDocument, shape},
        {EHow::kToolBar, wxID_COPY, E::kClipboard, shape},
        {EHow::kToolBar, wxID_PASTE, E::kDocument, firstPage},
        {EHow::kToolBar, wxID_UNDO, E::kDocument, changed},
        {EHow::kToolBar, wxID_REDO, E::kDocument, none},
        {EHow::kToolBar, ID_PREVIEW_ALL, E::kDialog, none},
        {EHow::kToolBar, ID_PUBLISH, E::kDialog, none},
        {EHow::kToolBar, ID_ADD_ANIMATION, E::kDialog, shape},
        {EHow::kToolBar, ID_UPLOAD, E::kWindow, none, "posts the movie to the sharing site (needs the network)"},
        {EHow::kToolBar, ID_ENLARGED_WINDOW, E::kView, none},
        {EHow::kToolBar, ID_NORMAL_WINDOW, E::kView, none},
        // The drawing-tool column.
        {EHow::kToolPanel, ID_DRAW_REPEAT, E::kView, starTool},
        {EHow::kToolPanel, ID_DRAW_REPEAT, E::kView, none},
        {EHow::kToolPanel, 8350, E::kView, none},
        {EHow::kToolPanel, 8359, E::kView, none},
        {EHow::kToolPanel, 8353, E::kView, none},
        {EHow::kToolPanel, 8354, E::kView, none},
        {EHow::kToolPanel, 8356, E::kView, none},
        {EHow::kToolPanel, 8358, E::kView, none},
        {EHow::kToolPanel, 8349, E::kDialog, none},
        {EHow::kToolPanel, 8351, E::kView, none},
        {EHow::kToolPanel, ID_TOOL_STAR, E::kView, none},
        {EHow::kToolPanel, 8352, E::kView, none},
        {EHow::kToolPanel, 8355, E::kView, none},
        {EHow::kToolPanel, 8357, E::kView, none},
        {EHow::kToolPanel, ID_TOOL_SELECT, E::kView, none},
        {EHow::kToolPanel, ID_ADD_ITEM_FROM_FILE, E::kDialog, firstPage},
        // The keys of the labels.
        {EHow::kKey, ID_NEW_DOCUMENT, E::kDialog, none},
        {EHow::kKey, wxID_OPEN, E::kDialog, none},
        {EHow::kKey, wxID_SAVE, E::kFile, changed},
        {EHow::kKey, ID_PREVIEW_ALL, E::kDialog, none},
        {EHow::kKey, ID_PREVIEW_PAGE, E::kDialog, firstPage},
        {EHow::kKey, wxID_CUT, E::kDocument, shape},
        {EHow::kKey, wxID_COPY, E::kClipboard, shape},
        {EHow::kKey, wxID_PASTE, E::kDocument, firstPage},
        {EHow::kKey, wxID_DELETE, E::kDocument, shape, nullptr, 0, nothingSelected},
        {EHow::kKey, ID_BRING_FORWARD, E::kDocument, backShape},
        {EHow::kKey, wxID_UNDO, E::kDocument, changed},
        {EHow::kKey, wxID_REDO, E::kDocument, none},
        {EHow::kKey, wxID_SELECTALL, E::kView, onStage, nullptr, 0, allItems},
        {EHow::kKey, ID_SNAP_TO_GRID, E::kView, none},
        {EHow::kKey, ID_GRID_SETTINGS, E::kDialog, none},
        {EHow::kKey, ID_NEXT_PAGE, E::kView, firstPage},
        {EHow::kKey, ID_PREVIOUS_PAGE, E::kView, second},
        {EHow::kKey, ID_EQUAL_SPACING_HORIZONTAL, E::kDocument, shapes},
        {EHow::kKey, ID_EQUAL_SPACING_VERTICAL, E::kDocument, shapes},
        {EHow::kKey, ID_GROUP, E::kDocument, shapes, nullptr, WXK_RETURN},
        {EHow::kKey, ID_UNGROUP, E::kDocument, group, nullptr, WXK_RETURN},
        {EHow::kKey, ID_BRING_TO_FRONT, E::kDocument, backShape},
        {EHow::kKey, ID_BRING_BACKWARD, E::kDocument, shape},
        {EHow::kKey, ID_BRING_TO_BACK, E::kDocument, shape},
        {EHow::kKey, ID_PANEL_MATERIAL, E::kView, none},
        {EHow::kKey, ID_PANEL_MATERIAL, E::kView, none},
        {EHow::kKey, ID_PANEL_TIMELINE, E::kView, none},
        {EHow::kKey, ID_PANEL_TIMELINE, E::kView, none},
        {EHow::kKey, ID_PANEL_PAGE, E::kView, none},
        {EHow::kKey, ID_PANEL_PAGE, E::kView, none},
        {EHow::kKey, ID_PANEL_PROPERTY_LIBRARY, E::kView, none},
        {EHow::kKey, ID_PANEL_PROPERTY_LIBRARY, E::kView, none},
        {EHow::kKey, ID_TIMELINE_ZOOM_OUT, E::kView, none},
        {EHow::kKey, ID_TIMELINE_ZOOM_IN, E::kView, none},
        {EHow::kKey, ID_ZOOM_OUT, E::kView, none},
        {EHow::kKey, ID_ZOOM_IN, E::kView, none},
        {EHow::kKey, ID_ZOOM_NO_SCALE, E::kView, none},
        {EHow::kKey, ID_ZOOM_2X, E::kView, none},
        {EHow::kKey, ID_ZOOM_4X, E::kView, none},
        {EHow::kKey, ID_ZOOM_8X, E::kView, none},
        {EHow::kKey, ID_ZOOM_FIT, E::kView, none},
        {EHow::kKey, ID_SHOW_GRID, E::kView, none},
        {EHow::kKey, ID_UPLOAD, E::kView, none, "Ctrl+U is Snap to Grid's key; the Snap to Grid row above pressed it"},
        {EHow::kKey, wxID_HELP, E::kWindow, none, "opens the help pages in the browser"},
        // The context menus, each opened with a right click. Items of their
        // submenus are the menu bar's own records, run above.
        {EHow::kStageMenu, wxID_UNDO, E::kDocument, changed},
        {EHow::kStageMenu, wxID_REDO, E::kDocument, none},
        {EHow::kStageMenu, wxID_PASTE, E::kDocument, copied},
        {EHow::kStageMenu, wxID_DELETE, E::kDocument, firstPage, nullptr, 0, nothingSelected},
        {EHow::kStageMenu, wxID_SELECTALL, E::kView, firstPage},
        {EHow::kStageMenu, ID_SHOW_GRID, E::kView, firstPage},
        {EHow::kStageMenu, ID_SNAP_TO_GRID, E::kView, firstPage},
        {EHow::kStageMenu, ID_GRID_SETTINGS, E::kDialog, firstPage},
        {EHow::kStageMenu, ID_PAGE_ACTION, E::kDialog, firstPage},
        {EHow::kStageMenu, ID_REMOVE_BACKGROUND, E::kDocument, second},
        {EHow::kTimelineMenu, wxID_UNDO, E::kDocument, changed},
        {EHow::kTimelineMenu, wxID_REDO, E::kDocument, none},
        {EHow::kTimelineMenu, wxID_PASTE, E::kDocument, copied},
        {EHow::kTimelineMenu, wxID_DELETE, E::kDocument, firstPage, nullptr, 0, nothingSelected},
        {EHow::kTimelineMenu, wxID_SELECTALL, E::kView, firstPage},
        {EHow::kTimelineMenu, ID_TIMELINE_ZOOM_OUT, E::kView, firstPage},
        {EHow::kTimelineMenu, ID_TIMELINE_ZOOM_IN, E::kView, firstPage},
        {EHow::kTimelineRows, wxID_CUT, E::kDocument, shape},
        {EHow::kTimelineRows, wxID_COPY, E::kClipboard, shape},
        {EHow::kTimelineRows, wxID_PASTE, E::kDocument, shapeCopied},
        {EHow::kTimelineRows, wxID_DELETE, E::kDocument, shape, nullptr, 0, nothingSelected},
        {EHow::kTimelineRows, ID_ADD_ANIMATION, E::kDialog, shape},
        {EHow::kTimelineRows, ID_RESTORE_SIZE, E::kDocument, picture},
        {EHow::kTimelineRows, ID_GROUP, E::kDocument, shapes, nullptr, WXK_RETURN},
        {EHow::kTimelineRows, ID_UNGROUP, E::kDocument, group, nullptr, WXK_RETURN},
        {EHow::kTimelineRows, ID_MASK, E::kDocument, shape},
        {EHow::kTimelineRows, ID_EDIT_TEXT, E::kDialog, text},
        {EHow::kTimelineRows, ID_ITEM_ACTION, E::kDialog, shape},
        {EHow::kPageListMenu, ID_NEXT_PAGE, E::kView, firstPage},
        {EHow::kPageListMenu, ID_PREVIOUS_PAGE, E::kView, secondPageCell},
        {EHow::kPageListMenu, ID_NEW_PAGE, E::kDocument, firstPage},
        {EHow::kPageListMenu, ID_SAVE_PAGE_AS_COMPONENT, E::kDialog, firstPage},
        {EHow::kPageListMenu, wxID_CUT, E::kDocument, firstPage},
        {EHow::kPageListMenu, wxID_COPY, E::kClipboard, firstPage},
        {EHow::kPageListMenu, wxID_PASTE, E::kDocument, firstPage},
        {EHow::kPageListMenu, ID_DELETE_PAGE, E::kDocument, firstPage, nullptr, 0, nothingSelected},
        {EHow::kPageListMenu, ID_REPLACE_WITH_NEXT_PAGE, E::kDocument, firstPage},
        {EHow::kPageListMenu, ID_REPLACE_WITH_PREVIOUS_PAGE, E::kDocument, secondPageCell},
        {EHow::kPageListMenu, ID_PAGE_ACTION, E::kDialog, firstPage},
        {EHow::kPageListMenu, ID_REMOVE_BACKGROUND, E::kDocument, secondPageCell},
        {EHow::kLibraryMenu, ID_NEW_MOVIE_CLIP, E::kDialog, firstPage},
        {EHow::kLibraryMenu, ID_NEW_DRAWING_PAD, E::kDialog, firstPage},
        {EHow::kLibraryMenu, ID_NEW_FLIP_ANIMATION, E::kDialog, firstPage},
        {EHow::kLibraryMenu, wxID_COPY, E::kClipboard, firstObject},
        {EHow::kLibraryMenu, ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, E::kDialog, firstObject},
        {EHow::kLibraryMenu, wxID_PASTE, E::kDocument, libraryCopied},
        {EHow::kLibraryMenu, wxID_CUT, E::kDocument, lastObject},
        {EHow::kLibraryMenu, wxID_PASTE, E::kDocument, firstPage},
        {EHow::kLibraryMenu, ID_DELETE_LIBRARY_ITEM, E::kDocument, lastObject, nullptr, 0, nothingSelected},
        {EHow::kMenu, ID_ANIMATION_PROPERTIES, E::kView, none,
         "in the menu of an animation's button in the property pane; "
         "PropertyPaneInput.UnitButtonsStandInTheirBoxAndTheirMenuWorks clicks it with real input"},
        {EHow::kMenu, ID_ANIMATION_REMOVE, E::kDocument, none,
         "in the menu of an animation's button in the property pane; "
         "PropertyPaneInput.UnitButtonsStandInTheirBoxAndTheirMenuWorks clicks it with real input"},
        // The windows last: a second window of the document, closed again,
        // then the document closed and the program ended.
        {EHow::kMenu, ID_NEW_WINDOW, E::kWindow, none},
        {EHow::kKey, ID_CLOSE_WINDOW, E::kWindow, none},
        {EHow::kMenu, ID_NEW_WINDOW, E::kWindow, none},
        {EHow::kMenu, ID_CLOSE_WINDOW, E::kWindow, none},
        {EHow::kMenu, wxID_CLOSE, E::kWindow, nullptr},
        {EHow::kKey, wxID_CLOSE, E::kWindow, nullptr},
        {EHow::kKey, wxID_EXIT, E::kWindow, none, "Exit's own key; the Exit row after it runs the same command"},
        {EHow::kMenu, wxID_EXIT, E::kDialog, none},
    };

    // A second document for each Close row, so that closing leaves the
    // program running for the rows after it.
    int documents = 0;
    std::vector<SResult> results;
    for (SRow row : rows) {
        if (row.id == wxID_CLOSE) {
            row.prepare = [this, &documents] {
                const wxString path = wxString::Format("%s/work/other%d.zof", g_dir, ++documents);
                wxCopyFile(g_document, path);
                Manager().CreateDocument(path, wxDOC_SILENT);
                PumpFor([this] { return Frame() && Frame()->IsShownOnScreen(); }, 3000);
                Pump(200);
            };
        }
        if (!Frame())
            break;
        const auto start = std::chrono::steady_clock::now();
        results.push_back(Run(row));
        const long ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        const SResult& r = results.back();
        std::printf("row %zu (%ld ms): %s | %s | %s %s\n", results.size(), ms, r.label.c_str(),
                    r.enabled ? "on" : "off", EffectName(r.seen), r.detail.substr(0, 120).c_str());
        std::fflush(stdout);
    }
    PrintTable(results);
    // Every row ran (a main window that went away early would cut the
    // table short), and every command record has a row of its own.
    EXPECT_EQ(results.size(), rows.size()) << "the main window closed before the table's end";
    for (const SMenuCommand* record : NMenuRecords::AllRecords()) {
        if (record->id == 0)
            continue;
        const bool hasRow =
            std::any_of(rows.begin(), rows.end(), [&](const SRow& row) { return row.id == record->id; });
        EXPECT_TRUE(hasRow) << "no row for the command record " << record->id << " "
                            << wxString(record->label).BeforeFirst('\t').utf8_string();
    }
    // A row fails when it is enabled and does nothing, or when its effect
    // is not the kind its label promises.
    for (const SResult& r : results)
        EXPECT_FALSE(r.failed) << r.label << ": " << r.detail;
}

int main(int argc, char** argv)
{
    return qztest::RunProgramTests(argc, argv, "commands", "every.zof",
                                   [](const std::string& dir, const std::string& document) {
                                       g_dir = wxString::FromUTF8(dir);
                                       g_document = wxString::FromUTF8(document);
                                       return new CCommandTableApp;
                                   });
}
