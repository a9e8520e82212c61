// The GUI test main: tests run inside a running wxApp, so a frame can be shown
// and painted.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

TEST(GuiHarness, FrameShowsInsideRunningApp)
{
    ASSERT_NE(wxTheApp, nullptr);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(200, 100));
    frame->Show();
    wxTheApp->Yield();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_GT(frame->GetClientSize().GetWidth(), 0);
    frame->Destroy();
}

TEST(GuiHarness, MemoryDcDraws)
{
    wxBitmap bmp(8, 8, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    wxColour c;
    ASSERT_TRUE(dc.GetPixel(3, 3, &c));
    EXPECT_EQ(c.Red(), 255);
    EXPECT_EQ(c.Green(), 0);
}
