/*
 * Both commands do their work in the constructor: they copy each suitable item, change the copy
 * and record the old and new item under the item's index in the owner. The swapping itself is left
 * to the base class, CReplaceItemsOnPage. Items of the wrong type, or not found in the owner, get
 * no entry and so stay as they are.
 */
#include "commands/ItemChangeCommands.h"

#include "commands/StructuralTemplates.h"
#include "foundation/base/CommandIds.h"
#include "model/units/ZoUnits.h"

namespace NZoCommand
{
CPasteEffect::CPasteEffect(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                           const std::vector<std::shared_ptr<CZoItem>>& targets, const std::vector<CZoObjPtr>& units)
    : CReplaceItemsOnPage(ID_CMD_PASTE_EFFECT, owner, document)
{
    for (const auto& item : targets) {
        if (!std::dynamic_pointer_cast<CZoGeometryItem>(item))
            continue;
        auto copy = std::dynamic_pointer_cast<CZoGeometryItem>(CreateReplacementOfItem(item));
        const auto position = m_owner->FindItemIndex(item);
        if (!copy || !position)
            continue;
        LeaveDocument(copy);
        PasteUnits(*copy, units);
        m_replacements[*position] = OldAndNew(item, copy);
    }
}

// The first unit of a kind empties the copy's list of that kind, and later ones are appended in
// clipboard order. Kinds that the clipboard lacks keep their units: two moves pasted onto an item
// with one move and one effect leave the two new moves and the old effect.
void CPasteEffect::PasteUnits(CZoGeometryItem& copy, const std::vector<CZoObjPtr>& units)
{
    auto* withAlpha = dynamic_cast<CZoGeometryItemWithAlpha*>(&copy);
    bool movesMet = false, fadesMet = false, effectsMet = false;
    for (const auto& object : units) {
        if (auto move = std::dynamic_pointer_cast<CZoMoveUnit>(object)) {
            if (!movesMet)
                copy.IZoMoveUnitOwner::RemoveAll();
            movesMet = true;
            copy.IZoMoveUnitOwner::InsertAt(copy.IZoMoveUnitOwner::GetCount(), CreateCopyOfUnit(move));
        } else if (auto fade = std::dynamic_pointer_cast<CZoAlphaUnit>(object)) {
            // An item without alpha units ignores the fades but still takes the moves and effects.
            if (!withAlpha)
                continue;
            if (!fadesMet)
                withAlpha->IZoAlphaUnitOwner::RemoveAll();
            fadesMet = true;
            withAlpha->IZoAlphaUnitOwner::InsertAt(withAlpha->IZoAlphaUnitOwner::GetCount(), CreateCopyOfUnit(fade));
        } else if (auto effect = std::dynamic_pointer_cast<CZoSfxUnit>(object)) {
            if (!effectsMet)
                copy.IZoSfxUnitOwner::RemoveAll();
            effectsMet = true;
            copy.IZoSfxUnitOwner::InsertAt(copy.IZoSfxUnitOwner::GetCount(), CreateCopyOfUnit(effect));
        }
    }
}

CChangeColor::CChangeColor(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                           const std::shared_ptr<CZoColorBase>& color, int colorIndex)
    : CReplaceItemsOnPage(ID_CMD_CHANGE_PROPERTY, owner, document)
{
    for (const auto& object : items) {
        auto item = std::dynamic_pointer_cast<CZoItem>(object);
        // The cast of a null pointer gives null, so this one test skips both objects that are not
        // items and items without colours.
        if (!dynamic_cast<CZoColorOwner*>(item.get()))
            continue;
        const auto position = m_owner->FindItemIndex(item);
        if (!position)
            continue;
        auto copy = CreateReplacementOfItem(item);
        auto* colors = dynamic_cast<CZoColorOwner*>(copy.get());
        if (!colors)
            continue;
        LeaveDocument(copy);
        m_replacements[*position] = OldAndNew(item, copy);
        // The index is checked for each copy, as shapes may differ in their number of colours:
        // index 1 changes a shape with two colours, while one with a single colour keeps it.
        if (colorIndex >= 0 && colorIndex < colors->GetColorCount())
            colors->SetColor(colorIndex, std::dynamic_pointer_cast<CZoColorBase>(CreateCopyOfObj(color)));
    }
}
}  // namespace NZoCommand
