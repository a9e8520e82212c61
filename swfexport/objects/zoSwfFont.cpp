/*
 * Collects the characters used from one font and writes them as font tags. AddGlyph measures a
 * character and turns its outline into a shape through ConvertGlyphOutline, which rounds points to
 * whole units and makes quadratics of cubic pieces. Define then writes shapes and character codes
 * in the order of m_glyphs, the order FindGlyph's indices refer to. Characters must be added
 * before Define, as later ones do not reach the tags. A device font skips the glyphs and is
 * written by name and style.
 */
#include "swfexport/objects/zoSwfFont.h"

#include "platform/fonts/fontservice.h"
#include "platform/swfkit/FSText.h"
#include "swfexport/objects/zoSwfShape.h"

#include <cmath>

namespace
{
    // The advance is measured at size x 1024 / 50 pixels: a size of 50 is the em of the outlines.
    const int kAdvanceSizeDivisor = 50;
    // Cubic pieces of CFF outlines become quadratics no further than this from them.
    const double kCubicTolerance = 1.0;

    // A font-unit coordinate rounded as 16.16 fixed point: (v + 0x7FFF) >> 16.
    int RoundUnit(double v)
    {
        // Exact halves go down: 2.5 gives 2 and -2.5 gives -3.
        const int64_t fixed = static_cast<int64_t>(std::llround(v * 65536.0));
        return static_cast<int>((fixed + 0x7FFF) >> 16);
    }

    struct SPoint
    {
        int x = 0;
        int y = 0;
    };

    SPoint Round(const NFonts::SOutlinePoint& p)
    {
        return SPoint{RoundUnit(p.x), RoundUnit(p.y)};
    }

    NFonts::SOutlinePoint Lerp(const NFonts::SOutlinePoint& a, const NFonts::SOutlinePoint& b, double t)
    {
        return NFonts::SOutlinePoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    // Adds a quadratic from the current point through control to end.
    void AddQuadratic(zoSwfPolygon& polygon, SPoint& at, const NFonts::SOutlinePoint& control,
                      const NFonts::SOutlinePoint& end)
    {
        const SPoint c = Round(control);
        const SPoint e = Round(end);
        // Deltas are taken between rounded absolute points, so rounding errors do not add up along
        // the contour. From (10, 10) through (20, 30) to (40, 10) it adds 10, 20 and 20, -20.
        polygon.AddCurve(c.x - at.x, c.y - at.y, e.x - c.x, e.y - c.y);
        at = e;
    }

    // A cubic as quadratics: pieces of equal parameter length, as many as keep
    // each within the tolerance.
    void AddCubic(zoSwfPolygon& polygon, SPoint& at, const NFonts::SOutlinePoint& p0,
                  const NFonts::SOutlineSegment& segment)
    {
        const NFonts::SOutlinePoint& p1 = segment.control1;
        const NFonts::SOutlinePoint& p2 = segment.control2;
        const NFonts::SOutlinePoint& p3 = segment.to;
        const double dx = p3.x - 3 * p2.x + 3 * p1.x - p0.x;
        const double dy = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
        // The distance between a cubic and its single quadratic is at most sqrt(3)/36 times this
        // third difference. Cutting into n pieces divides it by n cubed, hence the cube root: a
        // difference of length 600 gives about 28.9, so 4 pieces.
        const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::cbrt(error / kCubicTolerance))));
        for (int i = 0; i < pieces; ++i)
        {
            const double t0 = double(i) / pieces;
            const double t1 = double(i + 1) / pieces;
            // The piece's own control points by de Casteljau.
            const auto at_t = [&](double t) {
                // Three rounds of interpolation give the curve point; d and e, the last pair
                // before it, lie on the tangent there and serve the derivative.
                const auto a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
                const auto d = Lerp(a, b, t), e = Lerp(b, c, t);
                return std::make_pair(Lerp(d, e, t), std::make_pair(d, e));
            };
            const auto start = at_t(t0);
            const auto end = at_t(t1);
            const double h = t1 - t0;
            // Derivatives at the ends give the piece's inner control points.
            const auto derivative = [&](double t) {
                const auto d = at_t(t).second;
                return NFonts::SOutlinePoint{3 * (d.second.x - d.first.x), 3 * (d.second.y - d.first.y)};
            };
            const auto d0 = derivative(t0);
            const auto d1 = derivative(t1);
            // The derivative is per unit of the whole curve's parameter, so it is scaled by the
            // piece's length h.
            const NFonts::SOutlinePoint q1{start.first.x + d0.x * h / 3, start.first.y + d0.y * h / 3};
            const NFonts::SOutlinePoint q2{end.first.x - d1.x * h / 3, end.first.y - d1.y * h / 3};
            // Averages the two quadratics that share an end tangent with the piece. A cubic that
            // is really a quadratic comes back exactly: 0, 20, 40, 60 gives control 30.
            const NFonts::SOutlinePoint control{(3 * (q1.x + q2.x) - start.first.x - end.first.x) / 4,
                                                (3 * (q1.y + q2.y) - start.first.y - end.first.y) / 4};
            AddQuadratic(polygon, at, control, end.first);
        }
    }
}

zoSwfFont::zoSwfFont(const wxString& face, int size, bool bold, bool italic, bool deviceFont)
    : m_face(face), m_size(size), m_bold(bold), m_italic(italic), m_deviceFont(deviceFont)
{
}

// A device font holds no glyphs, so any character fits it. An embedded font matches just when it
// already has the character.
bool zoSwfFont::Matches(int size, int code, bool bold, bool italic, bool deviceFont) const
{
    if (size != m_size || bold != m_bold || italic != m_italic || deviceFont != m_deviceFont)
        return false;
    return m_deviceFont || FindGlyph(code) >= 0;
}

int zoSwfFont::FindGlyph(int code) const
{
    for (size_t i = 0; i < m_glyphs.size(); ++i)
        if (m_glyphs[i]->code == code)
            return static_cast<int>(i);
    return -1;
}

// An index outside the list, including the -1 of FindGlyph, gives an advance of 0.
int zoSwfFont::GetGlyphAdvance(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_glyphs.size())
        return 0;
    return m_glyphs[static_cast<size_t>(index)]->advance;
}

// Each part is rounded by itself, and negative bearings count as 0 instead of narrowing the
// advance: 1.4, 10.6 and -2 give 1 + 11 + 0 = 12.
int zoSwfFont::AdvanceFromWidths(double left, double width, double rightBearing)
{
    const int a = static_cast<int>(std::lround(left));
    const int b = static_cast<int>(std::lround(width));
    const int c = static_cast<int>(std::lround(rightBearing));
    return b + (a >= 1 ? a : 0) + (c >= 1 ? c : 0);
}

std::shared_ptr<NFonts::CFontFace> zoSwfFont::Face() const
{
    return NFonts::CFontService::GetShared().FindFace(m_face.utf8_string(), m_bold, m_italic);
}

std::shared_ptr<zoSwfPolygon> zoSwfFont::ConvertGlyphOutline(const NFonts::SGlyphOutline& outline)
{
    auto polygon = std::make_shared<zoSwfPolygon>();
    bool first = true;
    for (const NFonts::SGlyphContour& contour : outline.contours)
    {
        // Two positions are tracked: at is the rounded pen that deltas start from, from is the
        // exact point that cubic pieces are computed from.
        SPoint at = Round(contour.start);
        const SPoint start = at;
        if (first)
            polygon->SetStart(at.x, at.y);
        else
            polygon->MoveTo(at.x, at.y);
        first = false;
        NFonts::SOutlinePoint from = contour.start;
        for (const NFonts::SOutlineSegment& segment : contour.segments)
        {
            if (segment.kind == NFonts::ESegmentKind::Line)
            {
                const SPoint to = Round(segment.to);
                polygon->AddLine(to.x - at.x, to.y - at.y);
                at = to;
            }
            else if (segment.kind == NFonts::ESegmentKind::Conic)
            {
                AddQuadratic(*polygon, at, segment.control1, segment.to);
            }
            else
            {
                AddCubic(*polygon, at, from, segment);
            }
            from = segment.to;
        }
        // Closes the contour explicitly; the line has zero length when the last segment already
        // ended at the start.
        polygon->AddLine(start.x - at.x, start.y - at.y);
    }
    polygon->UpdateBounds();
    // An outline without contours, such as a space, has nothing to move.
    if (!outline.contours.empty())
        polygon->MoveOriginTo(RoundUnit(outline.metrics.left), RoundUnit(outline.metrics.top));
    return polygon;
}

void zoSwfFont::AddGlyph(int code)
{
    // Adding a character twice is harmless: the second call finds it and leaves.
    if (m_deviceFont || FindGlyph(code) >= 0)
        return;
    auto glyph = std::make_shared<SSwfGlyph>();
    glyph->code = code;
    std::shared_ptr<zoSwfPolygon> polygon;
    try
    {
        const std::shared_ptr<NFonts::CFontFace> face = Face();
        // Size 12 gives 245 pixels (245.76 cut). Outside the service's range the advance is not
        // measured, but the outline is still fetched.
        const int pixelSize = static_cast<int>(std::trunc(double(m_size) * NFonts::kOutlineEm / kAdvanceSizeDivisor));
        if (pixelSize >= NFonts::kMinPixelSize && pixelSize <= NFonts::kMaxPixelSize)
        {
            const NFonts::SGlyphMetrics metrics = face->GetGlyphMetrics(static_cast<char32_t>(code), pixelSize);
            glyph->advance = AdvanceFromWidths(metrics.left, metrics.width, metrics.rightBearing);
        }
        polygon = ConvertGlyphOutline(face->GetGlyphOutline(static_cast<char32_t>(code)));
    }
    catch (const NFonts::CFontError&)
    {
        // No face or no outline: the character shows nothing, as a space.
        polygon = std::make_shared<zoSwfPolygon>();
    }
    glyph->shape = polygon->BuildGlyphShape();
    glyph->bounds = polygon->GetBounds();
    // Also reached after a font error, so the character keeps an index with an empty shape and is
    // not looked up again.
    m_glyphs.push_back(glyph);
}

void zoSwfFont::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    const int identifier = AssignIdentifier(movie);
    if (m_deviceFont)
    {
        tags.push_back(std::make_shared<transform::FSDefineDeviceFont>(identifier, m_face.utf8_string(), m_bold, m_italic));
        m_defined = true;
        return;
    }
    // The two tags share the identifier, and the n-th code belongs to the n-th shape, so both
    // lists are filled in one pass.
    auto font = std::make_shared<transform::FSDefineFont>(identifier);
    std::vector<int> codes;
    for (const std::shared_ptr<SSwfGlyph>& glyph : m_glyphs)
    {
        font->add(glyph->shape);
        codes.push_back(glyph->code);
    }
    tags.push_back(font);
    tags.push_back(std::make_shared<transform::FSDefineFontInfo>(identifier, m_face.utf8_string(), m_bold, m_italic, codes));
    m_defined = true;
}

// A font is not shown by itself, so there is nothing to place after its definition.
void zoSwfFont::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    Define(tags, movie, nesting);
}
