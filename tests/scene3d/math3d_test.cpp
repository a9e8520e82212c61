/*
 * Checks the vector, colour, matrix and box arithmetic against results worked out by hand, without
 * a window or a GL context. Small helpers compare all four components of a vector or all sixteen
 * elements of a matrix, so the tests also pin down w, which many operations ignore or reset.
 * Matrix elements are numbered column by column throughout, and a product applies its right factor
 * first. For products a plain triple loop serves as the reference, and the class must match it bit
 * for bit. The tests share no state and can run in any order.
 */
#include "scene3d/Math3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// All four components count here, w included, whereas IsEqual passes over w. EXPECT_FLOAT_EQ
// allows four units in the last place, so the margin scales with the value and an expected 0
// admits practically nothing else.
void ExpectVector(const wxZO3DVector& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.GetX(), x);
    EXPECT_FLOAT_EQ(v.GetY(), y);
    EXPECT_FLOAT_EQ(v.GetZ(), z);
    EXPECT_FLOAT_EQ(v.GetW(), w);
}

// Only x, y and z enter a length: (3, 4, 0) has length 5 whatever its w, and normalizing gives
// (0.6, 0.8, 0). A zero vector has no direction and must come back as zero instead of NaN from a
// division by 0. The result has w = 1 in both cases.
TEST(Vector, NormalizedAndLengthIgnoreW)
{
    ExpectVector(wxZO3DVector(0, 0, 0, 5).Normalized(), 0, 0, 0, 1);
    ExpectVector(wxZO3DVector(3, 4, 0, 7).Normalized(), 0.6f, 0.8f, 0, 1);
    EXPECT_FLOAT_EQ(wxZO3DVector(3, 4, 0, 100).Length(), 5.0f);
    EXPECT_FLOAT_EQ(wxZO3DVector(1, 2, 2, 9).LengthSquared(), 9.0f);
    EXPECT_FLOAT_EQ(wxZO3DVector(1, 1, 1, 0).Distance(wxZO3DVector(4, 5, 1, 3)), 5.0f);
}

// The operands have w = 0 on purpose, so the 1 in each result shows that w is set anew and not
// computed from the inputs.
TEST(Vector, ArithmeticResultsHaveWOne)
{
    const wxZO3DVector a(1, 2, 3, 0), b(4, 5, 6, 0);
    ExpectVector(a.Add(b), 5, 7, 9, 1);
    ExpectVector(a.Subtract(b), -3, -3, -3, 1);
    ExpectVector(a.Negate(), -1, -2, -3, 1);
    ExpectVector(a.Multiply(2), 2, 4, 6, 1);
    ExpectVector(b.Divide(2), 2, 2.5f, 3, 1);
    ExpectVector(wxZO3DVector(1, 0, 0, 0).Cross(wxZO3DVector(0, 1, 0, 0)), 0, 0, 1, 1);
    ExpectVector(a.Cross(b), -3, 6, -3, 1);
    ExpectVector(a.ToPoint(), 1, 2, 3, 1);
    EXPECT_FLOAT_EQ(a.Dot(b), 32.0f);

    // The assigning forms differ from the ones above: they keep the target's own w and its flag.
    // The chain gives (5, 7, 9), then (10, 14, 18), then (9, 13, 17), and a third of that at the
    // end, still with w = 0.
    wxZO3DVector c(1, 2, 3, 0);
    c.SetFlag(1);
    c.AddAssign(b).MultiplyAssign(2).SubtractAssign(wxZO3DVector(1, 1, 1)).DivideAssign(3);
    ExpectVector(c, 3, 13.0f / 3, 17.0f / 3, 0);
    EXPECT_EQ(c.GetFlag(), 1);
}

// The flag belongs to the object more than to its value: a copy or a clone starts at 0, operator=
// carries the flag over, and Set replaces the components but leaves the flag alone.
TEST(Vector, MarkerSurvivesAssignmentOnly)
{
    wxZO3DVector marked(1, 2, 3, 4);
    marked.SetFlag(1);
    const wxZO3DVector copy(marked);
    EXPECT_EQ(copy.GetFlag(), 0);
    std::unique_ptr<wxZO3DVector> clone(marked.Clone());
    EXPECT_EQ(clone->GetFlag(), 0);
    ExpectVector(*clone, 1, 2, 3, 4);
    wxZO3DVector assigned;
    assigned = marked;
    EXPECT_EQ(assigned.GetFlag(), 1);
    ExpectVector(assigned, 1, 2, 3, 4);
    assigned.Set(5, 6, 7, 8);
    EXPECT_EQ(assigned.GetFlag(), 1);
    // Assigning a vector to itself must leave its components as they were.
    assigned.Assign(assigned);
    ExpectVector(assigned, 5, 6, 7, 8);
}

// IsEqual needs each difference below the tolerance and IsNotEqual needs one above it, so at
// exactly the tolerance both are false. One can't be replaced by the negation of the other. The
// first case also shows that w takes no part.
TEST(Vector, EqualityUsesStrictTolerance)
{
    const float eps = 0.00001f;
    struct {
        wxZO3DVector a, b;
        bool equal, notEqual;
    } cases[] = {
        {{1, 2, 3, 0}, {1, 2, 3, 1}, true, false},
        {{0, 0, 0}, {eps, 0, 0}, false, false}, // exactly the tolerance: neither
        {{0, 0, 0}, {0, 0, eps / 2}, true, false},
        {{0, 0, 0}, {0, 2 * eps, 0}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << c.b.GetX() << "," << c.b.GetY() << "," << c.b.GetZ();
        EXPECT_EQ(c.a.IsNotEqual(c.b), c.notEqual) << c.b.GetX() << "," << c.b.GetY() << "," << c.b.GetZ();
    }
    // IsNear takes its own tolerance per component, and that is strict too: 0.5 is near within 0.6
    // but not within 0.5.
    EXPECT_TRUE(wxZO3DVector(0, 0, 0).IsNear(wxZO3DVector(0.5f, -0.5f, 0.5f), 0.6f));
    EXPECT_FALSE(wxZO3DVector(0, 0, 0).IsNear(wxZO3DVector(0.5f, 0, 0), 0.5f));
}

TEST(Colour, ByteConversionTable)
{
    const struct {
        float v;
        int byte;
    } cases[] = {{0.0f, 0}, {0.001f, 0}, {0.002f, 1}, {0.5f, 128}, {0.998f, 254},
                 {1.0f, 255}, {7.0f, 255}, {-3.0f, 0}, {-0.1f, 0}, {1.2f, 255}, {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(int(ColorByteFromFloat(c.v)), c.byte) << c.v;
}

TEST(Colour, ChannelsAndBytes)
{
    wxZO3DColor white;
    ExpectVector(white, 1, 1, 1, 1);
    // Channels out of range stay as given and are clamped only on the way to a byte. An alpha of
    // 0.25 gives 63.75 and so 64.
    wxZO3DColor c(0.5f, 1.5f, -1.0f, 0.25f);
    EXPECT_FLOAT_EQ(c.GetGreen(), 1.5f); // kept unclamped
    EXPECT_EQ(c.GetRedByte(), 128);
    EXPECT_EQ(c.GetGreenByte(), 255);
    EXPECT_EQ(c.GetBlueByte(), 0);
    EXPECT_EQ(c.GetAlphaByte(), 64);
    // Bytes go back to floats by a division by 255: 51 becomes 0.2 and 102 becomes 0.4.
    c.SetBytes(255, 0, 51, 102);
    ExpectVector(c, 1, 0, 0.2f, 0.4f);
    c.SetRed(0.1f);
    c.SetAlpha(0.9f);
    EXPECT_FLOAT_EQ(c.GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(c.GetAlpha(), 0.9f);
    std::unique_ptr<wxZO3DColor> clone(c.Clone());
    EXPECT_FLOAT_EQ(clone->GetBlue(), 0.2f);
    // Arithmetic inherited from the vector gives plain vectors with w = 1.
    ExpectVector(c.Add(c), 0.2f, 0, 0.4f, 1);
}

// The expected elements are listed in storage order, one column after the other, so a matrix
// written out here reads as the transpose of its usual notation. The margin is absolute, which
// suits the small values it is used with.
void ExpectMatrix(const wxZO3DMatrix& m, const float (&expected)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.GetData()[i], expected[i], 1e-6f) << "element " << i;
}

TEST(Matrix, ConstructorsAndElementAccess)
{
    EXPECT_TRUE(wxZO3DMatrix().IsIdentity());
    EXPECT_TRUE(wxZO3DMatrix::GetIdentity().IsIdentity());
    wxZO3DMatrix eighth(0.125f);
    EXPECT_FLOAT_EQ(eighth.GetElement(3, 3), 0.125f);
    EXPECT_FALSE(eighth.IsIdentity());

    // Each element holds its own index, so a wrong offset shows up as a wrong number. Column c,
    // row r is element 4 * c + r, here 4 * 3 + 1 = 13.
    wxZO3DMatrix m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_FLOAT_EQ(m.GetElement(3, 1), 13.0f); // column 3, row 1
    EXPECT_FLOAT_EQ(m.GetElement(4, 0), 0.0f);
    // A column or row out of range yields the address of element 0, not null, so a write through
    // such a pointer would change element 0.
    EXPECT_EQ(m.GetElementPtr(4, 0), m.GetData());
    EXPECT_EQ(m.GetElementPtr(0, 7), m.GetData());
    *m.GetElementPtr(2, 3) = 99;
    EXPECT_FLOAT_EQ(m.GetData()[11], 99.0f);

    // The vector is preset to values the matrix doesn't hold, so each getter has to fill all four
    // components. Later an index of 4 leaves the vector with the diagonal read just before.
    wxZO3DVector v(-1, -1, -1, -1);
    m.GetColumn(1, v);
    ExpectVector(v, 4, 5, 6, 7);
    m.GetRow(2, v);
    ExpectVector(v, 2, 6, 10, 14);
    m.GetDiagonal(v);
    ExpectVector(v, 0, 5, 10, 15);
    m.GetColumn(4, v);
    m.GetRow(4, v);
    ExpectVector(v, 0, 5, 10, 15); // untouched

    // Setting a column or row out of range changes nothing, in contrast to GetElementPtr.
    const wxZO3DMatrix before(m);
    m.SetColumn(4, wxZO3DVector(7, 7, 7, 7));
    m.SetRow(4, wxZO3DVector(7, 7, 7, 7));
    EXPECT_TRUE(m.IsEqual(before));
    m.SetRow(0, wxZO3DVector(-1, -2, -3, -4));
    EXPECT_FLOAT_EQ(m.GetElement(3, 0), -4.0f);
}

// A translation occupies elements 12 to 14 and its w goes to element 15. A vector with w = 0
// therefore gives a matrix whose last element is 0, so callers placing points must pass w = 1.
TEST(Matrix, TranslationScalingAndTransform)
{
    wxZO3DMatrix t;
    t.SetTranslation(wxZO3DVector(5, 6, 7, 1));
    EXPECT_FLOAT_EQ(t.GetData()[12], 5);
    EXPECT_FLOAT_EQ(t.GetData()[13], 6);
    EXPECT_FLOAT_EQ(t.GetData()[14], 7);
    ExpectVector(t.Transform(wxZO3DVector(1, 1, 1, 1)), 6, 7, 8, 1);
    wxZO3DColor colour(1, 1, 1, 1); // read through the virtual getters
    ExpectVector(t.Transform(colour), 6, 7, 8, 1);
    t.SetTranslation(wxZO3DVector(5, 6, 7, 0));
    EXPECT_FLOAT_EQ(t.GetData()[15], 0);

    wxZO3DMatrix s;
    s.SetScaling(wxZO3DVector(2, 3, 4, 5));
    ExpectVector(s.Transform(wxZO3DVector(1, 1, 1, 1)), 2, 3, 4, 5);
    // GetScale writes x, y and z only; the 9 in w must survive.
    wxZO3DVector scale(0, 0, 0, 9);
    s.GetScale(scale);
    ExpectVector(scale, 2, 3, 4, 9);
}

TEST(Matrix, ProductComposesLikeGlMultMatrix)
{
    wxZO3DMatrix t, s;
    t.SetTranslation(wxZO3DVector(10, 0, 0, 1));
    s.SetScaling(wxZO3DVector(2, 2, 2, 1));
    // t × s applies s first.
    ExpectVector(t.Multiply(s).Transform(wxZO3DVector(1, 1, 1, 1)), 12, 2, 2, 1);
    // In the other order the point is moved first and scaled after: (1 + 10) * 2 = 22, against 1 *
    // 2 + 10 = 12 above.
    ExpectVector(s.Multiply(t).Transform(wxZO3DVector(1, 1, 1, 1)), 22, 2, 2, 1);
    wxZO3DMatrix m(t);
    // MultiplyAssign puts its argument on the right, as Multiply does.
    m.MultiplyAssign(s);
    EXPECT_TRUE(m.IsEqual(t.Multiply(s)));
    EXPECT_TRUE(m.IsNotEqual(s.Multiply(t)));
}

// The product as a plain sum of four products per element, from zero.
std::array<float, 16> PlainProduct(const wxZO3DMatrix& a, const wxZO3DMatrix& b)
{
    std::array<float, 16> out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // Starting from +0 matters for the bits: +0 plus -0 is +0, so an element of -0 comes
            // out as +0 even when the left factor is the identity. A short way that merely copied
            // the element would fail the comparison.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.GetData()[4 * k + r] * b.GetData()[4 * c + k];
            out[size_t(4 * c + r)] = sum;
        }
    return out;
}

// The constructor takes its elements in the order GetData returns them, so the array goes over
// without transposing.
wxZO3DMatrix MatrixOf(const std::array<float, 16>& v)
{
    return wxZO3DMatrix(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                        v[14], v[15]);
}

TEST(Matrix, ProductsKeepTheBitsOfThePlainSum)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Left factors: translations (the short way), and others.
    const std::vector<std::array<float, 16>> lefts = {
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 12.5f, -3, 7, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.0f, 1e30f, inf, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, nan, 0, 0, 1},
        {1, -0.0f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1},
        {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 2},
        {0.5f, 0.25f, -1, 0, 3, -0.0f, 2, 0, 1, 1, 1, 0, 9, 8, 7, 1}};
    // Right factors: with negative zeros, and not finite.
    const std::vector<std::array<float, 16>> rights = {
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        {-0.0f, 2, -0.0f, 0, 0.1f, -0.0f, 3, 0, -0.0f, 0, -0.0f, -0.0f, 5, -0.0f, 1e-40f, 1},
        {0.7f, -0.7f, 0, 0, 0.7f, 0.7f, 0, 0, 0, 0, 1, 0, 100, 200, 3, -0.0f},
        {3e38f, 3e38f, 0, 0, -3e38f, 1, 0, 0, 0, 0, 1, 0, 3e38f, -3e38f, 0, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, inf, 0, 0, 1},
        {1, nan, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    // Every left factor meets every right one, so each special value passes through the short way
    // as well as the general one.
    for (size_t i = 0; i < lefts.size(); ++i)
        for (size_t j = 0; j < rights.size(); ++j) {
            const wxZO3DMatrix a = MatrixOf(lefts[i]), b = MatrixOf(rights[j]);
            const std::array<float, 16> expected = PlainProduct(a, b);
            const wxZO3DMatrix product = a.Multiply(b);
            for (size_t e = 0; e < 16; ++e) {
                const float got = product.GetData()[e];
                // A NaN's sign and payload depend on the order the compiler
                // gives the operands; every other value must keep its bits.
                if (std::isnan(got) && std::isnan(expected[e]))
                    continue;
                // Comparing with == would take -0 and +0 as the same, so the bytes are compared. A
                // NaN on one side only gets here too and fails.
                EXPECT_EQ(std::memcmp(&got, &expected[e], sizeof(float)), 0)
                    << "left " << i << ", right " << j << ", element " << e << ": " << got << " against "
                    << expected[e];
            }
        }
}

// A quarter turn about z takes x to y, and one about x takes y to z. The axis of length 5 shows
// that it is normalized first. IsEqual absorbs the tiny remainder left because the float nearest
// pi / 2 isn't exact.
TEST(Matrix, RotationIsRightHanded)
{
    wxZO3DMatrix r;
    r.SetRotation(float(M_PI / 2), wxZO3DVector(0, 0, 5));
    EXPECT_TRUE(r.Transform(wxZO3DVector(1, 0, 0, 1)).IsEqual(wxZO3DVector(0, 1, 0)));
    r.SetRotation(float(M_PI / 2), wxZO3DVector(1, 0, 0));
    EXPECT_TRUE(r.Transform(wxZO3DVector(0, 1, 0, 1)).IsEqual(wxZO3DVector(0, 0, 1)));
    // A zero axis leaves cos on the diagonal and nothing else.
    r.SetRotation(float(M_PI / 3), wxZO3DVector(0, 0, 0));
    const float c = std::cos(float(M_PI / 3));
    ExpectMatrix(r, {c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1});
}

TEST(Matrix, Inverses)
{
    wxZO3DMatrix d;
    d.SetScaling(wxZO3DVector(2, 4, 8, 1));
    wxZO3DMatrix inv;
    d.GetInverse(inv);
    ExpectMatrix(inv, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1});

    // A general matrix, including a pivot that forces row swaps.
    wxZO3DMatrix r, t;
    r.SetRotation(0.7f, wxZO3DVector(1, 2, 3));
    t.SetTranslation(wxZO3DVector(3, -4, 5, 1));
    // The product is a scaling, then a turn, then a move. The element written next, column 0, row
    // 3, breaks the usual last row of 0, 0, 0, 1, so an inverse that assumed an affine matrix
    // would fail.
    wxZO3DMatrix g = t.Multiply(r).Multiply(d);
    *g.GetElementPtr(0, 3) = 0.25f;
    g.GetInverse(inv);
    EXPECT_TRUE(g.Multiply(inv).IsNear(wxZO3DMatrix(), 1e-5f));
    // This exchanges x with y and z with w. Its first diagonal element is 0, so elimination can't
    // start without swapping rows.
    const wxZO3DMatrix swapped(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0);
    swapped.GetInverse(inv);
    EXPECT_TRUE(swapped.Multiply(inv).IsIdentity());

    // A singular matrix shows itself in the result: at least one element is infinite or NaN.
    wxZO3DMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    zero.GetInverse(inv);
    bool anyNonFinite = false;
    for (int i = 0; i < 16; ++i)
        anyNonFinite |= !std::isfinite(inv.GetData()[i]);
    EXPECT_TRUE(anyNonFinite);

    wxZO3DMatrix rigid;
    t.SetTranslation(wxZO3DVector(5, 6, 7, 1));
    t.GetRigidInverse(rigid);
    ExpectMatrix(rigid, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -5, -6, -7, 1});
    // Rotation plus translation: the rigid inverse undoes it, and m3, m7, m11,
    // m15 of the destination are kept.
    const wxZO3DMatrix placement = t.Multiply(r);
    // The destination starts with 9 in its last element to show that the rigid inverse leaves it
    // alone. A caller must therefore pass a matrix whose last row is already right, such as the
    // identity used above; here the 9 is replaced by 1 before the product is checked.
    wxZO3DMatrix dest(9.0f);
    placement.GetRigidInverse(dest);
    EXPECT_FLOAT_EQ(dest.GetData()[15], 9.0f);
    *dest.GetElementPtr(3, 3) = 1.0f;
    EXPECT_TRUE(dest.Multiply(placement).IsNear(wxZO3DMatrix(), 1e-5f));

    wxZO3DMatrix tr;
    const wxZO3DMatrix m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    m.GetTranspose(tr);
    ExpectMatrix(tr, {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15});
}

// The arguments are a corner and a size, and the size may be negative: x = 10 with width -5 spans
// 5 to 10. The diagonal is the root of 25 + 25.
TEST(Rect, ExtentsOfUnorderedCorners)
{
    wxZO3DRect box(10, 20, 0, -5, 5, 0);
    EXPECT_FLOAT_EQ(box.GetMinX(), 5);
    EXPECT_FLOAT_EQ(box.GetMaxX(), 10);
    EXPECT_FLOAT_EQ(box.GetMinY(), 20);
    EXPECT_FLOAT_EQ(box.GetMaxY(), 25);
    EXPECT_FLOAT_EQ(box.GetWidth(), 5);
    EXPECT_FLOAT_EQ(box.GetHeight(), 5);
    EXPECT_FLOAT_EQ(box.GetDepth(), 0);
    EXPECT_FALSE(box.IsEmpty()); // flat, not empty
    ExpectVector(box.GetCenter(), 7.5f, 22.5f, 0, 1);
    EXPECT_FLOAT_EQ(box.GetDiagonalLength(), std::sqrt(50.0f));
    EXPECT_TRUE(wxZO3DRect().IsEmpty());
    // Corners that differ by less than the tolerance count as the same point, so this box is empty
    // too.
    EXPECT_TRUE(wxZO3DRect(wxZO3DVector(1, 1, 1), wxZO3DVector(1, 1, 1.000001f)).IsEmpty());
}

TEST(Rect, IncludeAndUnion)
{
    // A default box sits at the origin, and including a point keeps the origin inside: x runs from
    // 0 to 3 and y from -2 to 0. To bound points alone, start from a box at the first of them.
    wxZO3DRect box;
    box.Include(wxZO3DVector(3, -2, 1));
    ExpectVector(*box.GetMin(), 0, -2, 0, 1);
    ExpectVector(*box.GetMax(), 3, 0, 1, 1);

    // Unordered corners come out ordered.
    wxZO3DRect swapped(wxZO3DVector(4, 4, 4), wxZO3DVector(1, 1, 1));
    swapped.Include(wxZO3DVector(2, 5, 0));
    ExpectVector(*swapped.GetMin(), 1, 1, 0, 1);
    ExpectVector(*swapped.GetMax(), 4, 5, 4, 1);

    wxZO3DRect a(0, 0, 0, 1, 1, 0);
    // The second box spans x from -2 to -1, y from 3 to 4 and z from 1 to 2, so the union reaches
    // -2, 4 and 2.
    a.Union(wxZO3DRect(-2, 3, 1, 1, 1, 1));
    EXPECT_FLOAT_EQ(a.GetMinX(), -2);
    EXPECT_FLOAT_EQ(a.GetMaxY(), 4);
    EXPECT_FLOAT_EQ(a.GetMaxZ(), 2);
    std::unique_ptr<wxZO3DRect> clone(a.Clone());
    EXPECT_FLOAT_EQ(clone->GetMinX(), -2);
}

} // namespace
