// The root of the drag objects and the five shape creation tools.
#include "view/ArrangeRules.h"
#include "view/DrawToolSizer.h"
#include "view/MainView.h"
#include "view/MainViewPanel.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "stage/CanvasBase.h"
#include "stage/DragObjects.h"
#include "stage/StageGeometry.h"

#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace
{
using zowx::geom::CPointF;
using zowx::geom::CRectF;

// Shortest drag, in document units, that makes an item; below it the BuildItem methods return
// null, so a mere click creates nothing.
constexpr double kMinimumDrag = 0.05;
constexpr double kStep15 = M_PI / 12.0;
// Limits of |dx/dy| in ConstrainLine: below the first a line turns vertical, above the second
// horizontal, and between them it becomes a 45° diagonal.
constexpr double kTan22_5 = 0.41421356237309503;
constexpr double kTan67_5 = 2.414213562373095;
// Enough points to look round: one every 8°.
constexpr int kCircleFeedbackVertices = 45;
using Opt = SDrawToolSizerConstants;

// Depth-first search that tests the window itself before its children, so the first panel met in
// child order wins. A null window or a tree without a panel gives null.
CMainViewPanel* FindStagePanel(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* panel = dynamic_cast<CMainViewPanel*>(window))
        return panel;
    for (wxWindow* child : window->GetChildren())
        if (CMainViewPanel* found = FindStagePanel(child))
            return found;
    return nullptr;
}

double Distance(const CPointF& a, const CPointF& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The corners may come in any order. From a = (10, 10) and b = (4, 20) the raw size is (6, -10),
// so the box has to be normalized before its size is used.
CRectF BoxOf(const CPointF& a, const CPointF& b)
{
    CRectF box(b, CPointF(a.x - b.x, a.y - b.y));
    NormalizeRect(box);
    return box;
}

bool IsFinite(const CRectF& r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.x) && std::isfinite(r.size.y);
}

wxZO3DCanvas::PointList Vertices(const std::vector<CPointF>& points, float depth)
{
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, depth};
    for (const CPointF& p : points)
        AppendPointVertex(p, ref);
    return list;
}

// An item without the geometry interface is left unplaced, and the caller is not told.
void PlaceInBox(CZoItem& item, const CRectF& box)
{
    if (auto* geometry = dynamic_cast<IZoGeometry*>(&item)) {
        geometry->SetSize(box.size);
        geometry->SetCenter(GetRectCenter(box));
    }
}
}  // namespace

// Null without a view or a stage panel. The GetStyle helpers below turn that null into default
// values, so callers need no check of their own.
IDrawTool* GetStageDrawTool(CMainView* view)
{
    CMainViewPanel* panel = view ? FindStagePanel(view->GetFrame()) : nullptr;
    return panel ? panel->GetDrawToolSizer() : nullptr;
}

CPointF SnapToViewGrid(const CMainView* view, const CPointF& point)
{
    if (!view || !view->GetViewFlag(ID_SNAP_TO_GRID))
        return point;
    const int grid[2] = {view->GetGridWidth(), view->GetGridHeight()};
    CPointF out;
    SnapPointToGrid(out, grid, point);
    return out;
}

// Compared with a squared pixel distance in IsMovedEnough, which is why the two metrics are
// multiplied. The static keeps the first answer for the life of the process.
int GetDragThresholdProduct()
{
    // GTK may answer -1 for these metrics: each factor counts as at least 1.
    static const int product =
        std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y)) * std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X));
    return product;
}

// ---- CDraggingPoint --------------------------------------------------------------------

CPointF CDraggingPoint::Snap(const CPointF& point, const CMainView* view)
{
    // Only the grid flag of the view is decided here; where the point goes is up to SnapToGrid,
    // which the modifying drags define for themselves.
    if (!view || !view->GetViewFlag(ID_SNAP_TO_GRID))
        return point;
    return SnapToGrid(point, view->GetGridWidth(), view->GetGridHeight());
}

// Leaves the point alone. The creation tools snap through SnapToViewGrid in their constructor,
// GetFeedback and CreateItem instead.
CPointF CDraggingPoint::SnapToGrid(const CPointF& point, int, int)
{
    return point;
}

// Multiplying by the squared zoom turns document distance into screen pixels without a square
// root. With a threshold product of 16 and zoom 2, a move of 2 units gives exactly 16 and is not
// enough; 3 units give 36 and are.
bool CDraggingPoint::IsMovedEnough(const CPointF& point, double zoom) const
{
    const double dx = m_pressPoint.x - point.x;
    const double dy = m_pressPoint.y - point.y;
    return zoom * zoom * (dx * dx + dy * dy) > GetDragThresholdProduct();
}

// ---- CDraggingToCreate ------------------------------------------------------------------

CDraggingToCreate::CDraggingToCreate(const CPointF& press, CMainView* view)
    : CDraggingPoint(SnapToViewGrid(view, press)), m_view(view)
{}

// Snaps exactly as CreateItem does, so the outline shown during the drag matches the item made on
// release.
wxZO3DCanvas::PointList CDraggingToCreate::GetFeedback(const CPointF& point, float depth)
{
    return BuildFeedback(SnapToViewGrid(m_view, point), depth);
}

// Null when BuildItem refuses the drag, for instance because it is too short; callers must check.
std::shared_ptr<CZoItem> CDraggingToCreate::CreateItem(const CPointF& point)
{
    return BuildItem(SnapToViewGrid(m_view, point));
}

SColorPickerValue CDraggingToCreate::GetStyleColour(int id)
{
    IDrawTool* tools = GetStageDrawTool(m_view);
    return tools ? tools->GetColour(id) : SColorPickerValue();
}

// Zero without a tool, which the callers clamp: three corners, a star ratio of 0.01 and widths of
// 0.
double CDraggingToCreate::GetStyleValue(int id)
{
    IDrawTool* tools = GetStageDrawTool(m_view);
    return tools ? tools->GetNumber(id) : 0.0;
}

bool CDraggingToCreate::IsStyleChecked(int id)
{
    IDrawTool* tools = GetStageDrawTool(m_view);
    return tools && tools->IsChecked(id);
}

// Fewer than three corners would enclose no area, and the count is also a divisor in the vertex
// angles.
int CDraggingToCreate::GetCornerCount()
{
    return std::max(3, zowx::geom::RoundToInt(GetStyleValue(Opt::ID_OPT_VERTEX_COUNT)));
}

// The option is a percentage: 40 becomes 0.4, 0 is raised to 0.01 and anything above 100 is cut to
// 1.
double CDraggingToCreate::GetStarRatio()
{
    return std::clamp(GetStyleValue(Opt::ID_OPT_CONCAVE) / 100.0, 0.01, 1.0);
}

// Inner radius as a share of the outer one. cos(π/n) is where the side of a plain n-gon has its
// midpoint, and the ratio pulls that point inwards: 5 corners at 40 percent give 0.6 · 0.809 =
// 0.485, and a ratio of 1 puts the inner vertices on the centre.
double CDraggingToCreate::GetStarInnerFactor()
{
    return (1.0 - GetStarRatio()) * std::cos(M_PI / GetCornerCount());
}

void CDraggingToCreate::ApplyClosedStyle(CZoItem& item)
{
    const auto fill = CreateColorObject(GetStyleColour(Opt::ID_OPT_FILL_COLOR));
    const auto edge = CreateColorObject(GetStyleColour(Opt::ID_OPT_EDGE_COLOR));
    // Both colours or neither: if one cannot be made, the item keeps the colours it was created
    // with. The width below is set in either case.
    if (auto* colours = dynamic_cast<CZoColorOwner*>(&item); colours && fill && edge) {
        colours->SetColor(0, fill);
        colours->SetColor(1, edge);
    }
    const int width = std::max(0, zowx::geom::RoundToInt(GetStyleValue(Opt::ID_OPT_EDGE_WIDTH)));
    item.SetDouble(NPropId::kEdgeWidth, width);
}

// An open item has a single colour in slot 0, and it comes from the fill option, not from the edge
// option.
void CDraggingToCreate::ApplyOpenStyle(CZoItem& item)
{
    const auto fill = CreateColorObject(GetStyleColour(Opt::ID_OPT_FILL_COLOR));
    if (auto* colours = dynamic_cast<CZoColorOwner*>(&item); colours && fill)
        colours->SetColor(0, fill);
    const int width = std::max(0, zowx::geom::RoundToInt(GetStyleValue(Opt::ID_OPT_LINE_WIDTH)));
    item.SetDouble(NPropId::kLineWidth, width);
}

// Turns the drag onto the nearest diagonal and keeps its length, which makes the box square. A
// drag at 30° gives floor(75/90 + 0.5) · 90 - 45 = 45°.
CPointF CDraggingToCreate::ConstrainBox(const CPointF& point) const
{
    if (!IsConstrained())
        return point;
    const double d = Distance(point, m_pressPoint);
    const double a = std::atan2(point.y - m_pressPoint.y, point.x - m_pressPoint.x);
    const double diagonal = std::floor((a + M_PI / 4) / (M_PI / 2) + 0.5) * (M_PI / 2) - M_PI / 4;
    return CPointF(m_pressPoint.x + std::cos(diagonal) * d, m_pressPoint.y + std::sin(diagonal) * d);
}

CPointF CDraggingToCreate::ConstrainLine(const CPointF& a, const CPointF& p) const
{
    const double dx = p.x - a.x;
    const double dy = p.y - a.y;
    // Moves of half a unit or less on an axis pass unchanged, which also keeps dy from being zero
    // in the division below.
    if (!IsConstrained() || std::fabs(dx) <= 0.5 || std::fabs(dy) <= 0.5)
        return p;
    const double r = std::fabs(dx / dy);
    if (r < kTan22_5)
        return CPointF(a.x, p.y);
    if (r > kTan67_5)
        return CPointF(p.x, a.y);
    // Equal signs follow the diagonal where x and y grow together, others the opposite one. The
    // axis with the greater signed move is kept: (10, 8) becomes (10, 10) and (10, -8) becomes
    // (10, -10).
    if ((dx > 0) == (dy > 0))
        return dx >= dy ? CPointF(p.x, a.y + dx) : CPointF(a.x + dy, p.y);
    return dx >= dy ? CPointF(p.x, a.y - dx) : CPointF(a.x - dy, p.y);
}

// In radians. Under the constraint it is rounded to the nearest 15°, so 20° becomes 15°.
double CDraggingToCreate::GetAngleFromPress(const CPointF& point) const
{
    const double a = std::atan2(point.y - m_pressPoint.y, point.x - m_pressPoint.x);
    return m_constrain ? std::floor(a / kStep15 + 0.5) * kStep15 : a;
}

// ---- Rectangle and circle -------------------------------------------------------------

std::shared_ptr<CZoItem> CDraggingToCreateRect::NewItem() const
{
    return CZoRectItem::Create();
}

std::shared_ptr<CZoItem> CDraggingToCreateCircle::NewItem() const
{
    return CZoOvalItem::Create();
}

int CDraggingToCreateRect::GetCommandId() const
{
    return ID_ADD_RECTANGLE;
}

int CDraggingToCreateCircle::GetCommandId() const
{
    return ID_ADD_CIRCLE;
}

// Corners go round the box from the press point, with the dragged corner third; another order
// would make the outline cross itself.
wxZO3DCanvas::PointList CDraggingToCreateRect::BuildFeedback(const CPointF& point, float depth)
{
    const CPointF q = ConstrainBox(point);
    const CPointF& p = m_pressPoint;
    return Vertices({p, CPointF(q.x, p.y), q, CPointF(p.x, q.y)}, depth);
}

// The ellipse that fits the dragged box. The start point is not repeated at the end of the list.
wxZO3DCanvas::PointList CDraggingToCreateCircle::BuildFeedback(const CPointF& point, float depth)
{
    const CRectF box = BoxOf(m_pressPoint, ConstrainBox(point));
    const CPointF c = GetRectCenter(box);
    std::vector<CPointF> points;
    for (int i = 0; i < kCircleFeedbackVertices; ++i) {
        const double a = i * 2.0 * M_PI / kCircleFeedbackVertices;
        points.emplace_back(c.x + std::cos(a) * box.size.x / 2, c.y + std::sin(a) * box.size.y / 2);
    }
    return Vertices(points, depth);
}

std::shared_ptr<CZoItem> CDraggingToCreateRect::BuildItem(const CPointF& point)
{
    const CPointF q = ConstrainBox(point);
    // Written as a negated >= so that a NaN distance is refused too. An infinite one passes here
    // and is caught by the check of the box.
    if (!(Distance(q, m_pressPoint) >= kMinimumDrag))
        return nullptr;
    const CRectF box = BoxOf(m_pressPoint, q);
    if (!IsFinite(box))
        return nullptr;
    auto item = NewItem();
    PlaceInBox(*item, box);
    ApplyClosedStyle(*item);
    return item;
}

// ---- Polygon and star -----------------------------------------------------------------

int CDraggingToCreatePolygon::GetCommandId() const
{
    return ID_ADD_POLYGON;
}

int CDraggingToCreateStar::GetCommandId() const
{
    return ID_ADD_STAR;
}

// Star vertices alternate, even ones on the outer circle and odd ones on the inner; a polygon has
// all of them on the outer circle.
double CDraggingToCreatePolygon::RadiusOf(int vertex, double outer)
{
    return IsStar() && vertex % 2 == 1 ? outer * GetStarInnerFactor() : outer;
}

// The press point is the centre, the drag length the outer radius, and the first vertex lies in
// the direction of the pointer. A star of 5 corners has 10 vertices, 36° apart.
wxZO3DCanvas::PointList CDraggingToCreatePolygon::BuildFeedback(const CPointF& point, float depth)
{
    const double theta = GetAngleFromPress(point);
    const double r = Distance(point, m_pressPoint);
    const int n = GetCornerCount();
    const int count = IsStar() ? 2 * n : n;
    std::vector<CPointF> points;
    for (int i = 0; i < count; ++i) {
        const double a = i * 2.0 * M_PI / count + theta;
        const double radius = RadiusOf(i, r);
        points.emplace_back(m_pressPoint.x + std::cos(a) * radius, m_pressPoint.y + std::sin(a) * radius);
    }
    return Vertices(points, depth);
}

// The item is stored as an upright box plus a rotation, so the figure is first measured unrotated,
// with its first vertex at -90°, and then turned by phi to bring that vertex to the drag angle.
std::shared_ptr<CZoItem> CDraggingToCreatePolygon::BuildItem(const CPointF& point)
{
    const double theta = GetAngleFromPress(point);
    const double r = Distance(point, m_pressPoint);
    if (!(r >= kMinimumDrag) || !std::isfinite(r))
        return nullptr;
    const int n = GetCornerCount();
    const int count = IsStar() ? 2 * n : n;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < count; ++i) {
        const double a = i * 2.0 * M_PI / count - M_PI / 2;
        const double x = std::cos(a) * RadiusOf(i, r);
        const double y = std::sin(a) * RadiusOf(i, r);
        minX = i ? std::min(minX, x) : x;
        maxX = i ? std::max(maxX, x) : x;
        minY = i ? std::min(minY, y) : y;
        maxY = i ? std::max(maxY, y) : y;
    }
    // The middle of the box is not always the press point. A triangle of radius 10 spans y from
    // -10 to 5, so its middle lies at (0, -2.5).
    const CPointF c((minX + maxX) / 2, (minY + maxY) / 2);
    const double phi = theta + M_PI / 2;
    std::shared_ptr<CZoItem> item;
    if (IsStar())
        item = CZoStarPolygonItem::Create();
    else
        item = CZoRegPolygonItem::Create();
    auto* geometry = dynamic_cast<IZoGeometry*>(item.get());
    if (!geometry)
        return nullptr;
    geometry->SetSize(CPointF(maxX - minX, maxY - minY));
    // The box middle is turned with the figure about the press point. For that triangle dragged
    // along +x, phi is 90° and the centre lands 2.5 to the right of the press.
    geometry->SetCenter(CPointF(c.x * std::cos(phi) - c.y * std::sin(phi) + m_pressPoint.x,
                                c.x * std::sin(phi) + c.y * std::cos(phi) + m_pressPoint.y));
    geometry->SetRotation(phi);
    if (IsStar())
        item->SetDouble(NPropId::kStarInnerRatio, GetStarRatio());
    // The number of corners, not the doubled vertex count used above for a star.
    item->SetInt(NPropId::kVertexCount, n);
    ApplyClosedStyle(*item);
    return item;
}

// ---- Straight line --------------------------------------------------------------------

int CDraggingToCreateStraight::GetCommandId() const
{
    return ID_ADD_LINE;
}

wxZO3DCanvas::PointList CDraggingToCreateStraight::BuildFeedback(const CPointF& point, float depth)
{
    return Vertices({m_pressPoint, ConstrainLine(m_pressPoint, point)}, depth);
}

std::shared_ptr<CZoItem> CDraggingToCreateStraight::BuildItem(const CPointF& point)
{
    const CPointF e = ConstrainLine(m_pressPoint, point);
    const double length = Distance(e, m_pressPoint);
    if (!(length >= kMinimumDrag) || !std::isfinite(length))
        return nullptr;
    auto item = CZoStraightItem::Create();
    PlaceInBox(*item, BoxOf(m_pressPoint, e));
    item->SetLineLength(length);
    const double dx = e.x - m_pressPoint.x;
    const double dy = e.y - m_pressPoint.y;
    // The box alone cannot tell which of its diagonals the line follows. The mode marks the one
    // where x and y run in opposite directions, as from (0, 0) to (10, -5).
    if ((dx > 0 && dy < 0) || (dx < 0 && dy > 0))
        item->SetLineMode(true);
    ApplyOpenStyle(*item);
    return item;
}
