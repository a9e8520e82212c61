// The program's document as the shell sees it: it closes when its last view
// goes (asking to save first), and after every change of its view list it
// tells the application, which ends the program once no document is left.
// Its view draws nothing until the editing view exists.
#pragma once

#include "commands/ZoFlashDocument.h"

#include <wx/docview.h>

#include <functional>

class CZoShellDocument : public CZoFlashDocument
{
public:
    CZoShellDocument() = default;

    void OnChangedViewList() override;

    // Called after every change of any document's view list (the document
    // may be gone by then); the application installs its check here.
    static void SetViewListHook(std::function<void()> hook);

private:
    wxDECLARE_DYNAMIC_CLASS(CZoShellDocument);
};

// The view of a document until the editing view takes its place.
class CZoShellView : public wxView
{
public:
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CZoShellView);
};
