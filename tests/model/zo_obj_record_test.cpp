// The base record of every object: string map, numeric map, then the point
// lists from the versions that carry them.
#include "model/props/PropSchema.h"
#include "tests/model/TestObjects.h"
#include "tests/model/archive_support.h"

#include <gtest/gtest.h>

using namespace archive_test;

namespace {

std::shared_ptr<CTestObj> Sample()
{
    // The object accepts just the ids in this set. One string and two numbers fill both maps, and
    // one point goes into each list.
    auto obj = CTestObj::Create({NPropId::kTitle.GetId(), NPropId::kWidth.GetId(), NPropId::kFlip.GetId()});
    obj->SetString(NPropId::kTitle, "abc");
    obj->SetDouble(NPropId::kWidth, 2.5);
    obj->SetBool(NPropId::kFlip, true);
    // Coordinates are kept in hundredths, so 1.5 and -2.0 become 150 and -200 in the expected
    // bytes below, and 0.01 becomes 1.
    obj->AppendListPoint(1.5, -2.0, false);
    obj->AppendBezierPoint(0.01, 0, true, 1, 1, false, 2, 2, true, 3);
    return obj;
}

TEST(ZoObjRecord, GoldenBytes)
{
    auto obj = Sample();
    const Bytes bytes = Store([&](CZoArchive& ar) { obj->Serialize(ar); });
    // Each map and list starts with its count. The string block has length 7, three letters plus
    // four zero bytes. The width 2.5 is 2.5 * 65536 = 163840, or 0x28000. Point flags take 32 bits
    // each, and any change of order or width here breaks existing documents.
    const Bytes expected = Stream()
        .I32(1).I32(0x2000).I32(7).Raw({0x61, 0x62, 0x63, 0, 0, 0, 0})  // string map
        .I32(2).I32(0x2110).I32(0x28000).I32(0x2121).I32(1)             // numeric map, ascending ids
        .I32(1).F64(150).F64(-200).I32(0)                                // point list
        .I32(1).F64(1).F64(0).I32(1).F64(100).F64(100).I32(0).F64(200).F64(200).I32(1).I32(3)
        .bytes;
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

TEST(ZoObjRecord, RoundTripRestoresEverything)
{
    auto obj = Sample();
    const Bytes bytes = Store([&](CZoArchive& ar) { obj->Serialize(ar); });
    // The new object gets the same id set, since a loaded value outside the set would read as its
    // default.
    auto back = CTestObj::Create(obj->GetTagSet());
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { back->Serialize(ar); }), -1);
    EXPECT_EQ(back->GetStringMap(), obj->GetStringMap());
    EXPECT_EQ(back->GetNumberMap(), obj->GetNumberMap());
    ASSERT_EQ(back->GetListPoints().size(), 1u);
    EXPECT_EQ(back->GetListPoints()[0].x, 150.0);
    EXPECT_FALSE(back->GetListPoints()[0].flag);
    ASSERT_EQ(back->GetBezierPoints().size(), 1u);
    EXPECT_EQ(back->GetBezierPoints()[0].points[1].x, 100.0);
    EXPECT_EQ(back->GetBezierPoints()[0].kind, 3);
    EXPECT_EQ(back->GetString(NPropId::kTitle), "abc");
}

TEST(ZoObjRecord, OlderVersionsCarryFewerLists)
{
    // Maps only, then the records that follow would start: both lists absent.
    const Bytes noPoints = Stream(606591).I32(0).I32(0).bytes;
    std::size_t consumed = 0;
    auto a = CTestObj::Create({});
    EXPECT_EQ(Load(noPoints, [&](CZoArchive& ar) { a->Serialize(ar); }, &consumed), -1);
    // The byte count matters as much as the values: reading one list count too many would eat into
    // the record that follows.
    EXPECT_EQ(consumed, noPoints.size());
    EXPECT_TRUE(a->GetListPoints().empty());

    // 606592: the point list as int32 pairs, no flag; no Bezier list.
    const Bytes intPoints = Stream(606592).I32(0).I32(0).I32(1).I32(1238).I32(-13).bytes;
    auto b = CTestObj::Create({});
    EXPECT_EQ(Load(intPoints, [&](CZoArchive& ar) { b->Serialize(ar); }, &consumed), -1);
    EXPECT_EQ(consumed, intPoints.size());
    ASSERT_EQ(b->GetListPoints().size(), 1u);
    // The integers already are hundredths and are taken unscaled: 1238 stays 1238. The flag is
    // absent from this layout and reads as false.
    EXPECT_EQ(b->GetListPoints()[0].x, 1238.0);
    EXPECT_EQ(b->GetListPoints()[0].y, -13.0);
    EXPECT_FALSE(b->GetListPoints()[0].flag);
}

} // namespace
