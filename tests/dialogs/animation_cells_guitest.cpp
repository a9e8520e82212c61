// The chooser's cells on their own: a cell picture decoded once and drawn
// frame by frame, the cells playing until the previews are stopped, the
// grid finding the cell under a point, a cell's drawing, and the names
// shown whole (in lines that fit the cell, and as the tooltip of the cell
// under the pointer).
#include "GuiPump.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/gifdecod.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

namespace
{

const wxColour kCellColour(238, 238, 238);

const SAnimationSettingInfo& FirstEntry()
{
    const SAnimationSettingInfo* entry = BuildAnimationCatalog(0);
    EXPECT_TRUE(entry);
    return *entry;
}

TEST(AnimationCellPicture, AMissingOrBrokenFileGivesAnEmptyPicture)
{
    const wxString notAGif = wxFileName::CreateTempFileName("qz-cell");
    {
        wxFileOutputStream out(notAGif);
        out.Write("GIF89a but no more", 18);
    }
    for (const wxString& path : {wxString("/nonexistent/cell.gif"), notAGif}) {
        CCellPicture picture;
        EXPECT_FALSE(picture.Load(path)) << path;
        EXPECT_FALSE(picture.IsOk());
        EXPECT_EQ(picture.GetFrameCount(), 0u);
    }
    wxRemoveFile(notAGif);
}

TEST(AnimationCellPicture, EveryFrameShowsWhatTheDecoderGivesAtItsDelay)
{
    const wxString path = GetAnimationPreviewPath(FirstEntry());
    wxFileInputStream in(path);
    wxGIFDecoder decoder;
    ASSERT_TRUE(in.IsOk() && decoder.LoadGIF(in) == wxGIF_OK) << path;

    // The first frame composed ahead (as the grid's workers do) or not, and
    // drawn over the colour it was composed for or over another one.
    const struct
    {
        bool prepared;
        wxColour background;
    } rows[] = {{false, kCellColour}, {true, kCellColour}, {true, *wxWHITE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prepared ? "prepared" : "not prepared");
        CCellPicture picture;
        ASSERT_TRUE(picture.Load(path));
        if (row.prepared)
            picture.PrepareFirstFrame(kCellColour);
        EXPECT_EQ(picture.GetSize(), decoder.GetAnimationSize());
        ASSERT_EQ(picture.GetFrameCount(), decoder.GetFrameCount());
        // Frames are drawn out of order on purpose: each is composed from the first.
        for (unsigned frame : {3u, 0u, picture.GetFrameCount() - 1, 1u}) {
            const long delay = decoder.GetDelay(frame);
            EXPECT_EQ(picture.GetTimerDelay(frame), delay > 0 ? delay : 1) << frame;
            wxImage expected;
            ASSERT_TRUE(decoder.ConvertToImage(frame, &expected));
            ASSERT_EQ(decoder.GetFrameSize(frame), decoder.GetAnimationSize()) << "the previews hold whole frames";
            const wxImage drawn = picture.GetFrameBitmap(frame, row.background).ConvertToImage();
            ASSERT_EQ(drawn.GetSize(), expected.GetSize());
            int differing = 0;
            for (int y = 0; y < drawn.GetHeight(); ++y)
                for (int x = 0; x < drawn.GetWidth(); ++x) {
                    const bool clear = expected.HasMask() && expected.GetRed(x, y) == expected.GetMaskRed() &&
                                       expected.GetGreen(x, y) == expected.GetMaskGreen() &&
                                       expected.GetBlue(x, y) == expected.GetMaskBlue();
                    const wxColour want =
                        clear ? row.background
                              : wxColour(expected.GetRed(x, y), expected.GetGreen(x, y), expected.GetBlue(x, y));
                    differing += want != wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y));
                }
            EXPECT_EQ(differing, 0) << "frame " << frame;
        }
    }
}

TEST(AnimationCells, TheCellsPlayTheirFramesUntilThePreviewsStop)
{
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_MOVE, 90);
    dialog.Show();
    auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
    ASSERT_TRUE(selector.IsFilled());
    ASSERT_FALSE(selector.GetCells().empty());
    for (CAnimationButton* cell : selector.GetCells()) {
        EXPECT_TRUE(cell->IsPlaying()) << cell->GetEntry()->name;
        EXPECT_EQ(cell->GetPictureRect(), wxRect(5, 5, 80, 60));
        EXPECT_EQ(cell->GetSize().x, 90);
        EXPECT_GE(cell->GetSize().y, 90);
    }
    CAnimationButton* first = selector.GetCells().front();
    // The frames move on by themselves, and come round to the first again.
    RunGuiWhile([&] { return first->GetCurrentFrame() == 0; }, 3);
    EXPECT_NE(first->GetCurrentFrame(), 0u);
    bool cameRound = false;
    RunGuiWhile([&] { return !(cameRound = first->GetCurrentFrame() == 0); }, 5);
    EXPECT_TRUE(cameRound);
    selector.StopAllPreviews();
    for (CAnimationButton* cell : selector.GetCells())
        EXPECT_FALSE(cell->IsPlaying()) << cell->GetEntry()->name;
    dialog.Hide();
}

// The grid draws every cell in one window: the point under the pointer
// names the cell there (none in the gaps), also once the grid is scrolled.
TEST(AnimationCells, TheGridFindsTheCellUnderThePointScrolledOrNot)
{
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_MOVE, 90);
    // Small enough for the cells to need the scroll bar.
    dialog.SetSize(570, 430);
    dialog.Show();
    auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
    const std::vector<CAnimationButton*> cells = selector.GetCells();
    ASSERT_GE(cells.size(), 8u);
    ASSERT_GT(selector.GetVirtualSize().y, selector.GetClientSize().y);
    selector.Scroll(0, 1);
    ASSERT_EQ(selector.GetViewStart().y, 1);
    for (CAnimationButton* cell : {cells[0], cells[1], cells[5]}) {
        const wxRect rect = cell->GetRect();
        const struct
        {
            wxPoint onArea;
            CAnimationButton* found;
        } rows[] = {{rect.GetTopLeft(), cell},
                    {rect.GetBottomRight(), cell},
                    {rect.GetTopLeft() + rect.GetSize() / 2, cell},
                    {rect.GetTopLeft() - wxPoint(2, 2), nullptr},
                    {wxPoint(rect.GetRight() + 3, rect.y + 10), nullptr}};
        for (const auto& row : rows) {
            EXPECT_EQ(selector.CellAt(selector.CalcScrolledPosition(row.onArea)), row.found)
                << cell->GetEntry()->name << " at " << row.onArea.x << "," << row.onArea.y;
            // The same point on the screen, as a click would find it.
            EXPECT_EQ(cell->ClientToScreen(row.onArea - rect.GetTopLeft()),
                      selector.ClientToScreen(selector.CalcScrolledPosition(row.onArea)));
        }
    }
    dialog.Hide();
}

// The shown chooser's windows sit where laying it out again at its size puts
// them, when shown at its first size and after a resize.
TEST(AnimationCells, TheShownDialogIsLaidOutAtItsSize)
{
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_APPEAR, 90);
    const auto rects = [&] {
        std::vector<wxRect> found;
        for (const wxWindow* window = &dialog; window;) {
            for (const wxWindow* child : window->GetChildren())
                found.push_back(child->GetScreenRect());
            window = window == &dialog ? dialog.GetPreviewControl()->GetParent() : nullptr;
        }
        return found;
    };
    dialog.Show();
    auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
    for (const wxSize size : {wxSize(), wxSize(640, 480)}) {
        if (size != wxSize()) {
            dialog.SetSize(size);
            RunGuiWhile([] { return false; }, 1);
        }
        const std::vector<wxRect> shown = rects();
        ASSERT_GT(shown.size(), 4u);
        const wxSize client = dialog.GetClientSize();
        EXPECT_GT(shown.front().GetWidth(), client.x / 2) << "the grid takes the width beside the preview";
        dialog.Layout();
        EXPECT_EQ(rects(), shown) << client.x << "x" << client.y;
    }
    dialog.Hide();
}

// A cell draws its colour, the picture's frame at (5, 5), its name below and
// the orange frame while it is the chosen cell.
TEST(AnimationCells, ACellDrawsItsPictureAndNameAndTheFrameWhenChosen)
{
    const wxColour orange(255, 153, 0);
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_MOVE, 90);
    dialog.Show();
    auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
    ASSERT_GE(selector.GetCells().size(), 2u);
    CAnimationButton& cell = *selector.GetCells()[1];
    cell.StopPreview();
    const wxRect rect = cell.GetRect();
    CCellPicture picture;
    ASSERT_TRUE(picture.Load(GetAnimationPreviewPath(*cell.GetEntry())));
    const wxImage frame = picture.GetFrameBitmap(cell.GetCurrentFrame(), kCellColour).ConvertToImage();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "not chosen");
        dialog.SelectCell(chosen ? &cell : selector.GetCells()[0]);
        wxBitmap canvas(rect.GetRight() + 1, rect.GetBottom() + 1, 24);
        {
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
            dc.SetTextForeground(*wxBLACK);
            cell.Draw(dc);
        }
        const wxImage drawn = canvas.ConvertToImage();
        const auto at = [&](int x, int y) {
            return wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y));
        };
        // The cell's edge, and its colour just inside the 2-pixel frame.
        const wxPoint middle = rect.GetTopLeft() + rect.GetSize() / 2;
        for (const wxPoint edge : {wxPoint(middle.x, rect.y + 1), wxPoint(middle.x, rect.GetBottom()),
                                   wxPoint(rect.x, middle.y), wxPoint(rect.GetRight() - 1, middle.y)})
            EXPECT_EQ(at(edge.x, edge.y), chosen ? orange : kCellColour) << edge.x << "," << edge.y;
        EXPECT_EQ(at(rect.x + 3, rect.y + 3), kCellColour);
        // Nothing outside the cell.
        EXPECT_EQ(at(rect.x - 1, rect.y - 1), *wxWHITE);
        int differing = 0;
        for (int y = 0; y < frame.GetHeight(); ++y)
            for (int x = 0; x < frame.GetWidth(); ++x)
                differing += at(rect.x + 5 + x, rect.y + 5 + y) !=
                             wxColour(frame.GetRed(x, y), frame.GetGreen(x, y), frame.GetBlue(x, y));
        EXPECT_EQ(differing, 0);
        int ink = 0;
        for (int y = rect.y + 5 + frame.GetHeight(); y < rect.GetBottom() - 2; ++y)
            for (int x = rect.x + 3; x < rect.GetRight() - 2; ++x)
                ink += at(x, y).Red() < 128;
        EXPECT_GT(ink, 10) << "the name is drawn below the picture";
    }
    dialog.Hide();
}

// Every name of the groups is drawn whole: its lines put together give the
// name, each fits across the cell and all of them above its bottom frame.
TEST(AnimationCells, EveryNameIsShownWholeWithinItsCell)
{
    wxMemoryDC measure;
    measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int lineHeight = measure.GetCharHeight();
    int wrapped = 0;
    for (const int group : {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_MOVE}) {
        CAnimationDialog dialog(nullptr, group, 90);
        dialog.Show();
        auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
        RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
        ASSERT_FALSE(selector.GetCells().empty());
        for (CAnimationButton* cell : selector.GetCells()) {
            const wxString name = cell->GetEntry()->name;
            SCOPED_TRACE(name.utf8_string());
            const std::vector<wxString>& lines = cell->GetNameLines();
            ASSERT_FALSE(lines.empty());
            wxString joined;
            for (const wxString& line : lines) {
                joined += line;
                EXPECT_LE(measure.GetTextExtent(line).x, cell->GetNameWidth()) << line.utf8_string();
            }
            wxString letters = name;
            letters.Replace(" ", "");
            joined.Replace(" ", "");
            EXPECT_EQ(joined, letters);
            EXPECT_LE(cell->GetNamePosition().y + static_cast<int>(lines.size()) * lineHeight, cell->GetSize().y - 2);
            // Cells of one grid are equally tall, so the rows stay even.
            EXPECT_EQ(cell->GetSize().y, selector.GetCells().front()->GetSize().y);
            wrapped += lines.size() > 1;
        }
        dialog.Hide();
    }
    EXPECT_GE(wrapped, 8) << "the long names, \"Venetian blinds\" among them, take two lines";
}

// The pointer moved over a cell by the system shows the cell's name as the
// grid's tooltip; between cells there is none.
TEST(AnimationCells, TheCellUnderThePointerNamesItselfInATooltip)
{
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_APPEAR, 90);
    dialog.Show();
    dialog.Raise();
    auto& selector = *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    RunGuiWhile([&] { return !selector.IsFilled(); }, 5);
    const std::vector<CAnimationButton*> cells = selector.GetCells();
    ASSERT_GE(cells.size(), 3u);
    wxUIActionSimulator mouse;
    const auto tip = [&] { return selector.GetToolTip() ? selector.GetToolTipText() : wxString(); };
    for (CAnimationButton* cell : {cells[2], cells[0]}) {
        const wxString name = cell->GetEntry()->name;
        mouse.MouseMove(cell->ClientToScreen(cell->GetPictureRect().GetTopLeft() + wxPoint(10, 10)));
        RunGuiWhile([&] { return tip() != name; }, 3);
        EXPECT_EQ(tip(), name);
    }
    // Into the gap above the first cell.
    mouse.MouseMove(cells[0]->ClientToScreen(wxPoint(10, -2)));
    RunGuiWhile([&] { return !tip().empty(); }, 3);
    EXPECT_EQ(tip(), wxString());
    dialog.Hide();
}

}  // namespace
