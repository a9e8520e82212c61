/*
 * Keeps a letter's measured width, height, descent and leading in step with the attributes that
 * shape it. The constructors measure once; the setters for size, weight, slant and face store a
 * new value and measure again on a screen device, but return early when nothing changes, as
 * measuring means making a font. Letter sizes are in pixels while fonts are made in points, so the
 * conversion functions stand between the two. The modifier factories wrap the letter's setters, so
 * a change made through them follows the same rules.
 */
#include "dialogs/TextLetters.h"

#include "foundation/base/ScreenAndColour.h"
#include "foundation/base/UiStrings.h"
#include "foundation/geom/Geometry.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/dcscreen.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zowx
{

namespace
{
typedef CZoLetterTypes::CLetter CLetter;

constexpr std::uint16_t kLineFeed = 10;
constexpr std::uint16_t kCarriageReturn = 13;

bool IsLineBreak(std::uint16_t code)
{
    return code == kLineFeed || code == kCarriageReturn;
}

int ClampSize(int size)
{
    return std::clamp(size, CLetter::kMinSize, CLetter::kMaxSize);
}
}  // namespace

// With 0.75 points to a pixel, for example, 12 points give 12 / 0.75 = 16 pixels. Both directions
// round to whole numbers, so a trip to points and back can miss the size it began with.
int PointsToLetterSize(int points)
{
    return geom::RoundToInt(points / GetPointsPerPixel());
}

int FieldSizeToLetterSize(const wxTextAttr& style)
{
    return style.HasFontPixelSize() ? style.GetFontSize() : PointsToLetterSize(style.GetFontSize());
}

int LetterSizeToPoints(int size)
{
    return geom::RoundToInt(size * GetPointsPerPixel());
}

CLetter::CLetter() : m_face(UiStrings::kDefaultFontFace)
{
    Measure();
}

CLetter::CLetter(std::uint16_t code, int size, bool bold, bool italic, const wxString& face, const wxColour& colour,
                 int alpha)
    : m_code(code), m_size(size), m_bold(bold), m_italic(italic), m_face(face), m_colour(colour), m_alpha(alpha)
{
    Measure();
}

wxFont CLetter::MakeFont() const
{
    // A tiny size can round to 0 points, so at least one point is asked for.
    const int points = std::max(1, LetterSizeToPoints(m_size));
    wxFont font(points, wxFONTFAMILY_DEFAULT, m_italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                m_bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, m_face);
    font.SetPointSize(points);
    return font;
}

wxFont CLetter::MakeLayoutFont() const
{
    wxFont font = MakeFont();
    // Size 31 at 0.75 points to a pixel is 23.25 points; MakeFont asks for 23, this font for the
    // exact value.
    font.SetFractionalPointSize(m_size * GetPointsPerPixel());
    return font;
}

void CLetter::Measure()
{
    wxScreenDC dc;
    CDCSaver saver(dc);
    dc.SetFont(MakeFont());
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    if (IsLineBreak(m_code)) {
        // A line break has no picture to measure, so a space lends it the height, descent and
        // leading of the font.
        dc.GetTextExtent(" ", &width, &height, &descent, &leading);
        width = 0;
    } else {
        dc.GetTextExtent(wxString(wxUniChar(m_code)), &width, &height, &descent, &leading);
    }
    m_width = width;
    m_height = height;
    m_descent = descent;
    m_externalLeading = leading;
}

void CLetter::SetSize(int size)
{
    // Clamped before the comparison, so asking for 5000 on a letter already at 1000 costs no
    // measuring.
    size = ClampSize(size);
    if (size == m_size)
        return;
    m_size = size;
    Measure();
}

void CLetter::SetBold(bool bold)
{
    if (bold == m_bold)
        return;
    m_bold = bold;
    Measure();
}

void CLetter::SetItalic(bool italic)
{
    if (italic == m_italic)
        return;
    m_italic = italic;
    Measure();
}

void CLetter::SetFaceName(const wxString& face)
{
    if (face.length() == m_face.length() && face == m_face)
        return;
    m_face = face;
    Measure();
}

void CLetter::SetFromStyle(const wxTextAttr& style)
{
    bool changed = false;
    // Notes whether something that affects the extent really changed, so that a style with a new
    // face, weight and size costs one Measure at the end, not three.
    auto assign = [&changed](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (style.HasFontFaceName())
        assign(m_face, style.GetFontFaceName());
    if (style.HasFontWeight())
        assign(m_bold, style.GetFontWeight() >= wxFONTWEIGHT_BOLD);
    if (style.HasFontItalic())
        assign(m_italic, style.GetFontStyle() == wxFONTSTYLE_ITALIC);
    if (style.HasFontSize())
        assign(m_size, ClampSize(FieldSizeToLetterSize(style)));
    if (style.HasTextColour() && style.GetTextColour().IsOk()) {
        const wxColour colour = style.GetTextColour();
        // The colour is kept opaque and its alpha apart in m_alpha. Neither affects the extent, so
        // changed stays as it is.
        m_colour = wxColour(colour.Red(), colour.Green(), colour.Blue());
        m_alpha = colour.Alpha();
    }
    if (changed)
        Measure();
}

bool CLetter::operator==(const CLetter& other) const
{
    return m_code == other.m_code && m_colour.Red() == other.m_colour.Red() &&
           m_colour.Green() == other.m_colour.Green() && m_colour.Blue() == other.m_colour.Blue() &&
           m_colour.Alpha() == other.m_colour.Alpha() && m_alpha == other.m_alpha && m_bold == other.m_bold &&
           m_italic == other.m_italic && m_size == other.m_size && m_face == other.m_face;
}

TLetterModifier<int> MakeSizeModifier(int size)
{
    return TLetterModifier<int>(size, [](CLetter& letter, const int& value) { letter.SetSize(value); });
}

TLetterModifier<bool> MakeBoldModifier(bool bold)
{
    return TLetterModifier<bool>(bold, [](CLetter& letter, const bool& value) { letter.SetBold(value); });
}

TLetterModifier<bool> MakeItalicModifier(bool italic)
{
    return TLetterModifier<bool>(italic, [](CLetter& letter, const bool& value) { letter.SetItalic(value); });
}

TLetterModifier<wxString> MakeFaceModifier(const wxString& face)
{
    return TLetterModifier<wxString>(face, [](CLetter& letter, const wxString& value) { letter.SetFaceName(value); });
}

TLetterModifier<wxColour> MakeColourModifier(const wxColour& colour)
{
    return TLetterModifier<wxColour>(colour, [](CLetter& letter, const wxColour& value) { letter.SetColour(value); });
}

}  // namespace zowx
