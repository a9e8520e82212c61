/*
 * Turns one model item into the primitives that show it. CreateItemBuilder picks a builder by
 * class id, Attach gives it the item and the context, and Build then offers the frame to the
 * installed effect path before it falls back to BuildPrimitives. The builders append to the
 * caller's list through AddItemPrimitive or AddWithOptions, which drop empty primitives and apply
 * the editor options, so the order of the calls decides the order in the list. The effect path is
 * one pointer shared by all builders.
 */
#include "engine/ItemBuilders.h"

#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

namespace NObjBuilder {

using namespace NImageBuilder;

namespace {

// Null until SetEffectPath is called, and null again if it is called with null; Build then goes
// straight to the plain path.
TEffectPath g_effectPath = nullptr;

// The outline shapes: a mask's ghost shows only its outline; a mask its
// outline (when the view shows mask edges) and its full fill; a plain item
// its inset fill and its edge.
struct SOutlineCallbacks
{
    // A callback is called only when the builder has a context and its item is of the model class,
    // so it may rely on both.
    TShapeCallback outline;
    TShapeCallback fillFull;
    TShapeCallback fillInset;
    TShapeCallback edge;
    // Used for the outline alone; the fills and the edge go in as plain primitives.
    SAddOptions outlineOptions;
};

// Rectangles, regular polygons and stars share this order of cases; only the callbacks and the
// outline's place in the list differ.
template <class TModel>
void BuildOutlineShape(CBuilderBase& builder, const SBuildStatus& status, TList& out, const SOutlineCallbacks& c)
{
    // Tested before the mask case, because a ghost gets its outline even when the view hides mask
    // edges, and no fill.
    if (status.ghostOfMask) {
        AddItemPrimitive<TModel>(builder, &out, c.outline, c.outlineOptions);
        return;
    }
    if (builder.IsBuiltAsMask()) {
        // With options that add at the back the outline comes just before the fill; with options
        // that add at the front it comes before everything already in the list, other items'
        // primitives included.
        if (builder.ShowsMaskEdge())
            AddItemPrimitive<TModel>(builder, &out, c.outline, c.outlineOptions);
        AddItemPrimitive<TModel>(builder, &out, c.fillFull, kAddPlain);
        return;
    }
    // The fill enters before the edge, so the edge directly follows it in the list.
    AddItemPrimitive<TModel>(builder, &out, c.fillInset, kAddPlain);
    AddItemPrimitive<TModel>(builder, &out, c.edge, kAddPlain);
}

void AddShadeInEditor(CBuilderBase& builder, TList& out)
{
    // The context decides, so a builder without one adds no shade.
    if (builder.GetContext() && builder.GetContext()->IsEditorNonMask(builder.GetItem()))
        AddBoxShade(builder, &out, kAddShade);
}

} // namespace

void SetEffectPath(TEffectPath path)
{
    g_effectPath = path;
}

TEffectPath GetEffectPath()
{
    return g_effectPath;
}

void AddWithOptions(TList& out, const TPrimitivePtr& primitive, const SAddOptions& options)
{
    // A factory may answer with an empty primitive; stopping here spares the callers a test of
    // their own.
    if (!primitive)
        return;
    // The flag is only ever set here: options without editorAid leave a flag that the factory set
    // as it is.
    if (options.editorAid)
        primitive->SetFlag(true);
    // Clears whatever source the factory gave the primitive; with keepSource that source is left
    // untouched.
    if (!options.keepSource)
        primitive->SetSource(CZoObjTypes::CZoObjWeakPtr());
    if (options.atEnd)
        out.push_back(primitive);
    else
        out.push_front(primitive);
}

void AddGeometryPrimitive(CBuilderBase& builder, TList* out, TShapeCallback factory, const SAddOptions& options)
{
    // Asks for the geometry interface instead of one model class, so any item that implements it
    // passes and any other adds nothing.
    AddItemPrimitive<IZoGeometry>(builder, out, factory, options);
}

void AddBoxShade(CBuilderBase& builder, TList* out, const SAddOptions& options)
{
    AddGeometryPrimitive(builder, out, &CreateItemBoxShade, options);
}

// ---- Processor and base ----------------------------------------------------------------

SPageSize CPrimitiveProcessor::GetPageSize() const
{
    if (!m_context) {
        // One by one rather than zero, so that a caller can divide by the size.
        SPageSize one;
        one.width = 1;
        one.height = 1;
        return one;
    }
    return m_context->GetPageSize();
}

void CPrimitiveProcessor::Attach(const CZoObjTypes::CZoObjPtr& item, CInfo* context)
{
    // The item is shared and stays alive with the builder, but the context is a bare pointer and
    // must outlive the builder's use of it.
    m_item = item;
    m_context = context;
}

bool CBuilderBase::IsBuiltAsMask()
{
    // The answer stays for the builder's life and Attach does not reset it, so a builder serves
    // one item, attached before the first question.
    if (!m_maskKnown) {
        m_mask = (m_context && m_context->IsInsideMask()) || IsMaskObject(m_item);
        m_maskKnown = true;
    }
    return m_mask;
}

bool CBuilderBase::ShowsMaskEdge() const
{
    return m_context && m_context->ShowsMaskEdge();
}

bool CBuilderBase::BuildWithEffect(SBuildStatus& status, TList& out)
{
    // The null test comes first, so without an installed path the answer is false and the status
    // and list stay untouched.
    return g_effectPath && g_effectPath(*this, status, out);
}

void CBuilderBase::Build(SBuildStatus& status, TList& out)
{
    // True means that the effect path has built the whole frame; running the plain path as well
    // would add the item twice.
    if (BuildWithEffect(status, out))
        return;
    BuildPrimitives(status, out);
}

// ---- Builders -----------------------------------------------------------------------------

void CRectItemBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    // The rectangle's outline goes to the front of the list, while those of the polygons, stars
    // and ovals go to the back.
    BuildOutlineShape<CZoRectItem>(*this, status, out,
                                   {&BuildRectOutline, &BuildRectFillFull, &BuildRectFillInset, &BuildRectEdge,
                                    kAddAidAtFront});
}

void CRegPolygonItemBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    BuildOutlineShape<CZoRegPolygonItem>(*this, status, out,
                                         {&BuildRegPolygonOutline, &BuildRegPolygonFillFull,
                                          &BuildRegPolygonFillInset, &BuildRegPolygonEdge, kAddAidAtBack});
}

void CStarPolygonItemBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    BuildOutlineShape<CZoStarPolygonItem>(*this, status, out,
                                          {&BuildStarOutline, &BuildStarFillFull, &BuildStarFillInset,
                                           &BuildStarEdge, kAddAidAtBack});
}

// Follows the order of the outline shapes, but an oval without an edge needs a case of its own.
// With edge width 0 it gives one primitive, mask or not; with width 2 a plain oval gives the inset
// fill and then the edge, and a mask only the full fill, after its outline when mask edges show.
void COvalItemBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    if (status.ghostOfMask) {
        AddItemPrimitive<CZoOvalItem>(*this, &out, &BuildOvalOutline, kAddAidAtBack);
        return;
    }
    const bool mask = IsBuiltAsMask();
    if (mask && ShowsMaskEdge())
        AddItemPrimitive<CZoOvalItem>(*this, &out, &BuildOvalOutline, kAddAidAtBack);
    // The item is tested only to guard the read of the width; without an item AddItemPrimitive
    // adds nothing.
    if (!m_item || m_item->GetDouble(NPropId::kEdgeWidth) <= 0.0) {
        AddItemPrimitive<CZoOvalItem>(*this, &out, &CreateOvalPrimitive, kAddPlain);
    } else if (mask) {
        AddItemPrimitive<CZoOvalItem>(*this, &out, &BuildOvalFillFull, kAddPlain);
    } else {
        AddItemPrimitive<CZoOvalItem>(*this, &out, &BuildOvalFillInset, kAddPlain);
        AddItemPrimitive<CZoOvalItem>(*this, &out, &BuildOvalEdge, kAddPlain);
    }
}

void CTileImageItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoTileImageItem>(*this, &out, &CreateTileImagePrimitive, kAddPlain);
}

void CImageItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoImageItem>(*this, &out, &CreateImagePrimitive, kAddPlain);
}

void CSoundItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    // The sound factories take the item alone and do not fit the shape callback, so the tests that
    // AddItemPrimitive makes are repeated here.
    if (m_context && std::dynamic_pointer_cast<CZoSoundItem>(m_item))
        AddWithOptions(out, CreateSoundPrimitive(m_item), kAddPlain);
}

void CVirtualSoundItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    if (m_context && std::dynamic_pointer_cast<CZoVirtualSoundItem>(m_item))
        AddWithOptions(out, CreateVirtualSoundPrimitive(m_item), kAddPlain);
}

void CVideoItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoVideoItem>(*this, &out, &CreateVideoPrimitive, kAddPlain);
}

void CStraightItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoStraightItem>(*this, &out, &CreateStraightLinePrimitive, kAddPlain);
}

void CPencilItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoPencilItem>(*this, &out, &BuildPencilPath, kAddPlain);
}

void CPenItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoPenItem>(*this, &out, &BuildPenPath, kAddPlain);
}

void CBezierItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoBezierItem>(*this, &out, &BuildBezierPath, kAddPlain);
}

void CMovieClipItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoMovieClipItem>(*this, &out, &CreateMovieClipPrimitive, kAddPlain);
    // Comes after the clip, so the shade follows it in the list; the pad and the text builders
    // keep the same order.
    AddShadeInEditor(*this, out);
}

void CDrawingPadItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoDrawingPadItem>(*this, &out, &CreateDrawingPadPrimitive, kAddPlain);
    AddShadeInEditor(*this, out);
}

void CTextItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    const auto text = std::dynamic_pointer_cast<CZoTextItem>(m_item);
    if (!m_context || !text)
        return;
    // One primitive per letter, in letter order: a text of three letters adds up to three, since
    // an empty one is skipped. A text without letters can still get its shade.
    for (int i = 0; i < text->GetLetterCount(); ++i)
        AddWithOptions(out, CreateLetterPrimitive(text, *m_context, i), kAddPlain);
    AddShadeInEditor(*this, out);
}

void CDynamicTextItemBuilder::BuildPrimitives(SBuildStatus&, TList& out)
{
    AddItemPrimitive<CZoDynamicTextItem>(*this, &out, &CreateDynamicTextPrimitive, kAddPlain);
    AddShadeInEditor(*this, out);
}

void CMoveUnitBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    const auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(m_item);
    // The context builds the unit's end state straight into the caller's list, with the same
    // status.
    if (m_context && unit)
        m_context->BuildEndState(out, unit, status);
}

// A folder has a builder that adds nothing, which differs from a class id without a builder, where
// the factory returns null.
void CFolderItemBuilder::BuildPrimitives(SBuildStatus&, TList&)
{
}

void CTiedItemBuilder::BuildPrimitives(SBuildStatus& status, TList& out)
{
    BuildTiedItems(status, out, true);
}

void CTiedItemBuilder::BuildTiedItems(SBuildStatus&, TList& out, bool setSource)
{
    const auto tied = std::dynamic_pointer_cast<CZoTiedItem>(m_item);
    if (!m_context || !tied)
        return;
    // Gathered in a list of their own, so that the loop changes the sources of the members only
    // and not of primitives that other items already put into the caller's list.
    TList members;
    m_context->BuildTiedItems(members, tied);
    for (const TPrimitivePtr& primitive : members) {
        // A click on a member then finds the tied item. A primitive without a source, such as an
        // outline aid, must stay without one, or it could be picked.
        if (setSource && primitive->GetSource())
            primitive->SetSource(m_item);
        out.push_back(primitive);
    }
    AddShadeInEditor(*this, out);
}

// ---- Factory ---------------------------------------------------------------------------------

std::unique_ptr<CBuilderBase> CreateItemBuilder(int classId)
{
    // Only the exact class id counts here, with no fallback to the class tree as in
    // IsOfModelClass, so a new model class needs a case of its own. The caller must test the
    // result for null.
    switch (classId) {
    case CZoTiedItem::kClassId: return std::make_unique<CTiedItemBuilder>();
    case CZoOvalItem::kClassId: return std::make_unique<COvalItemBuilder>();
    case CZoMoveUnit::kClassId: return std::make_unique<CMoveUnitBuilder>();
    case CZoVideoItem::kClassId: return std::make_unique<CVideoItemBuilder>();
    case CZoStraightItem::kClassId: return std::make_unique<CStraightItemBuilder>();
    case CZoSoundItem::kClassId: return std::make_unique<CSoundItemBuilder>();
    case CZoVirtualSoundItem::kClassId: return std::make_unique<CVirtualSoundItemBuilder>();
    case CZoDrawingPadItem::kClassId: return std::make_unique<CDrawingPadItemBuilder>();
    case CZoFolderItem::kClassId: return std::make_unique<CFolderItemBuilder>();
    case CZoPencilItem::kClassId: return std::make_unique<CPencilItemBuilder>();
    case CZoBezierItem::kClassId: return std::make_unique<CBezierItemBuilder>();
    case CZoStarPolygonItem::kClassId: return std::make_unique<CStarPolygonItemBuilder>();
    case CZoRegPolygonItem::kClassId: return std::make_unique<CRegPolygonItemBuilder>();
    case CZoImageItem::kClassId: return std::make_unique<CImageItemBuilder>();
    case CZoTileImageItem::kClassId: return std::make_unique<CTileImageItemBuilder>();
    case CZoMovieClipItem::kClassId: return std::make_unique<CMovieClipItemBuilder>();
    case CZoPenItem::kClassId: return std::make_unique<CPenItemBuilder>();
    case CZoDynamicTextItem::kClassId: return std::make_unique<CDynamicTextItemBuilder>();
    case CZoTextItem::kClassId: return std::make_unique<CTextItemBuilder>();
    case CZoRectItem::kClassId: return std::make_unique<CRectItemBuilder>();
    default: return nullptr;
    }
}

} // namespace NObjBuilder
