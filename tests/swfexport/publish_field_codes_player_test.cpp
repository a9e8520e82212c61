// Text fields show the values their frame scripts give their variables at
// every target that has text fields, whether the value is set in the frame
// the field appears in or later, judged by the browser player's pixels.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "player_fixture.h"
#include "player_frames.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{

using publishtest::AddFrameScript;
using publishtest::AddPage;
using zowx::geom::CPointF;

const int kWidth = 200;
const int kHeight = 100;
const int kPageFrames = 6;
const int kShownFrame = 4;
// A pixel is dark when each of its channels is below this.
const int kDarkBelow = 128;
// Ink the glyphs of a short value leave at the least.
const int kLeastInk = 40;
// The most the field's line room and margins reach beyond its box.
const int kMargin = 8;

struct SField
{
    const char* variable;
    const char* value;
    int setAt;
    CPointF centre;
};
// One set as the field appears, one two frames later.
const SField kFields[] = {
    {"first", "Ready", 0, CPointF(100, 24)},
    {"Later", "Hello", 2, CPointF(100, 74)},
};
const CPointF kBox(180, 30);

std::shared_ptr<CZoDocRoot> FieldDocument()
{
    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    auto page = AddPage(root, kPageFrames);
    for (const SField& f : kFields) {
        auto field = CZoDynamicTextItem::Create();
        auto style = CZoLetter::Create();
        style->SetInt(NPropId::kLetterCode, 'A');
        style->SetInt(NPropId::kLetterSize, 24);
        style->SetString(NPropId::kLetterFont, "DejaVu Sans");
        style->SetInt(NPropId::kLetterColor, 0x000000);
        style->SetDouble(NPropId::kCenterX, -kBox.x / 2);
        style->SetDouble(NPropId::kCenterY, -kBox.y / 2);
        field->SetStyleLetter(style);
        field->SetString(NPropId::kDynTextVariable, f.variable);
        field->SetString(NPropId::kTitle, f.variable);
        field->SetCenter(f.centre);
        field->SetSize(kBox);
        field->SetOriginalSize(kBox);
        field->SetFrameCount(kPageFrames);
        page->AppendItem(field);
        AddFrameScript(page, f.setAt, wxString::Format("%s = \"%s\";", f.variable, f.value));
    }
    root->LinkChildrenToRoot();
    return root;
}

wxRect BoxOf(const SField& f, int margin)
{
    return wxRect(static_cast<int>(f.centre.x - kBox.x / 2) - margin,
                  static_cast<int>(f.centre.y - kBox.y / 2) - margin, static_cast<int>(kBox.x) + 2 * margin,
                  static_cast<int>(kBox.y) + 2 * margin);
}

class FieldCodesPlayer : public publishtest::CPlayerTest
{
};

TEST_F(FieldCodesPlayer, FieldsShowTheirVariablesAtEveryTarget)
{
    swftest::TempDir temp;
    const auto root = FieldDocument();
    std::vector<publishtest::SFrameShot> shots;
    for (int code : {11, 50, 60, 70, 80, 90}) {
        publishtest::SFrameShot shot;
        shot.root = root;
        shot.code = code;
        shot.frame = kShownFrame;
        shot.name = "fields" + std::to_string(code) + ".swf";
        shots.push_back(shot);
    }
    const std::string out = publishtest::PlayFrames(shots, m_node, m_chromium, temp.path(), kWidth, kHeight);
    for (const publishtest::SFrameShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << out;
        const wxImage& picture = shot.picture;
        const auto dark = [&](int x, int y) {
            return picture.GetRed(x, y) < kDarkBelow && picture.GetGreen(x, y) < kDarkBelow &&
                   picture.GetBlue(x, y) < kDarkBelow;
        };
        int outside = 0;
        std::vector<int> inside(std::size(kFields), 0);
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x) {
                if (!dark(x, y))
                    continue;
                bool in = false;
                for (size_t i = 0; i < std::size(kFields); ++i)
                    if (BoxOf(kFields[i], kMargin).Contains(x, y)) {
                        ++inside[i];
                        in = true;
                    }
                outside += !in;
            }
        for (size_t i = 0; i < std::size(kFields); ++i) {
            std::cout << shot.name << ": \"" << kFields[i].value << "\" set at frame " << kFields[i].setAt << ", "
                      << inside[i] << " dark pixels in its box\n";
            EXPECT_GE(inside[i], kLeastInk) << kFields[i].value;
        }
        EXPECT_EQ(outside, 0) << "dark pixels outside the fields' boxes";
    }
}

}  // namespace
