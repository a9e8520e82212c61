// The message of a preview that could not be shown: what failed and why, in
// a message box over the topmost window.
#pragma once

#include <wx/string.h>

// "Failed to preview." and the reason on the next line (the reason alone
// when it says what failed itself).
wxString DescribePreviewFailure(const wxString& reason);
void ShowPreviewFailure(const wxString& reason);
// The reason when no temporary file could be made for the preview's movie.
wxString DescribeNoPreviewFile();
