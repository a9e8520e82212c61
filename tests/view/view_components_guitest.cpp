// The view's component files through the program's document (its file
// dialogs scripted), and the removal of a unit from its button's popup menu,
// which names the unit by the button's window.
#include "view_bench.h"

#include "tests/app/ShellTestDialogs.h"
#include "view/document/ZoShellDocument.h"
#include "commands/PartialLoad.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoPageOwner.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/wfstream.h>

using namespace view_test;

namespace
{

// The program's document, kept by the test when its view goes.
class CKeptShellDocument : public CZoShellDocument
{
public:
    // wxDocument's own version deletes the document when its last view leaves. This document is a
    // member of the bench, so that delete would hit an object not allocated on its own.
    void OnChangedViewList() override {}
};

// A view on the bench document held by the program's document.
struct SShellView : SViewOnBenchOf<CKeptShellDocument>
{
    // Packs the objects into a fresh container and serializes it into the scratch directory. The
    // archive is declared after the stream, so it is destroyed first and the file is closed by the
    // time the caller uses the returned path.
    wxString WriteComponent(const wxString& name, const CZoPartOfDoc::ObjectList& objects)
    {
        const wxString path = temp.Path() + "/" + name;
        wxFileOutputStream out(path);
        auto container = CZoPartOfDoc::Create();
        container->AddObjects(objects);
        CZoArchive archive(out);
        container->Serialize(archive);
        return path;
    }
    // Built after the base bench and destroyed before it, so the file dialogs are scripted while
    // the view and document exist.
    CScriptedDialogsScope shellDialogs;
};

TEST(ViewComponents, SavedEntriesAndPagesUnderTheirTitles)
{
    const struct
    {
        const char* name;
        SelectionArgument selection;
        int level;
        int id;
        const wxString& title;
    } cases[] = {
        {"a clip", {{1}}, NSelectionLevel::kLibrary, ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, UiStrings::kTitleSaveMovieClip},
        {"a page", {{0}, {1}}, NSelectionLevel::kPages, ID_SAVE_PAGE_AS_COMPONENT, UiStrings::kTitleStorePages},
    };
    // A new bench for each row, so the dialog requests counted below come from this row's command
    // alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SShellView t;
        t.Select(c.selection, c.level);
        const wxString path = t.temp.Path() + "/saved";
        // The scripted answer has no extension, yet the file is looked for with ".zofc", so saving
        // has to add it.
        t.shellDialogs->files.push_back(path);
        t.Post(c.id);
        // Fatal on purpose: the next line reads element 0, which must exist.
        ASSERT_EQ(t.shellDialogs->requests.size(), 1u);
        EXPECT_EQ(t.shellDialogs->requests[0].message, c.title);
        EXPECT_TRUE(wxFileExists(path + ".zofc"));
    }
}

TEST(ViewComponents, LoadedComponentsGoToTheEditedOwner)
{
    const struct
    {
        const char* name;
        SelectionArgument selection;
        // Counts library entries from 0, while a selection's first number is 0 for the document
        // itself. The clip is therefore selection {1} but entry 0.
        int pageOwnerEntry;  // -1 the document
    } cases[] = {
        {"into the document", {{0}, {0}}, -1},
        {"into the edited clip", {{1}, {0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SShellView t;
        // One component carries both kinds of content. The page has to land in the edited owner,
        // and the clip in the document's library whichever owner is edited.
        auto page = CZoPage::Create();
        page->AppendItem(CZoRectItem::Create());
        auto clip = CZoMovieClip::Create();
        clip->AppendPage(CZoPage::Create());
        t.shellDialogs->files.push_back(t.WriteComponent("parts.zofc", {page, clip}));
        t.Select(c.selection, NSelectionLevel::kPages);
        // Both the root and a clip are page owners, so the same page count check serves both rows.
        const auto owner = c.pageOwnerEntry < 0
                               ? std::dynamic_pointer_cast<CZoPageOwner>(t.Root())
                               : std::dynamic_pointer_cast<CZoPageOwner>(t.Root()->GetEntry(c.pageOwnerEntry));
        const int pages = owner->GetPageCount();
        const int entries = t.Root()->GetEntryCount();
        // Read before the load, because undo does not bring the page-id counter back. The
        // comparison after undo puts this value in for the moment of saving.
        const int nextPageId = t.Root()->GetInt(NPropId::kNextPageId);
        const auto before = command_test::SavedBytes(t.document);

        t.Post(ID_LOAD_COMPONENT);
        // Only the page counts for the owner. Had the clip been unpacked into pages, the entry
        // count on the next line would stay the same.
        EXPECT_EQ(owner->GetPageCount(), pages + 1);
        EXPECT_EQ(t.Root()->GetEntryCount(), entries + 1);
        const auto after = command_test::SavedBytes(t.document);
        ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
        EXPECT_EQ(t.BytesWithPageCounter(nextPageId), before);
        ASSERT_TRUE(t.document.GetCommandProcessor()->Redo());
        EXPECT_EQ(command_test::SavedBytes(t.document), after);
    }
}

TEST(ViewComponents, ContentThatFitsNowhereIsReported)
{
    SShellView t;
    // An item at the top of a component is no clip, pad or page.
    t.shellDialogs->files.push_back(t.WriteComponent("odd.zofc", {CZoRectItem::Create()}));
    // A page of the document is being edited, so a loadable page would have had somewhere to go;
    // the refusal is due to the content alone.
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    const auto before = command_test::SavedBytes(t.document);
    t.log.clear();
    t.Post(ID_LOAD_COMPONENT);
    EXPECT_EQ(command_test::SavedBytes(t.document), before);
    // A load that fails must not leave an empty command on the undo list.
    EXPECT_FALSE(t.document.GetCommandProcessor()->CanUndo());
    EXPECT_EQ(t.log,
              (Log{"message " +
                   NZoCommand::GetPartialLoadErrorText(NZoCommand::CPartialLoad::kErrUnknownObject).ToStdString() +
                   " (warning)"}));

    // A cancelled file dialog does nothing.
    t.log.clear();
    // The one scripted path was used up by the first load, so this dialog has no answer and counts
    // as cancelled.
    t.Post(ID_LOAD_COMPONENT);
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(command_test::SavedBytes(t.document), before);
}

// A timeline that scrolls back to the top whenever its rows are rebuilt.
class CScrollingTimeline : public IViewTimelinePane
{
public:
    void RepaintAll() override {}
    void RebuildModels() override { position = {0, 0}; }
    std::pair<int, int> GetScrollPosition() const override { return position; }
    void SetScrollPosition(const std::pair<int, int>& to) override { position = to; }

    std::pair<int, int> position{0, 0};
};

// Replaces the timeline pane only; requests for other panes still reach the plain fake frame.
class CFrameWithScrollingTimeline : public CFakeFrame
{
public:
    using CFakeFrame::CFakeFrame;
    IViewPane* GetPane(int number) override
    {
        return number == NViewPane::kTimeline ? &timeline : CFakeFrame::GetPane(number);
    }
    CScrollingTimeline timeline;
};

TEST(ViewComponents, AUnitButtonsMenuRemovesItsUnit)
{
    SViewOnBench t;
    CFrameWithScrollingTimeline scrolling(t.log);
    t.view.SetViewFrame(&scrolling);
    // Not the top, so the reset done by RebuildModels would show if the view did not put the
    // position back.
    scrolling.timeline.position = {0, 240};
    const int moving = t.FirstItemWithMoves();
    const auto item = std::dynamic_pointer_cast<CZoGeometryItem>(t.Root()->GetPage(0)->GetItem(moving));
    // The item may come with a single move unit. Units are added until index 2 exists, and the
    // list is fetched anew in each round.
    while (item->GetUnits(false)->size() < 3)
        item->IZoMoveUnitOwner::CreateUnitAt(4);
    // Kept to prove that this very unit goes, not merely that the count drops by one.
    const auto third = (*item->GetUnits(false))[2];
    const std::size_t units = item->GetUnits(false)->size();
    t.Select({{0}, {0}, {moving}}, NSelectionLevel::kRows);

    // The third unit's button has the id 110 + 2 and opened the menu.
    wxFrame window(nullptr, wxID_ANY, "units");
    // A stack object with a parent: it is declared after the frame so that it is destroyed first,
    // since a wxWindow deletes the children it still has.
    wxWindow button(&window, 110 + 2);
    wxMenu menu;
    // Opening a popup would set this. Here no menu is shown, so the chain from event object to
    // menu to button id is built by hand.
    menu.SetInvokingWindow(&button);
    wxCommandEvent event(wxEVT_MENU, ID_ANIMATION_REMOVE);
    event.SetEventObject(&menu);
    t.view.ProcessEvent(event);
    menu.SetInvokingWindow(nullptr);

    const auto left = item->GetUnits(false);
    EXPECT_EQ(left->size(), units - 1);
    EXPECT_EQ(std::count(left->begin(), left->end(), third), 0);
    // The removal leaves the item's row selected, although a unit below it is gone.
    EXPECT_EQ(*t.view.GetSelectedItemPaths(), (RowPathSet{{moving}}));
    EXPECT_EQ(scrolling.timeline.position, (std::pair<int, int>(0, 240)));
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    EXPECT_EQ(item->GetUnits(false)->size(), units);

    // A window below the unit ids names no unit.
    wxWindow other(&window, 100);
    // 100 lies below the first unit id 110, so no index can be derived from it and the command
    // must change nothing.
    menu.SetInvokingWindow(&other);
    wxCommandEvent unnamed(wxEVT_MENU, ID_ANIMATION_REMOVE);
    unnamed.SetEventObject(&menu);
    t.ExpectUnchanged([&] { t.view.ProcessEvent(unnamed); });
    menu.SetInvokingWindow(nullptr);
    // The scrolling frame is local and goes before the bench does, so the view gets the bench's
    // own frame back.
    t.view.SetViewFrame(&t.frame);
}

}  // namespace
