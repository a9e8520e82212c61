// The timeline's look: which built-in picture each part of a bar shows and
// which part code it reports, and the ruler font's native description.
#include "foundation/base/EmbeddedImages.h"
#include "panes/TimelineFonts.h"
#include "panes/TimelineItemImage.h"
#include "panes/TimelineScene.h"
#include "tests/support/same_pixels.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>
#include <functional>
#include <memory>

namespace
{

using namespace NTLItemImage;
using NTimelinePart::kBody;
using NTimelinePart::kEnd;
using NTimelinePart::kStart;

// Builds timeline bar selectors from constructor flags and checks the picture and part code each
// gives for the left end, middle and right end of a bar. Each case pairs a factory with three
// expected pictures and codes, and one loop runs them all, comparing pixels rather than image
// objects. The fixture makes sure PNG images can be decoded before the cases run. A separate test,
// which needs no images, passes font description strings through WithoutAntialiasing and compares
// the text that comes back.
class TimelineLookTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The handler list is shared by the whole process, so a handler is added only if none is
        // there. wxImage takes ownership of it, hence no delete.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
};

TEST_F(TimelineLookTest, SelectorsGiveEachBarPartItsPictureAndCode)
{
    using Picture = std::function<wxImage()>;
    // Both arrays are indexed by part number. Selector and pictures are held as functions, so none
    // is built until the loop reaches its case.
    struct SCase
    {
        const char* name;
        std::function<std::unique_ptr<CBase>()> make;
        Picture parts[3];
        int codes[3];
    };
    const auto large = [](unsigned i) { return Picture([i] { return GetTimelineBarEnds(i); }); };
    const auto light = [](unsigned i) { return Picture([i] { return GetTimelineBarEndsLight(i); }); };
    const auto small = [](unsigned i) { return Picture([i] { return GetTimelineSmallBarEnds(i); }); };
    const auto smallLight = [](unsigned i) { return Picture([i] { return GetTimelineSmallBarEndsLight(i); }); };
    // In the cases below, fill index 0 goes with an unselected bar and 1 with a selected one.
    const auto fill = [](wxImage (*get)(unsigned), unsigned i) { return Picture([get, i] { return get(i); }); };
    // The first flag picks the light pictures, the next two give the left and right ends their
    // handles. With (true, true, false) the right end therefore shows picture 3 and reports kBody.
    // Small picture 2 is an end without a cap, which still reports kStart or kEnd.
    const SCase cases[] = {
        {"shape with handles",
         [] { return std::make_unique<CGeoItem>(false, true, true); },
         {large(0), large(1), large(2)},
         {kStart, kBody, kEnd}},
        {"selected shape of automatic length",
         [] { return std::make_unique<CGeoItem>(true, true, false); },
         {light(0), light(1), light(3)},
         {kStart, kBody, kBody}},
        {"mask",
         [] { return std::make_unique<CMaskItem>(false, true, true); },
         {large(0), fill(&GetTimelineMaskBarFill, 0), large(2)},
         {kStart, kBody, kEnd}},
        {"selected video moves only",
         [] { return std::make_unique<CVideoItem>(true, false, false); },
         {light(3), fill(&GetTimelineVideoBarFill, 1), light(3)},
         {kBody, kBody, kBody}},
        {"sound or folder moves only",
         [] { return std::make_unique<CSoundItem>(false, false, false); },
         {large(3), fill(&GetTimelineSoundBarFill, 0), large(3)},
         {kBody, kBody, kBody}},
        {"move",
         [] { return std::make_unique<CMoveUnit>(false, true, true); },
         {small(0), fill(&GetTimelineMoveBarFill, 0), small(1)},
         {kStart, kBody, kEnd}},
        {"fade in opens on the left",
         [] { return std::make_unique<CAlphaUnit>(true, true, true, true); },
         {smallLight(2), fill(&GetTimelineAlphaBarFill, 1), smallLight(1)},
         {kStart, kBody, kEnd}},
        {"fade out closes on the right",
         [] { return std::make_unique<CAlphaUnit>(false, true, true, false); },
         {small(0), fill(&GetTimelineAlphaBarFill, 0), small(2)},
         {kStart, kBody, kEnd}},
        {"entering effect has no left cap",
         [] { return std::make_unique<CSfxUnit>(false, true, true, false, true); },
         {small(2), fill(&GetTimelineSfxBarFill, 0), small(1)},
         {kStart, kBody, kEnd}},
        {"leaving effect has no right cap",
         [] { return std::make_unique<CSfxUnit>(true, true, true, true, false); },
         {smallLight(0), fill(&GetTimelineSfxBarFill, 1), smallLight(2)},
         {kStart, kBody, kEnd}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CBase> selector = c.make();
        // The part number also indexes the case's arrays, so the enumerators have to run from 0 to
        // 2, left to right.
        for (int part = kLeftEnd; part <= kRightEnd; ++part) {
            EXPECT_TRUE(SamePixels(selector->GetPartImage(part), c.parts[part]())) << "part " << part;
            EXPECT_EQ(selector->GetPartState(part), c.codes[part]) << "part " << part;
        }
        EXPECT_TRUE(SamePixels(selector->GetKindIcon(), c.parts[kMiddle]()));
        // A part number past the right end must give an invalid image and the body code.
        EXPECT_FALSE(selector->GetPartImage(3).IsOk());
        EXPECT_EQ(selector->GetPartState(3), kBody);
    }
}

TEST(TimelineFontTest, RulerDigitsAskForNoAntialiasingInAVersionZeroDescription)
{
    struct SCase
    {
        const char* description;
        const char* expected;
    };
    // The thirteenth field is the one rewritten: 5 becomes 3 in the first case, and the second
    // shows that thirteen fields are enough.
    const SCase cases[] = {
        {"0;-11;0;0;0;300;0;0;0;0;0;0;5;34;Segoe", "0;-11;0;0;0;300;0;0;0;0;0;0;3;34;Segoe"},
        {"0;-11;0;0;0;300;0;0;0;0;0;0;0", "0;-11;0;0;0;300;0;0;0;0;0;0;3"},
        // Too few fields, another version, a description of another form.
        {"0;-11;0;0;0;300;0;0;0;0;0;0", "0;-11;0;0;0;300;0;0;0;0;0;0"},
        {"1;-11;0;0;0;300;0;0;0;0;0;0;5;34;Segoe", "1;-11;0;0;0;300;0;0;0;0;0;0;5;34;Segoe"},
        {"Sans Light 8", "Sans Light 8"},
        {"", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(WithoutAntialiasing(c.description), c.expected) << c.description;
}

}  // namespace
