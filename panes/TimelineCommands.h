#pragma once
// Undoable changes of the timeline made of several property changes that the
// user sees as one: the row state of the selected rows and of the rows
// inside the folders among them.
#include "commands/CommandBase.h"

#include <memory>
#include <set>
#include <vector>

class CZoItemOwner;

// Runs its parts in order and undoes them in reverse, as one undo step.
class CTimelineCompoundCommand : public NZoCommand::CCommandBase
{
public:
    CTimelineCompoundCommand(int commandId, CZoFlashDocument* document);
    void Add(std::unique_ptr<NZoCommand::CCommandBase> part);

    bool IsWorthSubmitting() const override;
    bool DoIt() override;
    bool UndoIt() override;
    // What the last part that names objects to select names.
    CZoObjPtr GetObjectToSelect(bool done) override;
    NZoCommand::ObjListPtr GetObjectsToSelectList() override;
    bool GetSelectFlag(bool done) override;
    bool ChangesProperties(bool) override { return true; }
    bool ChangesItems(bool) override { return true; }
    bool ChangesStage(bool) override { return true; }

private:
    std::vector<std::unique_ptr<NZoCommand::CCommandBase>> m_parts;
};

// The next row state of the targets after a click on a state icon that
// showed the state code (shown, hidden, locked): shown rows become locked,
// locked rows hidden, hidden rows shown. The rows inside target folders are
// shown or hidden with them. Null when there is nothing to change.
std::unique_ptr<NZoCommand::CCommandBase> MakeRowStateCommand(CZoFlashDocument* document,
                                                              const std::shared_ptr<CZoItemOwner>& page,
                                                              const std::set<CZoObjTypes::CZoObjPtr>& targets,
                                                              int stateCode);
