// Titles of millions of characters (a document's, a page's) where the window
// shows them in one line: the page list's cell label, the pane caption and
// the window's title. Each is cut to what a line can show, in about the time
// a title of 20 000 characters takes, never measured or drawn whole.
#include "view/ListPainters.h"
#include "view/TitlePanels.h"
#include "view/document/ZoShellDocument.h"
#include "foundation/base/Format.h"
#include "model/document/ZoDocRoot.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>

namespace
{

wxString Words(std::size_t length)
{
    std::wstring text;
    text.reserve(length + 64);
    while (text.size() < length)
        text += L"The quick brown fox jumps over the lazy dog. ";
    text.resize(length);
    return wxString(text);
}

template <class Work> double SecondsOf(Work work)
{
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

TEST(ViewLongTitles, AreCutToOneLineInTimeOfWhatIsShown)
{
    const wxString small = Words(20 * 1000);
    const wxString huge = Words(20 * 1000 * 1000);
    wxBitmap probe(1, 1, 24);
    wxMemoryDC dc(probe);
    dc.SetFont(*wxNORMAL_FONT);

    // The page list's cell label, 80 pixels wide.
    wxString smallLabel, hugeLabel;
    const double labelSmall = SecondsOf([&] { smallLabel = FitLabelToWidth(dc, small, 80); });
    const double labelHuge = SecondsOf([&] { hugeLabel = FitLabelToWidth(dc, huge, 80); });
    EXPECT_LE(dc.GetTextExtent(hugeLabel).GetWidth(), 80);
    EXPECT_EQ(hugeLabel, smallLabel) << "the same words begin both";
    EXPECT_LT(labelHuge / labelSmall, 5.0);

    // The pane caption's picture.
    const wxImage band(4, 20);
    wxBitmap smallCaption, hugeCaption;
    const double captionSmall = SecondsOf([&] { smallCaption = RenderCaptionImage(small, band, *wxBLACK); });
    const double captionHuge = SecondsOf([&] { hugeCaption = RenderCaptionImage(huge, band, *wxBLACK); });
    ASSERT_TRUE(hugeCaption.IsOk());
    EXPECT_EQ(hugeCaption.GetWidth(), smallCaption.GetWidth());
    EXPECT_LT(captionHuge / captionSmall, 5.0);

    // The window's title.
    CZoShellDocument document;
    document.GetDocRoot()->SetString(NPropId::kTitle, huge);
    const wxString name = document.GetDisplayName();
    EXPECT_EQ(name, zowx::ShortenedForOneLine(huge));
    EXPECT_LE(name.length(), zowx::kMaxShownTitleChars + 1);
    EXPECT_TRUE(name.StartsWith(huge.Left(zowx::kMaxShownTitleChars)));
}

}  // namespace
