// How much of a box a quad-strip mask covers, in page pixels and by half:
// shared by the plug-in and host tests of the wipe directions.
#pragma once

#include "foundation/geom/Geometry.h"

#include <vector>

namespace strip_coverage {

using zowx::geom::CPointF;

// Crossing test of a page point against a closed outline.
inline bool Inside(const std::vector<CPointF>& outline, const CPointF& p)
{
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const CPointF& a = outline[i];
        const CPointF& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Covered pixels of each half of the box.
struct SShown
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The strip's points on the page, taken two by two along it; the box from
// (x0, y0), w x h pixels.
inline SShown ShownThrough(const std::vector<CPointF>& page, int x0, int y0, int w, int h)
{
    SShown shown;
    const double midX = x0 + w / 2.0;
    const double midY = y0 + h / 2.0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const CPointF centre(x + 0.5, y + 0.5);
            bool covered = false;
            for (size_t k = 0; k + 3 < page.size() && !covered; k += 2)
                covered = Inside({page[k], page[k + 1], page[k + 3], page[k + 2]}, centre);
            if (!covered)
                continue;
            (centre.x < midX ? shown.left : shown.right) += 1;
            (centre.y < midY ? shown.top : shown.bottom) += 1;
        }
    }
    return shown;
}

} // namespace strip_coverage
