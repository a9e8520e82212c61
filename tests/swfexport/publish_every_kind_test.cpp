// A document with every item kind published for every player code: each
// movie passes the movie check and the outside parsers; sound starts only
// from code 50, video only from code 80.
#include "flv_util.h"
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

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Half a second of a 16-bit mono tone at 22050 Hz.
std::vector<uint8_t> Wav()
{
    const uint32_t samples = 11025;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLe(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    for (uint32_t v : {16u, 1u | (1u << 16), 22050u, 44100u, 2u | (16u << 16)})
        PutLe(out, v, 4);
    for (char c : std::string("data"))
        out.push_back(static_cast<uint8_t>(c));
    PutLe(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.07))), 2);
    return out;
}

std::shared_ptr<CZoScriptUnit> Unit(int trigger, int action, int number = 0, const wxString& text = "")
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, trigger == NScriptKind::kTriggerKey ? number : 0);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetInt(NPropId::kActionNumber, trigger == NScriptKind::kTriggerKey ? 0 : number);
    unit->SetString(NPropId::kActionText, text);
    return unit;
}

// The model's document of every item kind, with real media bytes, a named
// item, an item that goes to the second page when clicked, a key and a
// frame script on the first page, a text field bound to a variable.
std::shared_ptr<CZoDocRoot> EveryKindDocument()
{
    InstallSwfMediaInfoReader();
    wxImage picture = model_fixtures::Picture(8, 6, 40);
    picture.InitAlpha();
    for (int x = 0; x < 8; ++x)
        picture.SetAlpha(x, 0, static_cast<unsigned char>(x * 30));
    auto root = model_fixtures::MakeEveryItemDocument(picture);
    root->SetPageSize(ZoPageSize(320, 240));
    const std::vector<uint8_t> wav = Wav();
    flvtest::SFlvWriter flv;
    for (int i = 0; i < 3; ++i)
        flv.Tag(9, static_cast<uint32_t>(i * 100), flvtest::H263(5));
    auto page = root->GetPage(0);
    const int secondId = root->GetPage(1)->GetInt(NPropId::kPageId);
    bool named = false;
    bool clicked = false;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        const std::shared_ptr<CZoItem> item = page->GetItem(i);
        if (auto sound = std::dynamic_pointer_cast<CZoSoundItem>(item))
            sound->SetData(wav.data(), static_cast<int>(wav.size()));
        if (auto video = std::dynamic_pointer_cast<CZoVideoItem>(item)) {
            video->SetData(flv.bytes.data(), static_cast<int>(flv.bytes.size()));
            video->ReadVideoInfo();
        }
        if (auto field = std::dynamic_pointer_cast<CZoDynamicTextItem>(item))
            field->SetString(NPropId::kDynTextVariable, "score");
        auto shape = std::dynamic_pointer_cast<CZoRectItem>(item);
        if (!shape)
            continue;
        if (!named) {
            shape->SetInt(NPropId::kInstanceKind, 1);
            shape->SetString(NPropId::kInstanceName, "box");
            named = true;
        } else if (!clicked) {
            shape->IZoScriptUnitOwner::InsertAt(
                0, Unit(NScriptKind::kTriggerClickA, NScriptKind::kActionGoToPage, secondId));
            clicked = true;
        }
    }
    page->IZoScriptUnitOwner::InsertAt(0, Unit(NScriptKind::kTriggerKey, NScriptKind::kActionStop, 'A'));
    page->IZoScriptUnitOwner::InsertAt(
        0, Unit(NScriptKind::kTriggerFrame, NScriptKind::kActionCustom, 1, "trace(\"frame\")"));
    root->LinkChildrenToRoot();
    return root;
}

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
        EXPECT_TRUE(out.problems.empty()) << out.problems.front();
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
