// The document view on a headless document with recording fakes: creation and
// closing, what each update hint refreshes and in which order, the selection
// updater, the edited page owner, Select All and the material command.
#include "view_fakes.h"

#include "view/Painters.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <algorithm>
#include <functional>

using namespace view_test;

namespace
{

// A view that also records what reaches AddItemFromFile and how often it is
// told about selection changes.
class CTestView : public CMainView
{
public:
    // Stands in for the real import: it notes the arguments, leaves the page alone and always
    // returns a failure text, so a test can see what the caller does with a failure.
    std::optional<wxString> AddItemFromFile(const std::shared_ptr<CZoPage>& page, const wxPoint& centre,
                                            const wxString& path, int mode) override
    {
        added.push_back({page, centre, path, mode});
        return wxString("ignored failure");
    }
    // Counts the updater's hint and then passes every hint on, so the view behaves as usual. A
    // null hint fails the cast and is not counted.
    void OnUpdate(wxView* sender, wxObject* hint) override
    {
        if (dynamic_cast<CSelectionUpdater*>(hint))
            ++selectionUpdates;
        CMainView::OnUpdate(sender, hint);
    }

    struct SAdded
    {
        std::shared_ptr<CZoPage> page;
        wxPoint centre;
        wxString path;
        int mode;
    };
    std::vector<SAdded> added;
    int selectionUpdates = 0;
};

// The root with one page; library: [1] a clip with four pages whose last one
// holds two rectangles, [2] a drawing pad, [3] a flip animation.
struct SViewBench
{
    SViewBench()
    {
        root = document.GetDocRoot();
        for (int j = 0; j < 4; ++j)
            clip->AppendPage(CZoPage::Create());
        // The order fixes the row numbers used below: front is row 0 and back is row 1 of the
        // clip's page 3.
        clip->GetPage(3)->AppendItem(front);
        clip->GetPage(3)->AppendItem(back);
        // Gives the tests a row path below an item: this unit is {0, 0, 0}, while the rectangle
        // itself is {0}.
        front->IZoMoveUnitOwner::CreateUnitAt(10);
        pad->SetDrawingPad(true);
        pad->AppendPage(CZoPage::Create());
        flip->AppendPage(CZoPage::Create());
        root->AppendEntry(clip);
        root->AppendEntry(pad);
        root->AppendEntry(flip);
        previousDialogs = SetViewDialogs(std::make_unique<CScriptedDialogs>(log));
        // Puts the request into the log, where its place after the frame's deletion can be
        // checked.
        GetViewAppServices().closeIfNoDocuments = [this] { log.push_back("close if no documents"); };
    }
    ~SViewBench()
    {
        SetViewDialogs(std::move(previousDialogs));
        // Drops every hook set during the test. They capture the bench or the test's locals and
        // must not stay in the global services.
        GetViewAppServices() = SViewAppServices();
    }

    // A view on the document with its own frame, created as the template does.
    CTestView& OpenView(CFakeFrame& itsFrame)
    {
        // Each view is a heap object of its own, so the returned reference stays valid when the
        // vector grows with the next view.
        views.push_back(std::make_unique<CTestView>());
        CTestView& view = *views.back();
        view.SetDocument(&document);
        view.SetViewFrame(&itsFrame);
        // The view created last becomes the document manager's current view, which several tests
        // rely on.
        EXPECT_TRUE(view.OnCreate(&document, 0));
        return view;
    }
    // Delivers a hint as the document does after a command, to every view.
    void Notify(CHintCommand& command, bool done)
    {
        // The hint lives on the stack and is valid only during this call. A null sender means that
        // no view is left out of the update.
        NZoCommand::CWhatWasDone what(done, &command);
        document.UpdateAllViews(nullptr, &what);
    }

    wxDocManager manager;
    CTestDocument document;
    std::shared_ptr<CZoDocRoot> root;
    std::shared_ptr<CZoMovieClip> clip = CZoMovieClip::Create();
    std::shared_ptr<CZoDrawingPad> pad = CZoDrawingPad::Create();
    std::shared_ptr<CZoDrawingPad> flip = CZoDrawingPad::Create();
    std::shared_ptr<CZoRectItem> front = CZoRectItem::Create();
    std::shared_ptr<CZoRectItem> back = CZoRectItem::Create();
    Log log;
    // What the view asks of a command goes here, apart from the refreshes in the other log, so
    // each order can be compared alone.
    Log queries;
    CFakeFrame frame{log};
    // Declared after the document, log and frame, so the views are destroyed before them.
    std::vector<std::unique_ptr<CTestView>> views;
    std::unique_ptr<CViewDialogs> previousDialogs;
};

// Where in the log an entry first appears; the log's size when it does not.
std::size_t IndexOf(const Log& log, const std::string& entry, std::size_t from = 0)
{
    // The result counts from the start of the log even when the search begins later. The starting
    // point must not lie beyond the log's end.
    return static_cast<std::size_t>(std::find(log.begin() + from, log.end(), entry) - log.begin());
}

// One scenario; it gets a bench of its own, so it may change selection, log and document freely.
struct SViewCase
{
    const char* name;
    std::function<void(SViewBench&)> run;
};

// The behaviour the view promises at its edges, one scenario per row.
const SViewCase kViewCases[] = {
    {"items and stage both refresh timeline, stage and properties twice, in order, then the lists that show the "
     "edited page's thumbnail",
     [](SViewBench& b) {
         CMainView& view = b.OpenView(b.frame);
         CHintCommand command(b.document, b.queries);
         command.answers[CHintCommand::kItems] = true;
         command.answers[CHintCommand::kStage] = true;
         b.log.clear();
         b.Notify(command, true);
         const Log once{"timeline", "stage", "title Page1", "pages owner", "props 1"};
         // The two answers do not share one refresh: the five steps run once for the items and
         // once more for the stage, which makes 13 entries with the suspend and the two panes.
         Log expected{"suspend"};
         expected.insert(expected.end(), once.begin(), once.end());
         expected.insert(expected.end(), once.begin(), once.end());
         expected.insert(expected.end(), {"pane 1", "pane 0"});
         EXPECT_EQ(b.log, expected);
         EXPECT_EQ(view.GetSelectionModel().GetLevel(), 0);
     }},
    {"a command with every answer false changes only the selection",
     [](SViewBench& b) {
         // The same selection made by hand, for comparison.
         CFakeFrame otherFrame(b.log);
         CTestView& reference = b.OpenView(otherFrame);
         b.log.clear();
         {
             // The updater reports in its destructor, so the log is complete only when this block
             // ends.
             CSelectionUpdater updater(&reference);
             reference.SelectObject(b.back, false);
         }
         const Log bySelection = b.log;
         // The reference view has to leave the document, or it would receive the hint too and add
         // its own refreshes to the log.
         b.views.clear();

         CMainView& view = b.OpenView(b.frame);
         CHintCommand command(b.document, b.queries);
         command.objectToSelect = b.back;
         b.log.clear();
         b.Notify(command, true);
         // The command's update logs one suspend of its own; the selection made inside it then
         // yields the same entries as the one made by hand.
         Log expected{"suspend"};
         expected.insert(expected.end(), bySelection.begin(), bySelection.end());
         EXPECT_EQ(b.log, expected);
         // Reads as entry 1 (the clip), its page 3, and row 1, the rectangle back.
         EXPECT_EQ(view.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {{{3}, {{1}}}}}}));
         EXPECT_EQ(view.GetSelectionModel().GetLevel(), 0);
     }},
    {"a second window keeps its objects and falls back to its entry when pages changed",
     [](SViewBench& b) {
         CFakeFrame secondFrame(b.log);
         CTestView& second = b.OpenView(secondFrame);
         // Row 0 of the clip's last page. The checks below follow what becomes of this selection
         // while the other view is the current one.
         second.SetSelection({{1}, {3}, {0}});
         CTestView& first = b.OpenView(b.frame);  // activated last: the current view
         ASSERT_EQ(b.manager.GetCurrentView(), &first);

         CHintCommand items(b.document, b.queries);
         items.answers[CHintCommand::kItems] = true;
         // Selecting an entry also opens its first page, hence {2} with page {0} in the current
         // view.
         items.objectToSelect = b.pad;
         b.Notify(items, true);
         EXPECT_EQ(first.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{2}, {{{0}, {}}}}}));
         EXPECT_EQ(second.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {{{3}, {{0}}}}}}));

         CHintCommand pages(b.document, b.queries);
         pages.answers[CHintCommand::kPages] = true;
         pages.objectToSelect = b.clip->GetPage(1);
         b.Notify(pages, true);
         EXPECT_EQ(first.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {{{1}, {}}}}}));
         // Page numbers may have shifted, so the second window gives up page and rows and keeps
         // only the entry. It still edits the clip, but shows no page.
         EXPECT_EQ(second.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {}}}));
         EXPECT_EQ(second.GetCurrentPage(), nullptr);
         EXPECT_EQ(second.GetCurrentPageOwner(), b.clip);
     }},
    {"a new view is at level 0 with the first page selected",
     [](SViewBench& b) {
         CMainView& view = b.OpenView(b.frame);
         EXPECT_EQ(view.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{0}, {{{0}, {}}}}}));
         EXPECT_EQ(view.GetSelectionModel().GetLevel(), 0);
         EXPECT_EQ(view.GetCurrentPage(), b.root->GetPage(0));
         EXPECT_EQ(b.manager.GetCurrentView(), &view);
     }},
    {"the last view of a document whose save is refused keeps frame and view",
     [](SViewBench& b) {
         CMainView& view = b.OpenView(b.frame);
         // Makes the document answer its save question with a refusal.
         b.document.agreeToClose = false;
         b.log.clear();
         EXPECT_FALSE(view.OnClose(true));
         EXPECT_EQ(b.document.saveQuestions, 1);
         EXPECT_FALSE(b.frame.deleted);
         EXPECT_EQ(view.GetViewFrame(), &b.frame);
         // The refusal comes before any closing step: neither the frame's deletion nor the check
         // for open documents was logged.
         EXPECT_TRUE(b.log.empty());

         // The same view can be closed later, so the refused attempt left it in working order.
         b.document.agreeToClose = true;
         EXPECT_TRUE(view.OnClose(true));
         EXPECT_EQ(b.log, (Log{"delete frame", "close if no documents"}));
         EXPECT_EQ(view.GetViewFrame(), nullptr);
     }},
    {"closing one of two views asks nothing and may keep its frame",
     [](SViewBench& b) {
         // With another view still open the document stays, so there is no reason to ask about
         // saving.
         CFakeFrame secondFrame(b.log);
         b.OpenView(secondFrame);
         CMainView& view = b.OpenView(b.frame);
         b.log.clear();
         EXPECT_TRUE(view.OnClose(false));
         EXPECT_EQ(b.document.saveQuestions, 0);
         EXPECT_FALSE(b.frame.deleted);
         EXPECT_EQ(b.log, (Log{"close if no documents"}));
     }},
    {"a drawing pad hides the page pane, a clip or flip animation shows it",
     [](SViewBench& b) {
         CMainView& view = b.OpenView(b.frame);
         const std::string off = "show " + std::to_string(ID_PANEL_PAGE) + " off";
         const std::string on = "show " + std::to_string(ID_PANEL_PAGE) + " on";
         const struct
         {
             int entry;
             // The log entry expected for this step.
             std::string shown;
         } steps[] = {{2, off}, {3, on}, {2, off}, {1, on}};
         for (const auto& step : steps) {
             b.log.clear();
             {
                 // The pane is switched when the updater reports, so the selection is made inside
                 // its block and the log is read after it.
                 CSelectionUpdater updater(&view);
                 view.SetSelection({{step.entry}});
             }
             // The switch must come directly after "size 1". If both were missing, each search
             // would return the log's size, and the added 1 would still make the check fail.
             EXPECT_EQ(IndexOf(b.log, "size 1") + 1, IndexOf(b.log, step.shown)) << step.entry;
             EXPECT_NE(IndexOf(b.log, "frame"), b.log.size());
         }
     }},
};

TEST(MainView, EdgeCasesOfTheViewAsTheTableSays)
{
    for (const auto& c : kViewCases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so neither views nor log entries pass from one scenario to the
        // next.
        SViewBench bench;
        c.run(bench);
    }
}

TEST(MainView, CommandQueriesAreAskedOnceInOrderAndOnlyTheCurrentViewSelects)
{
    SViewBench b;
    CFakeFrame secondFrame(b.log);
    // Opened first, so it joins the document first and is not the current view.
    CTestView& second = b.OpenView(secondFrame);
    b.OpenView(b.frame);
    CHintCommand command(b.document, b.queries);
    // With every answer true no question is cut short by the outcome, and the full order can be
    // seen.
    for (bool& answer : command.answers)
        answer = true;
    command.objectToSelect = b.front;
    b.Notify(command, false);
    // The current view asks 13 questions and the other view 8. The difference is the list, the
    // select flag and the three requests for an object, all of which serve to select.
    const Log active{"list", "object", "select flag", "properties", "library", "object", "pages", "pages and items",
                     "object", "items", "pane0", "pane1", "stage"};
    const Log other{"properties", "library", "pages", "pages and items", "items", "pane0", "pane1", "stage"};
    // The views are told in the order they joined the document.
    Log expected = other;
    expected.insert(expected.end(), active.begin(), active.end());
    EXPECT_EQ(b.queries, expected);
    // The other view did not follow the command to the rectangle; the changed pages only reduced
    // its selection to the entry.
    EXPECT_EQ(second.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{0}, {}}}));
}

TEST(MainView, TheSelectionUpdaterReportsOnlyChangesAndFinishesFirst)
{
    SViewBench b;
    CTestView& view = b.OpenView(b.frame);
    {
        // The updater remembers the selection on entry and compares it at the end of the block, so
        // an assignment that changes nothing sends no hint.
        CSelectionUpdater updater(&view);
        view.SetSelection({{0}});  // already the only entry
    }
    EXPECT_EQ(view.selectionUpdates, 0);
    {
        CSelectionUpdater updater(&view);
        // The tree stays the same here, so the comparison must cover the level as well.
        view.GetSelectionModel().SetLevel(1);  // the level alone counts
    }
    EXPECT_EQ(view.selectionUpdates, 1);
    {
        // Without a view, both the construction and the destruction must do nothing.
        CSelectionUpdater nobody(nullptr);
    }

    // A selection made for a command is reported before the command's
    // own refreshes go on.
    CHintCommand command(b.document, b.queries);
    command.answers[CHintCommand::kProperties] = true;
    // Made without an updater, so it does not count. The total of 2 checked below is the level
    // change above plus the command's own selection.
    view.SetSelection({{1}, {3}});
    // Uses the list of objects, where other tests name a single object.
    command.objectsToSelect = std::make_shared<NZoCommand::ObjList>(NZoCommand::ObjList{b.back});
    b.log.clear();
    b.Notify(command, true);
    EXPECT_EQ(view.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {{{3}, {{1}}}}}}));
    EXPECT_EQ(view.selectionUpdates, 2);
    // suspend, then the nested update (suspend, timeline ...), then step 2's clearing.
    const std::size_t nested = IndexOf(b.log, "suspend", 1);
    const std::size_t cleared = IndexOf(b.log, "props 0");
    EXPECT_EQ(nested, 1u);
    EXPECT_LT(nested, cleared);
    // Needed because a missing entry yields the log's size, which would pass the comparison before
    // it.
    EXPECT_LT(cleared, b.log.size());
}

TEST(MainView, EditTargetKindsAndPageCounts)
{
    SViewBench b;
    CMainView& view = b.OpenView(b.frame);
    const struct
    {
        SelectionArgument selection;
        int kind;
        int pages;
    } cases[] = {
        {{{0}}, NEditTargetKind::kDocument, 1}, {{{1}}, NEditTargetKind::kMovieClip, 4},
        {{{2}}, NEditTargetKind::kDrawingPad, 1}, {{{3}}, NEditTargetKind::kFlipAnimation, 1},
        {{{9}}, NEditTargetKind::kNone, 0},
    };
    // The library ends at entry 3, so the last row's 9 names nothing: the kind is none and the
    // page count 0 instead of an error.
    for (const auto& c : cases) {
        view.SetSelection(c.selection);
        EXPECT_EQ(view.GetEditTargetKind(), c.kind) << c.selection[0][0];
        EXPECT_EQ(view.GetCurrentPageCount(), c.pages) << c.selection[0][0];
    }
    // Two entries at once can be edited by neither, so the kind is none although both entries
    // exist. The tree is written directly because SetSelection takes one path.
    view.GetSelectionModel().GetTree() = {{{0}, {}}, {{1}, {}}};
    EXPECT_EQ(view.GetEditTargetKind(), NEditTargetKind::kNone);
    // Defaults of a new view, as nothing above touched the mouse mode or the flags.
    EXPECT_EQ(view.GetMouseMode(), ID_TOOL_SELECT);
    EXPECT_TRUE(view.GetViewFlag(ID_VIEW_MASKED_PART));
    EXPECT_FALSE(view.GetViewFlag(ID_SHOW_GRID));
}

TEST(MainView, AFrameWithoutPartsIsSkippedSilently)
{
    SViewBench b;
    // Switched off before the view is opened, so its creation has to cope with the missing parts
    // too.
    b.frame.withStage = false;
    b.frame.withPanes = false;
    b.frame.withTitles = false;
    CMainView& view = b.OpenView(b.frame);
    CHintCommand command(b.document, b.queries);
    for (bool& answer : command.answers)
        answer = true;
    command.objectToSelect = b.front;
    b.Notify(command, true);
    view.OnUpdate(nullptr, nullptr);
    // Selecting a unit sets the whole path down to it and, with true, also raises the level to 2,
    // as checked below.
    view.SelectObject(b.front->IZoMoveUnitOwner::GetAt(0), true);
    // Only what the frame itself does: the page pane for the new entry and
    // the repaints after the page changed and after the properties changed.
    EXPECT_EQ(b.log, (Log{"show 8221 on", "frame", "frame"}));
    EXPECT_EQ(view.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{1}, {{{3}, {{0, 0, 0}}}}}}));
    EXPECT_EQ(view.GetSelectionModel().GetLevel(), 2);

    // One step further: with no frame at all, updates and a full refresh must still return
    // quietly.
    view.SetViewFrame(nullptr);
    view.OnUpdate(nullptr, nullptr);
    view.RefreshAll(true);
}

TEST(MainView, OtherHintsRefreshEverything)
{
    SViewBench b;
    CMainView& view = b.OpenView(b.frame);
    const Log all{"timeline", "stage", "title Page1", "pages owner", "props 1"};
    const Log panes{"pane 0", "pane 1", "pane 2"};
    b.log.clear();
    // This hint refreshes the three panes first and then the rest, with the stage told of a change
    // ("stage changed") instead of a plain refresh.
    CFrameCreationUpdater built;
    view.OnUpdate(nullptr, &built);
    Log expected{"suspend"};
    expected.insert(expected.end(), panes.begin(), panes.end());
    expected.insert(expected.end(), {"timeline", "stage changed", "title Page1", "pages owner", "props 1"});
    EXPECT_EQ(b.log, expected);

    b.log.clear();
    // A hint of a type the view does not know: the frame is repainted as well, between the panes
    // and the rest.
    wxObject other;
    view.OnUpdate(nullptr, &other);
    expected = {"suspend"};
    expected.insert(expected.end(), panes.begin(), panes.end());
    expected.push_back("frame");
    expected.insert(expected.end(), all.begin(), all.end());
    EXPECT_EQ(b.log, expected);

    b.log.clear();
    // No hint at all gives the same refreshes as an unknown one, but without the frame's repaint.
    view.OnUpdate(nullptr, nullptr);
    expected = {"suspend"};
    expected.insert(expected.end(), panes.begin(), panes.end());
    expected.insert(expected.end(), all.begin(), all.end());
    EXPECT_EQ(b.log, expected);
}

TEST(MainView, SelectAllThroughTheEventTable)
{
    SViewBench b;
    CMainView& view = b.OpenView(b.frame);
    // Sends the query through the event table, so a missing table entry would fail here as well as
    // a wrong answer.
    const auto enabled = [&view] {
        wxUpdateUIEvent update(wxID_SELECTALL);
        view.ProcessEvent(update);
        return update.GetEnabled();
    };
    EXPECT_TRUE(enabled());
    b.log.clear();
    wxCommandEvent selectAll(wxEVT_MENU, wxID_SELECTALL);
    view.ProcessEvent(selectAll);
    // At level 0 Select All takes the entries, the document included, each without any page.
    EXPECT_EQ(view.GetSelectionModel().GetTree(), (LibrarySelectionMap{{{0}, {}}, {{1}, {}}, {{2}, {}}, {{3}, {}}}));
    // Every pane repaints, then the updater reports the change.
    ASSERT_GE(b.log.size(), 4u);
    EXPECT_EQ(Log(b.log.begin(), b.log.begin() + 4), (Log{"pane 0", "pane 1", "pane 2", "suspend"}));

    // Pages are asked for now, but four entries are still selected, so it is not clear whose pages
    // are meant.
    view.GetSelectionModel().SetLevel(1);
    EXPECT_FALSE(enabled());
    // A single entry is selected again, and the clip has pages to choose from.
    view.SetSelection({{1}, {3}});
    EXPECT_TRUE(enabled());
    view.GetSelectionModel().SetLevel(2);
    EXPECT_TRUE(enabled());
    // Adds page 2 beside page 3. Rows belong to one page, so with two pages selected the command
    // is off.
    view.GetSelectionModel().GetSelectedPageSet()->emplace(SelectionPath{2}, RowPathSet());
    EXPECT_FALSE(enabled());
}

TEST(MainView, MaterialNeedsAPageAndGoesToThePageCentre)
{
    SViewBench b;
    CTestView& view = b.OpenView(b.frame);
    // The event carries the material's path as its string and the mode as its integer.
    const auto post = [&view](const wxString& path, int mode) {
        wxCommandEvent material(wxEVT_MENU, ID_ADD_MATERIAL_ITEM);
        material.SetString(path);
        material.SetInt(mode);
        view.ProcessEvent(material);
    };
    const auto enabled = [&view] {
        wxUpdateUIEvent update(ID_ADD_MATERIAL_ITEM);
        view.ProcessEvent(update);
        return update.GetEnabled();
    };

    // An entry without a page, so there is nowhere to put the material.
    view.GetSelectionModel().GetTree() = {{{0}, {}}};
    EXPECT_FALSE(enabled());
    b.log.clear();
    // Posting an event does not consult the enabled state, so the handler has to check for a page
    // itself and say why it stops.
    post("/materials/star.png", 0);
    EXPECT_EQ(b.log, (Log{"beep", "message " + UiStrings::kMsgNoPageSelected.ToStdString() + " (warning)"}));
    EXPECT_TRUE(view.added.empty());

    view.SetSelection({{0}, {0}});
    EXPECT_TRUE(enabled());
    b.log.clear();
    post("/materials/star.png", 1);
    // An empty path is dropped without a message, so the count below stays at 1.
    post("", 0);
    ASSERT_EQ(view.added.size(), 1u);
    EXPECT_EQ(view.added[0].page, b.root->GetPage(0));
    // Half of the page's width and height, in page coordinates.
    EXPECT_EQ(view.added[0].centre, wxPoint(320, 240));
    EXPECT_EQ(view.added[0].path, "/materials/star.png");
    EXPECT_EQ(view.added[0].mode, 1);
    // The failure text is not shown.
    EXPECT_TRUE(b.log.empty());

    // Odd sizes halve toward zero.
    b.root->SetPageSize({641, 479});
    post("/materials/star.png", 0);
    ASSERT_EQ(view.added.size(), 2u);
    EXPECT_EQ(view.added[1].centre, wxPoint(320, 239));
}

TEST(MainView, WhatTheFrameBuildAsksOfTheView)
{
    SViewBench b;
    CMainView& view = b.OpenView(b.frame);
    // Calls go through the interface the frame builder uses, so the view's answers are checked as
    // that caller gets them.
    const NImageBuilder::IEditorViewState& state = view;
    view.SetSelection({{1}, {3}, {1}});
    // Mixes two depths in one selection: an item, and a unit below another item.
    view.AddToSelection({{1}, {3}, {0, 0, 0}});
    std::set<CZoObjTypes::CZoObjPtr> rows;
    state.GetSelectionPaths(rows, NImageBuilder::IEditorViewState::kSelectionRows);
    // The answer holds the objects themselves, not their paths, and the unit stands for itself,
    // without the rectangle it belongs to.
    EXPECT_EQ(rows, (std::set<CZoObjTypes::CZoObjPtr>{b.back, b.front->IZoMoveUnitOwner::GetAt(0)}));
    std::set<CZoObjTypes::CZoObjPtr> entries;
    // Without the rows flag the same selection is answered with its library entry.
    state.GetSelectionPaths(entries, 0);
    EXPECT_EQ(entries, (std::set<CZoObjTypes::CZoObjPtr>{b.clip}));

    EXPECT_TRUE(state.IsViewOptionChecked(NImageBuilder::IEditorViewState::kViewMaskedPart));
    // Set by command id and read back by the interface's own constant, so the two have to be
    // matched to each other.
    view.GetViewSettings().SetFlag(ID_VIEW_MASK_EDGE, false);
    EXPECT_FALSE(state.IsViewOptionChecked(NImageBuilder::IEditorViewState::kViewMaskEdge));
    EXPECT_FALSE(state.IsViewOptionChecked(ID_SHOW_GRID));
}

TEST(MainView, MovieSizeGoesToTheDocumentsDialog)
{
    SViewBench b;
    CMainView& view = b.OpenView(b.frame);
    CZoFlashDocument* asked = nullptr;
    int askedId = 0;
    // Replaces the dialog by a note of its arguments; the bench's destructor removes this hook
    // again.
    GetViewAppServices().changeMovieSize = [&](CZoFlashDocument& document, int id) {
        asked = &document;
        askedId = id;
    };
    wxCommandEvent size(wxEVT_MENU, ID_MOVIE_SIZE);
    view.ProcessEvent(size);
    // Compares addresses: the service gets the view's own document, not a copy.
    EXPECT_EQ(asked, &b.document);
    EXPECT_EQ(askedId, ID_MOVIE_SIZE);
}

}  // namespace
