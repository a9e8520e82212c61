#pragma once
// Animation units: objects owned by a geometry item, which they hold weakly.
#include "model/ZoItem.h"

// An object owned by an object of class TOwner.
template <class TOwner>
class TZoObjOwned : public zolib::inherit<CZoObj, IOwnedBySomebody>
{
public:
    void SetOwner(const std::shared_ptr<TOwner>& owner) { m_owner = owner; }
    std::shared_ptr<TOwner> GetOwnerItem() const { return m_owner.lock(); }
    CZoObjPtr GetOwner() const override { return m_owner.lock(); }

private:
    std::weak_ptr<TOwner> m_owner;
};

class CZoObjOwnedByGeometryItem : public zolib::inherit<TZoObjOwned<CZoGeometryItem>>
{
};

class CZoObjOwnedByGeometryItemWithAlpha : public zolib::inherit<TZoObjOwned<CZoGeometryItemWithAlpha>>
{
};

class CZoGeometryOwnedByGeometryItem : public zolib::inherit<CZoObjOwnedByGeometryItem, IZoGeometry>
{
};

// A special-effect unit; its effect decides which parameters it carries.
class CZoSfxUnit : public zolib::inherit<CZoObjOwnedByGeometryItem, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                         IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>
{
    QZ_ZO_CLASS(CZoSfxUnit, 35682)
public:
    wxString GetKindName() const override { return "Special effects"; }
    // The effect's name; empty while the effect is not known.
    wxString GetTitle(int) const override { return wxString(); }
};

// A fade in or out.
class CZoAlphaUnit
    : public TAlphaUIOwner<zolib::inherit<CZoObjOwnedByGeometryItemWithAlpha, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                          IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>>
{
    QZ_ZO_CLASS(CZoAlphaUnit, 9495)
public:
    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return GetBool(NPropId::kFadeFlag) ? "Fade in" : "Fade out"; }
    wxString GetTitle(int) const override { return GetKindName(); }
};

// A movement of its item along a path.
class CZoMoveUnit
    : public TAlphaUIOwner<zolib::inherit<CZoGeometryOwnedByGeometryItem, IZoLifeTimeKeeper, IZoAccTypeKeeper,
                                          IZoCreateCopy, IZoSelectableObject, IZoAnimationUnitType>>
{
    QZ_ZO_CLASS(CZoMoveUnit, 6038)
public:
    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return "Move"; }
    wxString GetTitle(int) const override { return "Move"; }
    int GetMoveKind() const { return GetInt(NPropId::kMoveKind); }
};
