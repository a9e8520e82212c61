// A published text field's clip is fitted into the item's box: the values
// its first script sets are the item's width and height in whole pixels.
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

namespace
{

using publishtest::AddPage;
using publishtest::FrameTags;
using zowx::geom::CPointF;

const int kDoAction = 12;
const int kPlaceObject2 = 26;
const int kPlaceObject3 = 70;

// The placed names and the first action block after each placement.
struct SFitted
{
    std::string name;
    std::vector<swfread::Action> values;
};

// Collects the frame's placements in tag order. Only an action block directly behind its placement
// counts as that clip's; otherwise the values stay empty and the caller's size check fails.
std::vector<SFitted> FittedClips(const std::vector<swfread::Tag>& frame, int version)
{
    std::vector<SFitted> out;
    for (size_t i = 0; i < frame.size(); ++i) {
        if (frame[i].code != kPlaceObject2 && frame[i].code != kPlaceObject3)
            continue;
        SFitted fitted;
        fitted.name = swfread::readPlace(frame[i], version).name;
        if (i + 1 < frame.size() && frame[i + 1].code == kDoAction)
            fitted.values = swfread::readActions(frame[i + 1].body);
        out.push_back(fitted);
    }
    return out;
}

TEST(PublishTextFit, FieldsAreFittedIntoTheItemsBoxes)
{
    const struct
    {
        CPointF size;
        // Expected pushes in the form readActions gives them, with "i:" before an integer and "s:"
        // before a string. The second box tells truncation from rounding: 70.8 must give 70, not
        // 71.
        const char* width;
        const char* height;
    } boxes[] = {
        {CPointF(180, 30), "i:180", "i:30"},
        {CPointF(70.8, 44.4), "i:70", "i:44"},
    };
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(200, 100));
    auto page = AddPage(root, 2);
    for (const auto& box : boxes) {
        auto field = CZoDynamicTextItem::Create();
        field->SetString(NPropId::kDynTextVariable, "score");
        field->SetCenter(CPointF(100, 50));
        field->SetSize(box.size);
        field->SetOriginalSize(box.size);
        field->SetFrameCount(2);
        page->AppendItem(field);
    }
    for (int code : {70, 90}) {
        SCOPED_TRACE(code);
        const publishtest::SPublished out = publishtest::PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        const std::vector<SFitted> fitted = FittedClips(FrameTags(out.movie.tags, 0), out.movie.version);
        // Besides the count itself, this keeps the reversed index into boxes within range.
        ASSERT_EQ(fitted.size(), std::size(boxes));
        // The page lists its top-most item first.
        for (size_t i = 0; i < fitted.size(); ++i) {
            // With two boxes, the first placement is compared with boxes[1] and the second with
            // boxes[0].
            const auto& box = boxes[fitted.size() - 1 - i];
            const SFitted& f = fitted[i];
            ASSERT_GE(f.values.size(), 8u) << f.name;
            // Actions 0 and 1 push the variable's path and the width, actions 3 and 4 the same for
            // the height; those between are not compared. The path carries the placed clip's own
            // name, so each script must address the clip it follows.
            EXPECT_EQ(f.values[0].pushed, std::vector<std::string>{"s:" + f.name + ":boundX"});
            EXPECT_EQ(f.values[1].pushed, std::vector<std::string>{box.width});
            EXPECT_EQ(f.values[3].pushed, std::vector<std::string>{"s:" + f.name + ":boundY"});
            EXPECT_EQ(f.values[4].pushed, std::vector<std::string>{box.height});
        }
    }
}

}  // namespace
