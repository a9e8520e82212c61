/*
 * Makes the next numbered default title from the titles already in use.
 */
#include "model/document/ZoPageOwner.h"

#include "model/props/PropText.h"
#include "foundation/base/Format.h"

#include <climits>

wxString MakeNumberedTitle(const wxString& prefix, const std::vector<wxString>& titles)
{
    // Titles "Page2", "Page7" and "Intro" with the prefix "Page" give "Page8"; gaps are not
    // filled, and with no match the result is "Page1".
    int highest = 0;
    for (const wxString& title : titles) {
        wxString rest;
        if (title.StartsWith(prefix, &rest)) {
            const int n = NPropId::ReadLeadingDecimal(rest);
            if (n > highest)
                highest = n;
        }
    }
    // The number saturates rather than wrapping to a negative one.
    return zolib::FormatText("%1%%2%", prefix, highest == INT_MAX ? highest : highest + 1);
}
