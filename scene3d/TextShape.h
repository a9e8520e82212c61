// Text in the scene, in two forms: filled glyph outlines (sharp at any zoom,
// coloured, masked and filled like any polygon) and a billboard of the text
// rendered into an image in the text colour over an optional background.
// Glyphs, extents and coverage come from the FreeType font layer, so text
// builds without a display.
#pragma once

#include "scene3d/BillBoardShape.h"
#include "scene3d/PolygonShape.h"

#include <wx/string.h>

#include <memory>

namespace NFonts {
class CFontFace;
}

// The font of a text shape: a face of the font layer and a pixel height, the
// em height in pixels (a negative height means the same size as its absolute
// value). A font without a face draws nothing.
class wxZO3DFont
{
public:
    wxZO3DFont() = default;
    wxZO3DFont(std::shared_ptr<NFonts::CFontFace> face, int pixelHeight);
    // The installed face of a family name as a document gives it (resolved
    // through fontconfig's aliases, the default face when it is missing).
    static wxZO3DFont FromFamily(const wxString& family, bool bold, bool italic, int pixelHeight);

    bool IsOk() const { return bool(m_face); }
    const std::shared_ptr<NFonts::CFontFace>& GetFace() const { return m_face; }
    int GetPixelHeight() const { return m_pixelHeight; }
    void SetPixelHeight(int height) { m_pixelHeight = height; }

private:
    std::shared_ptr<NFonts::CFontFace> m_face;
    int m_pixelHeight = 0;
};

class wxZO3DTextPolygonShape : public wxZO3DPolygonShape
{
public:
    using wxZO3DPolygonShape::wxZO3DPolygonShape;
    // The polygon part only (primitives shared); font, colour and text are
    // the defaults.
    wxZO3DTextPolygonShape(const wxZO3DTextPolygonShape& other);
    wxZO3DTextPolygonShape& operator=(const wxZO3DTextPolygonShape& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DTextPolygonShape* Clone() const override;

    // Appends the glyphs of the text, each placed at the sum of the whole-
    // pixel advances of the characters before it, with the ascent line at
    // y = 0 and y growing downwards, then colours every primitive. Characters
    // without an outline (spaces, characters the face lacks) add no glyph but
    // still advance. False when the font cannot be used at its size.
    virtual bool SetText(const wxZO3DFont& font, const wxZO3DColor& colour, const wxString& text);
    virtual wxZO3DTextPolygonShape& Assign(const wxZO3DTextPolygonShape& other);
    using wxZO3DPolygonShape::Assign;
    // The filled outline of one character at the font's size, moved right by
    // the offset; false when the character has no outline.
    virtual bool AddGlyph(const wxZO3DFont& font, char32_t character, int xOffset);
    // Tessellates contours of indices into the point table AddGlyph made.
    virtual void Tessellate(const wxZO3DMultiPolygonShape::ContourList& contours);

    const wxZO3DFont& GetFont() const { return m_font; }
    const wxZO3DColor& GetTextColour() const { return m_colour; }
    const wxString& GetText() const { return m_text; }

private:
    wxZO3DFont m_font;
    wxZO3DColor m_colour;
    wxString m_text;
    PointList m_points; // the point table, filled only during AddGlyph
};

class wxZO3DTextBillBoardShape : public wxZO3DBillBoardShape
{
public:
    using wxZO3DBillBoardShape::wxZO3DBillBoardShape;
    // The billboard part only (tiles shared); font, colours and text are the
    // defaults.
    wxZO3DTextBillBoardShape(const wxZO3DTextBillBoardShape& other);
    wxZO3DTextBillBoardShape& operator=(const wxZO3DTextBillBoardShape& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DTextBillBoardShape* Clone() const override;

    // Keeps the background colour (its alpha decides whether one is painted)
    // and renders the text.
    virtual bool SetText(const wxZO3DFont& font, const wxZO3DColor& textColour, const wxString& text,
                         const wxZO3DColor& background);
    // Appends tiles of the text rendered in the colour over the background,
    // its cell's top-left corner at the model origin, one scene unit per
    // pixel. An empty text makes no tiles. False when the font cannot be
    // used at its size. The tiles of a text that a live billboard of this
    // thread shows already are taken from it: the same corners, texture
    // coordinates and pixels, one texture for both.
    virtual bool RenderText(const wxZO3DFont& font, const wxZO3DColor& textColour, const wxString& text);
    virtual wxZO3DTextBillBoardShape& Assign(const wxZO3DTextBillBoardShape& other);
    using wxZO3DBillBoardShape::Assign;

    // Uploads the tiles' textures, then compiles.
    void Compile() override;
    // Uploads the text's texture.
    void PrepareDrawing() override;
    // Builds the tiles' textures that are not built in the current context
    // yet. Billboards of the same text, font, size and colours share their
    // tiles' textures: a texture is built once for them all, and a billboard
    // whose shared texture was built in another context gets its own.
    void UploadTextures() override;
    // Renders the text again in the colour; colour mode and mask state stay.
    void SetColour(const wxZO3DColor& colour) override;
    wxZO3DColor* GetColour() override { return &m_textColour; }

    const wxZO3DColor& GetBackground() const { return m_background; }

private:
    wxZO3DFont m_font;
    wxZO3DColor m_textColour;
    wxZO3DColor m_background;
    wxString m_text;
};
