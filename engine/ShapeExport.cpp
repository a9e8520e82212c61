// What primitives give the movie export: their content digests, their
// export objects and their per-frame export records.
#include "engine/PrimitiveKinds.h"

#include "engine/DigestWriter.h"
#include "engine/ExportContext.h"
#include "engine/ObjectCast.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoScriptUnitRecords.h"
#include "swfexport/objects/SItemExportState.h"
#include "swfexport/objects/zoSwfBitmap.h"
#include "swfexport/objects/zoSwfFont.h"
#include "swfexport/objects/zoSwfShape.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfText.h"
#include "swfexport/objects/zoSwfVideo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NImageBuilder {

namespace {

const double kRadiansToDegrees = 57.29577951308232;
// Replaces a line width that GetExportLineWidth finds out of range; it is not a limit that widths
// are clamped to.
const double kDefaultExportLineWidth = 5.0;
const double kLargestLineWidth = 100.0;
const int kTwipsPerPixel = 20;

// Each digest here opens with a tag, so that two kinds whose remaining bytes agree still get
// different digests. The values are part of the digest. The shapes made of many points take theirs
// from GetDigestTag instead.
enum EDigestTag
{
    kTagNull = 1,
    kTagEndOfMask = 2,
    kTagOval = 6,
    kTagLetter = 7,
    kTagDynamicText = 8,
    kTagImage = 9,
    kTagTileImage = 10,
    kTagMovieClip = 11,
    kTagDrawingPad = 12,
    kTagVideo = 13
};

enum EInstanceKind
{
    kInstanceNamedByItem = 0,
    kInstanceNamed = 1
};

// Feeds the picture's digest rather than its pixels. The context remembers the digest, so a
// picture met again is looked up and not hashed once more; without a context it is computed on
// each call. If no digest can be had, nothing is written.
void FeedCachedImageDigest(CDigestWriter& writer, const wxImage& image, CExportContext* context)
{
    std::shared_ptr<wxString> digest = context ? context->FindCachedObject(image) : nullptr;
    if (!digest) {
        digest = ComputeImageDigest(image);
        if (digest && context)
            context->CacheImageDigest(image, digest);
    }
    if (digest)
        writer.Text(*digest);
}

// Keeps the count and order of the points, which the outline builders below rely on.
std::vector<SSwfPoint> ToTwipPoints(const std::vector<zowx::geom::CPointF>& points)
{
    std::vector<SSwfPoint> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(SSwfPoint{ToTwips(p.x), ToTwips(p.y)});
    return out;
}

std::vector<zowx::geom::CPointF> AnchorsOf(const CManyPointsShape& shape)
{
    std::vector<zowx::geom::CPointF> out;
    out.reserve(shape.GetPoints().size());
    for (const SShapePoint& p : shape.GetPoints())
        out.push_back(p.anchor);
    return out;
}

// The fill goes on while the polygon still has its concrete type; only then does it replace what
// out held. An empty point list passes a count of 0.
void SetClosedPolygon(std::shared_ptr<zoSwfObject>& out, const CPolygonLikeShape& shape,
                      const std::vector<zowx::geom::CPointF>& points)
{
    const std::vector<SSwfPoint> twips = ToTwipPoints(points);
    auto polygon = zoSwfPolygon::FromClosedPoints(twips.data(), static_cast<int>(twips.size()));
    shape.ApplyFillToExport(*polygon);
    out = polygon;
}

// The alpha of the pictures, clips and videos: the placement carries it.
void SetPictureAlpha(const CBasicShape& shape, const std::shared_ptr<SItemExportState>& record)
{
    if (record)
        record->alpha = ColourOfShape(shape).GetAlpha();
}

} // namespace

// Converts at 20 twips to the pixel and cuts the fraction off towards zero: 1.99 gives 39.8 and so
// 39, and -1.99 gives -39.
int ToTwips(double pixels)
{
    const double twips = pixels * kTwipsPerPixel;
    // Tested before the limits, so an infinite value becomes 0 and not the largest int.
    if (!std::isfinite(twips))
        return 0;
    // Converting a double that an int cannot hold is undefined behaviour, so both ends are caught
    // before the cast.
    if (twips >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (twips <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(twips);
}

// ---- Digest parts --------------------------------------------------------------------

void CBasicShape::FeedScriptDigest(SSha256Context& context) const
{
    // Asked of every primitive on every frame: the cast is the remembered one.
    const TObjectPtr source = GetSource();
    CZoItem* const item = ObjectCast<CZoItem>(source);
    // An item without scripts writes nothing, not even a zero count, so its digest equals that of
    // the same primitive with no item behind it.
    if (!item || item->IZoScriptUnitOwner::GetCount() == 0)
        return;
    CDigestWriter writer(context);
    // The count goes first, to set the units' fields apart from whatever the caller feeds next.
    writer.Int(item->IZoScriptUnitOwner::GetCount());
    for (const auto& unit : *item->IZoScriptUnitOwner::GetList()) {
        // The eight fields of a unit go in by a fixed order. Two items that look alike but differ
        // in one script field thus get different digests.
        writer.Int(unit->GetInt(NPropId::kTriggerKind));
        writer.Int(unit->GetInt(NPropId::kTriggerNumber));
        writer.Text(unit->GetString(NPropId::kTriggerText));
        writer.Text(unit->GetString(NPropId::kTriggerTarget));
        writer.Int(unit->GetInt(NPropId::kActionKind));
        writer.Int(unit->GetInt(NPropId::kActionNumber));
        writer.Text(unit->GetString(NPropId::kActionText));
        writer.Text(unit->GetString(NPropId::kActionTarget));
    }
}

// A kind that keeps this version adds nothing about its stops; FeedFillDigest has then written
// only the number of the gradient type.
void CBasicShape::FeedGradientDigest(SSha256Context&, const CFillStyleGrad&, bool) const
{
}

void CPolygonLikeShape::FeedGradientDigest(SSha256Context& context, const CFillStyleGrad& gradient, bool linear) const
{
    CDigestWriter writer(context);
    const auto* withAngle = dynamic_cast<const CFillStyleGradL*>(&gradient);
    // A radial gradient writes 0 in place of the angle, so both types have the same layout.
    writer.Double(linear && withAngle ? withAngle->GetAngle() * kRadiansToDegrees : 0.0);
    std::vector<transform::FSGradient> records;
    // The digest is taken from the records the export uses, not from the raw stops. Positions
    // 0.500 and 0.501 both become ratio 127 and so make no difference here.
    BuildGradientRecords(gradient, records);
    for (const auto& record : records) {
        writer.Int(record.ratio);
        writer.Int(record.color.red);
        writer.Int(record.color.blue);
        writer.Int(record.color.green);
        writer.Int(record.color.alpha);
    }
}

// Writes the fill type and then its values, into the same context the caller's own writer feeds,
// so the order of the calls is the order of the bytes. A fill of none of the three types writes
// nothing.
void CBasicShape::FeedFillDigest(SSha256Context& context) const
{
    CDigestWriter writer(context);
    const CFillStyle* fill = GetFillStyle().get();
    // A dynamic_cast of a null pointer yields null, so a shape without a fill falls through all
    // three tests.
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(fill)) {
        writer.Int(NFillType::kSolid);
        writer.Colour(solid->GetColour());
    } else if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(fill)) {
        writer.Int(NFillType::kLinearGradient);
        FeedGradientDigest(context, *linear, true);
    } else if (const auto* circular = dynamic_cast<const CFillStyleGradC*>(fill)) {
        writer.Int(NFillType::kRadialGradient);
        FeedGradientDigest(context, *circular, false);
    }
}

void CPolygonLikeShape::BuildGradientRecords(const CFillStyleGrad& gradient,
                                             std::vector<transform::FSGradient>& records) const
{
    // The caller's vector may be reused, as old records are dropped first.
    records.clear();
    for (const SGradientStop& stop : gradient.GetStops()) {
        // Clamping comes before the scaling, so the ratio stays within 0 to 255 even for a stop
        // placed outside the gradient. The fraction is cut off: 0.5 gives 127.5 and so 127.
        const int ratio = static_cast<int>(std::clamp(stop.position, 0.0, 1.0) * 255.0);
        records.emplace_back(ratio, stop.colour.ToFSColor());
    }
}

// ---- Digests per kind ----------------------------------------------------------------

void CNullPrimitive::FeedDigest(SSha256Context& context)
{
    // The tag is the whole digest, so all null primitives share one.
    CDigestWriter(context).Int(kTagNull);
}

void CEndOfMask::FeedDigest(SSha256Context& context)
{
    CDigestWriter(context).Int(kTagEndOfMask);
}

// Feeds tag, scripts, point count, anchors and fill. Of each point only the anchor goes in, which
// is also all that AnchorsOf takes for the exported outline.
void CManyPointsShape::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(GetDigestTag());
    FeedScriptDigest(context);
    writer.Float(static_cast<double>(m_points.size()));
    // The anchors' floats go in a block at a time rather than four bytes at
    // a time: the same bytes in the same order.
    CDigestWriter::CFloatRun run;
    for (const SShapePoint& p : m_points) {
        run.Add(p.anchor.x, writer);
        run.Add(p.anchor.y, writer);
    }
    // Must come before the fill: floats still waiting in the run would otherwise miss their place
    // in the byte order.
    run.Flush(writer);
    FeedFillDigest(context);
}

// A line is exported as an area of this width, so equal points with another width make another
// object. The width fed is the effective one: lines of width 0 and 5 are both exported at 5 and
// may share a digest.
void CLineStrip::FeedDigest(SSha256Context& context)
{
    CManyPointsShape::FeedDigest(context);
    CDigestWriter(context).Float(GetExportLineWidth());
}

void CBezierStrip::FeedDigest(SSha256Context& context)
{
    CManyPointsShape::FeedDigest(context);
    CDigestWriter(context).Float(GetExportLineWidth());
}

// Only the size goes in, not the position. The placement matrix in the export record carries that,
// so equal ovals at different places have equal digests.
void COval::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagOval);
    FeedScriptDigest(context);
    writer.Float(m_radii.x);
    writer.Float(m_radii.y);
    FeedFillDigest(context);
}

void CLetter::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagLetter);
    FeedScriptDigest(context);
    writer.Short(static_cast<std::uint16_t>(GetCharacter()));
    writer.Int(m_size);
    writer.Byte(m_bold);
    writer.Byte(m_italic);
    writer.Text(m_face);
    FeedFillDigest(context);
}

// The variable name is included, so two fields of the same look that show different variables stay
// apart.
void CDynamicText::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagDynamicText);
    writer.Text(m_variable);
    FeedScriptDigest(context);
    writer.Byte(IsBold());
    writer.Byte(IsItalic());
    writer.Text(GetFace());
    FeedFillDigest(context);
    writer.Int(GetSize());
    writer.Float(m_fieldSize.x);
    writer.Float(m_fieldSize.y);
}

void CImage::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagImage);
    FeedCachedImageDigest(writer, m_image, GetExportContext());
    FeedScriptDigest(context);
}

// The area is fed beside the picture because BuildSwfObject sizes the bitmap by it: one picture
// tiled over two areas makes two objects.
void CTileImage::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagTileImage);
    FeedCachedImageDigest(writer, m_image, GetExportContext());
    FeedScriptDigest(context);
    writer.Float(m_tileArea.x);
    writer.Float(m_tileArea.y);
}

// A clip is told apart by its library id alone, with 0 standing in when there is no context or no
// clip. Its contents are not fed.
void CMovieClip::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagMovieClip);
    writer.Int(GetExportContext() && m_clip ? GetExportContext()->GetLibraryObjectId(m_clip) : 0);
    FeedScriptDigest(context);
}

void CDrawingPad::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagDrawingPad);
    writer.Int(GetExportContext() && m_pad ? GetExportContext()->GetLibraryObjectId(m_pad) : 0);
    FeedScriptDigest(context);
}

void CVideo::FeedDigest(SSha256Context& context)
{
    CDigestWriter writer(context);
    writer.Int(kTagVideo);
    // Without an item or a data digest, only the tag and the scripts make up the digest.
    if (m_item)
        if (const auto digest = m_item->GetDataDigest())
            writer.Text(*digest);
    FeedScriptDigest(context);
}

// ---- Export objects -------------------------------------------------------------------

double CPolygonLikeShape::GetExportLineWidth() const
{
    const double width = GetLineWidth();
    return width > 0.0 && width <= kLargestLineWidth ? width : kDefaultExportLineWidth;
}

// Tells the fill types apart by the same tests as FeedFillDigest, and the two must stay in step: a
// fill property used here but not fed there would let different objects share a digest. A shape
// without a known fill is left as it was built.
void CPolygonLikeShape::ApplyFillToExport(zoSwfShape& shape) const
{
    const CFillStyle* fill = GetFillStyle().get();
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(fill)) {
        const CColour& c = solid->GetColour();
        shape.SetFillColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
    } else if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(fill)) {
        ApplyGradientToExport(*linear, shape, true);
    } else if (const auto* circular = dynamic_cast<const CFillStyleGradC*>(fill)) {
        ApplyGradientToExport(*circular, shape, false);
    }
}

void CPolygonLikeShape::ApplyGradientToExport(const CFillStyleGrad& gradient, zoSwfShape& shape, bool linear) const
{
    const auto& stops = gradient.GetStops();
    // A gradient needs two stops to run between. With one, the shape gets that stop's colour; with
    // none, a default CColour.
    if (stops.size() < 2) {
        const CColour c = stops.empty() ? CColour() : stops[0].colour;
        shape.SetFillColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
        return;
    }
    std::vector<transform::FSGradient> records;
    BuildGradientRecords(gradient, records);
    if (linear) {
        const auto* withAngle = dynamic_cast<const CFillStyleGradL*>(&gradient);
        const double a = withAngle ? withAngle->GetAngle() : 0.0;
        // The extent holds the nearest and farthest reach of the shape along the direction a. Each
        // is multiplied by (cos a, sin a) to give an end point: with an angle of 0 and an extent
        // of -50 to 50, the gradient runs from (-50, 0) to (50, 0).
        const TExtent extent = GetExtentAlong(a);
        const double c = std::cos(a), s = std::sin(a);
        shape.SetLinearGradientFill(extent.first * c, extent.first * s, extent.second * c, extent.second * s, records);
        return;
    }
    const TPoint centre = GetCentre();
    // The radius is measured from the same centre that is passed on, so the two belong together.
    shape.SetRadialGradientFill(centre.x, centre.y, GetRadius(centre), records);
}

// The oval is centred on the origin, and the placement moves it from there. Radii of 10 and 5 give
// a box from (-200, -100) to (200, 100) twips.
void COval::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    auto oval = std::make_shared<zoSwfOval>(ToTwips(-m_radii.x), ToTwips(-m_radii.y), ToTwips(m_radii.x),
                                            ToTwips(m_radii.y));
    ApplyFillToExport(*oval);
    out = oval;
}

void CManyPointsShape::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    SetClosedPolygon(out, *this, AnchorsOf(*this));
}

// The points of the strip alternate between its two sides, so joining them in order would zigzag.
// The outline walks along one side and back along the other.
void CQStrip::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    const std::vector<zowx::geom::CPointF> strip = AnchorsOf(*this);
    const size_t n = strip.size();
    std::vector<zowx::geom::CPointF> outline(n);
    // Even points fill the outline from the front, odd ones from the back. Six points come out as
    // 0, 2, 4, 5, 3, 1, and five as 0, 2, 4, 3, 1; each slot is filled exactly once.
    for (size_t i = 0; i < n; ++i)
        outline[i % 2 == 0 ? i / 2 : n - 1 - i / 2] = strip[i];
    SetClosedPolygon(out, *this, outline);
}

namespace {

// Lines are exported as filled areas in the line's colour; the strip keeps
// its own points (a second export outlines the same line again).
void BuildStripObject(std::shared_ptr<zoSwfObject>& out, const CManyPointsShape& strip)
{
    const std::vector<SSwfPoint> twips = ToTwipPoints(BuildThickLineOutline(strip, strip.GetExportLineWidth()));
    // The rings of the outline already return to their first point, so they go in as open points
    // and not through SetClosedPolygon. A strip of fewer than two points gives an empty list.
    auto polygon = zoSwfPolygon::FromOpenPoints(twips.data(), static_cast<int>(twips.size()));
    strip.ApplyFillToExport(*polygon);
    out = polygon;
}

} // namespace

void CLineStrip::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    BuildStripObject(out, *this);
}

void CBezierStrip::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    BuildStripObject(out, *this);
}

// Returns one run of points made of rings of five: a rectangle for each segment, then a patch for
// each inner joint. Three anchors give two rectangles and one patch, 15 points in all. Fewer than
// two anchors give an empty result.
std::vector<zowx::geom::CPointF> BuildThickLineOutline(const CManyPointsShape& strip, double width)
{
    const std::vector<zowx::geom::CPointF> anchors = AnchorsOf(strip);
    std::vector<zowx::geom::CPointF> rings;
    if (anchors.size() < 2)
        return rings;
    struct SPoint
    {
        float x, y;
    };
    const float w = static_cast<float>(width);
    std::vector<SPoint> p;
    for (const auto& a : anchors)
        p.push_back({static_cast<float>(a.x), static_cast<float>(a.y)});
    std::vector<SPoint> offsets;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const SPoint a = p[i], b = p[i + 1];
        SPoint o;
        // An offset is the step from the middle line to one edge, at right angles to the segment
        // and half a width long. Two equal points also land in this branch, which keeps the
        // division below from meeting a zero.
        if (b.x == a.x) {
            o = {w / 2.0f, 0.0f};
        } else if (b.y == a.y) {
            o = {0.0f, w / 2.0f};
        } else {
            // Here s is the slope of the perpendicular, and m is chosen so that (m, m * s) has
            // length w / 2. From (0, 0) to (3, 4) with width 10, s is -0.75 and m is 4, so the
            // offset is (4, -3), of length 5.
            const float s = -(b.x - a.x) / (b.y - a.y);
            const float m = std::sqrt((w * w / 4.0f) / (s * s + 1.0f));
            o = {m, m * s};
        }
        offsets.push_back(o);
    }
    const auto add = [&rings](const SPoint& at, float dx, float dy) { rings.emplace_back(at.x + dx, at.y + dy); };
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Down one edge, back along the other, and then the first corner again to close the ring.
        const SPoint o = offsets[i];
        add(p[i], o.x, o.y);
        add(p[i + 1], o.x, o.y);
        add(p[i + 1], -o.x, -o.y);
        add(p[i], -o.x, -o.y);
        add(p[i], o.x, o.y);
    }
    // Where two segments meet at an angle, their rectangles leave a wedge open on the outer side.
    // This ring spans the edge points of both around the shared anchor and covers it. The strip's
    // two ends have no joint and get none.
    for (size_t j = 0; j + 1 < offsets.size(); ++j) {
        const SPoint end = p[j + 1], a = offsets[j], b = offsets[j + 1];
        add(end, a.x, a.y);
        add(end, b.x, b.y);
        add(end, -a.x, -a.y);
        add(end, -b.x, -b.y);
        add(end, a.x, a.y);
    }
    return rings;
}

// ---- Pictures, clips, videos and text ----------------------------------------------

namespace {

// The icon gives only the size of the placed object; the content comes from the library object. An
// icon that is not valid is not asked for its size, which becomes 0 by 0.
std::shared_ptr<zoSwfObject> PlacedLibraryObject(const wxImage& icon, const std::shared_ptr<CZoObj>& library,
                                                 const std::shared_ptr<CZoDocRoot>& document, bool pad)
{
    const int w = icon.IsOk() ? ToTwips(icon.GetWidth()) : 0;
    const int h = icon.IsOk() ? ToTwips(icon.GetHeight()) : 0;
    if (pad)
        return std::make_shared<zoSwfDrawingPad>(w, h, library, document);
    return std::make_shared<zoSwfMovieClip>(w, h, library, document);
}

// Text takes the single colour that ColourOfShape gives and does not go through ApplyFillToExport,
// so gradient records never reach it.
void SetTextColour(zoSwfShape& text, const CBasicShape& shape)
{
    const CColour c = ColourOfShape(shape);
    text.SetFillColor(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
}

} // namespace

// Falls back on the property's default when there is no document. The clamp covers stored values
// too: 150 becomes 100.
int GetExportJpegQuality(const std::shared_ptr<CZoDocRoot>& document)
{
    const int quality = document ? document->GetInt(NPropId::kJpegQuality) : NPropId::kJpegQuality.GetDefault();
    return std::clamp(quality, 0, 100);
}

// Searches the context's list in order and returns the first match, so letters of one style share
// a font object. A new font is added to the list and returned, and the caller and the context then
// hold the same object.
std::shared_ptr<zoSwfFont> FindOrCreateExportFont(CExportContext& context, const wxString& face, int character,
                                                  int size, bool bold, bool italic, bool deviceFont)
{
    for (const auto& font : context.GetFonts()) {
        if (font->GetFace() == face && font->Matches(size, character, bold, italic, deviceFont))
            return font;
    }
    // The new font is not told the character. Callers that need a glyph add it themselves, as
    // CLetter::BuildSwfObject does.
    auto font = std::make_shared<zoSwfFont>(face, size, bold, italic, deviceFont);
    context.GetFonts().push_back(font);
    return font;
}

void CImage::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document)
{
    out = std::make_shared<zoSwfBitmap>(m_image, ToTwips(m_image.GetWidth()), ToTwips(m_image.GetHeight()),
                                        GetExportJpegQuality(document), false);
}

// Sized by the area to cover, not by the picture as in CImage. The last argument is what marks the
// bitmap as tiled.
void CTileImage::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document)
{
    out = std::make_shared<zoSwfBitmap>(m_image, ToTwips(m_tileArea.x), ToTwips(m_tileArea.y), GetExportJpegQuality(document),
                                        true);
}

void CMovieClip::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document)
{
    out = PlacedLibraryObject(GetIconImage(), m_clip, document, false);
}

void CDrawingPad::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document)
{
    out = PlacedLibraryObject(GetIconImage(), m_pad, document, true);
}

void CVideo::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    // Cleared first, so that a video without data leaves the caller with a null object and not
    // with an earlier one.
    out.reset();
    if (!m_item || !m_item->GetData() || m_item->GetDataSize() == 0)
        return;
    const zowx::geom::CPointF natural = m_item->GetOriginalSize();
    out = std::make_shared<zoSwfVideo>(ToTwips(natural.x), ToTwips(natural.y), m_item->GetData(),
                                       static_cast<size_t>(m_item->GetDataSize()));
}

void CLetter::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    // The fonts live in the export context, so without one the result is null.
    out.reset();
    if (!GetExportContext())
        return;
    const int character = GetCharacter();
    const auto font = FindOrCreateExportFont(*GetExportContext(), m_face, character, m_size, m_bold, m_italic, false);
    // Done for a font just found as well as for a new one, as it may have been made for another
    // letter.
    font->AddGlyph(character);
    auto text = std::make_shared<zoSwfText>(wxString(wxUniChar(static_cast<unsigned>(character))), font);
    SetTextColour(*text, *this);
    out = text;
}

void CDynamicText::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    out.reset();
    if (!GetExportContext())
        return;
    // The text is whatever the variable holds, so no single character can be named: 0 is passed, a
    // device font is asked for and no glyph is added.
    const auto font = FindOrCreateExportFont(*GetExportContext(), GetFace(), 0, GetSize(), IsBold(), IsItalic(), true);
    auto field = std::make_shared<zoSwfDynamicText>(ToTwips(m_fieldSize.x), ToTwips(m_fieldSize.y), font);
    field->SetVariableName(m_variable);
    // The box the field's clip scales it into: the item's size at the frame.
    field->SetFitBox(m_fieldSize.x, m_fieldSize.y);
    SetTextColour(*field, *this);
    out = field;
}

// ---- Export records --------------------------------------------------------------------

void CBasicShape::WriteExportMatrix(SItemExportState& record) const
{
    // The whole matrix is copied, and then the two translation cells are overwritten in twips: a
    // shift of 12.5 pixels becomes 250. The scale cells stay as they are, because the objects' own
    // sizes are already in twips.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            record.transform.m[r][c] = static_cast<float>(m_matrix.Get(r, c));
    record.transform.m[0][2] = static_cast<float>(m_matrix.Get(0, 2) * kTwipsPerPixel);
    record.transform.m[1][2] = static_cast<float>(m_matrix.Get(1, 2) * kTwipsPerPixel);
}

// Places the field with its position and scale but without rotation or shear. The work is done on
// a copy, so the primitive keeps its own matrix.
void CDynamicText::WriteExportMatrix(SItemExportState& record) const
{
    zowx::geom::SPSR psr = GetMatrix().ToPSR();
    psr.rotation = 0.0;
    psr.shear = 0.0;
    CDynamicText moved(*this);
    moved.SetMatrix(zowx::geom::C2DMatrix::FromPSR(psr));
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this method.
    moved.CBasicShape::WriteExportMatrix(record);
}

// The common part of the record, which the picture kinds call before adding their own. Without a
// source item, only the matrix, option and blur are filled in.
void CBasicShape::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    if (!record)
        return;
    WriteExportMatrix(*record);
    record->optionA = GetOptionA();
    record->blur.on = m_blur.enabled;
    record->blur.x = m_blur.x;
    record->blur.y = m_blur.y;
    record->blur.passes = m_blur.passes;
    const TObjectPtr source = GetSource();
    const CZoItem* item = source ? source->AsItem() : nullptr;
    if (!item)
        return;
    // Most items have no scripts: their records get no action list at all.
    const auto& units = *item->IZoScriptUnitOwner::GetList();
    if (!units.empty()) {
        // An existing list is extended, not replaced. The units go in as copies, so the record
        // does not share them with the document.
        if (!record->actions)
            record->actions = std::make_shared<std::vector<std::shared_ptr<CZoObj>>>();
        record->actions->reserve(record->actions->size() + units.size());
        for (const auto& unit : units)
            record->actions->push_back(CreateCopyOf(std::static_pointer_cast<CZoObj>(unit)));
    }
    const int kind = item->GetInt(NPropId::kInstanceKind);
    if (kind == kInstanceNamed)
        record->namedInstance = true;
    // Both kinds pass the item's name on to the record and its object, but only kInstanceNamed
    // sets the flag. With another kind the name is left alone.
    if (kind == kInstanceNamed || kind == kInstanceNamedByItem) {
        record->instanceName = item->GetString(NPropId::kInstanceName);
        if (record->object)
            record->object->SetInstanceName(record->instanceName);
    }
}

// The bitmap is stored no larger than the largest scale it is shown at.
void CImage::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    CBasicShape::FillExportRecord(record);
    SetPictureAlpha(*this, record);
    // The base call must come first, as the scale below is read back from the transform it wrote.
    zoSwfBitmap* bitmap = record && record->object ? record->object->AsBitmap() : nullptr;
    if (!bitmap)
        return;
    const zowx::geom::SPSR psr = record->transform.ToDoubleMatrix().ToPSR();
    // A mirrored picture has a negative scale but needs as many pixels, so -2 counts as 2.
    bitmap->UpdateMaxScale(static_cast<float>(std::fabs(psr.scale.x)), static_cast<float>(std::fabs(psr.scale.y)));
}

void CTileImage::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    CBasicShape::FillExportRecord(record);
    SetPictureAlpha(*this, record);
}

void CVideo::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    CBasicShape::FillExportRecord(record);
    SetPictureAlpha(*this, record);
}

void CMovieClip::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    CBasicShape::FillExportRecord(record);
    SetPictureAlpha(*this, record);
}

void CDrawingPad::FillExportRecord(const std::shared_ptr<SItemExportState>& record)
{
    CBasicShape::FillExportRecord(record);
    SetPictureAlpha(*this, record);
}

} // namespace NImageBuilder
