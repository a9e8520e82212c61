// The page drawn as played follows the player of the document's target: a
// shape blurring in is blurred only where the player has filters (SWF 8 on),
// and a picture between pixels is smoothed only there; before, its texels
// are sampled at the nearest.
#include "EffectTestSupport.h"
#include "EngineTestSupport.h"

#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"
#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using zowx::geom::CPointF;

namespace
{

const int kBlurIn = 0x46517136;
const int kFrames = 8;
const int kSide = 200;
const unsigned char kRed[3] = {255, 0, 0};
const unsigned char kGreen[3] = {0, 255, 0};

// A 4 x 4 checker of red and green.
wxImage Checker()
{
    wxImage image(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const unsigned char* c = (x + y) % 2 ? kRed : kGreen;
            image.SetRGB(x, y, c[0], c[1], c[2]);
        }
    return image;
}

struct SPlayedDocument : STestDocument
{
    SPlayedDocument()
    {
        root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
        page->SetBool(NPropId::kPageAutoFrameCount, false);
        page->SetInt(NPropId::kFrameCount, kFrames);
        auto rect = Add<CZoRectItem>(60, 60, 60, 40);
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetSingleColor(static_cast<int>(0xFF3060E0u));
        rect->SetFrameCount(kFrames);
        AddEffectUnit(rect, kBlurIn, 0, kFrames, wxSize(kSide, kSide));
        // Ten scene units a texel, its corners between pixels.
        auto picture = Add<CZoImageItem>(140.3, 140.6, 40, 40);
        picture->SetImage(Checker());
        picture->SetSize(CPointF(40, 40));
        picture->SetFrameCount(kFrames);
        root->LinkChildrenToRoot();
    }
};

// Whether any pixel of the rectangle is neither red nor green.
bool HasBlendedColours(const wxImage& image, const wxRect& area)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            const unsigned char* rgb = image.GetData() + (y * image.GetWidth() + x) * 3;
            if (!std::equal(rgb, rgb + 3, kRed) && !std::equal(rgb, rgb + 3, kGreen))
                return true;
        }
    return false;
}

TEST(PlayedPage, BlurAndSmoothPicturesOnlyWhereTheTargetPlayerHasThem)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    CShippedEffects effects;
    if (!GetEffectById(kBlurIn))
        GTEST_SKIP() << "the motion plug-in is not built";
    SPlayedDocument doc;
    // The stored target, and whether its player has filters and smoothing.
    const std::tuple<int, bool> cases[] = {{11, false}, {20, false}, {70, false}, {80, true}, {90, true}};
    for (const auto& [target, filters] : cases) {
        SCOPED_TRACE(target);
        doc.root->SetInt(NPropId::kFlashVersion, target);
        wxImage image;
        NImageBuilder::RenderPageToImage(image, doc.root, CPointF(kSide, kSide), false, 0, 0, doc.root, doc.page, 2,
                                         true);
        ASSERT_TRUE(image.IsOk());
        // Just left of the rectangle (30..90 x 40..80): blurred in or white.
        const bool tinted = image.GetRed(27, 60) < 250;
        EXPECT_EQ(tinted, filters);
        // Inside the picture (120.3..160.3 x 120.6..160.6), clear of its edges.
        EXPECT_EQ(HasBlendedColours(image, wxRect(122, 122, 37, 37)), filters);
    }
}

}  // namespace
