// Value records shared by the tags: colours, rectangles, matrices and colour transforms.
#pragma once

#include <cstdint>

namespace transform {

class FSCoder;

struct FSColor {
    int red = 0, green = 0, blue = 0, alpha = 255;

    FSColor() = default;
    FSColor(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}
    bool operator==(const FSColor& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const FSColor& o) const { return !(*this == o); }

    void encodeRGB(FSCoder& out) const;
    void encodeRGBA(FSCoder& out) const;
};

// RECT in twips.
struct FSBounds {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;

    FSBounds() = default;
    FSBounds(int x0, int y0, int x1, int y1) : minX(x0), minY(y0), maxX(x1), maxY(y1) {}
    bool operator==(const FSBounds& o) const {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
    int width() const { return maxX - minX; }
    int height() const { return maxY - minY; }

    void encode(FSCoder& out) const;
};

// A 2D affine transform held as a 3x3 matrix (row-major, last row 0 0 1):
//   x' = m[0][0] x + m[0][1] y + m[0][2]
//   y' = m[1][0] x + m[1][1] y + m[1][2]
// Translations are in twips.
class FSCoordTransform {
public:
    FSCoordTransform();  // identity
    FSCoordTransform(int translateX, int translateY);
    explicit FSCoordTransform(const float matrix[3][3]);

    static FSCoordTransform translate(double x, double y);
    static FSCoordTransform scale(double sx, double sy);
    static FSCoordTransform rotate(double degrees);

    // this x other: `other` is applied first.
    FSCoordTransform operator*(const FSCoordTransform& other) const;

    float get(int row, int column) const { return m_[row][column]; }
    void set(int row, int column, float value) { m_[row][column] = value; }
    void getMatrix(float matrix[3][3]) const;
    void setMatrix(const float matrix[3][3]);

    float scaleX() const { return m_[0][0]; }
    float scaleY() const { return m_[1][1]; }
    float rotateSkew0() const { return m_[1][0]; }
    float rotateSkew1() const { return m_[0][1]; }
    float translateX() const { return m_[0][2]; }
    float translateY() const { return m_[1][2]; }

    bool isIdentity() const;
    bool operator==(const FSCoordTransform& o) const;

    // MATRIX record: scale and rotate terms as 16.16 fixed point, translation in
    // whole twips, each group with its minimal bit count.
    void encode(FSCoder& out) const;

private:
    float m_[3][3];
};

// CXFORMWITHALPHA: multiply terms (1.0 = unchanged) and add terms (-255..255).
class FSColorTransform {
public:
    FSColorTransform() = default;  // identity
    FSColorTransform(float multiplyRed, float multiplyGreen, float multiplyBlue, float multiplyAlpha,
                     int addRed = 0, int addGreen = 0, int addBlue = 0, int addAlpha = 0);

    float multiplyRed = 1, multiplyGreen = 1, multiplyBlue = 1, multiplyAlpha = 1;
    int addRed = 0, addGreen = 0, addBlue = 0, addAlpha = 0;

    bool hasMultiplyTerms() const;  // after rounding to 8.8 fixed point
    bool hasAddTerms() const;
    bool isIdentity() const { return !hasMultiplyTerms() && !hasAddTerms(); }

    void encodeWithAlpha(FSCoder& out) const;
};

}  // namespace transform
