// Cut, copy and paste of the view through the system clipboard: items, pages
// and library objects within the program, and a picture from another program.
#include "view_bench.h"

#include "foundation/base/UiStrings.h"
#include "model/clipboard/ZoClipboard.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

using namespace view_test;

namespace
{

class ViewClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterClipboardFormats(); }
    void TearDown() override
    {
        if (wxTheClipboard->Open()) {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
    }
    SViewOnBench t;
};

TEST_F(ViewClipboardTest, CopyAndPasteOfEachKindInOneRun)
{
    // Items: the clip instance on the second page.
    t.Select({{0}, {1}, {0}}, 2);
    const int items = t.Root()->GetPage(1)->GetItemCount();
    t.Post(wxID_COPY);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.Root()->GetPage(1)->GetItemCount(), items + 1);

    // Pages: the second page of the document.
    t.Select({{0}, {1}}, 1);
    t.Post(wxID_COPY);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.Root()->GetPageCount(), 3);

    // Library objects: the clip placed nowhere.
    t.Select({{3}}, 0);
    t.Post(wxID_COPY);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.Root()->GetEntryCount(), 5);

    // The document itself is never copied: a beep, the clipboard keeps the clip.
    t.Select({{0}}, 0);
    t.log.clear();
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    t.view.OnCopy(copy);
    EXPECT_TRUE(t.log.empty());  // not allowed, so not even tried
    t.view.GetSelectionModel().GetTree() = {{{0}, {}}, {{1}, {}}};
    EXPECT_FALSE(t.Enabled(wxID_COPY));
}

TEST_F(ViewClipboardTest, CutRemovesAndPasteBringsBack)
{
    t.Select({{0}, {1}, {0}}, 2);
    const int items = t.Root()->GetPage(1)->GetItemCount();
    t.ExpectRoundTrip([&] { t.Post(wxID_CUT); });
    ASSERT_EQ(t.Root()->GetPage(1)->GetItemCount(), items - 1);
    t.Select({{0}, {1}}, 1);
    t.Post(wxID_PASTE);
    EXPECT_EQ(t.Root()->GetPage(1)->GetItemCount(), items);

    // A locked item copies but does not cut.
    t.Root()->GetPage(1)->GetItem(0)->SetBool(NPropId::kProhibitChange, true);
    t.Select({{0}, {1}, {0}}, 2);
    EXPECT_TRUE(t.Enabled(wxID_COPY));
    EXPECT_FALSE(t.Enabled(wxID_CUT));
}

TEST_F(ViewClipboardTest, PastingTheEditedClipIntoItselfIsRefused)
{
    // The second page places the clip; copy that instance, then edit the clip.
    t.Select({{0}, {1}, {0}}, 2);
    t.Post(wxID_COPY);
    t.Select({{1}, {0}}, 1);
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.log, (Log{"message " + UiStrings::kMsgPasteContainsPage.ToStdString()}));

    // Pages that place the clip are refused while it is edited, too.
    t.Select({{0}, {1}}, 1);
    t.Post(wxID_COPY);
    t.Select({{1}, {0}}, 1);
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.log, (Log{"message " + UiStrings::kMsgPasteContainsClip.ToStdString()}));

    // While the pad is edited, pages of the document paste.
    t.Select({{2}, {0}}, 1);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });
}

TEST_F(ViewClipboardTest, EffectUnitsPasteOntoSelectedShapes)
{
    // The first two shapes of the first page that carry effect units.
    const auto page = t.Root()->GetPage(0);
    std::vector<int> shapes;
    int sound = -1;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        auto* effects = dynamic_cast<IZoSfxUnitOwner*>(page->GetItem(i).get());
        if (effects && effects->GetCount() > 0 && shapes.size() < 2)
            shapes.push_back(i);
        if (dynamic_cast<CZoSoundItem*>(page->GetItem(i).get()))
            sound = i;
    }
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_GE(sound, 0);

    // The fixture's shapes carry equal effects: make the copied one differ.
    dynamic_cast<IZoSfxUnitOwner&>(*page->GetItem(shapes[0])).GetAt(0)->SetInt(NPropId::kStartFrame, 3);
    t.Select({{0}, {0}, {shapes[0], 2, 0}}, 2);
    t.Post(wxID_COPY);
    t.Select({{0}, {0}, {shapes[1]}}, 2);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });

    // A row without geometry among the targets: a beep, nothing pasted.
    t.view.AddToSelection({{0}, {0}, {sound}});
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.log, (Log{"beep"}));
}

TEST_F(ViewClipboardTest, APictureFromAnotherProgramIsCentredOnTheOrigin)
{
    wxImage picture(101, 51);
    picture.SetRGB(wxRect(0, 0, 101, 51), 200, 40, 90);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
    wxTheClipboard->Close();

    t.Select({{0}, {1}}, 1);
    t.ExpectRoundTrip([&] { t.Post(wxID_PASTE); });
    const auto image = t.FindOnPage<CZoImageItem>(1);
    ASSERT_TRUE(image);
    EXPECT_DOUBLE_EQ(image->GetCenter().x, 50);
    EXPECT_DOUBLE_EQ(image->GetCenter().y, 25);
    EXPECT_DOUBLE_EQ(image->GetSize().x, 101);
    EXPECT_DOUBLE_EQ(image->GetSize().y, 51);

    // Without a page: a beep and nothing else.
    t.view.GetSelectionModel().GetTree() = {{{0}, {}}};
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(wxID_PASTE); });
    EXPECT_EQ(t.log, (Log{"beep"}));
}

}  // namespace
