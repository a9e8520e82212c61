// Pages built headless and drawn by the off-screen canvas: pixels at chosen
// points, thumbnails and library icons. The pictures are saved as PNG files
// in the build tree.
#include "EngineTestSupport.h"

#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"

#include <wx/filename.h>

#include <array>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

typedef std::array<int, 4> Rgba;

Rgba PixelOf(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

void Save(const wxImage& image, const wxString& name)
{
    const wxString folder = QZ_ENGINE_PNG_DIR;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    image.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

class PageImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        wxInitAllImageHandlers();
        ClearShapeCache();
    }
    void TearDown() override { ClearShapeCache(); }

    wxImage Render(STestDocument& doc, bool transparent, int frame = 0)
    {
        wxImage image;
        const ZoPageSize size = doc.root->GetPageSize();
        RenderPageToImage(image, doc.root, CPointF(size.first, size.second), transparent, 0, 0, doc.root, doc.page,
                          frame);
        return image;
    }

    void ExpectPixel(const wxImage& image, int x, int y, const Rgba& expected, const char* what, int tolerance = 2)
    {
        ASSERT_TRUE(image.IsOk()) << what;
        const Rgba actual = PixelOf(image, x, y);
        EXPECT_TRUE(Near(actual, expected, tolerance))
            << what << " at " << x << "," << y << ": " << actual[0] << " " << actual[1] << " " << actual[2] << " "
            << actual[3];
    }
};

} // namespace

TEST_F(PageImageTest, DefaultRectangleSitsInTheTopLeftQuarter)
{
    STestDocument doc;
    doc.Add<CZoRectItem>(50, 50);
    const wxImage image = Render(doc, false);
    Save(image, "rectangle");
    ASSERT_EQ(image.GetWidth(), 200);
    ExpectPixel(image, 50, 50, {125, 158, 192, 255}, "inside the rectangle");
    for (const auto& p : {std::array<int, 2>{150, 150}, {50, 150}, {150, 50}})
        ExpectPixel(image, p[0], p[1], {255, 255, 255, 255}, "outside");
    const wxImage clear = Render(doc, true);
    Save(clear, "rectangle_transparent");
    ASSERT_TRUE(clear.HasAlpha());
    EXPECT_EQ(clear.GetAlpha(50, 50), 255);
    EXPECT_EQ(clear.GetAlpha(150, 150), 0);
}
