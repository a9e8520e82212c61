// Select All then Delete at the page level takes every page of the owner
// away, undoably. The view shows the state that results: no page on the
// stage, no page title, and a document that can still get a new page.
#include "view_bench.h"

#include "app/view/SelectionPath.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace view_test;

namespace
{

bool Logged(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(ViewAllPagesDeleted, TheViewShowsNoPageAndANewPageCanStillBeAdded)
{
    SViewOnBench t;
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    const int pages = t.Root()->GetPageCount();
    ASSERT_GE(pages, 2);
    t.Post(wxID_SELECTALL);
    ASSERT_TRUE(t.Enabled(wxID_DELETE));
    t.log.clear();
    t.Post(wxID_DELETE);
    ASSERT_EQ(t.Root()->GetPageCount(), 0);
    EXPECT_EQ(t.view.GetCurrentPage(), nullptr);
    EXPECT_TRUE(Logged(t.log, "stage without page")) << "the stage drops the deleted page";
    EXPECT_TRUE(Logged(t.log, "title ")) << "the stage title no longer names a deleted page";
    EXPECT_FALSE(t.Enabled(ID_ADD_RECTANGLE)) << "no page to draw on";

    // The owner is still there: a new page can be made, and it is the page
    // the stage and the tools work on.
    ASSERT_NE(t.view.GetCurrentPageOwner(), nullptr);
    ASSERT_TRUE(t.Enabled(ID_NEW_PAGE));
    t.log.clear();
    t.Post(ID_NEW_PAGE);
    ASSERT_EQ(t.Root()->GetPageCount(), 1);
    EXPECT_EQ(t.view.GetCurrentPage(), t.Root()->GetPage(0));
    EXPECT_TRUE(t.Enabled(ID_ADD_RECTANGLE)) << "the tools work on the new page";
    EXPECT_TRUE(Logged(t.log, "title " + t.Root()->GetPage(0)->GetString(NPropId::kTitle).ToStdString()));

    // Undo of both brings every page back.
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    EXPECT_EQ(t.Root()->GetPageCount(), pages);
}

}  // namespace
