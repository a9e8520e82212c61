/*
 * Builds the timeline's fonts from the system's default GUI font. The ruler's font is finished by
 * editing its native description as text. The title fonts come in two forms, and the scene form is
 * derived from the wxFont one, so a change to the latter carries over.
 */
#include "panes/TimelineFonts.h"

#include "foundation/base/ScreenAndColour.h"
#include "scene3d/TextShape.h"

#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace
{

constexpr int kRulerDigitPoints = 8;
// The fields of a version-0 description: field 12 is its quality.
constexpr size_t kQualityField = 12;
constexpr int kNoAntialiasing = 3;
// A title that could not be measured still fits a 16-pixel bar.
constexpr int kFallbackTitlePixels = 12;

}  // namespace

wxString WithoutAntialiasing(const wxString& description)
{
    // Empty fields are kept, so that field numbers stay true and the rejoined text has as many
    // fields as before.
    wxArrayString fields = wxStringTokenize(description, ";", wxTOKEN_RET_EMPTY_ALL);
    if (fields.size() <= kQualityField || fields[0] != "0")
        return description;
    fields[kQualityField] = wxString::Format("%d", kNoAntialiasing);
    return wxJoin(fields, ';', 0);
}

CFontForRulerDigit::CFontForRulerDigit() : wxFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
    SetWeight(wxFONTWEIGHT_LIGHT);
    SetPointSize(kRulerDigitPoints);
    // The description holds the whole font, so it is read only after weight and size are set; an
    // earlier one would undo them.
    const wxString native = GetNativeFontInfoDesc();
    const wxString plain = WithoutAntialiasing(native);
    if (plain != native)
        SetNativeFontInfo(plain);
}

CFontForItemTitle::CFontForItemTitle(bool bold) : wxFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
    SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

const CFontForItemTitle& CFontForItemTitle::Get(bool bold)
{
    // Built on the first call, so a later change of the system font is not picked up.
    static const CFontForItemTitle normal(false);
    static const CFontForItemTitle heavy(true);
    return bold ? heavy : normal;
}

const wxZO3DFont& CFontForItemTitle::GetSceneFont(bool bold)
{
    const auto make = [](bool heavy) {
        const CFontForItemTitle& font = Get(heavy);
        const int pixels = font.IsOk() ? zowx::PointsToPixels(font.GetPointSize()) : kFallbackTitlePixels;
        return wxZO3DFont::FromFamily(font.IsOk() ? font.GetFaceName() : wxString(), heavy,
                                      font.IsOk() && font.GetStyle() == wxFONTSTYLE_ITALIC, std::max(1, pixels));
    };
    // The first call makes both weights, whichever was asked for.
    static const wxZO3DFont normal = make(false);
    static const wxZO3DFont heavy = make(true);
    return bold ? heavy : normal;
}
