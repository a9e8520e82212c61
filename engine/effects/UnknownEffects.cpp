#include "engine/effects/EffectHost.h"

#include "model/core/ZoInterfaces.h"
#include "model/core/ZoObj.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemOwner.h"
#include "model/units/ZoUnits.h"

namespace {

// Walks every object that can hold items or units once.
class CUnknownEffectFinder
{
public:
    std::set<int> ids;

    void Visit(const std::shared_ptr<CZoObj>& object)
    {
        if (!object || !m_visited.insert(object.get()).second)
            return;
        if (const auto* units = dynamic_cast<const IZoSfxUnitOwner*>(object.get()))
            VisitUnits(*units);
        if (const auto* items = dynamic_cast<const CZoItemOwner*>(object.get())) {
            for (int i = 0; i < items->GetItemCount(); ++i)
                Visit(items->GetItem(i));
        }
        if (const auto* pages = dynamic_cast<const CZoPageOwner*>(object.get())) {
            for (int i = 0; i < pages->GetPageCount(); ++i)
                Visit(pages->GetPage(i));
        }
        if (const auto* library = dynamic_cast<const IZoLibraryOwner*>(object.get())) {
            for (int i = 0; i < library->GetEntryCount(); ++i)
                Visit(library->GetEntry(i));
        }
    }

private:
    void VisitUnits(const IZoSfxUnitOwner& owner)
    {
        for (int i = 0; i < owner.GetCount(); ++i) {
            const std::shared_ptr<CZoSfxUnit> unit = owner.GetAt(i);
            const int id = unit ? unit->GetEffectId() : 0;
            if (id != 0 && !GetEffectManager().GetEffect(id))
                ids.insert(id);
        }
    }

    std::set<const CZoObj*> m_visited;
};

} // namespace

std::set<int> CollectUnknownEffectIds(const std::shared_ptr<CZoObj>& root)
{
    CUnknownEffectFinder finder;
    finder.Visit(root);
    return finder.ids;
}

wxString DescribeUnknownEffects(const std::set<int>& ids)
{
    if (ids.empty())
        return wxString();
    wxString list;
    for (const int id : ids) {
        if (!list.empty())
            list += ", ";
        list << id;
    }
    return wxString::Format(
        "No loaded plug-in provides the effects with the ids %s; the items that use them are shown without them.",
        list);
}
