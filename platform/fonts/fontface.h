// One font face: glyph outlines, metrics, text extents and coverage bitmaps,
// all from FreeType, so that text works without a display.
//
// Units and coordinates
// - Every size is an em height in pixels (the height of the font's design
//   square), never a cell height. Outlines are always produced at an em of
//   kOutlineEm (1024) pixels; scale them by size / kOutlineEm.
// - Outline and glyph-box coordinates have x to the right and y DOWNWARDS,
//   measured from the top of the character cell: y = ascent - (height above
//   the baseline). The ascent line is y = 0 and the baseline is y = ascent.
//   A caller that wants the font's own y-up axis takes ascent - y.
// - Nothing is hinted: outlines and metrics scale linearly with the size and
//   do not depend on the machine. Outline points keep FreeType's precision
//   (1/64 pixel before the flip); rounding them is left to the caller.
// - Text is a sequence of Unicode code points. There is no kerning: a text's
//   width is the sum of its characters' advances, each rounded to a whole
//   pixel, so measuring characters one by one gives the same positions.
// - A character the face has no glyph for is "missing": its outline reports
//   so, while extents and bitmaps use the face's missing-glyph box, as text
//   drawing on screen does.
//
// Failures (a size out of range, an error inside FreeType, a bitmap too
// large to hold) throw NFonts::CFontError with a message naming the face.
// A face is used from one thread at a time.
#ifndef QZ_PLATFORM_FONTS_FONTFACE_H
#define QZ_PLATFORM_FONTS_FONTFACE_H

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace NFonts {

// The em height, in pixels, at which outlines are produced.
constexpr int kOutlineEm = 1024;
// Sizes accepted by the sized queries, in em pixels.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 65535;
// The largest coverage bitmap RenderText makes, in pixels.
constexpr std::int64_t kMaxBitmapPixels = 64 * 1024 * 1024;

class CFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SOutlinePoint {
    double x = 0;
    double y = 0;
};

enum class ESegmentKind { Line, Conic, Cubic };

// One piece of a contour, from the end of the previous piece (or the
// contour's start) to `to`. A conic uses control1; a cubic control1 and
// control2; a line neither.
struct SOutlineSegment {
    ESegmentKind kind = ESegmentKind::Line;
    SOutlinePoint control1;
    SOutlinePoint control2;
    SOutlinePoint to;
};

// A closed contour: a move to `start`, then at least one segment, none of
// them of zero length. The last segment ends on `start` again.
struct SGlyphContour {
    SOutlinePoint start;
    std::vector<SOutlineSegment> segments;
};

// The box and advance of one glyph, in pixels at some size, y downwards from
// the ascent line (see the top of this file).
struct SGlyphMetrics {
    double advance = 0;      // pen movement to the next character
    double left = 0;         // from the pen position to the box's left edge
    double top = 0;          // from the ascent line to the box's top edge
    double width = 0;        // box width
    double height = 0;       // box height
    double rightBearing = 0; // advance - left - width
};

enum class EGlyphStatus {
    Ok,      // the face has a glyph (it may have no contours, as a space)
    Missing, // the face has no glyph for the character
};

struct SGlyphOutline {
    EGlyphStatus status = EGlyphStatus::Missing;
    std::vector<SGlyphContour> contours; // none for a blank or missing glyph
    SGlyphMetrics metrics;   // at kOutlineEm; all 0 for a missing glyph
    double ascent = 0;       // the flip line at kOutlineEm: y = ascent - y_up
};

// Vertical metrics of the face at a size, in pixels.
struct SFaceMetrics {
    double ascent = 0;            // baseline below the top of the cell
    double descent = 0;           // bottom of the cell below the baseline
    double lineHeight = 0;        // ascent + descent
    double underlinePosition = 0; // above the baseline (negative: below)
};

// Whole-pixel size of a text's box: width = sum of rounded advances,
// height = ceil(ascent) + ceil(descent). Empty text gives 0 x 0.
struct STextExtent {
    int width = 0;
    int height = 0;
};

// 8-bit coverage, rows top to bottom, 0 = none and 255 = full.
struct SCoverageBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    bool IsEmpty() const { return width == 0 || height == 0; }
    std::uint8_t GetAlpha(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// How a face was found; see CFontService::FindFace.
struct SFaceOrigin {
    std::string requestedFamily; // as asked for (empty for a face loaded from a file)
    bool bold = false;           // as asked for
    bool italic = false;
    bool fallback = false;       // the requested family is not installed
    bool syntheticBold = false;  // the face is made bold by thickening
    bool syntheticItalic = false; // the face is slanted
};

class CFontFace {
public:
    struct SImpl;
    explicit CFontFace(std::unique_ptr<SImpl> impl);
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    // The face's own family name (for example "Liberation Sans"), UTF-8.
    const std::string& GetFamilyName() const;
    const std::string& GetFilePath() const;
    int GetFaceIndex() const;
    const SFaceOrigin& GetOrigin() const;
    // True when the requested family was not found and this is the default face.
    bool IsFallback() const { return GetOrigin().fallback; }

    bool HasGlyph(char32_t code) const;

    SFaceMetrics GetFaceMetrics(int pixelSize) const;
    // The unhinted outline at kOutlineEm, flipped against the ascent.
    SGlyphOutline GetGlyphOutline(char32_t code);
    // The glyph's box and advance at a size; a missing character gives the
    // missing-glyph box.
    SGlyphMetrics GetGlyphMetrics(char32_t code, int pixelSize);
    STextExtent GetTextExtent(const std::u32string& text, int pixelSize);
    // The text drawn with its cell's top-left corner at (0, 0) into a bitmap
    // of its extent; whatever a glyph paints outside the extent is cut off.
    // The glyphs sit on the whole pixel below the ascent, moved up by rise
    // pixels (0 to 1; the fraction that puts them on the font's own baseline,
    // where outlines drawn at the text's place lie). They are shaded as the
    // movie's player shades the published glyphs: curves as its chords, the
    // chords' corners on quarter pixel rows.
    SCoverageBitmap RenderText(const std::u32string& text, int pixelSize, double rise = 0.0);

private:
    std::unique_ptr<SImpl> m_impl;
};

} // namespace NFonts

#endif
