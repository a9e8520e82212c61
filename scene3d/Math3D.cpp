/*
 * Implements the float arithmetic for 3D work: four-component vectors, colour byte conversion, 4x4
 * matrices and axis-aligned boxes. Matrices are stored column by column, element (c, r) at m[4 * c
 * + r], with the translation in m[12] to m[14]; they act on column vectors, so in a product the
 * right-hand matrix applies first. Vector arithmetic works on x, y and z, while w matters to
 * Transform and to the matrix setters that copy it. Boxes keep two opposite corners in either
 * order and sort them per axis when read.
 */
#include "scene3d/Math3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------- vector

float wxZO3DVector::Length() const
{
    return std::sqrt(LengthSquared());
}

// Leaves w out and saves the square root for callers that only compare: (3, 4, 0) gives 25, where
// Length gives 5.
float wxZO3DVector::LengthSquared() const
{
    return GetX() * GetX() + GetY() * GetY() + GetZ() * GetZ();
}

wxZO3DVector wxZO3DVector::Normalized() const
{
    const float l = Length();
    // A vector without length has no direction, so a default vector is returned instead of
    // dividing by zero. Otherwise (3, 0, 4) becomes (0.6, 0, 0.8).
    if (l == 0.0f)
        return wxZO3DVector();
    return wxZO3DVector(GetX() / l, GetY() / l, GetZ() / l, 1.0f);
}

float wxZO3DVector::Distance(const wxZO3DVector& other) const
{
    return Subtract(other).Length();
}

float wxZO3DVector::DistanceSquared(const wxZO3DVector& other) const
{
    return Subtract(other).LengthSquared();
}

void wxZO3DVector::Set(float x, float y, float z, float w)
{
    m_v[0] = x;
    m_v[1] = y;
    m_v[2] = z;
    m_v[3] = w;
}

// The caller owns the heap copy and must delete it.
wxZO3DVector* wxZO3DVector::Clone() const
{
    return new wxZO3DVector(*this);
}

// Compares axis by axis, not by distance. The test is strict, so a difference equal to the
// tolerance is not near, and a tolerance of 0 matches nothing.
bool wxZO3DVector::IsNear(const wxZO3DVector& o, float tolerance) const
{
    return tolerance > std::fabs(GetX() - o.GetX()) && tolerance > std::fabs(GetY() - o.GetY())
        && tolerance > std::fabs(GetZ() - o.GetZ());
}

// The w parts are not added: two points with w 1 would give 2. The result is a point again.
wxZO3DVector wxZO3DVector::Add(const wxZO3DVector& o) const
{
    return wxZO3DVector(GetX() + o.GetX(), GetY() + o.GetY(), GetZ() + o.GetZ(), 1.0f);
}

// Replaces w with 1, so that Transform applies the full translation to the result.
wxZO3DVector wxZO3DVector::ToPoint() const
{
    return wxZO3DVector(GetX(), GetY(), GetZ(), 1.0f);
}

// The difference also gets w 1, so Transform moves it by the translation like a point.
wxZO3DVector wxZO3DVector::Subtract(const wxZO3DVector& o) const
{
    return wxZO3DVector(GetX() - o.GetX(), GetY() - o.GetY(), GetZ() - o.GetZ(), 1.0f);
}

wxZO3DVector wxZO3DVector::Negate() const
{
    return wxZO3DVector(-GetX(), -GetY(), -GetZ(), 1.0f);
}

// Changes x, y and z in place and keeps this vector's own w, unlike Add, which sets it to 1. The
// other assigning operators do the same.
wxZO3DVector& wxZO3DVector::AddAssign(const wxZO3DVector& o)
{
    SetX(GetX() + o.GetX());
    SetY(GetY() + o.GetY());
    SetZ(GetZ() + o.GetZ());
    return *this;
}

wxZO3DVector& wxZO3DVector::SubtractAssign(const wxZO3DVector& o)
{
    SetX(GetX() - o.GetX());
    SetY(GetY() - o.GetY());
    SetZ(GetZ() - o.GetZ());
    return *this;
}

wxZO3DVector& wxZO3DVector::MultiplyAssign(float f)
{
    SetX(GetX() * f);
    SetY(GetY() * f);
    SetZ(GetZ() * f);
    return *this;
}

wxZO3DVector& wxZO3DVector::DivideAssign(float f)
{
    SetX(GetX() / f);
    SetY(GetY() / f);
    SetZ(GetZ() / f);
    return *this;
}

float wxZO3DVector::Dot(const wxZO3DVector& o) const
{
    return GetX() * o.GetX() + GetY() * o.GetY() + GetZ() * o.GetZ();
}

wxZO3DVector wxZO3DVector::Multiply(float f) const
{
    return wxZO3DVector(GetX() * f, GetY() * f, GetZ() * f, 1.0f);
}

// The divisor must not be zero, or the parts become infinite or NaN.
wxZO3DVector wxZO3DVector::Divide(float f) const
{
    return wxZO3DVector(GetX() / f, GetY() / f, GetZ() / f, 1.0f);
}

// Follows the right-hand rule: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the operands
// flips the sign. Parallel vectors give zero.
wxZO3DVector wxZO3DVector::Cross(const wxZO3DVector& o) const
{
    return wxZO3DVector(GetY() * o.GetZ() - GetZ() * o.GetY(), GetZ() * o.GetX() - GetX() * o.GetZ(),
                        GetX() * o.GetY() - GetY() * o.GetX(), 1.0f);
}

bool wxZO3DVector::IsEqual(const wxZO3DVector& o) const
{
    return std::fabs(GetX() - o.GetX()) < kZO3DEpsilon && std::fabs(GetY() - o.GetY()) < kZO3DEpsilon
        && std::fabs(GetZ() - o.GetZ()) < kZO3DEpsilon;
}

// Not the exact opposite of IsEqual: when the largest difference is exactly kZO3DEpsilon, both
// return false.
bool wxZO3DVector::IsNotEqual(const wxZO3DVector& o) const
{
    return std::fabs(GetX() - o.GetX()) > kZO3DEpsilon || std::fabs(GetY() - o.GetY()) > kZO3DEpsilon
        || std::fabs(GetZ() - o.GetZ()) > kZO3DEpsilon;
}

// ---------------------------------------------------------------- colour

std::uint8_t ColorByteFromFloat(float v)
{
    // Adding a half before the floor rounds to the nearest step: 0.5 scales to 127.5 and ends as
    // 128.
    const float scaled = std::floor(v * 255.0f + 0.5f);
    // Written so that NaN also lands on 0.
    if (!(scaled > 0.0f))
        return 0;
    // The clamp has to come before the cast, because converting a float outside the byte's range
    // is undefined.
    if (scaled >= 255.0f)
        return 255;
    return std::uint8_t(scaled);
}

wxZO3DColor* wxZO3DColor::Clone() const
{
    return new wxZO3DColor(*this);
}

// Maps 0 to 255 onto 0.0 to 1.0, so 51 becomes about 0.2. ColorByteFromFloat rounds such a value
// back to the same byte.
void wxZO3DColor::SetBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    const float k = 1.0f / 255.0f;
    Set(r * k, g * k, b * k, a * k);
}

// ---------------------------------------------------------------- matrix

wxZO3DMatrix::wxZO3DMatrix()
{
    SetIdentity();
}

// Sets just the last diagonal element; the other three stay 1. Transform then leaves x, y and z of
// a point alone and multiplies its w by s.
wxZO3DMatrix::wxZO3DMatrix(float s)
{
    SetIdentity();
    m[15] = s;
}

wxZO3DMatrix::~wxZO3DMatrix() = default;

wxZO3DMatrix wxZO3DMatrix::GetIdentity()
{
    static const wxZO3DMatrix identity;
    return identity;
}

// An index above 3 leaves out as it was. Column 3 holds the translation.
void wxZO3DMatrix::GetColumn(unsigned c, wxZO3DVector& out) const
{
    if (c > 3)
        return;
    out.Set(m[4 * c], m[4 * c + 1], m[4 * c + 2], m[4 * c + 3]);
}

void wxZO3DMatrix::GetRow(unsigned r, wxZO3DVector& out) const
{
    if (r > 3)
        return;
    // Elements of a row lie four apart: row 1 is m[1], m[5], m[9] and m[13].
    out.Set(m[r], m[4 + r], m[8 + r], m[12 + r]);
}

void wxZO3DMatrix::GetDiagonal(wxZO3DVector& out) const
{
    out.Set(m[0], m[5], m[10], m[15]);
}

// The scale along an axis is the length of that column, so rotation does not disturb it, but a
// mirroring factor of -2 reads as 2. The w of out is not written.
void wxZO3DMatrix::GetScale(wxZO3DVector& out) const
{
    out.SetX(std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]));
    out.SetY(std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]));
    out.SetZ(std::sqrt(m[8] * m[8] + m[9] * m[9] + m[10] * m[10]));
}

// Gauss-Jordan elimination in place with full pivoting. The matrix must be invertible, since a
// zero pivot would be divided by. Working in out is fine even when out is this matrix, because
// Assign ignores a self-copy.
void wxZO3DMatrix::GetInverse(wxZO3DMatrix& out) const
{
    out.Assign(*this);
    // Here a[i] is a column of the matrix, so the steps work on its transpose. The inverse of a
    // transpose is the transpose of the inverse, so the result lies in the right layout.
    float (*a)[4] = reinterpret_cast<float (*)[4]>(out.m);
    int used[4] = {0, 0, 0, 0};
    int rows[4] = {0, 0, 0, 0};
    int cols[4] = {0, 0, 0, 0};
    for (int step = 0; step < 4; ++step) {
        float big = 0.0f;
        int pi = 0, pj = 0;
        for (int i = 0; i < 4; ++i) {
            if (used[i] == 1)
                continue;
            for (int j = 0; j < 4; ++j) {
                if (used[j] != 0)
                    continue;
                // Taking the largest remaining magnitude as pivot keeps rounding errors small.
                if (std::fabs(a[i][j]) >= big) {
                    big = std::fabs(a[i][j]);
                    pi = i;
                    pj = j;
                }
            }
        }
        // After the swap below the pivot row has index pj as well, so one mark retires both the
        // row and the column.
        ++used[pj];
        if (pi != pj)
            for (int k = 0; k < 4; ++k)
                std::swap(a[pi][k], a[pj][k]);
        rows[step] = pi;
        cols[step] = pj;
        const float p = 1.0f / a[pj][pj];
        // The pivot's cell is reused for the inverse: set to 1 and then scaled with its row, it
        // ends as 1/pivot, so a pivot of 4 leaves 0.25.
        a[pj][pj] = 1.0f;
        for (int k = 0; k < 4; ++k)
            a[pj][k] *= p;
        for (int k = 0; k < 4; ++k) {
            if (k == pj)
                continue;
            const float d = a[k][pj];
            // Cleared after d is saved, so the loop leaves -d times the scaled pivot here, the
            // inverse's entry for this cell.
            a[k][pj] = 0.0f;
            for (int l = 0; l < 4; ++l)
                a[k][l] -= d * a[pj][l];
        }
    }
    // Row swaps made on the way in are undone as column swaps on the inverse, last one first;
    // another order would mix up the columns.
    for (int step = 3; step >= 0; --step)
        if (rows[step] != cols[step])
            for (int k = 0; k < 4; ++k)
                std::swap(a[k][rows[step]], a[k][cols[step]]);
}

// Transposes the rotation and turns the translation back through it, which holds only for a matrix
// without scale or shear. The elements out.m[3], [7], [11] and [15] are not written, so out must
// already hold 0, 0, 0, 1 there, as a default matrix does. It must not be this matrix, whose
// elements are still being read.
void wxZO3DMatrix::GetRigidInverse(wxZO3DMatrix& out) const
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.m[4 * c + r] = m[4 * r + c];
    const float tx = m[12], ty = m[13], tz = m[14];
    for (int c = 0; c < 3; ++c)
        out.m[12 + c] = -(tx * m[4 * c] + ty * m[4 * c + 1] + tz * m[4 * c + 2]);
}

void wxZO3DMatrix::GetTranspose(wxZO3DMatrix& out) const
{
    // Built aside first, so out may be this matrix.
    float t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t[4 * c + r] = m[4 * r + c];
    std::copy(t, t + 16, out.m);
}

// The arguments come in storage order, column by column, so m12 to m14 are the translation and not
// the last row.
void wxZO3DMatrix::Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                       float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
{
    const float v[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    std::copy(v, v + 16, m);
}

void wxZO3DMatrix::SetColumn(unsigned c, const wxZO3DVector& v)
{
    if (c > 3)
        return;
    m[4 * c] = v.GetX();
    m[4 * c + 1] = v.GetY();
    m[4 * c + 2] = v.GetZ();
    m[4 * c + 3] = v.GetW();
}

void wxZO3DMatrix::SetRow(unsigned r, const wxZO3DVector& v)
{
    if (r > 3)
        return;
    m[r] = v.GetX();
    m[4 + r] = v.GetY();
    m[8 + r] = v.GetZ();
    m[12 + r] = v.GetW();
}

void wxZO3DMatrix::SetDiagonal(const wxZO3DVector& v)
{
    m[0] = v.GetX();
    m[5] = v.GetY();
    m[10] = v.GetZ();
    m[15] = v.GetW();
}

// The w of v lands in m[15], so a plain scaling needs w 1. SetTranslation copies w there as well.
void wxZO3DMatrix::SetScaling(const wxZO3DVector& v)
{
    SetIdentity();
    SetDiagonal(v);
}

void wxZO3DMatrix::SetTranslation(const wxZO3DVector& v)
{
    SetIdentity();
    SetColumn(3, v);
}

// Builds the rotation from axis and angle, in radians. The formula needs a unit axis, hence the
// normalizing. A quarter turn about z gives m[0] = 0 and m[1] = 1, which takes (1, 0, 0) to (0, 1,
// 0).
void wxZO3DMatrix::SetRotation(float angle, const wxZO3DVector& axis)
{
    SetIdentity();
    const wxZO3DVector n = axis.Normalized();
    const float x = n.GetX(), y = n.GetY(), z = n.GetZ();
    const float s = std::sin(angle), c = std::cos(angle), t = 1.0f - c;
    m[0] = c + x * x * t;
    m[1] = x * y * t + z * s;
    m[2] = x * z * t - y * s;
    m[4] = x * y * t - z * s;
    m[5] = c + y * y * t;
    m[6] = y * z * t + x * s;
    m[8] = x * z * t + y * s;
    m[9] = y * z * t - x * s;
    m[10] = c + z * z * t;
}

namespace {

// Initialized from constants, so it is already filled when matrices with static storage are
// constructed at start-up.
const float kIdentity[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void wxZO3DMatrix::SetIdentity()
{
    std::copy(kIdentity, kIdentity + 16, m);
}

wxZO3DMatrix* wxZO3DMatrix::Clone() const
{
    return new wxZO3DMatrix(*this);
}

bool wxZO3DMatrix::IsNear(const wxZO3DMatrix& other, float tolerance) const
{
    for (int i = 0; i < 16; ++i)
        if (!(tolerance > std::fabs(m[i] - other.m[i])))
            return false;
    return true;
}

bool wxZO3DMatrix::IsIdentity() const
{
    static const wxZO3DMatrix identity;
    return IsNear(identity, kZO3DEpsilon);
}

wxZO3DMatrix& wxZO3DMatrix::Assign(const wxZO3DMatrix& other)
{
    if (&other != this)
        std::copy(other.m, other.m + 16, m);
    return *this;
}

// A bad index gives the first element and not null, so a write through the pointer would then
// change m[0]. GetElement reads 0 in the same case.
float* wxZO3DMatrix::GetElementPtr(unsigned c, unsigned r)
{
    if (c > 3 || r > 3)
        return &m[0];
    return &m[4 * c + r];
}

float wxZO3DMatrix::GetElement(unsigned c, unsigned r) const
{
    if (c > 3 || r > 3)
        return 0.0f;
    return m[4 * c + r];
}

wxZO3DMatrix& wxZO3DMatrix::MultiplyAssign(const wxZO3DMatrix& other)
{
    // The product is finished before this matrix is overwritten, so other may be this matrix too.
    // Its effect comes before the existing one.
    const wxZO3DMatrix product = Multiply(other);
    std::copy(product.m, product.m + 16, m);
    return *this;
}

// There is no division by the resulting w. With a translation of (5, 0, 0), the point (1, 0, 0)
// with w 1 moves to x = 6, while with w 0 it stays at 1.
wxZO3DVector wxZO3DMatrix::Transform(const wxZO3DVector& v) const
{
    const float* p = v.GetData();
    const float x = p[0], y = p[1], z = p[2], w = p[3];
    return wxZO3DVector(m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
                        m[2] * x + m[6] * y + m[10] * z + m[14] * w, m[3] * x + m[7] * y + m[11] * z + m[15] * w);
}

namespace {

// Four floats in one register: GCC and clang both lower this to SSE on
// x86-64 and to plain floats elsewhere. Lanes are added and multiplied one
// by one, with the rounding of the scalar operations.
typedef float TFour __attribute__((vector_size(16)));

TFour LoadFour(const float* p)
{
    TFour v;
    // The copy puts no alignment demand on p, which reading through a TFour pointer would.
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

wxZO3DMatrix wxZO3DMatrix::Multiply(const wxZO3DMatrix& other) const
{
    // Every model's placement goes through here each frame, so a column of
    // the product is made four rows at a time. Each element still adds its
    // four products in order from zero, the bits of the plain loop.
    const TFour c0 = LoadFour(m), c1 = LoadFour(m + 4), c2 = LoadFour(m + 8), c3 = LoadFour(m + 12);
    // Made as a copy (a plain block move) and overwritten: passing sixteen
    // floats to a constructor cost more than the products.
    wxZO3DMatrix product(*this);
    for (int c = 0; c < 4; ++c) {
        // Column c of the product is this matrix's columns weighted by column c of other. Scaling
        // by 2 times a translation of 5 along x gives a last column of 5 * c0 + c3, which is (10,
        // 0, 0, 1).
        const float* column = other.m + 4 * c;
        // Starting from zero matters for the bits: it turns a first product of -0 into +0.
        TFour sum = TFour{0.0f, 0.0f, 0.0f, 0.0f} + c0 * column[0];
        sum += c1 * column[1];
        sum += c2 * column[2];
        sum += c3 * column[3];
        std::memcpy(product.m + 4 * c, &sum, sizeof sum);
    }
    return product;
}

bool wxZO3DMatrix::IsEqual(const wxZO3DMatrix& other) const
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(m[i] - other.m[i]) < kZO3DEpsilon))
            return false;
    return true;
}

bool wxZO3DMatrix::IsNotEqual(const wxZO3DMatrix& other) const
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - other.m[i]) > kZO3DEpsilon)
            return true;
    return false;
}

// ---------------------------------------------------------------- box

wxZO3DRect::wxZO3DRect() = default;

wxZO3DRect::wxZO3DRect(const wxZO3DVector& first, const wxZO3DVector& second)
{
    m_first.Assign(first);
    m_second.Assign(second);
}

// Negative extents are allowed: x 10 with width -4 puts the second corner at 6, and the box reads
// as 6 to 10.
wxZO3DRect::wxZO3DRect(float x, float y, float z, float width, float height, float depth)
    : m_first(x, y, z, 1.0f)
    , m_second(x + width, y + height, z + depth, 1.0f)
{
}

wxZO3DRect::wxZO3DRect(const wxZO3DRect& other)
{
    m_first.Assign(other.m_first);
    m_second.Assign(other.m_second);
}

wxZO3DRect::~wxZO3DRect() = default;

float wxZO3DRect::GetWidth() const
{
    return std::fabs(m_first.GetX() - m_second.GetX());
}

float wxZO3DRect::GetHeight() const
{
    return std::fabs(m_first.GetY() - m_second.GetY());
}

float wxZO3DRect::GetDepth() const
{
    return std::fabs(m_first.GetZ() - m_second.GetZ());
}

float wxZO3DRect::GetMinX() const { return std::min(m_first.GetX(), m_second.GetX()); }
float wxZO3DRect::GetMaxX() const { return std::max(m_first.GetX(), m_second.GetX()); }
float wxZO3DRect::GetMinY() const { return std::min(m_first.GetY(), m_second.GetY()); }
float wxZO3DRect::GetMaxY() const { return std::max(m_first.GetY(), m_second.GetY()); }
float wxZO3DRect::GetMinZ() const { return std::min(m_first.GetZ(), m_second.GetZ()); }
float wxZO3DRect::GetMaxZ() const { return std::max(m_first.GetZ(), m_second.GetZ()); }

bool wxZO3DRect::IsEmpty() const
{
    // Tests the difference of the corners on the three axes together, so one matching axis does
    // not make a box empty.
    return m_first.Subtract(m_second).IsEqual(wxZO3DVector());
}

wxZO3DVector wxZO3DRect::GetCenter() const
{
    return m_first.Add(m_second).Divide(2.0f);
}

void wxZO3DRect::Set(const wxZO3DVector& first, const wxZO3DVector& second)
{
    m_first.Assign(first);
    m_second.Assign(second);
}

// Replaces the first corner without ordering the two. If v lies beyond the second corner on an
// axis, GetMinX and its siblings report the other corner there.
void wxZO3DRect::SetMin(const wxZO3DVector& v)
{
    m_first.Assign(v);
}

void wxZO3DRect::SetMax(const wxZO3DVector& v)
{
    m_second.Assign(v);
}

wxZO3DRect* wxZO3DRect::Clone() const
{
    return new wxZO3DRect(*this);
}

// Adding two opposite corners is enough to cover the whole other box. A box shrunk to one point is
// not skipped: the union grows to reach that point.
void wxZO3DRect::Union(const wxZO3DRect& other)
{
    Include(other.m_first);
    Include(other.m_second);
}

void wxZO3DRect::Include(const wxZO3DVector& p)
{
    // The limits are read before Set replaces the corners, and afterwards the first corner holds
    // the lows and the second the highs.
    const float lows[3] = {GetMinX(), GetMinY(), GetMinZ()};
    const float highs[3] = {GetMaxX(), GetMaxY(), GetMaxZ()};
    const float ps[3] = {p.GetX(), p.GetY(), p.GetZ()};
    float newLow[3], newHigh[3];
    for (int i = 0; i < 3; ++i) {
        // A value above the high side cannot be below the low side, so at most one end moves. For
        // an axis from 2 to 5, 7 gives 2 to 7, 1 gives 1 to 5, and 3 changes nothing.
        if (highs[i] < ps[i]) {
            newLow[i] = lows[i];
            newHigh[i] = ps[i];
        } else {
            newLow[i] = lows[i] > ps[i] ? ps[i] : lows[i];
            newHigh[i] = highs[i];
        }
    }
    Set(wxZO3DVector(newLow[0], newLow[1], newLow[2], 1.0f), wxZO3DVector(newHigh[0], newHigh[1], newHigh[2], 1.0f));
}

float wxZO3DRect::GetDiagonalLength() const
{
    return m_first.Distance(m_second);
}

wxZO3DRect& wxZO3DRect::Assign(const wxZO3DRect& other)
{
    if (&other != this) {
        m_first.Assign(other.m_first);
        m_second.Assign(other.m_second);
    }
    return *this;
}
