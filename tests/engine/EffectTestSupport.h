// The shipped effect plug-ins, loaded from the program folder by a host of
// the test's own and served to the item builders while the object lives.
#pragma once

#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectPath.h"
#include "model/props/PropTag.h"
#include "model/units/ZoUnits.h"

class CShippedEffects : public IZoEffectSource
{
public:
    CShippedEffects() : m_previous(GetEffectSource()), m_previousPath(NObjBuilder::GetEffectPath())
    {
        m_manager.Load(wxString());
        SetEffectSource(this);
        NObjBuilder::InstallEffectPath();
    }
    ~CShippedEffects() override
    {
        SetEffectSource(m_previous);
        NObjBuilder::SetEffectPath(m_previousPath);
    }
    const wxZOEffect* GetEffect(int id) override { return m_manager.GetEffect(id); }
    wxZOEffectManager& Manager() { return m_manager; }

private:
    wxZOEffectManager m_manager;
    IZoEffectSource* m_previous;
    NObjBuilder::TEffectPath m_previousPath;
};

// A unit of the effect over frames [start, start + length) of the item, with
// the values the effect's wizard gives for no choices on the page size.
inline std::shared_ptr<CZoSfxUnit> AddEffectUnit(const std::shared_ptr<CZoGeometryItem>& item, int id, int start,
                                                 int length, const wxSize& page = wxSize(200, 200))
{
    auto unit = CZoSfxUnit::Create();
    unit->SetInt(NPropId::kStartFrame, start);
    unit->SetInt(NPropId::kFrameCount, length);
    unit->SetEffectId(id);
    wxZOEffectTypes::ValueMap values;
    GetEffectById(id)->ValuesFromChoices({}, page, values);
    for (const auto& value : values) {
        if (const NPropId::CTagBase* tag = NPropId::GetTag(value.first))
            tag->SetNumber(unit, value.second);
    }
    IZoSfxUnitOwner& units = *item;
    units.InsertAt(units.GetCount(), unit);
    return unit;
}
