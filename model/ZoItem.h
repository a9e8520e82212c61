#pragma once
// The layers of the item classes: CZoItem, the geometry layers and the alpha
// layer. Each concrete item class is built on one of them (ZoItemClasses.h).
#include "model/ZoInterfaces.h"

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
    static const TagIdSet& ItemTagSet();

    void GetEditableTags(TagIdSet& ids) const override;
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>&) override {}

    // An item places no clip or pad unless its class says so.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>&, ZoHolderVisitSet&) const override { return false; }
    void CollectMovieClips(ZoMovieClipSet&, ZoHolderVisitSet&) const override {}
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>&, ZoHolderVisitSet&) const override { return false; }
    void CollectDrawingPads(ZoDrawingPadSet&, ZoHolderVisitSet&) const override {}

    // The kind's display name.
    virtual void GetKindName(wxString& kind) const = 0;
    wxString GetKindName() const override
    {
        wxString kind;
        GetKindName(kind);
        return kind;
    }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }

    virtual bool CanBeMask() const { return false; }
    virtual bool IsMask() const { return false; }
    // Removes the ids that the property pane never shows for an item.
    virtual void RemoveHiddenTags(TagIdSet& ids) const;

protected:
    // The editable ids: the property set less the class's own removals, then
    // the adjustments of the layer.
    virtual void RemoveEditableClassTags(TagIdSet&) const {}
    virtual void AdjustEditableTags(TagIdSet& ids) const { RemoveHiddenTags(ids); }
};

class CZoGeometryItem : public zolib::inherit<CZoItem, IZoGeometry, IZoMoveUnitOwner, IZoSfxUnitOwner>
{
public:
    static const TagIdSet& GeometryItemTagSet();

    bool IsMask() const override { return CanBeMask() && GetInt(NPropId::kMaskLayer) > 0; }
    virtual void RemoveHiddenGeometryTags(TagIdSet& ids) const;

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

protected:
    bool ShowsAlphaAsOpacity() const override { return true; }
};

// Items with a natural size (texts, images, placed clips, groups, videos).
class CZoFixedGeometryItem : public zolib::inherit<CZoGeometryItemWithAlpha>
{
public:
    static const TagIdSet& FixedGeometryItemTagSet();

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
