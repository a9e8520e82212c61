#pragma once
// Replace commands that fill their map themselves: the paste of animation
// units onto items, and a new fill colour for shapes.
#include "commands/ReplaceCommands.h"

#include "model/items/ZoColor.h"

#include <vector>

namespace NZoCommand
{
// For each target item, a copy whose unit lists of the kinds the clipboard
// holds are copies of the clipboard's units.
class CPasteEffect : public CReplaceItemsOnPage
{
public:
    CPasteEffect(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                 const std::vector<std::shared_ptr<CZoItem>>& targets, const std::vector<CZoObjPtr>& units);

    bool ChangesItems(bool) override { return true; }

private:
    static void PasteUnits(CZoGeometryItem& copy, const std::vector<CZoObjPtr>& units);
};

// The colour at one index of the selected shapes. Each shape gets a copy of
// the colour object of its own: a colour object lives in one colour list.
class CChangeColor : public CReplaceItemsOnPage
{
public:
    CChangeColor(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                 const std::shared_ptr<CZoColorBase>& color, int colorIndex);
};
}  // namespace NZoCommand
