/*
 * Tests guard objects that change a drawing context or window for one block and undo it in their
 * destructors. The inner braces in the tests therefore matter: each closing brace is the moment of
 * restoring. The clipping tests start from a white bitmap, paint all of it black and read single
 * pixels, so a black pixel is one the clipping let through.
 */
#include "foundation/widgets/DCGuards.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>

using zowx::CDCRevClipper;
using zowx::CDCSaver;

namespace {

class DCGuards : public testing::Test
{
protected:
    DCGuards() : m_bitmap(200, 120, 24), m_dc(m_bitmap) { Clear(); }

    void Clear()
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }

    // Paints the whole bitmap black through whatever clipping is set.
    void PaintAll()
    {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.SetBrush(*wxBLACK_BRUSH);
        m_dc.DrawRectangle(0, 0, 200, 120);
    }

    bool IsBlack(int x, int y)
    {
        wxColour c;
        EXPECT_TRUE(m_dc.GetPixel(x, y, &c));
        return c.Red() == 0 && c.Green() == 0 && c.Blue() == 0;
    }

    // Must stay declared before m_dc: members are built in this order, and the DC draws on a
    // bitmap that has to exist first and outlive it.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

} // namespace

TEST_F(DCGuards, SaverRestoresPenBrushAndTextColours)
{
    const wxPen pen(wxColour(200, 10, 10), 3);
    const wxBrush brush(wxColour(10, 10, 200));
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
    m_dc.SetTextForeground(wxColour(1, 2, 3));
    m_dc.SetTextBackground(wxColour(4, 5, 6));
    {
        CDCSaver saver(m_dc);
        // These calls only choose what to keep; the values are captured by Save, so it has to come
        // before the changes below.
        saver.SavePen().SaveBrush().SaveTextForeground().SaveTextBackground();
        saver.Save();
        m_dc.SetPen(*wxGREEN_PEN);
        m_dc.SetBrush(*wxRED_BRUSH);
        m_dc.SetTextForeground(*wxWHITE);
        m_dc.SetTextBackground(*wxBLACK);
    }
    EXPECT_EQ(m_dc.GetPen().GetColour(), pen.GetColour());
    EXPECT_EQ(m_dc.GetPen().GetWidth(), 3);
    EXPECT_EQ(m_dc.GetBrush().GetColour(), brush.GetColour());
    EXPECT_EQ(m_dc.GetTextForeground(), wxColour(1, 2, 3));
    EXPECT_EQ(m_dc.GetTextBackground(), wxColour(4, 5, 6));
}

TEST_F(DCGuards, SaverKeepsTheLastSaveAndSkipsUncapturedValues)
{
    const wxFont first(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    const wxFont second(wxFontInfo(17).Family(wxFONTFAMILY_SWISS).Bold());
    m_dc.SetFont(first);
    {
        CDCSaver saver(m_dc);
        saver.SaveFont().Save();
        m_dc.SetFont(second);
        // Captures again and replaces the first font, so the block ends with 17 points, not the 9
        // from before or the 30 set last.
        saver.Save();
        m_dc.SetFont(wxFontInfo(30));
    }
    EXPECT_EQ(m_dc.GetFont().GetPointSize(), 17);
    EXPECT_EQ(m_dc.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    // Registered but never saved: the value set inside the block stays.
    m_dc.SetPen(*wxBLACK_PEN);
    {
        CDCSaver saver(m_dc);
        saver.SavePen();
        m_dc.SetPen(*wxCYAN_PEN);
    }
    EXPECT_EQ(m_dc.GetPen().GetColour(), wxCYAN_PEN->GetColour());
}

TEST_F(DCGuards, RevClipperLeavesOnlyTheRectangleOut)
{
    {
        // Covers x from 10 to 109 and y from 10 to 59. The points checked below lie on its corners
        // and just past its edges, which would show a hole that is one pixel off.
        CDCRevClipper clip(m_dc, wxRect(10, 10, 100, 50));
        PaintAll();
    }
    EXPECT_FALSE(IsBlack(10, 10));
    EXPECT_FALSE(IsBlack(109, 59));
    EXPECT_FALSE(IsBlack(60, 30));
    EXPECT_TRUE(IsBlack(9, 30));
    EXPECT_TRUE(IsBlack(110, 30));
    EXPECT_TRUE(IsBlack(60, 60));
    EXPECT_TRUE(IsBlack(199, 119));

    // Back to white first, or the black from the first painting would pass the check whatever the
    // clipping.
    Clear();
    PaintAll();  // no clipping left behind
    EXPECT_TRUE(IsBlack(60, 30));
}

TEST_F(DCGuards, RevClipperRestoresTheClippingInForceBefore)
{
    // Ends at x 149 and y 99, so the points at x 160 and y 110 are outside it and must stay white
    // with or without the hole.
    m_dc.SetClippingRegion(wxRect(0, 0, 150, 100));
    {
        CDCRevClipper clip(m_dc, wxRect(10, 10, 100, 50));
        PaintAll();
        wxRect box;
        EXPECT_TRUE(m_dc.GetClippingBox(box));
    }
    // Inside the outer clip only, and not inside the hole.
    EXPECT_TRUE(IsBlack(5, 5));
    EXPECT_FALSE(IsBlack(60, 30));
    EXPECT_FALSE(IsBlack(160, 30));
    EXPECT_FALSE(IsBlack(60, 110));

    Clear();
    PaintAll();
    EXPECT_TRUE(IsBlack(60, 30));   // the hole is gone
    EXPECT_FALSE(IsBlack(160, 30)); // the outer clip is back
    wxRect box;
    ASSERT_TRUE(m_dc.GetClippingBox(box));
    EXPECT_EQ(box, wxRect(0, 0, 150, 100));
}

TEST_F(DCGuards, NestedRevClippersKeepTheOuterHoleAfterTheInnerEnds)
{
    m_dc.SetClippingRegion(wxRect(0, 0, 150, 100));
    {
        CDCRevClipper outer(m_dc, wxRect(10, 10, 40, 40));
        {
            // Ends before anything is painted, so the painting shows what its destructor left.
            // Dropping all clipping there would turn (30, 30) and (160, 30) black.
            CDCRevClipper inner(m_dc, wxRect(100, 10, 40, 40));
        }
        PaintAll();
    }
    EXPECT_FALSE(IsBlack(30, 30)) << "the outer hole stays clipped";
    EXPECT_TRUE(IsBlack(120, 30)) << "the inner hole is drawable again";
    EXPECT_TRUE(IsBlack(5, 5));
    EXPECT_FALSE(IsBlack(160, 30)) << "the clip before both stays";

    // With the outer guard gone too, its hole can be painted, while the region set at the start
    // still holds.
    Clear();
    PaintAll();
    EXPECT_TRUE(IsBlack(30, 30));
    EXPECT_FALSE(IsBlack(160, 30));
}

TEST(WindowGuards, NestedFreezeGuardsThawAtTheOuterEnd)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "freeze");
    {
        zowx::CFreezeAndThaw outer(frame);
        {
            zowx::CFreezeAndThaw inner(frame);
            EXPECT_TRUE(frame->IsFrozen());
        }
        // The inner guard has ended, but the outer one still holds the window frozen.
        EXPECT_TRUE(frame->IsFrozen());
    }
    EXPECT_FALSE(frame->IsFrozen());
    {
        // A null window is allowed and makes the guard do nothing.
        zowx::CFreezeAndThaw none(nullptr);
    }
    frame->Destroy();
}
