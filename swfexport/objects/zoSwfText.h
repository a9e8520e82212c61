// Texts in the movie: a static run of glyphs of one embedded font
// (DefineText2), and a dynamic text field bound to a variable of the movie
// (DefineEditText) drawn with a device font.
#pragma once

#include "swfexport/objects/zoSwfFont.h"
#include "swfexport/objects/zoSwfShape.h"

#include <wx/string.h>

#include <array>
#include <memory>

class zoSwfText : public zoSwfShape
{
public:
    zoSwfText(const wxString& text, std::shared_ptr<zoSwfFont> font);

    // Stores both and sets the bounds: twice the advances by 40 x the size in pixels.
    void SetText(const wxString& text, std::shared_ptr<zoSwfFont> font);
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    // A rectangle of the text's bounds, depth, no-place flag and matrix.
    std::shared_ptr<zoSwfObject> CreateHitShape() override;

    const wxString& GetText() const { return m_text; }
    const std::shared_ptr<zoSwfFont>& GetFont() const { return m_font; }

private:
    wxString m_text;
    std::shared_ptr<zoSwfFont> m_font;
};

class zoSwfDynamicText : public zoSwfShape
{
public:
    const zoSwfDynamicText* AsDynamicText() const override { return this; }
    // Size in twips; the font is a device font.
    zoSwfDynamicText(int width, int height, std::shared_ptr<zoSwfFont> font);

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    void SetVariableName(const wxString& name) { m_variableName = name; }
    const wxString& GetVariableName() const { return m_variableName; }
    // "_root." and the variable name as 7-bit text; "/:" instead of
    // "_root." below SWF 5, whose players know no dot paths.
    std::string GetVariablePath(int swfVersion) const;
    // The text item's layout values, for the sprite that fits the field into its box.
    void SetLayout(const std::array<int32_t, 6>& layout) { m_layout = layout; }
    // The layout of a field fitted into a box of width x height pixels: the
    // three doubles (unused, width, height) in the six values.
    void SetFitBox(double width, double height);
    const std::array<int32_t, 6>& GetLayout() const { return m_layout; }
    const std::shared_ptr<zoSwfFont>& GetFont() const { return m_font; }

private:
    std::shared_ptr<zoSwfFont> m_font;
    wxString m_variableName;
    std::array<int32_t, 6> m_layout{};
};

// Text sizes in points as pixels at the fixed 96 dpi of publishing.
int PublishPointsToPixels(int points);
