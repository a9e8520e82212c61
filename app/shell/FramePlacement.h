#pragma once
// Where a main window opens: where the user left the last one (kept in the
// configuration at its close), or over the window in use when a second
// document opens, always inside the screen's work area.
#include <wx/gdicmn.h>

#include <optional>

class wxTopLevelWindow;

struct SFramePlacement
{
    // The rectangle the window has when it is neither maximised nor
    // minimised.
    wxRect rect;
    bool maximized = false;
};

// Follows the window's moves and resizes while it is in its normal state,
// so that its placement is known while it is maximised.
void TrackFramePlacement(wxTopLevelWindow& frame);
SFramePlacement GetFramePlacement(const wxTopLevelWindow& frame);

void StoreFramePlacement(const SFramePlacement& placement);
// Nothing when no placement was stored or what is stored has no size.
std::optional<SFramePlacement> LoadFramePlacement();

// The rectangle shrunk to fit the area and moved into it.
wxRect FitIntoArea(const wxRect& rect, const wxRect& area);

// Gives a new main window the placement of the window like (when given),
// else the stored one (with neither it stays where the window system puts
// it); fitted into the work area of the display it lands on, and maximised
// when the source was. Starts following the window (TrackFramePlacement).
void PlaceMainFrame(wxTopLevelWindow& frame, const wxTopLevelWindow* like);
