#include "engine/effects/EffectHost.h"

#include "engine/ObjectCast.h"

#include "model/core/ZoInterfaces.h"
#include "model/core/ZoObj.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemOwner.h"
#include "model/units/ZoUnits.h"

namespace {

using NImageBuilder::ObjectCast;

// Walks every object that can hold items, pages, library entries or effect
// units once. Opening a document runs it over every item: the kinds come
// from the remembered casts, and only the objects that hold others are kept
// to be met once (an item shown twice asks again, with the same answer).
class CUnknownEffectFinder
{
public:
    std::set<int> ids;

    void Visit(const CZoObj* object)
    {
        if (!object)
            return;
        const auto* items = ObjectCast<CZoItemOwner>(object);
        const auto* pages = ObjectCast<CZoPageOwner>(object);
        const auto* library = ObjectCast<IZoLibraryOwner>(object);
        if ((items || pages || library) && !m_visited.insert(object).second)
            return;
        if (const auto* units = ObjectCast<IZoSfxUnitOwner>(object))
            VisitUnits(*units);
        if (items) {
            for (int i = 0; i < items->GetItemCount(); ++i)
                Visit(items->GetItem(i).get());
        }
        if (pages) {
            for (int i = 0; i < pages->GetPageCount(); ++i)
                Visit(pages->GetPage(i).get());
        }
        if (library) {
            for (int i = 0; i < library->GetEntryCount(); ++i)
                Visit(library->GetEntry(i).get());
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
    finder.Visit(root.get());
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
