#include "view/preview/PreviewFailure.h"

#include "foundation/base/Environment.h"
#include "foundation/widgets/Controls.h"

#include <wx/msgdlg.h>

namespace
{

const wxString kMsgPreviewFailed = wxS("Failed to preview.");
// %s: the run's temporary folder.
const wxString kMsgNoPreviewFileFormat = wxS("No temporary file for the movie could be made in the folder %s.");
// A failure without a reason of its own.
const wxString kMsgUnknownReason = wxS("The movie could not be written.");

}  // namespace

wxString DescribePreviewFailure(const wxString& reason)
{
    return kMsgPreviewFailed + "\n" + (reason.empty() ? kMsgUnknownReason : reason);
}

void ShowPreviewFailure(const wxString& reason)
{
    zowx::ShowMessage(DescribePreviewFailure(reason), wxOK | wxICON_EXCLAMATION);
}

wxString DescribeNoPreviewFile()
{
    return wxString::Format(kMsgNoPreviewFileFormat, zowx::GetRunTempFolder());
}
