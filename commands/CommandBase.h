#pragma once
// The base of every undoable command of a document. A command is built by a
// view or a pane, handed to CZoFlashDocument::SubmitCommand, and from then on
// owned by the document's command processor, which runs Do, Undo and Do again
// (redo) on the same object. The base names the command by its id, runs the
// command's own change (DoIt) or revert (UndoIt), marks the document modified
// and tells every view what was done through a CWhatWasDone hint.
#include "model/core/ZoObjTypes.h"

#include <wx/cmdproc.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CZoFlashDocument;

namespace NZoCommand
{
typedef std::vector<CZoObjTypes::CZoObjPtr> ObjList;
typedef std::shared_ptr<ObjList> ObjListPtr;

// The undo label of a command id; an empty text for an id without one.
wxString GetCommandName(int commandId);

class CCommandBase : public wxCommand, public CZoObjTypes
{
public:
    CCommandBase(int commandId, CZoFlashDocument* document);

    // Run by the document's command processor only.
    bool Do() override;
    bool Undo() override;

    // Sends the hint {done, this} to every view of the document.
    virtual void NotifyDone(bool done);
    virtual int GetCommandId() const { return m_commandId; }
    // False when running the command would change nothing: the document
    // deletes it unrun.
    virtual bool IsWorthSubmitting() const { return true; }
    // The object the views select after the command was done (true) or
    // undone (false); empty for none.
    virtual CZoObjPtr GetObjectToSelect(bool done);
    // Objects the view selects together; empty for none.
    virtual ObjListPtr GetObjectsToSelectList();
    // The command's change: true when the document changed.
    virtual bool DoIt() = 0;
    // Reverts the change: true on success.
    virtual bool UndoIt() = 0;

    // Refresh hints, each for the done flag of the notification.
    virtual bool ChangesProperties(bool done);
    virtual bool ChangesLibrary(bool done);
    virtual bool ChangesPages(bool done);
    virtual bool ChangesItems(bool done);
    virtual bool ChangesPane0(bool done);
    virtual bool ChangesPane1(bool done);
    virtual bool ChangesStage(bool done);
    virtual bool GetSelectFlag(bool done);
    virtual bool ChangesPagesAndItems(bool done);

    CZoFlashDocument* GetDocument() const { return m_document; }

private:
    CZoFlashDocument* m_document;
    int m_commandId;
};

// The update hint of one notification. It lives only while the views are
// told; views must not keep it or the command pointer.
class CWhatWasDone : public wxObject
{
public:
    CWhatWasDone(bool done, CCommandBase* command) : m_done(done), m_command(command) {}

    bool IsDone() const { return m_done; }
    CCommandBase* GetCommand() const { return m_command; }

private:
    bool m_done;
    CCommandBase* m_command;
};

// Second base of the commands that add animation units to several items: the
// units are selected by the first notification after the first run only.
class CCommandWithObjsToSelectJustAfter
{
public:
    virtual ~CCommandWithObjsToSelectJustAfter() = default;

protected:
    // The list, handed over once; empty afterwards.
    ObjListPtr TakeObjsToSelectJustAfter()
    {
        ObjListPtr list;
        list.swap(m_objsToSelectJustAfter);
        return list;
    }
    ObjListPtr m_objsToSelectJustAfter = std::make_shared<ObjList>();
};
}  // namespace NZoCommand
