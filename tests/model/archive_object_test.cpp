// Object references, typed and optional lists, the base record by version,
// and the hostile streams that aim at the reference machinery.
#include "archive_fakes.h"
#include "archive_hostile_cases.h"
#include "archive_support.h"

#include <gtest/gtest.h>

using namespace archive_test;
using namespace archive_fakes;

namespace {

// Checks object references against streams written out by hand, using small fake classes in place
// of the model's. Trees are stored and compared byte for byte, or crafted bytes are loaded through
// LoadTop and LoadGroup, which return -1 or the failure code. The top object is read in place and
// takes no reference id, so the first object below it is 4096; the expected ids and nesting depths
// rest on that. kEmptyBase is the 16-byte record of an object with nothing set: four zero counts,
// for the string map, number map, point list and Bezier list.
const Bytes kEmptyBase = ByteWriter().I32(0).I32(0).I32(0).I32(0).bytes;

// Loads the bytes as a top-level object read in place (no id, no class id).
template <class TTop>
int LoadTop(const Bytes& bytes, std::shared_ptr<TTop>& top, std::size_t* consumed = nullptr)
{
    // A fresh object is made on each call, so nothing remains from an earlier load. It stays in
    // top when the load fails too, which lets a test look at how far the reading got.
    top = TTop::Create();
    auto target = top;
    return Load(bytes, [target](CZoArchive& ar) { target->Serialize(ar); }, consumed, FakeFactory());
}

// For streams where only the code matters. The tree, whole or partly read, is released on return,
// so a leak or a late access in the teardown belongs to the stream just loaded.
int LoadGroup(const Bytes& bytes)
{
    std::shared_ptr<CFakeGroup> top;
    return LoadTop(bytes, top);
}

// A chain of groups, each holding the next, depth levels below the top.
Bytes NestedGroups(int depth)
{
    // The top record announces one child, so depth must be at least 1. With depth 2 the stream
    // goes on with 4096, a group and count 1, then 4097, a group and count 0. The loop writes the
    // chain flat, so even a depth of 200000 needs no recursion here.
    ByteWriter w = Stream();
    w.Raw(kEmptyBase).I32(1);
    for (int i = 0; i < depth; ++i)
        w.I32(4096 + i).I32(kGroupId).Raw(kEmptyBase).I32(i + 1 < depth ? 1 : 0);
    return w.bytes;
}

} // namespace

TEST(ArchiveObjects, GoldenBytesOfASmallTree)
{
    auto top = CFakeGroup::Create();
    auto shared = CFakeLeaf::Create();
    shared->GetStringMap()[5] = zolib::CByteBuffer("ab", 2);
    shared->GetNumberMap()[7] = 9;
    shared->GetListPoints().push_back(ListPoint(1.0, 2.0, true));
    auto inner = CFakeGroup::Create();
    inner->children.push_back(CFakeLeaf::Create());
    // The same leaf stands twice in the list, so its second place must come out as the bare id.
    // Ids are given on first meeting, a parent before its children: shared is 4096, inner 4097 and
    // the leaf within inner 4098.
    top->children = {shared, shared, inner};

    const Bytes bytes = Store([&](CZoArchive& ar) { top->Serialize(ar); });
    const Bytes expected = Stream()
                               .Raw(kEmptyBase) // the top-level record, in place
                               .I32(3)
                               .I32(4096).I32(kLeafId)          // first occurrence
                               .I32(1).I32(5).I32(2).Raw({'a', 'b'}) // string map
                               .I32(1).I32(7).I32(9)             // numeric map
                               .I32(1).F64(1).F64(2).I32(1)      // point list
                               .I32(0)                           // Bezier list
                               .I32(4096)                        // later occurrence
                               .I32(4097).I32(kGroupId).Raw(kEmptyBase).I32(1)
                               .I32(4098).I32(kLeafId).Raw(kEmptyBase)
                               .bytes;
    EXPECT_EQ(Hex(bytes), Hex(expected));

    std::shared_ptr<CFakeGroup> back;
    std::size_t consumed = 0;
    ASSERT_EQ(LoadTop(bytes, back, &consumed), -1);
    // Reading must end exactly at the last byte; a field skipped at the end would otherwise go
    // unnoticed.
    EXPECT_EQ(consumed, bytes.size());
    ASSERT_EQ(back->children.size(), 3u);
    EXPECT_EQ(back->children[0], back->children[1]) << "one shared object after loading";
    EXPECT_EQ(back->children[0]->GetSelf(), back->children[0]);
    EXPECT_EQ(back->children[0]->GetNumberMap().at(7), 9);
    EXPECT_EQ(back->children[0]->GetStringMap().at(5).GetLength(), 2);
    ASSERT_EQ(back->children[0]->GetListPoints().size(), 1u);
    EXPECT_EQ(back->children[0]->GetListPoints()[0].y, 2.0);
    // The static type of a child is the common base, so the cast shows that the class id in the
    // stream chose the class created.
    auto innerBack = std::dynamic_pointer_cast<CFakeGroup>(back->children[2]);
    ASSERT_TRUE(innerBack);
    ASSERT_EQ(innerBack->children.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CFakeLeaf>(innerBack->children[0]));
}

TEST(ArchiveObjects, ImagesAndObjectsShareOneNumbering)
{
    wxImage picture(2, 2);
    // The picture takes 4096 from the same counter, which leaves 4097 and 4098 for the leaves. The
    // third object reference repeats 4097.
    const Bytes bytes = Store([&](CZoArchive& ar) {
        ar.ArchiveImage(picture);
        std::shared_ptr<CZoObj> a = CFakeLeaf::Create(), b = CFakeLeaf::Create();
        ar.ArchiveObject(a);
        ar.ArchiveObject(b);
        ar.ArchiveObject(a);
    });
    std::vector<std::int32_t> ids;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       // The reads must follow the order of the writes, since nothing in the
                       // stream tells a picture reference from an object reference.
                       wxImage image;
                       ar.ArchiveImage(image);
                       std::shared_ptr<CZoObj> a, b, again;
                       ar.ArchiveObject(a);
                       ar.ArchiveObject(b);
                       ar.ArchiveObject(again);
                       EXPECT_EQ(a, again);
                       EXPECT_NE(a, b);
                   },
                   nullptr, FakeFactory()),
              -1);
    // The ids are at fixed places: after the version and the image's PNG.
    const Bytes tail(bytes.end() - (8 + 16 + 8 + 16 + 4), bytes.end());
    EXPECT_EQ(Hex(tail), Hex(ByteWriter()
                                 .I32(4097).I32(kLeafId).Raw(kEmptyBase)
                                 .I32(4098).I32(kLeafId).Raw(kEmptyBase)
                                 .I32(4097)
                                 .bytes));
}

TEST(ArchiveObjects, BaseRecordFieldsFollowTheVersion)
{
    struct Case
    {
        std::int64_t version;
        Bytes record; // after the two empty maps
        std::size_t points;
        std::size_t beziers;
    };
    // One Bezier entry: the count, three points of x, y and flag, then the kind, 3. The middle
    // point alone has flag 0, so points read in the wrong order or a flag read from the wrong
    // place would show.
    const Bytes bezier = ByteWriter().I32(1).F64(1).F64(2).I32(1).F64(3).F64(4).I32(0).F64(5).F64(6).I32(1).I32(3).bytes;
    // Before kVersionPointLists the record ends after the two maps. From there up to the version
    // before kZoFormatVersion it has points as pairs of 32-bit integers, without flag or Bezier
    // list. kZoFormatVersion has doubles, a flag for each point and the Bezier list. Both sides of
    // each change are tried, so a threshold off by one fails.
    const Case cases[] = {
        {1, {}, 0, 0},
        {kVersionPointLists - 1, {}, 0, 0},
        {kVersionPointLists, ByteWriter().I32(1).I32(100).I32(-200).bytes, 1, 0},
        {kZoFormatVersion - 1, ByteWriter().I32(1).I32(100).I32(-200).bytes, 1, 0},
        {kZoFormatVersion, ByteWriter().I32(1).F64(100).F64(-200).I32(0).Raw(bezier).bytes, 1, 1},
    };
    for (const Case& c : cases) {
        // The two zeros are the empty maps. The number after the record shows its length was
        // judged rightly: one field too many or too few and the sentinel reads as something else.
        const Bytes bytes = Stream(c.version).I32(0).I32(0).Raw(c.record).I32(0x5EED).bytes;
        auto leaf = CFakeLeaf::Create();
        std::int32_t sentinel = 0;
        EXPECT_EQ(Load(bytes,
                       [&](CZoArchive& ar) {
                           leaf->Serialize(ar);
                           ar.ArchiveInt(sentinel);
                       }),
                  -1)
            << c.version;
        EXPECT_EQ(sentinel, 0x5EED) << c.version;
        // These two checks end the test on a wrong size, because the lines below index the lists.
        ASSERT_EQ(leaf->GetListPoints().size(), c.points) << c.version;
        ASSERT_EQ(leaf->GetBezierPoints().size(), c.beziers) << c.version;
        if (c.points) {
            EXPECT_EQ(leaf->GetListPoints()[0].x, 100.0);
            EXPECT_EQ(leaf->GetListPoints()[0].y, -200.0);
            EXPECT_FALSE(leaf->GetListPoints()[0].flag);
        }
        if (c.beziers) {
            const BezierPoint& b = leaf->GetBezierPoints()[0];
            EXPECT_EQ(b.kind, 3);
            EXPECT_EQ(b.points[1].x, 3.0);
            EXPECT_FALSE(b.points[1].flag);
            EXPECT_TRUE(b.points[2].flag);
        }
    }
}

TEST(ArchiveObjects, TypedAndOptionalListsRoundTrip)
{
    auto box = CFakeBox::Create();
    auto a = CFakeLeaf::Create(), b = CFakeLeaf::Create();
    // The leaves take ids 4096 and 4097, then 4096 again, and single follows as an optional list
    // whose one entry is 4097. One object is thus shared between two differently typed members.
    box->leaves = {a, b, a};
    box->single = b;
    auto empty = CFakeBox::Create();
    const Bytes bytes = Store([&](CZoArchive& ar) {
        box->Serialize(ar);
        empty->Serialize(ar);
    });
    auto boxBack = CFakeBox::Create(), emptyBack = CFakeBox::Create();
    // The target is filled beforehand, so that the empty lists in the file have something to
    // remove; on a fresh box the checks below would pass without any clearing.
    emptyBack->single = CFakeLeaf::Create();
    emptyBack->leaves.push_back(CFakeLeaf::Create());
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       boxBack->Serialize(ar);
                       emptyBack->Serialize(ar);
                   },
                   nullptr, FakeFactory()),
              -1);
    ASSERT_EQ(boxBack->leaves.size(), 3u);
    EXPECT_EQ(boxBack->leaves[0], boxBack->leaves[2]);
    EXPECT_EQ(boxBack->single, boxBack->leaves[1]);
    EXPECT_TRUE(emptyBack->leaves.empty()) << "a list read holds exactly the file's entries";
    EXPECT_FALSE(emptyBack->single) << "an empty optional list clears the object";
}

TEST(ArchiveObjects, ObjectVectorAppendsAnyClass)
{
    std::vector<std::shared_ptr<CZoObj>> objects{CFakeLeaf::Create(), CFakeGroup::Create()};
    const Bytes bytes = Store([&](CZoArchive& ar) { ArchiveObjectVector(ar, objects); });
    // The box already in the vector must stay in front: this reader appends, while the typed list
    // above replaces what was there. One entry and two read make three.
    std::vector<std::shared_ptr<CZoObj>> back{CFakeBox::Create()};
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { ArchiveObjectVector(ar, back); }, nullptr, FakeFactory()), -1);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1]->GetClassId(), kLeafId);
    EXPECT_EQ(back[2]->GetClassId(), kGroupId);
}

TEST(ArchiveObjects, TypedListCountLimit)
{
    // A box whose leaf list has the count; one new leaf, the rest its id.
    auto boxWith = [](std::int64_t count, std::int64_t written) {
        // The count announced and the entries written are separate, so a list can lie about its
        // length. Repeating id 4096 costs four bytes an entry, which keeps a list of 65536 small.
        ByteWriter w = Stream();
        w.Raw(kEmptyBase).I32(count);
        for (std::int64_t i = 0; i < written; ++i) {
            if (i == 0)
                w.I32(4096).I32(kLeafId).Raw(kEmptyBase);
            else
                w.I32(4096);
        }
        w.I32(0); // no optional leaf
        return w.bytes;
    };
    std::shared_ptr<CFakeBox> box;
    EXPECT_EQ(LoadTop(boxWith(65536, 65536), box), -1);
    EXPECT_EQ(box->leaves.size(), 65536u);
    EXPECT_EQ(LoadTop(boxWith(65537, 65537), box), CZoArchive::kErrOutOfRange);
    EXPECT_TRUE(box->leaves.empty()) << "refused before any entry is read";
    EXPECT_EQ(LoadTop(boxWith(-1, 0), box), CZoArchive::kErrOutOfRange);
    // The count is within the limit here, but the bytes run out soon after the second entry, so
    // the failure is one of the stream and not of the range.
    EXPECT_EQ(LoadTop(boxWith(65536, 2), box), CZoArchive::kErrStream);
}

TEST(ArchiveObjects, StoringRefusesWhatCouldNotBeReadBack)
{
    auto storeCode = [](const std::function<void(CZoArchive&)>& fn) {
        // The archive is built inside the try block, so a failure while it is being set up is also
        // turned into a code. The result is -1 when nothing was thrown, as with Load.
        wxMemoryOutputStream out;
        try {
            CZoArchive ar(out);
            fn(ar);
        } catch (CZoArchive::failed_to_archive failure) {
            return int(failure);
        }
        return -1;
    };
    EXPECT_EQ(storeCode([](CZoArchive& ar) {
                  std::shared_ptr<CZoObj> none;
                  ar.ArchiveObject(none);
              }),
              CZoArchive::kErrUnexpectedClass);
    // A group inside itself, directly or through a child.
    auto self = CFakeGroup::Create();
    // A cycle differs from sharing: a leaf met again after it is finished becomes a bare id, but a
    // group met again while it is still being written is refused.
    self->children.push_back(self);
    auto outer = CFakeGroup::Create(), inner = CFakeGroup::Create();
    outer->children.push_back(inner);
    inner->children.push_back(outer);
    for (auto& cyclic : {self, outer}) {
        EXPECT_EQ(storeCode([&](CZoArchive& ar) {
                      std::shared_ptr<CZoObj> obj = cyclic;
                      ar.ArchiveObject(obj);
                  }),
                  CZoArchive::kErrUnexpectedClass);
    }
    // The groups hold each other by shared pointers and would never be freed unless the cycles are
    // broken. The checks above are EXPECT, which does not leave the test, so these lines run even
    // after a failure.
    self->children.clear();
    outer->children.clear();
    // Nesting beyond what a reader accepts.
    auto top = CFakeGroup::Create();
    auto at = top;
    // The loop hangs kMaxObjectNesting groups below top. Stored through ArchiveObject, top counts
    // as one more level and passes the limit; serialized in place, it leaves exactly the number
    // allowed.
    for (int i = 0; i < CZoArchive::kMaxObjectNesting; ++i) {
        auto child = CFakeGroup::Create();
        at->children.push_back(child);
        at = child;
    }
    EXPECT_EQ(storeCode([&](CZoArchive& ar) {
                  std::shared_ptr<CZoObj> obj = top;
                  ar.ArchiveObject(obj);
              }),
              CZoArchive::kErrOutOfRange);
    EXPECT_EQ(storeCode([&](CZoArchive& ar) { top->Serialize(ar); }), -1) << "the top level is not counted";
    // A typed list longer than a reader takes.
    auto box = CFakeBox::Create();
    // All entries point to one leaf, so it is written once and the rest are ids. Removing one
    // entry afterwards brings the list to the longest length accepted, which tests the limit from
    // both sides.
    box->leaves.assign(CZoArchive::kMaxObjectListCount + 1, CFakeLeaf::Create());
    EXPECT_EQ(storeCode([&](CZoArchive& ar) { box->Serialize(ar); }), CZoArchive::kErrOutOfRange);
    box->leaves.pop_back();
    EXPECT_EQ(storeCode([&](CZoArchive& ar) { box->Serialize(ar); }), -1);
}

// Crafted streams against lengths, counts, references, nesting and pictures;
// each must end in its code with nothing leaked or touched after release (the
// ASan build and the fuzz run replay them).
TEST(ArchiveHostile, CraftedStreams)
{
    for (const HostileCase& c : HostileStreams())
        EXPECT_EQ(LoadGroup(c.bytes), c.code) << c.name;
}

TEST(ArchiveHostile, DroppedOptionalEntriesStayReachable)
{
    // The optional leaf list holds two leaves; the second is dropped by the
    // box, then reached again by id from a later list.
    std::shared_ptr<CFakeGroup> top;
    // The two leaves differ only in the value under key 3, 33 and 44, which tells which was kept.
    // Since the box lets go of the second, the archive itself must hold the objects it has read
    // until loading ends, or 4098 would name one already destroyed.
    const Bytes bytes = Stream()
                            .Raw(kEmptyBase)
                            .I32(2)
                            .I32(4096).I32(kBoxId).Raw(kEmptyBase).I32(0) // no leaves
                            .I32(2)                                        // optional: two entries
                            .I32(4097).I32(kLeafId).I32(0).I32(1).I32(3).I32(33).I32(0).I32(0)
                            .I32(4098).I32(kLeafId).I32(0).I32(1).I32(3).I32(44).I32(0).I32(0)
                            .I32(4098) // the dropped leaf, by id
                            .bytes;
    ASSERT_EQ(LoadTop(bytes, top), -1);
    ASSERT_EQ(top->children.size(), 2u);
    auto box = std::dynamic_pointer_cast<CFakeBox>(top->children[0]);
    ASSERT_TRUE(box && box->single);
    EXPECT_EQ(box->single->GetNumberMap().at(3), 33);
    EXPECT_EQ(top->children[1]->GetNumberMap().at(3), 44);
    EXPECT_EQ(top->children[1]->GetSelf(), top->children[1]);
}

// A writer numbers objects from 4096 up in order of first occurrence; a
// hand-made file may use any id in any order, and every reference must still
// reach the object first read under its id.
TEST(ArchiveHostile, IdsOutOfTheWritersOrderResolve)
{
    const auto leaf = [](std::int32_t id, std::int32_t value) {
        return ByteWriter().I32(id).I32(kLeafId).I32(0).I32(1).I32(3).I32(value).I32(0).I32(0).bytes;
    };
    // 4098 comes before 4097 and 7 lies below 4096, so neither the order of reading nor the
    // distance from 4096 can serve as an index. The five references then run backwards, which
    // pairs child 9 - i with child i: the reference at 8 is 4098, the leaf at 1.
    const Bytes bytes = Stream()
                            .Raw(kEmptyBase)
                            .I32(10)
                            .Raw(leaf(4096, 1))
                            .Raw(leaf(4098, 2))
                            .Raw(leaf(4097, 3))
                            .Raw(leaf(7, 4))
                            .Raw(leaf(4099, 5))
                            .I32(4099).I32(7).I32(4097).I32(4098).I32(4096)
                            .bytes;
    std::shared_ptr<CFakeGroup> top;
    ASSERT_EQ(LoadTop(bytes, top), -1);
    ASSERT_EQ(top->children.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(top->children[i]->GetNumberMap().at(3), std::int32_t(i + 1)) << i;
        EXPECT_EQ(top->children[9 - i], top->children[i]) << i;
    }
}

TEST(ArchiveHostile, NestingIsBounded)
{
    EXPECT_EQ(LoadGroup(NestedGroups(CZoArchive::kMaxObjectNesting)), -1);
    EXPECT_EQ(LoadGroup(NestedGroups(CZoArchive::kMaxObjectNesting + 1)), CZoArchive::kErrOutOfRange);
    // The reader must give up at the limit however much of the chain follows, so that the depth of
    // a file cannot decide how deep the calls go.
    EXPECT_EQ(LoadGroup(NestedGroups(200000)), CZoArchive::kErrOutOfRange);
}
