/*
 * Holds what the elements of a frame have in common: keeping scene models, caching the digest,
 * placement and fill, and measuring point outlines. Models passed to AddModel go to the keeper
 * that BindCanvas makes. Shapes take matrix, fill and points from an item through the context, or
 * from a calculator, and bounds, extent, radius and the default centre are worked out from the
 * point list. That list is either borrowed from the point cache or the shape's own; changes go
 * through Edit, which detaches it first.
 */
#include "engine/Primitive.h"

#include "engine/BuildContext.h"
#include "engine/Calculator.h"
#include "engine/ListEntry.h"
#include "engine/ModelKeeper.h"
#include "engine/ObjectCast.h"
#include "engine/PointCache.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoGeometry.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemOwner.h"
#include "scene3d/Model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace NImageBuilder {

namespace {

const double kDefaultLineWidth = 5.0;

// Only a mask item found in the context's item owner has a link. A missing context, owner or row
// gives null, so the shape simply stays unlinked.
std::shared_ptr<CZoItem> FindLinkedMask(const CZoObjTypes::CZoObjPtr& source, const CInfo* context)
{
    const auto item = ObjectPointerCast<CZoItem>(source);
    if (!item || !context || !item->IsMask())
        return nullptr;
    const auto owner = context->GetItemOwner();
    if (!owner)
        return nullptr;
    const std::optional<int> row = owner->FindItemIndex(item);
    return row ? owner->GetMaskGroupHead(*row) : nullptr;
}

} // namespace

// ---- CPrimitive -------------------------------------------------------------------

CPrimitive::CPrimitive(const TObjectWeakPtr& source) : m_source(source)
{
}

void CPrimitive::BindCanvas(wxZO3DCanvas* canvas)
{
    m_keeper = std::make_shared<C3DModelKeeper>(canvas);
}

void CPrimitive::AddModel(wxZO3DModel* model)
{
    // A model offered before BindCanvas, or after ReleaseModels, is not kept here.
    if (!m_keeper || !model)
        return;
    m_keeper->Add(model);
    if (!m_shown)
        model->Hide();
}

wxZO3DCanvas* CPrimitive::GetCanvas() const
{
    return m_keeper ? m_keeper->GetCanvas() : nullptr;
}

bool CPrimitive::OwnsModel(wxZO3DModel* model) const
{
    return m_keeper && model && m_keeper->Contains(model);
}

wxZO3DModel* CPrimitive::GetFirstModel() const
{
    return m_keeper ? m_keeper->GetFirstModel() : nullptr;
}

wxZO3DModel* CPrimitive::BuildModel(wxZO3DCanvas*, const wxZO3DVector&)
{
    return nullptr;
}

void CPrimitive::BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>&)
{
    out.reset();
}

void CPrimitive::FeedDigest(SSha256Context&)
{
}

void CPrimitive::FillExportRecord(const std::shared_ptr<SItemExportState>&)
{
}

// The first call fixes the digest: later changes to matrix, fill or points do not alter it, and
// clones copy the kept bytes. Ask for it only once the shape is complete.
const TSha256Bytes& CPrimitive::GetShapeDigestBytes()
{
    if (m_hasDigestBytes)
        return m_digestBytes;
    SSha256Context context;
    Sha256Init(context);
    FeedDigest(context);
    Sha256Final(context);
    m_digestBytes = Sha256ToBytes(context);
    m_hasDigestBytes = true;
    return m_digestBytes;
}

std::shared_ptr<wxString> CPrimitive::GetShapeDigest()
{
    // The text is made only when asked for; the publisher keys by the bytes.
    if (!m_digest)
        m_digest = std::make_shared<wxString>(Sha256BytesToHexString(GetShapeDigestBytes()));
    return m_digest;
}

// ---- CBasicShape ------------------------------------------------------------------

CBasicShape::CBasicShape(const TObjectPtr& source) : CPrimitive(source)
{
}

// The fill is cloned because ApplyItemState multiplies alpha into it in place; with a shared fill,
// fading a clone would fade the original too.
CBasicShape::CBasicShape(const CBasicShape& other)
    : CPrimitive(other), m_matrix(other.m_matrix), m_fill(other.m_fill ? other.m_fill->Clone() : nullptr),
      m_fixedSize(other.m_fixedSize)
{
}

void CBasicShape::ApplyItemState(const TObjectPtr& item, const CInfo& context, int flags)
{
    // Matrix and alpha build on what the shape already has, so applying the same item twice places
    // and fades it twice: alpha 0.5 would end as 0.25. The blur is replaced instead.
    if (flags & kItemStateMatrix)
        m_matrix.PreMultiply(GetMatrixAt(context, item));
    if (flags & kItemStateAlpha) {
        // The alpha needs a fill to be stored in, so a shape without one gets the default colour
        // first.
        if (!m_fill)
            m_fill = MakeSolidFill(CColour());
        *m_fill *= GetAlphaAt(context, item);
    }
    if (flags & kItemStateBlur)
        m_blur = GetBlurAt(context, item);
}

namespace {

// The fill of an item's colours: black for masks and for items that keep no
// colour list.
std::shared_ptr<CFillStyle> FillOfItem(const CZoObjTypes::CZoObjPtr& item, const CInfo& context,
                                       const std::shared_ptr<CZoColorBase>* colours, int colour)
{
    // The mask test comes first, so a mask stays black even when a colour object is passed in.
    const auto* asItem = ObjectCast<CZoItem>(item);
    if (asItem && asItem->IsMask())
        return MakeSolidFill(CColour(0, 0, 0, 255));
    // This tests whether the caller passed a colour object at all, not whether that object is
    // null; a null one still goes to CreateFillStyle and does not fall back to the item's list.
    if (colours)
        return CreateFillStyle(*colours, item, context);
    const auto* owner = ObjectCast<CZoColorOwner>(item);
    if (!owner)
        return MakeSolidFill(CColour(0, 0, 0, 255));
    return CreateFillStyle(EntryAt(*owner->GetColors(), colour), item, context);
}

} // namespace

void CBasicShape::SetStrokeFillFromItem(const TObjectPtr& item, const CInfo& context, int colour, double strokeWidth)
{
    std::shared_ptr<CFillStyle> fill = FillOfItem(item, context, nullptr, colour);
    // The width travels inside the fill, where GetLineWidth reads it back; replacing the fill
    // later replaces the width as well.
    fill->SetStrokeWidth(strokeWidth);
    SetFillStyle(fill);
}

void CBasicShape::SetFillFromItem(const TObjectPtr& item, const CInfo& context, int colour)
{
    SetFillStyle(FillOfItem(item, context, nullptr, colour));
}

void CBasicShape::SetFillFromColorObject(const TObjectPtr& item, const CInfo& context,
                                         const std::shared_ptr<CZoColorBase>& colours)
{
    SetFillStyle(FillOfItem(item, context, &colours, 0));
}

CColour ColourOfShape(const CBasicShape& shape)
{
    const CFillStyle* fill = shape.GetFillStyle().get();
    // The exact type is compared, so the static cast below is valid; a class derived from the
    // solid fill would count as not solid.
    if (!fill || typeid(*fill) != typeid(CFillStyleSolid))
        return CColour();
    return static_cast<const CFillStyleSolid*>(fill)->GetColour();
}

// ---- CPolygonLikeShape --------------------------------------------------------------

CPolygonLikeShape::CPolygonLikeShape(const TObjectPtr& source, const CInfo* context)
    : CBasicShape(source), m_linked(FindLinkedMask(source, context))
{
}

double CPolygonLikeShape::GetLineWidth() const
{
    return GetFillStyle() ? GetFillStyle()->GetStrokeWidth() : kDefaultLineWidth;
}

CPolygonLikeShape::TPoint CPolygonLikeShape::GetCentre() const
{
    return zowx::geom::GetRectCenter(GetLocalBounds());
}

// ---- CManyPointsShape ---------------------------------------------------------------

CManyPointsShape::CManyPointsShape(const TObjectPtr& source, const CInfo* context)
    : CPolygonLikeShape(source, context)
{
}

// The copy is made before the shared pointer is let go, as this may be its last holder. Other
// shapes reading the shared list see no change. The returned reference bypasses any further check,
// which is why the list is marked as edited for good.
CShapePoints::TList& CShapePoints::Edit()
{
    m_edited = true;
    if (m_shared) {
        m_own.assign(m_shared->begin(), m_shared->end());
        m_shared.reset();
    }
    return m_own;
}

void CShapePoints::Share()
{
    // A reference that Edit handed out may still point into the own list.
    if (m_shared || m_edited || m_own.empty())
        return;
    // The points are moved, not copied, and the own list is left empty: while a shared list is
    // set, the own one holds nothing.
    m_shared = std::make_shared<const TList>(std::move(m_own));
    m_own.clear();
}

void CShapePoints::Append(const std::shared_ptr<const TList>& points)
{
    if (!points || points->empty())
        return;
    // Sharing is possible only for the first points of an untouched list. A second Append goes
    // through Edit, which copies the first list and then adds to the copy, leaving both sources as
    // they were.
    if (!m_edited && !m_shared && m_own.empty()) {
        m_shared = points;
        return;
    }
    TList& list = Edit();
    list.insert(list.end(), points->begin(), points->end());
}

void CManyPointsShape::AddPoint(TPoints& list, const TPoint& point, int kind)
{
    list.push_back(SShapePoint{point, kind});
}

void CManyPointsShape::AddPoints(TPoints& list, const std::vector<TPoint>& points)
{
    list.reserve(list.size() + points.size());
    for (const TPoint& point : points)
        AddPoint(list, point, kPointVertex);
}

void CManyPointsShape::SetPointAt(SShapePoint& entry, const TPoint& point)
{
    // Overwrites the kind too: a marked point or a break becomes a plain vertex.
    entry = SShapePoint{point, kPointVertex};
}

void CManyPointsShape::SetExplicitCentre(const TPoint& centre)
{
    m_hasCentre = true;
    m_centre = centre;
}

bool CManyPointsShape::LoadRectangle(const TObjectPtr& item, const CInfo& context, bool inset)
{
    const TPoint size = GetSizeAt(context, item);
    const double edge = item ? item->GetDouble(NPropId::kEdgeWidth) : 0.0;
    const TPoint e = GetEdgeHalfWidth(edge, item, context);
    const double sign = inset ? -1.0 : 1.0;
    // A 100 by 50 item with edge 4 and no shear has half edges of 2, giving half sides 52 and 27,
    // or 48 and 23 when inset.
    const double w = size.x / 2.0 + sign * e.x;
    const double h = size.y / 2.0 + sign * e.y;
    // Written as a negated comparison so that NaN sizes are refused too. The test precedes any
    // change, which is how a refused shape stays as it was.
    if (!(w > 0.0) || !(h > 0.0))
        return false;
    SetMatrix(GetItemShapeMatrix(item, context));
    m_points.Edit().reserve(m_points.size() + 4);
    // The corners follow the outline in turn, starting at (w, h), and are added after any points
    // already present.
    AddPoint(TPoint(w, h), kPointVertex);
    AddPoint(TPoint(-w, h), kPointVertex);
    AddPoint(TPoint(-w, -h), kPointVertex);
    AddPoint(TPoint(w, -h), kPointVertex);
    return true;
}

bool CManyPointsShape::LoadFromCalculator(const CCalculatorBase& calculator, bool inOrder)
{
    // Matrix and centre are set even when the result is false, and the final count includes points
    // the shape held before the call.
    SetMatrix(calculator.GetMatrix());
    SetExplicitCentre(calculator.GetCentre());
    m_points.Append(GetCalculatorPoints(calculator, inOrder ? kPointFormInOrder : kPointFormZigzag));
    return m_points.size() >= 3;
}

zowx::geom::CRectF CManyPointsShape::GetLocalBounds() const
{
    zowx::geom::CRectF bounds;
    bool first = true;
    for (const SShapePoint& entry : m_points) {
        const TPoint p = entry.anchor;
        // The first point starts a box of zero size, so the origin is not drawn into the bounds of
        // an outline that lies away from it.
        if (first)
            bounds = zowx::geom::CRectF(p, TPoint(0.0, 0.0));
        else
            ExtendRectToPoint(bounds, p);
        first = false;
    }
    return bounds;
}

CPolygonLikeShape::TExtent CManyPointsShape::GetExtentAlong(double angle) const
{
    zowx::geom::C2DMatrix rotation;
    // Turning the points back by the angle lays the direction on the x axis, so the projection is
    // just the x coordinate. At angle 0, corners at x = -52 and 52 give (-52, 52).
    rotation.Rotate(-angle);
    bool first = true;
    // Without points the result stays (0, 1), a span of length 1 instead of 0.
    TExtent extent(0.0, 1.0);
    for (const SShapePoint& entry : m_points) {
        const double x = rotation.Transform(entry.anchor).x;
        if (first)
            extent = TExtent(x, x);
        extent.first = std::min(extent.first, x);
        extent.second = std::max(extent.second, x);
        first = false;
    }
    return extent;
}

// Every point counts, the first too, so a radial gradient reaches vertex 0.
double CManyPointsShape::GetRadius(const TPoint& centre) const
{
    double largest = 0.0;
    for (const SShapePoint& entry : m_points) {
        const TPoint p = entry.anchor;
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        // Squares are compared and a single root is taken at the end: from centre (0, 0), the
        // point (3, 4) gives 25 and so a radius of 5.
        largest = std::max(largest, dx * dx + dy * dy);
    }
    return std::sqrt(largest);
}

CManyPointsShape::TPoint CManyPointsShape::GetCentre() const
{
    // A centre set explicitly, as LoadFromCalculator does, wins over the middle of the bounds.
    return m_hasCentre ? m_centre : CPolygonLikeShape::GetCentre();
}

// ---- Shape matrices -------------------------------------------------------------------

zowx::geom::C2DMatrix GetItemShapeMatrix(const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    // Geometry items take their placement from the context; for other items it is composed from
    // the transform and flip scale.
    if (ObjectCast<CZoGeometryItem>(item))
        return context.GetStaticPlacementAt(item);
    return PlacementOf(GetTransformAt(context, item), GetFlipScaleAt(context, item));
}

void SetShapeMatrixFromItem(const CZoObjTypes::CZoObjPtr& item, const CInfo& context, CBasicShape& shape)
{
    // Replaces the shape's matrix, whereas ApplyItemState multiplies the item's matrix onto it.
    shape.SetMatrix(GetMatrixAt(context, item));
}

zowx::geom::CPointF GetEdgeHalfWidth(double width, const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    // Shear slants the upright sides, so a stroke of the same thickness covers more in x, while y
    // is unaffected. Width 4 at a shear of 60 degrees (cosine 0.5) gives (4, 2); the x part grows
    // steeply as the shear nears a right angle.
    const double shear = GetTransformAt(context, item).shear;
    return zowx::geom::CPointF(std::fabs(width / std::cos(shear)) / 2.0, std::fabs(width) / 2.0);
}

} // namespace NImageBuilder
