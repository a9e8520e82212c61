// Select All then Delete (or Cut) at the page level would take every page of
// the owner away: a document and a movie clip keep at least one page, so the
// view refuses with a message and changes nothing (deleting some of the
// pages is in the round-trip table).
#include "view_bench.h"

#include "view/SelectionPath.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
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

TEST(ViewAllPagesDeleted, DeletingEveryPageIsRefusedWithAMessage)
{
    const std::string refused = "message " + UiStrings::kMsgKeepOnePage.ToStdString() + " (warning)";
    for (const int command : {static_cast<int>(wxID_DELETE), static_cast<int>(wxID_CUT), ID_DELETE_PAGE}) {
        SCOPED_TRACE(command);
        SViewOnBench t;
        t.Select({{0}, {0}}, NSelectionLevel::kPages);
        const int pages = t.Root()->GetPageCount();
        ASSERT_GE(pages, 2);
        t.Post(wxID_SELECTALL);
        t.log.clear();
        const auto shown = t.view.GetCurrentPage();
        t.ExpectUnchanged([&] { t.Post(command); });
        EXPECT_TRUE(Logged(t.log, refused));
        EXPECT_EQ(t.view.GetCurrentPage(), shown) << "the stage shows what it showed";
    }
}

}  // namespace
