#include "scene3d/StrokeOutline.h"

#include <algorithm>
#include <cmath>

namespace NZoStroke
{

namespace
{

// Points closer than this are one point.
constexpr float kSamePoint = 1e-5f;
// Segments whose directions differ by less than this (the sine of the
// angle) go straight on: no bevel.
constexpr float kStraight = 1e-4f;

SPoint Along(SPoint from, SPoint direction, float distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// The path without repeated points, with the unit direction and the length
// of each segment.
struct SCleanPath
{
    std::vector<SPoint> points;
    std::vector<SPoint> directions;
    std::vector<float> lengths;

    SPoint Normal(size_t segment) const { return {-directions[segment].y, directions[segment].x}; }
};

SCleanPath Clean(const std::vector<SPoint>& path)
{
    SCleanPath clean;
    for (const SPoint& p : path) {
        if (!clean.points.empty()) {
            const SPoint& last = clean.points.back();
            const float dx = p.x - last.x, dy = p.y - last.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            if (!(length > kSamePoint))
                continue;
            clean.directions.push_back({dx / length, dy / length});
            clean.lengths.push_back(length);
        }
        clean.points.push_back(p);
    }
    return clean;
}

// A cross-section of the band: its points on the left and the right side.
struct SSection
{
    SPoint left, right;
};

// Where the inner sides of two neighbouring segments' bands meet, the side
// of the first lying r0 from the path along its normal a, that of the second
// r1 along b: kept within the shorter segment so that a sharp turn does not
// reach past the bands' ends.
SPoint InnerCorner(SPoint at, SPoint a, SPoint b, float r0, float r1, float shorter)
{
    const float det = a.x * b.y - a.y * b.x;
    if (std::fabs(det) < kStraight)
        return at;
    SPoint v{(r0 * b.y - r1 * a.y) / det, (a.x * r1 - b.x * r0) / det};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    const float r = std::max(r0, r1);
    const float reach = std::sqrt(r * r + shorter * shorter);
    if (length > reach) {
        v.x *= reach / length;
        v.y *= reach / length;
    }
    return {at.x + v.x, at.y + v.y};
}

// One outline of the stroke: its sides lie offsets[j] from segment j of the
// path, its ends are moved along the path by startExtend and endExtend
// (outwards when positive).
struct SOffsets
{
    std::vector<float> offsets;
    float startExtend = 0.0f, endExtend = 0.0f;
};

// The cross-sections of the outline. A turn gives two: the outer side runs
// along the bevel, the inner side stays at the corner where the two
// segments' sides cross.
std::vector<SSection> Sections(const SCleanPath& path, const SOffsets& o)
{
    std::vector<SSection> sections;
    const size_t segments = path.directions.size();
    const SPoint start = Along(path.points.front(), path.directions.front(), -o.startExtend);
    const SPoint first = path.Normal(0);
    sections.push_back({Along(start, first, o.offsets[0]), Along(start, first, -o.offsets[0])});
    for (size_t j = 1; j < segments; ++j) {
        const SPoint at = path.points[j];
        const SPoint a = path.Normal(j - 1), b = path.Normal(j);
        const float r0 = o.offsets[j - 1], r1 = o.offsets[j];
        const SPoint& d0 = path.directions[j - 1];
        const SPoint& d1 = path.directions[j];
        const float turn = d0.x * d1.y - d0.y * d1.x;
        if (std::fabs(turn) < kStraight && d0.x * d1.x + d0.y * d1.y > 0.0f) {
            sections.push_back({Along(at, a, r0), Along(at, a, -r0)});
            continue;
        }
        const float shorter = std::min(path.lengths[j - 1], path.lengths[j]);
        if (turn > 0.0f) {
            // Turning towards the left side: the left side is the inner one.
            const SPoint inner = InnerCorner(at, a, b, r0, r1, shorter);
            sections.push_back({inner, Along(at, a, -r0)});
            sections.push_back({inner, Along(at, b, -r1)});
        } else {
            const SPoint inner = InnerCorner(at, {-a.x, -a.y}, {-b.x, -b.y}, r0, r1, shorter);
            sections.push_back({Along(at, a, r0), inner});
            sections.push_back({Along(at, b, r1), inner});
        }
    }
    const SPoint end = Along(path.points.back(), path.directions.back(), o.endExtend);
    const SPoint last = path.Normal(segments - 1);
    sections.push_back({Along(end, last, o.offsets.back()), Along(end, last, -o.offsets.back())});
    return sections;
}

// The coverage levels the outlines of the smoothed stroke are drawn at,
// from the opaque core outwards; the coverage between two outlines is
// shaded across.
constexpr float kLevels[] = {1.0f, 0.9f, 0.7f, 0.5f, 0.3f, 0.1f, 0.0f};

// How far outside an edge a pixel centre lies (in pixels, inside when
// negative) where the edge covers the part `coverage` of the pixel, for an
// edge whose normal is (nx, ny): the pixel seen across the edge is a box of
// the width |nx| smeared by one of |ny|.
float DistanceAtCoverage(SPoint normal, float coverage)
{
    const float a = std::max(std::fabs(normal.x), std::fabs(normal.y));
    const float b = std::min(std::fabs(normal.x), std::fabs(normal.y));
    const float total = a + b;
    // How much of the box lies on the inner side, measured from its inner end.
    float u;
    const float corner = b / (2.0f * a);
    if (b < kStraight)
        u = coverage * a;
    else if (coverage <= corner)
        u = std::sqrt(2.0f * a * b * coverage);
    else if (coverage <= 1.0f - corner)
        u = coverage * a + b / 2.0f;
    else
        u = total - std::sqrt(2.0f * a * b * (1.0f - coverage));
    return total / 2.0f - u;
}

// Two triangles over the quadrilateral p0 p1 p2 p3.
void AddQuad(std::vector<SVertex>& out, const SVertex (&p)[4])
{
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(p[i]);
}

SVertex At(SPoint p, float coverage)
{
    return {p.x, p.y, coverage};
}

// The band between two outlines: its two sides and its two ends.
void AddBand(std::vector<SVertex>& out, const std::vector<SSection>& in, float inCoverage,
             const std::vector<SSection>& outside, float outCoverage)
{
    for (size_t k = 0; k + 1 < in.size(); ++k) {
        AddQuad(out, {At(in[k].left, inCoverage), At(in[k + 1].left, inCoverage), At(outside[k + 1].left, outCoverage),
                      At(outside[k].left, outCoverage)});
        AddQuad(out, {At(in[k].right, inCoverage), At(in[k + 1].right, inCoverage),
                      At(outside[k + 1].right, outCoverage), At(outside[k].right, outCoverage)});
    }
    for (size_t k : {size_t(0), in.size() - 1})
        AddQuad(out, {At(in[k].left, inCoverage), At(in[k].right, inCoverage), At(outside[k].right, outCoverage),
                      At(outside[k].left, outCoverage)});
}

}  // namespace

std::vector<SVertex> BuildSmoothedStroke(const std::vector<SPoint>& path, float width, float pixel)
{
    std::vector<SVertex> triangles;
    if (!(width > 0.0f) || !(pixel > 0.0f))
        return triangles;
    const SCleanPath clean = Clean(path);
    if (clean.directions.empty())
        return triangles;
    const float half = width / 2.0f;
    const size_t segments = clean.directions.size();
    // A stroke thinner than its smoothing has no opaque core: it is drawn
    // as wide as the smoothing, its coverage lowered by as much, which
    // keeps what it covers in all.
    float widest = 0.0f;
    for (size_t j = 0; j < segments; ++j)
        widest = std::max(widest, -DistanceAtCoverage(clean.Normal(j), 1.0f) * pixel);
    const float thin = std::min(1.0f, half / widest);
    const float drawnHalf = std::max(half, widest);
    std::vector<std::vector<SSection>> outlines;
    for (float level : kLevels) {
        SOffsets o;
        for (size_t j = 0; j < segments; ++j)
            o.offsets.push_back(std::max(drawnHalf + DistanceAtCoverage(clean.Normal(j), level) * pixel, 0.0f));
        // The ends' edges are square to their segments: seen across them a
        // pixel is the same box as across the sides.
        o.startExtend = DistanceAtCoverage(clean.Normal(0), level) * pixel;
        o.endExtend = DistanceAtCoverage(clean.Normal(segments - 1), level) * pixel;
        outlines.push_back(Sections(clean, o));
    }
    const std::vector<SSection>& core = outlines.front();
    const float c = kLevels[0] * thin;
    for (size_t k = 0; k + 1 < core.size(); ++k)
        AddQuad(triangles,
                {At(core[k].left, c), At(core[k].right, c), At(core[k + 1].right, c), At(core[k + 1].left, c)});
    for (size_t band = 0; band + 1 < outlines.size(); ++band)
        AddBand(triangles, outlines[band], kLevels[band] * thin, outlines[band + 1], kLevels[band + 1] * thin);
    return triangles;
}

}  // namespace NZoStroke
