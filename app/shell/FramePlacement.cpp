#include "app/shell/FramePlacement.h"

#include "foundation/base/Environment.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>

namespace
{
const char kPlacementGroup[] = "/MainFrame";
const char kKeyX[] = "x";
const char kKeyY[] = "y";
const char kKeyWidth[] = "width";
const char kKeyHeight[] = "height";
const char kKeyMaximized[] = "maximized";

// The normal rectangle of every followed window, until it is destroyed.
std::map<const wxTopLevelWindow*, wxRect>& NormalRects()
{
    static std::map<const wxTopLevelWindow*, wxRect> rects;
    return rects;
}

bool IsInNormalState(const wxTopLevelWindow& frame)
{
    return !frame.IsMaximized() && !frame.IsIconized() && !frame.IsFullScreen();
}

// The work area of the display that holds most of the rectangle; the first
// display's when none does.
wxRect WorkAreaFor(const wxRect& rect)
{
    int index = wxDisplay::GetFromPoint(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    if (index == wxNOT_FOUND)
        index = wxDisplay::GetFromPoint(rect.GetPosition());
    if (index == wxNOT_FOUND || index >= static_cast<int>(wxDisplay::GetCount()))
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}
}  // namespace

void TrackFramePlacement(wxTopLevelWindow& frame)
{
    NormalRects()[&frame] = frame.GetRect();
    const auto follow = [&frame](wxEvent& event) {
        // While the window is mapped the toolkit reports passing sizes
        // below the window's least; those are no place to come back to.
        const wxRect rect = frame.GetRect();
        const wxSize least = frame.GetMinSize();
        if (IsInNormalState(frame) && frame.IsShownOnScreen() && rect.width >= least.x && rect.height >= least.y)
            NormalRects()[&frame] = rect;
        event.Skip();
    };
    frame.Bind(wxEVT_SIZE, follow);
    frame.Bind(wxEVT_MOVE, follow);
    frame.Bind(wxEVT_DESTROY, [&frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == &frame)
            NormalRects().erase(&frame);
        event.Skip();
    });
}

SFramePlacement GetFramePlacement(const wxTopLevelWindow& frame)
{
    SFramePlacement placement;
    placement.maximized = frame.IsMaximized();
    const auto followed = NormalRects().find(&frame);
    placement.rect = IsInNormalState(frame) || followed == NormalRects().end() ? frame.GetRect() : followed->second;
    return placement;
}

void StoreFramePlacement(const SFramePlacement& placement)
{
    zowx::EnsureConfig();
    zowx::SScopedConfig scope(kPlacementGroup);
    wxConfigBase* config = wxConfigBase::Get();
    config->Write(kKeyX, placement.rect.x);
    config->Write(kKeyY, placement.rect.y);
    config->Write(kKeyWidth, placement.rect.width);
    config->Write(kKeyHeight, placement.rect.height);
    config->Write(kKeyMaximized, placement.maximized);
    config->Flush();
}

std::optional<SFramePlacement> LoadFramePlacement()
{
    zowx::EnsureConfig();
    zowx::SScopedConfig scope(kPlacementGroup);
    wxConfigBase* config = wxConfigBase::Get();
    SFramePlacement placement;
    long x = 0, y = 0, width = 0, height = 0;
    if (!config->Read(kKeyX, &x) || !config->Read(kKeyY, &y) || !config->Read(kKeyWidth, &width) ||
        !config->Read(kKeyHeight, &height) || width <= 0 || height <= 0)
        return std::nullopt;
    // The stored numbers come from outside: a size beyond any screen is cut
    // to the screen when it is fitted in.
    constexpr long kLimit = 1L << 20;
    placement.rect =
        wxRect(static_cast<int>(std::clamp(x, -kLimit, kLimit)), static_cast<int>(std::clamp(y, -kLimit, kLimit)),
               static_cast<int>(std::min(width, kLimit)), static_cast<int>(std::min(height, kLimit)));
    config->Read(kKeyMaximized, &placement.maximized, false);
    return placement;
}

wxRect FitIntoArea(const wxRect& rect, const wxRect& area)
{
    wxRect fitted(rect.GetPosition(), wxSize(std::min(rect.width, area.width), std::min(rect.height, area.height)));
    fitted.x = std::clamp(fitted.x, area.x, area.GetRight() + 1 - fitted.width);
    fitted.y = std::clamp(fitted.y, area.y, area.GetBottom() + 1 - fitted.height);
    return fitted;
}

void PlaceMainFrame(wxTopLevelWindow& frame, const wxTopLevelWindow* like)
{
    std::optional<SFramePlacement> placement;
    if (like)
        placement = GetFramePlacement(*like);
    else
        placement = LoadFramePlacement();
    if (!placement) {
        // Nowhere to go back to: the window manager places it, and the
        // first window of a first run fills the screen (start-up dialog).
        TrackFramePlacement(frame);
        return;
    }
    const wxRect area = WorkAreaFor(placement->rect);
    wxRect rect = FitIntoArea(placement->rect, area);
    rect.SetSize(wxSize(std::max(rect.width, std::min(frame.GetMinSize().x, area.width)),
                        std::max(rect.height, std::min(frame.GetMinSize().y, area.height))));
    frame.SetSize(FitIntoArea(rect, area));
    TrackFramePlacement(frame);
    if (placement->maximized)
        frame.Maximize(true);
}
