#include "platform/fonts/fontface.h"

#include "platform/fonts/fontinternal.h"

#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace NFonts {

struct CFontFace::SImpl {
    std::shared_ptr<CFreeTypeLibrary> library;
    FT_Face face = nullptr;
    std::string familyName;
    std::string path;
    int faceIndex = 0;
    SFaceOrigin origin;

    // Vertical metrics in font units, y up; descent is positive.
    double unitsPerEm = 0;
    double ascentUnits = 0;
    double descentUnits = 0;
    double underlineUnits = 0;

    int currentPixelSize = 0;

    ~SImpl()
    {
        if (face)
            FT_Done_Face(face);
    }

    [[noreturn]] void Fail(const std::string& what, FT_Error error) const
    {
        throw CFontError(what + " in font \"" + familyName + "\" (" + path + "): " +
                         DescribeFreeTypeError(error));
    }

    double Scale(int pixelSize) const { return pixelSize / unitsPerEm; }

    double GetAscent(int pixelSize) const { return ascentUnits * Scale(pixelSize); }
    double GetDescent(int pixelSize) const { return descentUnits * Scale(pixelSize); }

    static void CheckSize(int pixelSize)
    {
        if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize)
            throw CFontError("Font size " + std::to_string(pixelSize) +
                             " pixels is outside the range " + std::to_string(kMinPixelSize) +
                             " to " + std::to_string(kMaxPixelSize));
    }

    void SetPixelSize(int pixelSize)
    {
        CheckSize(pixelSize);
        if (pixelSize == currentPixelSize)
            return;
        const FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        if (error)
            Fail("Cannot set the size " + std::to_string(pixelSize), error);
        currentPixelSize = pixelSize;
    }

    FT_UInt GetGlyphIndex(char32_t code) const { return FT_Get_Char_Index(face, code); }

    // Loads a glyph unhinted at the size, with the synthetic styles applied,
    // and leaves it in the face's glyph slot.
    FT_GlyphSlot LoadGlyph(FT_UInt glyphIndex, int pixelSize)
    {
        SetPixelSize(pixelSize);
        const FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        if (error)
            Fail("Cannot load glyph " + std::to_string(glyphIndex), error);
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
            throw CFontError("Glyph " + std::to_string(glyphIndex) + " of font \"" + familyName +
                             "\" (" + path + ") has no outline");
        if (origin.syntheticItalic)
            FT_GlyphSlot_Oblique(slot);
        if (origin.syntheticBold)
            FT_GlyphSlot_Embolden(slot);
        return slot;
    }

    // The exact box of the contours that enclose something. Some faces
    // carry stray one-point contours (DejaVu Sans puts one above its "u"),
    // which draw nothing: in the box they would move the glyph's published
    // outline, which is placed by its box, away from where it is drawn.
    static FT_Error DrawnBox(const FT_Outline& outline, FT_BBox& box)
    {
        std::vector<FT_Vector> points;
        std::vector<char> tags;
        std::vector<std::remove_pointer_t<decltype(outline.contours)>> ends;
        int first = 0;
        for (int contour = 0; contour < static_cast<int>(outline.n_contours); ++contour) {
            const int last = static_cast<int>(outline.contours[contour]);
            if (last > first) {
                points.insert(points.end(), outline.points + first, outline.points + last + 1);
                tags.insert(tags.end(), outline.tags + first, outline.tags + last + 1);
                ends.push_back(static_cast<decltype(ends)::value_type>(points.size() - 1));
            }
            first = last + 1;
        }
        box = FT_BBox{};
        if (points.empty())
            return FT_Err_Ok;
        FT_Outline drawn = outline;
        drawn.n_points = static_cast<decltype(drawn.n_points)>(points.size());
        drawn.n_contours = static_cast<decltype(drawn.n_contours)>(ends.size());
        drawn.points = points.data();
        drawn.tags = reinterpret_cast<decltype(drawn.tags)>(tags.data());
        drawn.contours = ends.data();
        return FT_Outline_Get_BBox(&drawn, &box);
    }

    // The loaded glyph's box and advance, y down from the ascent line.
    SGlyphMetrics MeasureLoadedGlyph(FT_GlyphSlot slot, double ascent) const
    {
        SGlyphMetrics metrics;
        metrics.advance = slot->advance.x / 64.0;
        if (slot->outline.n_points > 0) {
            FT_BBox box{};
            const FT_Error error = DrawnBox(slot->outline, box);
            if (error)
                Fail("Cannot measure a glyph", error);
            metrics.left = box.xMin / 64.0;
            metrics.top = ascent - box.yMax / 64.0;
            metrics.width = (box.xMax - box.xMin) / 64.0;
            metrics.height = (box.yMax - box.yMin) / 64.0;
        }
        metrics.rightBearing = metrics.advance - metrics.left - metrics.width;
        return metrics;
    }

    // Whole-pixel advance of a character, as text layout uses it. Kept per
    // character and size: measuring a long text loads each glyph once, not
    // once per character of the text.
    int GetRoundedAdvance(char32_t code, int pixelSize)
    {
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | code;
        if (const auto known = advances.find(key); known != advances.end())
            return known->second;
        FT_GlyphSlot slot = LoadGlyph(GetGlyphIndex(code), pixelSize);
        const int advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        if (advances.size() >= kMaxKeptAdvances)
            advances.clear();
        advances.emplace(key, advance);
        return advance;
    }
    static constexpr std::size_t kMaxKeptAdvances = 65536;
    std::unordered_map<std::uint64_t, int> advances;
};

namespace {

// Collects FT_Outline_Decompose's calls into contours, turning y downwards.
struct SDecomposer {
    std::vector<SGlyphContour>* contours;
    double ascent;

    SOutlinePoint Convert(const FT_Vector* v) const { return {v->x / 64.0, ascent - v->y / 64.0}; }

    static SDecomposer& From(void* user) { return *static_cast<SDecomposer*>(user); }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        SDecomposer& self = From(user);
        self.contours->emplace_back();
        self.contours->back().start = self.Convert(to);
        return 0;
    }

    static const SOutlinePoint& Current(const SGlyphContour& contour)
    {
        return contour.segments.empty() ? contour.start : contour.segments.back().to;
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        SDecomposer& self = From(user);
        SGlyphContour& contour = self.contours->back();
        SOutlineSegment segment;
        segment.to = self.Convert(to);
        // Points of a contour may repeat (a stray one-point contour is closed
        // by a line onto itself); a piece of no length carries nothing.
        const SOutlinePoint& from = Current(contour);
        if (from.x == segment.to.x && from.y == segment.to.y)
            return 0;
        contour.segments.push_back(segment);
        return 0;
    }

    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        SDecomposer& self = From(user);
        SOutlineSegment segment;
        segment.kind = ESegmentKind::Conic;
        segment.control1 = self.Convert(control);
        segment.to = self.Convert(to);
        self.contours->back().segments.push_back(segment);
        return 0;
    }

    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        SDecomposer& self = From(user);
        SOutlineSegment segment;
        segment.kind = ESegmentKind::Cubic;
        segment.control1 = self.Convert(control1);
        segment.control2 = self.Convert(control2);
        segment.to = self.Convert(to);
        self.contours->back().segments.push_back(segment);
        return 0;
    }
};

} // namespace

CFontFace::CFontFace(std::unique_ptr<SImpl> impl) : m_impl(std::move(impl)) {}

CFontFace::~CFontFace() = default;

const std::string& CFontFace::GetFamilyName() const { return m_impl->familyName; }
const std::string& CFontFace::GetFilePath() const { return m_impl->path; }
int CFontFace::GetFaceIndex() const { return m_impl->faceIndex; }
const SFaceOrigin& CFontFace::GetOrigin() const { return m_impl->origin; }

bool CFontFace::HasGlyph(char32_t code) const { return m_impl->GetGlyphIndex(code) != 0; }

SFaceMetrics CFontFace::GetFaceMetrics(int pixelSize) const
{
    SImpl::CheckSize(pixelSize);
    SFaceMetrics metrics;
    metrics.ascent = m_impl->GetAscent(pixelSize);
    metrics.descent = m_impl->GetDescent(pixelSize);
    metrics.lineHeight = metrics.ascent + metrics.descent;
    metrics.underlinePosition = m_impl->underlineUnits * m_impl->Scale(pixelSize);
    return metrics;
}

SGlyphOutline CFontFace::GetGlyphOutline(char32_t code)
{
    SGlyphOutline outline;
    outline.ascent = m_impl->GetAscent(kOutlineEm);
    const FT_UInt glyphIndex = m_impl->GetGlyphIndex(code);
    if (glyphIndex == 0)
        return outline;

    FT_GlyphSlot slot = m_impl->LoadGlyph(glyphIndex, kOutlineEm);
    outline.status = EGlyphStatus::Ok;
    outline.metrics = m_impl->MeasureLoadedGlyph(slot, outline.ascent);

    FT_Outline_Funcs funcs = {};
    funcs.move_to = &SDecomposer::MoveTo;
    funcs.line_to = &SDecomposer::LineTo;
    funcs.conic_to = &SDecomposer::ConicTo;
    funcs.cubic_to = &SDecomposer::CubicTo;
    SDecomposer decomposer{&outline.contours, outline.ascent};
    const FT_Error error = FT_Outline_Decompose(&slot->outline, &funcs, &decomposer);
    if (error)
        m_impl->Fail("Cannot read the outline of glyph " + std::to_string(glyphIndex), error);
    // Some faces carry stray single points as contours; they enclose nothing.
    outline.contours.erase(std::remove_if(outline.contours.begin(), outline.contours.end(),
                                          [](const SGlyphContour& c) { return c.segments.empty(); }),
                           outline.contours.end());
    return outline;
}

SGlyphMetrics CFontFace::GetGlyphMetrics(char32_t code, int pixelSize)
{
    FT_GlyphSlot slot = m_impl->LoadGlyph(m_impl->GetGlyphIndex(code), pixelSize);
    return m_impl->MeasureLoadedGlyph(slot, m_impl->GetAscent(pixelSize));
}

namespace
{

// The text's extent when its width stays within `widest` pixels; a wider
// text is refused as soon as it is known to be, so that a text of millions
// of characters is not measured to its end.
template <class TImpl>
STextExtent MeasureText(TImpl& impl, const std::u32string& text, int pixelSize, std::int64_t widest)
{
    STextExtent extent;
    if (text.empty())
        return extent;
    std::int64_t width = 0;
    for (char32_t code : text) {
        width += impl.GetRoundedAdvance(code, pixelSize);
        if (width > widest)
            break;
    }
    if (width < 0 || width > widest)
        throw CFontError("A text of " + std::to_string(text.size()) + " characters at " +
                         std::to_string(pixelSize) + " pixels is too wide to measure");
    extent.width = static_cast<int>(width);
    // A tiny tolerance keeps an exact whole number of pixels from growing by
    // one through rounding in the scale.
    extent.height = static_cast<int>(std::ceil(impl.GetAscent(pixelSize) - 1e-9)) +
                    static_cast<int>(std::ceil(impl.GetDescent(pixelSize) - 1e-9));
    return extent;
}

}  // namespace

STextExtent CFontFace::GetTextExtent(const std::u32string& text, int pixelSize)
{
    SImpl::CheckSize(pixelSize);
    return MeasureText(*m_impl, text, pixelSize, kMaxBitmapPixels);
}

namespace {

// An outline of straight edges only, installed in place of a glyph slot's
// own while it is drawn.
struct SFlatOutline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> ends;
    void Install(FT_Outline& outline)
    {
        outline.n_points = static_cast<decltype(outline.n_points)>(points.size());
        outline.n_contours = static_cast<decltype(outline.n_contours)>(ends.size());
        outline.points = points.data();
        outline.tags = reinterpret_cast<decltype(outline.tags)>(tags.data());
        outline.contours = ends.data();
    }
};

// Players fill glyph outlines as polygons: each quadratic piece becomes
// 2^n chords of equal parameter steps, n chosen from how far the curve's
// middle lies from its chord (in quarter 26.6 units, shifted down by 5 and
// halved in bits, at least 1). At text sizes that leaves a curve up to an
// eighth of a pixel inside its true line; glyphs are drawn the same way so
// that their edges are shaded as the movie shades them.
constexpr double kChordScale = 4.0;
constexpr int kChordDistanceShift = 5;
constexpr int kLeastChordShift = 1;
constexpr int kMostChordShift = 6;

int CheapDistance(int dx, int dy)
{
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dx > dy ? dx + (dy >> 1) : dy + (dx >> 1);
}

// The number of halvings for a curve whose middle lies (dx, dy) in 26.6
// units from the middle of its chord.
int ChordShift(double dx, double dy)
{
    int distance = CheapDistance(static_cast<int>(dx * kChordScale), static_cast<int>(dy * kChordScale));
    distance = (distance + (1 << (kChordDistanceShift - 1))) >> kChordDistanceShift;
    int bits = 0;
    while (distance >> bits)
        ++bits;
    return std::clamp(bits >> 1, kLeastChordShift, kMostChordShift);
}

// The player's rasteriser puts every corner of the chords on the nearest
// quarter of a pixel row (an exact half going down the picture) and then
// covers each pixel by the exact area inside: horizontal edges shade in
// quarters while the others shade smoothly. The glyph is drawn from such
// corners, and the coverage of their area is FreeType's. The height is in
// 26.6 units, y up, from a baseline on a pixel boundary.
constexpr int kQuarterRowUnits = 16;

FT_Pos SnapToQuarterRow(double y)
{
    return static_cast<FT_Pos>(kQuarterRowUnits * std::ceil(y / kQuarterRowUnits - 0.5));
}

// Cubic pieces (of CFF faces) in this many chords.
constexpr int kCubicChords = 16;

// A point of the flattening, in 26.6 units of the drawn size, y up.
struct SFlatPoint {
    double x = 0;
    double y = 0;
};

// The decomposer that writes each piece as the chords above. It reads an
// outline of a larger em and scales it down (and lifts it) itself, so that
// the corners are put on quarter rows from their exact places rather than
// from the 1/64 pixel grid of an outline loaded at the drawn size.
struct SFlattener {
    SFlatOutline* out;
    double scale;
    double lift;
    SFlatPoint at;
    SFlatPoint Map(const FT_Vector* v) const { return SFlatPoint{v->x * scale, v->y * scale + lift}; }
    void Add(double x, double y)
    {
        out->points.push_back(FT_Vector{static_cast<FT_Pos>(std::lround(x)), SnapToQuarterRow(y)});
        out->tags.push_back(FT_CURVE_TAG_ON);
    }
    static SFlattener& From(void* user) { return *static_cast<SFlattener*>(user); }
    static int MoveTo(const FT_Vector* to, void* user)
    {
        SFlattener& self = From(user);
        if (!self.out->points.empty())
            self.out->ends.push_back(static_cast<decltype(self.out->ends)::value_type>(self.out->points.size() - 1));
        self.at = self.Map(to);
        self.Add(self.at.x, self.at.y);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        SFlattener& self = From(user);
        self.at = self.Map(to);
        self.Add(self.at.x, self.at.y);
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        SFlattener& self = From(user);
        const SFlatPoint p0 = self.at, c = self.Map(control), p2 = self.Map(to);
        const double dx = (2.0 * c.x - p0.x - p2.x) / 4, dy = (2.0 * c.y - p0.y - p2.y) / 4;
        const int n = 1 << ChordShift(dx, dy);
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            self.Add(u * u * p0.x + 2 * u * t * c.x + t * t * p2.x, u * u * p0.y + 2 * u * t * c.y + t * t * p2.y);
        }
        self.at = p2;
        return 0;
    }
    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        SFlattener& self = From(user);
        const SFlatPoint p0 = self.at, c1 = self.Map(control1), c2 = self.Map(control2), p3 = self.Map(to);
        const int n = kCubicChords;
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            self.Add(u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y);
        }
        self.at = p3;
        return 0;
    }
};

// The outline, scaled and lifted (in 26.6 units), with its curves as chords;
// false when it cannot be read.
bool FlattenConics(const FT_Outline& outline, double scale, double lift, SFlatOutline& flat)
{
    SFlattener flattener{&flat, scale, lift, SFlatPoint{}};
    FT_Outline_Funcs funcs = {};
    funcs.move_to = &SFlattener::MoveTo;
    funcs.line_to = &SFlattener::LineTo;
    funcs.conic_to = &SFlattener::ConicTo;
    funcs.cubic_to = &SFlattener::CubicTo;
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &flattener) != 0)
        return false;
    if (!flat.points.empty())
        flat.ends.push_back(static_cast<decltype(flat.ends)::value_type>(flat.points.size() - 1));
    return true;
}

} // namespace

SCoverageBitmap CFontFace::RenderText(const std::u32string& text, int pixelSize, double rise)
{
    // The bitmap's height does not depend on the text: its width may not
    // pass what the pixel bound leaves for that height.
    SImpl::CheckSize(pixelSize);
    const std::int64_t height =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(m_impl->GetAscent(pixelSize) - 1e-9)) +
                                      static_cast<std::int64_t>(std::ceil(m_impl->GetDescent(pixelSize) - 1e-9)));
    const STextExtent extent = MeasureText(*m_impl, text, pixelSize, kMaxBitmapPixels / height);
    SCoverageBitmap bitmap;
    if (extent.width <= 0 || extent.height <= 0)
        return bitmap;
    if (static_cast<std::int64_t>(extent.width) * extent.height > kMaxBitmapPixels)
        throw CFontError("A text bitmap of " + std::to_string(extent.width) + " x " +
                         std::to_string(extent.height) + " pixels is too large");
    bitmap.width = extent.width;
    bitmap.height = extent.height;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);

    const int baseline = static_cast<int>(std::ceil(m_impl->GetAscent(pixelSize) - 1e-9));
    int pen = 0;
    for (char32_t code : text) {
        const FT_UInt index = m_impl->GetGlyphIndex(code);
        const int advance = m_impl->GetRoundedAdvance(code, pixelSize);
        const double lift = std::clamp(rise, 0.0, 1.0) * 64.0;
        // Drawn from its chords, taken from the outline of the large em;
        // the slot gets its own outline back, which FreeType owns and frees.
        FT_GlyphSlot slot = m_impl->LoadGlyph(index, kOutlineEm);
        SFlatOutline flat;
        if (!FlattenConics(slot->outline, double(pixelSize) / kOutlineEm, lift, flat)) {
            flat = SFlatOutline{};
            slot = m_impl->LoadGlyph(index, pixelSize);
            FT_Outline_Translate(&slot->outline, 0, static_cast<FT_Pos>(std::lround(lift)));
        }
        const FT_Outline own = slot->outline;
        if (!flat.points.empty())
            flat.Install(slot->outline);
        const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
        slot->outline = own;
        if (error)
            m_impl->Fail("Cannot draw the character " + std::to_string(static_cast<std::uint32_t>(code)), error);
        const FT_Bitmap& glyph = slot->bitmap;
        if (glyph.pixel_mode != FT_PIXEL_MODE_GRAY && glyph.rows > 0 && glyph.width > 0)
            throw CFontError("FreeType drew a character of font \"" + m_impl->familyName +
                             "\" in an unexpected pixel format");
        const int originX = pen + slot->bitmap_left;
        const int originY = baseline - slot->bitmap_top;
        const int maxValue = glyph.num_grays > 1 ? glyph.num_grays - 1 : 255;
        for (int row = 0; row < static_cast<int>(glyph.rows); ++row) {
            const int y = originY + row;
            if (y < 0 || y >= bitmap.height)
                continue;
            // A negative pitch means the rows are stored bottom up.
            const unsigned char* source = glyph.pitch >= 0
                ? glyph.buffer + static_cast<std::ptrdiff_t>(row) * glyph.pitch
                : glyph.buffer + static_cast<std::ptrdiff_t>(glyph.rows - 1 - row) * -glyph.pitch;
            std::uint8_t* target = &bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width];
            for (int column = 0; column < static_cast<int>(glyph.width); ++column) {
                const int x = originX + column;
                if (x < 0 || x >= bitmap.width)
                    continue;
                const int value = source[column] * 255 / maxValue;
                // Where neighbours overlap, the stronger coverage wins, as
                // when one colour is painted over the other.
                target[x] = static_cast<std::uint8_t>(std::max<int>(target[x], value));
            }
        }
        pen += advance;
    }
    return bitmap;
}

std::shared_ptr<CFontFace> OpenFontFace(const std::shared_ptr<CFreeTypeLibrary>& library,
                                        const std::string& path, int faceIndex,
                                        const SFaceOrigin& origin)
{
    auto impl = std::make_unique<CFontFace::SImpl>();
    impl->library = library;
    impl->path = path;
    impl->faceIndex = faceIndex;
    impl->origin = origin;
    if (faceIndex < 0)
        throw CFontError("Font face index " + std::to_string(faceIndex) + " is not valid (" + path + ")");
    const FT_Error error = FT_New_Face(library->Get(), path.c_str(), faceIndex, &impl->face);
    if (error) {
        impl->face = nullptr;
        throw CFontError("Cannot open the font file " + path + ": " + DescribeFreeTypeError(error));
    }
    FT_Face face = impl->face;
    impl->familyName = face->family_name ? face->family_name : "";
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        throw CFontError("The font file " + path + " holds no outline font");
    // Prefer the Unicode map; a face without one keeps the map FreeType chose.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    // A family without a bold or an italic face gets one made from the face
    // that is there, as text drawing does on every platform.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool hasOs2 = os2 && os2->version != 0xFFFFu;
    const bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) || (hasOs2 && os2->usWeightClass >= 600);
    impl->origin.syntheticBold = origin.bold && !isBold;
    impl->origin.syntheticItalic = origin.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

    impl->unitsPerEm = face->units_per_EM;
    // The Windows ascent and descent of the OS/2 table are what text boxes
    // of these faces are measured with; other faces have only the hhea values.
    if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
        impl->ascentUnits = os2->usWinAscent;
        impl->descentUnits = os2->usWinDescent;
    } else {
        impl->ascentUnits = face->ascender;
        impl->descentUnits = -face->descender;
    }
    // The underline position as the font states it (the top of the line);
    // FreeType's own value is moved to the middle of the line.
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    impl->underlineUnits = post ? post->underlinePosition : face->underline_position;
    return std::make_shared<CFontFace>(std::move(impl));
}

} // namespace NFonts
