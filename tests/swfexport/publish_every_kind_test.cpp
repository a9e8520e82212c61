// A document with every item kind published for every player code: each
// movie passes the movie check and the outside parsers; sound starts only
// from code 50, video only from code 80.
#include "every_kind_document.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/MediaInfoReader.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const int kStartSound = 15;
const int kStreamHead = 18;
const int kStreamHead2 = 45;
const int kDefineSound = 14;
const int kDefineVideoStream = 60;
const int kDefineSprite = 39;
const int kDefineEditText = 37;
const int kDefineBitsJpeg3 = 35;
const int kCodes[] = {11, 20, 21, 50, 60, 70, 80, 90};

using everykind::EveryKindDocument;

int Count(const std::vector<swfread::Tag>& tags, int code, bool intoSprites = true)
{
    int n = 0;
    for (const swfread::Tag& tag : tags) {
        n += tag.code == code;
        if (intoSprites && tag.code == kDefineSprite) {
            swfread::Bits in(tag.body);
            in.u16();
            in.u16();
            n += Count(swfread::readTags(in), code);
        }
    }
    return n;
}

TEST(PublishEveryKind, EveryCodeGivesASoundMovie)
{
    const auto root = EveryKindDocument();
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        const publishtest::SPublished out = publishtest::PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(out.problems, everykind::EveryKindProblems(code));
        const std::vector<swfread::Tag>& tags = out.movie.tags;
        const bool sound = code >= NPlayerCode::kPlayer5;
        // The sound is defined at every code, as the driver defines each
        // page's sounds first; older players never start it.
        EXPECT_GT(Count(tags, kDefineSound), 0);
        EXPECT_EQ(Count(tags, kStartSound) > 0, sound);
        if (!sound) {
            EXPECT_EQ(Count(tags, kStreamHead) + Count(tags, kStreamHead2), 0);
        }
        EXPECT_EQ(Count(tags, kDefineVideoStream), code >= NPlayerCode::kPlayer8 ? 1 : 0);
        // The placed clip and pad are sprites at every code.
        EXPECT_GE(Count(tags, kDefineSprite, false), 2);
        EXPECT_GE(Count(tags, kDefineEditText), 1);
        EXPECT_GE(Count(tags, kDefineBitsJpeg3), 1) << "the picture with an alpha channel";
        // The page labels, and the jump of the click to the second page.
        EXPECT_NE(std::find(out.check.labels.begin(), out.check.labels.end(), "_page1"), out.check.labels.end());
    }
}

TEST(PublishEveryKind, OutsideParsersReadEveryCode)
{
    QZ_REQUIRE_TOOL("node");
    for (const char* package : {"swf-parser/lib/index.mjs", "avm1-parser/lib/index.mjs"})
        QZ_REQUIRE_NPM(package);
    const auto root = EveryKindDocument();
    swftest::TempDir dir;
    std::vector<std::string> names;
    for (int code : kCodes) {
        names.push_back("every" + std::to_string(code) + ".swf");
        CSwfPublish publish(root);
        ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(dir.file(names.back())), root, code, 0))
            << publish.GetFailureReason();
    }
    const std::string faults = publishtest::CheckWithOutsideParsers(qztest::FindTool("node"), dir.path(), names);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
