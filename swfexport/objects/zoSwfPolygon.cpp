/*
 * Builds outlines as a list of edges and turns them into shape records for a filled shape or a
 * font glyph. Entry 0 holds the absolute start point, whatever its kind says; later lines and
 * curves are relative to the point before them, and moves are absolute. The loops over the edges
 * therefore treat entry 0 apart, and shifting an outline touches only the start and the moves. The
 * bounding box is kept beside the edges and is recomputed by some of the changing methods, not by
 * all.
 */
#include "swfexport/objects/zoSwfShape.h"

#include <algorithm>

namespace
{
    // Edge records are reserved in blocks, as outlines grow one edge at a
    // time; long outlines grow by half their size, so that adding stays linear.
    const size_t kEdgeBlock = 8;
    // An open point list starts a new sub-path at every fifth point.
    const int kOpenSubPathLength = 5;
}

// The start entry exists from construction on, so code that reads m_edges[0] needs no check for an
// empty list.
zoSwfPolygon::zoSwfPolygon() : zoSwfShape(0, 0, 0, 0)
{
    m_edges.push_back(SEdge{kLine, 0, 0, 0, 0});
}

void zoSwfPolygon::Append(const SEdge& edge)
{
    // With 8 edges the request is for 16, with 40 it is for 60: the block size rules up to 16
    // edges, half the size beyond that.
    if (m_edges.size() == m_edges.capacity())
        m_edges.reserve(m_edges.size() + std::max(kEdgeBlock, m_edges.size() / 2));
    m_edges.push_back(edge);
}

// Points 0 to 4 form the first sub-path, 5 to 9 the next, and no closing edges are added. With no
// points the result is the bare start entry at the origin.
std::shared_ptr<zoSwfPolygon> zoSwfPolygon::FromOpenPoints(const SSwfPoint* points, int count)
{
    auto polygon = std::make_shared<zoSwfPolygon>();
    if (count <= 0)
        return polygon;
    polygon->m_edges.reserve(static_cast<size_t>(count));
    polygon->m_edges[0] = SEdge{kLine, points[0].x, points[0].y, 0, 0};
    for (int i = 1; i < count; ++i)
    {
        if (i % kOpenSubPathLength == 0)
            polygon->Append(SEdge{kMoveTo, points[i].x, points[i].y, 0, 0});
        else
            polygon->Append(SEdge{kLine, points[i].x - points[i - 1].x, points[i].y - points[i - 1].y, 0, 0});
    }
    polygon->UpdateBounds();
    return polygon;
}

// The points (0,0), (10,0), (10,5) give the start, the lines (10,0) and (0,5), and the closing
// line (-10,-5). A list that already ends on its first point gets no closing line.
std::shared_ptr<zoSwfPolygon> zoSwfPolygon::FromClosedPoints(const SSwfPoint* points, int count)
{
    auto polygon = std::make_shared<zoSwfPolygon>();
    if (count <= 0)
        return polygon;
    // One more for the closing edge.
    polygon->m_edges.reserve(static_cast<size_t>(count) + 1);
    polygon->m_edges[0] = SEdge{kLine, points[0].x, points[0].y, 0, 0};
    for (int i = 1; i < count; ++i)
        polygon->Append(SEdge{kLine, points[i].x - points[i - 1].x, points[i].y - points[i - 1].y, 0, 0});
    if (!(points[0] == points[count - 1]))
        polygon->Append(SEdge{kLine, points[0].x - points[count - 1].x, points[0].y - points[count - 1].y, 0, 0});
    polygon->UpdateBounds();
    return polygon;
}

// Moves the whole first sub-path, since its edges are relative; sub-paths begun by MoveTo stay
// where they are.
void zoSwfPolygon::SetStart(int x, int y)
{
    m_edges[0].a = x;
    m_edges[0].b = y;
    UpdateBounds();
}

// The bounds are not updated here or in AddCurve, which spares a full pass per edge; they are
// current again once UpdateBounds has run.
void zoSwfPolygon::AddLine(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    Append(SEdge{kLine, dx, dy, 0, 0});
}

void zoSwfPolygon::AddCurve(int controlDx, int controlDy, int anchorDx, int anchorDy)
{
    if (controlDx == 0 && controlDy == 0 && anchorDx == 0 && anchorDy == 0)
        return;
    // The order is swapped in storage: the anchor goes into a and b, as a line's end does, and the
    // control point into c and d. The anchor is relative to the control point, not to the curve's
    // start.
    Append(SEdge{kCurve, anchorDx, anchorDy, controlDx, controlDy});
}

void zoSwfPolygon::MoveTo(int x, int y)
{
    Append(SEdge{kMoveTo, x, y, 0, 0});
    UpdateBounds();
}

// Shifts the outline so that the top left corner of its bounds lands on (x, y). It relies on
// m_bounds being current: with a corner at (10, 20), a move to (0, 0) adds -10 and -20 to each
// absolute point.
void zoSwfPolygon::MoveOriginTo(int x, int y)
{
    const int dx = x - m_bounds.minX;
    const int dy = y - m_bounds.minY;
    for (size_t i = 0; i < m_edges.size(); ++i)
    {
        if (i == 0 || m_edges[i].kind == kMoveTo)
        {
            m_edges[i].a += dx;
            m_edges[i].b += dy;
        }
    }
    m_bounds = transform::FSBounds(m_bounds.minX + dx, m_bounds.minY + dy, m_bounds.maxX + dx, m_bounds.maxY + dy);
}

// Replays the outline from its start and widens the box by the point each edge ends on.
void zoSwfPolygon::UpdateBounds()
{
    int x = m_edges[0].a;
    int y = m_edges[0].b;
    transform::FSBounds bounds(x, y, x, y);
    for (size_t i = 1; i < m_edges.size(); ++i)
    {
        const SEdge& e = m_edges[i];
        switch (e.kind)
        {
        case kLine:
            x += e.a;
            y += e.b;
            break;
        case kMoveTo:
            x = e.a;
            y = e.b;
            break;
        case kCurve:
            // Both offsets add up to the end point: from (0, 0), control (5, -10) and anchor (5,
            // 10) end at (10, 0).
            x += e.c + e.a;
            y += e.d + e.b;
            break;
        default:
            continue;
        }
        bounds.minX = std::min(bounds.minX, x);
        bounds.minY = std::min(bounds.minY, y);
        bounds.maxX = std::max(bounds.maxX, x);
        bounds.maxY = std::max(bounds.maxY, y);
    }
    m_bounds = bounds;
}

namespace
{
    // The records of an outline; `moveStyle` makes the style change of a move
    // inside it.
    template <typename MoveStyle>
    transform::FSShape OutlineRecords(const std::vector<zoSwfPolygon::SEdge>& edges, int fillIndex, MoveStyle moveStyle)
    {
        std::vector<transform::FSShapeRecord> records;
        records.reserve(edges.size());
        // The first record selects the fill and moves to the start; edges must hold at least the
        // start entry.
        records.emplace_back(transform::FSShapeStyle().setFillStyle1(fillIndex).setMove(edges[0].a, edges[0].b));
        for (size_t i = 1; i < edges.size(); ++i)
        {
            const zoSwfPolygon::SEdge& e = edges[i];
            switch (e.kind)
            {
            case zoSwfPolygon::kLine:
                // A line without length would draw nothing; the point-list builders can store one
                // when neighbouring points are equal.
                if (e.a != 0 || e.b != 0)
                    records.emplace_back(transform::FSLine(e.a, e.b));
                break;
            case zoSwfPolygon::kCurve:
                records.emplace_back(transform::FSCurve(e.c, e.d, e.a, e.b));
                break;
            case zoSwfPolygon::kMoveTo:
                records.emplace_back(moveStyle(e));
                break;
            default:
                break;
            }
        }
        return transform::FSShape(std::move(records));
    }
}

transform::FSShape zoSwfPolygon::BuildShape(const transform::FSFillStylePtr& fill) const
{
    // Index 0 means no fill in SWF and styles count from 1, so the single style is 1, both in the
    // definition's array and in each sub-path's new one.
    const int fillIndex = fill ? 1 : 0;
    return OutlineRecords(m_edges, fillIndex, [&](const SEdge& e) {
        // Each sub-path gets a style array of its own, so it is filled apart
        // from the others.
        std::vector<transform::FSFillStylePtr> styles;
        if (fill)
            styles.push_back(fill);
        return transform::FSShapeStyle().setFillStyles(styles).setFillStyle1(fillIndex).setMove(e.a, e.b);
    });
}

// Moves inside a glyph leave the style alone, so fill 1 from the first record stays selected and
// all contours belong to one fill, unlike the sub-paths of BuildShape.
transform::FSShape zoSwfPolygon::BuildGlyphShape() const
{
    return OutlineRecords(m_edges, 1, [](const SEdge& e) { return transform::FSShapeStyle().setMove(e.a, e.b); });
}

void zoSwfPolygon::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    // One fill style for both the shape's sub-paths and the definition: a
    // bitmap fill writes its bitmap once.
    const transform::FSFillStylePtr fill = BuildFillStyle(tags);
    WriteDefinition(tags, movie, fill, BuildShape(fill));
}
