// The arithmetic of the scene layer: points and directions of four floats,
// RGBA colours, 4x4 matrices in the element order OpenGL loads, and
// axis-aligned boxes. None of these touches OpenGL. Every operation is virtual
// so that a colour can be passed where a vector is read.
#pragma once

#include <cstdint>
#include <cstring>

// The single-precision value nearest 0.00001, the tolerance of every equality
// test of the layer (differences must be strictly below it).
constexpr float kZO3DEpsilon = 0.00001f;

class wxZO3DVector
{
public:
    // Made, copied and dropped in every vertex loop: defined here so that
    // the compiler sees through them.
    wxZO3DVector() : m_v{0.0f, 0.0f, 0.0f, 1.0f} {}
    wxZO3DVector(float x, float y, float z, float w = 1.0f) : m_v{x, y, z, w} {}
    // Copies x, y, z, w; the copy's marker is clear.
    wxZO3DVector(const wxZO3DVector& other) : m_v{other.m_v[0], other.m_v[1], other.m_v[2], other.m_v[3]} {}
    // Assignment carries the marker over (see Assign).
    wxZO3DVector& operator=(const wxZO3DVector& other) { return Assign(other); }
    virtual ~wxZO3DVector() = default;

    virtual void SetX(float v) { m_v[0] = v; }
    virtual float GetX() const { return m_v[0]; }
    virtual void SetY(float v) { m_v[1] = v; }
    virtual float GetY() const { return m_v[1]; }
    virtual void SetZ(float v) { m_v[2] = v; }
    virtual float GetZ() const { return m_v[2]; }
    virtual void SetW(float v) { m_v[3] = v; }
    virtual float GetW() const { return m_v[3]; }
    // The marker flags a point that begins a new contour; no arithmetic reads it.
    virtual std::uint8_t GetFlag() const { return m_marker; }
    virtual float Length() const;
    virtual float LengthSquared() const;
    virtual wxZO3DVector Normalized() const;
    virtual float Distance(const wxZO3DVector& other) const;
    virtual float DistanceSquared(const wxZO3DVector& other) const;
    // x, y, z, w in that order, for glVertex3fv and the like.
    virtual const float* GetData() const { return m_v; }
    virtual void Set(float x, float y, float z, float w);
    virtual void SetFlag(std::uint8_t marker) { m_marker = marker; }
    // A new heap copy with a clear marker; the caller owns it.
    virtual wxZO3DVector* Clone() const;
    virtual bool IsNear(const wxZO3DVector& other, float tolerance) const;
    // Copies the members straight (no class overrides the accessors):
    // vertices are copied by the hundred thousand while a page is built.
    virtual wxZO3DVector& Assign(const wxZO3DVector& other)
    {
        if (&other != this) {
            for (int i = 0; i < 4; ++i)
                m_v[i] = other.m_v[i];
            m_marker = other.m_marker;
        }
        return *this;
    }
    // The non-assigning arithmetic returns new vectors with w = 1.
    virtual wxZO3DVector Add(const wxZO3DVector& other) const;
    virtual wxZO3DVector ToPoint() const;
    virtual wxZO3DVector Subtract(const wxZO3DVector& other) const;
    virtual wxZO3DVector Negate() const;
    // The assigning forms leave w and the marker as they were.
    virtual wxZO3DVector& AddAssign(const wxZO3DVector& other);
    virtual wxZO3DVector& SubtractAssign(const wxZO3DVector& other);
    virtual wxZO3DVector& MultiplyAssign(float f);
    virtual wxZO3DVector& DivideAssign(float f);
    virtual float Dot(const wxZO3DVector& other) const;
    virtual wxZO3DVector Multiply(float f) const;
    virtual wxZO3DVector Divide(float f) const;
    // this × other
    virtual wxZO3DVector Cross(const wxZO3DVector& other) const;
    virtual bool IsEqual(const wxZO3DVector& other) const;
    virtual bool IsNotEqual(const wxZO3DVector& other) const;

private:
    float m_v[4];
    std::uint8_t m_marker = 0;
};

// Rounds v · 255 + 0.5 down and clamps to 0..255: the one float-to-byte rule of
// the layer.
std::uint8_t ColorByteFromFloat(float v);

// Red, green, blue and alpha in x, y, z, w, as floats 0..1 (values outside are
// kept and only clamped when turned into bytes).
class wxZO3DColor : public wxZO3DVector
{
public:
    wxZO3DColor() : wxZO3DVector(1.0f, 1.0f, 1.0f, 1.0f) {} // opaque white
    wxZO3DColor(float red, float green, float blue, float alpha = 1.0f) : wxZO3DVector(red, green, blue, alpha) {}
    wxZO3DColor(const wxZO3DColor& other) = default;
    wxZO3DColor& operator=(const wxZO3DColor& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DColor* Clone() const override;

    virtual float GetRed() const { return GetX(); }
    virtual std::uint8_t GetRedByte() const { return ColorByteFromFloat(GetX()); }
    virtual float GetGreen() const { return GetY(); }
    virtual std::uint8_t GetGreenByte() const { return ColorByteFromFloat(GetY()); }
    virtual float GetBlue() const { return GetZ(); }
    virtual std::uint8_t GetBlueByte() const { return ColorByteFromFloat(GetZ()); }
    virtual float GetAlpha() const { return GetW(); }
    virtual std::uint8_t GetAlphaByte() const { return ColorByteFromFloat(GetW()); }
    virtual void SetRed(float v) { SetX(v); }
    virtual void SetGreen(float v) { SetY(v); }
    virtual void SetBlue(float v) { SetZ(v); }
    virtual void SetAlpha(float v) { SetW(v); }
    // Each byte times the single-precision value of 1/255.
    virtual void SetBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

// A stop of a linear gradient: its place from the gradient's start (0) to its
// end (1), and its colour.
struct wxZO3DGradientStop
{
    float position = 0.0f;
    wxZO3DColor colour;
};

// 16 floats in column-major order: element (column c, row r) is m[4c + r], so
// m12, m13, m14 hold the translation and the array goes straight to
// glLoadMatrixf. A × B applied to a vector applies B first.
class wxZO3DMatrix
{
public:
    wxZO3DMatrix(); // identity
    // Inline, as the copy: every model's placement is made of these on
    // every frame.
    wxZO3DMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                 float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
    {
    }
    // The identity with m15 = s.
    explicit wxZO3DMatrix(float s);
    wxZO3DMatrix(const wxZO3DMatrix& other) { std::memcpy(m, other.m, sizeof m); }
    wxZO3DMatrix& operator=(const wxZO3DMatrix& other) { return Assign(other); }
    virtual ~wxZO3DMatrix();

    static wxZO3DMatrix GetIdentity();

    virtual void GetColumn(unsigned c, wxZO3DVector& out) const;
    virtual void GetRow(unsigned r, wxZO3DVector& out) const;
    virtual void GetDiagonal(wxZO3DVector& out) const;
    // out's x, y, z = the lengths of the first three columns; w untouched.
    virtual void GetScale(wxZO3DVector& out) const;
    virtual const float* GetData() const { return m; }
    // Gauss-Jordan with full pivoting; a singular matrix gives non-finite
    // elements and no report.
    virtual void GetInverse(wxZO3DMatrix& out) const;
    // Inverse of a rotation plus translation; out's m3, m7, m11, m15 are kept.
    virtual void GetRigidInverse(wxZO3DMatrix& out) const;
    virtual void GetTranspose(wxZO3DMatrix& out) const;
    virtual void Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                     float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15);
    virtual void SetColumn(unsigned c, const wxZO3DVector& v);
    virtual void SetRow(unsigned r, const wxZO3DVector& v);
    virtual void SetDiagonal(const wxZO3DVector& v);
    virtual void SetScaling(const wxZO3DVector& v);
    virtual void SetTranslation(const wxZO3DVector& v);
    // Right-handed rotation of angle radians about the axis.
    virtual void SetRotation(float angle, const wxZO3DVector& axis);
    virtual void SetIdentity();
    virtual wxZO3DMatrix* Clone() const;
    virtual bool IsNear(const wxZO3DMatrix& other, float tolerance) const;
    virtual bool IsIdentity() const;
    virtual wxZO3DMatrix& Assign(const wxZO3DMatrix& other);
    // The address of element (c, r); that of m0 when c or r is above 3.
    virtual float* GetElementPtr(unsigned c, unsigned r);
    // Element (c, r); 0 when c or r is above 3.
    virtual float GetElement(unsigned c, unsigned r) const;
    // this = this × other (other acts first, as with glMultMatrixf).
    virtual wxZO3DMatrix& MultiplyAssign(const wxZO3DMatrix& other);
    // this × (x, y, z, w) as a column, without division by w.
    virtual wxZO3DVector Transform(const wxZO3DVector& v) const;
    virtual wxZO3DMatrix Multiply(const wxZO3DMatrix& other) const;
    virtual bool IsEqual(const wxZO3DMatrix& other) const;
    virtual bool IsNotEqual(const wxZO3DMatrix& other) const;

private:
    float m[16];
};

// An axis-aligned box given by two corners, which need not be ordered: every
// extent is read as the smaller and larger coordinate of the two.
class wxZO3DRect
{
public:
    wxZO3DRect();
    wxZO3DRect(const wxZO3DVector& first, const wxZO3DVector& second);
    wxZO3DRect(float x, float y, float z, float width, float height, float depth);
    wxZO3DRect(const wxZO3DRect& other);
    wxZO3DRect& operator=(const wxZO3DRect& other) { return Assign(other); }
    virtual ~wxZO3DRect();

    virtual wxZO3DVector* GetMin() { return &m_first; }
    virtual wxZO3DVector* GetMax() { return &m_second; }
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    virtual float GetDepth() const;
    virtual float GetMinX() const;
    virtual float GetMaxX() const;
    virtual float GetMinY() const;
    virtual float GetMaxY() const;
    virtual float GetMinZ() const;
    virtual float GetMaxZ() const;
    // True only when the corners coincide; a flat box is not empty.
    virtual bool IsEmpty() const;
    virtual wxZO3DVector GetCenter() const;
    virtual void Set(const wxZO3DVector& first, const wxZO3DVector& second);
    virtual void SetMin(const wxZO3DVector& v);
    virtual void SetMax(const wxZO3DVector& v);
    virtual wxZO3DRect* Clone() const;
    virtual void Union(const wxZO3DRect& other);
    // Grows the box to contain the point; the result is always ordered.
    virtual void Include(const wxZO3DVector& p);
    virtual float GetDiagonalLength() const;
    virtual wxZO3DRect& Assign(const wxZO3DRect& other);

private:
    wxZO3DVector m_first;
    wxZO3DVector m_second;
};
