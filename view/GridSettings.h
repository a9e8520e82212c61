#pragma once
// The grid dialog of a view: width, height, colour, opacity in percent and
// the Show Grid and Snap to Grid flags.
#include <wx/colour.h>

namespace zowx
{
class CGenDialog;
}

constexpr int kGridSideMin = 1;
constexpr int kGridSideMax = 100;
constexpr int kGridPercentMax = 100;

struct SGridSettings
{
    int width = 20;
    int height = 20;
    wxColour colour{0, 0, 0};
    // The opacity as the dialog shows it, 0 to 100.
    int percent = 20;
    bool show = false;
    bool snap = false;

    // The dialog's values for a grid with alpha 0 to 255.
    static SGridSettings Of(int width, int height, const wxColour& colour, int alpha, bool show, bool snap);
};

// Titles the dialog and adds, in order: the width and height fields (1 to
// 100), the colour, the opacity (0 to 100), Show Grid and Snap to Grid.
void BuildGridSettingsDialog(zowx::CGenDialog& dialog, SGridSettings& settings);
