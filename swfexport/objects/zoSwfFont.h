// An embedded font: for one face, size and style, the glyph shapes of the
// characters a text uses, written as DefineFont with DefineFontInfo. A device
// font carries no glyphs and lets the player use its own font: a DefineFont2
// with the name alone, the form players read.
#pragma once

#include "platform/swfkit/FSShapes.h"
#include "swfexport/objects/zoSwfObject.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace NFonts
{
    class CFontFace;
    struct SGlyphOutline;
}

class zoSwfPolygon;

struct SSwfGlyph
{
    transform::FSShape shape;
    int code = 0;
    int advance = 0;
    transform::FSBounds bounds;
};

class zoSwfFont : public zoSwfObject
{
public:
    zoSwfFont(const wxString& face, int size, bool bold, bool italic, bool deviceFont);

    bool Matches(int size, int code, bool bold, bool italic, bool deviceFont) const;
    void AddGlyph(int code);
    int FindGlyph(int code) const;
    int GetGlyphAdvance(int index) const;

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    const wxString& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    bool IsDeviceFont() const { return m_deviceFont; }
    const std::vector<std::shared_ptr<SSwfGlyph>>& GetGlyphs() const { return m_glyphs; }

    // The advance from a glyph's box: its width, plus the left and right
    // bearings when they are at least 1 (negative ones are not taken off).
    static int AdvanceFromWidths(double left, double width, double rightBearing);
    // A glyph outline of the font layer as a polygon in font units, y downwards.
    static std::shared_ptr<zoSwfPolygon> ConvertGlyphOutline(const NFonts::SGlyphOutline& outline);

private:
    std::shared_ptr<NFonts::CFontFace> Face() const;

    wxString m_face;
    int m_size;
    bool m_bold;
    bool m_italic;
    bool m_deviceFont;
    std::vector<std::shared_ptr<SSwfGlyph>> m_glyphs;
};
