#pragma once
// CZoFlashDocument: the program's document. It owns the model root of one
// movie, saves and loads it through the archive, keeps the undo history of
// 256 commands and decides which submitted commands may run. It needs no
// display; the application derives from it for its dialogs, the display name,
// the handling of its views and publishing.
#include "commands/CommandBase.h"

#include <wx/docview.h>
#include <wx/stream.h>

#include <iosfwd>
#include <memory>

class CZoDocRoot;
class CZoCommandProcessor;

class CZoFlashDocument : public wxDocument
{
    wxDECLARE_DYNAMIC_CLASS(CZoFlashDocument);

public:
    // Every document starts as a new one, with its first page and default
    // settings, even before it is loaded.
    CZoFlashDocument();
    ~CZoFlashDocument() override;
    CZoFlashDocument(const CZoFlashDocument&) = delete;
    CZoFlashDocument& operator=(const CZoFlashDocument&) = delete;

    std::shared_ptr<CZoDocRoot> GetDocRoot() const { return m_root; }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root);

    // The document in the archive's format. A failure of the archive or of
    // the stream answers false; a failed load leaves the root partly read.
    bool SaveToStream(wxOutputStream& stream);
    bool LoadFromStream(wxInputStream& stream);

    // The framework's saving and loading: the same through std streams,
    // which are put into their failed state when the archive fails.
    std::ostream& SaveObject(std::ostream& stream) override;
    std::istream& LoadObject(std::istream& stream) override;

    // The processor is made with the document; the framework's request for
    // one gets that same processor.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    CZoCommandProcessor* GetZoCommandProcessor() const { return m_processor; }
    // A document does not close itself when its last view goes: closing
    // asks the user, which the application's document does.
    void OnChangedViewList() override;

    // The only way commands reach the undo history; takes ownership. Not
    // worth submitting, or submitted while another submission (or an undo,
    // or a redo) is in progress: deleted unrun, except the pre-scene
    // snapshot one level down, which runs without becoming an undo step.
    // Answers whether the command ran and changed the document. An
    // exception out of the command passes through after the command has
    // been deleted.
    bool SubmitCommand(NZoCommand::CCommandBase* command);

    // Modified: the current undo step is not the one of the last save, or
    // Modify(true) was called outside a command step since that save.
    // Modify(false) makes the current step the saved one.
    bool IsModified() const override;
    void Modify(bool modified) override;
    // A value written straight into the document, outside the undo history
    // (also while a command runs): no undo or redo brings the saved state
    // back, so the document stays modified until it is saved.
    void MarkChangedOutsideHistory();

    // The submissions in progress, shared by every document of the process.
    static int GetSubmitDepth() { return ms_submitDepth; }
    // Counts one submission in progress for its lifetime.
    class CSubmitScope
    {
    public:
        CSubmitScope() { ++ms_submitDepth; }
        ~CSubmitScope() { --ms_submitDepth; }
        CSubmitScope(const CSubmitScope&) = delete;
        CSubmitScope& operator=(const CSubmitScope&) = delete;
    };

protected:
    // Saves through a temporary file beside the target, renamed over it
    // only once everything was written.
    bool DoSaveDocument(const wxString& file) override;

private:
    // Brings the framework's flag (window titles) in line with IsModified.
    void SyncModifiedFlag();

    static int ms_submitDepth;
    std::shared_ptr<CZoDocRoot> m_root;
    CZoCommandProcessor* m_processor = nullptr;
    bool m_changedOutsideSteps = false;
};
