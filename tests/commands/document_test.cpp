// The document and the command framework: what a submission runs, stores and
// tells the views; nesting; the undo history's depth; the modified state;
// saving and loading.
#include "command_test_support.h"

#include "commands/ZoCommandProcessor.h"
#include "foundation/base/CommandIds.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>
#include <sstream>

using namespace command_test;

namespace {

// Drives a document with commands whose result, worth and exceptions the test sets, then checks
// what they left behind. The evidence comes from three places: the counters in the command log,
// the hints a recording view collected, and the document's undo and modified state. A submission
// runs the command, tells the views while the submit depth is still raised, and then either keeps
// the command as an undo step or deletes it, so the count of destroyed commands shows which
// happened. The later tests cover the saved step and the bytes written through wx streams, std
// streams and files.
constexpr int kTestId = ID_ADD_RECTANGLE;
// An id without a label: looking up its name gives an empty string.
constexpr int kUnknownId = 4321;

// A command that puts one item on the first page and takes it off again.
class CAddItem : public NZoCommand::CCommandBase
{
public:
    CAddItem(CZoFlashDocument& document, std::shared_ptr<CZoItem> item)
        : CCommandBase(kTestId, &document), m_page(document.GetDocRoot()->GetPage(0)), m_item(std::move(item))
    {
    }
    bool DoIt() override
    {
        m_page->AppendItem(m_item);
        return true;
    }
    // Removes by object, not by index, and passes on whether the item was found as the result of
    // the undo.
    bool UndoIt() override { return m_page->RemoveItemObject(m_item); }
    // After an undo the item is off the page, so there is nothing to select.
    CZoObjPtr GetObjectToSelect(bool done) override { return done ? CZoObjPtr(m_item) : CZoObjPtr(); }

private:
    std::shared_ptr<CZoPage> m_page;
    // Shared ownership keeps the item alive between undo and redo, when the page no longer holds
    // it. That is why a redo brings back the same object.
    std::shared_ptr<CZoItem> m_item;
};

// A command that hands its objects to select once.
class CSelectingCommand : public CTestCommand, public NZoCommand::CCommandWithObjsToSelectJustAfter
{
public:
    CSelectingCommand(CZoFlashDocument& document, SCommandLog& log, CZoObjPtr object)
        : CTestCommand(kTestId, document, log)
    {
        m_objsToSelectJustAfter->push_back(std::move(object));
    }
    // Taking the list empties the command's hold on it, so a second call returns null.
    NZoCommand::ObjListPtr GetObjectsToSelectList() override { return TakeObjsToSelectJustAfter(); }
};

// Undoes until the processor refuses and returns how many steps that took. The undone commands
// stay in the history for a redo.
int UndoAll(CZoFlashDocument& document)
{
    int steps = 0;
    while (document.GetCommandProcessor()->Undo())
        ++steps;
    return steps;
}

} // namespace

TEST(ZoFlashDocument, StartsAsANewDocumentWithItsOwnProcessor)
{
    CZoFlashDocument document;
    ASSERT_TRUE(document.GetDocRoot());
    EXPECT_EQ(document.GetDocRoot()->GetPageCount(), 1);
    EXPECT_EQ(document.GetCommandProcessor(), document.GetZoCommandProcessor());
    EXPECT_EQ(document.GetCommandProcessor()->GetMaxCommands(), 256);
    // The framework asks for a processor when a template makes the document;
    // it gets the one there is, so nothing is replaced or lost.
    EXPECT_EQ(document.OnCreateCommandProcessor(), document.GetCommandProcessor());
    // Setting up the first page is not a change to be saved.
    EXPECT_FALSE(document.IsModified());
    auto other = CZoDocRoot::Create();
    document.SetDocRoot(other);
    EXPECT_EQ(document.GetDocRoot(), other);
    // A null root is ignored and the current one stays.
    document.SetDocRoot(nullptr);
    EXPECT_EQ(document.GetDocRoot(), other) << "the root is never empty";
}

TEST(CommandBase, WhatASubmissionRunsStoresAndTells)
{
    struct SCase
    {
        const char* what;
        int id;
        // What the command's DoIt returns. The snapshot rows return false and still expect a hint,
        // which sets them apart from a plain command that did nothing.
        bool result;
        bool dirtyBefore;
        // The expected return value of SubmitCommand, not whether DoIt ran: DoIt runs once in
        // every row.
        bool ran;
        int hints;
        bool undoable;
        bool modifiedAfter;
    };
    const SCase cases[] = {
        {"a change", kTestId, true, false, true, 1, true, true},
        {"nothing done", kTestId, false, false, false, 0, false, false},
        {"nothing done, already modified", kTestId, false, true, false, 0, false, true},
        {"snapshot: views told, state kept (clean)", ID_CMD_PRESCENE_SNAPSHOT, false, false, false, 1, false, false},
        {"snapshot: views told, state kept (modified)", ID_CMD_PRESCENE_SNAPSHOT, false, true, false, 1, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CZoFlashDocument document;
        // Declared after the document, so it is destroyed first and detaches while the document
        // still exists.
        CRecordingView view(document);
        if (c.dirtyBefore)
            document.Modify(true);
        SCommandLog log;
        EXPECT_EQ(document.SubmitCommand(new CTestCommand(c.id, document, log, c.result)), c.ran);
        EXPECT_EQ(log.doIt, 1);
        // Only an undo step outlives the submission; in the other rows the document has already
        // deleted the command.
        EXPECT_EQ(log.destroyed, c.undoable ? 0 : 1);
        // Fatal on a mismatch, because the lines below index the first hint.
        ASSERT_EQ(static_cast<int>(view.hints.size()), c.hints);
        if (c.hints) {
            EXPECT_TRUE(view.hints[0].done);
            EXPECT_EQ(view.hints[0].commandId, c.id);
            // The test command answers yes only to the question about items.
            EXPECT_EQ(view.hints[0].bits, kItems);
            // Recorded while the hint was delivered, so 1 means that the views are told from
            // inside the submission.
            EXPECT_EQ(view.hints[0].depth, 1);
        }
        EXPECT_EQ(document.GetCommandProcessor()->CanUndo(), c.undoable);
        EXPECT_EQ(document.IsModified(), c.modifiedAfter);
    }
}

TEST(CommandBase, UndoAndRedoKeepTheObjects)
{
    CZoFlashDocument document;
    CRecordingView view(document);
    auto item = CZoRectItem::Create();
    auto page = document.GetDocRoot()->GetPage(0);
    // The raw pointer may be used after the submission because the history owns the command and
    // keeps it.
    auto* command = new CAddItem(document, item);
    ASSERT_TRUE(document.SubmitCommand(command));
    EXPECT_EQ(page->GetItem(0), item);
    EXPECT_EQ(command->GetObjectToSelect(true), item);
    ASSERT_TRUE(document.GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItemCount(), 0);
    ASSERT_TRUE(document.GetCommandProcessor()->Redo());
    EXPECT_EQ(page->GetItem(0), item) << "the same object, not a copy";
    // One hint each for do, undo and redo. The redo reports done just as the first run did.
    ASSERT_EQ(view.hints.size(), 3u);
    EXPECT_TRUE(view.hints[0].done);
    EXPECT_FALSE(view.hints[1].done);
    EXPECT_TRUE(view.hints[2].done);
    EXPECT_EQ(view.hints[1].depth, 1) << "undo counts as a submission";
}

TEST(CommandBase, LabelsAndObjectsToSelect)
{
    CZoFlashDocument document;
    SCommandLog log;
    // These commands are temporaries and are never submitted; the label follows from the id alone.
    EXPECT_EQ(CTestCommand(ID_ADD_RECTANGLE, document, log).GetName(), "New Rectangle");
    EXPECT_EQ(CTestCommand(ID_CMD_COPY_ITEM, document, log).GetName(), "Copy Item");
    EXPECT_EQ(CTestCommand(ID_CMD_PRESCENE_SNAPSHOT, document, log).GetName(), "New Page");
    EXPECT_EQ(CTestCommand(kUnknownId, document, log).GetName(), "");
    EXPECT_EQ(NZoCommand::GetCommandName(kUnknownId), "");
    EXPECT_TRUE(CTestCommand(kTestId, document, log).CanUndo());
    // A command without a list of its own returns null, not an empty list.
    EXPECT_FALSE(CTestCommand(kTestId, document, log).GetObjectsToSelectList());

    auto item = CZoRectItem::Create();
    CSelectingCommand selecting(document, log, item);
    auto first = selecting.GetObjectsToSelectList();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front(), item);
    EXPECT_FALSE(selecting.GetObjectsToSelectList()) << "handed over once";
}

TEST(ZoFlashDocument, NestedSubmissionsAreDroppedExceptTheSnapshot)
{
    // During a submission, an undo and a redo, a view submits a snapshot and
    // a plain command, and (for the submission) the snapshot submits again.
    for (const char* when : {"submit", "undo", "redo"}) {
        SCOPED_TRACE(when);
        CZoFlashDocument document;
        CRecordingView view(document);
        SCommandLog outer, nested;
        // Made before the view reacts to anything, so that undo has a step to work on.
        ASSERT_TRUE(document.SubmitCommand(new CTestCommand(kTestId, document, outer)));
        if (std::string(when) == "redo") {
            // A redo needs a step that has been undone first.
            ASSERT_TRUE(document.GetCommandProcessor()->Undo());
        }
        bool reacted = false;
        // Called again from within itself: the outer hint submits a snapshot at depth 2, and that
        // snapshot's own hint takes the first branch.
        view.onHint = [&](NZoCommand::CWhatWasDone& hint) {
            if (hint.GetCommand()->GetCommandId() == ID_CMD_PRESCENE_SNAPSHOT) {
                // Depth 2: even the snapshot is dropped here.
                EXPECT_FALSE(document.SubmitCommand(new CTestCommand(ID_CMD_PRESCENE_SNAPSHOT, document, nested)));
                return;
            }
            if (reacted)
                return;
            // Set before submitting, so that the plain hint is acted on only once.
            reacted = true;
            // This snapshot reports a change by returning true, and still it must not become an
            // undo step.
            document.SubmitCommand(new CTestCommand(ID_CMD_PRESCENE_SNAPSHOT, document, nested, true));
            EXPECT_FALSE(document.SubmitCommand(new CTestCommand(kTestId, document, nested)));
            EXPECT_FALSE(document.GetCommandProcessor()->Undo()) << "no undo inside a submission";
        };
        // The step before the action: the first command for submit and undo, and null for redo,
        // where that command has been undone.
        const wxCommand* current = document.GetCommandProcessor()->GetCurrentCommand();
        if (std::string(when) == "submit")
            ASSERT_TRUE(document.SubmitCommand(new CTestCommand(kTestId, document, outer)));
        else if (std::string(when) == "undo")
            ASSERT_TRUE(document.GetCommandProcessor()->Undo());
        else
            ASSERT_TRUE(document.GetCommandProcessor()->Redo());
        // The snapshot, the one it submits from its own hint, and the plain command.
        EXPECT_EQ(nested.constructed, 3);
        EXPECT_EQ(nested.doIt, 1) << "only the snapshot one level down ran";
        EXPECT_EQ(nested.destroyed, 3) << "none became an undo step";
        EXPECT_EQ(CZoFlashDocument::GetSubmitDepth(), 0);
        // The history is as if nothing had been nested.
        const wxCommand* now = document.GetCommandProcessor()->GetCurrentCommand();
        if (std::string(when) == "submit") {
            EXPECT_NE(now, current);
        } else if (std::string(when) == "undo") {
            // The only step has been undone, so no current command is left.
            EXPECT_EQ(now, nullptr);
        } else {
            EXPECT_NE(now, nullptr);
        }
        // The lambda refers to locals declared after the view, which are destroyed before it.
        view.onHint = nullptr;
    }

    CZoFlashDocument document;
    SCommandLog log;
    auto* notWorth = new CTestCommand(kTestId, document, log);
    notWorth->worth = false;
    // Refused before DoIt, yet the document has taken ownership and deletes the command, so the
    // pointer is dead from here on.
    EXPECT_FALSE(document.SubmitCommand(notWorth));
    EXPECT_EQ(log.doIt, 0);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
}

TEST(ZoFlashDocument, ACommandThatThrowsIsDeletedAndTheErrorPassesThrough)
{
    CZoFlashDocument document;
    CRecordingView view(document);
    SCommandLog log;
    auto* command = new CTestCommand(kTestId, document, log);
    command->throwOnDo = true;
    // The submission cleans up on the way out: the command is deleted and the depth returns to 0.
    // A depth left at 1 would make later submissions count as nested.
    EXPECT_THROW(document.SubmitCommand(command), std::runtime_error);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(CZoFlashDocument::GetSubmitDepth(), 0);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
    // The document goes on working.
    EXPECT_TRUE(document.SubmitCommand(new CTestCommand(kTestId, document, log)));
}

TEST(ZoFlashDocument, KeepsTheLast256Steps)
{
    CZoFlashDocument document;
    SCommandLog log;
    // One more than the history holds: 257 submissions leave 256 steps, and the first command is
    // deleted to make room.
    for (int i = 0; i < 257; ++i)
        ASSERT_TRUE(document.SubmitCommand(new CTestCommand(kTestId, document, log)));
    EXPECT_EQ(log.destroyed, 1) << "the oldest went";
    EXPECT_EQ(UndoAll(document), 256);
}

TEST(ZoFlashDocument, ModifiedFollowsTheSavedStep)
{
    struct SCase
    {
        const char* what;
        std::function<void(CZoFlashDocument&, SCommandLog&)> steps;
        bool modified;
    };
    auto submit = [](CZoFlashDocument& d, SCommandLog& log) {
        // A fatal check leaves only this lambda, not the whole test.
        ASSERT_TRUE(d.SubmitCommand(new CTestCommand(kTestId, d, log)));
    };
    auto undo = [](CZoFlashDocument& d) { ASSERT_TRUE(d.GetCommandProcessor()->Undo()); };
    auto redo = [](CZoFlashDocument& d) { ASSERT_TRUE(d.GetCommandProcessor()->Redo()); };
    // Stands in for a save: clearing the flag marks the current step as the saved one, and no file
    // is written.
    auto save = [](CZoFlashDocument& d) { d.Modify(false); };
    const SCase cases[] = {
        {"new", [](CZoFlashDocument&, SCommandLog&) {}, false},
        {"save, do", [&](auto& d, auto& log) { save(d); submit(d, log); }, true},
        {"save, do, undo", [&](auto& d, auto& log) { save(d); submit(d, log); undo(d); }, false},
        {"do, save, undo", [&](auto& d, auto& log) { submit(d, log); save(d); undo(d); }, true},
        {"do, save, undo, redo", [&](auto& d, auto& log) { submit(d, log); save(d); undo(d); redo(d); }, false},
        {"do, save, undo, new command, undo",
         [&](auto& d, auto& log) { submit(d, log); save(d); undo(d); submit(d, log); undo(d); }, true},
        {"do, do, save, undo, undo, new command: saved step cut off",
         [&](auto& d, auto& log) { submit(d, log); submit(d, log); save(d); undo(d); undo(d); submit(d, log); undo(d); },
         true},
        {"save, 257 commands, undo all",
         [&](auto& d, auto& log) {
             // The save comes before the first command, and that command's step is dropped by the
             // 257th. Undoing the other 256 stops one step after the save, so the document stays
             // modified.
             save(d);
             for (int i = 0; i < 257; ++i)
                 submit(d, log);
             EXPECT_EQ(UndoAll(d), 256);
         },
         true},
        {"one command, save, 256 more, undo all: back at the save",
         [&](auto& d, auto& log) {
             // Again 257 commands, but the save follows the first. Dropping that one loses nothing
             // needed: undoing the other 256 ends exactly at the saved state.
             submit(d, log);
             save(d);
             for (int i = 0; i < 256; ++i)
                 submit(d, log);
             EXPECT_EQ(UndoAll(d), 256);
         },
         false},
        {"a change outside a command", [&](auto& d, auto&) { save(d); d.Modify(true); }, true},
        {"a change outside a command, do, undo",
         [&](auto& d, auto& log) { save(d); d.Modify(true); submit(d, log); undo(d); }, true},
        {"a change outside a command, then saved", [&](auto& d, auto&) { d.Modify(true); save(d); }, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CZoFlashDocument document;
        SCommandLog log;
        c.steps(document, log);
        EXPECT_EQ(document.IsModified(), c.modified);
        // The qualified call bypasses the document's own override and reads the flag stored in
        // wxDocument.
        EXPECT_EQ(document.wxDocument::IsModified(), c.modified) << "the framework's flag follows";
    }
}

TEST(ZoFlashDocument, SavesAndLoadsTheRoot)
{
    CZoFlashDocument document;
    auto root = document.GetDocRoot();
    root->GetPage(0)->AppendItem(CZoOvalItem::Create());
    root->AppendPage(CZoPage::Create());
    const Bytes bytes = SavedBytes(document);
    ASSERT_FALSE(bytes.empty());

    CZoFlashDocument loaded;
    ASSERT_TRUE(LoadBytes(loaded, bytes));
    EXPECT_EQ(loaded.GetDocRoot()->GetPageCount(), 2);
    EXPECT_EQ(loaded.GetDocRoot()->GetPage(0)->GetItemCount(), 1);
    // Saving what was loaded gives the same bytes, so nothing was lost or reordered on the way.
    EXPECT_EQ(SavedBytes(loaded), bytes);

    // A newer file, and a cut one, are refused, through wx and std streams.
    Bytes newer = bytes;
    newer[2] = 0x7F;
    // One document takes all the failed loads and then a good one, which shows that a refusal
    // leaves it usable.
    CZoFlashDocument refused;
    EXPECT_FALSE(LoadBytes(refused, newer));
    EXPECT_FALSE(LoadBytes(refused, Bytes(bytes.begin(), bytes.begin() + 20)));
    // Nor is a file of zeros.
    EXPECT_FALSE(LoadBytes(refused, Bytes(20, 0)));
    std::istringstream cut(std::string(bytes.begin(), bytes.begin() + 20));
    // The std overload has no bool to return; a refusal shows as the fail state of the stream it
    // gives back.
    EXPECT_TRUE(refused.LoadObject(cut).fail());
    std::istringstream whole(std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(refused.LoadObject(whole).fail());
    std::ostringstream out;
    EXPECT_FALSE(loaded.SaveObject(out).fail());
    EXPECT_EQ(out.str(), std::string(bytes.begin(), bytes.end()));
}

TEST(ZoFlashDocument, SavingAFileReplacesItOnlyWhenComplete)
{
    const wxString folder = wxFileName::CreateTempFileName("qzdoc");
    // The call above creates a file to reserve the name. It has to go before a folder can take
    // that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = folder + "/movie.zof";
    {
        // The inner block closes this file before the document saves over the same path.
        std::ofstream old(path.fn_str(), std::ios::binary);
        old << "old contents";
    }
    CZoFlashDocument document;
    // Marked as modified first, so that the check after the save proves that saving cleared the
    // flag.
    document.Modify(true);
    ASSERT_TRUE(document.OnSaveDocument(path));
    EXPECT_FALSE(document.IsModified());
    wxArrayString files;
    // The one file is the movie itself.
    EXPECT_EQ(wxDir::GetAllFiles(folder, &files), 1u) << "no temporary file left";

    CZoFlashDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(SavedBytes(opened), SavedBytes(document));

    {
        // The failure below is expected, so wx's error messages are held back until this block
        // ends.
        wxLogNull quiet;
        EXPECT_FALSE(document.OnSaveDocument(folder + "/missing/movie.zof"));
    }
    // The file goes first, since Rmdir without flags removes only an empty folder.
    wxRemoveFile(path);
    wxFileName::Rmdir(folder);
}
