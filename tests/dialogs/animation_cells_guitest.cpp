// The chooser's cells on their own: a cell picture decoded once and drawn
// frame by frame, and the cells playing until the previews are stopped.
#include "GuiPump.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/gifdecod.h>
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

    CCellPicture picture;
    ASSERT_TRUE(picture.Load(path));
    EXPECT_EQ(picture.GetSize(), decoder.GetAnimationSize());
    ASSERT_EQ(picture.GetFrameCount(), decoder.GetFrameCount());
    // Frames are drawn out of order on purpose: each is composed from the first.
    for (unsigned frame : {3u, 0u, picture.GetFrameCount() - 1, 1u}) {
        const long delay = decoder.GetDelay(frame);
        EXPECT_EQ(picture.GetTimerDelay(frame), delay > 0 ? delay : 1) << frame;
        wxImage expected;
        ASSERT_TRUE(decoder.ConvertToImage(frame, &expected));
        ASSERT_EQ(decoder.GetFrameSize(frame), decoder.GetAnimationSize()) << "the previews hold whole frames";
        const wxImage drawn = picture.GetFrameBitmap(frame, kCellColour).ConvertToImage();
        ASSERT_EQ(drawn.GetSize(), expected.GetSize());
        int differing = 0;
        for (int y = 0; y < drawn.GetHeight(); ++y)
            for (int x = 0; x < drawn.GetWidth(); ++x) {
                const bool clear = expected.HasMask() && expected.GetRed(x, y) == expected.GetMaskRed() &&
                                   expected.GetGreen(x, y) == expected.GetMaskGreen() &&
                                   expected.GetBlue(x, y) == expected.GetMaskBlue();
                const wxColour want =
                    clear ? kCellColour
                          : wxColour(expected.GetRed(x, y), expected.GetGreen(x, y), expected.GetBlue(x, y));
                differing += want != wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y));
            }
        EXPECT_EQ(differing, 0) << "frame " << frame;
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
        EXPECT_EQ(cell->GetSize(), wxSize(90, 90));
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

}  // namespace
