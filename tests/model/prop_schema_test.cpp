// Every built-in property: id, name, type, default and range, checked against
// the schema table written out here, and the clamp on both sides of the range.
#include "model/props/ExTags.h"
#include "model/props/PropSchema.h"
#include "tests/model/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

// Short names for the type codes, so that a table row stays on one line. The code in a row also
// decides which checks the loop runs and which TTag type it casts to.
enum { kText = NPropId::kTypeText, kDouble = NPropId::kTypeDouble, kInt = NPropId::kTypeInt, kBool = NPropId::kTypeBool };

// One expected property. Rows are filled by position, and four of the fields are numbers or bools
// that convert without complaint, so two swapped values, such as min and max, compile and show up
// only as a failing check.
struct SSchemaRow
{
    // Unique in the table; the first test puts the rows in a map by this number and reports a
    // second row with the same one.
    int id;
    // Compared by address with what GetTag returns, so a different tag object with equal contents
    // would not pass.
    const NPropId::CTagBase* tag;
    int type;
    // Bools are written as 0 or 1, because GetNumber reports them that way. Text rows leave it 0
    // and the loop does not read it there.
    double def;        // numbers and bools
    const char* text;  // text default
    // Whether GetRange() must return a range. It is compared for int and double rows only.
    bool ranged;
    // Read only when ranged is true. The 0, 0 in the other rows is filler and does not mean a
    // range that admits just zero.
    double min;
    double max;
};

// The expectations are typed in by hand and not derived from the tags, so a changed default or
// limit in the code fails here until the row is changed too. A new built-in tag needs a new row,
// or the size check fails. Row order does not matter: 0x4204 stands before 0x4203.
const SSchemaRow kSchema[] = {
    {0x2000, &NPropId::kTitle, kText, 0, "", false, 0, 0},
    {0x2001, &NPropId::kLetterColor, kInt, 0, "", false, 0, 0},
    {0x2003, &NPropId::kBackgroundColor, kInt, 16777215, "", false, 0, 0},
    {0x200f, &NPropId::kPublish, kBool, 1, "", false, 0, 0},
    {0x2010, &NPropId::kShowOnEditor, kBool, 1, "", false, 0, 0},
    {0x2011, &NPropId::kProhibitChange, kBool, 0, "", false, 0, 0},
    {0x2012, &NPropId::kPageId, kInt, -1, "", false, 0, 0},
    {0x2013, &NPropId::kShowMoveTransition, kBool, 1, "", false, 0, 0},
    {0x2014, &NPropId::kItemExcluded, kBool, 0, "", false, 0, 0},
    {0x2110, &NPropId::kWidth, kDouble, 100, "", true, 1, 2880},
    {0x2111, &NPropId::kHeight, kDouble, 100, "", true, 1, 2880},
    {0x2112, &NPropId::kCenterX, kDouble, 0, "", true, -5760, 5760},
    {0x2113, &NPropId::kCenterY, kDouble, 0, "", true, -5760, 5760},
    {0x2114, &NPropId::kOriginalWidth, kDouble, 100, "", true, 1, 2880},
    {0x2115, &NPropId::kOriginalHeight, kDouble, 100, "", true, 1, 2880},
    {0x2116, &NPropId::kShear, kDouble, 0, "", true, -28800, 28800},
    {0x2120, &NPropId::kRotation, kDouble, 0, "", true, -28800, 28800},
    {0x2121, &NPropId::kFlip, kBool, 0, "", false, 0, 0},
    {0x2122, &NPropId::kTextRotation, kDouble, 0, "", true, -28800, 28800},
    {0x2123, &NPropId::kAngle, kDouble, 0, "", true, -28800, 28800},
    {0x2130, &NPropId::kLineMode, kBool, 0, "", false, 0, 0},
    {0x2131, &NPropId::kEndOffsetX, kDouble, 0, "", true, -5760, 5760},
    {0x2132, &NPropId::kEndOffsetY, kDouble, 0, "", true, -5760, 5760},
    {0x2133, &NPropId::kLineLength, kDouble, 100, "", true, 1, 2880},
    {0x3000, &NPropId::kStartFrame, kInt, 0, "", true, 0, 16000},
    {0x3001, &NPropId::kFrameCount, kInt, 1, "", true, 1, 16000},
    {0x3002, &NPropId::kAutoFrameCount, kBool, 0, "", false, 0, 0},
    {0x3003, &NPropId::kFramesPerExposure, kInt, 1, "", true, 1, 16000},
    {0x4000, &NPropId::kPageWidth, kInt, 640, "", true, 1, 2880},
    {0x4001, &NPropId::kPageHeight, kInt, 480, "", true, 1, 2880},
    {0x4009, &NPropId::kFrameRate, kDouble, 12, "", true, 1, 120},
    {0x4010, &NPropId::kFrameRateInt, kInt, 12, "", true, 1, 120},
    {0x4011, &NPropId::kReadProtect, kBool, 0, "", false, 0, 0},
    {0x4012, &NPropId::kCompression, kBool, 1, "", false, 0, 0},
    {0x4013, &NPropId::kJpegQuality, kInt, 95, "", true, 30, 100},
    {0x4014, &NPropId::kSyncSound, kBool, 0, "", false, 0, 0},
    {0x4015, &NPropId::kLoadingPage, kBool, 0, "", false, 0, 0},
    {0x4016, &NPropId::kPublishPath, kText, 0, "", false, 0, 0},
    {0x4017, &NPropId::kOutputHtml, kBool, 1, "", false, 0, 0},
    {0x4018, &NPropId::kDocFlag4018, kBool, 0, "", false, 0, 0},
    {0x4020, &NPropId::kTransparentBackground, kBool, 0, "", false, 0, 0},
    {0x4030, &NPropId::kDocText4030, kText, 0, "", false, 0, 0},
    {0x4100, &NPropId::kNextMovieClipNumber, kInt, 1, "", false, 0, 0},
    {0x4101, &NPropId::kNextPageId, kInt, 1, "", false, 0, 0},
    {0x4102, &NPropId::kNextDrawingPadNumber, kInt, 1, "", false, 0, 0},
    {0x4103, &NPropId::kNextFlipAnimationNumber, kInt, 1, "", false, 0, 0},
    {0x4201, &NPropId::kLoop, kBool, 1, "", false, 0, 0},
    {0x4202, &NPropId::kMaskOutside, kBool, 0, "", false, 0, 0},
    {0x4204, &NPropId::kDrawingPadFlag, kBool, 0, "", false, 0, 0},
    {0x4203, &NPropId::kShowPreviousExposure, kBool, 1, "", false, 0, 0},
    {0x4210, &NPropId::kFlashVersion, kInt, 90, "", false, 0, 0},
    {0x5001, &NPropId::kPauseAtEnd, kBool, 1, "", false, 0, 0},
    {0x5002, &NPropId::kPageAutoFrameCount, kBool, 1, "", false, 0, 0},
    {0x5003, &NPropId::kPageKind, kInt, 0, "", false, 0, 0},
    {0x5101, &NPropId::kPreviousExposureCount, kInt, 1, "", true, 0, 100},
    {0x6000, &NPropId::kAlpha, kDouble, 255, "", true, 0, 255},
    {0x6001, &NPropId::kOpacity, kInt, 100, "", true, 0, 100},
    {0x6100, &NPropId::kTextValue6100, kInt, 0, "", false, 0, 0},
    {0x6101, &NPropId::kTextValue6101, kDouble, 2, "", true, 0, 1000},
    {0x6102, &NPropId::kTextValue6102, kInt, 0, "", false, 0, 0},
    {0x6180, &NPropId::kLetterCode, kInt, 32, "", false, 0, 0},
    {0x6181, &NPropId::kLetterFont, kText, 0, "", false, 0, 0},
    {0x6182, &NPropId::kLetterStyle, kInt, 0, "", false, 0, 0},
    {0x6183, &NPropId::kLetterSize, kInt, 36, "", true, 1, 1600},
    {0x6184, &NPropId::kLetterValue6184, kInt, 0, "", false, 0, 0},
    {0x6190, &NPropId::kDynTextKind, kInt, 0, "", false, 0, 0},
    {0x6191, &NPropId::kDynTextVariable, kText, 0, "", false, 0, 0},
    {0x6192, &NPropId::kDynTextText, kText, 0, "", false, 0, 0},
    {0x6193, &NPropId::kDynTextFlag, kBool, 1, "", false, 0, 0},
    {0x6200, &NPropId::kEdgeWidth, kDouble, 1, "", true, 0, 100},
    {0x6201, &NPropId::kRoundedCorner, kDouble, 0, "", true, 0, 100},
    {0x6202, &NPropId::kVertexCount, kInt, 6, "", true, 3, 100},
    {0x6203, &NPropId::kLineWidth, kDouble, 1, "", true, 0.05, 100},
    {0x6210, &NPropId::kStarInnerRatio, kDouble, 0.5, "", true, 0, 0.99},
    {0x6211, &NPropId::kConcave, kDouble, 50, "", true, 0, 99},
    {0x6300, &NPropId::kColor, kInt, 16777215, "", false, 0, 0},
    {0x6301, &NPropId::kStopPosition, kDouble, 0, "", true, 0, 1},
    {0x6380, &NPropId::kImageFlag, kBool, 0, "", false, 0, 0},
    {0x6500, &NPropId::kMaskLayer, kInt, 0, "", true, 0, 32767},
    {0x6501, &NPropId::kUniteWithAboveMask, kBool, 0, "", false, 0, 0},
    {0x6600, &NPropId::kVideoFrameCount, kInt, 0, "", false, 0, 0},
    {0x6601, &NPropId::kVideoFrameRate, kDouble, 12, "", true, 1, 120},
    {0x6700, &NPropId::kTimelineRowFlag, kBool, 1, "", false, 0, 0},
    {0x6701, &NPropId::kFolderLevel, kInt, 0, "", true, 0, 32767},
    {0x6702, &NPropId::kParentFolderId, kInt, 0, "", true, 0, 32767},
    {0x6703, &NPropId::kFolderId, kInt, 0, "", true, 0, 32767},
    {0x6704, &NPropId::kFolderOpen, kBool, 0, "", false, 0, 0},
    {0x7000, &NPropId::kStartEasing, kInt, 1, "", true, 0, 2},
    {0x7001, &NPropId::kEndEasing, kInt, 1, "", true, 0, 2},
    {0x7010, &NPropId::kEffectId, kInt, 0, "", false, 0, 0},
    {0x7011, &NPropId::kMoveKind, kInt, 0, "", false, 0, 0},
    {0x7021, &NPropId::kFadeFlag, kBool, 1, "", false, 0, 0},
    {0x8000, &NPropId::kTriggerKind, kInt, 0, "", false, 0, 0},
    {0x8001, &NPropId::kTriggerNumber, kInt, 0, "", false, 0, 0},
    {0x8002, &NPropId::kTriggerText, kText, 0, "", false, 0, 0},
    {0x8003, &NPropId::kTriggerTarget, kText, 0, "", false, 0, 0},
    {0x8010, &NPropId::kActionKind, kInt, 0, "", false, 0, 0},
    {0x8011, &NPropId::kActionNumber, kInt, 0, "", false, 0, 0},
    {0x8012, &NPropId::kActionText, kText, 0, "", false, 0, 0},
    {0x8020, &NPropId::kActionTarget, kText, 0, "", false, 0, 0},
    {0x8030, &NPropId::kInstanceName, kText, 0, "", false, 0, 0},
    {0x8080, &NPropId::kInstanceKind, kInt, 0, "", false, 0, 0},
    {0x8081, &NPropId::kItemText8081, kText, 0, "", false, 0, 0},
    {0x8100, &NPropId::kVariableName, kText, 0, "", false, 0, 0},
    {0x8101, &NPropId::kVariableValue, kDouble, 0, "", true, -32768, 32767},
    {0x8102, &NPropId::kVariableKind, kInt, 0, "", false, 0, 0},
    {0x9000, &NPropId::kFirstItemAngle, kDouble, 0, "", true, -28800, 28800},
    {0x9001, &NPropId::kLastItemAngle, kDouble, 0, "", true, -28800, 28800},
    {0x9010, &NPropId::kTravelDistance, kDouble, 0, "", true, 0, 32767},
    {0x9011, &NPropId::kHorizontalDistance, kDouble, 0, "", true, 0, 32767},
    {0x9012, &NPropId::kVerticalDistance, kDouble, 0, "", true, 0, 32767},
    {0x9016, &NPropId::kEnlarge, kDouble, 100, "", true, -32768, 32767},
    {0x9017, &NPropId::kEnlargeWidth, kDouble, 100, "", true, -32768, 32767},
    {0x9018, &NPropId::kEnlargeHeight, kDouble, 100, "", true, -32768, 32767},
    {0x9020, &NPropId::kLinear, kBool, 1, "", false, 0, 0},
    {0x9021, &NPropId::kOrder, kInt, 0, "", true, 0, 2},
    {0x9030, &NPropId::kInterval, kDouble, 50, "", true, 0, 10000},
    {0x9033, &NPropId::kBound, kDouble, 50, "", true, 0, 100},
    {0x9034, &NPropId::kSmashingCollision, kDouble, 10, "", true, 0, 100},
    {0x9035, &NPropId::kStartingPosition, kInt, 0, "", false, 0, 0},
    {0x9036, &NPropId::kEndingPosition, kInt, 0, "", false, 0, 0},
    {0x9040, &NPropId::kRandomPattern, kInt, 0, "", false, 0, 0},
    {0x9050, &NPropId::kActionCount, kInt, 1, "", false, 0, 0},
    {0x9051, &NPropId::kLevel, kInt, 2, "", false, 0, 0},
    {0x9052, &NPropId::kMotionDirection, kInt, 0, "", false, 0, 0},
    {0x9053, &NPropId::kDirection, kInt, 0, "", false, 0, 0},
    {0x9054, &NPropId::kRotationCount, kDouble, 1, "", false, 0, 0},
    {0x9060, &NPropId::kFadeIn, kBool, 1, "", false, 0, 0},
    {0x9061, &NPropId::kFadeOut, kBool, 1, "", false, 0, 0},
    {0x9062, &NPropId::kDirectionClock, kDouble, 0, "", true, -28800, 28800},
    {0x9063, &NPropId::kAxisAngle, kDouble, 0, "", true, -28800, 28800},
    {0x9064, &NPropId::kAfterimage, kInt, 0, "", false, 0, 0},
    {0x9068, &NPropId::kEnergy, kInt, 3, "", false, 0, 0},
    {0x9069, &NPropId::kStreakCount, kInt, 2, "", false, 0, 0},
    {0x9080, &NPropId::kCurveCount, kInt, 1, "", false, 0, 0},
    {0x9081, &NPropId::kCurveSize, kInt, 2, "", false, 0, 0},
    {0x9090, &NPropId::kCharTiming, kInt, 2, "", false, 0, 0},
    {0x9091, &NPropId::kCharTiming2, kInt, 2, "", false, 0, 0},
    {0x9093, &NPropId::kZoom, kInt, 2, "", false, 0, 0},
    {0x9094, &NPropId::kZoom2, kInt, 2, "", false, 0, 0},
    {0x9095, &NPropId::kCharTravelDistance, kInt, 2, "", false, 0, 0},
    {0x9096, &NPropId::kStartingPoint, kInt, 2, "", false, 0, 0},
    {0x9097, &NPropId::kVerticalDirection, kInt, 0, "", false, 0, 0},
    {0x9098, &NPropId::kHorizontalDirection, kInt, 0, "", false, 0, 0},
    {0x9099, &NPropId::kRotationDirection, kInt, 0, "", false, 0, 0},
    {0x909a, &NPropId::kSizeChange, kInt, 0, "", false, 0, 0},
    {0x909b, &NPropId::kKeepAspectRatio, kBool, 1, "", false, 0, 0},
    {0x909c, &NPropId::kAngleChange, kInt, 0, "", false, 0, 0},
    {0x909d, &NPropId::kShapeChange, kInt, 0, "", false, 0, 0},
    {0x909e, &NPropId::kMoveHorizontally, kInt, 0, "", false, 0, 0},
    {0x909f, &NPropId::kMoveVertically, kInt, 0, "", false, 0, 0},
};

// Makes a new object that holds every built-in property, the byte buffer included, so one object
// can serve a row of any type. Nothing has been set on it yet, so reading a property gives its
// default.
std::shared_ptr<CTestObj> ObjectWithAllTags()
{
    CZoObjTypes::TagIdSet ids;
    for (const NPropId::CTagBase* tag : NPropId::GetBuiltInTags())
        ids.insert(tag->GetId());
    return CTestObj::Create(ids);
}

// One fixed-point step: what a double property may differ by after storage.
const double kStep = 1.0 / 65536.0;

// Compares in both directions. First the ids of the code are looked up in the table, which finds a
// tag without a row; then each row is looked up in the code, which finds a missing or wrongly
// registered tag. Only then are type, default, range and clamp checked row by row.
TEST(PropSchema, EveryBuiltInTagMatchesTheTable)
{
    // emplace keeps the first row of an id and returns false for a second one, so a duplicate is
    // reported instead of quietly replacing its twin.
    std::map<int, const SSchemaRow*> rows;
    for (const SSchemaRow& row : kSchema)
        EXPECT_TRUE(rows.emplace(row.id, &row).second) << "duplicate id " << row.id;

    // The code has exactly the ids of the table plus the byte-buffer tag.
    ASSERT_EQ(NPropId::GetBuiltInTags().size(), rows.size() + 1);
    for (const NPropId::CTagBase* tag : NPropId::GetBuiltInTags()) {
        // Has no row because it has no number or range to compare;
        // ByteBufferTagHasNoControllerAndNoNumber covers it.
        if (tag == &NPropId::kBinaryData)
            continue;
        // EXPECT rather than ASSERT, so one run lists all tags that lack a row.
        EXPECT_TRUE(rows.count(tag->GetId())) << std::hex << "id 0x" << tag->GetId() << " not in the table";
    }

    for (const SSchemaRow& row : kSchema) {
        // Adds the id to each failure message of this pass. Without it a failure would name a
        // source line shared by all the rows.
        SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << row.id);
        const NPropId::CTagBase* tag = NPropId::GetTag(row.id);
        // Has to stop the test on failure, since the pointer is dereferenced next and GetTag
        // answers null for an id it does not know.
        ASSERT_EQ(tag, row.tag);
        EXPECT_EQ(tag->GetId(), row.id);
        // Must hold before the casts below. static_cast does not check the real type, so treating
        // a double tag as TTag<int> would be undefined behaviour.
        ASSERT_EQ(tag->GetTypeCode(), row.type);

        // A new object for each row, so that the default is read before this or an earlier row has
        // written to the object.
        auto obj = ObjectWithAllTags();
        // Text has no range to test and its default is a string, so it is read through GetString
        // and the numeric part is skipped.
        if (row.type == kText) {
            EXPECT_EQ(obj->GetString(static_cast<const NPropId::TTag<wxString>&>(*tag)), wxString(row.text));
            continue;
        }
        // GetNumber gives int, double and bool alike as a double. The double defaults in the
        // table, 0.5 among them, are whole multiples of 1/65536, so no storage tolerance is needed
        // here.
        EXPECT_DOUBLE_EQ(tag->GetNumber(obj), row.def);

        // GetRange is reached through the typed tag, hence the cast. This checks only that a range
        // exists; its limits are proved by the writes further down.
        if (row.type == kInt) {
            const auto& t = static_cast<const NPropId::TTag<int>&>(*tag);
            EXPECT_EQ(t.GetRange() != nullptr, row.ranged);
        } else if (row.type == kDouble) {
            const auto& t = static_cast<const NPropId::TTag<double>&>(*tag);
            EXPECT_EQ(t.GetRange() != nullptr, row.ranged);
        }
        // A bool takes any non-zero number as true and reads back as 1, so neither limits nor far
        // values could be compared.
        if (row.type == kBool)
            continue;

        // For kWidth, with the range 1 to 2880, this writes 0 and expects 1, then writes 2881 and
        // expects 2880, then writes both limits themselves. From the second write on, the stored
        // value is the opposite limit, so a write that was dropped would be noticed.
        if (row.ranged) {
            tag->SetNumber(obj, row.min - 1.0);
            // Needs the tolerance because a limit may have no exact 16.16 form: 0.05 is 3276.8
            // steps, so the stored value lies a fraction of a step away.
            EXPECT_NEAR(tag->GetNumber(obj), row.min, kStep) << "below the minimum";
            tag->SetNumber(obj, row.max + 1.0);
            EXPECT_NEAR(tag->GetNumber(obj), row.max, kStep) << "above the maximum";
            tag->SetNumber(obj, row.min);
            EXPECT_NEAR(tag->GetNumber(obj), row.min, kStep) << "at the minimum";
            tag->SetNumber(obj, row.max);
            EXPECT_NEAR(tag->GetNumber(obj), row.max, kStep) << "at the maximum";
        } else {
            // No range: values far from the default are kept (doubles within
            // the span of the 16.16 form).
            const double far = row.type == kInt ? -123456789.0 : -30000.25;
            // Both numbers come back exactly, so no tolerance is used. The int is whole and fits
            // 32 bits; -30000.25 is -1966096384 steps of 1/65536, which is a whole number that
            // fits a signed 32-bit value.
            tag->SetNumber(obj, far);
            EXPECT_DOUBLE_EQ(tag->GetNumber(obj), far);
        }
    }
}

// The byte buffer takes part in the common tag interface without being a number: writing one must
// leave the bytes alone, and reading one must give 0 even though the buffer is filled.
TEST(PropSchema, ByteBufferTagHasNoControllerAndNoNumber)
{
    const NPropId::CTagBase* tag = NPropId::GetTag(0x8800);
    ASSERT_EQ(tag, &NPropId::kBinaryData);
    EXPECT_EQ(tag->GetController(), nullptr);
    EXPECT_EQ(tag->GetTypeCode(), NPropId::kTypeBinary);
    auto obj = CTestObj::Create({0x8800});
    const char bytes[] = "xyz";
    // Passes 3 although the array has 4 elements, leaving out the terminating zero. The length
    // checked at the end therefore comes from the argument.
    obj->SetBytes(NPropId::kBinaryData, bytes, 3);
    tag->SetNumber(obj, 5.0); // does nothing
    EXPECT_EQ(tag->GetNumber(obj), 0.0);
    ASSERT_NE(obj->GetBytes(NPropId::kBinaryData), nullptr);
    // Still 3 after SetNumber, which shows that the buffer was neither replaced nor emptied.
    EXPECT_EQ(obj->GetBytes(NPropId::kBinaryData)->GetLength(), 3);
}

TEST(PropSchema, UnknownIdHasNoTag)
{
    // Comes before the lookups, so that they are answered from the built-in tags alone.
    NPropId::SetExTagFolder(wxString()); // no extags file
    // 0x7FFF falls in the gap between 0x7021 and 0x8000.
    EXPECT_EQ(NPropId::GetTag(0x7FFF), nullptr);
    EXPECT_EQ(NPropId::GetTag(0), nullptr);
    // Every id from below the lowest built-in one to above the highest finds
    // exactly the tag listed with it, the gaps none; so do ids far outside.
    std::map<int, const NPropId::CTagBase*> listed;
    for (const NPropId::CTagBase* tag : NPropId::GetBuiltInTags())
        listed.emplace(tag->GetId(), tag);
    // begin() and rbegin() are dereferenced in the loop below, which is undefined on an empty map.
    ASSERT_FALSE(listed.empty());
    // The map is sorted, so its ends are the lowest and highest id. With the present tags the loop
    // runs from 0x1ffe to 0x90a1, 28836 ids, and the margin of 2 tests the step just outside each
    // end.
    for (int id = listed.begin()->first - 2; id <= listed.rbegin()->first + 2; ++id) {
        const auto found = listed.find(id);
        // ASSERT ends the test at the first wrong id; an EXPECT could print thousands of lines if
        // the lookup were broken.
        ASSERT_EQ(NPropId::GetTag(id), found != listed.end() ? found->second : nullptr) << std::hex << "id 0x" << id;
    }
    // The extremes catch a lookup that uses the id as an index or subtracts a base from it without
    // checking bounds first.
    for (const int far : {-1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(NPropId::GetTag(far), nullptr) << far;
}

// Tests the controllers directly, without an object, then a few tags through their own Clamp. As
// no value is stored, the results are exact.
TEST(PropSchema, ControllersClampAndAnswerTheirDefault)
{
    // The default is answered as given even when the range excludes it.
    NPropId::TNumericRange<int> range(50, 1, 10);
    EXPECT_EQ(range.GetDefault(), 50);
    EXPECT_EQ(range.Clamp(0), 1);
    EXPECT_EQ(range.Clamp(11), 10);
    // Both limits belong to the range: 10 is left alone here and 1 counts as valid below.
    EXPECT_EQ(range.Clamp(10), 10);
    EXPECT_TRUE(range.IsValid(1));
    EXPECT_FALSE(range.IsValid(11));
    NPropId::TValControler<double> plain(1.0);
    // A controller without a range passes any finite value on and calls it valid, whatever its
    // size.
    EXPECT_EQ(plain.Clamp(1e9), 1e9);
    EXPECT_TRUE(plain.IsValid(-1e9));

    EXPECT_EQ(NPropId::kWidth.Clamp(0.5), 1.0);
    EXPECT_EQ(NPropId::kWidth.Clamp(5000.0), 2880.0);
    EXPECT_EQ(NPropId::kStartEasing.Clamp(3), 2);
    EXPECT_EQ(NPropId::kStartEasing.Clamp(-1), 0);
    // Equals 0.05 exactly, unlike the value read back from an object, which is rounded to a 16.16
    // step.
    EXPECT_EQ(NPropId::kLineWidth.Clamp(0.0), 0.05);
}

TEST(PropSchema, SetNumberRoundsAndFormatsByType)
{
    // One property of each kind: int, text, bool and double. kCurveCount has no range, so the
    // clamp cannot hide how a number was rounded.
    auto obj = CTestObj::Create({NPropId::kCurveCount.GetId(), NPropId::kTitle.GetId(),
                                 NPropId::kFlip.GetId(), NPropId::kWidth.GetId()});
    // Halves go up, towards positive infinity, as with floor(x + 0.5): -2.5 gives -2, where
    // std::round would give -3. A number too large for int stops at 2147483647 instead of
    // overflowing.
    struct { double in; int out; } ints[] = {{2.5, 3}, {-2.5, -2}, {-0.5, 0}, {1e12, 2147483647}};
    for (const auto& c : ints) {
        NPropId::kCurveCount.SetNumber(obj, c.in);
        EXPECT_EQ(obj->GetInt(NPropId::kCurveCount), c.out) << c.in;
    }
    // Whole numbers are written without a decimal point. The fractions come out with four
    // significant digits, so 2.5 has three decimals but 12.5 only two.
    struct { double in; const char* out; } texts[] = {{2.5, "2.500"}, {7.0, "7"}, {3.14159, "3.142"}, {12.5, "12.50"}};
    for (const auto& c : texts) {
        NPropId::kTitle.SetNumber(obj, c.in);
        EXPECT_EQ(obj->GetString(NPropId::kTitle), c.out) << c.in;
    }
    // Reading text as a number takes the leading number and ignores the rest; text that starts
    // with no number counts as 0.
    obj->SetString(NPropId::kTitle, "12.75abc");
    EXPECT_EQ(NPropId::kTitle.GetNumber(obj), 12.75);
    obj->SetString(NPropId::kTitle, "abc");
    EXPECT_EQ(NPropId::kTitle.GetNumber(obj), 0.0);
    // C's strtod would parse this word as NaN. The property must answer 0, so that text typed by a
    // user cannot bring a NaN into a calculation.
    obj->SetString(NPropId::kTitle, "nan");
    EXPECT_EQ(NPropId::kTitle.GetNumber(obj), 0.0);

    // Rounding would turn 0.25 into 0 and so into false. A bool tests for non-zero instead, and
    // the fraction is lost: it reads back as 1.
    NPropId::kFlip.SetNumber(obj, 0.25);
    EXPECT_TRUE(obj->GetBool(NPropId::kFlip));
    EXPECT_EQ(NPropId::kFlip.GetNumber(obj), 1.0);

    // Non-finite numbers are refused whatever the type: the stored value stays.
    NPropId::kWidth.SetNumber(obj, 40.0);
    // Like the 40 above, a value that the bad numbers could not produce by being clamped, zeroed
    // or reset to the default.
    NPropId::kCurveCount.SetNumber(obj, 9.0);
    NPropId::kTitle.SetNumber(obj, 1.0);
    // A clamp alone would not be enough. NaN fails every ordered comparison and could slip through
    // both limits, while infinity would turn a width into 2880 and an int into 2147483647.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        NPropId::kWidth.SetNumber(obj, bad);
        NPropId::kCurveCount.SetNumber(obj, bad);
        NPropId::kTitle.SetNumber(obj, bad);
        NPropId::kFlip.SetNumber(obj, bad);
    }
    EXPECT_EQ(obj->GetDouble(NPropId::kWidth), 40.0);
    EXPECT_EQ(obj->GetInt(NPropId::kCurveCount), 9);
    EXPECT_EQ(obj->GetString(NPropId::kTitle), "1");
    EXPECT_TRUE(obj->GetBool(NPropId::kFlip));
}

} // namespace
