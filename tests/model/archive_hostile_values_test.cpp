// Numbers read from a document pass through their tags' ranges, so that page
// lengths and frame ranges built from a hostile file stay in the int range;
// and pictures read from a document are saved again as the bytes read.
#include "tests/model/archive_hostile_values.h"
#include "tests/model/archive_support.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <algorithm>
#include <functional>
#include <climits>

using namespace NPropId;
using namespace archive_test;

namespace {

Bytes Save(const std::shared_ptr<CZoObj>& top)
{
    return Store([&](CZoArchive& ar) { top->Serialize(ar); });
}

std::shared_ptr<CZoDocRoot> LoadRoot(const Bytes& bytes)
{
    auto root = CZoDocRoot::Create();
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { root->Serialize(ar); }), -1);
    return root;
}

std::int32_t Stored(const CZoObj& object, const CTagBase& tag)
{
    const auto it = object.GetNumberMap().find(tag.GetId());
    return it == object.GetNumberMap().end() ? 0 : it->second;
}

TEST(ArchiveHostileValues, NumbersComeBackInTheirRanges)
{
    const std::vector<hostile_values::SCase>& cases = hostile_values::Cases();
    const Bytes bytes = Save(hostile_values::MakeDocument());
    auto root = LoadRoot(bytes);
    ASSERT_EQ(root->GetPageCount(), 1);
    const auto page = root->GetPage(0);
    ASSERT_EQ(page->GetItems()->size(), 1u);
    const auto rect = std::dynamic_pointer_cast<CZoRectItem>(page->GetItems()->front());
    ASSERT_TRUE(rect);
    const auto& units = *rect->IZoMoveUnitOwner::GetList();
    ASSERT_EQ(units.size(), 1u);
    const CZoObj* targets[] = {rect.get(), units.front().get(), page.get(), root.get()};
    for (const hostile_values::SCase& c : cases) {
        const CZoObj& object = *targets[c.target];
        EXPECT_EQ(Stored(object, c.tag), c.loaded) << c.name;
    }

    // Lengths and frame ranges built from those values.
    EXPECT_EQ(rect->GetStartFrame(), 16000);
    EXPECT_EQ(rect->GetEndFrame(), 32000);
    EXPECT_EQ(page->GetFrameCount(), 16000);
    EXPECT_EQ(units.front()->GetFirstFrame(), 32000);
    EXPECT_EQ(units.front()->GetLastFrame(), 48000);
    const ZoFrameRange allowed = units.front()->GetAllowedFrameRange();
    EXPECT_LE(allowed.first, allowed.second);
    EXPECT_EQ(rect->GetDouble(kWidth), 1.0);
    EXPECT_EQ(rect->GetDouble(kHeight), 2880.0);

    // Saved again, the clamped values are what the file holds, and they stay.
    const Bytes again = Save(root);
    EXPECT_NE(again, bytes);
    EXPECT_EQ(Save(LoadRoot(again)), again);
}

TEST(ArchiveHostileValues, SumsOfFramesSaturate)
{
    // Values that the setters cannot give and only code can set directly.
    auto rect = CZoRectItem::Create();
    rect->GetNumberMap()[kStartFrame.GetId()] = INT_MAX;
    rect->GetNumberMap()[kFrameCount.GetId()] = INT_MAX;
    EXPECT_EQ(rect->GetEndFrame(), INT_MAX);
    rect->GetNumberMap()[kStartFrame.GetId()] = INT_MIN;
    rect->GetNumberMap()[kFrameCount.GetId()] = -5;
    EXPECT_EQ(rect->GetEndFrame(), INT_MIN);
    EXPECT_EQ(zowx::geom::SaturatedSum(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(zowx::geom::SaturatedSum(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(zowx::geom::SaturatedSum(-3, 5), 2);
}

// A PNG encoded otherwise than this program would (no compression, an extra
// text chunk), so that re-encoding would be seen in the bytes.
Bytes ForeignPng(const wxImage& image)
{
    wxImage copy = image;
    copy.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 0);
    wxMemoryOutputStream out;
    wxPNGHandler handler;
    EXPECT_TRUE(handler.SaveFile(&copy, out, false));
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxImage Picture(int w, int h)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 5), 90);
    return image;
}

// The kinds of item that hold a picture: how each is made, read and changed.
struct SPictureKind
{
    const char* name;
    std::function<std::shared_ptr<CZoItem>(const wxImage&)> make;
    std::function<wxImage(const CZoItem&)> picture;
    std::function<void(CZoItem&, const wxImage&)> change;
};

const SPictureKind kPictureKinds[] = {
    {"image item",
     [](const wxImage& image) {
         auto item = CZoImageItem::Create();
         item->SetImage(image);
         return std::shared_ptr<CZoItem>(item);
     },
     [](const CZoItem& item) { return dynamic_cast<const CZoImageItem&>(item).GetOriginalImage(); },
     [](CZoItem& item, const wxImage& image) { dynamic_cast<CZoImageItem&>(item).SetImage(image); }},
    {"tile-image item",
     [](const wxImage& image) {
         auto item = CZoTileImageItem::Create();
         item->SetImage(image);
         return std::shared_ptr<CZoItem>(item);
     },
     [](const CZoItem& item) { return dynamic_cast<const CZoTileImageItem&>(item).GetImage(); },
     [](CZoItem& item, const wxImage& image) { dynamic_cast<CZoTileImageItem&>(item).SetImage(image); }},
};

// A document of one page with one item of the kind per picture, as this
// program saves it; then its pictures' datastreams replaced by foreign ones.
Bytes DocumentWithForeignPictures(const SPictureKind& kind, const std::vector<wxImage>& pictures,
                                  std::vector<Bytes>* foreign)
{
    auto root = CZoDocRoot::Create();
    auto page = CZoPage::Create();
    root->AppendPage(page);
    for (const wxImage& picture : pictures)
        page->AppendItem(kind.make(picture));
    Bytes bytes = Save(root);
    // Each picture's datastream is found by its signature and swapped.
    const Bytes signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const Bytes iend = {'I', 'E', 'N', 'D'};
    std::size_t from = 0;
    for (const wxImage& picture : pictures) {
        const auto start = std::search(bytes.begin() + from, bytes.end(), signature.begin(), signature.end());
        const auto end = std::search(start, bytes.end(), iend.begin(), iend.end()) + 8;
        const Bytes replacement = ForeignPng(picture);
        foreign->push_back(replacement);
        const std::size_t at = start - bytes.begin();
        bytes.erase(start, end);
        bytes.insert(bytes.begin() + at, replacement.begin(), replacement.end());
        from = at + replacement.size();
    }
    return bytes;
}

bool Holds(const Bytes& file, const Bytes& part)
{
    return std::search(file.begin(), file.end(), part.begin(), part.end()) != file.end();
}

TEST(ArchiveHostileValues, UnchangedPicturesAreSavedAsTheBytesRead)
{
    for (const SPictureKind& kind : kPictureKinds) {
        SCOPED_TRACE(kind.name);
        std::vector<Bytes> foreign;
        const Bytes file = DocumentWithForeignPictures(kind, {Picture(40, 30), Picture(17, 9)}, &foreign);
        auto root = LoadRoot(file);
        auto items = root->GetPage(0)->GetItems();
        ASSERT_EQ(items->size(), 2u);
        const std::shared_ptr<CZoItem> first = items->at(0);
        EXPECT_EQ(kind.picture(*first).GetWidth(), 40);

        // Saved without a change: the very file read, also from a copy.
        EXPECT_EQ(Save(root), file);
        auto copy = std::dynamic_pointer_cast<CZoItem>(CreateCopyOf(first));
        ASSERT_TRUE(copy);
        root->GetPage(0)->AppendItem(copy);
        EXPECT_TRUE(Holds(Save(root), foreign[0]));
        root->GetPage(0)->RemoveItem(2);

        // A changed picture is encoded anew; the other keeps its bytes.
        kind.change(*first, Picture(5, 5));
        const Bytes changed = Save(root);
        EXPECT_FALSE(Holds(changed, foreign[0]));
        EXPECT_TRUE(Holds(changed, foreign[1]));
        auto back = LoadRoot(changed);
        const std::shared_ptr<CZoItem> firstBack = back->GetPage(0)->GetItems()->at(0);
        EXPECT_EQ(kind.picture(*firstBack).GetWidth(), 5);
        EXPECT_EQ(Save(back), changed);
    }
}

} // namespace
