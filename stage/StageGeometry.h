#pragma once
// Small pure helpers that the stage's tools share: angles, a quadratic
// Bezier point, grid snapping, the nearest of several candidates, the null
// matrix of singular cases and two colours.
#include "foundation/geom/Geometry.h"

#include <optional>
#include <vector>

#include <wx/colour.h>

class CMainView;

// atan2(y, x) of the vector.
double VectorAngle(const zowx::geom::CPointF& v);
// u²·P0 + 2tu·C + t²·P2 with u = 1 − t.
void GetQuadraticBezierPoint(double t, zowx::geom::CPointF& out, const zowx::geom::CPointF& p2,
                             const zowx::geom::CPointF& c, const zowx::geom::CPointF& p0);
// Each axis to the nearest multiple of its grid side; a side of 0 leaves the
// axis free.
void SnapPointToGrid(zowx::geom::CPointF& out, const int grid[2], const zowx::geom::CPointF& p);
// The nearest multiple of |step| (halves upwards); x itself for a step of 0.
double RoundToMultipleAbs(double x, double step);
// The change of a that brings a + b onto the step.
double RoundSumToMultiple(double a, double b, double step);

// Keeps the candidate nearest to the reference; on a tie the earlier one.
struct SNearestValue
{
    explicit SNearestValue(double reference) : reference(reference) {}
    SNearestValue& Offer(double candidate);

    double reference;
    std::optional<double> best;
};

// Rows (0 0 0), (0 0 0), (0 0 1).
zowx::geom::C2DMatrix MakeNullMatrix();
wxColour GetGridColour(const CMainView& view);
// The colour of Bezier outlines on the stage.
wxColour MakePathGreen();
// The box of the points with their extremes kept in single precision;
// none without a point or with one that is not finite.
std::optional<zowx::geom::CRectF> GetFloatBounds(const std::vector<zowx::geom::CPointF>& points);
// Origin the first corner, size second − first (not normalised).
zowx::geom::CRectF RectFromCorners(const zowx::geom::CPointF& first, const zowx::geom::CPointF& second);
