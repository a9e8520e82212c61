// The smoothed area of a stroke: square ends, bevels at turns, the inner
// sides meeting at turns, a closed path's first corner left square, and
// coverage across every edge falling as a pixel's area beyond it does.
#include "scene3d/StrokeOutline.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

using NZoStroke::BuildSmoothedStroke;
using NZoStroke::SPoint;
using NZoStroke::SVertex;

// The coverage the triangles give the point: that of the first triangle
// holding it (the one that wins the depth test), shaded across it; none
// outside every triangle.
std::optional<float> CoverageAt(const std::vector<SVertex>& triangles, float x, float y)
{
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const SVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area == 0.0f)
            continue;
        const float u = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
        const float v = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
        const float w = 1.0f - u - v;
        const float e = -1e-5f;
        if (u >= e && v >= e && w >= e)
            return u * a.coverage + v * b.coverage + w * c.coverage;
    }
    return std::nullopt;
}

float Covered(const std::vector<SVertex>& triangles, float x, float y)
{
    return CoverageAt(triangles, x, y).value_or(0.0f);
}

TEST(StrokeOutline, CoverageAcrossEndsTurnsAndEdges)
{
    const std::vector<SPoint> line = {{0, 0}, {20, 0}};
    // A right-angled V pointing down (y grows downwards) with its corner at (0, 0).
    const std::vector<SPoint> vee = {{-10, -10}, {0, 0}, {10, -10}};
    // A line at 45 degrees; its left side is 2 units along (-1, 1) / sqrt 2
    // from the middle point (10, 10).
    const std::vector<SPoint> slant = {{0, 0}, {20, 20}};
    // A square that returns to its first point.
    const std::vector<SPoint> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    const struct
    {
        const std::vector<SPoint>* path;
        float width, x, y, coverage;
        const char* where;
    } cases[] = {
        {&line, 4, 10, 0, 1, "the middle"},
        {&line, 4, 10, 1.5f, 1, "half a pixel inside the side"},
        {&line, 4, 10, 2, 0.5f, "on the side"},
        {&line, 4, 10, -2.25f, 0.25f, "a quarter pixel outside"},
        {&line, 4, 10, 2.5f, 0, "half a pixel outside"},
        {&line, 4, 0, 0, 0.5f, "on the square start"},
        {&line, 4, 20.5f, 0, 0, "half a pixel past the square end"},
        {&line, 4, -1, 1.9f, 0, "where a round end would reach"},
        {&line, 0.5f, 10, 0, 0.5f, "a line of half a pixel covers half its middle"},
        {&slant, 4, 8.5858f, 11.4142f, 0.5f, "on the slanted side"},
        {&slant, 4, 8.7979f, 11.2021f, 0.834f, "0.3 inside: a slanted pixel is a wider box"},
        {&slant, 4, 8.0555f, 11.9445f, 0, "0.75 outside the slanted side"},
        {&vee, 4, 0, 1.4142f, 0.5f, "on the bevel, below the corner"},
        {&vee, 4, 0, 2.5f, 0, "where a mitred corner would reach"},
        {&vee, 4, 0, -2.8284f, 0.5f, "where the inner sides meet"},
        {&vee, 4, 0, -1.5f, 1, "inside the corner"},
        {&square, 4, -1.5f, -1.5f, 0, "the first corner stays square-cut"},
        {&square, 4, -1, 1, 1, "beside the first corner, on the last side"},
        {&square, 4, 20.5f, -0.5f, 1, "inside the bevel of the second corner"},
        {&square, 4, 21.5f, -1.5f, 0, "outside that bevel"},
    };
    for (const auto& c : cases) {
        const std::vector<SVertex> triangles = BuildSmoothedStroke(*c.path, c.width, 1.0f);
        EXPECT_NEAR(Covered(triangles, c.x, c.y), c.coverage, 0.02f) << c.where << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(StrokeOutline, RampFollowsThePixelSize)
{
    // At a zoom of 4 a pixel is a quarter unit: the ramp is that wide.
    const std::vector<SVertex> triangles = BuildSmoothedStroke({{0, 0}, {20, 0}}, 4, 0.25f);
    EXPECT_NEAR(Covered(triangles, 10, 1.875f), 1, 0.02f);
    EXPECT_NEAR(Covered(triangles, 10, 2), 0.5f, 0.02f);
    EXPECT_NEAR(Covered(triangles, 10, 2.125f), 0, 0.02f);
}

TEST(StrokeOutline, DegeneratePathsDrawNothingAndRepeatsAreSkipped)
{
    EXPECT_TRUE(BuildSmoothedStroke({}, 4, 1).empty());
    EXPECT_TRUE(BuildSmoothedStroke({{3, 3}}, 4, 1).empty());
    EXPECT_TRUE(BuildSmoothedStroke({{3, 3}, {3, 3}}, 4, 1).empty());
    EXPECT_TRUE(BuildSmoothedStroke({{0, 0}, {9, 0}}, 0, 1).empty());
    EXPECT_TRUE(BuildSmoothedStroke({{0, 0}, {9, 0}}, 4, 0).empty());
    const auto once = BuildSmoothedStroke({{0, 0}, {9, 0}, {9, 9}}, 4, 1);
    const auto repeated = BuildSmoothedStroke({{0, 0}, {0, 0}, {9, 0}, {9, 0}, {9, 9}}, 4, 1);
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(once.size(), repeated.size());
    EXPECT_EQ(once.size() % 3, 0u);
}

}  // namespace
