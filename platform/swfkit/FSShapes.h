// Shapes: fill styles, shape records, DefineShape3 and the JPEG bitmaps that
// bitmap fills refer to.
#pragma once

#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSMovieObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace transform {

class FSFillStyle {
public:
    enum : int { Solid = 0x00 };
    virtual ~FSFillStyle() = default;
    virtual int fillType() const = 0;
    virtual void encode(FSCoder& out) const = 0;  // with RGBA colours (DefineShape3)
};

using FSFillStylePtr = std::shared_ptr<FSFillStyle>;

class FSSolidFill : public FSFillStyle {
public:
    explicit FSSolidFill(const FSColor& color) : color_(color) {}
    const FSColor& color() const { return color_; }
    int fillType() const override { return Solid; }
    void encode(FSCoder& out) const override;

private:
    FSColor color_;
};

struct FSGradient {
    int ratio = 0;  // 0..255
    FSColor color;
    FSGradient() = default;
    FSGradient(int r, const FSColor& c) : ratio(r), color(c) {}
};

class FSGradientFill : public FSFillStyle {
public:
    enum : int { Linear = 0x10, Radial = 0x12 };

    // The gradient square runs from -16384 to 16384 twips before the matrix.
    FSGradientFill(int fillType, const FSCoordTransform& matrix, std::vector<FSGradient> gradients);
    const FSCoordTransform& transform() const { return matrix_; }
    const std::vector<FSGradient>& gradients() const { return gradients_; }
    int fillType() const override { return type_; }
    void encode(FSCoder& out) const override;

private:
    int type_;
    FSCoordTransform matrix_;
    std::vector<FSGradient> gradients_;
};

class FSBitmapFill : public FSFillStyle {
public:
    // The last two are the same without smoothing (SWF 8 on).
    enum : int { Tiled = 0x40, Clipped = 0x41, TiledUnsmoothed = 0x42, ClippedUnsmoothed = 0x43 };

    // The matrix maps bitmap pixels to twips (20 x 20 shows one pixel per pixel).
    FSBitmapFill(int fillType, int identifier, const FSCoordTransform& matrix);
    int identifier() const { return identifier_; }
    const FSCoordTransform& transform() const { return matrix_; }
    int fillType() const override { return type_; }
    void encode(FSCoder& out) const override;

private:
    int type_;
    int identifier_;
    FSCoordTransform matrix_;
};

// Style change record. Fill style indexes count from 1 in the style array in
// force (0 selects no fill). New fill styles replace that array from here on.
class FSShapeStyle {
public:
    FSShapeStyle() = default;

    FSShapeStyle& setMove(int x, int y) { move_ = {x, y}; return *this; }
    FSShapeStyle& setFillStyle0(int index) { fill0_ = index; return *this; }
    FSShapeStyle& setFillStyle1(int index) { fill1_ = index; return *this; }
    FSShapeStyle& setLineStyle(int index) { line_ = index; return *this; }
    FSShapeStyle& setFillStyles(std::vector<FSFillStylePtr> styles) { newFills_ = std::move(styles); return *this; }

    const std::optional<std::pair<int, int>>& move() const { return move_; }
    const std::optional<int>& fillStyle0() const { return fill0_; }
    const std::optional<int>& fillStyle1() const { return fill1_; }
    const std::optional<int>& lineStyle() const { return line_; }
    const std::optional<std::vector<FSFillStylePtr>>& fillStyles() const { return newFills_; }

private:
    std::optional<std::pair<int, int>> move_;
    std::optional<int> fill0_, fill1_, line_;
    std::optional<std::vector<FSFillStylePtr>> newFills_;
};

// Straight edge relative to the current point. Written in its horizontal or
// vertical form when one delta is zero; deltas beyond the 17-bit field are
// written as several edges that end at the same point.
struct FSLine {
    int x = 0, y = 0;
    FSLine(int dx, int dy) : x(dx), y(dy) {}
};

// Quadratic curve: control point relative to the current point, anchor
// relative to the control point. Curves whose deltas exceed the 17-bit field
// are split in halves until they fit, ending at the same point.
struct FSCurve {
    int controlX = 0, controlY = 0, anchorX = 0, anchorY = 0;
    FSCurve(int cx, int cy, int ax, int ay) : controlX(cx), controlY(cy), anchorX(ax), anchorY(ay) {}
};

using FSShapeRecord = std::variant<FSShapeStyle, FSLine, FSCurve>;

// The records of a shape (SHAPE, or the records part of SHAPEWITHSTYLE).
class FSShape {
public:
    FSShape() = default;
    explicit FSShape(std::vector<FSShapeRecord> records) : records_(std::move(records)) {}

    void add(const FSShapeRecord& record) { records_.push_back(record); }
    const std::vector<FSShapeRecord>& records() const { return records_; }

    // Writes the records and the end record with the given index widths; `fills`
    // and `lines` are the sizes of the style arrays in force at the start.
    // `allowNewStyles` is false for glyphs, which have no style arrays.
    void encodeRecords(FSCoder& out, int fillBits, int lineBits, int fills, int lines,
                       bool allowNewStyles) const;

private:
    std::vector<FSShapeRecord> records_;
};

class FSDefineShape3 : public FSMovieObject {
public:
    FSDefineShape3(int identifier, const FSBounds& bounds, std::vector<FSFillStylePtr> fillStyles,
                   const FSShape& shape);

    int identifier() const { return identifier_; }
    const FSBounds& bounds() const { return bounds_; }
    const std::vector<FSFillStylePtr>& fillStyles() const { return fills_; }
    const FSShape& shape() const { return shape_; }

    int type() const override { return kDefineShape3Tag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    FSBounds bounds_;
    std::vector<FSFillStylePtr> fills_;
    FSShape shape_;
};

class FSDefineBitsJPEG2 : public FSMovieObject {
public:
    FSDefineBitsJPEG2(int identifier, std::vector<uint8_t> jpeg)
        : identifier_(identifier), jpeg_(std::move(jpeg)) {}
    int identifier() const { return identifier_; }
    const std::vector<uint8_t>& image() const { return jpeg_; }
    int type() const override { return kDefineBitsJPEG2Tag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

protected:
    int identifier_;
    std::vector<uint8_t> jpeg_;
};

// JPEG with a separate alpha channel, given already compressed with zlib.
class FSDefineBitsJPEG3 : public FSDefineBitsJPEG2 {
public:
    FSDefineBitsJPEG3(int identifier, std::vector<uint8_t> jpeg, std::vector<uint8_t> compressedAlpha)
        : FSDefineBitsJPEG2(identifier, std::move(jpeg)), alpha_(std::move(compressedAlpha)) {}
    const std::vector<uint8_t>& alpha() const { return alpha_; }
    int type() const override { return kDefineBitsJPEG3Tag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    std::vector<uint8_t> alpha_;
};

// Writes a FILLSTYLEARRAY (count with the extended form from 255 on).
void encodeFillStyles(FSCoder& out, const std::vector<FSFillStylePtr>& styles);

}  // namespace transform
