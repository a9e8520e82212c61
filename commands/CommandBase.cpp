#include "commands/CommandBase.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"

namespace NZoCommand
{
wxString GetCommandName(int commandId)
{
    return UiStrings::GetUndoLabel(commandId);
}

CCommandBase::CCommandBase(int commandId, CZoFlashDocument* document)
    : wxCommand(true, GetCommandName(commandId)), m_document(document), m_commandId(commandId)
{
}

bool CCommandBase::Do()
{
    const bool done = DoIt();
    if (done)
        m_document->Modify(true);
    // The snapshot of a new page reports nothing done, so it never becomes
    // an undo step, but the views must still show it. It leaves the modified
    // state alone: the snapshot is not part of the saved document.
    if (done || m_commandId == ID_CMD_PRESCENE_SNAPSHOT)
        NotifyDone(true);
    return done;
}

bool CCommandBase::Undo()
{
    const bool undone = UndoIt();
    if (undone) {
        m_document->Modify(true);
        NotifyDone(false);
    }
    return undone;
}

void CCommandBase::NotifyDone(bool done)
{
    CWhatWasDone hint(done, this);
    m_document->UpdateAllViews(nullptr, &hint);
}

CZoObjTypes::CZoObjPtr CCommandBase::GetObjectToSelect(bool)
{
    return CZoObjPtr();
}

ObjListPtr CCommandBase::GetObjectsToSelectList()
{
    return ObjListPtr();
}

bool CCommandBase::ChangesProperties(bool) { return false; }
bool CCommandBase::ChangesLibrary(bool) { return false; }
bool CCommandBase::ChangesPages(bool) { return false; }
bool CCommandBase::ChangesItems(bool) { return false; }
bool CCommandBase::ChangesPane0(bool) { return false; }
bool CCommandBase::ChangesPane1(bool) { return false; }
bool CCommandBase::ChangesStage(bool) { return false; }
bool CCommandBase::GetSelectFlag(bool) { return false; }
bool CCommandBase::ChangesPagesAndItems(bool) { return false; }
}  // namespace NZoCommand
