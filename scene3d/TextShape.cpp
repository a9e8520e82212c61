#include "scene3d/TextShape.h"

#include "platform/fonts/fontservice.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    NFonts::SCoverageBitmap coverage;
    try {
        coverage = font.GetFace()->RenderText(ToCodePoints(text), size);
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
    return SetImage(image, 0, 0, kTileSide, kTileSide, kTileBorder, wxZO3DTexture::kNearest, wxZO3DTexture::kNearest,
                    wxZO3DTexture::kWrapClamp, wxZO3DTexture::kWrapClamp, wxZO3DTexture::kResizePad);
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

void wxZO3DTextBillBoardShape::SetColour(const wxZO3DColor& colour)
{
    GetPrimitives().clear();
    const wxZO3DColor copy(colour); // the argument may be the stored colour
    RenderText(m_font, copy, m_text);
}
