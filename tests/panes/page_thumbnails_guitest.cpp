// The page list's thumbnail follows the edits of its page: each edit made
// through the view's commands (a new item, a colour, an undo, a page left
// and come back to) shows on the picture the page list paints.
#include "PaneTestSupport.h"

#include "foundation/base/CommandIds.h"
#include "foundation/widgets/ControlsColourButton.h"

#include <wx/cmdproc.h>

#include <functional>

using namespace panes_test;

namespace
{

class PageThumbnailsGuiTest : public stage_test::CMainFrameTest
{
protected:
    void TearDown() override
    {
        if (m_doc)
            m_doc->Modify(false);
        stage_test::CMainFrameTest::TearDown();
    }
    CPageCanvas* Pages() { return dynamic_cast<CPageCanvas*>(m_frame->GetPane(NViewPane::kPageList)); }
    // The first page's cell as the page list paints it.
    wxImage FirstCell()
    {
        Pump();
        const wxImage painted = PaintPane(Pages(), *m_view);
        const wxRect cell =
            CPagePainter(*m_view).GetCellRect(0, wxSize()).Intersect(wxRect(wxPoint(0, 0), painted.GetSize()));
        return painted.GetSubImage(cell);
    }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(command);
        Pump();
    }
    void Undo(int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_view->GetZoDocument()->GetCommandProcessor()->Undo();
        Pump();
    }
    void Fill(const wxColour& colour)
    {
        SColorPickerValue value;
        value.colour1 = colour;
        m_view->ChangeSelectedItemsColor(0, value);
        Pump();
    }
};

// The pixels of two pictures of one size that differ.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += SameColour(PixelAt(a, x, y), PixelAt(b, x, y), 8) ? 0 : 1;
    return count;
}

// The pixels near the colour.
int PixelsOf(const wxImage& picture, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            count += SameColour(PixelAt(picture, x, y), colour, 40) ? 1 : 0;
    return count;
}

TEST_F(PageThumbnailsGuiTest, TheFirstPagesThumbnailShowsEachEditAtOnce)
{
    const wxImage blank = FirstCell();
    ASSERT_TRUE(blank.IsOk());
    // Enough pixels of a small picture to be the item, not a stray edge.
    constexpr int kSeen = 20;
    struct SStep
    {
        const char* what;
        std::function<void()> edit;
        wxColour shown;  // what the picture must hold, or unset
        bool blank;      // the picture is the empty page's again
    };
    const SStep steps[] = {
        {"a rectangle added", [&] { Command(ID_ADD_RECTANGLE); }, wxColour(), false},
        {"filled red", [&] { Fill(*wxRED); }, *wxRED, false},
        {"filled blue", [&] { Fill(*wxBLUE); }, *wxBLUE, false},
        {"a new page added and the first shown again",
         [&] {
             Command(ID_NEW_PAGE);
             m_view->GoToPage(0, false);
             Pump();
         },
         *wxBLUE, false},
        {"the new page and the blue undone", [&] { Undo(2); }, *wxRED, false},
        {"the red and the rectangle undone", [&] { Undo(2); }, wxColour(), true},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        const wxImage now = FirstCell();
        ASSERT_EQ(now.GetSize(), blank.GetSize());
        if (step.blank) {
            EXPECT_LT(DifferentPixels(now, blank), kSeen);
        } else {
            EXPECT_GT(DifferentPixels(now, blank), kSeen);
        }
        if (step.shown.IsOk()) {
            EXPECT_GT(PixelsOf(now, step.shown), kSeen);
        }
    }
    SaveScreenshot("page_thumbnails");
}

}  // namespace
