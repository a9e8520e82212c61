#pragma once
// Numbered default titles ("Page1", "Movie Clip3"): the prefix and one more
// than the highest number that follows the prefix in any of the titles.
#include <wx/string.h>

#include <vector>

wxString MakeNumberedTitle(const wxString& prefix, const std::vector<wxString>& titles);
