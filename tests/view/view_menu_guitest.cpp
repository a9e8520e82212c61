// Menus built from command records: labels, help texts, kinds, separators and
// submenus, and the status text a highlighted item shows.
#include "view/MenuCommand.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace
{

const SMenuCommand kFileTitle(100, nullptr, "&File");
const SMenuCommand kRecentTitle(101, nullptr, "Recent &Files");
const SMenuCommand kStartup(8263, L"Shows the start-up menu", "Show Startu&p Menu...");
// A null help text becomes an empty string, which the highlight test relies on.
const SMenuCommand kNoHelp(8264, nullptr, "&Quiet");
const SMenuCommand kZoom(8232, L"Shows the page at its size", "100%");

class MenuRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus");
        m_frame->CreateStatusBar();
        SSubMenu file(kFileTitle);
        SSubMenu recent(kRecentTitle);
        // AsCheckItem hands over a changed copy, so the shared record stays a normal item.
        AppendCommand(kZoom.AsCheckItem(), recent);
        // Read from the inside out: each call returns the menu it appended to, so the start-up
        // command goes in first, then the quiet one, the separator and last the submenu.
        AppendSubMenu(recent, AppendSeparator(AppendCommand(kNoHelp, AppendCommand(kStartup, file))));
        m_file = file.menu;
        auto* bar = new wxMenuBar;
        bar->Append(file.menu, file.title);
        m_frame->SetMenuBar(bar);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion; the idle pass carries it out before
        // the next test starts.
        wxTheApp->ProcessIdle();
    }
    // The status text after the item was highlighted, as when the mouse is over it.
    wxString StatusAfterHighlight(int id)
    {
        // A marker text, so that an empty result proves the highlight replaced it and not that
        // nothing happened.
        m_frame->SetStatusText("before");
        wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, id, m_file);
        highlight.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(highlight);
        return m_frame->GetStatusBar()->GetStatusText();
    }

    wxFrame* m_frame = nullptr;
    // Not owned here: the menu bar owns the menu and the frame owns the bar, so the pointer is of
    // no use after TearDown.
    wxMenu* m_file = nullptr;
};

TEST_F(MenuRecordsTest, TheChainAppendsInDisplayOrder)
{
    // Two commands, the separator and the submenu; the zoom item counts in the submenu, not here.
    ASSERT_EQ(m_file->GetMenuItemCount(), 4u);
    const auto items = m_file->GetMenuItems();
    auto it = items.begin();
    EXPECT_EQ((*it)->GetId(), 8263);
    EXPECT_EQ((*it)->GetItemLabel(), "Show Startu&p Menu...");
    EXPECT_EQ((*it)->GetHelp(), "Shows the start-up menu");
    EXPECT_EQ((*it)->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ((*++it)->GetId(), 8264);
    EXPECT_TRUE((*++it)->IsSeparator());
    const wxMenuItem* sub = *++it;
    ASSERT_TRUE(sub->IsSubMenu());
    EXPECT_EQ(sub->GetItemLabel(), "Recent &Files");
    EXPECT_TRUE(sub->GetHelp().empty());
    wxMenuItem* zoom = sub->GetSubMenu()->FindItem(8232);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->IsCheckable());
}

TEST_F(MenuRecordsTest, AHighlightedItemShowsItsHelpOrNothing)
{
    EXPECT_EQ(StatusAfterHighlight(8263), "Shows the start-up menu");
    EXPECT_EQ(StatusAfterHighlight(8264), "");
}

TEST(MenuRecords, RecordsCopyAndStayNormal)
{
    EXPECT_TRUE(kNoHelp.help.empty());
    EXPECT_EQ(kStartup.GetLabel(), "Show Startu&p Menu...");
    const SMenuCommand checked = kZoom.AsCheckItem();
    EXPECT_EQ(checked.kind, SMenuCommand::kCheck);
    EXPECT_EQ(checked.id, kZoom.id);
    // The records are shared by all tests in the file, so making a check item must not alter its
    // source.
    EXPECT_EQ(kZoom.kind, SMenuCommand::kNormal);

    // Starts with a different id, label, help and kind, so each check below fails if CopyFrom
    // leaves that field out.
    SMenuCommand copy(1, nullptr, "x");
    copy.CopyFrom(checked);
    EXPECT_EQ(copy.id, 8232);
    EXPECT_EQ(copy.label, "100%");
    EXPECT_EQ(copy.help, "Shows the page at its size");
    EXPECT_EQ(copy.kind, SMenuCommand::kCheck);

    // The separator of a plain menu.
    wxMenu plain;
    // Takes a bare wxMenu, with no title record around it. The menu is attached to no bar and ends
    // with the scope.
    AppendSeparatorItem(&plain);
    ASSERT_EQ(plain.GetMenuItemCount(), 1u);
    EXPECT_TRUE(plain.FindItemByPosition(0)->IsSeparator());
}

}  // namespace
