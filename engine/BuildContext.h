// The build context: which item owner is built, at which frame, for which
// consumer. The plain context serves the movie export and every internal
// sub-build; the editor's context adds the selection, its handles and
// markers, and the mask view options. The helpers below read an item's
// geometry at the context's frame through a transition.
#pragma once

#include "engine/FillStyle.h"
#include "engine/Primitive.h"
#include "engine/Transition.h"
#include "foundation/base/Polymorphic.h"
#include "foundation/geom/Geometry.h"
#include "model/core/ZoObjTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CZoDocRoot;
class CZoItem;
class CZoItemOwner;
class CZoMoveUnit;
class CZoSfxUnit;
class CZoTiedItem;
class IZoPageOwner;

namespace NImageBuilder {

class CEndStateCache;
class CItemBuildCache;

struct SPageSize
{
    int width = 0;
    int height = 0;
};

// What the editor's view tells its build context. The view implements it.
class IEditorViewState
{
public:
    // View options that the build reads.
    static constexpr int kViewMaskedPart = 8240;
    static constexpr int kViewMaskEdge = 8241;
    // Selection levels: the timeline rows (items and units) are level 2.
    static constexpr int kSelectionRows = 2;

    virtual ~IEditorViewState() = default;
    // Adds the view's selected objects of the level (0, 1 or 2) to the set.
    virtual void GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, int level) const = 0;
    // Whether the view option with this command id is checked.
    virtual bool IsViewOptionChecked(int id) const = 0;
};

// The view's selected objects of a level; nothing for a missing view.
void GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, const IEditorViewState* view, int level);

// One per page build, handed to every builder.
struct SBuildStatus
{
    zowx::geom::CRectF selectionBounds;
    zowx::geom::CRectF firstSelectedRect;
    zowx::geom::C2DMatrix firstSelectedMatrix;
    int selectedCount = 0;
    bool ghostOfMask = false;
    int unitOrdinal = -1;
    // The item of the page row being built; null inside its parts (units,
    // members) and for anything built beside the rows.
    const CZoItem* pageItem = nullptr;
};

class CInfo : public zolib::polymorphic
{
public:
    typedef std::shared_ptr<CInfo> TPtr;
    typedef std::shared_ptr<CTransition> TTransitionPtr;
    typedef CPrimitive::TList TList;
    typedef std::shared_ptr<CZoItem> TItemPtr;
    // A mask group open during a page build: the last row it covers and the
    // mask item's own primitives.
    struct SMaskGroup
    {
        int lastRow;
        std::shared_ptr<TList> primitives;
    };
    typedef std::vector<SMaskGroup> TGroupStack;

    // The publisher's and internal builds' frame limit is 1; the editor's.
    static constexpr int kEditorFrameLimit = 0x7fff;

    CInfo(const std::weak_ptr<CZoItemOwner>& itemOwner, const std::weak_ptr<CZoDocRoot>& root,
          const std::weak_ptr<IZoPageOwner>& pageOwner, int frame, int frameLimit, bool ctorFlag);
    CInfo(const CInfo&) = default;
    ~CInfo() override = default;

    virtual bool AppliesEffects() const { return m_applyAlpha; }
    virtual TPtr Clone() const;
    virtual TPtr CreateInfo(const std::weak_ptr<CZoDocRoot>& root, const std::weak_ptr<IZoPageOwner>& pageOwner,
                            const std::weak_ptr<CZoItemOwner>& itemOwner, int frame, int frameLimit) const;
    // True for the export builds, where image items show their full image.
    virtual bool GetCtorFlag() const { return m_ctorFlag; }
    // A page background or pre-scene item (a copy, changed here) fitted to
    // the page: centred, sized to the page or, with its image flag, covering
    // it at its own aspect ratio inside a page mask. Never picked.
    virtual void BuildItemGeometry(TList& target, const TItemPtr& item, const SPageSize& pageSize,
                                   SBuildStatus& status);
    // A transition with fades when the context applies them.
    virtual TTransitionPtr CreateTransition(const CZoObjTypes::CZoObjPtr& item, int frame) const;
    // A transition without fades.
    virtual TTransitionPtr CreateStaticTransition(const CZoObjTypes::CZoObjPtr& item, int frame) const;
    // CreateTransition (with fades) or CreateStaticTransition at the
    // context's frame. While a CKeptTransitions of the context lives, the
    // last one of each kind is kept and given again for the same object and
    // frame: building one shape asks for it several times.
    TTransitionPtr GetTransitionAt(const CZoObjTypes::CZoObjPtr& item, bool withFades) const;
    // ComputeTransform of the static transition, kept with it.
    zowx::geom::SPSR GetStaticTransformAt(const CZoObjTypes::CZoObjPtr& item) const;
    // The static transition's size and flip scale, kept with it.
    zowx::geom::CPointF GetStaticSizeAt(const CZoObjTypes::CZoObjPtr& item) const;
    zowx::geom::CPointF GetStaticFlipAt(const CZoObjTypes::CZoObjPtr& item) const;
    // The alpha of GetTransitionAt with fades, kept with the transition.
    double GetKeptAlphaAt(const CZoObjTypes::CZoObjPtr& item) const;
    // PlacementOf the static transform and flip scale, kept with them: the
    // fill and the edge of a shape are placed alike.
    zowx::geom::C2DMatrix GetStaticPlacementAt(const CZoObjTypes::CZoObjPtr& item) const;
    // Lets the context keep its transitions for its lifetime; the document
    // must not change meanwhile (a build does not change it).
    class CKeptTransitions
    {
    public:
        explicit CKeptTransitions(const CInfo& context);
        CKeptTransitions(const CKeptTransitions&) = delete;
        CKeptTransitions& operator=(const CKeptTransitions&) = delete;
        ~CKeptTransitions();

    private:
        const CInfo& m_context;
    };
    // The item owner's frame into the target, front (top-most) to back.
    virtual void BuildPage(TList& target);
    // Whether the item belongs to this consumer: published, or shown in the
    // editor.
    virtual bool IsOfKind(const TItemPtr& item) const;
    // Closes the open groups that end before row: their end-of-mask markers
    // follow, in the reverse order of the mask shapes.
    virtual void UnwindGroups(TList& target, TGroupStack& groups, int row);
    virtual void BuildItem(TList& target, const CZoObjTypes::CZoObjPtr& item, SBuildStatus& status);
    // The members of a tied item, built at its frame 0 and placed by it.
    virtual void BuildTiedItems(TList& target, const std::shared_ptr<CZoTiedItem>& tied);
    // The half-transparent ghost of the owner at the unit's last frame with
    // the unit's number, answering for the unit when picked.
    virtual void BuildEndState(TList& target, const std::shared_ptr<CZoMoveUnit>& unit, SBuildStatus& status);
    virtual void RecordSelectionBounds(TList& target, SBuildStatus& status);
    // Moves continuing members of a linked run in front of unlinked
    // neighbours that separate them from their run.
    virtual void OrderPrimitives(TList& target);
    virtual void ClearAndBuild(TList& target);
    // An editor build of an item that is no mask.
    virtual bool IsEditorNonMask(const CZoObjTypes::CZoObjPtr& item) const;
    virtual bool IsEditorView() const { return false; }
    // The narrowest an item's edge of width 1 or more is drawn, in page
    // units; 0 draws every edge at its own width.
    virtual double GetSmallestEdgeWidth() const { return 0.0; }
    virtual bool ShowsMaskEdge() const { return false; }
    virtual bool ShowsMaskedPart() const { return false; }

    std::shared_ptr<CZoItemOwner> GetItemOwner() const { return m_itemOwner.lock(); }
    std::shared_ptr<CZoDocRoot> GetDocRoot() const { return m_root.lock(); }
    std::shared_ptr<IZoPageOwner> GetPageOwner() const { return m_pageOwner.lock(); }
    // Zeros when the page owner is gone.
    SPageSize GetPageSize() const;
    // The document's background colour (opaque) while the owner and the root
    // live; opaque black otherwise.
    CColour GetBackgroundColour() const;

    int GetFrame() const { return m_frame; }
    int GetFrameLimit() const { return m_frameLimit; }
    bool IsInsideMask() const { return m_insideMask; }
    void SetInsideMask(bool inside) { m_insideMask = inside; }
    bool BuildsPrescene() const { return m_prescene; }
    void SetBuildsPrescene(bool prescene) { m_prescene = prescene; }
    void SetAppliesAlpha(bool apply) { m_applyAlpha = apply; }
    void SetItemOwner(const std::weak_ptr<CZoItemOwner>& owner) { m_itemOwner = owner; }
    void SetFrame(int frame) { m_frame = frame; }
    void SetFrameLimit(int limit) { m_frameLimit = limit; }

private:
    // The kept transitions; a copy of a context starts without any and
    // keeps none until a CKeptTransitions of its own.
    struct SKeptTransition
    {
        CZoObjTypes::CZoObjPtr object;
        int frame = 0;
        TTransitionPtr transition;
        bool hasTransform = false;
        zowx::geom::SPSR transform;
        bool hasSize = false;
        zowx::geom::CPointF size;
        bool hasFlip = false;
        zowx::geom::CPointF flip;
        bool hasPlacement = false;
        zowx::geom::C2DMatrix placement;
        bool hasAlpha = false;
        double alpha = 1.0;
    };
    class CTransitionMemo
    {
    public:
        CTransitionMemo() = default;
        CTransitionMemo(const CTransitionMemo&) {}
        CTransitionMemo& operator=(const CTransitionMemo&) { return *this; }

        int scopes = 0;
        // Without and with fades.
        SKeptTransition kept[2];
    };

    // The slot of the kept transition, made for the item when it holds
    // another; null while the context keeps none.
    SKeptTransition* FindKeptTransition(const CZoObjTypes::CZoObjPtr& item, bool withFades) const;
    // What compute gives of the item's transition, kept in the slot's value
    // once has is set; computed afresh while the context keeps none.
    template <typename T>
    T KeptValue(const CZoObjTypes::CZoObjPtr& item, bool withFades, bool SKeptTransition::*has,
                T SKeptTransition::*value, T (CTransition::*compute)() const) const;

    std::weak_ptr<CZoItemOwner> m_itemOwner;
    std::weak_ptr<CZoDocRoot> m_root;
    std::weak_ptr<IZoPageOwner> m_pageOwner;
    mutable CTransitionMemo m_memo;
    int m_frame;
    int m_frameLimit;
    bool m_insideMask = false;
    bool m_prescene = false;
    bool m_applyAlpha = true;
    bool m_ctorFlag;
};

// The editor's state of a build.
class CUIStatus
{
public:
    typedef std::array<zowx::geom::CPointF, 8> THandles;
    // A point of a line or path shown as a marker: its page position, then
    // two points that are always (0, 0).
    struct SPointMarker
    {
        zowx::geom::CPointF points[3];
    };
    typedef std::vector<SPointMarker> TPointMarkers;

protected:
    bool m_editorView = true;
    bool m_showMaskedPart = true;
    bool m_showMaskEdge = true;
    double m_smallestEdgeWidth = 0.0;
    std::set<CZoObjTypes::CZoObjPtr> m_selection;
    std::optional<THandles> m_handles;
    TPointMarkers m_pointMarkers;
};

class CInfoForUI : public CInfo, public CUIStatus
{
public:
    // As the plain context, without fades and effects.
    CInfoForUI(const std::weak_ptr<CZoItemOwner>& itemOwner, const std::weak_ptr<CZoDocRoot>& root,
               const std::weak_ptr<IZoPageOwner>& pageOwner, int frame, int frameLimit);
    CInfoForUI(const CInfoForUI&) = default;

    TPtr Clone() const override;
    TPtr CreateInfo(const std::weak_ptr<CZoDocRoot>& root, const std::weak_ptr<IZoPageOwner>& pageOwner,
                    const std::weak_ptr<CZoItemOwner>& itemOwner, int frame, int frameLimit) const override;
    // Editor builds use the display copies of images.
    bool GetCtorFlag() const override { return false; }
    bool IsEditorView() const override { return m_editorView; }
    double GetSmallestEdgeWidth() const override { return m_smallestEdgeWidth; }
    bool ShowsMaskEdge() const override { return m_showMaskEdge; }
    bool ShowsMaskedPart() const override { return m_showMaskedPart; }

    bool IsOfKind(const TItemPtr& item) const override;
    // Through the kept item builds when a cache is set.
    void BuildPage(TList& target) override;
    // Also the move units' ghosts before the item, and the selection's
    // markers and bounds.
    void BuildItem(TList& target, const CZoObjTypes::CZoObjPtr& item, SBuildStatus& status) override;
    void RecordSelectionBounds(TList& target, SBuildStatus& status) override;
    // Through the cache when one is set: what it keeps, or built and kept
    // there.
    void BuildEndState(TList& target, const std::shared_ptr<CZoMoveUnit>& unit, SBuildStatus& status) override;
    // The cache of end states for this build and the builds of its copies;
    // null builds every end state anew. The caller keeps it alive. This
    // build gets the kept primitives themselves, for items that are not
    // masks: its frames are shown through one frame scene and never changed
    // (a mask group marks its mask's primitives as it closes). The builds of
    // its copies (the members of tied items) change theirs, and get copies.
    void SetEndStateCache(CEndStateCache* cache)
    {
        m_endStates = cache;
        m_takesKeptEndStates = cache != nullptr;
    }

    // The items' primitives kept from the page builds before, for this
    // build only (its copies build their own): null builds every item
    // anew. The caller keeps it alive and shows the page's primitives
    // through one frame scene, changing none of them.
    void SetItemBuildCache(CItemBuildCache* cache) { m_itemBuilds = cache; }
    virtual void LoadSelection(const IEditorViewState* view);
    virtual void LoadMaskViewOptions(const IEditorViewState* view);
    virtual void SetEditorView(bool editorView) { m_editorView = editorView; }
    // The stage gives the width of one of its pixels, so that a thin edge
    // cannot fall between the pixel centres at some scroll positions.
    void SetSmallestEdgeWidth(double width) { m_smallestEdgeWidth = width; }
    virtual std::optional<THandles> GetSelectionBounds() const { return m_handles; }
    virtual TPointMarkers GetPointMarkers() const { return m_pointMarkers; }
    // Handle i is GetRectHandlePoint(i, rectangle) moved by the matrix.
    virtual void ComputeSelectionOutline(const zowx::geom::CRectF& rect, const zowx::geom::C2DMatrix& matrix);
    // The points of the last line or path strip in the list, moved by the
    // matrix.
    virtual void ComputePointMarkers(const TList& primitives, const zowx::geom::CRectF& rect,
                                     const zowx::geom::C2DMatrix& matrix);

    const std::set<CZoObjTypes::CZoObjPtr>& GetSelection() const { return m_selection; }
    void SetSelection(const std::set<CZoObjTypes::CZoObjPtr>& selection) { m_selection = selection; }
    bool IsSelected(const CZoObjTypes::CZoObjPtr& object) const { return m_selection.count(object) != 0; }

private:
    CEndStateCache* m_endStates = nullptr;
    // The item's builder, or its kept primitives when it is the page row
    // being built and nothing it is made of changed.
    void BuildOwnPrimitives(TList& target, const CZoObjTypes::CZoObjPtr& object, SBuildStatus& status);

    bool m_takesKeptEndStates = false;
    CItemBuildCache* m_itemBuilds = nullptr;
};

// Scale, then shear, rotation and translation of the transform.
zowx::geom::C2DMatrix PlacementOf(const zowx::geom::SPSR& t, const zowx::geom::CPointF& scale);

// An item's geometry at the context's frame: through the context's static
// transition for geometry items, the object's own value otherwise.
zowx::geom::SPSR GetTransformAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
zowx::geom::C2DMatrix GetMatrixAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
zowx::geom::CPointF GetSizeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
zowx::geom::CPointF GetOriginalSizeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
// (1, s) with s between -1 (flipped) and 1.
zowx::geom::CPointF GetFlipScaleAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
bool IsLineModeAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& object);
// Through the context's own transition, so fades count only where it applies them.
double GetAlphaAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& item);
SBlur GetBlurAt(const CInfo& context, const CZoObjTypes::CZoObjPtr& item);

// Corner k of a rectangle: 0 (x, y), 1 (x + w, y), 2 (x + w, y + h), 3 (x, y + h).
zowx::geom::CPointF GetRectCorner(int k, const zowx::geom::CRectF& rect);
// Handles 0..7 from the top-left corner clockwise (y down): even ones are
// corners, odd ones edge midpoints; i is taken modulo 8.
zowx::geom::CPointF GetRectHandlePoint(int i, const zowx::geom::CRectF& rect);
void SetRectBounds(zowx::geom::CRectF& rect, double x, double y, double w, double h);

// The first effect unit of the item active at the frame; empty when none.
std::shared_ptr<CZoSfxUnit> FindActiveEffectUnit(int frame, const CZoObjTypes::CZoObjPtr& item);
// A mask item, or a move unit of one.
bool IsMaskObject(const CZoObjTypes::CZoObjPtr& object);

// The source's primitives before the pivot go to the front of the target,
// those after it to the back, each in their order; the pivot is dropped.
// Without the pivot the whole source goes to the back.
void SpliceAroundPivot(const CPrimitive::TList& source, CPrimitive::TList& target, const CPrimitive::TPtr& pivot);
// Option A on each primitive that continues the linked object of the
// previous one (editor aids are passed over).
void MarkLinkedRuns(CPrimitive::TList& primitives);
// Clones of the source's primitives; the copied end-of-mask markers close
// the copies of their mask shapes.
void ClonePrimitives(const CPrimitive::TList& source, CPrimitive::TList& target);
// The same clones appended to the target.
void AppendClones(const CPrimitive::TList& source, CPrimitive::TList& target);
// A black page-sized mask shape.
CPrimitive::TPtr CreatePageMask(const SPageSize& size);
// The number of a move unit's ghost, an editor label.
CPrimitive::TPtr CreateUnitNumberLabel(int number, const zowx::geom::CPointF& position);

} // namespace NImageBuilder
