#pragma once
// The view on the commands' bench document with the real effect plug-ins,
// for the tests of the animation catalog, its modifiers and the view's
// animation commands.
#include "tests/view/view_bench.h"

#include "engine/effects/EffectHost.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace animation_test
{

// The plug-ins serve the effect ids from the program folder.
inline bool EffectsLoaded()
{
    RegisterEffectHost();
    return GetEffectManager().GetEffect(0x46517133) != nullptr && GetEffectManager().GetEffect(0x46569390) != nullptr;
}

struct SAnimationBench : view_test::SViewOnBench
{
    template <class T> int IndexOf(int page = 0)
    {
        const auto owner = Root()->GetPage(page);
        for (int i = 0; i < owner->GetItemCount(); ++i)
            if (std::dynamic_pointer_cast<T>(owner->GetItem(i)))
                return i;
        ADD_FAILURE() << "no such item";
        return -1;
    }
    std::shared_ptr<CZoGeometryItem> Item(int index, int page = 0)
    {
        return std::dynamic_pointer_cast<CZoGeometryItem>(Root()->GetPage(page)->GetItem(index));
    }
    // The item of the class on page 0 without its animation units, saved as
    // the document's starting state.
    template <class T> int Plain()
    {
        const int index = IndexOf<T>();
        auto item = Item(index);
        item->IZoMoveUnitOwner::RemoveAll();
        item->IZoSfxUnitOwner::RemoveAll();
        if (auto* alpha = dynamic_cast<IZoAlphaUnitOwner*>(item.get()))
            alpha->RemoveAll();
        document.Modify(false);
        return index;
    }
    // Exactly these rows of the page, at the timeline level.
    void SelectRows(const std::vector<SelectionPath>& rows, int page = 0)
    {
        Select({{0}, {page}}, NSelectionLevel::kRows);
        view.GetSelectedItemPaths()->clear();
        for (const auto& row : rows)
            view.GetSelectedItemPaths()->insert(row);
    }
    int UndoDepth() { return static_cast<int>(document.GetCommandProcessor()->GetCommands().GetCount()); }
};

// The item's units as text: "fade N", "move", "effect 0x..." in list order.
inline std::vector<std::string> UnitNames(const CZoGeometryItem& item)
{
    std::vector<std::string> names;
    const auto units = item.GetUnits(false);
    if (!units)
        return names;
    for (const auto& unit : *units) {
        if (const auto* sfx = dynamic_cast<const CZoSfxUnit*>(unit.get())) {
            char text[32];
            std::snprintf(text, sizeof text, "effect %#x", static_cast<unsigned>(sfx->GetEffectId()));
            names.push_back(text);
        } else if (const auto* type = dynamic_cast<const IZoAnimationUnitType*>(unit.get())) {
            names.push_back(type->GetUnitCategory() == 2 ? "move" : "fade " + std::to_string(type->GetUnitKind()));
        }
    }
    return names;
}

}  // namespace animation_test
