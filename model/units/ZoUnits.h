#pragma once
// Animation units: moves, fades and special effects. A unit covers a stretch
// of its item's frames (start frame and frame count, counted from the item's
// start frame) and holds its item weakly; while it belongs to no item (or the
// item is gone) its page frames are its own frames and it may lie anywhere
// in 0..16000.
#include "model/items/ZoItem.h"

// An object owned by an object of class TOwner.
template <class TOwner>
class TZoObjOwned : public zolib::inherit<CZoObj, IOwnedBySomebody>
{
public:
    // An empty pointer detaches the object.
    void SetOwner(const std::shared_ptr<TOwner>& owner) { m_owner = owner; }
    std::shared_ptr<TOwner> GetOwnerItem() const { return m_owner.lock(); }
    CZoObjPtr GetOwner() const override { return m_owner.lock(); }

private:
    std::weak_ptr<TOwner> m_owner;
};

class CZoObjOwnedByGeometryItem : public zolib::inherit<TZoObjOwned<CZoGeometryItem>>
{
public:
    // Whether the owning item has a natural size (texts, images, placed
    // clips); true without an owner.
    virtual bool OwnerHasOriginalSize() const;
};

class CZoObjOwnedByGeometryItemWithAlpha : public zolib::inherit<TZoObjOwned<CZoGeometryItemWithAlpha>>
{
};

// The geometry of a move unit is its item's geometry at the unit's end, so
// its natural size and scale are the owning item's.
class CZoGeometryOwnedByGeometryItem : public zolib::inherit<CZoObjOwnedByGeometryItem, IZoGeometry>
{
public:
    bool HasOriginalSize() const override { return OwnerHasOriginalSize(); }
    // The owner's natural size, or the unit's own size when the owner has
    // none; 1 x 1 without an owner.
    TPoint GetOriginalSize() const override;
    // The unit's size over the owner's natural size (0 on an axis whose
    // natural size is 0), the height negated when flipped; 1 x 1 without an
    // owner.
    TPoint GetScale() const override;
};

// The timing every kind of unit answers in its own way (ZoUnits.cpp): page
// frames are the item's start frame plus the unit's own frames, and the
// allowed range comes from the item's span through ConstrainFrameRange.
#define QZ_ZO_UNIT_TIMING                                                              \
public:                                                                                \
    virtual void ConstrainFrameRange(ZoFrameRange& out, const ZoFrameRange& range) const; \
    ZoFrameRange GetAllowedFrameRange() const override;                                \
    ZoFrameRange GetAllowedFrameRangeFor(int frame) const override;                    \
    int GetFirstFrame() const override;                                                \
    int GetLastFrame() const override;                                                 \
    void SetFirstFrame(int frame) override;

// A movement of its item: the unit holds the item's whole geometry at the
// unit's end; the item's own geometry (or the previous move's) is its start.
class CZoMoveUnit
    : public TAlphaUIOwner<zolib::inherit<CZoGeometryOwnedByGeometryItem, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                          IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>>
{
    QZ_ZO_CLASS(CZoMoveUnit, 6038)
public:
    // Path kinds (kMoveKind); any other value moves straight.
    enum { kMoveStraight = 0, kMoveWavy = 1, kMoveBigCurve = 2, kMovePassInFront = 10, kMovePassAroundBack = 11 };

    // A move lies within its item's span shifted by one frame (it cannot
    // start on the item's first frame), or between its neighbours.
    QZ_ZO_UNIT_TIMING
    virtual void SetMoveKind(int kind) { SetInt(NPropId::kMoveKind, kind); }
    virtual int GetMoveKind() const { return GetInt(NPropId::kMoveKind); }

    // kAngle is an alias of the rotation.
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    void GetEditableTags(TagIdSet& ids) const override;

    wxString GetKindName() const override;
    wxString GetTitle(int) const override { return GetKindName(); }
    wxString GetUnitName() const override;
    int GetUnitCategory() const override { return 2; }
    int GetUnitKind() const override { return 4; }
};

// A fade of its item's alpha, in or out.
class CZoAlphaUnit
    : public TAlphaUIOwner<zolib::inherit<CZoObjOwnedByGeometryItemWithAlpha, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                          IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>>
{
    QZ_ZO_CLASS(CZoAlphaUnit, 9495)
    // A fade lies within its item's span plus one frame, or between its
    // neighbours.
    QZ_ZO_UNIT_TIMING
    virtual bool IsFadeIn() const { return GetBool(NPropId::kFadeFlag); }
    virtual bool IsFadeOut() const { return !IsFadeIn(); }

    void GetEditableTags(TagIdSet& ids) const override;

    wxString GetKindName() const override;
    wxString GetTitle(int) const override { return GetKindName(); }
    wxString GetUnitName() const override { return GetKindName(); }
    int GetUnitCategory() const override { return 1; }
    int GetUnitKind() const override { return IsFadeIn() ? 1 : 2; }
};

// A special effect of an effect plug-in, found by the effect id the unit
// stores. The unit's property set follows its effect: the effect's
// parameters are properties of the unit.
class CZoSfxUnit : public zolib::inherit<CZoObjOwnedByGeometryItem, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                         IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>
{
    QZ_ZO_CLASS(CZoSfxUnit, 35682)
    // An effect lies within its item's span plus one frame, or between its
    // neighbours.
    QZ_ZO_UNIT_TIMING
    virtual void SetEffectId(int id) { SetInt(NPropId::kEffectId, id); }
    // The effect's kind: 1 in, 2 out, 3 continuous; 0 for an unknown effect.
    virtual int GetEffectKind() const;
    virtual int GetEffectId() const { return GetInt(NPropId::kEffectId); }

    // The pane shows an effect's rotation under kTextRotation; both ids
    // reach the rotation.
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    void GetEditableTags(TagIdSet& ids) const override;

    wxString GetKindName() const override;
    wxString GetTitle(int) const override { return GetUnitName(); }
    // The effect's name; empty when it has none.
    wxString GetUnitName() const override;
    int GetUnitCategory() const override;
    int GetUnitKind() const override { return GetEffectKind(); }
};

#undef QZ_ZO_UNIT_TIMING
