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

// Where the inner sides of two bands at distance r from the path meet: on
// the bisector of their normals a and b, kept within the shorter segment so
// that a sharp turn does not reach past the bands' ends.
SPoint InnerCorner(SPoint at, SPoint a, SPoint b, float r, float shorter)
{
    const SPoint sum{a.x + b.x, a.y + b.y};
    const float sumLength = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    if (!(sumLength > kSamePoint) || r <= 0.0f)
        return at;
    const float cosHalf = sumLength / 2.0f;
    const float reach = std::min(r / cosHalf, std::sqrt(r * r + shorter * shorter));
    return Along(at, {sum.x / sumLength, sum.y / sumLength}, reach);
}

// The sections of the band whose sides lie r from the path, its ends moved
// by `extend` along the path (outwards when positive). A turn gives two
// sections: the outer side runs along the bevel, the inner side stays at
// the corner where the two bands' sides cross.
std::vector<SSection> Sections(const SCleanPath& path, float r, float extend)
{
    std::vector<SSection> sections;
    const size_t segments = path.directions.size();
    const SPoint start = Along(path.points.front(), path.directions.front(), -extend);
    const SPoint first = path.Normal(0);
    sections.push_back({Along(start, first, r), Along(start, first, -r)});
    for (size_t j = 1; j < segments; ++j) {
        const SPoint at = path.points[j];
        const SPoint a = path.Normal(j - 1), b = path.Normal(j);
        const SPoint& d0 = path.directions[j - 1];
        const SPoint& d1 = path.directions[j];
        const float turn = d0.x * d1.y - d0.y * d1.x;
        if (std::fabs(turn) < kStraight && d0.x * d1.x + d0.y * d1.y > 0.0f) {
            sections.push_back({Along(at, a, r), Along(at, a, -r)});
            continue;
        }
        const float shorter = std::min(path.lengths[j - 1], path.lengths[j]);
        if (turn > 0.0f) {
            // Turning towards the left side: the left side is the inner one.
            const SPoint inner = InnerCorner(at, a, b, r, shorter);
            sections.push_back({inner, Along(at, a, -r)});
            sections.push_back({inner, Along(at, b, -r)});
        } else {
            const SPoint inner = InnerCorner(at, {-a.x, -a.y}, {-b.x, -b.y}, r, shorter);
            sections.push_back({Along(at, a, r), inner});
            sections.push_back({Along(at, b, r), inner});
        }
    }
    const SPoint end = Along(path.points.back(), path.directions.back(), extend);
    const SPoint last = path.Normal(segments - 1);
    sections.push_back({Along(end, last, r), Along(end, last, -r)});
    return sections;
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

}  // namespace

std::vector<SVertex> BuildSmoothedStroke(const std::vector<SPoint>& path, float width, float pixel)
{
    std::vector<SVertex> triangles;
    if (!(width > 0.0f) || !(pixel > 0.0f))
        return triangles;
    const SCleanPath clean = Clean(path);
    if (clean.directions.empty())
        return triangles;
    const float half = width / 2.0f, ramp = pixel / 2.0f;
    // A stroke thinner than a pixel has no opaque core: its middle covers
    // what its width covers of a pixel.
    const float coreCoverage = std::min(1.0f, half / ramp);
    const std::vector<SSection> core = Sections(clean, std::max(half - ramp, 0.0f), -ramp);
    const std::vector<SSection> outer = Sections(clean, half + ramp, ramp);
    const float c = coreCoverage;
    for (size_t k = 0; k + 1 < core.size(); ++k)
        AddQuad(triangles,
                {At(core[k].left, c), At(core[k].right, c), At(core[k + 1].right, c), At(core[k + 1].left, c)});
    for (size_t k = 0; k + 1 < core.size(); ++k) {
        AddQuad(triangles,
                {At(core[k].left, c), At(core[k + 1].left, c), At(outer[k + 1].left, 0.0f), At(outer[k].left, 0.0f)});
        AddQuad(triangles, {At(core[k].right, c), At(core[k + 1].right, c), At(outer[k + 1].right, 0.0f),
                            At(outer[k].right, 0.0f)});
    }
    for (size_t k : {size_t(0), core.size() - 1})
        AddQuad(triangles,
                {At(core[k].left, c), At(core[k].right, c), At(outer[k].right, 0.0f), At(outer[k].left, 0.0f)});
    return triangles;
}

}  // namespace NZoStroke
