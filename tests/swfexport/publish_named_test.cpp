// A named item is published as a clip whose origin lies half the item's width
// left of its centre; every part of the item inside the clip (its fill and its
// edge) is placed relative to that clip, so together they stay where the
// item is.
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/swfkit/swf_reader.h"

#include <gtest/gtest.h>

namespace
{

const int kDefineSprite = 39;
const int kPlace2 = 26;
const int kPlace3 = 70;
const int kTwips = 20;

std::vector<swfread::Place> Places(const std::vector<swfread::Tag>& tags, int version)
{
    std::vector<swfread::Place> places;
    for (const swfread::Tag& tag : tags)
        if (tag.code == kPlace2 || tag.code == kPlace3)
            places.push_back(swfread::readPlace(tag, version));
    return places;
}

TEST(PublishNamed, EveryPartOfANamedItemStaysInPlace)
{
    const zowx::geom::CPointF centre(70, 50);
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(200, 100));
    auto page = publishtest::AddPage(root, 2);
    auto target = publishtest::AddPage(root, 1);
    auto rect = publishtest::AddRect(page, centre, 0x0000FF, 2);
    // An edge makes a second part; the action keeps both in one clip.
    rect->SetDouble(NPropId::kEdgeWidth, 2);
    rect->SetInt(NPropId::kInstanceKind, 1);
    rect->SetString(NPropId::kInstanceName, "box");
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, NScriptKind::kTriggerClickA);
    unit->SetInt(NPropId::kActionKind, NScriptKind::kActionGoToPage);
    unit->SetInt(NPropId::kActionNumber, target->GetInt(NPropId::kPageId));
    rect->IZoScriptUnitOwner::InsertAt(0, unit);
    for (int code : {11, 50, 90}) {
        SCOPED_TRACE(code);
        const publishtest::SPublished out = publishtest::PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        const std::vector<swfread::Tag> frame = publishtest::FrameTags(out.movie.tags, 0);
        const std::vector<swfread::Place> outer = Places(frame, out.movie.version);
        ASSERT_EQ(outer.size(), 1u);
        EXPECT_EQ(outer[0].name, "box");
        // The clip's origin is left of the centre, by half the width and the edge.
        EXPECT_LT(outer[0].matrix.tx, centre.x * kTwips - 400);
        EXPECT_EQ(outer[0].matrix.ty, centre.y * kTwips);
        std::vector<swfread::Place> inner;
        for (const swfread::Tag& tag : frame) {
            if (tag.code != kDefineSprite)
                continue;
            swfread::Bits in(tag.body);
            in.u16();
            in.u16();
            inner = Places(swfread::readTags(in), out.movie.version);
        }
        ASSERT_EQ(inner.size(), 2u) << "the fill and the edge";
        for (const swfread::Place& part : inner) {
            EXPECT_EQ(outer[0].matrix.tx + part.matrix.tx, centre.x * kTwips);
            EXPECT_EQ(outer[0].matrix.ty + part.matrix.ty, centre.y * kTwips);
        }
    }
}

}  // namespace
