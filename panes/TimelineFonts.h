#pragma once
// The fonts of the timeline: the ruler's frame numbers and the row titles.
#include <wx/font.h>
#include <wx/string.h>

class wxZO3DFont;

// The frame numbers of the ruler: the default GUI font, light, 8 points,
// without anti-aliasing where the platform's font description says how.
// Made for each ruler paint.
class CFontForRulerDigit : public wxFont
{
public:
    CFontForRulerDigit();
};

// The row titles: the default GUI font, normal or bold (selected rows).
class CFontForItemTitle : public wxFont
{
public:
    explicit CFontForItemTitle(bool bold);
    // The two title fonts, made once and kept for the program's life.
    static const CFontForItemTitle& Get(bool bold);
    // The same face and size as the scene's text billboards draw it, made
    // once for each weight.
    static const wxZO3DFont& GetSceneFont(bool bold);
};

// A native font description whose quality field asks for no
// anti-aliasing: the fields are separated by ";"; for a description of
// version "0" with at least 13 fields, field 12 becomes "3". Any other
// description is answered as it is.
wxString WithoutAntialiasing(const wxString& description);
