// The view's presentation commands on a small document with a recording
// frame: stage zoom and its presets, the timeline scales, the flags, the
// tools and their cursor pictures, the window layouts, the folders, and the
// thumbnails of the lists (a real one of the every-kind document too).
#include "view_controls_fakes.h"

#include "view/document/PrefMan.h"
#include "view/ToolCursors.h"
#include "view/ViewOptions.h"
#include "view/ViewThumbnails.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "platform/gl/GLContext.h"
#include "tests/commands/round_trip_bench.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

using namespace view_test;

namespace
{

// Compares whole entries, so a longer entry that merely contains the text does not count. Position
// and number of occurrences are ignored, unlike in the tests that compare the full log.
bool Logged(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(ViewZoomRules, PresetsSteppingAndNearness)
{
    // These are powers of two, which a double holds exactly, so the exact comparisons below are
    // sound.
    const double presets[] = {0.125, 0.25, 0.5, 1, 2, 4, 8};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(StageZoomOfPreset(i), presets[i]);
        // Relies on the preset commands having consecutive ids from ID_ZOOM_1_8 upwards, in the
        // order of the presets. Renumbering one of them breaks this mapping.
        EXPECT_EQ(StageZoomOfCommand(ID_ZOOM_1_8 + i), presets[i]);
    }
    // An index outside 0 to 6 falls back to the first preset, 0.125, whether it is too small or
    // too large.
    EXPECT_EQ(StageZoomOfPreset(-1), 0.125);
    EXPECT_EQ(StageZoomOfPreset(7), 0.125);
    // Two separate command numbers both stand for scale 1. The stage test below posts 8236 and
    // then finds 8228 checked.
    EXPECT_EQ(StageZoomOfCommand(8228), 1.0);
    EXPECT_EQ(StageZoomOfCommand(8236), 1.0);

    // A step goes to the next preset strictly above or below the current zoom: 0.63 lies between
    // 0.5 and 1 and goes to either. Nearness plays no part, so 1.0000001 down gives 1 and not 0.5.
    // Where no preset lies in that direction the zoom stays as it is (0.1 down), while a zoom
    // beyond the range comes back to its end (20 down gives 8).
    struct
    {
        double from;
        bool up;
        double to;
    } steps[] = {{0.63, true, 1},    {0.63, false, 0.5},    {1, true, 2},         {1, false, 0.5},
                 {8, true, 8},       {0.125, false, 0.125}, {7.5, true, 8},       {0.1, false, 0.1},
                 {0.1, true, 0.125}, {20, false, 8},        {1.0000001, false, 1}};
    for (const auto& s : steps)
        EXPECT_EQ(NextStageZoom(s.from, s.up), s.to) << s.from << (s.up ? " up" : " down");

    // Two zooms are near when the smaller divided by the larger is above 0.9, in either argument
    // order. 7.5 / 8 is 0.9375 and near; 0.9 * 8 sits on the limit and is not, but adding 1e-9
    // tips it over. Equal values are near even when they are zero or negative, where a ratio would
    // be undefined or misleading.
    struct
    {
        double a;
        double b;
        bool near;
    } nearness[] = {{7.5, 8, true},     {0.9 * 8, 8, false}, {8, 0.9 * 8 + 1e-9, true}, {1.1111111111111112, 1, false},
                    {1.11111, 1, true}, {0, 0, true},        {0, 0.125, false},         {0.125, 0, false},
                    {-1, -1, true},     {0.125, 0.125, true}};
    for (const auto& n : nearness)
        EXPECT_EQ(IsZoomNear(n.a, n.b), n.near) << n.a << " " << n.b;
}

TEST(ViewZoomRules, TimelineScalesAndGridPercent)
{
    // Index 0 is the largest scale and each higher index a smaller one, so zooming out raises the
    // index. The comparison allows for the last bits of rounding, as values like 1.6 have no exact
    // binary form.
    const double scales[] = {8, 4, 1.6, 0.8, 0.4, 0.16, 0.08, 0.04};
    for (int n = 0; n < 8; ++n)
        EXPECT_DOUBLE_EQ(GetTimelineScaleOf(n), scales[n]) << n;

    // The percentage is alpha * 100 / 255 rounded to the nearest: 1 gives 0.39 and shows 0, 2
    // gives 0.78 and shows 1, 128 gives 50.2 and shows 50.
    struct
    {
        int alpha;
        int percent;
    } shown[] = {{51, 20}, {255, 100}, {0, 0}, {1, 0}, {2, 1}, {128, 50}};
    for (const auto& s : shown)
        EXPECT_EQ(GridPercentOfAlpha(s.alpha), s.percent) << s.alpha;
    // The way back rounds too: 50 percent is 127.5 and becomes 128, 1 percent is 2.55 and becomes
    // 3. These percentages therefore survive being stored and shown again, except that 1 needs the
    // rounding of 3 * 100 / 255 = 1.18 down to 1.
    struct
    {
        int percent;
        int alpha;
    } stored[] = {{20, 51}, {100, 255}, {0, 0}, {50, 128}, {1, 3}};
    for (const auto& s : stored)
        EXPECT_EQ(GridAlphaOfPercent(s.percent), s.alpha) << s.percent;
}

TEST(ViewThumbnailRules, ScaleToFitKeepsProportionsByIntegerDivision)
{
    // The tighter side takes its maximum and the other follows with the fraction cut off. 200x100
    // is limited by its width, giving 100 * 90 / 200 = 45; 7x300 by its height, giving 7 * 84 /
    // 300 = 1.96, cut to 1. A picture that already fits, such as 40x30, is not enlarged.
    struct
    {
        int w, h, maxW, maxH, outW, outH;
    } cases[] = {{200, 100, 90, 84, 90, 45},    {40, 30, 90, 84, 40, 30}, {100, 200, 90, 84, 42, 84},
                 {90, 10, 90, 84, 90, 10},      {90, 84, 90, 84, 90, 84}, {7, 300, 90, 84, 1, 84},
                 {60000, 40000, 90, 84, 90, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleToFitSize(c.w, c.h, c.maxW, c.maxH), std::make_pair(c.outW, c.outH)) << c.w << "x" << c.h;
    // The pictures themselves, for the sizes a list meets.
    for (const auto& c : cases) {
        // The 60000x40000 case checks the arithmetic only. As a real wxImage with three bytes a
        // pixel it would need about 7.2 GB.
        if (c.w > 1000)
            continue;
        const wxImage scaled = ScaleToFit(wxImage(c.w, c.h), c.maxW, c.maxH);
        EXPECT_EQ(scaled.GetWidth(), c.outW);
        EXPECT_EQ(scaled.GetHeight(), c.outH);
    }
}

TEST(ViewZoom, PresetsInAndOutOnTheStage)
{
    SControlsBench b;
    // 0.63 is no preset, so the step has to find its neighbours, 1 above and 0.5 below, rather
    // than move along an index.
    b.frame.zoomStage.zoom = 0.63;
    b.Post(ID_ZOOM_IN);
    EXPECT_EQ(b.frame.zoomStage.zoom, 1.0);
    // The full log fixes the order as well as the calls: the stage takes the new zoom before the
    // label and the scene follow.
    EXPECT_EQ(b.log, (Log{"zoom 1 refresh", "label 100 %", "scene"}));
    b.frame.zoomStage.zoom = 0.63;
    b.Post(ID_ZOOM_OUT);
    EXPECT_EQ(b.frame.zoomStage.zoom, 0.5);

    // The buttons go by nearness to the end of the range, not by equality. At 7.5 zooming in is
    // already disabled, since 7.5 / 8 is above 0.9, although NextStageZoom would still step to 8.
    struct
    {
        double zoom;
        bool in;
        bool out;
    } enabling[] = {{8, false, true}, {7.5, false, true}, {0.125, true, false}, {1, true, true}, {0.63, true, true}};
    for (const auto& e : enabling) {
        b.frame.zoomStage.zoom = e.zoom;
        EXPECT_EQ(b.Update(ID_ZOOM_IN).enabled, e.in) << e.zoom;
        EXPECT_EQ(b.Update(ID_ZOOM_OUT).enabled, e.out) << e.zoom;
    }

    // A preset while fitting leaves fit mode; the label shows the percentage.
    b.frame.zoomStage.fit = true;
    b.log.clear();
    b.Post(ID_ZOOM_1_2);
    EXPECT_FALSE(b.frame.zoomStage.fit);
    EXPECT_EQ(b.frame.zoomStage.zoom, 0.5);
    EXPECT_EQ(b.log, (Log{"centre", "zoom 0.5 refresh", "label 50 %", "scene"}));
    // With fit mode left, the check mark moves to the preset whose scale is in force and the fit
    // command loses its own.
    EXPECT_TRUE(b.Update(ID_ZOOM_1_2).checked);
    EXPECT_FALSE(b.Update(ID_ZOOM_1_4).checked);
    EXPECT_FALSE(b.Update(ID_ZOOM_FIT).checked);
    b.Post(8236);
    EXPECT_EQ(b.frame.zoomStage.zoom, 1.0);
    EXPECT_TRUE(b.Update(8228).checked);
}

TEST(ViewZoom, FitTakesTheOwnersPageWithItsMargin)
{
    SControlsBench b;
    // A page size given here makes the expected fit area predictable: 300x200 plus 50 in each
    // direction is 350x250.
    b.clip->SetPageSize({300, 200});
    b.Show(kEntryClip, 0);
    b.log.clear();
    b.Post(ID_ZOOM_FIT);
    EXPECT_EQ(b.log, (Log{"fit 350x250", "label Fit"}));
    EXPECT_TRUE(b.Update(ID_ZOOM_FIT).checked);
    // Fitting excludes the check mark of the fixed scale, whatever zoom the fit results in.
    EXPECT_FALSE(b.Update(ID_ZOOM_NO_SCALE).checked);

    // With two library entries selected there is no single page to measure. The fit area is then
    // 100x100 instead of the clip's 350x250.
    b.view.SetSelection({{kEntryClip}});
    b.view.AddToSelection({{kEntryPad}});
    b.log.clear();
    b.Post(ID_ZOOM_FIT);
    EXPECT_EQ(b.log, (Log{"fit 100x100", "label Fit"}));

    // Without a stage the fit command loses its check mark even though it was the last one chosen,
    // and a posted zoom command leaves no trace in the log.
    b.frame.withStage = false;
    EXPECT_FALSE(b.Update(ID_ZOOM_FIT).checked);
    b.log.clear();
    b.Post(ID_ZOOM_IN);
    EXPECT_TRUE(b.log.empty());
}

TEST(ViewZoom, TimelineZoomStaysWithinItsEightScales)
{
    SControlsBench b;
    // A new view starts at index 0, the largest scale, so only zooming out is possible.
    EXPECT_FALSE(b.Update(ID_TIMELINE_ZOOM_IN).enabled);
    EXPECT_TRUE(b.Update(ID_TIMELINE_ZOOM_OUT).enabled);
    // Seven steps lead from index 0 to 7, the last of the eight scales, which is 0.04.
    for (int n = 1; n <= 7; ++n) {
        b.Post(ID_TIMELINE_ZOOM_OUT);
        EXPECT_EQ(b.view.GetTimelineZoomIndex(), n);
    }
    EXPECT_DOUBLE_EQ(b.view.GetTimelineScale(), 0.04);
    EXPECT_FALSE(b.Update(ID_TIMELINE_ZOOM_OUT).enabled);
    b.log.clear();
    b.Post(ID_TIMELINE_ZOOM_OUT);  // clamped: the same scale, the pane is not asked
    EXPECT_TRUE(b.log.empty());
    b.Post(ID_TIMELINE_ZOOM_IN);
    // The index in the log is 6, one back from 7, so the command refused at the end did not count
    // on past the range.
    EXPECT_EQ(b.log, (Log{"timeline zoom 6"}));
    b.frame.timeline.enabled = false;
    EXPECT_FALSE(b.Update(ID_TIMELINE_ZOOM_IN).enabled);
}

TEST(ViewOptions, FlagsToggleAndRedrawWhereTheyShow)
{
    // The starting states differ, so the loop checks each flag against its own starting value.
    // Only the grid and the two mask flags change what the stage shows and must redraw it.
    struct
    {
        int id;
        bool initially;
        bool redraws;
    } flags[] = {{ID_SHOW_GRID, false, true},
                 {ID_SNAP_TO_GRID, false, false},
                 {ID_VIEW_MASKED_PART, true, true},
                 {ID_VIEW_MASK_EDGE, true, true},
                 {ID_DRAW_REPEAT, false, false}};
    for (const auto& f : flags) {
        // A fresh bench for each flag keeps the log and the toggled state of one from reaching the
        // next.
        SControlsBench b;
        EXPECT_EQ(b.Update(f.id).checked, f.initially) << f.id;
        b.Post(f.id);
        EXPECT_EQ(b.Update(f.id).checked, !f.initially) << f.id;
        EXPECT_EQ(b.view.GetViewFlag(f.id), !f.initially) << f.id;
        EXPECT_EQ(Logged(b.log, "stage"), f.redraws) << f.id;
    }
    // Draw repeat is for drawing tools on a page.
    SControlsBench b;
    // The default tool is the selection tool, which does not draw, so the command is disabled
    // until the rectangle tool is set.
    EXPECT_FALSE(b.Update(ID_DRAW_REPEAT).enabled);
    b.view.SetMouseMode(NViewTool::kRectangle);
    EXPECT_TRUE(b.Update(ID_DRAW_REPEAT).enabled);
    // Selecting two entries leaves no current page. That disables draw repeat although the
    // rectangle tool is still set, while the grid settings stay available.
    b.view.SetSelection({{kEntryClip}});
    b.view.AddToSelection({{kEntryPad}});
    EXPECT_FALSE(b.Update(ID_DRAW_REPEAT).enabled);
    EXPECT_TRUE(b.Update(ID_GRID_SETTINGS).enabled);
}

// A view whose text tool is recorded instead of starting a text.
class CTextToolView : public CMainView
{
public:
    void RunTextTool() override { ++textTools; }
    int textTools = 0;
};

TEST(ViewTools, SelectingAToolFinishesThePathAndSetsTheCursor)
{
    // Each case starts from the selection tool of a new bench. An unfinished path is ended first
    // in all of them, even when the tool does not change. The pen and the two anchor point tools
    // also refresh the path overlay, after the cursor.
    struct
    {
        int tool;
        Log expected;
    } cases[] = {
        {NViewTool::kRectangle, {"finish path", "cursor"}},
        {NViewTool::kPen, {"finish path", "cursor", "path overlay"}},
        {NViewTool::kDirectSelect, {"finish path", "cursor", "path overlay"}},
        {NViewTool::kConvertAnchorPoint, {"finish path", "cursor", "path overlay"}},
        {NViewTool::kSelect, {"finish path"}},  // already the tool: nothing set
    };
    for (const auto& c : cases) {
        SControlsBench b;
        b.Post(c.tool);
        EXPECT_EQ(b.log, c.expected) << c.tool;
        EXPECT_EQ(b.view.GetMouseMode(), c.tool);
        EXPECT_EQ(b.Update(c.tool).checked, true) << c.tool;
        EXPECT_EQ(b.Update(c.tool).integer, c.tool);
        // Picks a tool other than the one just set, to show that the check mark is not on both.
        EXPECT_FALSE(b.Update(c.tool == NViewTool::kSelect ? NViewTool::kPen : NViewTool::kSelect).checked);
    }
    SControlsBench b;
    // The result tells whether the tool changed, so setting the star a second time gives false.
    EXPECT_TRUE(b.view.SetMouseMode(NViewTool::kStar));
    EXPECT_FALSE(b.view.SetMouseMode(NViewTool::kStar));
    // The tool options show as checked for the star but not for the line. The integer of the
    // update carries the tool itself.
    EXPECT_TRUE(b.Update(ID_TOOL_OPTIONS).checked);
    EXPECT_EQ(b.Update(ID_TOOL_OPTIONS).integer, NViewTool::kStar);
    b.view.SetMouseMode(NViewTool::kLine);
    EXPECT_FALSE(b.Update(ID_TOOL_OPTIONS).checked);

    // Without a current page: the selection tool shows, disabled.
    b.view.SetSelection({{kEntryClip}});
    b.view.AddToSelection({{kEntryPad}});
    // The line tool was set above, yet with no current page the update reports kSelect in its
    // integer and leaves the line unchecked. What is shown here depends on the page, not just on
    // the stored tool.
    const auto update = b.Update(NViewTool::kLine);
    EXPECT_FALSE(update.enabled);
    EXPECT_FALSE(update.checked);
    EXPECT_EQ(update.integer, NViewTool::kSelect);
    EXPECT_TRUE(b.Update(NViewTool::kSelect).checked);
    EXPECT_EQ(b.Update(ID_TOOL_OPTIONS).integer, NViewTool::kSelect);
    EXPECT_FALSE(b.Update(ID_TOOL_OPTIONS).checked);
}

TEST(ViewTools, TheTextToolStartsAText)
{
    SControlsBench b;
    // This second view works on the bench's document and frame, so its calls end up in the same
    // log.
    CTextToolView view;
    view.SetDocument(&b.document);
    view.SetViewFrame(&b.frame);
    view.OnCreate(&b.document, 0);
    // Creating the view may log as well. Clearing afterwards leaves only what the command itself
    // causes.
    b.log.clear();
    wxCommandEvent event(wxEVT_MENU, NViewTool::kText);
    view.ProcessEvent(event);
    EXPECT_EQ(view.textTools, 1);
    // The text tool does not become the mouse mode: the selection tool stays, and no cursor is
    // set. The open path is still finished, as for the other tools.
    EXPECT_EQ(view.GetMouseMode(), NViewTool::kSelect);
    EXPECT_EQ(b.log, (Log{"finish path"}));
    // The frame belongs to the bench, so the view is detached from it before the view is
    // destroyed.
    view.SetViewFrame(nullptr);
}

TEST(ViewTools, CursorPicturesCarryTheirHotSpots)
{
    // wxImage can decode only the formats whose handlers are registered, so this comes before the
    // pictures are asked for.
    wxInitAllImageHandlers();
    struct
    {
        int tool;
        int x;
        int y;
    } spots[] = {{NViewTool::kPencil, 1, 13},     {NViewTool::kPen, 6, 0},       {NViewTool::kPaintBucket, 1, 9},
                 {NViewTool::kEyedropper, 2, 12}, {NViewTool::kRectangle, 7, 7}, {NViewTool::kCircle, 7, 7},
                 {NViewTool::kLine, 7, 7},        {NViewTool::kPolygon, 7, 7},   {NViewTool::kStar, 7, 7}};
    for (const auto& s : spots) {
        const wxImage image = MakeToolCursorImage(s.tool);
        ASSERT_TRUE(image.IsOk()) << s.tool;
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), s.x) << s.tool;
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), s.y) << s.tool;
    }
    // The shape tools' spot is the middle of whatever picture they have.
    const wxImage cross = MakeToolCursorImage(NViewTool::kRectangle);
    // The division drops the remainder, so a spot at 7 goes with a picture 14 or 15 pixels wide.
    EXPECT_EQ(cross.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), cross.GetWidth() / 2);
    // These tools have no picture of their own, and the answer is an invalid image instead of a
    // substitute.
    for (int tool : {NViewTool::kSelect, NViewTool::kText, NViewTool::kDirectSelect, NViewTool::kConvertAnchorPoint})
        EXPECT_FALSE(MakeToolCursorImage(tool).IsOk()) << tool;
}

TEST(ViewLayout, NormalAndEnlargedWindowsShowTheirPanesInOrder)
{
    // The preference is read from a configuration of the test's own.
    wxFileConfig* config = new wxFileConfig("quorvex-view-options-test", "", "", "", wxCONFIG_USE_LOCAL_FILE);
    // Set hands back the configuration that was active and does not delete it. It is kept here so
    // that it can be put back at the end.
    wxConfigBase* previous = wxConfigBase::Set(config);
    // Values left on disk by an earlier run would otherwise decide the outcome.
    config->DeleteAll();
    SControlsBench b;
    b.Post(ID_NORMAL_WINDOW);
    EXPECT_EQ(b.log, (Log{"show 8217 on", "show 8222 on", "show 8221 on", "show 8223 on"}));
    // Only pane 8222 follows the preference in the enlarged window; the other three are hidden
    // either way. The order of the panes is the same as for the normal window.
    for (bool timeline : {false, true}) {
        CPrefMan::SetPref(kPrefTimelineOnLarge, timeline);
        b.log.clear();
        b.Post(ID_ENLARGED_WINDOW);
        EXPECT_EQ(b.log, (Log{"show 8217 off", timeline ? "show 8222 on" : "show 8222 off", "show 8221 off",
                              "show 8223 off"}));
    }
    EXPECT_TRUE(b.Update(ID_NORMAL_WINDOW).enabled);
    EXPECT_TRUE(b.Update(ID_ENLARGED_WINDOW).enabled);
    config->DeleteAll();
    // Set returns the configuration being replaced, which is the test's own, so this one line
    // restores the earlier one and frees the other.
    delete wxConfigBase::Set(previous);
}

TEST(ViewLayout, FolderCommandsNeedAFolderOnThePage)
{
    SControlsBench b;
    b.Show(kEntryClip, 1);
    EXPECT_FALSE(b.Update(ID_OPEN_ALL_FOLDERS).enabled);
    // An item that is not a folder must not enable the commands. Only the folder appended next
    // does.
    b.clip->GetPage(1)->AppendItem(CZoRectItem::Create());
    EXPECT_FALSE(b.Update(ID_CLOSE_ALL_FOLDERS).enabled);
    b.clip->GetPage(1)->AppendItem(CZoFolderItem::Create());
    EXPECT_TRUE(b.Update(ID_OPEN_ALL_FOLDERS).enabled);
    EXPECT_TRUE(b.Update(ID_CLOSE_ALL_FOLDERS).enabled);
    b.Post(ID_OPEN_ALL_FOLDERS);
    b.Post(ID_CLOSE_ALL_FOLDERS);
    EXPECT_EQ(b.log, (Log{"open folders", "close folders"}));
    EXPECT_TRUE(b.Update(ID_ADD_FOLDER).enabled);
    b.frame.timeline.enabled = false;
    EXPECT_FALSE(b.Update(ID_OPEN_ALL_FOLDERS).enabled);
    EXPECT_FALSE(b.Update(ID_ADD_FOLDER).enabled) << "a new folder needs a usable timeline";
    // The document-edited query of the stage panel.
    EXPECT_FALSE(b.Update(ID_EDITING_DOCUMENT).enabled);
    // While the clip's page was shown the query was disabled. Showing the root's page is what
    // enables it.
    b.Show(kEntryRoot, 0);
    EXPECT_TRUE(b.Update(ID_EDITING_DOCUMENT).enabled);
}

TEST(ViewThumbnails, CacheServesStoredPicturesAndForgetsDeletedPages)
{
    SControlsBench b;
    auto page = CZoPage::Create();
    // With an icon already stored, the thumbnail is scaled from it: 200x100 becomes 90x45 within
    // 90x84.
    page->SetIcon(wxImage(200, 100));
    const auto thumb = GetObjectThumbnail(page, b.view, b.clip, {200, 100}, wxSize(90, 84), false);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->GetSize(), wxSize(90, 45));
    EXPECT_EQ(b.view.GetThumbnailCache().GetCount(), 1);
    // The cache answers even when the icon changed since.
    page->SetIcon(wxImage(40, 30));
    EXPECT_EQ(GetObjectThumbnail(page, b.view, b.clip, {200, 100}, wxSize(90, 84), false)->GetSize(), wxSize(90, 45));
    // Storing a picture replaces the cached one for this page. 40x30 fits within 90x84 and comes
    // back at its own size.
    SetCachedThumbnail(wxImage(40, 30), b.view, page);
    EXPECT_EQ(GetObjectThumbnail(page, b.view, b.clip, {200, 100}, wxSize(90, 84), false)->GetSize(), wxSize(40, 30));
    EXPECT_FALSE(GetObjectThumbnail(nullptr, b.view, b.clip, {200, 100}, wxSize(90, 84), false));

    // The cache does not keep the page alive. Its entry outlasts the page, though, and the count
    // drops only when the purge removes entries whose page is gone.
    page.reset();
    EXPECT_EQ(b.view.GetThumbnailCache().GetCount(), 1);
    b.view.PurgeThumbnailCache();
    EXPECT_EQ(b.view.GetThumbnailCache().GetCount(), 0);
}

TEST(ViewThumbnails, EveryKindDocumentRendersHeadless)
{
    // The page is drawn through OpenGL here, so without a context the rest could not say anything
    // useful and the test stops with the context's error.
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    wxInitAllImageHandlers();
    CTestDocument document;
    command_test::LoadBenchDocument(document);
    CMainView view;
    view.SetDocument(&document);
    const auto root = document.GetDocRoot();
    const auto page = root->GetPage(0);
    // A stored icon would be used as it is. Clearing it forces the page to be drawn.
    page->ClearIcon();
    const ZoPageSize size = root->GetPageSize();
    const auto thumb =
        GetObjectThumbnail(page, view, root, {double(size.first), double(size.second)}, wxSize(90, 84), false);
    ASSERT_TRUE(thumb);
    // Drawing leaves the full-size picture on the page as its icon, and the thumbnail is that
    // picture scaled down.
    ASSERT_NE(page->GetIcon(), nullptr);
    EXPECT_EQ(page->GetIcon()->GetSize(), wxSize(size.first, size.second));
    EXPECT_EQ(thumb->GetSize(), wxSize(ScaleToFitSize(size.first, size.second, 90, 84).first,
                                       ScaleToFitSize(size.first, size.second, 90, 84).second));
    // Something besides the background was drawn.
    const wxImage& icon = *page->GetIcon();
    // The corner pixel serves as the background colour for the comparison below.
    const unsigned char r = icon.GetRed(0, 0), g = icon.GetGreen(0, 0), bl = icon.GetBlue(0, 0);
    int differing = 0;
    // Samples each fourth pixel both ways, about one in sixteen. A differing pixel adds 1, since
    // the condition converts to 0 or 1.
    for (int y = 0; y < icon.GetHeight(); y += 4)
        for (int x = 0; x < icon.GetWidth(); x += 4)
            differing += icon.GetRed(x, y) != r || icon.GetGreen(x, y) != g || icon.GetBlue(x, y) != bl;
    EXPECT_GT(differing, 10);
    // Creates the folder with any missing parents, as SaveFile does not make folders. The results
    // of saving are not part of the test.
    wxFileName::Mkdir(QZ_VIEW_PNG_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    icon.SaveFile(QZ_VIEW_PNG_DIR "/thumbnail_icon_every_kind.png", wxBITMAP_TYPE_PNG);
    thumb->SaveFile(QZ_VIEW_PNG_DIR "/thumbnail_every_kind.png", wxBITMAP_TYPE_PNG);

    // A library entry shows its first page.
    const auto entry = std::dynamic_pointer_cast<CZoPageOwner>(root->GetEntry(command_test::kBenchClip));
    // Clearing the icon of the entry's first page makes the check at the end meaningful: the icon
    // can only be back if that page was drawn.
    entry->GetPage(0)->ClearIcon();
    const ZoPageSize clipSize = entry->GetPageSize();
    EXPECT_TRUE(GetObjectThumbnail(entry, view, entry, {double(clipSize.first), double(clipSize.second)},
                                   wxSize(90, 84), false));
    EXPECT_NE(entry->GetPage(0)->GetIcon(), nullptr);
}

}  // namespace
