// Helpers of the tests that drive the real mouse and keys (wxUIActionSimulator,
// through the X server's own input path) into a real main window: a document
// shown in its frame with the stage enlarged at 100 %, pixels of page points,
// presses, drags and popup menus seen and used as a person does.
#pragma once

#include "tests/stage/StageTestSupport.h"

#include "commands/NewCommands.h"
#include "commands/ZoFlashDocument.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "panes/TimelineCanvas.h"
#include "scene3d/Camera.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace input_test
{

using stage_test::Pump;
using stage_test::PumpUntil;
using zowx::geom::CPointF;

// The few toolkit calls that tell where a shown menu item is. The program
// has the toolkit loaded already; its headers are not needed for four calls.
struct SToolkitCalls
{
    struct SBox
    {
        int x, y, width, height;
    };
    int (*isMapped)(GtkWidget*) = nullptr;
    void (*allocation)(GtkWidget*, SBox*) = nullptr;
    void* (*window)(GtkWidget*) = nullptr;
    int (*origin)(void*, int*, int*) = nullptr;

    SToolkitCalls()
    {
        isMapped = reinterpret_cast<decltype(isMapped)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
        allocation = reinterpret_cast<decltype(allocation)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
        window = reinterpret_cast<decltype(window)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
        origin = reinterpret_cast<decltype(origin)>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    }
    bool Ok() const { return isMapped && allocation && window && origin; }
};

// Where a widget of the toolkit's stands on the screen while it is shown.
inline std::optional<wxRect> WidgetScreenRect(GtkWidget* widget)
{
    static const SToolkitCalls calls;
    EXPECT_TRUE(calls.Ok());
    if (!calls.Ok() || !widget || !calls.isMapped(widget))
        return std::nullopt;
    SToolkitCalls::SBox box{0, 0, 0, 0};
    calls.allocation(widget, &box);
    void* window = calls.window(widget);
    if (!window || box.width <= 1 || box.height <= 1)
        return std::nullopt;
    int x = 0;
    int y = 0;
    calls.origin(window, &x, &y);
    return wxRect(x + box.x, y + box.y, box.width, box.height);
}

// Where a menu item stands on the screen while its menu is shown.
inline std::optional<wxRect> ItemScreenRect(const wxMenuItem& item)
{
    return WidgetScreenRect(item.GetMenuItem());
}

// Opens the menus of the bar down to the item with the id as a user does,
// with the real mouse on the menu's title in the bar and on each submenu's
// entry; returns the item once it is shown, or null when a menu did not open.
inline wxMenuItem* OpenMenusDownTo(wxMenuBar& bar, int id)
{
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar.FindItem(id, &menu);
    if (!item)
        return nullptr;
    std::vector<wxMenu*> chain;
    for (wxMenu* m = menu; m; m = m->GetParent())
        chain.insert(chain.begin(), m);
    // A title of the bar opens its menu on a click; a submenu opens while
    // the pointer rests on its entry (a click there before may close it
    // again), and a click is tried when it did not.
    constexpr int kTries = 3;
    constexpr int kOpenSeconds = 1;
    wxUIActionSimulator sim;
    for (wxMenu* m : chain) {
        GtkWidget* opener = m->m_owner;
        if (wxMenu* parent = m->GetParent())
            for (wxMenuItem* entry : parent->GetMenuItems())
                if (entry->GetSubMenu() == m)
                    opener = entry->GetMenuItem();
        const std::optional<wxRect> at = WidgetScreenRect(opener);
        if (!at)
            return nullptr;
        const auto shown = [m] { return WidgetScreenRect(m->m_menu).has_value(); };
        for (int attempt = 0; attempt < kTries && !shown(); ++attempt) {
            sim.MouseMove(at->GetPosition() + wxPoint(at->width / 2 + attempt * 4, at->height / 2));
            Pump(10);
            if (!m->GetParent() || attempt > 0)
                sim.MouseClick();
            PumpUntil(shown, kOpenSeconds);
        }
        if (!shown())
            return nullptr;
    }
    PumpUntil([item] { return ItemScreenRect(*item).has_value(); }, kOpenSeconds);
    return ItemScreenRect(*item) ? item : nullptr;
}

// Whether the window is scrolled down to the end of what it holds (or does
// not scroll). A press in a scroll bar's trough moves there over a few
// frames: a window seen inside the view on the way may still be moving.
inline bool ShowsItsEnd(const wxWindow& window)
{
    return window.GetScrollPos(wxVERTICAL) + window.GetScrollThumb(wxVERTICAL) >= window.GetScrollRange(wxVERTICAL);
}

// The system's message box on screen, found through the toolkit's list of
// windows (it is no window of ours): where it stands, the text it shows, the
// window it belongs to (the toolkit window it is transient for) and where
// its OK button stands.
struct SShownMessage
{
    wxRect rect;
    wxString text;
    void* transientFor = nullptr;
    wxRect okButton;
    // The box's own toolkit window.
    void* widget = nullptr;
    // The toolkit has laid the box out at the size the X server holds for
    // its window. A box resized as it shows learns its new size only once
    // the server's answer is handled, late under a window manager on a busy
    // machine: until then its width is the one before and its buttons move.
    bool settled = false;
};
inline std::optional<SShownMessage> ShownMessageBox()
{
    struct SList
    {
        void* data;
        SList* next;
        SList* prev;
    };
    static const auto list = reinterpret_cast<SList* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static const auto typeName =
        reinterpret_cast<const char* (*)(void*)>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
    static const auto freeList = reinterpret_cast<void (*)(SList*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
    static const auto getProperty =
        reinterpret_cast<void (*)(void*, const char*, ...)>(dlsym(RTLD_DEFAULT, "g_object_get"));
    static const auto freeText = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    static const auto transientFor =
        reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
    static const auto responseWidget =
        reinterpret_cast<GtkWidget* (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_widget_for_response"));
    // Asks the X server for the window's size.
    static const auto serverGeometry =
        reinterpret_cast<void (*)(void*, int*, int*, int*, int*)>(dlsym(RTLD_DEFAULT, "gdk_window_get_geometry"));
    constexpr int kResponseOk = -5;
    static const SToolkitCalls calls;
    if (!list || !typeName || !freeList || !getProperty || !freeText || !transientFor || !responseWidget ||
        !serverGeometry || !calls.Ok())
        return std::nullopt;
    std::optional<SShownMessage> found;
    SList* all = list();
    for (SList* at = all; at; at = at->next) {
        auto* widget = static_cast<GtkWidget*>(at->data);
        if (std::string(typeName(widget)) != "GtkMessageDialog" || !calls.isMapped(widget))
            continue;
        SToolkitCalls::SBox box{0, 0, 0, 0};
        calls.allocation(widget, &box);
        int x = 0;
        int y = 0;
        if (void* window = calls.window(widget)) {
            calls.origin(window, &x, &y);
            char* text = nullptr;
            getProperty(widget, "text", &text, nullptr);
            found = SShownMessage{wxRect(x, y, box.width, box.height), text ? wxString::FromUTF8(text) : wxString(),
                                  transientFor(widget), wxRect(), widget};
            freeText(text);
            int serverX = 0, serverY = 0, serverWidth = 0, serverHeight = 0;
            serverGeometry(window, &serverX, &serverY, &serverWidth, &serverHeight);
            found->settled = serverWidth == box.width && serverHeight == box.height;
            // A button's box is given within the window that it draws in.
            GtkWidget* ok = responseWidget(widget, kResponseOk);
            if (void* drawn = ok && calls.isMapped(ok) ? calls.window(ok) : nullptr) {
                SToolkitCalls::SBox button{0, 0, 0, 0};
                calls.allocation(ok, &button);
                int bx = 0;
                int by = 0;
                calls.origin(drawn, &bx, &by);
                found->okButton = wxRect(bx + button.x, by + button.y, button.width, button.height);
            }
        }
    }
    freeList(all);
    return found;
}

// Closes every message box that shows with Return, as a person would, and
// keeps the texts they showed.
class CMessageCloser
{
public:
    CMessageCloser()
    {
        m_timer.Bind(wxEVT_TIMER, &CMessageCloser::OnTick, this);
        m_timer.Start(100);
    }
    const std::vector<wxString>& Texts() const { return m_texts; }
    bool Open() const { return m_open; }
    // What the person does first once the box shows (lets a key go, ...).
    void BeforeClosing(std::function<void()> first) { m_first = std::move(first); }

private:
    void OnTick(wxTimerEvent&)
    {
        const std::optional<SShownMessage> box = ShownMessageBox();
        if (box && !m_open) {
            m_open = true;
            m_texts.push_back(box->text);
            if (m_first)
                m_first();
            // Without a window manager the keys go to the window under the pointer.
            wxUIActionSimulator sim;
            sim.MouseMove(box->rect.GetPosition() + wxPoint(box->rect.width / 2, 8));
            wxMilliSleep(100);
            sim.Char(WXK_RETURN);
        } else if (!box) {
            m_open = false;
        }
    }

    wxTimer m_timer;
    bool m_open = false;
    std::vector<wxString> m_texts;
    std::function<void()> m_first;
};

// Saves the whole screen to QZ_SHOT_DIR/name when that is set.
inline void SaveScreen(const wxString& name)
{
    if (const char* dir = std::getenv("QZ_SHOT_DIR"))
        wxExecute(wxString("import -window root ") + dir + "/" + name, wxEXEC_SYNC | wxEXEC_NODISABLE);
}

// Watches the popup menus a window shows. When one is on screen it notes the
// ids of its items and their enabled states, then clicks the item with the
// chosen id with the real mouse, or closes the menu with Escape.
class CPopupDriver
{
public:
    CPopupDriver(wxWindow* window, int chosenId, const wxString& shotName = wxString())
        : m_window(window), m_chosen(chosenId), m_shot(shotName)
    {
        m_window->Bind(wxEVT_MENU_OPEN, &CPopupDriver::OnOpen, this);
        m_timer.Bind(wxEVT_TIMER, &CPopupDriver::OnTick, this);
    }
    ~CPopupDriver() { m_window->Unbind(wxEVT_MENU_OPEN, &CPopupDriver::OnOpen, this); }

    // Runs while the menu is on screen, before its item is chosen.
    void OnShown(std::function<void()> look) { m_look = std::move(look); }
    bool Opened() const { return m_opened; }
    bool Done() const { return m_done; }
    const std::vector<int>& Ids() const { return m_ids; }
    bool Has(int id) const { return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end(); }
    bool IsEnabled(int id) const { return std::find(m_enabled.begin(), m_enabled.end(), id) != m_enabled.end(); }

private:
    void OnOpen(wxMenuEvent& event)
    {
        event.Skip();
        if (!event.IsPopup() || m_opened || !event.GetMenu())
            return;
        m_menu = event.GetMenu();
        m_opened = true;
        m_timer.Start(20);
    }
    void OnTick(wxTimerEvent&)
    {
        // Wait until every item has its place on the screen.
        for (const wxMenuItem* item : m_menu->GetMenuItems())
            if (!item->IsSeparator() && !ItemScreenRect(*item))
                return;
        m_timer.Stop();
        for (const wxMenuItem* item : m_menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            m_ids.push_back(item->GetId());
            if (item->IsEnabled())
                m_enabled.push_back(item->GetId());
        }
        if (m_look)
            m_look();
        if (!m_shot.empty())
            SaveScreen(m_shot);
        wxUIActionSimulator sim;
        const wxMenuItem* chosen = m_menu->FindChildItem(m_chosen);
        const std::optional<wxRect> at = chosen ? ItemScreenRect(*chosen) : std::nullopt;
        if (at && chosen->IsEnabled()) {
            sim.MouseMove(at->GetLeft() + at->GetWidth() / 3, at->GetTop() + at->GetHeight() / 2);
            wxMilliSleep(50);
            sim.MouseClick();
        } else {
            sim.Char(WXK_ESCAPE);
        }
        m_done = true;
    }

    wxWindow* m_window;
    int m_chosen;
    wxString m_shot;
    std::function<void()> m_look;
    wxTimer m_timer;
    wxMenu* m_menu = nullptr;
    bool m_opened = false;
    bool m_done = false;
    std::vector<int> m_ids;
    std::vector<int> m_enabled;
};

// Whether the focus is in the dialog.
inline bool HasFocusInside(wxDialog& dialog)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(focus) == &dialog;
}

// Shows the dialog modally and runs the steps once it is on screen; returns
// what ShowModal answered, wxID_ABORT when the dialog was still open after
// the steps.
inline int RunInDialog(wxDialog& dialog, wxUIActionSimulator& sim, const std::function<void()>& steps)
{
    bool ran = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (ran || !dialog.IsShownOnScreen())
            return;
        ran = true;
        poll.Stop();
        // Without a window manager the keys go to the window under the pointer.
        sim.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(4, dialog.GetSize().y / 2));
        PumpUntil([&] { return HasFocusInside(dialog); }, 1);
        Pump(3);
        steps();
        PumpUntil([&] { return !dialog.IsShown(); }, 1);
        if (dialog.IsShown())
            dialog.EndModal(wxID_ABORT);
    });
    poll.Start(50);
    return dialog.ShowModal();
}

class CRealInputTest : public stage_test::CEnlargedStageTest
{
protected:
    CZoFlashDocument* Doc() { return dynamic_cast<CZoFlashDocument*>(m_doc); }
    std::shared_ptr<CZoPage> Page() { return Doc()->GetDocRoot()->GetPage(0); }
    wxCommandProcessor* Commands() { return Doc()->GetCommandProcessor(); }
    CTLItemCanvas* Timeline() { return dynamic_cast<CTLItemCanvas*>(m_frame->m_paneCanvases[NViewPane::kTimeline]); }

    std::shared_ptr<CZoRectItem> AddRect(const CPointF& centre, const CPointF& size)
    {
        auto rect = CZoRectItem::Create();
        rect->SetCenter(centre);
        rect->SetSize(size);
        rect->SetSingleColor(int(0xFF3050D0u));
        m_view->InitNewItemLifeTime(Page(), *rect);
        EXPECT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), rect)));
        m_view->RefreshEditingView(false);
        Pump(10);
        return rect;
    }

    // The real pointer moved there and the events that follow handled.
    void MoveTo(const wxPoint& screen)
    {
        m_sim.MouseMove(screen);
        PumpUntil([&] { return wxGetMousePosition() == screen; }, 2);
        Pump(5);
    }
    void Press(int button = wxMOUSE_BTN_LEFT)
    {
        m_sim.MouseDown(button);
        Pump(10);
    }
    void Release(int button = wxMOUSE_BTN_LEFT)
    {
        m_sim.MouseUp(button);
        Pump(10);
    }
    // Press at a, through four steps to b, release there.
    void Drag(const wxPoint& a, const wxPoint& b)
    {
        MoveTo(a);
        Press();
        for (int i = 1; i <= 4; ++i)
            MoveTo(a + (b - a) * i / 4);
        Release();
        // The next press must not make a double click.
        wxMilliSleep(600);
        Pump();
    }
    // A right click at the point; the menu it opens is driven by the driver.
    void RightClick(const wxPoint& screen, const CPopupDriver& driver)
    {
        MoveTo(screen);
        m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return driver.Done(); }, 5);
        Pump(20);
    }
    // The client point of the timeline that shows a part of the object's row.
    std::optional<wxPoint> TimelinePointOf(const CZoObjTypes::CZoObjPtr& object, int part)
    {
        const wxSize size = Timeline()->GetGLArea()->GetClientSize();
        for (int y = 2; y < size.GetHeight(); y += 3)
            for (int x = 2; x < size.GetWidth(); x += 6)
                if (Timeline()->PickPart(wxPoint(x, y)) == std::make_pair(part, object))
                    return wxPoint(x, y);
        return std::nullopt;
    }

    wxUIActionSimulator m_sim;
};

}  // namespace input_test
