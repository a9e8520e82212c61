/*
 * Shows an image as flat, textured quads in the plane z = 0. AddTile lays down one quad whose
 * texture may repeat, while SetImage cuts a large image into a grid of quads with overlapping
 * borders, stored row by row. The grid size is kept beside the primitives, and GetCorners needs
 * the two to agree to find the four outer corners in world space. Hit testing, the full centre,
 * the plane test and the quad intersection work from those corners and not from the single tiles.
 */
#include "scene3d/BillBoardShape.h"

#include "scene3d/Model.h"
#include "scene3d/Picking.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

wxZO3DBillBoardShape::wxZO3DBillBoardShape(wxZO3DModel* model)
    : wxZO3DShape(model)
{
}

// The grid size has to travel with the base part, since GetCorners compares it with the number of
// primitives.
wxZO3DBillBoardShape::wxZO3DBillBoardShape(const wxZO3DBillBoardShape& other)
    : wxZO3DShape(other)
    , m_columns(other.m_columns)
    , m_rows(other.m_rows)
{
}

// Returns a new object that the caller owns.
wxZO3DBillBoardShape* wxZO3DBillBoardShape::Clone() const
{
    return new wxZO3DBillBoardShape(*this);
}

wxZO3DBillBoardShape& wxZO3DBillBoardShape::Assign(const wxZO3DBillBoardShape& other)
{
    // Leaves before the display lists are deleted, so assigning a shape to itself keeps them.
    if (&other == this)
        return *this;
    DeleteDisplayLists();
    wxZO3DShape::Assign(other);
    m_columns = other.m_columns;
    m_rows = other.m_rows;
    return *this;
}

namespace {

wxZO3DVertex TexturedVertex(const wxZO3DVector& position, float u, float v)
{
    wxZO3DVertex vertex(position);
    vertex.GetTexCoords().emplace_back(u, v, 0.0f, 1.0f);
    return vertex;
}

wxZO3DVector Corner(float x, float y)
{
    return wxZO3DVector(x, y, 0.0f, 1.0f);
}

// Whether the image pixel is see-through by the image's mask colour.
bool IsMasked(const wxImage& image, const unsigned char* rgb)
{
    // Compares the colour alone; rgb must point to three bytes.
    return image.HasMask() && rgb[0] == image.GetMaskRed() && rgb[1] == image.GetMaskGreen() &&
           rgb[2] == image.GetMaskBlue();
}

// Makes the tile pixels that lie beyond the image's edges in a fading
// direction transparent, keeping their (repeated edge) colour so that
// filtering only lowers the coverage. The tile takes an alpha channel, into
// which a mask colour turns.
void FadeOutside(wxImage& tile, const wxImage& image, int x0, int y0, bool fadeS, bool fadeT)
{
    const int W = image.GetWidth(), H = image.GetHeight();
    const int tw = tile.GetWidth(), th = tile.GetHeight();
    const bool reachesS = fadeS && (x0 < 0 || x0 + tw > W);
    const bool reachesT = fadeT && (y0 < 0 || y0 + th > H);
    // Tiles that do not cross a fading edge are left alone and gain no alpha channel.
    if (!reachesS && !reachesT)
        return;
    // InitAlpha may be called only on an image without alpha. It also drops the tile's mask, so
    // the loop below asks the source image for the mask colour.
    if (!tile.HasAlpha()) {
        tile.InitAlpha();
        const unsigned char* rgb = tile.GetData();
        unsigned char* alpha = tile.GetAlpha();
        for (size_t i = 0, n = size_t(tw) * size_t(th); i < n; ++i)
            alpha[i] = IsMasked(image, rgb + 3 * i) ? 0 : 255;
    }
    unsigned char* alpha = tile.GetAlpha();
    for (int ty = 0; ty < th; ++ty) {
        // Tile coordinates are shifted by x0 and y0 to image coordinates. With a border of 1 the
        // first tile starts at -1, so its row 0 lies outside and its row 1 is the image's first
        // row.
        const bool outsideT = reachesT && (y0 + ty < 0 || y0 + ty >= H);
        for (int tx = 0; tx < tw; ++tx)
            if (outsideT || (reachesS && (x0 + tx < 0 || x0 + tx >= W)))
                alpha[size_t(ty) * size_t(tw) + size_t(tx)] = 0;
    }
}

// The tile image: the part of the image at (left, top) of w × h pixels
// surrounded by border pixels of its neighbours, and by repeated edge pixels
// beyond the image's edges (transparent in a fading direction).
wxImage CutTile(const wxImage& image, int left, int top, int w, int h, int border, bool fadeS, bool fadeT)
{
    const int W = image.GetWidth(), H = image.GetHeight();
    const int tw = w + 2 * border, th = h + 2 * border;
    wxImage tile(tw, th, true);
    if (image.HasMask())
        tile.SetMaskColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue());
    const bool alpha = image.HasAlpha();
    if (alpha)
        tile.InitAlpha();
    const unsigned char* srcRgb = image.GetData();
    const unsigned char* srcAlpha = alpha ? image.GetAlpha() : nullptr;
    unsigned char* rgb = tile.GetData();
    unsigned char* a = alpha ? tile.GetAlpha() : nullptr;
    // Columns of the tile that lie inside the image are copied as one run.
    const int x0 = left - border;
    // The run holds the tile columns that exist in the image. For an image 100 wide, left = 64, w
    // = 36 and border = 1, the tile is 38 wide and x0 is 63: the run is 0 to 36, and column 37
    // repeats image column 99.
    const int runStart = std::max(0, -x0);
    const int runEnd = std::min(tw, W - x0);
    for (int ty = 0; ty < th; ++ty) {
        // Rows above or below the image take the nearest edge row, so border rows have real
        // colours to filter with.
        const int sy = std::clamp(top - border + ty, 0, H - 1);
        const size_t srcRow = size_t(sy) * size_t(W);
        const size_t dstRow = size_t(ty) * size_t(tw);
        if (runEnd > runStart) {
            std::memcpy(rgb + (dstRow + size_t(runStart)) * 3, srcRgb + (srcRow + size_t(x0 + runStart)) * 3,
                        size_t(runEnd - runStart) * 3);
            if (a)
                std::memcpy(a + dstRow + size_t(runStart), srcAlpha + srcRow + size_t(x0 + runStart),
                            size_t(runEnd - runStart));
        }
        for (int tx = 0; tx < tw; ++tx) {
            if (tx >= runStart && tx < runEnd)
                continue;
            const int sx = std::clamp(x0 + tx, 0, W - 1);
            std::memcpy(rgb + (dstRow + size_t(tx)) * 3, srcRgb + (srcRow + size_t(sx)) * 3, 3);
            if (a)
                a[dstRow + size_t(tx)] = srcAlpha[srcRow + size_t(sx)];
        }
    }
    // Comes last, because it clears alpha over finished pixels and needs the repeated colours in
    // place.
    FadeOutside(tile, image, x0, top - border, fadeS, fadeT);
    return tile;
}

} // namespace

bool wxZO3DBillBoardShape::AddTile(const wxImage& image, float width, float height, float x, float y,
                                   bool stretchX, bool stretchY, int magFilter, int minFilter, int wrapS, int wrapT)
{
    const float iw = float(image.IsOk() ? image.GetWidth() : 0);
    const float ih = float(image.IsOk() ? image.GetHeight() : 0);
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(image);
    texture->SetMagFilter(magFilter);
    texture->SetMinFilter(minFilter);
    texture->SetWrapS(wrapS);
    texture->SetWrapT(wrapT);
    // The coordinates below count whole images from 0 to 1 and do not ask for a texture scale as
    // SetImage does, so they count on this mode.
    texture->SetResizeMode(wxZO3DTexture::kResizeScale);

    const float x0 = x, x1 = x + width, y0 = y, y1 = y + height;
    // An empty image has nothing to repeat: it is stretched (and shows nothing).
    float o = 0.0f, top = 1.0f, right = 1.0f;
    if (!stretchY && ih > 0.0f) {
        // Shifts the repeats so that a whole image starts at the y0 edge and the cut one ends at
        // y1. With a height of 250 and an image of 100 the remainder is 50, so o = -0.5 and top =
        // 2.0: two and a half images.
        const long long h = (long long)height, i = (long long)ih;
        o = -float(h % i) / ih;
        top = height / ih + o;
    }
    if (!stretchX && iw > 0.0f)
        right = width / iw;

    auto quad = std::make_shared<wxZO3DPolygonPrimitive>(this);
    auto& vertices = quad->GetVertices();
    // The order of the corners is the same in SetImage, and GetCorners picks vertices by these
    // indexes.
    vertices.push_back(TexturedVertex(Corner(x0, y0), 0.0f, top));
    vertices.push_back(TexturedVertex(Corner(x1, y0), right, top));
    vertices.push_back(TexturedVertex(Corner(x1, y1), right, o));
    vertices.push_back(TexturedVertex(Corner(x0, y1), 0.0f, o));
    quad->GetTextures().push_back(texture);
    GetPrimitives().push_back(quad);
    return true;
}

bool wxZO3DBillBoardShape::SetImage(const wxImage& image, float x, float y, int maxWidth, int maxHeight,
                                    int border, int magFilter, int minFilter, int wrapS, int wrapT, int resizeMode)
{
    // A tile must hold at least one image pixel inside its border.
    if (maxWidth - 2 * border <= 0 || maxHeight - 2 * border <= 0 || border < 0)
        return false;
    // An invalid image counts as empty: there are no rows or columns, no quad is added and the
    // call still succeeds.
    const int W = image.IsOk() ? image.GetWidth() : 0;
    const int H = image.IsOk() ? image.GetHeight() : 0;
    int tw = maxWidth - 2 * border, th = maxHeight - 2 * border;
    // With maxWidth 66 and border 1 a tile carries 64 pixels; an image 100 wide needs 2 columns,
    // the last one 36 wide.
    const int cols = int(std::ceil(double(W) / double(tw)));
    const int rows = int(std::ceil(double(H) / double(th)));
    // Must follow the division above, because an empty image turns the tile size into 0.
    tw = std::min(tw, W);
    th = std::min(th, H);

    using Points = std::vector<wxZO3DVector>;
    // The corner points of the current row, one more than there are columns. The lower points
    // become the upper ones of the next row, so neighbouring quads share exactly equal positions
    // and no gap opens between them.
    Points top, bottom;
    for (int r = 0; r < rows; ++r) {
        const int rh = r == rows - 1 ? H - th * (rows - 1) : th;
        if (r > 0) {
            top = bottom;
            bottom.clear();
        }
        for (int k = 0; k < cols; ++k) {
            const int cw = k == cols - 1 ? W - tw * (cols - 1) : tw;
            if (k == 0) {
                if (r == 0)
                    top.push_back(Corner(x, y));
                bottom.push_back(Corner(x, y + float(th * r + rh)));
            }
            if (r == 0)
                top.push_back(Corner(x + float(tw * k + cw), y));
            bottom.push_back(Corner(x + float(tw * k + cw), y + float(th * r + rh)));

            auto texture = std::make_shared<wxZO3DTexture>();
            texture->SetImage(CutTile(image, tw * k, th * r, cw, rh, border, wrapS == wxZO3DTexture::kWrapFade,
                                      wrapT == wxZO3DTexture::kWrapFade));
            texture->SetMagFilter(magFilter);
            texture->SetMinFilter(minFilter);
            texture->SetWrapS(wrapS);
            texture->SetWrapT(wrapT);
            texture->SetResizeMode(resizeMode);
            // Read after the image and the resize mode are set, as the scale belongs to that
            // texture.
            const float sS = texture->GetTexCoordScaleS();
            const float sT = texture->GetTexCoordScaleT();
            // Moves the coordinates inward past the border, which then serves filtering alone.
            // With scale 1, 64 pixels and border 1 the quad shows 1/66 to 65/66.
            const float uB = float(border) * sS / float(cw + 2 * border);
            const float vB = float(border) * sT / float(rh + 2 * border);

            auto quad = std::make_shared<wxZO3DPolygonPrimitive>(this);
            auto& vertices = quad->GetVertices();
            vertices.push_back(TexturedVertex(top[size_t(k)], uB, 1.0f - vB));
            vertices.push_back(TexturedVertex(top[size_t(k) + 1], sS - uB, 1.0f - vB));
            vertices.push_back(TexturedVertex(bottom[size_t(k) + 1], sS - uB, 1.0f - sT + vB));
            vertices.push_back(TexturedVertex(bottom[size_t(k)], uB, 1.0f - sT + vB));
            quad->GetTextures().push_back(texture);
            GetPrimitives().push_back(quad);
        }
    }
    // Stored after all tiles are in place; the early return for a bad border leaves the former
    // grid size.
    m_columns = cols;
    m_rows = rows;
    return true;
}

// Leaves the four outputs untouched when there is no model or the grid does not match the
// primitives, so callers must be able to live with the values they passed in.
void wxZO3DBillBoardShape::GetCorners(wxZO3DVector& c0, wxZO3DVector& c1, wxZO3DVector& c2, wxZO3DVector& c3)
{
    wxZO3DModel* model = GetModel();
    auto& tiles = GetPrimitives();
    if (!model || tiles.empty() || m_columns <= 0 || m_rows <= 0
        || tiles.size() != size_t(m_columns) * size_t(m_rows))
        return;
    auto position = [&](size_t tile, size_t vertex) -> const wxZO3DVector* {
        auto& vertices = tiles[tile]->GetVertices();
        return vertex < vertices.size() ? &vertices[vertex].GetPosition() : nullptr;
    };
    const size_t cols = size_t(m_columns), rows = size_t(m_rows);
    // Takes the outer vertex of each corner tile. In a grid of 2 columns and 3 rows these are
    // tiles 0, 1, 5 and 4 with vertices 0, 1, 2 and 3.
    const wxZO3DVector* p[4] = {position(0, 0), position(cols - 1, 1), position(tiles.size() - 1, 2),
                                position(cols * (rows - 1), 3)};
    wxZO3DVector* out[4] = {&c0, &c1, &c2, &c3};
    const wxZO3DMatrix& world = model->GetWorldMatrix();
    // The transform is skipped when the world matrix equals a default one.
    const bool moved = world.IsNotEqual(wxZO3DMatrix());
    for (int i = 0; i < 4; ++i) {
        if (!p[i])
            continue;
        out[i]->Assign(moved ? world.Transform(*p[i]) : *p[i]);
    }
}

bool wxZO3DBillBoardShape::HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                                   wxZO3DPrimitive*& primitive)
{
    wxZO3DVector c[4];
    GetCorners(c[0], c[1], c[2], c[3]);
    // A zero cross product means the corners span no area. This also catches corners that
    // GetCorners left unset, before a normal is computed from them.
    if (c[1].Subtract(c[0]).Cross(c[2].Subtract(c[0])).LengthSquared() == 0.0f)
        return false;
    wxZO3DVector normal, hit;
    TriangleNormal(c[0], c[1], c[2], normal);
    if (!IntersectRayPlane(c[0], normal, origin, direction, hit) || !PointInQuad(hit, c[0], c[1], c[2], c[3]))
        return false;
    // The outputs change only on a hit. The first primitive stands for the whole grid, whichever
    // tile was struck.
    point.Assign(hit);
    if (!GetPrimitives().empty())
        primitive = GetPrimitives().front().get();
    return true;
}

// The short form is left to the base class; otherwise the result is the mean of the four outer
// corners, independent of the number of tiles.
wxZO3DVector wxZO3DBillBoardShape::GetCenter(bool firstOnly)
{
    if (firstOnly)
        return wxZO3DShape::GetCenter(true);
    wxZO3DVector c[4];
    GetCorners(c[0], c[1], c[2], c[3]);
    wxZO3DVector sum;
    for (const auto& corner : c)
        sum.AddAssign(corner);
    return sum.Divide(4.0f);
}

bool wxZO3DBillBoardShape::Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    wxZO3DVector c[4];
    GetCorners(c[0], c[1], c[2], c[3]);
    // A corner lying exactly on the plane does not count as in front, since the side must be
    // greater than 0.
    return PassesPlaneTest(c, all, [&](const wxZO3DVector& p) { return PlaneSide(planePoint, planeNormal, p) > 0; });
}

bool wxZO3DBillBoardShape::Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                      const wxZO3DVector& q3)
{
    wxZO3DVector c[4];
    GetCorners(c[0], c[1], c[2], c[3]);
    return QuadIntersectsQuad(q0, q1, q2, q3, c[0], c[1], c[2], c[3]);
}
