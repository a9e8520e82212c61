// Image billboards: one quad for a whole image, and tile grids with their
// borders, texture sizes, texture coordinates and shared corners.
#include "SceneTestSupport.h"

#include "scene3d/BillBoardShape.h"
#include "scene3d/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = wxZO3DVector;

// An image whose pixel (x, y) is (x mod 256, y mod 256, (x + y) mod 256).
wxImage Pattern(int w, int h)
{
    // The false argument leaves the new image's pixels uncleared, so the loops below have to write
    // every one. Neighbouring pixels differ, which exposes a shift by one, but columns or rows 256
    // apart look the same.
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, (unsigned char)(x % 256), (unsigned char)(y % 256), (unsigned char)((x + y) % 256));
    return image;
}

// Gives the expected colour without building an image, with the same formula as Pattern. The alpha
// is 255 because Pattern makes images without an alpha channel, which are drawn opaque.
Rgba PatternAt(int x, int y)
{
    return {x % 256, y % 256, (x + y) % 256, 255};
}

// Neither index is checked here, so a test has to make sure that the tile exists before it calls
// this. The result refers to the shape's own texture and is valid only as long as that texture is.
wxZO3DTexture& TextureOf(wxZO3DShape& shape, size_t tile)
{
    return *shape.GetPrimitives()[tile]->GetTextures()[0];
}

// Vertices run around the quad from the image's top left: 0 top left, 1 top right, 2 bottom right,
// 3 bottom left. T is 1 at the image's top and falls towards its bottom.
const V& TexCoord(wxZO3DShape& shape, size_t tile, size_t vertex)
{
    return shape.GetPrimitives()[tile]->GetVertices()[vertex].GetTexCoords()[0];
}

const V& Position(wxZO3DShape& shape, size_t tile, size_t vertex)
{
    return shape.GetPrimitives()[tile]->GetVertices()[vertex].GetPosition();
}

// A tile side of 256 with a border of 8 on both sides leaves 256 - 16 = 240 image pixels per tile.
// A width of 500 is therefore cut into 240 + 240 + 20, and a height of 100 fits into one row.
TEST(BillBoard, TileGridOfALargeImage)
{
    wxZO3DBillBoardShape board(nullptr);
    ASSERT_TRUE(board.SetImage(Pattern(500, 100), 3, 4, 256, 256, 8, 0, 0, 1, 1, 0));
    EXPECT_EQ(board.GetColumnCount(), 3);
    EXPECT_EQ(board.GetRowCount(), 1);
    ASSERT_EQ(board.GetPrimitives().size(), 3u);
    // The last tile is not padded to the full side: its 20 pixels and two borders make 36, for
    // which the next power of two is 64. In the same way the height is 100 + 16 = 116 in a texture
    // of 128.
    const struct {
        int imageWidth, textureWidth;
        float left, right;
    } tiles[] = {{256, 256, 0, 240}, {256, 256, 240, 480}, {36, 64, 480, 500}};
    for (size_t k = 0; k < 3; ++k) {
        wxZO3DTexture& texture = TextureOf(board, k);
        EXPECT_EQ(texture.GetWidth(), tiles[k].imageWidth) << k;
        EXPECT_EQ(texture.GetHeight(), 116) << k;
        EXPECT_EQ(wxZO3DTexture::GetTextureSide(texture.GetWidth()), tiles[k].textureWidth) << k;
        EXPECT_EQ(wxZO3DTexture::GetTextureSide(texture.GetHeight()), 128) << k;
        EXPECT_EQ(texture.GetWrapS(), 1);
        EXPECT_EQ(texture.GetResizeMode(), 0);
        EXPECT_TRUE(Position(board, k, 0).IsEqual(V(3 + tiles[k].left, 4, 0))) << k;
        EXPECT_TRUE(Position(board, k, 2).IsEqual(V(3 + tiles[k].right, 104, 0))) << k;
        // The border is left out of the quad: its coordinates start 8 pixels in.
        const float sS = float(tiles[k].imageWidth) / float(tiles[k].textureWidth), sT = 116.0f / 128.0f;
        // The expression reduces to 8 / textureWidth: 8 / 256 for the first two tiles and 8 / 64
        // for the last.
        EXPECT_FLOAT_EQ(TexCoord(board, k, 0).GetX(), 8 * sS / float(tiles[k].imageWidth));
        EXPECT_FLOAT_EQ(TexCoord(board, k, 0).GetY(), 1 - 8 * sT / 116);
        EXPECT_FLOAT_EQ(TexCoord(board, k, 2).GetX(), sS - 8 * sS / float(tiles[k].imageWidth));
        // The image fills only the upper 116 of the 128 texture rows, so the lower edge is at 1 -
        // 116 / 128 + 8 / 128 = 0.15625 and not near 0.
        EXPECT_FLOAT_EQ(TexCoord(board, k, 2).GetY(), 1 - sT + 8 * sT / 116);
    }
    // Neighbours meet at the same corner points.
    EXPECT_TRUE(Position(board, 0, 1).IsEqual(Position(board, 1, 0)));
    EXPECT_TRUE(Position(board, 1, 2).IsEqual(Position(board, 2, 3)));
    // The middle tile's image starts 8 pixels before its part of the image.
    const wxImage& middle = TextureOf(board, 1).GetImage();
    // Row 8 is the first row below the top border, and column 0 is image column 240 - 8 = 232. The
    // left border thus holds real pixels of the neighbouring tile and not a repeated edge.
    EXPECT_EQ(middle.GetRed(0, 8), 232);
    EXPECT_EQ(middle.GetRed(8, 8), 240);
    EXPECT_EQ(middle.GetRed(255, 8), (240 - 8 + 255) % 256);
    EXPECT_EQ(middle.GetGreen(0, 0), 0); // above the image: its top row repeated
    // Row 115 would be image row 115 - 8 = 107, which is past the end, so the last row, 99, is
    // repeated.
    EXPECT_EQ(middle.GetGreen(0, 115), 99);
}

// An image smaller than a tile gets a tile of its own size plus the borders, 10 + 16 = 26. Each
// tile pixel comes from the image pixel at its position minus 8, held within 0 to 9.
TEST(BillBoard, SmallImageGetsOneTileWithRepeatedEdges)
{
    wxImage image = Pattern(10, 10);
    image.InitAlpha();
    // x * 10 + y gives each of the 100 pixels its own alpha from 0 to 99, so a wrongly copied
    // alpha cannot match by chance.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.SetAlpha(x, y, (unsigned char)(x * 10 + y));
    wxZO3DBillBoardShape board(nullptr);
    ASSERT_TRUE(board.SetImage(image, 0, 0, 256, 256, 8, 1, 1, 1, 1, 0));
    ASSERT_EQ(board.GetPrimitives().size(), 1u);
    const wxImage& tile = TextureOf(board, 0).GetImage();
    ASSERT_EQ(tile.GetWidth(), 26);
    ASSERT_EQ(tile.GetHeight(), 26);
    ASSERT_TRUE(tile.HasAlpha());
    EXPECT_TRUE(TextureOf(board, 0).HasTransparency());
    // Tile position and the image position expected there. For (12, 20) the column is 12 - 8 = 4,
    // while the row 20 - 8 = 12 is past the end and becomes 9.
    const struct {
        int tx, ty, ix, iy;
    } samples[] = {{0, 0, 0, 0}, {8, 8, 0, 0}, {25, 25, 9, 9}, {3, 12, 0, 4}, {12, 20, 4, 9}, {17, 17, 9, 9}};
    for (const auto& s : samples) {
        EXPECT_EQ(tile.GetRed(s.tx, s.ty), image.GetRed(s.ix, s.iy)) << s.tx << "," << s.ty;
        EXPECT_EQ(tile.GetBlue(s.tx, s.ty), image.GetBlue(s.ix, s.iy)) << s.tx << "," << s.ty;
        EXPECT_EQ(tile.GetAlpha(s.tx, s.ty), image.GetAlpha(s.ix, s.iy)) << s.tx << "," << s.ty;
    }
    // The quad keeps the image's size of 10 although the texture image is 26 wide: borders never
    // enlarge what is drawn.
    EXPECT_TRUE(Position(board, 0, 2).IsEqual(V(10, 10, 0)));

    // Without fading, a mask colour is handed on to the tile as a mask and is not turned into
    // alpha.
    wxImage masked = Pattern(4, 4);
    masked.SetMaskColour(1, 2, 3);
    wxZO3DBillBoardShape maskedBoard(nullptr);
    ASSERT_TRUE(maskedBoard.SetImage(masked, 0, 0, 256, 256, 8, 0, 0, 1, 1, 0));
    const wxImage& maskedTile = TextureOf(maskedBoard, 0).GetImage();
    EXPECT_TRUE(maskedTile.HasMask());
    EXPECT_EQ(maskedTile.GetMaskBlue(), 3);
}

TEST(BillBoard, FadingEdgesAreTransparentBeyondTheImageOnly)
{
    const int fade = wxZO3DTexture::kWrapFade;
    // A large image: the middle tile's left and right borders hold its
    // neighbours' pixels, opaque; above and below the image they fade.
    wxZO3DBillBoardShape board(nullptr);
    ASSERT_TRUE(board.SetImage(Pattern(500, 100), 0, 0, 256, 256, 8, 1, 0, fade, fade, 0));
    ASSERT_EQ(board.GetPrimitives().size(), 3u);
    const wxImage& middle = TextureOf(board, 1).GetImage();
    ASSERT_TRUE(middle.HasAlpha());
    EXPECT_TRUE(TextureOf(board, 1).HasTransparency());
    EXPECT_EQ(TextureOf(board, 1).GetWrapS(), fade);
    // Column 0 is image column 232 and column 255 is 487, both inside the image. Image rows 0 to
    // 99 lie at tile rows 8 to 107, so 7 and 108 are the first rows outside.
    const struct
    {
        int x, y, alpha;
        const char* where;
    } middleCases[] = {
        {0, 8, 255, "the left neighbour's pixels"}, {255, 8, 255, "the right neighbour's pixels"},
        {100, 8, 255, "the image's top row"},       {100, 7, 0, "above the image"},
        {100, 107, 255, "the image's bottom row"},  {100, 108, 0, "below the image"},
    };
    for (const auto& c : middleCases)
        EXPECT_EQ(middle.GetAlpha(c.x, c.y), c.alpha) << c.where;
    EXPECT_EQ(middle.GetGreen(100, 0), 0) << "the top row's colour, faded";
    // This tile starts at image column 480, so its 20 pixels fill columns 8 to 27. Column 28 is
    // the first one past the image; it keeps the colour of column 499 so that filtering across the
    // edge brings in no foreign colour.
    const wxImage& last = TextureOf(board, 2).GetImage();
    EXPECT_EQ(last.GetAlpha(8 + 19, 50), 255) << "the image's last column";
    EXPECT_EQ(last.GetAlpha(8 + 20, 50), 0) << "right of the image";
    EXPECT_EQ(last.GetRed(8 + 20, 50), 499 % 256) << "the last column's colour, faded";

    // Fading one direction only; a mask colour turns into the alpha.
    wxImage masked = Pattern(4, 4);
    masked.SetMaskColour(1, 2, 3);
    // The pattern already has the mask colour at (1, 2); this adds a second masked pixel at (2,
    // 2), which the border of 8 moves to (10, 10) in the tile.
    masked.SetRGB(2, 2, 1, 2, 3);
    wxZO3DBillBoardShape sideways(nullptr);
    ASSERT_TRUE(sideways.SetImage(masked, 0, 0, 256, 256, 8, 0, 0, fade, wxZO3DTexture::kWrapClamp, 0));
    const wxImage& tile = TextureOf(sideways, 0).GetImage();
    ASSERT_TRUE(tile.HasAlpha());
    EXPECT_EQ(tile.GetAlpha(7, 9), 0) << "left of the image";
    EXPECT_EQ(tile.GetAlpha(9, 7), 255) << "above the image, not fading";
    EXPECT_EQ(tile.GetAlpha(10, 10), 0) << "the masked pixel";
    EXPECT_EQ(tile.GetAlpha(11, 9), 255) << "an image pixel";
}

TEST(BillBoard, TileSidesThatLeaveNoImagePixelsFail)
{
    // Two borders of 8 use up a side of 16 completely, and a side of 10 is 6 short. Either
    // direction alone makes the call fail, and the board is left without primitives or columns.
    for (int side : {16, 10}) {
        wxZO3DBillBoardShape board(nullptr);
        EXPECT_FALSE(board.SetImage(Pattern(20, 20), 0, 0, side, 256, 8, 0, 0, 1, 1, 0)) << side;
        EXPECT_FALSE(board.SetImage(Pattern(20, 20), 0, 0, 256, side, 8, 0, 0, 1, 1, 0)) << side;
        EXPECT_TRUE(board.GetPrimitives().empty());
        EXPECT_EQ(board.GetColumnCount(), 0);
    }
    wxZO3DBillBoardShape board(nullptr);
    EXPECT_TRUE(board.SetImage(wxImage(), 0, 0, 256, 256, 8, 0, 0, 1, 1, 0)); // nothing to cut
    EXPECT_TRUE(board.GetPrimitives().empty());
}

// AddTile puts the whole image on one quad without borders. Unstretched, a coordinate spans quad
// size / image size: 100 / 64 = 1.5625 across, and from 1 down to 1 - 50 / 32 = -0.5625. Counting
// down from 1 is what puts a whole image at the top.
TEST(BillBoard, SingleQuadRepeatsFromTheTopLeftOrStretches)
{
    const struct {
        bool stretchX, stretchY;
        float right, top, bottom;
    } cases[] = {
        {false, false, 1.5625f, 1.0f, -0.5625f},
        {true, true, 1.0f, 1.0f, 0.0f},
        {true, false, 1.0f, 1.0f, -0.5625f},
    };
    for (const auto& c : cases) {
        wxZO3DBillBoardShape board(nullptr);
        ASSERT_TRUE(board.AddTile(Pattern(64, 32), 100, 50, -5, 7, c.stretchX, c.stretchY, 1, 0, 0, 0));
        ASSERT_EQ(board.GetPrimitives().size(), 1u);
        // Only SetImage builds a grid. The column count stays 0 here although there is a
        // primitive.
        EXPECT_EQ(board.GetColumnCount(), 0);
        EXPECT_EQ(TextureOf(board, 0).GetResizeMode(), 1);
        EXPECT_EQ(TextureOf(board, 0).GetMagFilter(), 1);
        // Each row holds x, y, S and T of one vertex, in vertex order.
        const float expected[4][4] = {{-5, 7, 0, c.top},
                                      {95, 7, c.right, c.top},
                                      {95, 57, c.right, c.bottom},
                                      {-5, 57, 0, c.bottom}};
        for (size_t v = 0; v < 4; ++v) {
            EXPECT_TRUE(Position(board, 0, v).IsEqual(V(expected[v][0], expected[v][1], 0))) << v;
            EXPECT_FLOAT_EQ(TexCoord(board, 0, v).GetX(), expected[v][2]) << v;
            EXPECT_FLOAT_EQ(TexCoord(board, 0, v).GetY(), expected[v][3]) << v;
        }
    }
}

TEST(BillBoard, PickingWorksOnTheGridCorners)
{
    wxZO3DWorld world;
    wxZO3DModel model(&world, nullptr);
    model.GetMatrix().SetTranslation(V(10, 20, 0));
    // The corners below are expected in world space, so the world matrix has to be brought up to
    // date after the translation.
    model.UpdateWorldMatrix();
    wxZO3DBillBoardShape grid(&model);
    // 300 is cut into 240 + 60 and 260 into 240 + 20, which makes two columns and two rows.
    ASSERT_TRUE(grid.SetImage(Pattern(300, 260), 0, 0, 256, 256, 8, 0, 0, 1, 1, 0));
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2);
    V c[4];
    grid.GetCorners(c[0], c[1], c[2], c[3]);
    const V expected[4] = {V(10, 20, 0), V(310, 20, 0), V(310, 280, 0), V(10, 280, 0)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(c[i].IsEqual(expected[i])) << i;
    EXPECT_TRUE(grid.GetCenter(false).IsEqual(V(160, 150, 0)));
    V hit;
    wxZO3DPrimitive* primitive = nullptr;
    ASSERT_TRUE(grid.HitTest(V(300, 270, 5), V(0, 0, -1), hit, primitive));
    EXPECT_TRUE(hit.IsEqual(V(300, 270, 0)));
    // The hit is at (290, 250) in the grid, inside the last tile, yet the first primitive is
    // reported: picking treats the grid as one rectangle and does not look for the tile.
    EXPECT_EQ(primitive, grid.GetPrimitives()[0].get());
    EXPECT_FALSE(grid.HitTest(V(5, 270, 5), V(0, 0, -1), hit, primitive));
    // The corners' x values are 10 and 310. With true all corners must lie on the normal's side of
    // the plane, so x = 100 fails; with false one such corner is enough.
    EXPECT_TRUE(grid.Test(V(0, 0, 0), V(1, 0, 0), true));
    EXPECT_FALSE(grid.Test(V(100, 0, 0), V(1, 0, 0), true));
    EXPECT_TRUE(grid.Test(V(100, 0, 0), V(1, 0, 0), false));
    // The tilted quad passes through z = 0 along y = 25 from x = 0 to 50, which runs into the
    // grid. The second one is beyond the grid's right edge at 310.
    EXPECT_TRUE(grid.Intersects(V(0, 0, 1), V(50, 0, 1), V(50, 50, -1), V(0, 50, -1)));
    EXPECT_FALSE(grid.Intersects(V(400, 0, 1), V(450, 0, 1), V(450, 50, -1), V(400, 50, -1)));

    // A single quad has no grid: its corners stay at the origin.
    wxZO3DBillBoardShape quad(&model);
    quad.AddTile(Pattern(8, 8), 50, 50, 0, 0, true, true, 0, 0, 0, 0);
    // The ray goes through the quad as placed, (10, 20) to (60, 70), but picking uses the grid
    // corners, which AddTile does not set.
    EXPECT_FALSE(quad.HitTest(V(20, 30, 5), V(0, 0, -1), hit, primitive));
    EXPECT_TRUE(quad.GetCenter(false).IsEqual(V(0, 0, 0)));
}

// The grids drawn through the headless context, y down as documents are.
class BillBoardDrawTest : public CSceneFixture
{
protected:
    int Width() const override { return 320; }
    int Height() const override { return 64; }
    bool YDown() const override { return true; }
};

TEST_F(BillBoardDrawTest, TilesShowTheirPartOfTheImagePixelForPixel)
{
    for (bool large : {true, false}) {
        // The large board of the first pass would otherwise still cover the place right of the
        // small image that is checked for background.
        root->GetChildren().clear();
        const int w = large ? 300 : 10, h = large ? 50 : 6;
        auto model = AddModel();
        auto board = AddShape<wxZO3DBillBoardShape>(*model);
        ASSERT_TRUE(board->SetImage(Pattern(w, h), -150, -25, 256, 256, 8, 0, 0, 1, 1, 0));
        EXPECT_EQ(board->GetColumnCount(), large ? 2 : 1);
        Prepare();
        Render();
        // Columns 238 to 241 lie on both sides of the seam between the tiles at 240, where a wrong
        // border or coordinate would show first. For the small image only 0, 1 and 9 remain.
        const int xs[] = {0, 1, 100, 238, 239, 240, 241, w - 1};
        const int ys[] = {0, 1, h / 2, h - 1};
        for (int x : xs) {
            if (x >= w)
                continue;
            // The image starts at (-150, -25), so the centre of its pixel (x, y) is at (x - 149.5,
            // y - 24.5).
            for (int y : ys)
                EXPECT_EQ(At(float(x) - 149.5f, float(y) - 24.5f), PatternAt(x, y)) << w << ": " << x << "," << y;
        }
        EXPECT_EQ(At(float(w) - 149.5f, 0.5f), (Rgba{0, 0, 0, 255})) << w;
        EXPECT_EQ(At(-150.5f, -24.5f), (Rgba{0, 0, 0, 255})) << w;
    }
}

// The quad holds 40 / 16 = 2.5 copies across and 20 / 8 = 2.5 down. The cut copies must be at the
// right and the bottom, so column 39 shows image column 7 and row 19 shows image row 3.
TEST_F(BillBoardDrawTest, RepeatedQuadStartsAWholeImageAtTheTopLeft)
{
    auto model = AddModel();
    auto board = AddShape<wxZO3DBillBoardShape>(*model);
    board->AddTile(Pattern(16, 8), 40, 20, -20, -10, false, false, 0, 0, 0, 0);
    Prepare();
    Render();
    for (int y : {0, 7, 8, 15, 19})
        for (int x : {0, 15, 16, 39})
            EXPECT_EQ(At(float(x) - 19.5f, float(y) - 9.5f), PatternAt(x % 16, y % 8)) << x << "," << y;
}

} // namespace
