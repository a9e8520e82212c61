// The movie-size dialog behind the document's seam.
#include "commands/ZoFlashDocument.h"
#include "dialogs/DocSizeDialogs.h"
#include "dialogs/ProgramDialogs.h"
#include "model/document/ZoDocRoot.h"

std::optional<wxSize> CProgramShellDialogs::ChooseMovieSize(wxWindow* parent, CZoFlashDocument& document)
{
    NDocSizeMan::CDlg dialog(document.GetDocRoot(), parent);
    dialog.Centre();
    // Any result but OK is no answer. The size is read while the dialog still exists, as it is
    // destroyed on return.
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetChosenSize();
}
