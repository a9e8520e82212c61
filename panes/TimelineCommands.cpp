/*
 * Bundles property changes into one command and uses that bundle to step timeline rows to their
 * next state. MakeRowStateCommand prepares one change for the targets' exclusion flag and one for
 * the visibility of the targets plus their folder contents, then hands both to the compound. Add
 * filters the parts on entry, so an empty part list afterwards means there is nothing to submit.
 */
#include "panes/TimelineCommands.h"

#include "panes/TimelineScene.h"

#include "commands/PropertyCommands.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoFolderRows.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemClasses.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoItemOwner.h"

CTimelineCompoundCommand::CTimelineCompoundCommand(int commandId, CZoFlashDocument* document)
    : CCommandBase(commandId, document)
{}

// Takes ownership of the part. A null part, or one with nothing to change, is dropped here, so the
// loops below can dereference every part unchecked.
void CTimelineCompoundCommand::Add(std::unique_ptr<NZoCommand::CCommandBase> part)
{
    if (part && part->IsWorthSubmitting())
        m_parts.push_back(std::move(part));
}

bool CTimelineCompoundCommand::IsWorthSubmitting() const
{
    return !m_parts.empty();
}

bool CTimelineCompoundCommand::DoIt()
{
    bool changed = false;
    // DoIt stands left of the || so that it runs for every part; the other way round, the first
    // reported change would skip the rest.
    for (const auto& part : m_parts)
        changed = part->DoIt() || changed;
    return changed;
}

bool CTimelineCompoundCommand::UndoIt()
{
    bool undone = true;
    // A part that fails to undo doesn't stop the earlier ones from being undone, but the result is
    // then false.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        undone = (*part)->UndoIt() && undone;
    return undone;
}

CZoObjTypes::CZoObjPtr CTimelineCompoundCommand::GetObjectToSelect(bool done)
{
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        if (CZoObjPtr object = (*part)->GetObjectToSelect(done))
            return object;
    return nullptr;
}

NZoCommand::ObjListPtr CTimelineCompoundCommand::GetObjectsToSelectList()
{
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        if (NZoCommand::ObjListPtr list = (*part)->GetObjectsToSelectList(); list && !list->empty())
            return list;
    return nullptr;
}

bool CTimelineCompoundCommand::GetSelectFlag(bool done)
{
    return !m_parts.empty() && m_parts.back()->GetSelectFlag(done);
}

namespace
{

// The rows inside the folder, sub-folders' rows included.
void AddFolderContents(const ZoItemList& items, const CZoFolderItem& folder, std::set<CZoObjTypes::CZoObjPtr>& rows)
{
    const SFolderRowRange range = GetFolderRowRange(items, folder);
    // Starts below the folder's own row: a folder at row 3 with lastRow 6 adds rows 4 to 6. A
    // negative range.row adds nothing.
    for (int row = range.row + 1; range.row >= 0 && row <= range.lastRow && row < int(items.size()); ++row)
        rows.insert(items[size_t(row)]);
}

std::unique_ptr<NZoCommand::CCommandBase> SetProperty(CZoFlashDocument* document,
                                                      const std::shared_ptr<CZoItemOwner>& page,
                                                      const std::set<CZoObjTypes::CZoObjPtr>& targets, int tag,
                                                      bool value)
{
    auto set = std::make_shared<NZoCommand::CChangeProperties::Targets>(targets.begin(), targets.end());
    return std::make_unique<NZoCommand::CChangeProperties>(set, document, std::dynamic_pointer_cast<CZoObj>(page), tag,
                                                           wxString(value ? "1" : "0"));
}

}  // namespace

std::unique_ptr<NZoCommand::CCommandBase> MakeRowStateCommand(CZoFlashDocument* document,
                                                              const std::shared_ptr<CZoItemOwner>& page,
                                                              const std::set<CZoObjTypes::CZoObjPtr>& targets,
                                                              int stateCode)
{
    if (!page || targets.empty())
        return nullptr;
    // A shown row gives lock 1 and show 1, a locked row 0 and 0, a hidden row 0 and 1.
    const bool lock = stateCode == NTimelinePart::kStateShown;
    const bool show = stateCode != NTimelinePart::kStateLocked;
    // Folder contents join only this copy, so visibility reaches the rows inside while the
    // exclusion flag changes on the targets alone.
    std::set<CZoObjTypes::CZoObjPtr> shown(targets);
    for (const auto& target : targets)
        if (const auto* folder = dynamic_cast<const CZoFolderItem*>(target.get()))
            AddFolderContents(*page->GetItems(), *folder, shown);
    auto command = std::make_unique<CTimelineCompoundCommand>(ID_CMD_CHANGE_PROPERTY, document);
    command->Add(SetProperty(document, page, targets, NPropId::kItemExcluded.GetId(), lock));
    command->Add(SetProperty(document, page, shown, NPropId::kShowOnEditor.GetId(), show));
    if (!command->IsWorthSubmitting())
        return nullptr;
    return command;
}
