/*
 * Arithmetic for the stage's tools, without state of its own: rounding to a grid, a curve point,
 * the nearest candidate and boxes around points. SnapPointToGrid and RoundSumToMultiple both rest
 * on RoundToMultipleAbs and so share its rule for halves and for a step of 0.
 */
#include "stage/StageGeometry.h"

#include "view/MainView.h"

#include <algorithm>
#include <cmath>

double VectorAngle(const zowx::geom::CPointF& v)
{
    return std::atan2(v.y, v.x);
}

// The points come in reverse order, end point first: t = 0 gives p0 and t = 1 gives p2.
void GetQuadraticBezierPoint(double t, zowx::geom::CPointF& out, const zowx::geom::CPointF& p2,
                             const zowx::geom::CPointF& c, const zowx::geom::CPointF& p0)
{
    const double u = 1.0 - t;
    out.x = u * u * p0.x + 2.0 * t * u * c.x + t * t * p2.x;
    out.y = u * u * p0.y + 2.0 * t * u * c.y + t * t * p2.y;
}

double RoundToMultipleAbs(double x, double step)
{
    const double s = std::fabs(step);
    if (s == 0.0)
        return x;
    // Halves go up on both sides of zero: with step 5, 7.5 becomes 10 and -7.5 becomes -5.
    return std::floor(x / s + 0.5) * s;
}

double RoundSumToMultiple(double a, double b, double step)
{
    // The result is the new value of a, not a difference: a = 3, b = 4 and step 5 round 7 to 5 and
    // give 1.
    return RoundToMultipleAbs(a + b, step) - b;
}

void SnapPointToGrid(zowx::geom::CPointF& out, const int grid[2], const zowx::geom::CPointF& p)
{
    out.x = RoundToMultipleAbs(p.x, grid[0]);
    out.y = RoundToMultipleAbs(p.y, grid[1]);
}

SNearestValue& SNearestValue::Offer(double candidate)
{
    // The strict comparison keeps the earlier value on a tie: for reference 10, 8 stays when 12
    // follows.
    if (!best || std::fabs(*best - reference) > std::fabs(candidate - reference))
        best = candidate;
    return *this;
}

zowx::geom::C2DMatrix MakeNullMatrix()
{
    return zowx::geom::C2DMatrix(0, 0, 0, 0, 0, 0);
}

wxColour GetGridColour(const CMainView& view)
{
    return view.GetGridColour();
}

wxColour MakePathGreen()
{
    return wxColour(0, 255, 0, 255);
}

zowx::geom::CRectF RectFromCorners(const zowx::geom::CPointF& first, const zowx::geom::CPointF& second)
{
    return zowx::geom::CRectF(first, zowx::geom::CPointF(second.x - first.x, second.y - first.y));
}

std::optional<zowx::geom::CRectF> GetFloatBounds(const std::vector<zowx::geom::CPointF>& points)
{
    if (points.empty())
        return std::nullopt;
    float minX = float(points.front().x), maxX = minX, minY = float(points.front().y), maxY = minY;
    for (const zowx::geom::CPointF& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        minX = std::min(minX, float(p.x));
        maxX = std::max(maxX, float(p.x));
        minY = std::min(minY, float(p.y));
        maxY = std::max(maxY, float(p.y));
    }
    return zowx::geom::CRectF(zowx::geom::CPointF(minX, minY),
                              zowx::geom::CPointF(double(maxX) - minX, double(maxY) - minY));
}
