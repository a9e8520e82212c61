// Undo and redo of a property command write back the properties it changed
// and nothing else of the object, so values that other steps stored since
// (the page-id counter, the publish name) survive; and the page-id counter
// stays above every page id in use whatever the history does.
#include "round_trip_bench.h"

#include "commands/ArrangeCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/GroupCommands.h"
#include "commands/NewCommands.h"
#include "commands/PropertyCommands.h"
#include "foundation/base/CommandIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace command_test;
using namespace NZoCommand;

namespace
{

bool Undo(CZoFlashDocument& d)
{
    return d.GetCommandProcessor()->Undo();
}

bool Redo(CZoFlashDocument& d)
{
    return d.GetCommandProcessor()->Redo();
}

CChangeProperties* ChangeRoot(CZoFlashDocument& d, int tagId, const wxString& value)
{
    auto targets = std::make_shared<CChangeProperties::Targets>();
    targets->insert(d.GetDocRoot());
    return new CChangeProperties(targets, &d, d.GetDocRoot(), tagId, value);
}

CChangeProperties2* ChangeMovieSize(CZoFlashDocument& d, int width, int height)
{
    CChangeProperties2::Texts texts;
    texts[NPropId::kPageWidth.GetId()] = wxString::Format("%d", width);
    texts[NPropId::kPageHeight.GetId()] = wxString::Format("%d", height);
    return new CChangeProperties2(ID_MOVIE_SIZE, &d, d.GetDocRoot(), texts);
}

// Every page id of the document: the root's pages and those of its clips
// and pads (-1, the default, is no id).
std::multiset<int> PageIds(const CZoDocRoot& root)
{
    std::multiset<int> ids;
    const auto add = [&ids](const IZoPageOwner& owner) {
        for (int i = 0; i < owner.GetPageCount(); ++i)
            if (const int id = owner.GetPage(i)->GetInt(NPropId::kPageId); id >= 0)
                ids.insert(id);
    };
    add(root);
    for (int i = 0; i < root.GetEntryCount(); ++i)
        if (auto owner = std::dynamic_pointer_cast<IZoPageOwner>(root.GetEntry(i)))
            add(*owner);
    return ids;
}

void ExpectCounterAboveEveryPage(const CZoDocRoot& root, const char* when)
{
    const std::multiset<int> ids = PageIds(root);
    ASSERT_FALSE(ids.empty()) << when;
    EXPECT_GT(root.GetInt(NPropId::kNextPageId), *ids.rbegin()) << when;
}

// The saved bytes with the page-id counter at the given value: new pages
// take their ids when their command is built, and the counter stays.
Bytes BytesWithPageCounter(CZoFlashDocument& d, int counter)
{
    const auto root = d.GetDocRoot();
    const int now = root->GetInt(NPropId::kNextPageId);
    root->SetInt(NPropId::kNextPageId, counter);
    const Bytes bytes = SavedBytes(d);
    root->SetInt(NPropId::kNextPageId, now);
    return bytes;
}

}  // namespace

TEST(PropertyUndo, UndoOfTheMovieSizeKeepsThePublishName)
{
    CZoFlashDocument d;
    LoadBenchDocument(d);
    const auto root = d.GetDocRoot();
    const int width = root->GetInt(NPropId::kPageWidth);
    ASSERT_TRUE(d.SubmitCommand(ChangeMovieSize(d, width + 40, 300)));
    // Publish stores the file name outside the history.
    root->SetString(NPropId::kPublishPath, "the-movie");
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(root->GetInt(NPropId::kPageWidth), width);
    EXPECT_EQ(root->GetString(NPropId::kPublishPath), "the-movie");
    ASSERT_TRUE(Redo(d));
    EXPECT_EQ(root->GetInt(NPropId::kPageWidth), width + 40);
    EXPECT_EQ(root->GetInt(NPropId::kPageHeight), 300);
    EXPECT_EQ(root->GetString(NPropId::kPublishPath), "the-movie");
}

TEST(PropertyUndo, AnUndoneValueComesBackExactlyAndAnAbsentOneStaysAbsent)
{
    CZoFlashDocument d;
    const auto root = d.GetDocRoot();
    root->RemoveNumericValue(NPropId::kFrameRate);
    root->SetString(NPropId::kPublishPath, "kept");
    ASSERT_FALSE(root->HasNumericValue(NPropId::kFrameRate));
    ASSERT_TRUE(d.SubmitCommand(ChangeRoot(d, NPropId::kFrameRate.GetId(), "29.97")));
    const double written = root->GetDouble(NPropId::kFrameRate);
    root->SetString(NPropId::kPublishPath, "changed since");
    ASSERT_TRUE(Undo(d));
    EXPECT_FALSE(root->HasNumericValue(NPropId::kFrameRate)) << "absent again, not a stored default";
    EXPECT_EQ(root->GetString(NPropId::kPublishPath), "changed since");
    ASSERT_TRUE(Redo(d));
    EXPECT_EQ(root->GetDouble(NPropId::kFrameRate), written) << "to the last bit";
}

TEST(PropertyUndo, PageIdsStayDistinctThroughUndoAndRedo)
{
    CZoFlashDocument d;
    LoadBenchDocument(d);
    const auto root = d.GetDocRoot();
    ASSERT_TRUE(d.SubmitCommand(ChangeRoot(d, NPropId::kFrameRate.GetId(), "30")));
    ASSERT_TRUE(d.SubmitCommand(new CNewPage(&d, root)));
    ASSERT_TRUE(Undo(d));
    ASSERT_TRUE(Undo(d));
    ASSERT_TRUE(Redo(d));
    ASSERT_TRUE(Redo(d));
    ExpectCounterAboveEveryPage(*root, "after undo and redo");
    ASSERT_TRUE(d.SubmitCommand(new CNewPage(&d, root)));
    const std::multiset<int> ids = PageIds(*root);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "every page id distinct";
    ExpectCounterAboveEveryPage(*root, "after the last new page");
}

// Whatever lowered the counter, a page that enters the document raises it
// above its own id.
TEST(PropertyUndo, APageEnteringTheDocumentRaisesTheCounterAboveItsId)
{
    CZoFlashDocument d;
    const auto root = d.GetDocRoot();
    auto* newPage = new CNewPage(&d, root);
    ASSERT_TRUE(d.SubmitCommand(newPage));
    const int id = root->GetPage(root->GetPageCount() - 1)->GetInt(NPropId::kPageId);
    ASSERT_TRUE(Undo(d));
    root->SetInt(NPropId::kNextPageId, id);  // as an old whole-map restore left it
    ASSERT_TRUE(Redo(d));
    EXPECT_EQ(root->GetInt(NPropId::kNextPageId), id + 1);

    // A clip whose pages carry ids above the counter, as a component brings them.
    ASSERT_TRUE(d.SubmitCommand(new CNewMovieClip(&d, "Clip", ZoPageSize(100, 100))));
    auto clip = std::dynamic_pointer_cast<CZoMovieClip>(root->GetEntry(root->GetEntryCount() - 1));
    ASSERT_TRUE(clip);
    ASSERT_TRUE(Undo(d));
    clip->GetPage(0)->SetInt(NPropId::kPageId, id + 50);
    ASSERT_TRUE(Redo(d));
    EXPECT_EQ(root->GetInt(NPropId::kNextPageId), id + 51);
}

// Ten different commands, done one after another, then all undone and all
// redone: every state of the way back and forth has the bytes of the first
// pass (the page-id counter aside, which new pages raise when built and
// which stays raised).
TEST(PropertyUndo, TenCommandsUndoneAndRedoneGiveTheBytesOfTheFirstPass)
{
    CZoFlashDocument d;
    LoadBenchDocument(d);
    const auto root = d.GetDocRoot();
    const auto page = [root] { return root->GetPage(0); };
    const std::function<CCommandBase*()> steps[] = {
        [&] { return ChangeRoot(d, NPropId::kFrameRate.GetId(), "30"); },
        [&] { return new CNewPage(&d, root); },
        [&] { return ChangeMovieSize(d, 640, 400); },
        [&] { return new CNewItem(ID_ADD_RECTANGLE, &d, page(), CZoRectItem::Create()); },
        [&] {
            auto targets = std::make_shared<CChangeProperties::Targets>();
            targets->insert(page()->GetItem(0));
            return new CChangeProperties(targets, &d, page()->GetItem(0), NPropId::kTitle.GetId(), "Box");
        },
        [&] { return new CNewMovieClip(&d, "Clip", ZoPageSize(120, 80)); },
        [&] {
            return new CTieItems(
                &d, page(), CZoTiedItem::Create(),
                {CZoObjTypes::CZoObjPtr(page()->GetItem(0)), CZoObjTypes::CZoObjPtr(page()->GetItem(1))});
        },
        [&] { return ChangeRoot(d, NPropId::kTitle.GetId(), "A title"); },
        [&] { return new CModifyTimeLine2(&d, {CZoObjTypes::CZoObjPtr(page()->GetItem(0))}, 2, 5); },
        [&] { return new CDeletePage(&d, root, {1}); },
    };
    const int kSteps = static_cast<int>(std::size(steps));
    std::vector<Bytes> firstPass{SavedBytes(d)};
    for (int i = 0; i < kSteps; ++i) {
        ASSERT_TRUE(d.SubmitCommand(steps[i]())) << "step " << i;
        firstPass.push_back(SavedBytes(d));
        ASSERT_NE(firstPass[i + 1], firstPass[i]) << "step " << i << " changed nothing";
    }
    const int counter = root->GetInt(NPropId::kNextPageId);
    // The counter in each first-pass state, to compare the rest of the bytes.
    const auto counterOf = [&](int state) {
        CZoFlashDocument loaded;
        EXPECT_TRUE(LoadBytes(loaded, firstPass[state]));
        return loaded.GetDocRoot()->GetInt(NPropId::kNextPageId);
    };
    for (int state = kSteps - 1; state >= 0; --state) {
        ASSERT_TRUE(Undo(d)) << "undo to state " << state;
        EXPECT_EQ(BytesWithPageCounter(d, counterOf(state)), firstPass[state]) << "undo to state " << state;
        EXPECT_EQ(root->GetInt(NPropId::kNextPageId), counter) << "undo to state " << state;
    }
    for (int state = 1; state <= kSteps; ++state) {
        ASSERT_TRUE(Redo(d)) << "redo to state " << state;
        EXPECT_EQ(BytesWithPageCounter(d, counterOf(state)), firstPass[state]) << "redo to state " << state;
        ExpectCounterAboveEveryPage(*root, "redo");
    }
    EXPECT_EQ(SavedBytes(d), firstPass[kSteps]);
}
