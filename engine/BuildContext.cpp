/*
 * Answers what an item looks like at the frame of a context: its transform, size, flip, alpha and
 * blur. CInfo makes a transition for the item and asks it for the value. While a CKeptTransitions
 * scope is alive, the last transition and the values computed from it are kept, so repeated
 * questions about one item are answered without new work. The free functions further down send
 * geometry items through the context and read other geometry objects directly. CInfoForUI is the
 * variant for the editor, with fades off and with selection and mask settings added.
 */
#include "engine/BuildContext.h"

#include "engine/ObjectCast.h"
#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItem.h"

namespace NImageBuilder {

namespace {

// White, for a document root that holds no numeric background colour.
const std::uint32_t kDefaultBackground = 0xFFFFFF;

const IZoGeometry* GeometryOf(const CZoObjTypes::CZoObjPtr& object)
{
    return ObjectCast<IZoGeometry>(object);
}

// The context's static transition for a geometry item, else none.
CInfo::TTransitionPtr StaticTransitionFor(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    // Null tells the caller to fall back to the object's own IZoGeometry values.
    if (!ObjectCast<CZoGeometryItem>(object))
        return nullptr;
    return context.GetTransitionAt(object, false);
}

} // namespace

void GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, const IEditorViewState* view, int level)
{
    // Without a view the set is left as it was passed in.
    if (view)
        view->GetSelectionPaths(out, level);
}

// ---- CInfo --------------------------------------------------------------------

CInfo::CInfo(const std::weak_ptr<CZoItemOwner>& itemOwner, const std::weak_ptr<CZoDocRoot>& root,
             const std::weak_ptr<IZoPageOwner>& pageOwner, int frame, int frameLimit, bool ctorFlag)
    : m_itemOwner(itemOwner), m_root(root), m_pageOwner(pageOwner), m_frame(frame), m_frameLimit(frameLimit),
      m_ctorFlag(ctorFlag)
{
}

CInfo::TPtr CInfo::Clone() const
{
    return std::make_shared<CInfo>(*this);
}

CInfo::TPtr CInfo::CreateInfo(const std::weak_ptr<CZoDocRoot>& root, const std::weak_ptr<IZoPageOwner>& pageOwner,
                              const std::weak_ptr<CZoItemOwner>& itemOwner, int frame, int frameLimit) const
{
    // Only the arguments go into the new context; settings changed on this one are not carried
    // over.
    return std::make_shared<CInfo>(itemOwner, root, pageOwner, frame, frameLimit, true);
}

CInfo::TTransitionPtr CInfo::CreateTransition(const CZoObjTypes::CZoObjPtr& item, int frame) const
{
    // With fades off both kinds of request end in the static transition, so callers need not check
    // the setting themselves.
    if (!m_applyAlpha)
        return CreateStaticTransition(item, frame);
    auto transition = std::make_shared<CTransition>();
    transition->Set(item, frame);
    return transition;
}

CInfo::TTransitionPtr CInfo::CreateStaticTransition(const CZoObjTypes::CZoObjPtr& item, int frame) const
{
    auto transition = std::make_shared<CTransitionM>();
    transition->Set(item, frame);
    return transition;
}

// Finds or fills the slot for the item at the current frame, and gives null outside any
// CKeptTransitions scope. The pointer leads into the shared memo: a later call for another item
// with the same kind of transition replaces what it points to, so it must not be held across one.
CInfo::SKeptTransition* CInfo::FindKeptTransition(const CZoObjTypes::CZoObjPtr& item, bool withFades) const
{
    if (m_memo.scopes == 0)
        return nullptr;
    // Without fades to apply, CreateTransition gives the static transition.
    const bool fades = withFades && m_applyAlpha;
    // Slot 0 holds the static transition, slot 1 the one with fades. Each remembers a single item,
    // so asking for both kinds in turn does not push either out.
    SKeptTransition& kept = m_memo.kept[fades ? 1 : 0];
    // Only the object's pointer and the frame are compared; changing the item's properties inside
    // a scope does not renew the slot.
    if (!kept.transition || kept.object != item || kept.frame != m_frame) {
        // Clears the "has" flags as well, so values computed for the previous item cannot be taken
        // for this one's.
        kept = SKeptTransition();
        kept.transition = fades ? CreateTransition(item, m_frame) : CreateStaticTransition(item, m_frame);
        // Held, so that no other object takes its address while it is kept.
        kept.object = item;
        kept.frame = m_frame;
    }
    return &kept;
}

// Outside a scope each call makes a new transition.
CInfo::TTransitionPtr CInfo::GetTransitionAt(const CZoObjTypes::CZoObjPtr& item, bool withFades) const
{
    if (SKeptTransition* kept = FindKeptTransition(item, withFades))
        return kept->transition;
    return withFades ? CreateTransition(item, m_frame) : CreateStaticTransition(item, m_frame);
}

template <typename T>
T CInfo::KeptValue(const CZoObjTypes::CZoObjPtr& item, bool withFades, bool SKeptTransition::*has,
                   T SKeptTransition::*value, T (CTransition::*compute)() const) const
{
    // Computes the value at most once per filled slot. The caller passes the flag, the field and
    // the CTransition method that belong together; a mismatched flag would pass off an unset field
    // as computed.
    SKeptTransition* kept = FindKeptTransition(item, withFades);
    if (!kept)
        return ((*GetTransitionAt(item, withFades)).*compute)();
    if (!(kept->*has)) {
        kept->*value = ((*kept->transition).*compute)();
        kept->*has = true;
    }
    return kept->*value;
}

zowx::geom::SPSR CInfo::GetStaticTransformAt(const CZoObjTypes::CZoObjPtr& item) const
{
    return KeptValue(item, false, &SKeptTransition::hasTransform, &SKeptTransition::transform,
                     &CTransition::ComputeTransform);
}

zowx::geom::CPointF CInfo::GetStaticSizeAt(const CZoObjTypes::CZoObjPtr& item) const
{
    return KeptValue(item, false, &SKeptTransition::hasSize, &SKeptTransition::size, &CTransition::InterpolateSize);
}

zowx::geom::CPointF CInfo::GetStaticFlipAt(const CZoObjTypes::CZoObjPtr& item) const
{
    return KeptValue(item, false, &SKeptTransition::hasFlip, &SKeptTransition::flip, &CTransition::InterpolateFlip);
}

double CInfo::GetKeptAlphaAt(const CZoObjTypes::CZoObjPtr& item) const
{
    return KeptValue(item, true, &SKeptTransition::hasAlpha, &SKeptTransition::alpha, &CTransition::GetAlpha);
}

zowx::geom::C2DMatrix CInfo::GetStaticPlacementAt(const CZoObjTypes::CZoObjPtr& item) const
{
    SKeptTransition* kept = FindKeptTransition(item, false);
    // Outside a scope the transform and the flip are each computed from a transition of their own.
    if (!kept)
        return PlacementOf(GetStaticTransformAt(item), GetStaticFlipAt(item));
    if (!kept->hasPlacement) {
        // Both read the slot again: it stays the item's while they fill it.
        kept->placement = PlacementOf(GetStaticTransformAt(item), GetStaticFlipAt(item));
        kept->hasPlacement = true;
    }
    return kept->placement;
}

CInfo::CKeptTransitions::CKeptTransitions(const CInfo& context) : m_context(context)
{
    // Scopes are counted, so they may nest; m_memo is changed through a const context.
    ++m_context.m_memo.scopes;
}

CInfo::CKeptTransitions::~CKeptTransitions()
{
    // Only the end of the outermost scope empties the slots, which also releases the items they
    // hold. Inner scopes leave the values for the outer one.
    if (--m_context.m_memo.scopes == 0)
        for (SKeptTransition& kept : m_context.m_memo.kept)
            kept = SKeptTransition();
}

SPageSize CInfo::GetPageSize() const
{
    SPageSize size;
    // If the page owner is gone, the default SPageSize is returned.
    if (const auto owner = GetPageOwner()) {
        const ZoPageSize pageSize = owner->GetPageSize();
        size.width = pageSize.first;
        size.height = pageSize.second;
    }
    return size;
}

CColour CInfo::GetBackgroundColour() const
{
    const auto root = GetDocRoot();
    // Without a document root or an item owner the background is opaque black; the white default
    // applies only when both exist.
    if (!root || !GetItemOwner())
        return CColour(0, 0, 0, 255);
    const int packed = root->HasNumericValue(NPropId::kBackgroundColor)
                           ? root->GetInt(NPropId::kBackgroundColor)
                           : static_cast<int>(kDefaultBackground);
    return CColour::FromPackedOpaque(static_cast<std::uint32_t>(packed));
}

// ---- CInfoForUI -----------------------------------------------------------------

CInfoForUI::CInfoForUI(const std::weak_ptr<CZoItemOwner>& itemOwner, const std::weak_ptr<CZoDocRoot>& root,
                       const std::weak_ptr<IZoPageOwner>& pageOwner, int frame, int frameLimit)
    : CInfo(itemOwner, root, pageOwner, frame, frameLimit, true)
{
    // Makes CreateTransition and the kept slots use the static transition even when fades are
    // asked for.
    SetAppliesAlpha(false);
}

CInfo::TPtr CInfoForUI::Clone() const
{
    // Copies the settings but not the two members reset below, which stay with the context they
    // were set on.
    auto copy = std::make_shared<CInfoForUI>(*this);
    copy->m_takesKeptEndStates = false;
    copy->m_itemBuilds = nullptr;
    return copy;
}

CInfo::TPtr CInfoForUI::CreateInfo(const std::weak_ptr<CZoDocRoot>& root,
                                   const std::weak_ptr<IZoPageOwner>& pageOwner,
                                   const std::weak_ptr<CZoItemOwner>& itemOwner, int frame, int frameLimit) const
{
    auto info = std::make_shared<CInfoForUI>(itemOwner, root, pageOwner, frame, frameLimit);
    // The edge width is the one setting passed on; selection and mask options start fresh in the
    // new context.
    info->SetSmallestEdgeWidth(m_smallestEdgeWidth);
    return info;
}

void CInfoForUI::LoadSelection(const IEditorViewState* view)
{
    // Cleared first, so loading from a null view leaves an empty selection.
    m_selection.clear();
    GetSelectionPaths(m_selection, view, IEditorViewState::kSelectionRows);
}

void CInfoForUI::LoadMaskViewOptions(const IEditorViewState* view)
{
    // Unlike LoadSelection, a null view keeps the options as they are.
    if (!view)
        return;
    m_showMaskedPart = view->IsViewOptionChecked(IEditorViewState::kViewMaskedPart);
    m_showMaskEdge = view->IsViewOptionChecked(IEditorViewState::kViewMaskEdge);
}

void CInfoForUI::ComputeSelectionOutline(const zowx::geom::CRectF& rect, const zowx::geom::C2DMatrix& matrix)
{
    THandles handles;
    // Moves the corners and edge middles through the matrix one by one, so a rotated or sheared
    // item gets an outline that follows its shape.
    for (int i = 0; i < 8; ++i)
        handles[i] = matrix.Transform(GetRectHandlePoint(i, rect));
    m_handles = handles;
}

// ---- Geometry at the context's frame ----------------------------------------------

zowx::geom::SPSR GetTransformAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    // Geometry items give the value at the context's frame, other geometry objects their stored
    // one, and anything else a default transform.
    if (ObjectCast<CZoGeometryItem>(object))
        return context.GetStaticTransformAt(object);
    const IZoGeometry* geometry = GeometryOf(object);
    return geometry ? geometry->GetTransform() : zowx::geom::SPSR();
}

zowx::geom::C2DMatrix GetMatrixAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    if (const auto transition = StaticTransitionFor(context, object))
        return transition->GetTransform();
    const IZoGeometry* geometry = GeometryOf(object);
    return geometry ? geometry->GetMatrix() : zowx::geom::C2DMatrix();
}

// Callers pass the flip as the scale, not the item's size. Scale, shear and rotation do not
// commute, so changing the order of the steps changes the placement.
zowx::geom::C2DMatrix PlacementOf(const zowx::geom::SPSR& t, const zowx::geom::CPointF& scale)
{
    zowx::geom::C2DMatrix m;
    m.Scale(scale.x, scale.y);
    m.Shear(t.shear);
    m.Rotate(t.rotation);
    m.TranslateBy(t.position);
    return m;
}

zowx::geom::CPointF GetSizeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    if (ObjectCast<CZoGeometryItem>(object))
        return context.GetStaticSizeAt(object);
    const IZoGeometry* geometry = GeometryOf(object);
    // An object without geometry counts as 1 x 1 rather than as empty.
    return geometry ? geometry->GetSize() : zowx::geom::CPointF(1.0, 1.0);
}

zowx::geom::CPointF GetOriginalSizeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    if (const auto transition = StaticTransitionFor(context, object))
        return transition->InterpolateOriginalSize();
    const IZoGeometry* geometry = GeometryOf(object);
    return geometry ? geometry->GetOriginalSize() : zowx::geom::CPointF(1.0, 1.0);
}

zowx::geom::CPointF GetFlipScaleAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    if (ObjectCast<CZoGeometryItem>(object))
        return context.GetStaticFlipAt(object);
    const IZoGeometry* geometry = GeometryOf(object);
    // A flip is a scale of -1 in y; x stays 1 here.
    return zowx::geom::CPointF(1.0, geometry && geometry->IsFlipped() ? -1.0 : 1.0);
}

bool IsLineModeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object)
{
    if (const auto transition = StaticTransitionFor(context, object))
        return transition->IsLineMode();
    const IZoGeometry* geometry = GeometryOf(object);
    return geometry ? geometry->GetLineMode() : true;
}

double GetAlphaAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& item)
{
    // Asks with fades, but a context that does not apply alpha answers from the static slot, the
    // one that also serves transform and size.
    return context.GetKeptAlphaAt(item);
}

SBlur GetBlurAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& item)
{
    // The transition may come from a slot, but the blur itself is computed on each call.
    return context.GetTransitionAt(item, true)->InterpolateBlur();
}

// ---- Rectangles ---------------------------------------------------------------------

zowx::geom::CPointF GetRectCorner(int k, const zowx::geom::CRectF& rect)
{
    const double x = rect.origin.x;
    const double y = rect.origin.y;
    const double w = rect.size.x;
    const double h = rect.size.y;
    // Wraps any index into 0 to 3, negative ones too: -1 gives ((-1) + 4) % 4 = 3. The corners run
    // top left, top right, bottom right, bottom left when y grows downward.
    switch (((k % 4) + 4) % 4) {
    case 0: return zowx::geom::CPointF(x, y);
    case 1: return zowx::geom::CPointF(x + w, y);
    case 2: return zowx::geom::CPointF(x + w, y + h);
    default: return zowx::geom::CPointF(x, y + h);
    }
}

zowx::geom::CPointF GetRectHandlePoint(int i, const zowx::geom::CRectF& rect)
{
    const int h = ((i % 8) + 8) % 8;
    // Even handles are corners and odd ones the middles of the edges between them.
    if (h % 2 == 0)
        return GetRectCorner(h / 2, rect);
    // The corners before and after the handle: handle 1 lies between corners 0 and 1, and handle 7
    // between 3 and 0, where the % 4 closes the loop.
    const zowx::geom::CPointF a = GetRectCorner(((h + 7) / 2) % 4, rect);
    const zowx::geom::CPointF b = GetRectCorner(((h + 1) / 2) % 4, rect);
    return zowx::geom::CPointF((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

void SetRectBounds(zowx::geom::CRectF& rect, double x, double y, double w, double h)
{
    rect.origin = zowx::geom::CPointF(x, y);
    rect.size = zowx::geom::CPointF(w, h);
}

} // namespace NImageBuilder
