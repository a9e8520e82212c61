/*
 * Composes the failure text of a preview and shows it in a warning box; an empty reason is
 * replaced by the message that the movie was not written.
 */
#include "view/preview/PreviewFailure.h"

#include "foundation/base/Environment.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"

#include <wx/msgdlg.h>

wxString DescribePreviewFailure(const wxString& reason)
{
    return UiStrings::kMsgPreviewFailed + "\n" + (reason.empty() ? UiStrings::kMsgMovieNotWritten : reason);
}

void ShowPreviewFailure(const wxString& reason)
{
    zowx::ShowMessage(DescribePreviewFailure(reason), wxOK | wxICON_EXCLAMATION);
}

wxString DescribeNoPreviewFile()
{
    // The text names the run's temporary folder.
    return zolib::FormatText(UiStrings::kMsgNoPreviewFileFormat, zowx::GetRunTempFolder());
}
