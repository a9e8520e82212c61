// File records of units, colours, letters, variables and binary data, and
// the unit lists through which items write their units.
#include "model/document/ZoDataObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"
#include "tests/model/archive_support.h"
#include "fake_effects.h"

#include <gtest/gtest.h>

#include <functional>

using namespace archive_test;
using namespace NPropId;

namespace {

// Checks stored records from three sides: exact bytes against hand-written streams, store, load
// and store again over the table in Classes(), and hand-built streams with older layouts or
// unacceptable contents. StoreObject and LoadObject handle single objects, while Store and Load
// run a callback on an archive and serve the unit lists. A load reports -1 on success; the refusal
// tests expect one particular CZoArchive error instead. Tests that use an effect the fakes provide
// keep a CFakeEffects alive for their whole body.
std::shared_ptr<CZoColorUnit> Stop(int colour, double position)
{
    auto stop = CZoColorUnit::Create();
    stop->SetInt(kColor, colour);
    stop->SetDouble(kStopPosition, position);
    return stop;
}

// Pins the layout: the base record comes first, then the stop count, then each stop as a complete
// record. References start at 4096 and grow by one per object, so the gradient is 4096 and its
// stops are 4097 and 4098. The angle and the stop position are stored in 1/65536 steps: 30 becomes
// 30 << 16 and 1.0 becomes 0x10000.
TEST(ZoUnitRecords, LinearGradientGoldenBytes)
{
    auto gradient = CZoColorGradL::Create();
    gradient->SetDouble(kRotation, 30);
    gradient->GetStops()->push_back(Stop(0x7F0000FF, 0.0));
    gradient->GetStops()->push_back(Stop(0x00FF00, 1.0));
    const Bytes expected = Stream()
        .I32(4096).I32(32873)                                   // reference, class
        .I32(0).I32(1).I32(0x2120).I32(30 << 16).I32(0).I32(0)  // base record: the angle
        .I32(2)                                                 // two stops
        .I32(4097).I32(2618).I32(0).I32(2).I32(0x6300).I32(0x7F0000FF).I32(0x6301).I32(0).I32(0).I32(0)
        .I32(4098).I32(2618).I32(0).I32(2).I32(0x6300).I32(0x00FF00).I32(0x6301).I32(0x10000).I32(0).I32(0)
        .bytes;
    EXPECT_EQ(Hex(StoreObject(gradient)), Hex(expected));
}

// Values of 0 and false are written like others: the four setters give four entries, two of them
// holding 0. The entries stand in ascending id order, and the record ends after the base part
// because a fade adds no fields of its own.
TEST(ZoUnitRecords, FadeUnitGoldenBytes)
{
    auto unit = CZoAlphaUnit::Create();
    unit->SetStartFrame(20);
    unit->SetFrameCount(10);
    unit->SetBool(kFadeFlag, false);
    unit->SetOpacityPercent(0);
    const Bytes expected = Stream()
        .I32(4096).I32(9495).I32(0)
        .I32(4).I32(0x3000).I32(20).I32(0x3001).I32(10).I32(0x6000).I32(0).I32(0x7021).I32(0)
        .I32(0).I32(0)
        .bytes;
    EXPECT_EQ(Hex(StoreObject(unit)), Hex(expected));
}

// One row of the class table; the name only labels failures.
struct RecordCase
{
    const char* name;
    // Runs inside the calling test and returns a new object on each call, so rows share no state
    // and the effect row is built while that test's fake effects exist.
    std::function<std::shared_ptr<CZoObj>()> make;
};

// GradientStopsComeBackInOrder picks rows 9 and 11 by position, so a new row belongs at the end,
// or those indexes must move with it. The table is built on the first call and shared afterwards.
const std::vector<RecordCase>& Classes()
{
    static const std::vector<RecordCase> cases = {
        {"move", [] {
             auto u = CZoMoveUnit::Create();
             u->SetStartFrame(3);
             // Negative on purpose: the sign has to survive the int32 entries of the numeric map.
             u->SetDouble(kCenterX, -12.5);
             u->SetMoveKind(CZoMoveUnit::kMovePassInFront);
             u->SetInt(kCurveSize, 5);
             return std::shared_ptr<CZoObj>(u);
         }},
        {"fade", [] {
             auto u = CZoAlphaUnit::Create();
             u->SetFrameCount(7);
             u->SetAccType(false, 2);
             return std::shared_ptr<CZoObj>(u);
         }},
        {"effect", [] {
             auto u = CZoSfxUnit::Create();
             u->SetEffectId(fake_effects::kIn);
             u->SetDouble(kEnlarge, 150);
             u->SetDouble(kRotation, -45);
             return std::shared_ptr<CZoObj>(u);
         }},
        {"deform", [] { return std::shared_ptr<CZoObj>(CZoDeformUnit::Create()); }},
        {"script", [] {
             auto u = CZoScriptUnit::Create();
             u->SetInt(kTriggerKind, 2);
             u->SetString(kActionText, "http://example.org/");
             return std::shared_ptr<CZoObj>(u);
         }},
        {"variable", [] {
             auto v = CZoVariable::Create();
             v->SetString(kVariableName, "score");
             v->SetDouble(kVariableValue, 12.25);
             return std::shared_ptr<CZoObj>(v);
         }},
        {"letter", [] {
             auto l = CZoLetter::Create();
             l->SetInt(kLetterCode, 0x263A);
             l->SetString(kLetterFont, "Sans");
             return std::shared_ptr<CZoObj>(l);
         }},
        {"solid", [] {
             auto c = CZoColorSolid::Create();
             // 0x80112233 is above INT_MAX, so the literal is unsigned and needs the cast. All 32
             // bits, the top one included, must come back.
             c->SetInt(kColor, static_cast<int>(0x80112233u));
             return std::shared_ptr<CZoObj>(c);
         }},
        {"stop", [] { return std::shared_ptr<CZoObj>(Stop(0x445566, 0.25)); }},
        {"linear", [] {
             auto g = CZoColorGradL::Create();
             g->SetDouble(kRotation, 90);
             g->GetStops()->push_back(Stop(1, 0.0));
             g->GetStops()->push_back(Stop(2, 1.0));
             return std::shared_ptr<CZoObj>(g);
         }},
        {"circular", [] {
             auto g = CZoColorGradC::Create();
             g->GetStops()->push_back(Stop(3, 0.5));
             return std::shared_ptr<CZoObj>(g);
         }},
        {"binary data", [] {
             auto d = CZoBinaryData::Create();
             // Zeros at the start and inside make sure that the length is stored and not found by
             // looking for a terminator; 0xFF shows that bytes stay unsigned.
             const std::uint8_t raw[] = {0, 1, 2, 0xFF, 0, 7};
             d->SetBytes(kBinaryData, raw, sizeof raw);
             return std::shared_ptr<CZoObj>(d);
         }},
    };
    return cases;
}

// Compares the maps first, because a difference there is easy to read, and then the bytes of a
// second store. That last step also covers contents outside the two maps, such as the stops of a
// gradient.
TEST(ZoUnitRecords, EveryClassRoundTrips)
{
    fake_effects::CFakeEffects effects;
    for (const auto& c : Classes()) {
        const auto original = c.make();
        const Bytes bytes = StoreObject(original);
        // Starts at 0, so the check for -1 can pass only if LoadObject really reports a result.
        int code = 0;
        const auto back = LoadObject(bytes, &code);
        ASSERT_EQ(code, -1) << c.name;
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->GetClassId(), original->GetClassId()) << c.name;
        EXPECT_EQ(back->GetNumberMap(), original->GetNumberMap()) << c.name;
        EXPECT_EQ(back->GetStringMap(), original->GetStringMap()) << c.name;
        EXPECT_EQ(Hex(StoreObject(back)), Hex(bytes)) << c.name;
    }
}

TEST(ZoUnitRecords, GradientStopsComeBackInOrder)
{
    // Row 9 is the linear gradient with colours 1 and 2 at positions 0.0 and 1.0; row 11 below is
    // the binary data.
    const auto back = std::dynamic_pointer_cast<CZoColorGradL>(LoadObject(StoreObject(Classes()[9].make())));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetStops()->size(), 2u);
    EXPECT_EQ((*back->GetStops())[0]->GetInt(kColor), 1);
    EXPECT_EQ((*back->GetStops())[1]->GetDouble(kStopPosition), 1.0);
    EXPECT_EQ(back->GetDouble(kRotation), 90);

    auto binary = LoadObject(StoreObject(Classes()[11].make()));
    const zolib::CByteBuffer* bytes = binary->GetBytes(kBinaryData);
    ASSERT_TRUE(bytes);
    // All six bytes count, including the zeros at indexes 0 and 4.
    EXPECT_EQ(bytes->GetLength(), 6);
    EXPECT_EQ(bytes->GetData()[3], 0xFF);
}

// One object record as a file of the given version writes it: the maps with
// one numeric entry, the point list from 606592 (int32 pairs until the
// current version), the Bezier list from the current version, and for
// gradients the stop list.
Bytes OlderRecord(std::int32_t version, int classId, int id, std::int32_t value, bool gradient)
{
    ByteWriter w = Stream(version);
    // Reference, class, an empty map, then a map of one entry: six int32 that are the same in each
    // version.
    w.I32(4096).I32(classId).I32(0).I32(1).I32(id).I32(value);
    if (version >= kVersionPointLists) {
        w.I32(1);
        // The current version stores the point as two doubles followed by an int32, older ones as
        // two int32. With the count this part takes 24 bytes now and 12 before.
        if (version >= kZoFormatVersion)
            w.F64(100).F64(-50).I32(1);
        else
            w.I32(100).I32(-50);
    }
    if (version >= kZoFormatVersion)
        w.I32(0);
    if (gradient) {
        // The stop is a nested record, so it repeats the version-dependent tail of its own: an
        // empty point list and, in the current version, an empty Bezier list. Leaving these out
        // would shift whatever the reader takes next.
        w.I32(1).I32(4097).I32(CZoColorUnit::kClassId).I32(0).I32(1).I32(0x6300).I32(0x123456);
        if (version >= kVersionPointLists)
            w.I32(0);
        if (version >= kZoFormatVersion)
            w.I32(0);
    }
    return w.bytes;
}

// Crosses each class with each version. The value 5 is looked up in the numeric map directly, so
// no property conversion takes part in the comparison.
TEST(ZoUnitRecords, RecordsOfEveryVersionLoad)
{
    struct { int classId; int id; bool gradient; } classes[] = {
        {CZoMoveUnit::kClassId, 0x3000, false},   {CZoAlphaUnit::kClassId, 0x7021, false},
        {CZoSfxUnit::kClassId, 0x7010, false},    {CZoDeformUnit::kClassId, 0x3000, false},
        {CZoScriptUnit::kClassId, 0x8000, false}, {CZoVariable::kClassId, 0x8102, false},
        {CZoLetter::kClassId, 0x6180, false},     {CZoColorSolid::kClassId, 0x6300, false},
        {CZoColorUnit::kClassId, 0x6300, false},  {CZoColorGradL::kClassId, 0x2120, true},
        {CZoColorGradC::kClassId, 0x2120, true},  {CZoBinaryData::kClassId, 0x3000, false},
    };
    // 0x5F000 lies below the version that introduced point lists, so the shortest layout is
    // covered as well as the thresholds and the current format.
    const std::int32_t versions[] = {0x5F000, kVersionScriptUnits, kVersionAlphaOwnerList, kVersionPointLists,
                                     kVersionLibraryList, kZoFormatVersion};
    for (const auto& c : classes) {
        for (const std::int32_t version : versions) {
            const Bytes bytes = OlderRecord(version, c.classId, c.id, 5, c.gradient);
            int code = 0;
            std::size_t consumed = 0;
            const auto object = LoadObject(bytes, &code, &consumed);
            ASSERT_EQ(code, -1) << c.classId << " at " << version;
            // Equal sizes show that the reader took each list the version has and no more. A
            // reader that overlooked the Bezier count would still find the value but leave four
            // bytes behind.
            EXPECT_EQ(consumed, bytes.size()) << c.classId << " at " << version;
            EXPECT_EQ(object->GetClassId(), c.classId);
            EXPECT_EQ(object->GetNumberMap().at(c.id), 5);
            EXPECT_EQ(object->GetListPoints().size(), version >= kVersionPointLists ? 1u : 0u);
            if (c.gradient) {
                // Both gradient classes keep their stops in this common base, so one check serves
                // the linear and the circular one.
                const auto grad = std::dynamic_pointer_cast<CZoColorGrad>(object);
                ASSERT_EQ(grad->GetStops()->size(), 1u);
                EXPECT_EQ((*grad->GetStops())[0]->GetInt(kColor), 0x123456);
            }
        }
    }
}

// The solid colour is a complete record with empty maps and lists, so its class is the only reason
// for the refusal.
TEST(ZoUnitRecords, GradientStopListRefusesOtherClasses)
{
    // A solid colour where a stop belongs.
    const Bytes bytes = Stream()
        .I32(4096).I32(CZoColorGradC::kClassId).I32(0).I32(0).I32(0).I32(0)
        .I32(1).I32(4097).I32(CZoColorSolid::kClassId).I32(0).I32(0).I32(0).I32(0)
        .bytes;
    int code = 0;
    LoadObject(bytes, &code);
    EXPECT_EQ(code, CZoArchive::kErrUnexpectedClass);
}

// The three unit lists of an item, written one after the other.
void SerializeUnitLists(CZoArchive& ar, CZoRectItem& item)
{
    // The item inherits SerializeList from three owner bases, so each call has to name its base.
    // Nothing marks where one list ends and the next begins; writing and reading must therefore
    // use this same order, which sharing the function guarantees.
    static_cast<IZoMoveUnitOwner&>(item).SerializeList(ar);
    static_cast<IZoSfxUnitOwner&>(item).SerializeList(ar);
    static_cast<IZoAlphaUnitOwner&>(item).SerializeList(ar);
}

// A unit's record holds no owner, so reading a list has to set the link to the item that is being
// loaded.
TEST(ZoUnitRecords, UnitListsLinkTheirUnitsWhenRead)
{
    fake_effects::CFakeEffects effects;
    auto item = CZoRectItem::Create();
    item->SetFrameCount(40);
    IZoMoveUnitOwner& moves = *item;
    IZoSfxUnitOwner& sfx = *item;
    IZoAlphaUnitOwner& fades = *item;
    moves.CreateUnitAt(10)->SetMoveKind(CZoMoveUnit::kMoveBigCurve);
    moves.CreateUnitAt(5);
    sfx.CreateUnitAt(8, 1)->SetEffectId(fake_effects::kIn);
    fades.AddFadeUnit(6, false);
    const Bytes bytes = Store([&](CZoArchive& ar) { SerializeUnitLists(ar, *item); });

    auto back = CZoRectItem::Create();
    static_cast<IZoMoveUnitOwner&>(*back).InsertAt(0, CZoMoveUnit::Create()); // replaced by the file's
    // The target already holds one move. Since two are stored and two are expected below,
    // appending instead of replacing would give three.
    ASSERT_EQ(Load(bytes, [&](CZoArchive& ar) { SerializeUnitLists(ar, *back); }), -1);
    IZoMoveUnitOwner& backMoves = *back;
    IZoSfxUnitOwner& backSfx = *back;
    IZoAlphaUnitOwner& backFades = *back;
    ASSERT_EQ(backMoves.GetCount(), 2);
    ASSERT_EQ(backSfx.GetCount(), 1);
    ASSERT_EQ(backFades.GetCount(), 1);
    // Checks each move for its new owner and for the same values as the source move at that index.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(backMoves.GetAt(i)->GetOwner(), back);
        EXPECT_EQ(backMoves.GetAt(i)->GetNumberMap(), moves.GetAt(i)->GetNumberMap());
    }
    EXPECT_EQ(backMoves.GetAt(0)->GetMoveKind(), CZoMoveUnit::kMoveBigCurve);
    EXPECT_EQ(backSfx.GetAt(0)->GetOwner(), back);
    EXPECT_EQ(backSfx.GetAt(0)->GetEffectId(), fake_effects::kIn);
    EXPECT_EQ(backFades.GetAt(0)->GetOwner(), back);
    EXPECT_TRUE(backFades.GetAt(0)->IsFadeOut());
    EXPECT_EQ(Hex(Store([&](CZoArchive& ar) { SerializeUnitLists(ar, *back); })), Hex(bytes));

    // Storing leaves the units' links alone.
    EXPECT_EQ(moves.GetAt(0)->GetOwner(), item);
}

// Each stream fails at a different point: at the class of the first unit, at a count one above the
// limit of 65536, and at the end of the data when three units are announced but only a reference
// follows.
TEST(ZoUnitRecords, UnitListsRefuseWrongClassesAndHugeCounts)
{
    struct { const char* name; Bytes bytes; int code; } cases[] = {
        {"fade unit in the move list",
         Stream().I32(1).I32(4096).I32(CZoAlphaUnit::kClassId).I32(0).I32(0).I32(0).I32(0).bytes,
         CZoArchive::kErrUnexpectedClass},
        {"count above 65536", Stream().I32(65537).bytes, CZoArchive::kErrOutOfRange},
        {"count beyond the file", Stream().I32(3).I32(4096).bytes, CZoArchive::kErrStream},
    };
    for (const auto& c : cases) {
        auto item = CZoRectItem::Create();
        EXPECT_EQ(Load(c.bytes, [&](CZoArchive& ar) { static_cast<IZoMoveUnitOwner&>(*item).SerializeList(ar); }),
                  c.code) << c.name;
        // After a failed load the list is empty, not partly filled.
        EXPECT_EQ(static_cast<IZoMoveUnitOwner&>(*item).GetCount(), 0) << c.name;
    }
}

// Loading must not depend on the effect being available, otherwise saving a document again would
// lose data.
TEST(ZoUnitRecords, EffectUnitOfAMissingEffectKeepsItsValues)
{
    // Nothing provides this effect in this run: the unit shows the
    // placeholder but keeps the id and every value through load and save.
    auto unit = CZoSfxUnit::Create();
    // Writes into the map directly, because the values are to be there as a file would bring them,
    // without a setter consulting the effect. The enlargement is given in its stored form, 250 in
    // 1/65536 steps.
    unit->GetNumberMap()[kEffectId.GetId()] = fake_effects::kMissing;
    unit->GetNumberMap()[kEnlarge.GetId()] = 250 << 16;
    unit->GetNumberMap()[kStartFrame.GetId()] = 4;
    const Bytes bytes = StoreObject(unit);
    const auto back = std::dynamic_pointer_cast<CZoSfxUnit>(LoadObject(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetEffectId(), fake_effects::kMissing);
    EXPECT_EQ(back->GetUnitName(), "n/a");
    EXPECT_EQ(back->GetEffectKind(), 0);
    EXPECT_EQ(back->GetStartFrame(), 4);
    EXPECT_EQ(back->GetNumberMap(), unit->GetNumberMap());
    CZoObjTypes::TagIdSet ids;
    back->GetEditableTags(ids);
    // Only the timing can be edited: the placeholder offers no properties, although the
    // enlargement is still stored.
    EXPECT_EQ(ids, (CZoObjTypes::TagIdSet{kStartFrame.GetId(), kFrameCount.GetId()}));
    EXPECT_EQ(Hex(StoreObject(back)), Hex(bytes));
}

} // namespace
