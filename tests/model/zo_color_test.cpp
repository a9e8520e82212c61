// Colour lists of shapes, gradients and their stops, and deep copies.
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/items/ZoLoadingShapes.h"
#include "archive_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace NPropId;

namespace {

// Takes the base class, so it serves colours, gradient stops and loaded objects alike. Null gives
// -1, which is also how 0xFFFFFFFF reads as an int, so that colour is no use as an expected value
// here.
int ColorOf(const std::shared_ptr<CZoObj>& color)
{
    return color ? color->GetInt(kColor) : -1;
}

// Builds stops for places in between. A gradient's own SetColors puts its two stops at the ends,
// 0.0 and 1.0.
std::shared_ptr<CZoColorUnit> Stop(int rgb, double position)
{
    auto stop = CZoColorUnit::Create();
    stop->SetInt(kColor, rgb);
    stop->SetDouble(kStopPosition, position);
    return stop;
}

TEST(ZoColor, SingleAndTwoColorsReplaceTheList)
{
    struct SCase
    {
        const char* name;
        // Only 0 and 3 can be prepared: 3 is two colours plus a gradient, and other numbers end in
        // the branch that clears the list and fail the count check.
        int before;  // colours already in the list
        bool two;
    } cases[] = {
        {"empty, one", 0, false}, {"empty, two", 0, true}, {"three, one", 3, false}, {"three, two", 3, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto rect = CZoRectItem::Create();
        auto gradient = CZoColorGradL::Create();
        rect->SetTwoColors(0x111111, 0x222222);
        if (c.before == 3)
            rect->GetColors()->push_back(gradient);
        else
            rect->GetColors()->clear();
        ASSERT_EQ(rect->GetColorCount(), c.before);
        if (c.two)
            rect->SetTwoColors(0x0000FF, static_cast<int>(0xFF00FF00u));
        else
            rect->SetSingleColor(0x0000FF);
        // The count depends only on the call and not on the list before. From three colours,
        // SetSingleColor has to leave one and drop the gradient as well.
        ASSERT_EQ(rect->GetColorCount(), c.two ? 2 : 1);
        EXPECT_TRUE(std::dynamic_pointer_cast<CZoColorSolid>(rect->GetColor(0)));
        EXPECT_EQ(ColorOf(rect->GetColor(0)), 0x0000FF);
        if (c.two) {
            EXPECT_EQ(ColorOf(rect->GetColor(1)), static_cast<int>(0xFF00FF00u));
        }
    }

    auto rect = CZoRectItem::Create();
    rect->GetColors()->clear();
    EXPECT_EQ(rect->GetColorCount(), 0);
    rect->SetSingleColor(0x123456);
    EXPECT_EQ(ColorOf(rect->GetColor(0)), 0x123456);
}

TEST(ZoColor, IndexedAccess)
{
    auto oval = CZoOvalItem::Create();
    // The old pointers are kept to tell an untouched colour from a replaced one by identity, not
    // by value.
    auto first = oval->GetColor(0), second = oval->GetColor(1);
    auto gradient = CZoColorGradC::Create();
    EXPECT_FALSE(oval->SetColor(2, gradient));  // the count: no append
    EXPECT_FALSE(oval->SetColor(-1, gradient));
    EXPECT_FALSE(oval->SetColor(0, nullptr));
    EXPECT_EQ(oval->GetColorCount(), 2);
    EXPECT_EQ(oval->GetColor(0), first);
    // The object itself goes into the list, not a copy of it, so the caller and the shape share
    // the gradient afterwards.
    EXPECT_TRUE(oval->SetColor(1, gradient));
    EXPECT_EQ(oval->GetColor(1), gradient);
    EXPECT_EQ(oval->GetColor(0), first);
    EXPECT_NE(second, gradient);
    EXPECT_FALSE(oval->GetColor(2));
    EXPECT_FALSE(oval->GetColor(-1));
}

TEST(ZoColor, GradientStops)
{
    auto gradient = CZoColorGradL::Create();
    gradient->SetColors(0x0000FF, 0x00FF00, 30);
    ASSERT_EQ(gradient->GetStopCount(), 2);
    EXPECT_EQ(ColorOf(gradient->GetStop(0)), 0x0000FF);
    EXPECT_EQ(gradient->GetStop(0)->GetDouble(kStopPosition), 0.0);
    EXPECT_EQ(ColorOf(gradient->GetStop(1)), 0x00FF00);
    EXPECT_EQ(gradient->GetStop(1)->GetDouble(kStopPosition), 1.0);
    EXPECT_EQ(gradient->GetDouble(kRotation), 30);
    // Setting the colours again gives two stops again.
    gradient->SetColors(0x111111, 0x222222, -45);
    EXPECT_EQ(gradient->GetStopCount(), 2);
    EXPECT_EQ(ColorOf(gradient->GetStop(1)), 0x222222);

    auto s0 = gradient->GetStop(0), s1 = gradient->GetStop(1);
    auto middle = Stop(0x333333, 0.5), last = Stop(0x444444, 0.75);
    // Inserting needs an existing stop at the index. With two stops, index 2 is refused, and
    // adding at the end is the job of AppendStop.
    gradient->InsertStop(2, middle);  // not at the end
    gradient->InsertStop(-1, middle);
    EXPECT_EQ(gradient->GetStopCount(), 2);
    gradient->InsertStop(1, middle);
    gradient->AppendStop(last);
    gradient->AppendStop(nullptr);
    // Compares pointers and their order. The list keeps the order of insertion and does not sort
    // by position: last, at 0.75, stands behind s1, at 1.0. The null that was appended has left no
    // entry.
    EXPECT_EQ(*gradient->GetStops(), (ZoColorStopList{s0, middle, s1, last}));
    // With four stops the last valid index is 3, so 4 and -1 remove nothing.
    gradient->RemoveStop(4);
    gradient->RemoveStop(-1);
    EXPECT_EQ(gradient->GetStopCount(), 4);
    gradient->RemoveStop(0);
    EXPECT_EQ(*gradient->GetStops(), (ZoColorStopList{middle, s1, last}));
    EXPECT_FALSE(gradient->GetStop(3));
    EXPECT_FALSE(gradient->GetStop(-1));

    auto circular = CZoColorGradC::Create();
    circular->SetColors(0xABCDEF, 0x000001);
    ASSERT_EQ(circular->GetStopCount(), 2);
    EXPECT_EQ(ColorOf(circular->GetStop(0)), 0xABCDEF);
    EXPECT_EQ(circular->GetStop(1)->GetDouble(kStopPosition), 1.0);
}

TEST(ZoColor, DeepCopies)
{
    // A gradient copied into one that already has two stops ends with four.
    auto source = CZoColorGradL::Create();
    source->SetColors(0x010101, 0x020202, 15);
    auto target = CZoColorGradL::Create();
    target->SetColors(0x030303, 0x040404, 0);
    // CopyInto adds copies behind the stops already there, so they land at 2 and 3. The rotation
    // is a plain property and is overwritten, from 0 to 15.
    source->CopyInto(target);
    ASSERT_EQ(target->GetStopCount(), 4);
    EXPECT_EQ(ColorOf(target->GetStop(2)), 0x010101);
    EXPECT_EQ(ColorOf(target->GetStop(3)), 0x020202);
    EXPECT_NE(target->GetStop(2), source->GetStop(0));
    EXPECT_EQ(target->GetDouble(kRotation), 15);

    // A new gradient has no stops, so the same way of copying gives exactly the two of the source.
    auto copy = std::dynamic_pointer_cast<CZoColorGradL>(source->CreateCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetStopCount(), 2);

    // A shape with three colours copied onto another: the same colours, as
    // new objects.
    auto rect = CZoRectItem::Create();
    rect->GetColors()->push_back(source);
    auto star = CZoStarPolygonItem::Create();
    star->SetSingleColor(0x999999);
    // Unlike the stops above, the colours of the target are replaced: the star ends with three and
    // not with its single colour plus three.
    rect->CopyColorsTo(star);
    ASSERT_EQ(star->GetColorCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(star->GetColor(i), rect->GetColor(i)) << i;
        EXPECT_EQ(star->GetColor(i)->GetClassId(), rect->GetColor(i)->GetClassId()) << i;
    }
    EXPECT_EQ(ColorOf(star->GetColor(0)), ColorOf(rect->GetColor(0)));
    auto copiedGradient = std::dynamic_pointer_cast<CZoColorGradL>(star->GetColor(2));
    ASSERT_TRUE(copiedGradient);
    EXPECT_EQ(copiedGradient->GetStopCount(), 2);
    EXPECT_NE(copiedGradient->GetStop(0), source->GetStop(0));
    // Changes one colour and one stop inside the copied gradient. The originals must not follow,
    // which shows that the copy goes down to the stops.
    star->GetColor(0)->SetInt(kColor, 0x777777);
    copiedGradient->GetStop(0)->SetInt(kColor, 0x777777);
    EXPECT_NE(ColorOf(rect->GetColor(0)), 0x777777);
    EXPECT_EQ(ColorOf(source->GetStop(0)), 0x010101);

    // Onto itself: the list stays as it was in content.
    rect->CopyColorsTo(rect);
    // Copying onto itself is the risky case: clearing the target before reading the source would
    // leave nothing to copy.
    EXPECT_EQ(rect->GetColorCount(), 3);
    // A target without colours is left alone.
    auto text = CZoTextItem::Create();
    rect->CopyColorsTo(text);
    rect->CopyColorsTo(nullptr);
    EXPECT_TRUE(text->GetNumberMap().empty());
}

TEST(ZoColor, ListsGoThroughTheArchive)
{
    auto rect = CZoRectItem::Create();
    auto gradient = CZoColorGradC::Create();
    rect->GetColors()->push_back(gradient);
    // The list is now the two default colours, the gradient at 2 and the first colour again at 3.
    rect->GetColors()->push_back(rect->GetColor(0));  // one colour twice stays one object
    const archive_test::Bytes bytes = archive_test::Store([&](CZoArchive& ar) { rect->SerializeColors(ar); });

    auto loaded = CZoRectItem::Create();
    // Load answers -1 when no error occurred. The new rectangle has two default colours, yet ends
    // with the four of the record, so loading replaces the list.
    ASSERT_EQ(archive_test::Load(bytes, [&](CZoArchive& ar) { loaded->SerializeColors(ar); }), -1);
    ASSERT_EQ(loaded->GetColorCount(), 4);
    EXPECT_EQ(ColorOf(loaded->GetColor(0)), ColorOf(rect->GetColor(0)));
    EXPECT_EQ(ColorOf(loaded->GetColor(1)), ColorOf(rect->GetColor(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoColorGradC>(loaded->GetColor(2)));
    EXPECT_EQ(loaded->GetColor(3), loaded->GetColor(0));

    // A colour list that holds anything but colours is refused.
    auto wrong = CZoRectItem::Create();
    // Emptied beforehand, so that the count of 0 at the end shows that the refused object was not
    // added.
    wrong->GetColors()->clear();
    const archive_test::Bytes rectInList = archive_test::Store([&](CZoArchive& ar) {
        // The list is written in the regular format and only its element is of the wrong class, so
        // the refusal must come from the class check and not from damaged data.
        std::vector<std::shared_ptr<CZoObj>> list{CZoRectItem::Create()};
        ArchiveObjectList<CZoObj>(ar, list);
    });
    EXPECT_EQ(archive_test::Load(rectInList, [&](CZoArchive& ar) { wrong->SerializeColors(ar); }),
              CZoArchive::kErrUnexpectedClass);
    EXPECT_EQ(wrong->GetColorCount(), 0);
}

// Loaded shapes are made without their default colours: whatever list the
// record holds, none, one or three, is the list the loaded shape has, and a
// new shape still starts with its defaults.
TEST(ZoColor, LoadedShapesHoldTheColoursOfTheirRecordAlone)
{
    const std::vector<std::shared_ptr<CZoObj>> shapes{
        CZoOvalItem::Create(),     CZoRectItem::Create(),   CZoRegPolygonItem::Create(), CZoStarPolygonItem::Create(),
        CZoStraightItem::Create(), CZoPencilItem::Create(), CZoPenItem::Create(),        CZoBezierItem::Create(),
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape->GetClassId());
        auto* owner = dynamic_cast<CZoColorOwner*>(shape.get());
        ASSERT_TRUE(owner);
        // Taken before the list is changed below. The number differs by class: two for closed
        // shapes, one for lines and none for the Bezier item.
        const int defaults = owner->GetColorCount();
        // The new object is a temporary that lives until the end of this statement, so the raw
        // pointer from the cast may be used only within it.
        EXPECT_EQ(dynamic_cast<CZoColorOwner*>(shape->CreateNew().get())->GetColorCount(), defaults);
        // These counts lie on both sides of the defaults. For a rectangle with two, a load that
        // added to them would give 2, 3 and 5 colours.
        for (int count : {0, 1, 3}) {
            SCOPED_TRACE(count);
            owner->GetColors()->clear();
            for (int i = 0; i < count; ++i) {
                auto solid = CZoColorSolid::Create();
                // Gives 0x010203, 0x020406 and 0x030609, so colours in the wrong order are noticed
                // too.
                solid->SetInt(kColor, 0x010203 * (i + 1));
                owner->GetColors()->push_back(solid);
            }
            const archive_test::Bytes bytes = archive_test::StoreObject(shape);
            int code = 0;
            const std::shared_ptr<CZoObj> loaded = archive_test::LoadObject(bytes, &code);
            ASSERT_EQ(code, -1);
            auto* loadedOwner = dynamic_cast<CZoColorOwner*>(loaded.get());
            ASSERT_TRUE(loadedOwner);
            ASSERT_EQ(loadedOwner->GetColorCount(), count);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(ColorOf(loadedOwner->GetColor(i)), 0x010203 * (i + 1));
            // Storing the loaded shape again must give the same bytes, which covers the whole
            // record and not only its colours.
            EXPECT_EQ(archive_test::Hex(archive_test::StoreObject(loaded)), archive_test::Hex(bytes));
        }
        // After a load, new shapes of the class start with their defaults again.
        EXPECT_EQ(dynamic_cast<CZoColorOwner*>(CreateObjectByClassId(shape->GetClassId()).get())->GetColorCount(),
                  defaults);
    }
}

} // namespace
