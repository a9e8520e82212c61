/*
 * Turns colours, rectangles, matrices and colour transforms into their packed SWF form. Apart from
 * colours, which are plain bytes, a record is built in the same steps: convert the terms to
 * integers, find the narrowest signed width that holds a whole group, write that width, then write
 * the terms with it. Rectangles, matrices and colour transforms are range checked before their
 * first bit goes out, and they start and end on a byte boundary.
 */
#include "platform/swfkit/FSDatatypes.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace transform {

namespace {

// Bit fields whose width is stored in five bits hold at most 31 bits.
constexpr int kMaxField5 = 31;

// Converts to 16.16 fixed point, so 1.5 becomes 98304. The 31-bit signed limit means that values
// run from -16384 to just below 16384.
int64_t toFixed16(float value, const char* what) {
    const double scaled = std::round(double(value) * 65536.0);
    if (!std::isfinite(scaled) || !FSCoder::fitsSigned(static_cast<int64_t>(scaled), kMaxField5))
        throw FSException(std::string(what) + " is out of range");
    return static_cast<int64_t>(scaled);
}

// The value is in twips already and is only rounded, halves away from zero: 10.5 gives 11 and
// -10.5 gives -11.
int64_t toTwips(float value, const char* what) {
    const double rounded = std::round(double(value));
    if (!std::isfinite(rounded) || !FSCoder::fitsSigned(static_cast<int64_t>(rounded), kMaxField5))
        throw FSException(std::string(what) + " is out of range");
    return static_cast<int64_t>(rounded);
}

// Converts to 8.8 fixed point, so 0.5 becomes 128. The bound of 64 comes from the 15-bit limit in
// encodeWithAlpha: 64 would be 16384, which needs 16 bits with its sign.
int toFixed8(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 64.0f)
        return INT32_MIN;  // never equal to a real term; the encoder refuses it
    return static_cast<int>(std::lround(double(value) * 256.0));
}

void checkChannel(int value, const char* what) {
    if (value < 0 || value > 255)
        throw FSException(std::string(what) + " " + std::to_string(value) + " is outside 0 to 255");
}

}  // namespace

void FSColor::encodeRGB(FSCoder& out) const {
    // All three channels are checked first, so a bad blue does not leave red and green in the
    // output.
    checkChannel(red, "Red");
    checkChannel(green, "Green");
    checkChannel(blue, "Blue");
    out.writeU8(red, "Red");
    out.writeU8(green, "Green");
    out.writeU8(blue, "Blue");
}

void FSColor::encodeRGBA(FSCoder& out) const {
    encodeRGB(out);
    checkChannel(alpha, "Alpha");
    out.writeU8(alpha, "Alpha");
}

void FSBounds::encode(FSCoder& out) const {
    // One width serves all four values. For 0, 0, 11000, 8000 it is 15 bits, so the record takes 5
    // + 4 * 15 = 65 bits, padded to 9 bytes.
    const int bits = FSCoder::signedBits({minX, maxX, minY, maxY});
    if (bits > kMaxField5)
        throw FSException("Rectangle coordinate out of range");
    out.align();
    out.writeBits(static_cast<uint32_t>(bits), 5);
    out.writeSignedBits(minX, bits);
    // Both x values go before the y values, unlike the argument order of the constructor.
    out.writeSignedBits(maxX, bits);
    out.writeSignedBits(minY, bits);
    out.writeSignedBits(maxY, bits);
    out.align();
}

FSCoordTransform::FSCoordTransform() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_[r][c] = r == c ? 1.0f : 0.0f;
}

// A float holds whole numbers exactly up to 16777216; larger translations may be rounded here.
FSCoordTransform::FSCoordTransform(int translateX, int translateY) : FSCoordTransform() {
    m_[0][2] = static_cast<float>(translateX);
    m_[1][2] = static_cast<float>(translateY);
}

FSCoordTransform::FSCoordTransform(const float matrix[3][3]) { setMatrix(matrix); }

FSCoordTransform FSCoordTransform::translate(double x, double y) {
    FSCoordTransform t;
    t.m_[0][2] = static_cast<float>(x);
    t.m_[1][2] = static_cast<float>(y);
    return t;
}

FSCoordTransform FSCoordTransform::scale(double sx, double sy) {
    FSCoordTransform t;
    t.m_[0][0] = static_cast<float>(sx);
    t.m_[1][1] = static_cast<float>(sy);
    return t;
}

// A positive angle turns the x axis towards the y axis: 90 degrees takes (1, 0) to (0, 1). The
// tiny cosine left over at 90 degrees rounds to 0 in encode.
FSCoordTransform FSCoordTransform::rotate(double degrees) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    FSCoordTransform t;
    t.m_[0][0] = static_cast<float>(c);
    t.m_[0][1] = static_cast<float>(-s);
    t.m_[1][0] = static_cast<float>(s);
    t.m_[1][1] = static_cast<float>(c);
    return t;
}

FSCoordTransform FSCoordTransform::operator*(const FSCoordTransform& other) const {
    FSCoordTransform r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Summing in double rounds to float just once per term. The order of factors matters:
            // translate(100, 0) * scale(2, 2) takes x = 10 to 120, the reverse product takes it to
            // 220.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += double(m_[i][k]) * double(other.m_[k][j]);
            r.m_[i][j] = static_cast<float>(sum);
        }
    return r;
}

void FSCoordTransform::getMatrix(float matrix[3][3]) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix[r][c] = m_[r][c];
}

// The last row is copied as given. It takes part in products and comparisons, but encode does not
// write it.
void FSCoordTransform::setMatrix(const float matrix[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_[r][c] = matrix[r][c];
}

// Compares exact floats, so a matrix that differs from identity by less than encode can express
// still gives false.
bool FSCoordTransform::isIdentity() const { return *this == FSCoordTransform(); }

bool FSCoordTransform::operator==(const FSCoordTransform& o) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_[r][c] != o.m_[r][c])
                return false;
    return true;
}

void FSCoordTransform::encode(FSCoder& out) const {
    const int64_t sx = toFixed16(scaleX(), "Matrix scale");
    const int64_t sy = toFixed16(scaleY(), "Matrix scale");
    const int64_t r0 = toFixed16(rotateSkew0(), "Matrix rotation");
    const int64_t r1 = toFixed16(rotateSkew1(), "Matrix rotation");
    const int64_t tx = toTwips(translateX(), "Matrix translation");
    const int64_t ty = toTwips(translateY(), "Matrix translation");

    out.align();
    // A missing scale group stands for 1.0, which is 65536. If one of the two differs, both are
    // written: scales 2 and 1 give 131072 and 65536 at 19 bits each.
    const bool hasScale = sx != 65536 || sy != 65536;
    out.writeBool(hasScale);
    if (hasScale) {
        const int bits = FSCoder::signedBits({sx, sy});
        out.writeBits(static_cast<uint32_t>(bits), 5);
        out.writeSignedBits(sx, bits);
        out.writeSignedBits(sy, bits);
    }
    const bool hasRotate = r0 != 0 || r1 != 0;
    out.writeBool(hasRotate);
    if (hasRotate) {
        const int bits = FSCoder::signedBits({r0, r1});
        out.writeBits(static_cast<uint32_t>(bits), 5);
        out.writeSignedBits(r0, bits);
        out.writeSignedBits(r1, bits);
    }
    // Translation has no presence flag, so its width is written even when it is 0. An identity
    // matrix thus takes 1 + 1 + 5 bits, padded to one byte.
    const int bits = FSCoder::signedBits({tx, ty});
    out.writeBits(static_cast<uint32_t>(bits), 5);
    out.writeSignedBits(tx, bits);
    out.writeSignedBits(ty, bits);
    out.align();
}

FSColorTransform::FSColorTransform(float mr, float mg, float mb, float ma, int ar, int ag, int ab, int aa)
    : multiplyRed(mr), multiplyGreen(mg), multiplyBlue(mb), multiplyAlpha(ma),
      addRed(ar), addGreen(ag), addBlue(ab), addAlpha(aa) {}

// Compares after rounding, so 1.001 counts as unchanged. An out-of-range multiplier yields
// INT32_MIN and so counts as a term.
bool FSColorTransform::hasMultiplyTerms() const {
    return toFixed8(multiplyRed) != 256 || toFixed8(multiplyGreen) != 256 ||
           toFixed8(multiplyBlue) != 256 || toFixed8(multiplyAlpha) != 256;
}

bool FSColorTransform::hasAddTerms() const {
    return addRed != 0 || addGreen != 0 || addBlue != 0 || addAlpha != 0;
}

void FSColorTransform::encodeWithAlpha(FSCoder& out) const {
    for (float m : {multiplyRed, multiplyGreen, multiplyBlue, multiplyAlpha})
        if (!std::isfinite(m) || std::fabs(m) >= 64.0f)
            throw FSException("Colour transform multiplier out of range");
    const bool hasMul = hasMultiplyTerms();
    const bool hasAdd = hasAddTerms();
    const int64_t mul[4] = {toFixed8(multiplyRed), toFixed8(multiplyGreen), toFixed8(multiplyBlue),
                            toFixed8(multiplyAlpha)};
    const int64_t add[4] = {addRed, addGreen, addBlue, addAlpha};
    // Only groups that will be written count towards the width. Otherwise an unchanged multiplier,
    // 256, would force 10 bits on a record whose add terms need fewer.
    int bits = 0;
    for (int i = 0; i < 4; ++i) {
        if (hasMul)
            bits = std::max(bits, FSCoder::signedBits(mul[i]));
        if (hasAdd)
            bits = std::max(bits, FSCoder::signedBits(add[i]));
    }
    // The width field has four bits. This also catches a multiplier such as 63.999, which passes
    // the test above but rounds up to 16384.
    if (bits > 15)
        throw FSException("Colour transform term out of range");
    out.align();
    // The add flag comes before the multiply flag, yet the multiply terms are written first.
    out.writeBool(hasAdd);
    out.writeBool(hasMul);
    out.writeBits(static_cast<uint32_t>(bits), 4);
    if (hasMul)
        for (int64_t v : mul)
            out.writeSignedBits(v, bits);
    if (hasAdd)
        for (int64_t v : add)
            out.writeSignedBits(v, bits);
    out.align();
}

}  // namespace transform
