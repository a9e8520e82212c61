#pragma once
// The round-trip bench of the commands: one command per row, run on a
// document that holds every item kind that can be saved, pictures shared by
// several image items, units, clips and pads. For each row it checks that
// building the command changes nothing, that do, undo and redo give the same
// bytes each time, that every state loads and saves to the same bytes, the
// hints and the modified state, and that exactly the image items in the
// document count as users of their pictures.
#include "command_test_support.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoCachedResizeImage.h"
#include "model/items/ZoItemClasses.h"
#include "model_fixtures.h"
#include "tests/model/media_fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace command_test {

struct SRoundTripRow
{
    const char* name;
    // Builds the command on the bench's document.
    std::function<NZoCommand::CCommandBase*(CZoFlashDocument&)> make;
    // HintBits after do and after undo.
    unsigned doneHints = 0;
    unsigned undoneHints = 0;
    // The command takes new page ids when it is built (the counter moves).
    bool takesPageIds = false;
    // False for commands that replace objects by equal copies.
    bool changesBytes = true;
};

// Every image item reachable from the root: pages, groups, background and
// pre-scene items, and the pages of library clips and pads.
inline void CollectImageItems(const CZoItemOwner& owner, std::set<std::shared_ptr<CZoImageItem>>& out)
{
    for (const auto& item : *owner.GetItems()) {
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(item))
            out.insert(image);
        if (auto group = std::dynamic_pointer_cast<CZoTiedItem>(item))
            CollectImageItems(*group, out);
    }
    if (auto image = std::dynamic_pointer_cast<CZoImageItem>(owner.GetBackgroundItem()))
        out.insert(image);
    if (auto image = std::dynamic_pointer_cast<CZoImageItem>(owner.GetPresceneItem()))
        out.insert(image);
}

inline void CollectImageItems(const CZoPageOwner& owner, std::set<std::shared_ptr<CZoImageItem>>& out)
{
    for (int i = 0; i < owner.GetPageCount(); ++i)
        CollectImageItems(*owner.GetPage(i), out);
}

inline std::set<std::shared_ptr<CZoImageItem>> ReachableImageItems(const CZoDocRoot& root)
{
    std::set<std::shared_ptr<CZoImageItem>> out;
    CollectImageItems(root, out);
    for (int i = 0; i < root.GetEntryCount(); ++i)
        if (auto owner = std::dynamic_pointer_cast<CZoPageOwner>(root.GetEntry(i)))
            CollectImageItems(*owner, out);
    return out;
}

// The library entries of the bench's document.
enum EBenchEntry { kBenchClip = 0, kBenchPad = 1, kBenchUnplacedClip = 2, kBenchFlipAnimation = 3 };

// The bench's document as it is after opening its file: loaded, so that image
// items showing one picture share one cache, and not modified. Its library
// holds a flip animation besides the fixture's clips and pad.
inline void LoadBenchDocument(CZoFlashDocument& document)
{
    CZoFlashDocument built;
    auto root = model_fixtures::MakeEveryItemDocument();
    auto flip = CZoDrawingPad::Create();
    flip->SetString(NPropId::kTitle, "Flip");
    auto exposure = CZoPage::Create();
    exposure->SetPageKind(CZoPage::kPageKindFlipAnimation);
    exposure->AppendItem(CZoRectItem::Create());
    flip->AppendPage(exposure);
    root->AppendEntry(flip);
    built.SetDocRoot(root);
    ASSERT_TRUE(LoadBytes(document, SavedBytes(built)));
    document.Modify(false);
}

class CRoundTripBench
{
public:
    explicit CRoundTripBench(const SRoundTripRow& row) : m_row(row) {}

    void Run()
    {
        SCOPED_TRACE(m_row.name);
        media_fakes::CScopedMediaReader media;
        CZoFlashDocument document;
        LoadBenchDocument(document);
        CRecordingView view(document);
        const Bytes opened = SavedBytes(document);
        ASSERT_FALSE(opened.empty());
        CheckImageUsers(document, "opened");

        const int nextPageId = document.GetDocRoot()->GetInt(NPropId::kNextPageId);
        NZoCommand::CCommandBase* command = m_row.make(document);
        ASSERT_TRUE(command);
        const Bytes built = SavedBytes(document);
        EXPECT_EQ(BytesWithPageCounter(document, nextPageId), opened) << "building the command changed the document";
        if (!m_row.takesPageIds) {
            EXPECT_EQ(built, opened);
        }
        document.Modify(false);

        ASSERT_TRUE(document.SubmitCommand(command)) << "the command did not run";
        const Bytes done = SavedBytes(document);
        EXPECT_EQ(done != built, m_row.changesBytes);
        ExpectHint(view, true, m_row.doneHints);
        EXPECT_TRUE(document.IsModified());
        CheckImageUsers(document, "done");

        ASSERT_TRUE(document.GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(document), built) << "undo";
        ExpectHint(view, false, m_row.undoneHints);
        EXPECT_FALSE(document.IsModified()) << "back at the saved step";
        CheckImageUsers(document, "undone");

        ASSERT_TRUE(document.GetCommandProcessor()->Redo());
        EXPECT_EQ(SavedBytes(document), done) << "redo";
        ExpectHint(view, true, m_row.doneHints);
        CheckImageUsers(document, "redone");

        ASSERT_TRUE(document.GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(document), built) << "undo after redo";
        CheckImageUsers(document, "undone again");

        ExpectReloads(built, "built");
        ExpectReloads(done, "done");
    }

private:
    // The saved bytes with the page-id counter as it was before the command
    // was built.
    static Bytes BytesWithPageCounter(CZoFlashDocument& document, int nextPageId)
    {
        auto root = document.GetDocRoot();
        const int now = root->GetInt(NPropId::kNextPageId);
        root->SetInt(NPropId::kNextPageId, nextPageId);
        Bytes bytes = SavedBytes(document);
        root->SetInt(NPropId::kNextPageId, now);
        return bytes;
    }

    static void ExpectHint(const CRecordingView& view, bool done, unsigned bits)
    {
        ASSERT_FALSE(view.hints.empty());
        EXPECT_EQ(view.hints.back().done, done);
        EXPECT_EQ(view.hints.back().bits, bits) << (done ? "done" : "undone");
    }

    static void ExpectReloads(const Bytes& bytes, const char* state)
    {
        CZoFlashDocument again;
        ASSERT_TRUE(LoadBytes(again, bytes)) << state;
        EXPECT_EQ(SavedBytes(again), bytes) << state << " reloads to other bytes";
    }

    // Image items in the document use their cache; the ones only the command
    // holds now do not.
    void CheckImageUsers(CZoFlashDocument& document, const char* state)
    {
        const auto reachable = ReachableImageItems(*document.GetDocRoot());
        for (const auto& item : reachable) {
            EXPECT_TRUE(item->IsImageUser()) << state << ": " << item->GetString(NPropId::kTitle);
            m_seen.insert(item);
        }
        for (const auto& item : m_seen)
            if (!reachable.count(item)) {
                EXPECT_FALSE(item->IsImageUser()) << state << ": held by the command only";
            }
    }

    SRoundTripRow m_row;
    std::set<std::shared_ptr<CZoImageItem>> m_seen;
};

inline void RunRoundTrip(const SRoundTripRow& row)
{
    CRoundTripBench(row).Run();
}

} // namespace command_test
