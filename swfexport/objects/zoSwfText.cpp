/*
 * Turns strings into movie tags: static text becomes glyph records in an FSDefineText2, a dynamic
 * field an FSDefineEditText bound to a variable path. Both have their font define itself first,
 * because the text tag names the font by its identifier. SetText settles a static text's bounds,
 * and Define later writes them, so new text has to arrive before the first Define. After that,
 * m_defined keeps the text tag from being written twice.
 */
#include "swfexport/objects/zoSwfText.h"

#include "foundation/base/ScreenAndColour.h"
#include "foundation/geom/Geometry.h"
#include "platform/swfkit/FSText.h"

#include <cstring>

namespace
{
    // Publishing measures at a fixed 96 dpi, so one document gives the same
    // bytes on every machine.
    const double kPublishPixelsPerInch = 96.0;
    const int kTwipsPerPixel = 20;
    const char* const kVariablePrefix = "_root.";
    // SWF 4 players know slash paths only: "/:" names a variable of the root.
    const char* const kSlashVariablePrefix = "/:";
    const int kFirstVersionWithDotPaths = 5;
}

namespace
{
    // A text's font first (it only defines itself), then the text as any shape.
    void DefineFontAndPlace(zoSwfShape& text, const std::shared_ptr<zoSwfFont>& font, SwfTagList& tags,
                            zoSwfMovie& movie, int nesting)
    {
        if (font)
            font->DefineAndPlace(tags, movie, nesting);
        // The qualified name bypasses virtual dispatch; a plain call would land in the text's own
        // override, which calls this helper again without end.
        text.zoSwfShape::DefineAndPlace(tags, movie, nesting);
    }
}

// At 96 dpi a pixel is 0.75 points, so 12 points give 12 / 0.75 = 16 pixels.
int PublishPointsToPixels(int points)
{
    return zowx::geom::RoundToInt(points / zowx::PointsPerPixelForPpi(kPublishPixelsPerInch));
}

zoSwfText::zoSwfText(const wxString& text, std::shared_ptr<zoSwfFont> font) : zoSwfShape(0, 0, 0, 0)
{
    SetText(text, std::move(font));
}

// Characters without a glyph add no width, and a null font leaves both sides of the bounds at 0.
// With advances summing to 500 and a 12-point font (16 pixels), the bounds become 1000 by 2 x 20 x
// 16 = 640.
void zoSwfText::SetText(const wxString& text, std::shared_ptr<zoSwfFont> font)
{
    m_text = text;
    m_font = std::move(font);
    int advances = 0;
    for (wxUniChar c : m_text)
    {
        const int index = m_font ? m_font->FindGlyph(static_cast<int>(c.GetValue())) : -1;
        if (index >= 0)
            advances += m_font->GetGlyphAdvance(index);
    }
    const int size = m_font ? m_font->GetSize() : 0;
    m_bounds = transform::FSBounds(0, 0, 2 * advances, 2 * kTwipsPerPixel * PublishPointsToPixels(size));
}

void zoSwfText::Define(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    // Leaves m_defined false, so a text that is given a font later can still be defined.
    if (!m_font)
        return;
    m_font->Define(tags, movie, nesting);
    if (m_defined)
        return;
    std::vector<transform::FSCharacter> characters;
    for (wxUniChar c : m_text)
    {
        const int index = m_font->FindGlyph(static_cast<int>(c.GetValue()));
        // Skips the same characters as SetText, so the records' advances match the sum behind the
        // bounds.
        if (index >= 0)
            characters.emplace_back(index & 0xFFFF, m_font->GetGlyphAdvance(index));
    }
    std::vector<transform::FSText> records;
    records.emplace_back(m_font->GetIdentifier(), m_fillColour, m_font->GetSize() * kTwipsPerPixel, characters);
    const int identifier = AssignIdentifier(movie);
    tags.push_back(std::make_shared<transform::FSDefineText2>(identifier, m_bounds, transform::FSCoordTransform(),
                                                              std::move(records)));
    m_defined = true;
}

void zoSwfText::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    DefineFontAndPlace(*this, m_font, tags, movie, nesting);
}

// Copies the bounds as they are now; a later SetText does not reach the hit shape. The clip depth
// is set to 0 so that the rectangle does not act as a mask.
std::shared_ptr<zoSwfObject> zoSwfText::CreateHitShape()
{
    auto hit = std::make_shared<zoSwfRectangle>(m_bounds.minX, m_bounds.minY, m_bounds.maxX, m_bounds.maxY);
    hit->SetDepth(m_depth);
    hit->SetClipDepth(0);
    hit->SetNoPlace(m_noPlace);
    hit->SetMatrix(m_matrix);
    return hit;
}

zoSwfDynamicText::zoSwfDynamicText(int width, int height, std::shared_ptr<zoSwfFont> font)
    : zoSwfShape(0, 0, width, height), m_font(std::move(font))
{
}

void zoSwfDynamicText::SetFitBox(double width, double height)
{
    const double box[3] = {0.0, width, height};
    static_assert(sizeof box == sizeof m_layout, "the layout holds three doubles");
    // Three 8-byte doubles fill the six 4-byte values exactly. Copying bytes avoids reading
    // integers through a double pointer, so whoever reads the box must copy it back in the same
    // order.
    std::memcpy(m_layout.data(), box, sizeof box);
}

// For a variable named score, version 4 gives "/:score" and version 5 gives "_root.score".
std::string zoSwfDynamicText::GetVariablePath(int swfVersion) const
{
    const char* const prefix = swfVersion < kFirstVersionWithDotPaths ? kSlashVariablePrefix : kVariablePrefix;
    return prefix + ToSevenBitText(m_variableName);
}

void zoSwfDynamicText::Define(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (m_font)
        m_font->Define(tags, movie, nesting);
    if (m_defined)
        return;
    // The root's version decides the path form, so a field in a nested movie addresses its
    // variable like one in the root.
    auto field = std::make_shared<transform::FSDefineEditText>(AssignIdentifier(movie), m_bounds,
                                                               GetVariablePath(movie.GetRootSwfVersion()));
    field->setWordWrapped(false);
    field->setMultiline(true);
    field->setPassword(false);
    field->setReadOnly(true);
    field->setColor(m_fillColour);
    // Unlike a static text, a field without a font is still written, only with no font set.
    if (m_font)
        field->setFont(m_font->GetIdentifier(), m_font->GetSize() * kTwipsPerPixel);
    field->setAutoSize(true);
    field->setSelectable(false);
    field->setBordered(false);
    field->setHtml(false);
    field->setEmbedded(false);
    tags.push_back(field);
    m_defined = true;
}

void zoSwfDynamicText::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    DefineFontAndPlace(*this, m_font, tags, movie, nesting);
}
