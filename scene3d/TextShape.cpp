#include "scene3d/TextShape.h"

#include "platform/fonts/fontservice.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

// ---------------------------------------------------------------- font

wxZO3DFont::wxZO3DFont(std::shared_ptr<NFonts::CFontFace> face, int pixelHeight)
    : m_face(std::move(face))
    , m_pixelHeight(pixelHeight)
{
}

wxZO3DFont wxZO3DFont::FromFamily(const wxString& family, bool bold, bool italic, int pixelHeight)
{
    try {
        return wxZO3DFont(NFonts::CFontService::GetShared().FindFace(family.utf8_string(), bold, italic),
                          pixelHeight);
    } catch (const NFonts::CFontError&) {
        return wxZO3DFont(nullptr, pixelHeight);
    }
}

namespace {

// The em size the font layer is asked for; 0 when it cannot serve it.
int EmSize(const wxZO3DFont& font)
{
    const int size = std::abs(font.GetPixelHeight());
    if (!font.IsOk() || size < NFonts::kMinPixelSize || size > NFonts::kMaxPixelSize)
        return 0;
    return size;
}

std::u32string ToCodePoints(const wxString& text)
{
    std::u32string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        out.push_back(char32_t((*it).GetValue()));
    return out;
}

// Outline coordinates are taken to whole units of the 1024-pixel em, the
// nearest one with an exact half going down.
float ToWholeUnit(double v)
{
    return float(std::ceil(v - 0.5));
}

} // namespace

// ---------------------------------------------------------------- outlines

wxZO3DTextPolygonShape::wxZO3DTextPolygonShape(const wxZO3DTextPolygonShape& other)
    : wxZO3DPolygonShape(other)
{
}

wxZO3DTextPolygonShape* wxZO3DTextPolygonShape::Clone() const
{
    return new wxZO3DTextPolygonShape(*this);
}

wxZO3DTextPolygonShape& wxZO3DTextPolygonShape::Assign(const wxZO3DTextPolygonShape& other)
{
    if (&other != this)
        wxZO3DPolygonShape::Assign(other);
    return *this;
}

bool wxZO3DTextPolygonShape::SetText(const wxZO3DFont& font, const wxZO3DColor& colour, const wxString& text)
{
    m_font = font;
    m_colour.Assign(colour);
    m_text = text;
    const int size = EmSize(font);
    if (!size)
        return false;
    try {
        int x = 0;
        for (char32_t c : ToCodePoints(text)) {
            // A character without an outline still takes its place, so the
            // glyphs after a space are drawn where they belong.
            AddGlyph(font, c, x);
            x += font.GetFace()->GetTextExtent(std::u32string(1, c), size).width;
        }
    } catch (const NFonts::CFontError&) {
        return false;
    }
    for (const auto& primitive : GetPrimitives())
        primitive->SetColour(colour);
    return true;
}

bool wxZO3DTextPolygonShape::AddGlyph(const wxZO3DFont& font, char32_t character, int xOffset)
{
    m_points.clear();
    if (!font.IsOk())
        return false;
    const NFonts::SGlyphOutline outline = font.GetFace()->GetGlyphOutline(character);
    if (outline.status != NFonts::EGlyphStatus::Ok || outline.contours.empty())
        return false;

    wxZO3DMultiPolygonShape::ContourList contours;
    for (const auto& glyphContour : outline.contours) {
        auto contour = std::make_shared<wxZO3DMultiPolygonShape::Contour>();
        auto add = [&](float x, float y) {
            m_points.push_back(std::make_shared<wxZO3DVector>(x, y, 0.0f, 1.0f));
            contour->push_back(std::uint32_t(m_points.size() - 1));
        };
        float ax = ToWholeUnit(glyphContour.start.x), ay = ToWholeUnit(glyphContour.start.y);
        add(ax, ay);
        for (const auto& segment : glyphContour.segments) {
            const float cx = ToWholeUnit(segment.to.x), cy = ToWholeUnit(segment.to.y);
            if (segment.kind == NFonts::ESegmentKind::Line) {
                add(cx, cy);
            } else if (segment.kind == NFonts::ESegmentKind::Conic) {
                const float bx = ToWholeUnit(segment.control1.x), by = ToWholeUnit(segment.control1.y);
                for (int step = 1; step <= 8; ++step) {
                    const float t = float(step) / 8.0f, u = 1.0f - t;
                    add(u * u * ax + 2 * t * u * bx + t * t * cx, u * u * ay + 2 * t * u * by + t * t * cy);
                }
            } else {
                // Faces with cubic outlines are flattened as cubics.
                const float bx = ToWholeUnit(segment.control1.x), by = ToWholeUnit(segment.control1.y);
                const float dx = ToWholeUnit(segment.control2.x), dy = ToWholeUnit(segment.control2.y);
                for (int step = 1; step <= 8; ++step) {
                    const float t = float(step) / 8.0f, u = 1.0f - t;
                    add(u * u * u * ax + 3 * u * u * t * bx + 3 * u * t * t * dx + t * t * t * cx,
                        u * u * u * ay + 3 * u * u * t * by + 3 * u * t * t * dy + t * t * t * cy);
                }
            }
            ax = cx;
            ay = cy;
        }
        if (contour->size() > 1 && m_points[contour->front()]->IsEqual(*m_points[contour->back()]))
            contour->pop_back();
        contours.push_back(contour);
    }

    const size_t first = GetPrimitives().size();
    Tessellate(contours);
    // The glyph's own triangles go from outline units to pixels at its place.
    const float s = float(std::abs(font.GetPixelHeight())) / float(NFonts::kOutlineEm);
    for (size_t i = first; i < GetPrimitives().size(); ++i) {
        for (auto& vertex : GetPrimitives()[i]->GetVertices()) {
            wxZO3DVector& point = vertex.GetPosition();
            point.MultiplyAssign(s);
            point.SetX(point.GetX() + float(xOffset));
        }
    }
    m_points.clear();
    return true;
}

void wxZO3DTextPolygonShape::Tessellate(const wxZO3DMultiPolygonShape::ContourList& contours)
{
    CZO3DTessellation::SSettings settings;
    settings.nonZeroWithNormal = false;
    settings.combineFindsEqualPoint = false;
    CZO3DTessellation(*this, m_points, settings).Run(contours);
}

// ---------------------------------------------------------------- kept tiles

namespace {

// What a billboard's tiles depend on: the face, the em size, the text, the
// bits of the text and background colours, and the texture size limit as far
// as it changes the tile layout.
struct STextTilesKey
{
    const NFonts::CFontFace* face = nullptr;
    int size = 0;
    int maxTextureSize = 0;
    std::array<std::uint32_t, 8> colours{};
    std::u32string text;

    bool operator<(const STextTilesKey& other) const
    {
        return std::tie(face, size, maxTextureSize, colours, text) <
               std::tie(other.face, other.size, other.maxTextureSize, other.colours, other.text);
    }
};

STextTilesKey MakeTextTilesKey(const wxZO3DFont& font, int size, const std::u32string& text,
                               const wxZO3DColor& textColour, const wxZO3DColor& background)
{
    STextTilesKey key;
    key.face = font.GetFace().get();
    key.size = size;
    // Tiles are at most kTileSide a side: a limit that large or unknown yet
    // lays them out alike.
    const int limit = wxZO3DTexture::GetMaxTextureSize();
    const int side = wxZO3DBillBoardShape::kTileSide;
    key.maxTextureSize = limit == 0 || limit >= side ? side : limit;
    std::memcpy(key.colours.data(), textColour.GetData(), 4 * sizeof(float));
    std::memcpy(key.colours.data() + 4, background.GetData(), 4 * sizeof(float));
    key.text = text;
    return key;
}

// The tiles of the texts that live billboards of this thread show, for the
// next billboard of the same text. Nothing here keeps a texture alive: a
// text's tiles serve again only while every one of its textures is still
// held by some billboard, so a texture goes with the last billboard using
// it. Each thread keeps its own, so no texture is shared across threads.
class CKeptTextTiles
{
public:
    static CKeptTextTiles& OfThisThread()
    {
        thread_local CKeptTextTiles kept;
        return kept;
    }

    // Appends the kept tiles of the key to the shape; false when there are
    // none, or when some of their textures are gone.
    bool Take(const STextTilesKey& key, const wxZO3DFont& font, wxZO3DBillBoardShape& shape)
    {
        const auto found = m_texts.find(key);
        if (found == m_texts.end())
            return false;
        SText& kept = found->second;
        std::vector<std::shared_ptr<wxZO3DTexture>> textures;
        textures.reserve(kept.tiles.size());
        for (const STile& tile : kept.tiles)
            textures.push_back(tile.texture.lock());
        const bool live = std::all_of(textures.begin(), textures.end(), [](const auto& t) { return bool(t); });
        if (!live || kept.face.lock() != font.GetFace()) {
            m_texts.erase(found);
            return false;
        }
        for (size_t i = 0; i < kept.tiles.size(); ++i) {
            std::shared_ptr<wxZO3DPrimitive> tile = kept.tiles[i].layout->CloneFor(&shape);
            tile->GetTextures().push_back(textures[i]);
            shape.GetPrimitives().push_back(tile);
        }
        shape.SetColumnCount(kept.columns);
        shape.SetRowCount(kept.rows);
        return true;
    }

    // Keeps the shape's tiles from index first on, each with its one texture.
    void Keep(const STextTilesKey& key, const wxZO3DFont& font, const wxZO3DBillBoardShape& shape, size_t first)
    {
        const auto& primitives = const_cast<wxZO3DBillBoardShape&>(shape).GetPrimitives();
        SText kept;
        kept.face = font.GetFace();
        kept.columns = shape.GetColumnCount();
        kept.rows = shape.GetRowCount();
        for (size_t i = first; i < primitives.size(); ++i) {
            const auto& textures = primitives[i]->GetTextures();
            if (textures.size() != 1 || !textures.front())
                return;
            STile tile;
            tile.layout = primitives[i]->CloneFor(nullptr);
            tile.layout->GetTextures().clear();
            tile.texture = textures.front();
            kept.tiles.push_back(std::move(tile));
        }
        if (kept.tiles.empty())
            return;
        m_texts[key] = std::move(kept);
        if (m_texts.size() >= m_dropAt)
            DropUnused();
    }

private:
    struct STile
    {
        std::shared_ptr<wxZO3DPrimitive> layout;  // corners and texture coordinates, no texture
        std::weak_ptr<wxZO3DTexture> texture;
    };
    struct SText
    {
        std::weak_ptr<NFonts::CFontFace> face;
        std::vector<STile> tiles;
        int columns = 0;
        int rows = 0;
    };

    // Texts nobody shows any more go once the list has doubled, so that
    // dropping them costs little per text kept.
    void DropUnused()
    {
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            const SText& kept = it->second;
            const bool gone =
                kept.face.expired() || std::any_of(kept.tiles.begin(), kept.tiles.end(),
                                                   [](const STile& tile) { return tile.texture.expired(); });
            it = gone ? m_texts.erase(it) : std::next(it);
        }
        m_dropAt = std::max(kFirstDrop, 2 * m_texts.size());
    }

    static constexpr size_t kFirstDrop = 64;
    std::map<STextTilesKey, SText> m_texts;
    size_t m_dropAt = kFirstDrop;
};

} // namespace

// ---------------------------------------------------------------- billboard

wxZO3DTextBillBoardShape::wxZO3DTextBillBoardShape(const wxZO3DTextBillBoardShape& other)
    : wxZO3DBillBoardShape(other)
{
}

wxZO3DTextBillBoardShape* wxZO3DTextBillBoardShape::Clone() const
{
    return new wxZO3DTextBillBoardShape(*this);
}

wxZO3DTextBillBoardShape& wxZO3DTextBillBoardShape::Assign(const wxZO3DTextBillBoardShape& other)
{
    if (&other != this)
        wxZO3DBillBoardShape::Assign(other);
    return *this;
}

bool wxZO3DTextBillBoardShape::SetText(const wxZO3DFont& font, const wxZO3DColor& textColour, const wxString& text,
                                       const wxZO3DColor& background)
{
    m_background.Assign(background);
    return RenderText(font, textColour, text);
}

bool wxZO3DTextBillBoardShape::RenderText(const wxZO3DFont& font, const wxZO3DColor& textColour,
                                          const wxString& text)
{
    if (&font != &m_font)
        m_font = font;
    m_textColour.Assign(textColour);
    m_text = text;
    const int size = EmSize(font);
    if (!size)
        return false;
    const std::u32string codePoints = ToCodePoints(text);
    const STextTilesKey key = MakeTextTilesKey(font, size, codePoints, textColour, m_background);
    CKeptTextTiles& kept = CKeptTextTiles::OfThisThread();
    if (kept.Take(key, font, *this))
        return true;
    NFonts::SCoverageBitmap coverage;
    try {
        // The glyphs go onto the font's own baseline, where the movie's
        // outlines of them lie, not onto the whole pixel below it.
        const double ascent = font.GetFace()->GetFaceMetrics(size).ascent;
        coverage = font.GetFace()->RenderText(codePoints, size, std::ceil(ascent - 1e-9) - ascent);
    } catch (const NFonts::CFontError&) {
        return false;
    }
    if (coverage.IsEmpty())
        return true; // nothing to show

    const int w = coverage.width, h = coverage.height;
    const unsigned char Rt = textColour.GetRedByte(), Gt = textColour.GetGreenByte(), Bt = textColour.GetBlueByte();
    const unsigned char At = textColour.GetAlphaByte();
    const unsigned char Rg = m_background.GetRedByte(), Gg = m_background.GetGreenByte();
    const unsigned char Bg = m_background.GetBlueByte(), Ag = m_background.GetAlphaByte();
    const float textAlpha = textColour.GetAlpha();

    wxImage image(w, h, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            unsigned char* p = rgb + i * 3;
            const unsigned cov = coverage.GetAlpha(x, y);
            if (Ag != 0) {
                if (cov != 0) {
                    // The text over the background with the coverage as the text's opacity.
                    const float a = float(cov) / 255.0f * float(At);
                    const float r = (255.0f - a) * float(Ag);
                    const float total = a * 255.0f + r;
                    alpha[i] = (unsigned char)(total / 255.0f);
                    p[0] = (unsigned char)((a * 255.0f * Rt + r * Rg) / total);
                    p[1] = (unsigned char)((a * 255.0f * Gt + r * Gg) / total);
                    p[2] = (unsigned char)((a * 255.0f * Bt + r * Bg) / total);
                } else {
                    alpha[i] = Ag;
                    p[0] = Rg;
                    p[1] = Gg;
                    p[2] = Bg;
                }
            } else {
                alpha[i] = (unsigned char)std::clamp(textAlpha * float(cov) / 255.0f * 255.0f, 0.0f, 255.0f);
                p[0] = Rt;
                p[1] = Gt;
                p[2] = Bt;
            }
        }
    }
    const size_t first = GetPrimitives().size();
    if (!SetImage(image, 0, 0, kTileSide, kTileSide, kTileBorder, wxZO3DTexture::kNearest, wxZO3DTexture::kNearest,
                  wxZO3DTexture::kWrapClamp, wxZO3DTexture::kWrapClamp, wxZO3DTexture::kResizePad))
        return false;
    kept.Keep(key, font, *this, first);
    return true;
}

void wxZO3DTextBillBoardShape::Compile()
{
    PrepareDrawing();
    wxZO3DBillBoardShape::Compile();
}

void wxZO3DTextBillBoardShape::PrepareDrawing()
{
    UploadTextures();
}

void wxZO3DTextBillBoardShape::UploadTextures()
{
    for (const auto& primitive : GetPrimitives()) {
        for (auto& texture : primitive->GetTextures()) {
            if (!texture || texture->IsUploadedInCurrentContext())
                continue;
            // Building a shared texture again would take it from under the
            // billboards that drew with it (in display lists, by name).
            if (texture->GetTextureName() != 0 && texture.use_count() > 1)
                texture.reset(texture->Clone());
            texture->Upload();
        }
    }
}

void wxZO3DTextBillBoardShape::SetColour(const wxZO3DColor& colour)
{
    GetPrimitives().clear();
    const wxZO3DColor copy(colour); // the argument may be the stored colour
    RenderText(m_font, copy, m_text);
}
