// The object base: property storage rules, text conversion, copying and the
// point lists.
#include "model/props/PropSchema.h"
#include "model/props/PropText.h"
#include "tests/model/TestObjects.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <clocale>
#include <cmath>
#include <locale>
#include <vector>

using namespace NPropId;

namespace {

std::shared_ptr<CTestObj> MakeObj()
{
    // The set mixes doubles, integers, a bool, text and raw bytes. kHeight, kActionText and kLoop
    // are not in it, which the test of foreign ids relies on.
    return CTestObj::Create({kWidth.GetId(), kRotationCount.GetId(), kTitle.GetId(), kCurveCount.GetId(),
                             kFlip.GetId(), kStartEasing.GetId(), kBinaryData.GetId(), kPageId.GetId()});
}

std::vector<int> Bytes(const zolib::CByteBuffer& b)
{
    // Widening to int makes a failed comparison print numbers instead of characters.
    return std::vector<int>(b.GetData(), b.GetData() + b.GetLength());
}

TEST(ZoObj, DoublesAreStoredInSixteenSixteenWithWholeNumberSnapping)
{
    // A value is multiplied by 65536 and rounded, then snapped if it lies within one step of a
    // whole number. 1 + 1/65536 would be 65537 and becomes 65536, while 2/65536 is two steps from
    // 0 and stays 2. Past the 32-bit range it saturates: 32768 * 65536 is one more than INT_MAX.
    struct { double value; std::int32_t stored; } cases[] = {
        {1.0 + 1.0 / 65536, 65536},   {65535.0 / 65536, 65536}, {-1.0 / 65536, 0},
        {0.25, 16384},                {2.0 / 65536, 2},         {-2.5, -163840},
        {1.0 / 131072, 1 - 1},        {32768.0, INT_MAX},       {-40000.0, INT_MIN},
    };
    auto obj = MakeObj();
    for (const auto& c : cases) {
        obj->SetDouble(kRotationCount, c.value);
        // The map is read directly, because GetDouble would hide which integer is really stored.
        EXPECT_EQ(obj->GetNumberMap().at(kRotationCount.GetId()), c.stored) << c.value;
    }
    // 1/131072 is half a step: it rounds up to one step, which then snaps to 0.
}

TEST(ZoObj, RangesClampBeforeStorageAndUnsetValuesReadTheDefault)
{
    auto obj = MakeObj();
    EXPECT_EQ(obj->GetDouble(kWidth), 100.0);
    EXPECT_EQ(obj->GetInt(kPageId), -1);
    // Reading an unset value returns the tag's default without creating an entry, so the map still
    // tells set values from unset ones.
    EXPECT_TRUE(obj->GetNumberMap().empty());
    obj->SetDouble(kWidth, 2.5);
    EXPECT_EQ(obj->GetDouble(kWidth), 2.5);
    obj->SetDouble(kWidth, 3000.0);
    // Out-of-range input is pulled to the nearest limit, not refused: 3000 becomes 2880 and 0
    // becomes 1. The easing below is cut from 3 to 2 in the same way.
    EXPECT_EQ(obj->GetDouble(kWidth), 2880.0);
    obj->SetDouble(kWidth, 0.0);
    EXPECT_EQ(obj->GetDouble(kWidth), 1.0);
    obj->SetInt(kStartEasing, 3);
    EXPECT_EQ(obj->GetInt(kStartEasing), 2);

    obj->SetDouble(kWidth, 40.0);
    // Non-finite input is refused altogether. Infinity is not clamped to the upper limit of 2880;
    // the earlier 40 stays.
    for (double bad : {NAN, INFINITY, -INFINITY})
        obj->SetDouble(kWidth, bad);
    EXPECT_EQ(obj->GetDouble(kWidth), 40.0);

    // The result is the number of entries removed, so a second call gives 0. Afterwards the
    // default of 100 shows again.
    EXPECT_EQ(obj->RemoveNumericValue(kWidth), 1);
    EXPECT_EQ(obj->RemoveNumericValue(kWidth), 0);
    EXPECT_EQ(obj->GetDouble(kWidth), 100.0);
}

TEST(ZoObj, IdsOutsideTheClassSetAreIgnored)
{
    auto obj = MakeObj();
    // Setters drop an id that the class does not list, without an error. The getters then answer
    // with the tag's default, 100 for the height and true for kLoop, although 7 and false were
    // passed in.
    obj->SetDouble(kHeight, 7.0);
    obj->SetString(kActionText, "x");
    obj->SetBool(kLoop, false);
    EXPECT_TRUE(obj->GetNumberMap().empty());
    EXPECT_TRUE(obj->GetStringMap().empty());
    EXPECT_EQ(obj->GetDouble(kHeight), 100.0);
    EXPECT_TRUE(obj->GetBool(kLoop));

    // A value that got there by copying is held but not read through the tag.
    obj->GetNumberMap()[kHeight.GetId()] = 65536 * 3;
    // HasNumericValue looks at the map alone, while GetDouble checks the class set first. The two
    // can therefore disagree about the same id.
    EXPECT_TRUE(obj->HasNumericValue(kHeight));
    EXPECT_EQ(obj->GetDouble(kHeight), 100.0);
    auto other = CTestObj::Create({});
    const char b[] = "q";
    other->SetBytes(kBinaryData, b, 1);
    // Raw bytes have no default to fall back on, so the answer for a foreign id is null and
    // callers must test for it.
    EXPECT_EQ(other->GetBytes(kBinaryData), nullptr);
}

TEST(ZoObj, TextBlocksHoldUtf8AndFourZeroBytes)
{
    struct { wxString text; std::vector<int> bytes; } cases[] = {
        {"", {0, 0, 0, 0}},
        {wxString::FromUTF8("\xC3\xA9"), {0xC3, 0xA9, 0, 0, 0, 0}},
        {"abc", {0x61, 0x62, 0x63, 0, 0, 0, 0}},
        {wxString::FromUTF8("\xF0\x9F\x98\x80"), {0xF0, 0x9F, 0x98, 0x80, 0, 0, 0, 0}},
        // A lone surrogate has no UTF-8 form: it is kept as U+FFFD, not dropped.
        {wxString(L"a") + wxUniChar(0xD800) + "b", {0x61, 0xEF, 0xBF, 0xBD, 0x62, 0, 0, 0, 0}},
    };
    auto obj = MakeObj();
    for (const auto& c : cases) {
        obj->SetString(kTitle, c.text);
        // The four zero bytes follow the text whatever its length, so even an empty string takes
        // four bytes. They are not part of the text: two bytes of UTF-8 give a block of six.
        EXPECT_EQ(Bytes(obj->GetStringMap().at(kTitle.GetId())), c.bytes);
    }
    // A null wide pointer is stored as an empty text, and an entry is still made. The cast picks
    // the overload for wide strings.
    obj->SetString(kTitle, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(Bytes(obj->GetStringMap().at(kTitle.GetId())), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ZoObj, StoredTextBlocksDecodeUpToTheFirstZeroByte)
{
    const wxString fffd(wxUniChar(0xFFFD));
    // The number of replacement marks is part of the rule. E2 82 is a valid beginning cut short
    // and gives one mark. C0 cannot start a sequence and A0 may not follow ED, so in those rows
    // each byte gets a mark of its own.
    struct { std::vector<std::uint8_t> block; wxString text; } cases[] = {
        {{}, ""},
        {{0, 0, 0, 0}, ""},
        {{0x61, 0x62}, "ab"},                    // no terminator: up to the end
        {{0x61, 0, 0x62, 0}, "a"},
        {{0xC3, 0xA9, 0, 0, 0, 0}, wxString::FromUTF8("\xC3\xA9")},
        {{0x61, 0xFF, 0x62, 0}, "a" + fffd + "b"},   // a bad byte is replaced, not the whole text
        {{0xE2, 0x82, 0}, fffd},                     // a cut-off sequence
        {{0xC0, 0xAF, 0}, fffd + fffd},              // an overlong form
        {{0xED, 0xA0, 0x80, 0}, fffd + fffd + fffd}, // an encoded surrogate
    };
    auto obj = MakeObj();
    for (const auto& c : cases) {
        // The block is placed straight into the map, since SetString writes well-formed text and
        // could not produce these cases. The first row has length 0, where the data pointer may be
        // null.
        obj->GetStringMap()[kTitle.GetId()] = zolib::CByteBuffer(c.block.data(), static_cast<int>(c.block.size()));
        EXPECT_EQ(obj->GetString(kTitle), c.text);
    }
}

TEST(ZoObj, ValuesAsText)
{
    // Whole numbers print without decimals, values from 10 up with two and smaller ones with
    // three. 12.00003 is stored two steps above 12, too far to snap, so the formatter itself must
    // treat it as whole. 9.9999 is below 10 when the decimals are chosen and rounds afterwards,
    // which gives 10.000 and not 10.00.
    struct { double value; const char* text; } doubles[] = {
        {12.00003, "12"}, {3.14159, "3.142"}, {31.4159, "31.42"}, {-2.5, "-2.500"},
        {1000.0, "1000"}, {0.5, "0.500"}, {9.9999, "10.000"},
    };
    auto obj = MakeObj();
    for (const auto& c : doubles) {
        obj->SetDouble(kRotationCount, c.value);
        EXPECT_EQ(obj->GetValueAsText(kRotationCount), c.text) << c.value;
    }
    obj->SetInt(kCurveCount, -42);
    EXPECT_EQ(obj->GetValueAsText(kCurveCount), "-42");
    obj->SetBool(kFlip, true);
    EXPECT_EQ(obj->GetValueAsText(kFlip), "1");
    obj->SetString(kTitle, "Page1");
    EXPECT_EQ(obj->GetValueAsText(kTitle), "Page1");
    obj->SetBytes(kBinaryData, "zz", 2);
    // Raw bytes have no text form, so the result is empty even though two bytes are stored.
    EXPECT_EQ(obj->GetValueAsText(kBinaryData), "");
    // The formatter is called directly here because SetDouble refuses NaN and an object could not
    // hold it.
    EXPECT_EQ(FormatNumber(NAN), "nan");
    EXPECT_EQ(FormatNumber(-0.00001), "0"); // a whole number never prints as "-0"
}

TEST(ZoObj, ValuesFromText)
{
    // The longest number at the start counts and the rest is dropped: -0.25e1x is read as -0.25e1,
    // or -2.5. Leading spaces and a hexadecimal prefix are accepted, and text without a number
    // gives 0.
    struct { const char* text; double value; } doubles[] = {
        {"12abc", 12.0}, {"abc", 0.0}, {"  2.5", 2.5}, {"-0.25e1x", -2.5}, {"0x10", 16.0}, {"", 0.0},
    };
    auto obj = MakeObj();
    for (const auto& c : doubles) {
        obj->SetValueFromText(kRotationCount, c.text);
        EXPECT_EQ(obj->GetDouble(kRotationCount), c.value) << c.text;
    }
    obj->SetValueFromText(kRotationCount, "7");
    // 1e999 is well-formed but overflows to infinity, so it is refused like the spelled-out forms.
    // The 7 must survive all four attempts; unreadable text such as abc would have stored 0
    // instead.
    for (const char* bad : {"nan", "inf", "-infinity", "1e999"})
        obj->SetValueFromText(kRotationCount, bad);
    EXPECT_EQ(obj->GetDouble(kRotationCount), 7.0) << "non-finite input must be refused";

    // A leading 0x in either case means hexadecimal, but a plain leading zero does not mean octal:
    // 010 is 10. Values beyond 32 bits stop at the nearest limit instead of wrapping.
    struct { const char* text; int value; } ints[] = {
        {"0x10", 16}, {" -0x1F", -31}, {"0X10", 16}, {"12abc", 12}, {"010", 10}, {"abc", 0},
        {"+7", 7}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& c : ints) {
        obj->SetValueFromText(kCurveCount, c.text);
        EXPECT_EQ(obj->GetInt(kCurveCount), c.value) << c.text;
    }
    // A number other than zero is true. Hexadecimal is not recognised here, unlike for integers:
    // reading 0x1 stops at the x, leaves 0 and gives false.
    struct { const char* text; bool value; } bools[] = {{"2", true}, {"0", false}, {"abc", false}, {"-1", true}, {"0x1", false}};
    for (const auto& c : bools) {
        obj->SetValueFromText(kFlip, c.text);
        EXPECT_EQ(obj->GetBool(kFlip), c.value) << c.text;
    }
    obj->SetValueFromText(kTitle, wxString::FromUTF8("T\xC3\xA9xt 1"));
    EXPECT_EQ(obj->GetString(kTitle), wxString::FromUTF8("T\xC3\xA9xt 1"));
    // Bytes cannot be set from text, so no entry appears.
    obj->SetValueFromText(kBinaryData, "123");
    EXPECT_EQ(obj->GetBytes(kBinaryData), nullptr);
}

// A user's comma locale must not change how numbers are read or written.
TEST(ZoObj, NumbersUseTheCLocaleUnderACommaLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text behind the pointer may be overwritten by the next setlocale call, so it has to be
    // copied before the locale is changed.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // Number code may use either the C or the C++ locale, so both are switched. Constructing a
    // named locale throws if it is missing, which the check above has already ruled out.
    const std::locale savedCpp = std::locale::global(std::locale("de_DE.UTF-8"));

    auto obj = MakeObj();
    obj->SetDouble(kRotationCount, 2.5);
    const wxString written = obj->GetValueAsText(kRotationCount);
    obj->SetValueFromText(kRotationCount, "3.25");
    const double dotted = obj->GetDouble(kRotationCount);
    // The comma ends the number, so 4 is stored. With the German rules it would have been 4.75.
    obj->SetValueFromText(kRotationCount, "4,75");
    const double comma = obj->GetDouble(kRotationCount);
    kTitle.SetNumber(obj, 1234.5);
    const wxString title = obj->GetString(kTitle);

    // The C++ locale goes back first, because setting a named one also resets the C locale. The
    // saved C locale is put back last and so has the final word. Both are restored before the
    // checks, which work on values gathered earlier.
    std::locale::global(savedCpp);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(written, "2.500");
    EXPECT_EQ(dotted, 3.25);
    EXPECT_EQ(comma, 4.0);
    EXPECT_EQ(title, "1234.50");
}

TEST(ZoObj, CopyPropertiesCopiesEverythingDeeply)
{
    auto source = MakeObj();
    source->SetDouble(kWidth, 12.0);
    source->SetString(kTitle, "t");
    source->AppendListPoint(1.0, 2.0, false);
    source->AppendBezierPoint(1, 2, true, 3, 4, false, 5, 6, true, 7);

    // The target starts with a different id set, a value and a point of its own, so the checks can
    // tell replacing from merging.
    auto target = CTestObj::Create({kHeight.GetId()});
    target->SetDouble(kHeight, 5.0);
    target->AppendListPoint(9, 9, true);
    source->CopyPropertiesTo(target);

    EXPECT_EQ(target->GetNumberMap(), source->GetNumberMap()); // the old kHeight entry is gone
    EXPECT_EQ(target->GetStringMap(), source->GetStringMap());
    EXPECT_TRUE(target->HasNumericValue(kWidth));
    EXPECT_EQ(target->GetDouble(kWidth), 100.0); // held, but not in the target's set
    ASSERT_EQ(target->GetListPoints().size(), 1u);
    // The addresses differ, so later edits of one list cannot reach the other. The target's old
    // point at 9, 9 is gone as well.
    EXPECT_NE(&target->GetListPoints()[0], &source->GetListPoints()[0]);
    EXPECT_EQ(target->GetListPoints()[0].x, 100.0);
    EXPECT_FALSE(target->GetListPoints()[0].flag);
    ASSERT_EQ(target->GetBezierPoints().size(), 1u);
    EXPECT_NE(&target->GetBezierPoints()[0], &source->GetBezierPoints()[0]);
    EXPECT_EQ(target->GetBezierPoints()[0].kind, 7);
    EXPECT_EQ(target->GetBezierPoints()[0].points[2].y, 600.0);

    // Copying onto itself must not clear the storage before reading it, or the point and the width
    // would be lost.
    source->CopyPropertiesTo(source); // onto itself: nothing changes
    EXPECT_EQ(source->GetListPoints().size(), 1u);
    EXPECT_EQ(source->GetDouble(kWidth), 12.0);
}

TEST(ZoObj, CopyValueFromCopiesOneStoredValue)
{
    auto source = MakeObj();
    auto target = MakeObj();
    source->SetBool(kFlip, true);
    source->SetBytes(kBinaryData, "ab", 2);
    source->SetString(kTitle, "s");
    target->SetInt(kCurveCount, 5);

    target->CopyValueFrom(kFlip, source);
    target->CopyValueFrom(kBinaryData, source);
    target->CopyValueFrom(kTitle, source);
    // A value missing in the source does not reset the target: its 5 stays, and the default is not
    // copied over it.
    target->CopyValueFrom(kCurveCount, source); // the source holds none
    EXPECT_TRUE(target->GetBool(kFlip));
    // Numbers and text are carried over by this call, raw bytes are not. The target keeps no entry
    // for them.
    EXPECT_EQ(target->GetBytes(kBinaryData), nullptr);
    EXPECT_EQ(target->GetString(kTitle), "s");
    EXPECT_EQ(target->GetInt(kCurveCount), 5);

    auto narrow = CTestObj::Create({});
    narrow->CopyValueFrom(kFlip, source);
    // The target's own id set decides, so a value it does not list is not even held.
    // CopyPropertiesTo differs here: it copies such entries along.
    EXPECT_TRUE(narrow->GetNumberMap().empty());
}

TEST(ZoObj, PointListsKeepHundredthsAndOneBasedPositions)
{
    auto obj = MakeObj();
    obj->AppendListPoint(12.375, -0.125, true);
    obj->AppendListPoint(-0.004, 0.005, false);
    ASSERT_EQ(obj->GetListPoints().size(), 2u);
    // Coordinates become hundredths, with halves rounded away from zero: 12.375 gives 1237.5 and
    // then 1238, -0.125 gives -12.5 and then -13. The next point shows both sides of the half:
    // -0.4 goes to 0, 0.5 goes to 1.
    EXPECT_EQ(obj->GetListPoints()[0].x, 1238.0);
    EXPECT_EQ(obj->GetListPoints()[0].y, -13.0);
    EXPECT_EQ(obj->GetListPoints()[1].x, 0.0);
    EXPECT_EQ(obj->GetListPoints()[1].y, 1.0);

    obj->AppendBezierPoint(0, 0, true, 1, 1, true, 2, 2, true, 1);
    // Positions count from 1 and the kind follows them. The list grows from kind 1 to 1, 2 and
    // then to 3, 1, 2. Position 9 lies beyond count + 1 and is dropped.
    obj->InsertBezierPoint(2, 2, 0, 0, true, 0, 0, true, 0, 0, true); // count + 1 appends
    obj->InsertBezierPoint(1, 3, 0, 0, true, 0, 0, true, 0, 0, true); // before the first
    obj->InsertBezierPoint(9, 4, 0, 0, true, 0, 0, true, 0, 0, true); // ignored
    ASSERT_EQ(obj->GetBezierPoints().size(), 3u);
    EXPECT_EQ(obj->GetBezierPoint(1)->kind, 3);
    EXPECT_EQ(obj->GetBezierPoint(2)->kind, 1);
    EXPECT_EQ(obj->GetBezierPoint(3)->kind, 2);
    // Reading outside 1 to count gives null, and removing there does nothing, as the two calls
    // below show.
    EXPECT_EQ(obj->GetBezierPoint(0), nullptr);
    EXPECT_EQ(obj->GetBezierPoint(4), nullptr);
    obj->RemoveBezierPoint(0);
    obj->RemoveBezierPoint(4);
    EXPECT_EQ(obj->GetBezierPoints().size(), 3u);
    // This takes out kind 1 and leaves 3, 2, so kind 2 moves up to position 2.
    obj->RemoveBezierPoint(2);
    EXPECT_EQ(obj->GetBezierPoint(2)->kind, 2);

    ListPointList copy;
    // The destination starts with one point of its own. A final size of 2 shows that the copy
    // replaces the content instead of adding to it.
    copy.push_back(ListPoint());
    obj->CopyListPointsTo(copy);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(&copy[0], &obj->GetListPoints()[0]);
    EXPECT_EQ(copy[0].x, 1238.0);
}

TEST(ZoObj, SelfPointerIsWeak)
{
    auto obj = MakeObj();
    EXPECT_EQ(obj->GetSelf().get(), obj.get());
    std::weak_ptr<CZoObj> weak = obj;
    CTestObj* raw = obj.get();
    // Had the object held a strong pointer to itself, the count would be 3 and the reset below
    // could not destroy it.
    EXPECT_EQ(raw->GetSelf().use_count(), 2); // the owner and the returned copy
    obj.reset();
    EXPECT_TRUE(weak.expired());
}

// Every way of changing an object gives it a new change stamp; reading it
// and the const views of its storage leave the stamp as it was. Two objects
// never share one.
TEST(ZoObj, EveryChangeGivesANewChangeStamp)
{
    const auto obj = MakeObj();
    const auto other = MakeObj();
    EXPECT_NE(obj->GetChangeStamp(), other->GetChangeStamp());
    // The rows run in order on one object, so some depend on earlier ones: the width removed was
    // set from text just before, and the Bezier point removed is the one just added. The last four
    // rows write nothing, but the non-const getters hand out storage that the caller may change,
    // so calling them counts as a change.
    const struct
    {
        const char* what;
        std::function<void(CZoObj&)> change;
    } changes[] = {
        {"bool", [](CZoObj& o) { o.SetBool(kFlip, true); }},
        {"int", [](CZoObj& o) { o.SetInt(kCurveCount, 3); }},
        {"double", [](CZoObj& o) { o.SetDouble(kWidth, 2.5); }},
        {"text", [](CZoObj& o) { o.SetString(kTitle, wxString("a")); }},
        {"bytes", [](CZoObj& o) { o.SetBytes(kBinaryData, "xy", 2); }},
        {"value from text", [](CZoObj& o) { o.SetValueFromText(kWidth, "7"); }},
        {"number removed", [](CZoObj& o) { o.RemoveNumericValue(kWidth); }},
        {"list point", [](CZoObj& o) { o.AppendListPoint(1, 2, true); }},
        {"Bezier point", [](CZoObj& o) { o.AppendBezierPoint(0, 0, true, 1, 1, true, 2, 2, true, 0); }},
        {"Bezier point removed", [](CZoObj& o) { o.RemoveBezierPoint(1); }},
        {"copied into", [&](CZoObj& o) { other->CopyPropertiesTo(&o); }},
        {"one value copied", [&](CZoObj& o) { o.CopyValueFrom(kWidth, other); }},
        {"number map", [](CZoObj& o) { o.GetNumberMap(); }},
        {"text map", [](CZoObj& o) { o.GetStringMap(); }},
        {"list points", [](CZoObj& o) { o.GetListPoints(); }},
        {"Bezier points", [](CZoObj& o) { o.GetBezierPoints(); }},
    };
    for (const auto& change : changes) {
        // The stamp is taken afresh for each row, so a change that leaves it alone is reported
        // under its own name.
        const std::uint64_t before = obj->GetChangeStamp();
        change.change(*obj);
        EXPECT_NE(obj->GetChangeStamp(), before) << change.what;
    }
    const std::uint64_t before = obj->GetChangeStamp();
    // The const reference selects the read-only overloads. The same getters called on obj itself
    // would count as changes.
    const CZoObj& reader = *obj;
    (void)reader.GetInt(kCurveCount);
    (void)reader.GetString(kTitle);
    (void)reader.GetNumberMap();
    (void)reader.GetListPoints();
    other->CopyPropertiesTo(other.get());
    EXPECT_EQ(obj->GetChangeStamp(), before);
}

} // namespace
