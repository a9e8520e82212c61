/*
 * Writes shapes, their fills and JPEG bitmaps as SWF tag bodies. A shape body is its bounds, its
 * fill styles, the bit widths of style indexes and then a bit-packed run of records. encodeRecords
 * walks that run, cuts lines and curves too long for an edge record, and keeps track of the style
 * counts and index widths, which change whenever a record brings new styles. Values are checked
 * while writing, so an exception can leave part of a body in the coder.
 */
#include "platform/swfkit/FSShapes.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace transform {

namespace {

// Edge deltas are stored in at most 17 bits (a 4-bit width field plus 2).
constexpr int kMaxEdgeBits = 17;
// The largest positive value of 17 signed bits. The negative side reaches one further, to -65536.
constexpr int64_t kMaxEdgeDelta = 65535;

// Edge fields store their width less 2, so 2 bits is the narrowest.
int edgeBits(std::initializer_list<int64_t> values) { return std::max(2, FSCoder::signedBits(values)); }

// Expects deltas that fit kMaxEdgeBits, which writeLine sees to: the 4-bit field holds 0 to 15 and
// so stands for widths 2 to 17.
void writeStraightEdge(FSCoder& out, int64_t dx, int64_t dy) {
    out.writeBits(1, 1);  // edge record
    out.writeBits(1, 1);  // straight
    // Only the deltas that get written count for the width. A vertical line of 100 needs 8 bits
    // with its sign, so the field holds 6.
    const int bits = dx == 0 ? edgeBits({dy}) : dy == 0 ? edgeBits({dx}) : edgeBits({dx, dy});
    out.writeBits(static_cast<uint32_t>(bits - 2), 4);
    if (dx != 0 && dy != 0) {
        out.writeBool(true);  // general line
        out.writeSignedBits(dx, bits);
        out.writeSignedBits(dy, bits);
    } else if (dx == 0) {
        // A line of no length also comes here and is written as a vertical one of 0.
        out.writeBool(false);
        out.writeBool(true);  // vertical
        out.writeSignedBits(dy, bits);
    } else {
        out.writeBool(false);
        out.writeBool(false);  // horizontal
        out.writeSignedBits(dx, bits);
    }
}

// Writes a line of whatever length as one or more edges, splitting it evenly when a delta is too
// wide for a single record.
void writeLine(FSCoder& out, int64_t dx, int64_t dy) {
    const int64_t largest = std::max(std::llabs(dx), std::llabs(dy));
    const bool fits = FSCoder::fitsSigned(dx, kMaxEdgeBits) && FSCoder::fitsSigned(dy, kMaxEdgeBits);
    // Rounds up, so that no piece exceeds the limit: 100000 gives 165534 / 65535 = 2 pieces of
    // 50000. Testing fits first keeps a delta of -65536 in one piece.
    const int64_t pieces = fits ? 1 : (largest + kMaxEdgeDelta - 1) / kMaxEdgeDelta;
    int64_t px = 0, py = 0;
    for (int64_t i = 1; i <= pieces; ++i) {
        // Each end is worked out from the start of the line, not by adding rounded steps, so the
        // last one is exactly dx, dy. With dy = 5 in 2 pieces the ends are 2 and 5, the steps 2
        // and 3.
        const int64_t x = dx * i / pieces, y = dy * i / pieces;
        writeStraightEdge(out, x - px, y - py);
        px = x;
        py = y;
    }
}

// The control point is relative to the start of the curve, the anchor relative to the control
// point. All four values share one width, so the widest decides whether the curve must be split.
void writeCurve(FSCoder& out, int64_t cx, int64_t cy, int64_t ax, int64_t ay) {
    const int bits = edgeBits({cx, cy, ax, ay});
    if (bits > kMaxEdgeBits) {
        // Split at the middle (de Casteljau) with the halves ending exactly where
        // the whole curve ends.
        const int64_t p2x = cx + ax, p2y = cy + ay;
        // With cx = ax = 100000 the end is 200000, q1x 50000, mx 100000 and r1x 150000, so each
        // half gets 50000 and 50000, which fit.
        const int64_t q1x = cx / 2, q1y = cy / 2;
        const int64_t mx = (2 * cx + p2x) / 4, my = (2 * cy + p2y) / 4;
        const int64_t r1x = (cx + p2x) / 2, r1y = (cy + p2y) / 2;
        // The halves split again if they are still too wide. The deltas of both add up to p2x, p2y
        // whatever the divisions dropped, so rounding can shift the joint and the control points
        // but not the start of the next edge.
        writeCurve(out, q1x, q1y, mx - q1x, my - q1y);
        writeCurve(out, r1x - mx, r1y - my, p2x - r1x, p2y - r1y);
        return;
    }
    out.writeBits(1, 1);  // edge record
    out.writeBits(0, 1);  // curved
    out.writeBits(static_cast<uint32_t>(bits - 2), 4);
    out.writeSignedBits(cx, bits);
    out.writeSignedBits(cy, bits);
    out.writeSignedBits(ax, bits);
    out.writeSignedBits(ay, bits);
}

// The width must hold the count itself, as styles are numbered from 1 and 0 means none: 3 styles
// take 2 bits, 4 take 3. The width is stored in 4 bits, hence the limit of 15. The min stops a
// huge count from wrapping to a small one in the cast.
int indexBits(size_t count) {
    const int bits = FSCoder::unsignedBits(static_cast<uint32_t>(std::min<size_t>(count, 0xFFFFFFFFu)));
    if (bits > 15)
        throw FSException("Too many fill or line styles in one shape");
    return bits;
}

// An index equal to the count is valid, being the last style; 0 selects no style.
void checkIndex(int index, int count, const char* what) {
    if (index < 0 || index > count)
        throw FSException(std::string(what) + " " + std::to_string(index) + " is beyond the " +
                          std::to_string(count) + " styles of the shape");
}

}  // namespace

// The byte 255 announces a 16-bit count, so 255 styles already need the long form: 254 is written
// as FE, 300 as FF 2C 01.
void encodeFillStyles(FSCoder& out, const std::vector<FSFillStylePtr>& styles) {
    if (styles.size() < 255) {
        out.writeU8(int64_t(styles.size()), "Fill style count");
    } else {
        out.writeU8(0xFF, "Fill style count");
        out.writeU16(int64_t(styles.size()), "Fill style count");
    }
    for (const FSFillStylePtr& s : styles) {
        if (!s)
            throw FSException("Empty fill style");
        s->encode(out);
    }
}

void FSSolidFill::encode(FSCoder& out) const {
    out.writeU8(Solid, "Fill type");
    color_.encodeRGBA(out);
}

FSGradientFill::FSGradientFill(int fillType, const FSCoordTransform& matrix, std::vector<FSGradient> gradients)
    : type_(fillType), matrix_(matrix), gradients_(std::move(gradients)) {}

void FSGradientFill::encode(FSCoder& out) const {
    // Type and colour count are checked here and not in the constructor, before the first byte of
    // the fill is written.
    if (type_ != Linear && type_ != Radial)
        throw FSException("Gradient fill type " + std::to_string(type_) + " is not a gradient");
    // The count shares its byte with the two modes and has the low four bits, so 16 would spill
    // into them.
    if (gradients_.empty() || gradients_.size() > 15)
        throw FSException("A gradient holds 1 to 15 colours, not " + std::to_string(gradients_.size()));
    out.writeU8(type_, "Fill type");
    matrix_.encode(out);
    // Spread and interpolation modes stay 0 (pad, normal RGB).
    out.writeU8(int64_t(gradients_.size()), "Gradient count");
    // Colours go out in the order held; nothing here sorts them by ratio.
    for (const FSGradient& g : gradients_) {
        out.writeU8(g.ratio, "Gradient ratio");
        g.color.encodeRGBA(out);
    }
}

FSBitmapFill::FSBitmapFill(int fillType, int identifier, const FSCoordTransform& matrix)
    : type_(fillType), identifier_(identifier), matrix_(matrix) {}

void FSBitmapFill::encode(FSCoder& out) const {
    // A range test: whatever number lies between the two ends passes.
    if (type_ < Tiled || type_ > ClippedUnsmoothed)
        throw FSException("Bitmap fill type " + std::to_string(type_) + " is not a bitmap fill");
    out.writeU8(type_, "Fill type");
    out.writeU16(identifier_, "Bitmap identifier");
    matrix_.encode(out);
}

// The widths and counts are those in force at the first record. They are the function's own
// copies, updated as records bring new styles, so the caller's values stay as they were.
void FSShape::encodeRecords(FSCoder& out, int fillBits, int lineBits, int fills, int lines,
                            bool allowNewStyles) const {
    for (const FSShapeRecord& record : records_) {
        if (const auto* line = std::get_if<FSLine>(&record)) {
            writeLine(out, line->x, line->y);
        } else if (const auto* curve = std::get_if<FSCurve>(&record)) {
            writeCurve(out, curve->controlX, curve->controlY, curve->anchorX, curve->anchorY);
        } else {
            const FSShapeStyle& style = std::get<FSShapeStyle>(record);
            // A list that is present but empty still counts as new styles: it replaces the current
            // fills by none.
            const bool newStyles = style.fillStyles().has_value();
            if (newStyles && !allowNewStyles)
                throw FSException("A glyph shape cannot carry new fill styles");
            if (!newStyles && !style.move() && !style.fillStyle0() && !style.fillStyle1() &&
                !style.lineStyle())
                continue;  // changes nothing; written it would read as the end of the shape
            // The indexes of a record that brings new styles select from the new
            // arrays but are stored with the widths in force before them. When
            // they do not fit those widths, the indexes go into a second record.
            const int newFills = newStyles ? static_cast<int>(style.fillStyles()->size()) : fills;
            // New styles are written with an empty line style array, so beside them the only valid
            // line index is 0.
            const int newLines = newStyles ? 0 : lines;
            std::optional<int> fill0 = style.fillStyle0(), fill1 = style.fillStyle1(), line = style.lineStyle();
            if (fill0)
                checkIndex(*fill0, newFills, "Fill style");
            if (fill1)
                checkIndex(*fill1, newFills, "Fill style");
            if (line)
                checkIndex(*line, newLines, "Line style");
            auto fits = [](const std::optional<int>& index, int bits) {
                return !index || FSCoder::unsignedBits(static_cast<uint32_t>(*index)) <= bits;
            };
            // With 1 fill in force indexes take 1 bit. A record that brings 3 new fills and
            // selects number 3 needs 2 bits, so it is split. Without new styles no split is
            // needed, as an index within the count fits the width made for that count.
            const bool split = newStyles && !(fits(fill0, fillBits) && fits(fill1, fillBits) && fits(line, lineBits));
            // Captures by reference and changes fills, lines and both widths when it writes
            // styles, so the order of calls matters.
            auto writeChange = [&](bool withStyles, const std::optional<std::pair<int, int>>& move,
                                   const std::optional<int>& f0, const std::optional<int>& f1,
                                   const std::optional<int>& l) {
                // The leading 0 marks a record that is not an edge. The five flags come in the
                // reverse order of the data they announce: move, fill 0, fill 1, line, styles.
                out.writeBits(0, 1);
                out.writeBool(withStyles);
                out.writeBool(l.has_value());
                out.writeBool(f1.has_value());
                out.writeBool(f0.has_value());
                out.writeBool(move.has_value());
                if (move) {
                    const int64_t x = move->first, y = move->second;
                    // Unlike edge fields, the width of a move is stored as it is, in 5 bits. The
                    // position counts from the origin of the shape, not from the pen.
                    const int bits = FSCoder::signedBits({x, y});
                    out.writeBits(static_cast<uint32_t>(bits), 5);
                    out.writeSignedBits(x, bits);
                    out.writeSignedBits(y, bits);
                }
                if (f0)
                    out.writeBits(static_cast<uint32_t>(*f0), fillBits);
                if (f1)
                    out.writeBits(static_cast<uint32_t>(*f1), fillBits);
                if (l)
                    out.writeBits(static_cast<uint32_t>(*l), lineBits);
                if (withStyles) {
                    const std::vector<FSFillStylePtr>& styles = *style.fillStyles();
                    encodeFillStyles(out, styles);
                    out.writeU8(0, "Line style count");
                    // Must follow the writing of the indexes above, which still use the old
                    // widths. From here on, later records are checked and written against the new
                    // arrays.
                    fills = static_cast<int>(styles.size());
                    lines = 0;
                    fillBits = indexBits(styles.size());
                    lineBits = 0;
                    out.writeBits(static_cast<uint32_t>(fillBits), 4);
                    out.writeBits(static_cast<uint32_t>(lineBits), 4);
                }
            };
            if (split) {
                // The move and the styles go first, without indexes; this call also sets the new
                // widths, with which the second record can then store the indexes.
                writeChange(true, style.move(), std::nullopt, std::nullopt, std::nullopt);
                writeChange(false, std::nullopt, fill0, fill1, line);
            } else {
                writeChange(newStyles, style.move(), fill0, fill1, line);
            }
        }
    }
    // An edge flag of 0 with five empty flags, the pattern that skipping empty style records keeps
    // free for this place.
    out.writeBits(0, 6);  // end of shape
    out.align();
}

FSDefineShape3::FSDefineShape3(int identifier, const FSBounds& bounds, std::vector<FSFillStylePtr> fillStyles,
                               const FSShape& shape)
    : identifier_(identifier), bounds_(bounds), fills_(std::move(fillStyles)), shape_(shape) {}

void FSDefineShape3::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Shape identifier");
    bounds_.encode(out);
    encodeFillStyles(out, fills_);
    out.writeU8(0, "Line style count");
    // The same fill count gives the width stored here and the one passed to encodeRecords; the two
    // must agree or a reader would lose its place in the bits. 5 fills give 3 bits.
    const int fillBits = indexBits(fills_.size());
    out.writeBits(static_cast<uint32_t>(fillBits), 4);
    out.writeBits(0, 4);
    shape_.encodeRecords(out, fillBits, 0, static_cast<int>(fills_.size()), 0, true);
}

void FSDefineBitsJPEG2::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Bitmap identifier");
    // No size is written, as the picture runs to the end of the tag.
    out.writeBytes(jpeg_);
}

void FSDefineBitsJPEG3::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Bitmap identifier");
    // The alpha data follows the JPEG directly, and this size tells a reader where it starts. Both
    // are written as held, with no compression done here.
    out.writeU32(int64_t(jpeg_.size()), "JPEG size");
    out.writeBytes(jpeg_);
    out.writeBytes(alpha_);
}

}  // namespace transform
