#include "dialogs/PelliqUpload.h"
#include "dialogs/ProgramDialogs.h"

// The service's own pages choose and send the file, so the name of the open
// document is not needed here.
void CProgramDialogs::RunUpload(const wxString&, wxWindow* parent)
{
    RunPelliqUpload(parent);
}
