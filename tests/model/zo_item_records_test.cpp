// The file records of the items: the common parts and their version
// thresholds, each class's own fields, shared pictures, the repair of wrong
// references, and a whole document with every item kind.
#include "archive_hostile_cases.h"
#include "archive_support.h"
#include "media_fakes.h"
#include "model_fixtures.h"

#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace archive_test;
using namespace NPropId;

namespace {

using zowx::geom::CPointF;

// An empty result can mean a failed load or an object of another class. Pass code to tell them
// apart: after a load without error it holds -1.
template <class T>
std::shared_ptr<T> LoadAs(const Bytes& bytes, int* code = nullptr)
{
    return std::dynamic_pointer_cast<T>(LoadObject(bytes, code));
}

// A solid colour's record as the archive writes it.
ByteWriter& SolidColour(ByteWriter& w, int id, std::uint32_t colour)
{
    // Object id and class id come first, then the base record: no string entries, one number entry
    // holding the colour, and two empty point lists.
    return w.I32(id).I32(44118).I32(0).I32(1).I32(kColor.GetId()).I32(colour).I32(0).I32(0);
}

using model_fixtures::Animate;
using model_fixtures::Letter;
using model_fixtures::Picture;

} // namespace

TEST(ZoItemRecords, RectangleGoldenBytes)
{
    auto rect = CZoRectItem::Create();
    // The qualifier chooses one of the item's unit lists, which share method names such as
    // InsertAt, GetCount and GetAt.
    rect->IZoAlphaUnitOwner::InsertAt(0, CZoAlphaUnit::Create());
    ByteWriter w = Stream();
    // Ids are given out from 4096 in order of first appearance: the rectangle, its fade 4097, then
    // the colours 4098 and 4099. An object's first mention carries its class id and record, a
    // later one the id alone, which is why 4097 stands by itself the second time.
    w.I32(4096).I32(63322)
        .I32(0).I32(0).I32(0).I32(0)       // base record
        .I32(0).I32(0)                     // script units, deform units
        .I32(0).I32(0)                     // move units, effect units
        .I32(1).I32(4097).I32(9495)        // fades through their owner, in full ...
        .I32(0).I32(0).I32(0).I32(0)
        .I32(1).I32(4097)                  // ... and again by id
        .I32(2);                           // two fill colours
    SolidColour(w, 4098, 0xFFC09E7Du);
    SolidColour(w, 4099, 0xFF8B0000u);
    const Bytes bytes = StoreObject(rect);
    // Compared as hex text so that a failure shows where the bytes differ.
    EXPECT_EQ(Hex(bytes), Hex(w.bytes));

    auto back = LoadAs<CZoRectItem>(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->IZoAlphaUnitOwner::GetCount(), 1);
    // The fade must point at the loaded rectangle, not just exist in its list.
    EXPECT_EQ(back->IZoAlphaUnitOwner::GetAt(0)->GetOwnerItem(), back);
    EXPECT_EQ(back->GetColorCount(), 2);
}

TEST(ZoItemRecords, OlderFilesCarryFewerParts)
{
    // The counts say which lists the version's record brings. The last field tells whether the
    // loaded fade knows its item; for the plain fade list of 416895 it must not.
    struct SCase
    {
        const char* what;
        Bytes bytes;
        int moves, effects, fades;
        bool fadesLinked;
    };
    // Each case leaves out more than the one before. 416895 has script, deform, move, effect and
    // fade lists but no point lists in the base record; 408063 keeps script, move and fade lists;
    // 406271 goes from the maps straight to moves, fades and colours. Dropping or adding a zero
    // here shifts all the fields behind it.
    const SCase cases[] = {
        {"416895: one plain fade list after the effect list",
         Stream(416895).I32(4096).I32(63322).I32(0).I32(0) // maps only: no point lists yet
             .I32(0).I32(0)                                // script and deform units
             .I32(0).I32(1).I32(4097).I32(35682).I32(0).I32(0) // no moves, one effect
             .I32(1).I32(4098).I32(9495).I32(0).I32(0)     // the one fade list
             .I32(0)                                       // colours
             .bytes,
         0, 1, 1, false},
        {"408063: no effect list, no deform list",
         Stream(408063).I32(4096).I32(63322).I32(0).I32(0)
             .I32(0)                                       // script units only
             .I32(1).I32(4097).I32(6038).I32(0).I32(0)     // one move
             .I32(0)                                       // fades
             .I32(0)                                       // colours
             .bytes,
         1, 0, 0, false},
        {"406271: no script list either",
         Stream(406271).I32(4096).I32(63322).I32(0).I32(0).I32(0).I32(0).I32(0).bytes, 0, 0, 0, false},
    };
    for (const SCase& c : cases) {
        int code = 0;
        std::size_t consumed = 0;
        auto rect = std::dynamic_pointer_cast<CZoRectItem>(LoadObject(c.bytes, &code, &consumed));
        ASSERT_EQ(code, -1) << c.what;
        ASSERT_TRUE(rect) << c.what;
        // Loading without error is not enough. If the reader skipped a list this version contains,
        // bytes would be left over, so the whole stream must be used up.
        EXPECT_EQ(consumed, c.bytes.size()) << c.what;
        EXPECT_EQ(rect->IZoMoveUnitOwner::GetCount(), c.moves) << c.what;
        EXPECT_EQ(rect->IZoSfxUnitOwner::GetCount(), c.effects) << c.what;
        ASSERT_EQ(rect->IZoAlphaUnitOwner::GetCount(), c.fades) << c.what;
        // The older cases without fades have no element 0 to ask.
        if (c.fades) {
            EXPECT_EQ(rect->IZoAlphaUnitOwner::GetAt(0)->GetOwnerItem() != nullptr, c.fadesLinked) << c.what;
        }
        // The file's count of 0 replaces the two fill colours a new rectangle starts with.
        EXPECT_EQ(rect->GetColorCount(), 0) << c.what;
    }

    // A group before 409088: the base record and its members only.
    const Bytes group = Stream(409087)
                            .I32(4096).I32(520).I32(1).I32(0x2000).I32(8).Raw({'g', 'r', 'p', 0, 0, 0, 0, 0})
                            .I32(0)
                            .I32(1).I32(4097).I32(2768).I32(0).I32(0) // an oval: maps,
                            .I32(0).I32(0).I32(0).I32(0)              // script, moves, effects, fades,
                            .I32(0)                                   // colours
                            .bytes;
    int code = 0;
    auto tied = std::dynamic_pointer_cast<CZoTiedItem>(LoadObject(group, &code));
    ASSERT_EQ(code, -1);
    ASSERT_TRUE(tied);
    // The first map has one string entry: key 0x2000, length 8 and "grp" filled up with zeros. The
    // filling must not become part of the title.
    EXPECT_EQ(tied->GetString(kTitle), "grp");
    ASSERT_EQ(tied->GetItemCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoOvalItem>(tied->GetItem(0)));
    // The record holds no unit lists for the group, so this list stays empty while the oval inside
    // still reads its own.
    EXPECT_EQ(tied->IZoMoveUnitOwner::GetCount(), 0);
}

TEST(ZoItemRecords, EveryItemClassRoundTrips)
{
    // Stays in place until the end of the test, so media items filled or loaded below are measured
    // by the fake reader.
    media_fakes::CScopedMediaReader media;
    std::vector<std::shared_ptr<CZoItem>> items;
    // Trying all 16-bit class ids finds the item classes without a list to maintain. Ids that
    // create nothing, or something that is no item, fail the cast and are passed over.
    for (int id = 0; id <= 0xFFFF; ++id)
        if (auto item = std::dynamic_pointer_cast<CZoItem>(CreateObjectByClassId(id)))
            items.push_back(item);
    // A new item class changes this number. When it does, give the class some content below and a
    // check after loading, or its own fields go through the test at their defaults.
    ASSERT_EQ(items.size(), 18u);
    for (const auto& item : items) {
        SCOPED_TRACE(item->GetKindName());
        // Shapes get units of each kind checked below; the other items get just a title, so that
        // their string map is not empty.
        if (auto shape = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(item))
            Animate(*shape);
        else
            item->SetString(kTitle, "row");
        // Separate conditions rather than an else chain, so an item that fits several of these
        // types is filled for each of them.
        if (auto text = std::dynamic_pointer_cast<CZoTextItem>(item)) {
            text->AppendLetter(Letter('O'));
            text->AppendLetter(Letter('K'));
        }
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(item))
            image->SetImage(Picture(3, 2, 40));
        if (auto tile = std::dynamic_pointer_cast<CZoTileImageItem>(item))
            tile->SetImage(Picture(2, 2, 90));
        // The length is passed explicitly because the data is raw bytes, not text.
        if (auto owner = std::dynamic_pointer_cast<IZoBinaryDataOwner>(item))
            owner->SetData("\x01\x02\x03\x04\x05", 5);
        if (auto clip = std::dynamic_pointer_cast<CZoMovieClipItem>(item))
            clip->GetMovieClip()->SetString(kTitle, "Clip");
        if (auto group = std::dynamic_pointer_cast<CZoTiedItem>(item))
            group->AppendItem(CZoStarPolygonItem::Create());
        if (auto pencil = std::dynamic_pointer_cast<CZoPencilItem>(item))
            pencil->AppendListPoint(1.25, 2.5, true);
        if (auto bezier = std::dynamic_pointer_cast<CZoBezierItem>(item))
            bezier->AppendBezierPoint(0, 0, true, 10, 10, false, 20, 20, true, 1);

        const Bytes bytes = StoreObject(item);
        int code = 0;
        auto back = std::dynamic_pointer_cast<CZoItem>(LoadObject(bytes, &code));
        ASSERT_EQ(code, -1);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetClassId(), item->GetClassId());
        // Saving the loaded item again must give the same bytes. That covers fields the single
        // checks below do not name, provided they are written; the maps are compared on their own
        // as well.
        EXPECT_EQ(Hex(StoreObject(back)), Hex(bytes));
        EXPECT_EQ(back->GetNumberMap(), item->GetNumberMap());
        EXPECT_EQ(back->GetStringMap(), item->GetStringMap());

        if (auto shape = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(back)) {
            EXPECT_EQ(shape->IZoMoveUnitOwner::GetCount(), 1);
            // Effects and fades need their link back to the item, so the owner is checked here and
            // not just the count.
            EXPECT_EQ(shape->IZoSfxUnitOwner::GetAt(0)->GetOwnerItem(), shape);
            EXPECT_EQ(shape->IZoAlphaUnitOwner::GetAt(0)->GetOwnerItem(), shape);
            EXPECT_EQ(shape->IZoScriptUnitOwner::GetCount(), 1);
            EXPECT_EQ(shape->IZoDeformUnitOwner::GetCount(), 1);
        }
        if (auto text = std::dynamic_pointer_cast<CZoTextItem>(back)) {
            ASSERT_EQ(text->GetLetterCount(), 2);
            // Index 1 is the second letter appended, so this also checks that the order survived.
            EXPECT_EQ(text->GetLetter(1)->GetInt(kLetterCode), 'K');
        }
        if (auto dyn = std::dynamic_pointer_cast<CZoDynamicTextItem>(back)) {
            EXPECT_TRUE(dyn->GetStyleLetter());
        }
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(back)) {
            EXPECT_EQ(image->GetOriginalImage().GetSize(), wxSize(3, 2));
            EXPECT_TRUE(image->IsImageUser());
        }
        if (auto tile = std::dynamic_pointer_cast<CZoTileImageItem>(back)) {
            // The picture was made with 90 as its starting value, and the pixel at x 1, y 0 has
            // red 91. A swapped or shifted pixel would give another value.
            EXPECT_EQ(tile->GetImage().GetRed(1, 0), 91);
        }
        if (auto owner = std::dynamic_pointer_cast<IZoBinaryDataOwner>(back)) {
            ASSERT_EQ(owner->GetByteCount(), 5);
            EXPECT_EQ(std::memcmp(owner->GetBytes(), "\x01\x02\x03\x04\x05", 5), 0);
        }
        if (auto clip = std::dynamic_pointer_cast<CZoMovieClipItem>(back)) {
            EXPECT_EQ(clip->GetMovieClip()->GetString(kTitle), "Clip");
        }
        if (auto group = std::dynamic_pointer_cast<CZoTiedItem>(back)) {
            ASSERT_EQ(group->GetItemCount(), 1);
            EXPECT_TRUE(std::dynamic_pointer_cast<CZoStarPolygonItem>(group->GetItem(0)));
        }
        if (auto pencil = std::dynamic_pointer_cast<CZoPencilItem>(back)) {
            EXPECT_EQ(pencil->GetListPoints().size(), 1u);
        }
        if (auto bezier = std::dynamic_pointer_cast<CZoBezierItem>(back)) {
            EXPECT_EQ(bezier->GetBezierPoints().size(), 1u);
        }
    }
}

TEST(ZoItemRecords, SoundDurationIsReadAgainAfterLoading)
{
    media_fakes::CScopedMediaReader media;
    auto sound = CZoSoundItem::Create();
    // The fake reader's lengths follow the byte count: ten bytes give 1.0 and five give 0.5.
    sound->SetData("0123456789", 10);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 1.0);
    // Setting the data and asking for its length cost one reading together.
    EXPECT_EQ(media.reader->soundCalls, 1);
    const Bytes bytes = StoreObject(sound);
    // The bare record without the object's id and class, so that it can be read into an item that
    // already exists.
    const Bytes record = Store([&](CZoArchive& ar) { sound->Serialize(ar); });
    auto back = LoadAs<CZoSoundItem>(bytes);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->GetDuration(), 1.0);
    // The loaded item caused a second reading, so its length comes from the bytes and not from the
    // file. Saving twice in between added none.
    EXPECT_EQ(media.reader->soundCalls, 2);
    // Loading into an item that had measured its bytes forgets that length.
    sound->SetData("01234", 5);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 0.5);
    // The item holds five bytes and a known length of 0.5 at this point. Reading ten bytes into it
    // must discard that length, or the next line would still see 0.5.
    ASSERT_EQ(Load(record, [&](CZoArchive& ar) { sound->Serialize(ar); }), -1);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 1.0);
    // One reading for each set of bytes: the first data, the loaded copy, the five bytes and the
    // record read back.
    EXPECT_EQ(media.reader->soundCalls, 4);
}

TEST(ZoItemRecords, ImageItemsSharingAPictureStoreItOnce)
{
    const wxImage picture = Picture(6, 4, 10);
    auto a = CZoImageItem::Create();
    a->SetImage(picture);
    // The copy shares the picture of the first item, which is what lets the file hold it once.
    auto b = std::dynamic_pointer_cast<CZoImageItem>(a->CreateCopy());
    auto page = CZoPage::Create();
    page->AppendItem(a);
    page->AppendItem(b);
    const Bytes bytes = StoreObject(page);
    const Bytes png = PngOf(picture);
    std::size_t found = 0;
    // Looks for the picture's PNG at each possible offset. The sum on the left avoids an unsigned
    // subtraction, which would wrap round if the PNG were longer than the file.
    for (std::size_t i = 0; i + png.size() <= bytes.size(); ++i)
        found += std::equal(png.begin(), png.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(found, 1u) << "the PNG once";

    auto back = LoadAs<CZoPage>(bytes);
    ASSERT_TRUE(back);
    auto a2 = std::dynamic_pointer_cast<CZoImageItem>(back->GetItem(0));
    auto b2 = std::dynamic_pointer_cast<CZoImageItem>(back->GetItem(1));
    ASSERT_TRUE(a2 && b2);
    // Compares pointers: both items must use one cache object again, not two with equal pictures.
    EXPECT_EQ(a2->GetCachedResizeImage(), b2->GetCachedResizeImage());
    EXPECT_TRUE(a2->IsImageUser());
    EXPECT_TRUE(b2->IsImageUser());
    EXPECT_EQ(Hex(StoreObject(back)), Hex(bytes));
}

TEST(ZoItemRecords, EmptyPicturesSaveAndLoadAgain)
{
    auto image = CZoImageItem::Create();
    auto tile = CZoTileImageItem::Create();
    auto page = CZoPage::Create();
    page->AppendItem(image);
    page->AppendItem(tile);
    auto withPicture = CZoImageItem::Create();
    withPicture->SetImage(Picture(2, 2, 1));
    // A real picture comes after the two empty ones on purpose. If an empty picture were written
    // and read with different lengths, this item would be read from the wrong place.
    page->AppendItem(withPicture);
    const Bytes bytes = StoreObject(page);
    int code = 0;
    auto back = std::dynamic_pointer_cast<CZoPage>(LoadObject(bytes, &code));
    ASSERT_EQ(code, -1);
    ASSERT_EQ(back->GetItemCount(), 3);
    auto image2 = std::dynamic_pointer_cast<CZoImageItem>(back->GetItem(0));
    auto tile2 = std::dynamic_pointer_cast<CZoTileImageItem>(back->GetItem(1));
    auto real2 = std::dynamic_pointer_cast<CZoImageItem>(back->GetItem(2));
    ASSERT_TRUE(image2 && tile2 && real2);
    // No picture must come back as no picture, not as an error or as an image of some default
    // size.
    EXPECT_FALSE(image2->GetOriginalImage().IsOk());
    EXPECT_TRUE(image2->IsImageUser());
    EXPECT_FALSE(tile2->GetImage().IsOk());
    EXPECT_EQ(real2->GetOriginalImage().GetSize(), wxSize(2, 2));
    EXPECT_EQ(Hex(StoreObject(back)), Hex(bytes));
}

TEST(ZoItemRecords, WrongReferencesAreRepairedOrRefused)
{
    // The record of a new item whose last field is the first reference to
    // its own fresh object, with a page in that object's place.
    auto withPageAt = [](int classId) {
        // The class must be a clip item, a pad item or an owner of binary data, because the last
        // branch below uses its cast without a test.
        std::shared_ptr<CZoObj> item = CreateObjectByClassId(classId);
        std::shared_ptr<CZoObj> own;
        if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(item))
            own = clipItem->GetMovieClip();
        else if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(item))
            own = padItem->GetDrawingPad();
        else
            own = std::dynamic_pointer_cast<IZoBinaryDataOwner>(item)->GetDataHolder();
        // In the item's stream the object stands as id, class id and record. Stored alone it is a
        // version word and the record. Version word and class id are both four bytes, so this
        // length is exactly the part to cut off, and the object's id stays in place.
        const Bytes ownRecord = Store([&](CZoArchive& ar) { own->Serialize(ar); }); // with a version word
        Bytes bytes = StoreObject(item);
        bytes.resize(bytes.size() - ownRecord.size()); // its class id and record
        // The id left at the end now introduces a page: its class id and an empty record of seven
        // zeros.
        return ByteWriter{bytes}.I32(60911).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).bytes;
    };
    int code = 0;
    auto clipItem = LoadAs<CZoMovieClipItem>(withPageAt(47248), &code);
    ASSERT_EQ(code, -1);
    // The load succeeds and the item still has a clip, so the page was not taken and the reference
    // was not left empty.
    EXPECT_TRUE(clipItem->GetMovieClip());
    auto padItem = LoadAs<CZoDrawingPadItem>(withPageAt(16459), &code);
    ASSERT_EQ(code, -1);
    EXPECT_TRUE(padItem->GetDrawingPad());
    for (int classId : {13493, 18567, 8374}) {
        auto owner = std::dynamic_pointer_cast<IZoBinaryDataOwner>(LoadObject(withPageAt(classId), &code));
        ASSERT_EQ(code, -1) << classId;
        ASSERT_TRUE(owner && owner->GetDataHolder()) << classId;
        // The holder has to exist as well as be empty, since callers ask it for its bytes.
        EXPECT_EQ(owner->GetByteCount(), 0) << classId;
    }

    // A dynamic text's style list of two keeps the first letter; of none,
    // no letter; a page in it fails.
    auto dyn = CZoDynamicTextItem::Create();
    dyn->GetStyleLetter()->SetInt(kLetterCode, 'A');
    Bytes one = StoreObject(dyn);
    EXPECT_EQ(LoadAs<CZoDynamicTextItem>(one)->GetStyleLetter()->GetInt(kLetterCode), 'A');
    // An item without a style letter writes a list of count 0, which the next load must read as no
    // letter instead of creating one.
    dyn->SetStyleLetter(nullptr);
    auto none = LoadAs<CZoDynamicTextItem>(StoreObject(dyn));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->GetStyleLetter());
    const Bytes empty = StoreObject(dyn); // ends with count 0
    // Cuts off the four bytes of that count so that a different list can be put in its place.
    Bytes two(empty.begin(), empty.end() - 4);
    // Count 2, then two letters with the ids 5000 and 5001, well clear of those the archive gives
    // out from 4096. The first has one number entry, the letter code 'X'; the second has no
    // entries at all, so taking the wrong one would show.
    two = ByteWriter{two}.I32(2).I32(5000).I32(6158).I32(0).I32(1).I32(kLetterCode.GetId()).I32('X').I32(0).I32(0)
              .I32(5001).I32(6158).I32(0).I32(0).I32(0).I32(0).bytes;
    EXPECT_EQ(LoadAs<CZoDynamicTextItem>(two)->GetStyleLetter()->GetInt(kLetterCode), 'X');
    Bytes page(empty.begin(), empty.end() - 4);
    page = ByteWriter{page}.I32(1).I32(5000).I32(60911).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).bytes;
    LoadObject(page, &code);
    // Unlike the single references above, a wrong class inside this list is not repaired but ends
    // the load with an error.
    EXPECT_EQ(code, CZoArchive::kErrUnexpectedClass);
}

TEST(ZoItemRecords, GroupsPagesAndLibraryObjectsArePlacedOnce)
{
    // A document whose groups each hold the next group twice: read as it
    // stands, every walk of the tree would visit the deepest group 2^40
    // times.
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    auto group = CZoTiedItem::Create();
    root->GetPage(0)->AppendItem(group);
    // Forty rounds create 41 groups in all, counting the first. The file stays small because the
    // second mention of a group is just its id; the number of paths is what doubles at each level.
    for (int depth = 0; depth < 40; ++depth) {
        auto member = CZoTiedItem::Create();
        group->GetItems()->push_back(member);
        group->GetItems()->push_back(member);
        group = member;
    }
    const Bytes shared = Store([&](CZoArchive& ar) { root->Serialize(ar); });
    auto back = CZoDocRoot::Create();
    // The load itself must refuse the file, before any later walk of the tree could start.
    EXPECT_EQ(Load(shared, [&](CZoArchive& ar) { back->Serialize(ar); }), CZoArchive::kErrUnexpectedClass);

    // The same group on a page and inside a group of another page.
    auto other = CZoDocRoot::Create();
    other->InitAsNew();
    auto second = CZoPage::Create();
    other->InsertPage(1, second);
    auto inner = CZoTiedItem::Create();
    inner->AppendItem(CZoRectItem::Create());
    auto outer = CZoTiedItem::Create();
    outer->AppendItem(inner);
    // Neither list holds a duplicate of its own: page 0 has inner, page 1 has outer with inner
    // inside. Checking each list by itself would find nothing, so places have to be tracked across
    // the whole document.
    other->GetPage(0)->AppendItem(inner);
    second->AppendItem(outer);
    const Bytes twice = Store([&](CZoArchive& ar) { other->Serialize(ar); });
    auto reread = CZoDocRoot::Create();
    EXPECT_EQ(Load(twice, [&](CZoArchive& ar) { reread->Serialize(ar); }), CZoArchive::kErrUnexpectedClass);

    // Each group in its own place loads, and saves to the same bytes.
    other->GetPage(0)->RemoveAllItems();
    const Bytes apart = Store([&](CZoArchive& ar) { other->Serialize(ar); });
    auto loaded = CZoDocRoot::Create();
    ASSERT_EQ(Load(apart, [&](CZoArchive& ar) { loaded->Serialize(ar); }), -1);
    EXPECT_EQ(Store([&](CZoArchive& ar) { loaded->Serialize(ar); }), apart);

    // A page listed twice, and a library clip listed twice: each listing
    // would walk the whole page or clip again.
    auto clip = CZoMovieClip::Create();
    auto clipPage = CZoPage::Create();
    clipPage->AppendItem(CZoRectItem::Create());
    clip->AppendPage(clipPage);
    // Pass 0 lists the first page twice, pass 1 the clip.
    for (int pass = 0; pass < 2; ++pass) {
        auto doc = CZoDocRoot::Create();
        doc->InitAsNew();
        // Listed once in both passes, so in pass 0 the repeated page is the single fault, and in
        // pass 1 the second entry creates it.
        doc->AppendEntry(clip);
        if (pass == 0)
            doc->AppendPage(doc->GetPage(0));
        else
            doc->AppendEntry(clip);
        const Bytes listedTwice = Store([&](CZoArchive& ar) { doc->Serialize(ar); });
        auto again = CZoDocRoot::Create();
        EXPECT_EQ(Load(listedTwice, [&](CZoArchive& ar) { again->Serialize(ar); }), CZoArchive::kErrUnexpectedClass)
            << pass;
    }
}

TEST(ZoItemRecords, WholeDocumentWithEveryItemKindRoundTrips)
{
    media_fakes::CScopedMediaReader media;
    auto root = model_fixtures::MakeEveryItemDocument();

    const Bytes bytes = Store([&](CZoArchive& ar) { root->Serialize(ar); });
    auto back = CZoDocRoot::Create();
    ASSERT_EQ(Load(bytes, [&](CZoArchive& ar) { back->Serialize(ar); }), -1);
    // Runs before the document is saved again, so the byte comparison also shows that this step
    // changes nothing that is stored.
    back->FixUpAfterLoad();
    EXPECT_EQ(Hex(Store([&](CZoArchive& ar) { back->Serialize(ar); })), Hex(bytes));

    ASSERT_EQ(back->GetPageCount(), 2);
    ASSERT_EQ(back->GetEntryCount(), 3);
    auto loadedPage = back->GetPage(0);
    // As many as there are item classes in the round trip by class id above; a new class has to be
    // added to the fixture too.
    EXPECT_EQ(loadedPage->GetItemCount(), 18);
    // Collects the caches by pointer, so its size is the number of separate cache objects,
    // whatever the pictures contain.
    std::set<std::shared_ptr<CZoCachedResizeImage>> caches;
    int imageUsers = 0;
    for (const auto& item : *loadedPage->GetItems()) {
        if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(item)) {
            // Pointer equality: a second clip with the same content would fail here.
            EXPECT_EQ(clipItem->GetMovieClip(), back->GetEntry(0)) << "one clip, placed and listed";
        }
        if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(item)) {
            EXPECT_EQ(padItem->GetDrawingPad(), back->GetEntry(1));
            EXPECT_TRUE(padItem->GetDrawingPad()->IsDrawingPad());
        }
        if (auto sound = std::dynamic_pointer_cast<CZoSoundItem>(item)) {
            // The loaded sound must answer with the document's rate, which it can do only once it
            // is linked to the root.
            EXPECT_EQ(sound->GetFrameRate(), 24.0) << "the root reached the sound";
        }
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(item)) {
            caches.insert(image->GetCachedResizeImage());
            imageUsers += image->IsImageUser();
        }
        // The group's image counts towards the same totals, which shows that sharing reaches
        // across the border between page and group.
        if (auto group = std::dynamic_pointer_cast<CZoTiedItem>(item)) {
            auto member = std::dynamic_pointer_cast<CZoImageItem>(group->GetItem(0));
            ASSERT_TRUE(member);
            caches.insert(member->GetCachedResizeImage());
            imageUsers += member->IsImageUser();
            auto star = std::dynamic_pointer_cast<CZoStarPolygonItem>(group->GetItem(1));
            ASSERT_TRUE(star);
            EXPECT_TRUE(std::dynamic_pointer_cast<CZoColorGradL>(star->GetColor(0)));
        }
    }
    EXPECT_EQ(caches.size(), 1u) << "one picture, one cache";
    // One image item on the page and one inside the group, both using the single cache counted
    // above.
    EXPECT_EQ(imageUsers, 2);
    auto secondBack = back->GetPage(1);
    ASSERT_EQ(secondBack->GetItemCount(), 1);
    // The clip item on the second page leads to the same library entry as the one on the first, so
    // sharing holds between pages as well.
    EXPECT_EQ(std::dynamic_pointer_cast<CZoMovieClipItem>(secondBack->GetItem(0))->GetMovieClip(),
              back->GetEntry(0));
    // The background is not part of the page's item count of 1 and has to come back separately,
    // with its class.
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRectItem>(secondBack->GetBackgroundItem()));
}
