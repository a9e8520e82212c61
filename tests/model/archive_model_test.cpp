// Object references with the model's own classes and factory: every class id
// goes through a reference and back, and typed lists check the model's class
// layering.
#include "archive_support.h"

#include "model/items/ZoColor.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoItem.h"
#include "model/document/ZoPage.h"

#include <gtest/gtest.h>

using namespace archive_test;

namespace {

// Sends the model's real classes through the archive in both directions. One test creates an
// object for each id in kClassIds, stores them as one list and compares what comes back; the other
// stores lists of chosen classes and reads them through typed readers, expecting -1 or the code of
// the refusal. Ids from 32873 on exceed 32767, so a reader taking them as signed 16-bit numbers
// would fail the comparison.
const int kClassIds[] = {520,   2618,  2768,  6038,  6158,  7330,  8374,  9495,  12345, 13493,
                         13679, 14368, 14682, 16459, 18016, 18567, 22625, 25462, 26941, 27635,
                         32873, 34516, 35682, 37174, 40251, 40767, 42289, 44118, 47248, 50370,
                         55625, 57238, 57420, 57828, 60911, 63232, 63322};

const Bytes kEmptyBase = ByteWriter().I32(0).I32(0).I32(0).I32(0).bytes;

} // namespace

TEST(ArchiveModel, EveryClassIdRoundTripsThroughAReference)
{
    std::vector<std::shared_ptr<CZoObj>> objects;
    for (int id : kClassIds) {
        objects.push_back(CreateObjectByClassId(id));
        // A null reference cannot be stored, so the test ends here and names the id that the
        // factory did not make.
        ASSERT_TRUE(objects.back()) << id;
    }
    // The stream starts with four bytes of version, then the count 37, then the references. Adding
    // a class id changes the 37 expected below, and a new first entry changes the 520.
    const Bytes bytes = Store([&](CZoArchive& ar) { ArchiveObjectVector(ar, objects); });
    // The first reference carries id 4096 and the class id zero-extended.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 16), ByteWriter().I32(37).I32(4096).I32(520).bytes);

    std::vector<std::shared_ptr<CZoObj>> back;
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { ArchiveObjectVector(ar, back); }), -1);
    ASSERT_EQ(back.size(), objects.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i]->GetClassId(), kClassIds[i]);
        EXPECT_EQ(back[i]->GetSelf(), back[i]);
    }
}

TEST(ArchiveModel, TypedListsFollowTheClassLayering)
{
    // A list of the element class or classes derived from it: new objects
    // written with their own records.
    auto listOf = [](std::initializer_list<int> classIds) {
        std::vector<std::shared_ptr<CZoObj>> objects;
        for (int classId : classIds)
            objects.push_back(CreateObjectByClassId(classId));
        // ArchiveObjectVector takes any class and writes the layout that ArchiveObjectList reads,
        // so a class of the wrong kind can be put before a typed reader.
        return Store([&](CZoArchive& ar) { ArchiveObjectVector(ar, objects); });
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(CZoArchive&)> read;
        int code;
    };
    const auto stops = [](CZoArchive& ar) {
        std::vector<std::shared_ptr<CZoColorUnit>> list;
        ArchiveObjectList<CZoColorUnit>(ar, list);
    };
    const auto colours = [](CZoArchive& ar) {
        std::vector<std::shared_ptr<CZoColorBase>> list;
        ArchiveObjectList<CZoColorBase>(ar, list);
    };
    const auto items = [](CZoArchive& ar) {
        std::deque<std::shared_ptr<CZoItem>> list;
        ArchiveObjectList<CZoItem>(ar, list);
    };
    // A known class that does not derive from the element class gives kErrUnexpectedClass, as
    // 34516 does; an id without a class gives kErrUnknownClass, as 13498 does, which is not in
    // kClassIds.
    const Case cases[] = {
        {"stops", listOf({2618, 2618}), stops, -1},
        {"a folder among the stops", listOf({2618, 34516}), stops, CZoArchive::kErrUnexpectedClass},
        {"solid and gradients as colours", listOf({44118, 32873, 63232}), colours, -1},
        {"a stop among the colours", listOf({44118, 2618}), colours, CZoArchive::kErrUnexpectedClass},
        {"items of several kinds", listOf({63322, 57828, 520, 13493}), items, -1},
        {"a folder among the items", listOf({63322, 34516}), items, CZoArchive::kErrUnexpectedClass},
        {"a sound continuation", Stream().I32(1).I32(4096).I32(13498).Raw(kEmptyBase).bytes, items,
         CZoArchive::kErrUnknownClass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.bytes, c.read), c.code) << c.name;
}
