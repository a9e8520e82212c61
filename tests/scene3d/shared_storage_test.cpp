// What scenes of many alike shapes share instead of holding copies: vertex
// blocks made only for textured or lit vertices, one vertex list for strips
// of equal points, one texture for billboards of the same text. Sharing must
// never let a change of one shape reach another, nor free what a shape draws.
#include "SceneTestSupport.h"

#include "platform/fonts/fontservice.h"
#include "scene3d/Canvas.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/SharedVertexLists.h"
#include "scene3d/TextShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using V = wxZO3DVector;

const Rgba kClear = {0, 0, 0, 0};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const Rgba kWhite = {255, 255, 255, 255};

// ---------------------------------------------------------------- vertices

TEST(VertexStorage, CoordinatesAndNormalsAreTheVertexOwnAcrossCopiesAndMoves)
{
    V point(1, 2, 3);
    point.SetFlag(1);
    wxZO3DVertex plain(point);
    const wxZO3DVertex& reading = plain;
    EXPECT_TRUE(reading.GetTexCoords().empty());
    EXPECT_FALSE(reading.HasTexCoords());
    EXPECT_TRUE(reading.GetNormal().IsEqual(V(0, 0, 0, 1)));

    wxZO3DVertex textured(point);
    textured.GetTexCoords().emplace_back(0.25f, 0.75f, 0.0f);
    textured.SetNormal(V(0, 0, 1));
    EXPECT_TRUE(textured.HasTexCoords());

    wxZO3DVertex copy(textured);
    copy.GetTexCoords().front().SetX(0.5f);
    copy.GetNormal().SetZ(-1);
    EXPECT_FLOAT_EQ(textured.GetTexCoords().front().GetX(), 0.25f);
    EXPECT_FLOAT_EQ(textured.GetNormal().GetZ(), 1);

    // Assigning a plain vertex drops the coordinates; assigning a textured one brings them.
    copy = plain;
    EXPECT_FALSE(copy.HasTexCoords());
    EXPECT_TRUE(std::as_const(copy).GetNormal().IsEqual(V(0, 0, 0, 1)));
    copy = textured;
    EXPECT_FLOAT_EQ(copy.GetTexCoords().front().GetY(), 0.75f);

    // A growing list moves its vertices: coordinates, normals and markers stay.
    std::vector<wxZO3DVertex> list;
    for (int i = 0; i < 50; ++i)
        list.push_back(i % 2 ? plain : textured);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].GetPosition().GetFlag(), 1) << i;
        EXPECT_EQ(list[i].HasTexCoords(), i % 2 == 0) << i;
    }
    wxZO3DVertex moved(std::move(list.front()));
    EXPECT_FLOAT_EQ(moved.GetTexCoords().front().GetY(), 0.75f);
    EXPECT_FLOAT_EQ(moved.GetNormal().GetZ(), 1);
    EXPECT_EQ(moved.GetPosition().GetFlag(), 1);
}

// ---------------------------------------------------------------- vertex lists

wxZO3DCanvas::PointList Points(std::initializer_list<std::array<float, 2>> points)
{
    wxZO3DCanvas::PointList list;
    for (const auto& p : points)
        list.push_back(std::make_shared<V>(p[0], p[1], 0.0f));
    return list;
}

const wxZO3DPrimitive::VertexList& ListOf(const wxZO3DPrimitive& primitive)
{
    return primitive.GetVertices();
}

TEST(SharedVertexLists, StripsOfEqualPointsShareAListThatNoChangeReaches)
{
    const auto points = Points({{0, 0}, {0, 4}, {4, 0}, {4, 4}, {8, 0}, {8, 4}});
    auto moved = Points({{0, 0}, {0, 4}, {4, 0}, {4, 4}, {8, 0}, {8, 5}});
    auto marked = Points({{0, 0}, {0, 4}, {4, 0}, {4, 4}, {8, 0}, {8, 4}});
    marked[2]->SetFlag(1);
    auto withGap = points;
    withGap.insert(withGap.begin() + 3, nullptr);

    wxZO3DQuadStripPrimitive a(nullptr), b(nullptr), c(nullptr), d(nullptr), e(nullptr);
    a.SetSharedVertices(points);
    b.SetSharedVertices(points);
    c.SetSharedVertices(moved);
    d.SetSharedVertices(marked);
    e.SetSharedVertices(withGap); // empty entries are left out, as the canvas does
    EXPECT_TRUE(a.HasSharedVertices());
    EXPECT_EQ(&ListOf(a), &ListOf(b));
    EXPECT_EQ(&ListOf(a), &ListOf(e));
    EXPECT_NE(&ListOf(a), &ListOf(c));
    EXPECT_NE(&ListOf(a), &ListOf(d));
    ASSERT_EQ(ListOf(d).size(), 6u);
    EXPECT_EQ(ListOf(d)[2].GetPosition().GetFlag(), 1);
    EXPECT_EQ(ListOf(a)[2].GetPosition().GetFlag(), 0);
    EXPECT_TRUE(ListOf(c)[5].GetPosition().IsEqual(V(8, 5, 0)));

    // Colouring makes a coloured list, shared in turn by strips coloured alike.
    wxZO3DColor red(1, 0, 0, 1);
    red.SetFlag(1);
    a.SetColour(red);
    EXPECT_FLOAT_EQ(ListOf(b)[2].GetColour().GetGreen(), 1); // b keeps white
    EXPECT_FLOAT_EQ(ListOf(a)[2].GetColour().GetGreen(), 0);
    EXPECT_EQ(ListOf(a)[2].GetColour().GetFlag(), 1);
    EXPECT_FLOAT_EQ(ListOf(a)[1].GetColour().GetGreen(), 1); // not a colour vertex of a quad strip
    b.SetColour(red);
    EXPECT_EQ(&ListOf(a), &ListOf(b));
    b.SetColour(wxZO3DColor(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(ListOf(a)[2].GetColour().GetBlue(), 0);
    EXPECT_FLOAT_EQ(ListOf(b)[2].GetColour().GetBlue(), 1);
    // Another kind marks other vertices with the colour: its list is its own.
    wxZO3DTriangleStripPrimitive strip(nullptr);
    strip.SetSharedVertices(points);
    strip.SetColour(red);
    EXPECT_FLOAT_EQ(ListOf(strip)[3].GetColour().GetGreen(), 0);
    EXPECT_FLOAT_EQ(ListOf(a)[3].GetColour().GetGreen(), 1);

    // A change through the accessor gives the strip a copy of its own.
    b.SetColour(red);
    std::unique_ptr<wxZO3DPrimitive> clone(b.Clone());
    EXPECT_EQ(&ListOf(*clone), &ListOf(a));
    clone->GetVertices()[0].GetPosition().SetX(-1);
    EXPECT_FALSE(clone->HasSharedVertices());
    b.GetVertices()[1].SetColour(wxZO3DColor(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(ListOf(a)[0].GetPosition().GetX(), 0);
    EXPECT_FLOAT_EQ(ListOf(a)[1].GetColour().GetRed(), 1);
    EXPECT_FLOAT_EQ(ListOf(*clone)[0].GetPosition().GetX(), -1);
    EXPECT_FLOAT_EQ(ListOf(*clone)[1].GetColour().GetRed(), 1);

    // A new strip of the points finds the list a still holds, never a changed copy.
    wxZO3DQuadStripPrimitive f(nullptr);
    f.SetSharedVertices(points);
    EXPECT_TRUE(NZO3DSharedVertexLists::AreEqual(ListOf(f), ListOf(e)));
    EXPECT_EQ(&ListOf(f), &ListOf(e));
}

// A raster canvas of 80 × 64 whose renders show scene point (x + 0.5, y + 0.5)
// at pixel (x, y).
class SharedDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        const int size[2] = {80, 64};
        canvas = std::make_unique<wxZO3DGLRasterCanvas>(size);
    }
    Rgba At(int x, int y)
    {
        wxImage image;
        canvas->RenderToImage(image, 0, 0, 80, 64, true);
        EXPECT_TRUE(image.IsOk());
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.GetAlpha(x, y)};
    }
    wxZO3DPrimitive& PrimitiveOf(wxZO3DModel* model) { return *model->GetShapes()[0]->GetPrimitives()[0]; }

    std::unique_ptr<wxZO3DGLRasterCanvas> canvas;
};

TEST_F(SharedDrawTest, StripsSharingPointsDrawInTheirOwnColoursAndPlaces)
{
    const auto band = Points({{0, 0}, {0, 10}, {20, 0}, {20, 10}, {40, 0}, {40, 10}});
    wxZO3DModel* top = canvas->CreateQuadStrip(band);
    wxZO3DModel* bottom = canvas->CreateQuadStrip(band);
    canvas->SetModelColour(top, wxZO3DColor(1, 0, 0, 1));
    canvas->SetModelColour(bottom, wxZO3DColor(0, 0, 1, 1));
    canvas->SetModelTranslation(top, V(5, 5, 0));
    canvas->SetModelTranslation(bottom, V(30, 40, 0));
    canvas->UpdateScene();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(60, 45), kBlue);
    EXPECT_EQ(At(60, 10), kClear);

    // Recolouring one leaves the other as it was; both colours meet in one list again.
    canvas->SetModelColour(bottom, wxZO3DColor(1, 0, 0, 1));
    canvas->UpdateScene();
    EXPECT_EQ(&ListOf(PrimitiveOf(top)), &ListOf(PrimitiveOf(bottom)));
    EXPECT_EQ(At(60, 45), kRed);
    canvas->SetModelColour(top, wxZO3DColor(1, 1, 1, 1));
    canvas->UpdateScene();
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(60, 45), kRed);
}

// ---------------------------------------------------------------- text tiles

std::shared_ptr<NFonts::CFontFace> TestFace()
{
    static std::shared_ptr<NFonts::CFontFace> face = [] {
        NFonts::CFontService service;
        return service.LoadFaceFile(std::string(QZ_TEST_DATA_DIR) + "/fonts/DejaVuSans.ttf");
    }();
    return face;
}

std::shared_ptr<wxZO3DTexture> TextureOf(wxZO3DModel* model)
{
    return model->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0];
}

TEST_F(SharedDrawTest, LabelsOfOneTextShareATextureThatLastsWhileOneIsShown)
{
    const wxZO3DFont font(TestFace(), 24);
    const wxZO3DColor clear(0, 0, 0, 0);
    wxZO3DModel* first = canvas->CreateTextBillboard(font, wxZO3DColor(1, 0, 0, 1), "I", clear);
    wxZO3DModel* second = canvas->CreateTextBillboard(font, wxZO3DColor(1, 0, 0, 1), "I", clear);
    wxZO3DModel* blue = canvas->CreateTextBillboard(font, wxZO3DColor(0, 0, 1, 1), "I", clear);
    wxZO3DModel* other = canvas->CreateTextBillboard(font, wxZO3DColor(1, 0, 0, 1), "II", clear);
    ASSERT_TRUE(first && second && blue && other);
    EXPECT_EQ(TextureOf(first), TextureOf(second));
    EXPECT_NE(TextureOf(first), TextureOf(blue));
    EXPECT_NE(TextureOf(first), TextureOf(other));

    // The bar of the I, each label at its own place, from one texture built once.
    const NFonts::SGlyphMetrics bar = TestFace()->GetGlyphMetrics(U'I', 24);
    const int x = bar.left + bar.width / 2, y = bar.top + bar.height / 2;
    canvas->SetModelTranslation(first, V(0, 0, 0));
    canvas->SetModelTranslation(second, V(40, 0, 0));
    canvas->SetModelTranslation(blue, V(0, 32, 0));
    canvas->SetModelTranslation(other, V(40, 32, 0));
    canvas->UpdateScene();
    const unsigned name = TextureOf(first)->GetTextureName();
    EXPECT_NE(name, 0u);
    EXPECT_TRUE(TextureOf(first)->IsUploadedInCurrentContext());
    EXPECT_EQ(At(x, y), kRed);
    EXPECT_EQ(At(40 + x, y), kRed);
    EXPECT_EQ(At(x, 32 + y), kBlue);
    EXPECT_EQ(At(40 + x, 32 + y), kRed);
    EXPECT_EQ(At(20 + x, y), kClear);

    // Preparing one again builds nothing again under the other.
    second->GetShapes()[0]->PrepareDrawing();
    EXPECT_EQ(TextureOf(first)->GetTextureName(), name);
    EXPECT_EQ(TextureOf(first), TextureOf(second));

    // A shared texture that no longer matches what it was built from is not
    // built again in place: the billboard building it takes a copy of its own.
    TextureOf(second)->SetMagFilter(wxZO3DTexture::kNearest);
    second->GetShapes()[0]->PrepareDrawing();
    EXPECT_NE(TextureOf(first), TextureOf(second));
    EXPECT_EQ(TextureOf(first)->GetTextureName(), name);
    EXPECT_NE(TextureOf(second)->GetTextureName(), 0u);
    EXPECT_TRUE(TextureOf(second)->IsUploadedInCurrentContext());

    // The texture stays while a label shows it, and goes with the last one.
    wxZO3DModel* third = canvas->CreateTextBillboard(font, wxZO3DColor(1, 0, 0, 1), "I", clear);
    std::weak_ptr<wxZO3DTexture> shared = TextureOf(first);
    EXPECT_EQ(TextureOf(third), shared.lock());
    canvas->SetModelTranslation(third, V(20, 0, 0));
    canvas->RemoveModel(first);
    canvas->UpdateScene();
    EXPECT_EQ(At(20 + x, y), kRed);
    EXPECT_FALSE(shared.expired());
    canvas->RemoveModel(third);
    canvas->UpdateScene();
    EXPECT_TRUE(shared.expired());
    // The next label of the text renders it anew.
    wxZO3DModel* fourth = canvas->CreateTextBillboard(font, wxZO3DColor(1, 0, 0, 1), "I", clear);
    EXPECT_NE(TextureOf(fourth), TextureOf(second));
    canvas->UpdateScene();
    EXPECT_EQ(At(x, y), kRed);
}

TEST(TextureUpload, BuiltTexturesKnowWhenTheyNoLongerMatchTheirImage)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    NZoGL::CFramebuffer framebuffer;
    ASSERT_TRUE(framebuffer.Create(8, 8));
    ASSERT_TRUE(framebuffer.Bind());
    wxZO3DTexture texture;
    EXPECT_FALSE(texture.IsUploadedInCurrentContext());
    texture.SetImage(wxImage(4, 4, true));
    texture.Upload();
    EXPECT_TRUE(texture.IsUploadedInCurrentContext());
    const wxZO3DTexture copy(texture);
    EXPECT_FALSE(copy.IsUploadedInCurrentContext());
    texture.SetWrapS(wxZO3DTexture::kWrapClamp);
    EXPECT_FALSE(texture.IsUploadedInCurrentContext());
    texture.Upload();
    texture.SetImage(wxImage(2, 2, true));
    EXPECT_FALSE(texture.IsUploadedInCurrentContext());
}

} // namespace
