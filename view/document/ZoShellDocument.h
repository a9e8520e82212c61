// The program's document as the shell sees it: it closes when its last view
// goes (asking to save first), and after every change of its view list it
// tells the application, which ends the program once no document is left.
// It saves and opens whole files only, writes and reads component files,
// names itself for window titles, and publishes its movie.
// Its view draws nothing until the editing view exists.
#pragma once

#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDataObjects.h"

#include <wx/docview.h>

#include <functional>
#include <vector>

class CZoShellDocument : public CZoFlashDocument
{
public:
    typedef CZoPartOfDoc::ObjectList ObjectList;

    CZoShellDocument() = default;

    void OnChangedViewList() override;

    // Called after every change of any document's view list (the document
    // may be gone by then); the application installs its check here.
    static void SetViewListHook(std::function<void()> hook);

    // The movie title and the file's name: "Intro[movie]", either alone, or
    // the framework's name of an untitled document.
    wxString GetDisplayName() const;
    wxString GetUserReadableName() const override { return GetDisplayName(); }

    // Asks for a file and writes the objects as a component file; answers
    // whether it was written.
    bool SaveComponentFile(const ObjectList& objects, const wxString& title);
    // Asks for a component file and appends its objects to the list; answers
    // whether any file was read.
    bool LoadComponentFile(ObjectList& objects);

    // The target player of the movie as a player code.
    int GetTargetPlayerCode() const;

    // Asks where to publish, publishes, and writes the HTML page when the
    // movie asks for one.
    void Publish();
    // The HTML page beside the movie at moviePath, with the player it loads
    // in its folder; answers whether both were written (a failure has been
    // shown).
    bool WriteHtmlPage(const wxString& moviePath);

protected:
    // Both run whole or not at all: a failed save leaves the old file as it
    // was, a failed open leaves the document unloaded; each shows its message.
    bool DoSaveDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;

private:
    void OnPublish(wxCommandEvent& event);
    // Shows the HTML that embeds the published movie.
    void OnHtmlSource(wxCommandEvent& event);
    // The publish file the user chose, asked again while its name holds a
    // refused character; empty when cancelled.
    wxString ChoosePublishPath(const wxString& folder, const wxString& file);

    wxDECLARE_DYNAMIC_CLASS(CZoShellDocument);
    wxDECLARE_EVENT_TABLE();
};

// The view of a document until the editing view takes its place.
class CZoShellView : public wxView
{
public:
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CZoShellView);
};
