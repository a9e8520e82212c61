#pragma once
// The layers of the item classes: CZoItem, the geometry layers and the alpha
// layer. Each concrete item class is built on one of them (ZoItemClasses.h).
#include "model/core/ZoInterfaces.h"

// The layer over Base whose kOpacity is no stored value but the alpha seen as
// a percentage.
template <class Base>
class TAlphaUIOwner : public zolib::inherit<Base, IAlphaUIOwner>
{
public:
    void SetInt(const NPropId::TTag<int>& tag, int value) override
    {
        if (IAlphaUIOwner::IsOpacityTag(tag))
            this->SetOpacityPercent(value);
        else
            Base::SetInt(tag, value);
    }
    int GetInt(const NPropId::TTag<int>& tag) const override
    {
        return IAlphaUIOwner::IsOpacityTag(tag) ? this->GetOpacityPercent() : Base::GetInt(tag);
    }
};

class CZoItem : public zolib::inherit<CZoObj, IZoCreateCopy, IZoLifeTimeKeeper, IZoScriptUnitOwner,
                                      IZoDeformUnitOwner, IZoMovieClipHolder, IZoDrawingPadHolder,
                                      IZoVideoHolder, IZoSelectableObject, IZoDocRootChildren>
{
public:
    // Units in the order of collection: fades, moves, effects.
    typedef std::vector<CZoObjPtr> UnitList;

    // Bits of CountUnits.
    static constexpr int kFadeUnits = 1;
    static constexpr int kMoveUnits = 2;
    static constexpr int kEffectUnits = 4;

    static const TagIdSet& ItemTagSet();

    CZoItem* AsItem() override { return this; }
    const CZoItem* AsItem() const override { return this; }

    void GetEditableTags(TagIdSet& ids) const override;
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>&) override {}
    // Properties and point lists, then the script units; deform units stay
    // with the original.
    void CopyInto(const CZoObjPtr& target) const override;
    // The item part of every item record: the base record, the script units
    // and the deform units.
    void Serialize(CZoArchive& archive) override;
    // With an automatic length the item may reach twice as far past its
    // start as the frame asked about.
    ZoFrameRange GetAllowedFrameRangeFor(int frame) const override;

    // An item places no clip, pad or video unless its class says so.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>&, ZoHolderVisitSet&) const override { return false; }
    void CollectMovieClips(ZoMovieClipSet&, ZoHolderVisitSet&) const override {}
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>&, ZoHolderVisitSet&) const override { return false; }
    void CollectDrawingPads(ZoDrawingPadSet&, ZoHolderVisitSet&) const override {}
    std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet&) const override { return nullptr; }

    // The kind's display name.
    virtual void GetKindName(wxString& kind) const = 0;
    wxString GetKindName() const override
    {
        wxString kind;
        GetKindName(kind);
        return kind;
    }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
    // The text that default titles number: the kind name for most items.
    virtual wxString GetTitleStem() const { return GetKindName(); }
    // Whether frames first to first + count - 1 meet the item's life.
    virtual bool OverlapsFrames(int first, int count) const;
    // The number of units of the kinds whose bits are set in mask.
    virtual int CountUnits(int /*mask*/) const { return 0; }

    virtual bool CanBeMask() const { return false; }
    virtual bool IsMask() const { return false; }
    // Only a mask joins the mask above it.
    virtual bool IsUnitedWithAboveMask() const { return IsMask() && GetBool(NPropId::kUniteWithAboveMask); }
    virtual int GetMaskLayer() const { return 0; }
    virtual bool IsLocked() const { return GetBool(NPropId::kProhibitChange); }
    // Removes the ids that the property pane never shows for an item.
    virtual void RemoveHiddenTags(TagIdSet& ids) const;

protected:
    // The editable ids: the property set less the class's own removals, then
    // the adjustments of the layer.
    virtual void RemoveEditableClassTags(TagIdSet&) const {}
    virtual void AdjustEditableTags(TagIdSet& ids) const { RemoveHiddenTags(ids); }
};

// The item itself, or the item that owns a unit; empty for anything else.
std::shared_ptr<CZoItem> ResolveIconObject(const CZoObjTypes::CZoObjPtr& object);
// Timeline folder data of an item: 0 when nothing is stored, never negative.
int GetFolderLevel(const CZoItem& item);
int GetFolderParentId(const CZoItem& item);

class CZoGeometryItem : public zolib::inherit<CZoItem, IZoGeometry, IZoMoveUnitOwner, IZoSfxUnitOwner>
{
public:
    static const TagIdSet& GeometryItemTagSet();

    // The angle id is another name of the rotation.
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    // The item layer's copy, then the move and effect units.
    void CopyInto(const CZoObjPtr& target) const override;
    // The item part, the move units and the effect units.
    void Serialize(CZoArchive& archive) override;

    int CountUnits(int mask) const override;
    bool IsMask() const override { return CanBeMask() && GetInt(NPropId::kMaskLayer) > 0; }
    int GetMaskLayer() const override;
    virtual void RemoveHiddenGeometryTags(TagIdSet& ids) const;
    // The units as a new list; with shownOnly, empty while the units are
    // hidden on the timeline.
    virtual std::shared_ptr<UnitList> GetUnits(bool shownOnly) const;
    // The geometry after all moves: the last move unit's, or the item's own
    // without moves; null when the last entry is empty.
    virtual const IZoGeometry* GetFinalGeometry() const;
    // Only items that can be masks take a layer; a layer not above 0 is 0.
    virtual void SetMaskLayer(int layer);

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { ZoEraseTags(ids, {&NPropId::kRotation}); }
    void AdjustEditableTags(TagIdSet& ids) const override;
    // Whether the pane edits the alpha as an opacity percentage.
    virtual bool ShowsAlphaAsOpacity() const { return false; }
};

class CZoGeometryItemWithAlpha : public TAlphaUIOwner<zolib::inherit<CZoGeometryItem, IZoAlphaUnitOwner>>
{
public:
    static const TagIdSet& GeometryItemWithAlphaTagSet();

    // One answer for the item and its fade-unit owner.
    bool IsMask() const override { return CZoGeometryItem::IsMask(); }
    // The geometry layer's copy, then the fade units.
    void CopyInto(const CZoObjPtr& target) const override;
    // The geometry part and the fade units: twice in files from
    // kVersionAlphaOwnerList (through the owner, then as plain references),
    // once as plain references before.
    void Serialize(CZoArchive& archive) override;
    int CountUnits(int mask) const override;
    std::shared_ptr<UnitList> GetUnits(bool shownOnly) const override;

protected:
    bool ShowsAlphaAsOpacity() const override { return true; }
};

// Items with a natural size (texts, images, placed clips, groups, videos).
class CZoFixedGeometryItem : public zolib::inherit<CZoGeometryItemWithAlpha>
{
public:
    static const TagIdSet& FixedGeometryItemTagSet();

    bool HasOriginalSize() const override { return true; }
    TPoint GetOriginalSize() const override;
    // The displayed size over the natural size, per axis; 0 on an axis whose
    // natural size is 0.
    TPoint GetScale() const override;
    virtual void SetOriginalSize(const TPoint& size);

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override
    {
        ZoEraseTags(ids, {&NPropId::kOriginalWidth, &NPropId::kOriginalHeight, &NPropId::kRotation});
    }
};

// Drawn shapes, sized by their own width and height.
class CZoVarGeometryItem : public zolib::inherit<CZoGeometryItemWithAlpha>
{
};
