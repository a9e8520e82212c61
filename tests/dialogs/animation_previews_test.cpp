// The previews drawn at build time beside the program: one picture per entry
// and per choice, animated, of the sizes the chooser lays out, and showing
// what the animation does (a fade-in starts faint and ends solid, a blur
// changes from frame to frame).
#include "dialogs/AnimationCatalog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

namespace
{

// What ReadGif found. When ok is false, frames and size keep their zero values, and decoder is
// null if the file could not be opened.
struct SGif
{
    bool ok = false;
    unsigned frames = 0;
    wxSize size;
    // Holds the decoded frames, so it must live as long as frames are being converted. It also
    // makes the struct movable but not copyable.
    std::unique_ptr<wxGIFDecoder> decoder;
};

SGif ReadGif(const wxString& path)
{
    SGif gif;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return gif;
    gif.decoder = std::make_unique<wxGIFDecoder>();
    // LoadGIF reads all frames into the decoder's memory, so the stream may close when this
    // function returns.
    gif.ok = gif.decoder->LoadGIF(in) == wxGIF_OK;
    if (gif.ok) {
        gif.frames = gif.decoder->GetFrameCount();
        gif.size = gif.decoder->GetAnimationSize();
    }
    return gif;
}

// The mean brightness of a frame's pixels (0 black, 255 white).
double MeanBrightness(wxGIFDecoder& decoder, unsigned frame)
{
    wxImage image;
    // A real mean lies between 0 and 255, so -1 marks a frame that could not be converted.
    if (!decoder.ConvertToImage(frame, &image))
        return -1;
    double sum = 0;
    const unsigned char* data = image.GetData();
    // Three bytes a pixel, for red, green and blue: a 120 by 90 frame has 32400. The mean runs
    // over the channels, so a pure red pixel counts as 85.
    const std::size_t count = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (std::size_t i = 0; i < count; ++i)
        sum += data[i];
    return sum / count;
}

TEST(AnimationPreviews, EveryEntryAndChoiceHasItsAnimatedPicture)
{
    // Checked first, so a missing preview folder gives one clear message instead of a failure at
    // each entry.
    const SGif none = ReadGif(GetEffectThumbnailFolderFile(kAnimationNoChoicePreview));
    ASSERT_TRUE(none.ok) << "the previews are not beside the test program";
    EXPECT_EQ(none.size, wxSize(120, 90));
    // The catalog is walked by index until it returns null.
    for (int index = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(index); ++index) {
        SCOPED_TRACE(GetAnimationPreviewFileName(*entry).ToStdString());
        const SGif cell = ReadGif(GetAnimationPreviewPath(*entry));
        ASSERT_TRUE(cell.ok);
        EXPECT_EQ(cell.size, wxSize(80, 60));
        EXPECT_GT(cell.frames, 1u);
        // An entry without options still has one large picture, that of choice 0, hence at least
        // 1.
        const int choices = std::max<int>(1, static_cast<int>(GetAnimationOptionChoices(entry->optionSet).size()));
        for (int choice = 0; choice < choices; ++choice) {
            const SGif variant = ReadGif(GetAnimationVariantPreviewPath(*entry, choice));
            ASSERT_TRUE(variant.ok) << choice;
            EXPECT_EQ(variant.size, wxSize(120, 90));
            EXPECT_GT(variant.frames, 1u);
        }
        // One past the last choice: with two choices, 0 and 1 must exist and 2 must not, so
        // leftover pictures are noticed.
        EXPECT_FALSE(wxFileName::FileExists(GetAnimationVariantPreviewPath(*entry, choices)));
    }
}

TEST(AnimationPreviews, TheFadesShowTheSampleComingAndGoing)
{
    SGif in = ReadGif(GetEffectThumbnailFolderFile("1001_00.gif"));
    SGif out = ReadGif(GetEffectThumbnailFolderFile("2001_00.gif"));
    ASSERT_TRUE(in.ok && out.ok);
    // The sample on white: faint is bright, solid is darker.
    EXPECT_GT(MeanBrightness(*in.decoder, 0), MeanBrightness(*in.decoder, in.frames - 1) + 5);
    EXPECT_LT(MeanBrightness(*out.decoder, 0) + 5, MeanBrightness(*out.decoder, out.frames - 1));
}

// The frames that show another picture than the first.
int FramesUnlikeTheFirst(wxGIFDecoder& decoder)
{
    // Frame 0 is the reference. If it cannot be converted the result is 0, which fails the
    // callers' minimum of 3.
    wxImage first;
    if (!decoder.ConvertToImage(0, &first))
        return 0;
    const std::size_t bytes = static_cast<std::size_t>(first.GetWidth()) * first.GetHeight() * 3;
    int unlike = 0;
    for (unsigned frame = 1; frame < decoder.GetFrameCount(); ++frame) {
        wxImage image;
        // The sizes must match before the bytes are compared, since the comparison reads as many
        // bytes from this frame as the first one has.
        if (decoder.ConvertToImage(frame, &image) && image.GetSize() == first.GetSize())
            unlike += !std::equal(first.GetData(), first.GetData() + bytes, image.GetData());
    }
    return unlike;
}

TEST(AnimationPreviews, TheBlurEntriesAnimateInEveryPicture)
{
    // Counts the entries that pass the filter. Without the check at the end, a catalog lacking
    // these ids would pass with nothing tested.
    int blurs = 0;
    for (int index = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(index); ++index) {
        if (entry->id != 0x1013 && entry->id != 0x1014 && entry->id != 0x2013 && entry->id != 0x2014 &&
            entry->id != 0x9013)
            continue;
        ++blurs;
        SCOPED_TRACE(GetAnimationPreviewFileName(*entry).ToStdString());
        SGif cell = ReadGif(GetAnimationPreviewPath(*entry));
        ASSERT_TRUE(cell.ok);
        // Three frames unlike the first mean at least four in all, so a picture that merely
        // switches between two frames is not enough.
        EXPECT_GE(FramesUnlikeTheFirst(*cell.decoder), 3);
        const int choices = std::max<int>(1, static_cast<int>(GetAnimationOptionChoices(entry->optionSet).size()));
        for (int choice = 0; choice < choices; ++choice) {
            SGif variant = ReadGif(GetAnimationVariantPreviewPath(*entry, choice));
            ASSERT_TRUE(variant.ok) << choice;
            EXPECT_GE(FramesUnlikeTheFirst(*variant.decoder), 3) << choice;
        }
    }
    // One for each id in the filter above, so a missing or doubled entry shows up here.
    EXPECT_EQ(blurs, 5);
}

}  // namespace
