/*
 * Implements the placement arithmetic of an exported item: 3x3 float matrices that can be
 * combined, compared and converted, and the box an item covers once its matrix is applied. Points
 * are columns, so in a product the right-hand matrix acts first.
 */
#include "swfexport/objects/SItemExportState.h"

#include "swfexport/objects/zoSwfShape.h"

#include <algorithm>
#include <cstring>

void SMatrix33f::SetIdentity()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = r == c ? 1.0f : 0.0f;
}

void SMatrix33f::Multiply(const SMatrix33f& g)
{
    // The product is built aside because each element needs the old values of its row, and g may
    // be this same matrix.
    float result[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result[r][c] = m[r][0] * g.m[0][c] + m[r][1] * g.m[1][c] + m[r][2] * g.m[2][c];
    std::memcpy(m, result, sizeof m);
}

zowx::geom::C2DMatrix SMatrix33f::ToDoubleMatrix() const
{
    float values[9];
    std::memcpy(values, m, sizeof values);
    return zowx::geom::C2DMatrix(values);
}

transform::FSCoordTransform SMatrix33f::ToCoordTransform() const
{
    return transform::FSCoordTransform(m);
}

SMatrix33f SMatrix33f::Translation(float dx, float dy)
{
    SMatrix33f t;
    t.m[0][2] = dx;
    t.m[1][2] = dy;
    return t;
}

// Compares exactly, without tolerance, so transforms that differ by rounding alone count as
// different.
bool SMatrix33f::operator==(const SMatrix33f& other) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m[r][c] != other.m[r][c])
                return false;
    return true;
}

SDoubleRect SItemExportState::GetTransformedBounds() const
{
    SDoubleRect rect;
    const auto* shape = dynamic_cast<const zoSwfShape*>(object.get());
    // A missing object, or one that is not a shape, gives the empty rectangle at the origin.
    if (!shape)
        return rect;
    const transform::FSBounds& b = shape->GetBounds();
    const double xs[2] = {double(b.minX), double(b.maxX)};
    const double ys[2] = {double(b.minY), double(b.maxY)};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // All four corners are needed, since a rotation can make any of them the extreme. Bounds 0..10
    // by 0..20 under x' = -y, y' = x give x -20, y 0, w 20, h 10.
    for (double x : xs)
    {
        for (double y : ys)
        {
            const double tx = transform.m[0][0] * x + transform.m[0][1] * y + transform.m[0][2];
            const double ty = transform.m[1][0] * x + transform.m[1][1] * y + transform.m[1][2];
            x0 = first ? tx : std::min(x0, tx);
            y0 = first ? ty : std::min(y0, ty);
            x1 = first ? tx : std::max(x1, tx);
            y1 = first ? ty : std::max(y1, ty);
            first = false;
        }
    }
    rect.x = x0;
    rect.y = y0;
    rect.w = std::max(0.0, x1 - x0);
    rect.h = std::max(0.0, y1 - y0);
    return rect;
}
