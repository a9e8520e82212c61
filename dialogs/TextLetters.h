#pragma once
// Styled letters of the text item dialogs: one character with its own face,
// size, weight, slant, colour and alpha, measured in its font. These are
// editing values; the document keeps its letters as CZoLetter objects and the
// dialogs convert between the two.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class wxTextAttr;

namespace zowx
{

struct CZoLetterTypes
{
    class CLetter
    {
    public:
        static constexpr int kMinSize = 1;
        static constexpr int kMaxSize = 1000;

        // A space of size 30 in the default face, black and opaque.
        CLetter();
        // The size is stored as given.
        CLetter(std::uint16_t code, int size, bool bold, bool italic, const wxString& face, const wxColour& colour,
                int alpha);

        // Width, height, descent and external leading of the code in the
        // letter's font; a line break measures as a space of width 0.
        void Measure();
        // The letter's font at its point size (pixels times points per pixel).
        wxFont MakeFont() const;
        // The letter's font with an em of exactly its size in pixels, as the
        // engine draws it: the whole point size of MakeFont can be a third of
        // a pixel off, which adds up along a line.
        wxFont MakeLayoutFont() const;

        std::uint16_t GetCode() const { return m_code; }
        int GetX() const { return m_x; }
        int GetY() const { return m_y; }
        int GetWidth() const { return m_width; }
        int GetHeight() const { return m_height; }
        int GetSize() const { return m_size; }
        bool IsBold() const { return m_bold; }
        bool IsItalic() const { return m_italic; }
        wxString GetFaceName() const { return m_face; }
        int GetDescent() const { return m_descent; }
        int GetExternalLeading() const { return m_externalLeading; }
        wxColour GetColour() const { return m_colour; }
        int GetAlpha() const { return m_alpha; }

        // These measure again when the value changes.
        void SetSize(int size);
        void SetBold(bool bold);
        void SetItalic(bool italic);
        void SetFaceName(const wxString& face);
        // Measures nothing.
        void SetColour(const wxColour& colour) { m_colour = colour; }
        void SetAlpha(int alpha) { m_alpha = alpha; }
        // Face, weight, slant, size (points to pixels, within 1..1000) and
        // colour of a style of the rich edit field; the colour's alpha is
        // the letter's alpha.
        void SetFromStyle(const wxTextAttr& style);

        // Code, colour, alpha, weight, slant, size and face; neither the
        // position nor the measured fields.
        bool operator==(const CLetter& other) const;
        bool operator!=(const CLetter& other) const { return !(*this == other); }

    private:
        std::uint16_t m_code = 32;
        int m_x = 0;
        int m_y = 0;
        int m_width = 0;
        int m_height = 0;
        int m_size = 30;
        bool m_bold = false;
        bool m_italic = false;
        wxString m_face;
        int m_descent = 0;
        int m_externalLeading = 0;
        wxColour m_colour{0, 0, 0};
        int m_alpha = 255;
    };
};

// What a letter-styled field carries: its typing style and spacings.
class CZoLetterFieldData
{
public:
    typedef CZoLetterTypes::CLetter CLetter;
    virtual ~CZoLetterFieldData() = default;

    void SetStyleSize(int size) { m_styleLetter.SetSize(size); }
    void SetStyleBold(bool bold) { m_styleLetter.SetBold(bold); }
    void SetStyleItalic(bool italic) { m_styleLetter.SetItalic(italic); }
    void SetStyleFaceName(const wxString& face) { m_styleLetter.SetFaceName(face); }
    void SetStyleColour(const wxColour& colour) { m_styleLetter.SetColour(colour); }
    const CLetter& GetStyleLetter() const { return m_styleLetter; }
    int GetLetterSpacing() const { return m_letterSpacing; }
    int GetLineSpacing() const { return m_lineSpacing; }

protected:
    std::vector<CLetter> m_letters;
    CLetter m_styleLetter;
    int m_letterSpacing = 0;
    int m_lineSpacing = 10;
    int m_selectionAnchor = 0;
    int m_caret = 0;
};

// Changes one attribute of a letter.
class LetterModifier_t
{
public:
    virtual ~LetterModifier_t() = default;
    virtual bool Apply(CZoLetterTypes::CLetter& letter) const = 0;
};

// A modifier that calls one setter of the letter with its value.
template <class T> class TLetterModifier : public LetterModifier_t
{
public:
    typedef std::function<void(CZoLetterTypes::CLetter&, const T&)> Setter;

    TLetterModifier(T value, Setter setter) : m_value(std::move(value)), m_setter(std::move(setter)) {}
    bool Apply(CZoLetterTypes::CLetter& letter) const override
    {
        m_setter(letter, m_value);
        return true;
    }

private:
    T m_value;
    Setter m_setter;
};

// The modifiers of the dialog's style controls.
TLetterModifier<int> MakeSizeModifier(int size);
TLetterModifier<bool> MakeBoldModifier(bool bold);
TLetterModifier<bool> MakeItalicModifier(bool italic);
TLetterModifier<wxString> MakeFaceModifier(const wxString& face);
TLetterModifier<wxColour> MakeColourModifier(const wxColour& colour);

// Pixel size of a letter from the point size of a field font, and back.
int PointsToLetterSize(int points);
int LetterSizeToPoints(int size);
// The letter size of a field style: the field keeps pixel sizes, so that a
// letter comes back as it went in; a point size is converted.
int FieldSizeToLetterSize(const wxTextAttr& style);

}  // namespace zowx
