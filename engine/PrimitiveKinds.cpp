/*
 * Turns model items into drawable primitives and answers the geometry questions asked of letters
 * and ovals. A factory makes the shape with the item as its source, fills in its picture, letter
 * or radii, and for pictures and letters moves the local matrix before ApplyItemState runs. Clips
 * and pads look up their library object from the source, at construction and again on each source
 * change. A letter's measurements run from its pixel size through the font to the text extent and
 * then the box matrix.
 */
#include "engine/PrimitiveKinds.h"

#include "engine/BuildContext.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/ScreenAndColour.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "platform/fonts/fontservice.h"

#include <algorithm>
#include <cmath>

namespace NImageBuilder {

namespace {

const int kFirstHighSurrogate = 0xD800;
const int kFirstSupplementary = 0x10000;
const int kLabelSize = 20;

// The placement a clip or pad primitive's source stands for: the item, or
// the owner of a move unit.
template <class TPlacement>
std::shared_ptr<TPlacement> FindPlacement(const CZoObjTypes::CZoObjPtr& source)
{
    // The item itself is tried first, then the owner of a move unit. Null means neither fits, and
    // both callers then leave their stored clip or pad alone.
    if (auto placement = std::dynamic_pointer_cast<TPlacement>(source))
        return placement;
    if (const auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(source))
        return std::dynamic_pointer_cast<TPlacement>(unit->GetOwner());
    return nullptr;
}

std::u32string ToUtf32(const wxString& text)
{
    std::u32string out;
    for (wxUniChar c : text)
        out.push_back(static_cast<char32_t>(c.GetValue()));
    return out;
}

} // namespace

bool IsUnicodeWhiteSpace(int c)
{
    // U+00A0 counts as white space here, while 0 and the zero-width U+200B do not, so letters with
    // those codes still get a primitive.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// ---- Videos, clips and pads -------------------------------------------------------

CVideo::CVideo(const std::shared_ptr<CZoVideoItem>& item) : CBasicShape(item), m_item(item)
{
}

wxImage CVideo::GetIconImage() const
{
    // Fetched on the first call and shared by all videos; wxImage is reference counted, so
    // returning it by value copies no pixels.
    static const wxImage placeholder = GetVideoPlaceholderImage();
    return placeholder;
}

CMovieClip::CMovieClip(const TObjectPtr& item) : CBasicShape(item)
{
    // Needed here as well as in SetSource: while the base constructor runs, a virtual call cannot
    // reach this class's override.
    ResolveLibraryClip();
}

void CMovieClip::SetSource(const TObjectWeakPtr& source)
{
    // The base must store the source first, because ResolveLibraryClip reads it back through
    // GetSource.
    CBasicShape::SetSource(source);
    ResolveLibraryClip();
}

void CMovieClip::ResolveLibraryClip()
{
    // A placement that returns a null clip does clear m_clip; the old clip survives just when no
    // placement is found.
    if (const auto placement = FindPlacement<CZoMovieClipItem>(GetSource()))
        m_clip = placement->GetMovieClip();
}

CDrawingPad::CDrawingPad(const TObjectPtr& item) : CBasicShape(item)
{
    ResolveLibraryPad();
}

void CDrawingPad::SetSource(const TObjectWeakPtr& source)
{
    // Same order as for clips: ResolveLibraryPad reads the source that this call stores.
    CBasicShape::SetSource(source);
    ResolveLibraryPad();
}

void CDrawingPad::ResolveLibraryPad()
{
    if (const auto placement = FindPlacement<CZoDrawingPadItem>(GetSource()))
        m_pad = placement->GetDrawingPad();
}

// ---- Letters --------------------------------------------------------------------------

int CLetter::GetCharacter() const
{
    if (m_text.empty())
        return kNoCharacter;
    const int c = static_cast<int>(m_text[0].GetValue());
    if (c == 0)
        return kNoCharacter;
    // U+1F600 less 0x10000 is 0xF600, shifted right by 10 is 0x3D, which gives the high surrogate
    // 0xD83D. Such a character therefore does not survive being read here and passed back to
    // SetCharacter.
    if (c >= kFirstSupplementary)
        return kFirstHighSurrogate + ((c - kFirstSupplementary) >> 10);
    return c;
}

void CLetter::SetCharacter(int character)
{
    // Replaces the whole text, not just its first character.
    m_text = wxString(wxUniChar(static_cast<unsigned>(character)));
}

int CLetter::GetFontPointSize() const
{
    // At 0.75 points per pixel, size 21 is 15.75 and rounds to 16. MakeFont does not use this
    // rounded value.
    return zowx::geom::RoundToInt(zowx::GetPointsPerPixel() * m_size);
}

wxZO3DFont CLetter::MakeFont() const
{
    // The letter's own size in pixels, not the whole point size nearest to
    // it: the movie draws the letter's glyph at the size (its text height is
    // the size in twips), and a size that is no whole number of points would
    // otherwise show larger or smaller on the stage than in the movie.
    const int pixels = m_size;
    return wxZO3DFont::FromFamily(m_face, m_bold, m_italic, pixels);
}

wxSize CLetter::GetTextExtent() const
{
    const wxZO3DFont font = MakeFont();
    // Without a usable font the extent is empty, and GetBoxMatrix then scales by zero and flattens
    // the box to a point.
    if (!font.IsOk())
        return wxSize(0, 0);
    const NFonts::STextExtent extent = font.GetFace()->GetTextExtent(ToUtf32(m_text), font.GetPixelHeight());
    return wxSize(extent.width, extent.height);
}

CLetter::TMatrix CLetter::GetBoxMatrix() const
{
    const wxSize extent = GetTextExtent();
    // (-0.5, -0.5) -> (0, 0) and (0.5, 0.5) -> (width, height).
    TMatrix box;
    // The move must come before the scale: for width 80, x = 0.5 becomes 1 and then 80. In the
    // product below the box map is applied first, then the letter's own matrix.
    box.Translate(0.5, 0.5);
    box.Scale(extent.GetWidth(), extent.GetHeight());
    return GetMatrix() * box;
}

// ---- Ovals ------------------------------------------------------------------------------

zowx::geom::CRectF COval::GetLocalBounds() const
{
    // Corner and size, not two corners: radii (30, 20) give a box from (-30, -20) that is 60 wide
    // and 40 high.
    return zowx::geom::CRectF(TPoint(-m_radii.x, -m_radii.y), TPoint(2.0 * m_radii.x, 2.0 * m_radii.y));
}

CPolygonLikeShape::TExtent COval::GetExtentAlong(double angle) const
{
    // Half the width of the ellipse's shadow on a line at this angle, in radians, before the
    // shape's matrix. Radii (30, 20) give 30 at angle 0, 20 at a right angle and about 25.5 at 45
    // degrees.
    const double a = m_radii.y * std::sin(angle);
    const double b = m_radii.x * std::cos(angle);
    const double c = std::sqrt(a * a + b * b);
    return TExtent(-c, c);
}

double COval::GetRadius(const TPoint&) const
{
    // Radius of the circle about the oval's own centre that encloses it; the point passed in plays
    // no part.
    return std::max(std::fabs(m_radii.x), std::fabs(m_radii.y));
}

// ---- Creation ------------------------------------------------------------------------------

CPrimitive::TPtr CreateNullPrimitive()
{
    return std::make_shared<CNullPrimitive>();
}

CPrimitive::TPtr CreateEndOfMask(const CPrimitive::TPtr& primitive)
{
    const auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    // The marker shares the mask shape instead of copying it, and a clone of the marker still
    // points to the same shape until SetMaskShape is called.
    return shape ? std::make_shared<CEndOfMask>(shape) : nullptr;
}

CPrimitive::TPtr CreateSoundPrimitive(const CZoObjTypes::CZoObjPtr& item)
{
    return std::make_shared<CSound>(item);
}

CPrimitive::TPtr CreateVirtualSoundPrimitive(const CZoObjTypes::CZoObjPtr& item)
{
    return std::make_shared<CVirtualSound>(item);
}

// Pictures are drawn from (0, 0) to their size; the half-size move centres
// them on the item, as clips and pads are.
CPrimitive::TPtr CreateImagePrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    const auto image = std::dynamic_pointer_cast<CZoImageItem>(item);
    auto primitive = std::make_shared<CImage>(item);
    // An item of another kind still yields a primitive, but one without picture, centring or item
    // state.
    if (!image)
        return primitive;
    if (context.GetCtorFlag()) {
        primitive->SetImage(image->GetImage());
        const wxImage& full = primitive->GetImage();
        primitive->GetMatrix().Translate(-full.GetWidth() / 2.0, -full.GetHeight() / 2.0);
    } else {
        const wxImage full = image->GetImage();
        primitive->SetImage(image->GetResizedImage());
        const wxImage& copy = primitive->GetImage();
        primitive->GetMatrix().Translate(-copy.GetWidth() / 2.0, -copy.GetHeight() / 2.0);
        // A 400x200 picture with a 100x50 copy is moved by (-50, -25) and scaled by 4, so it
        // covers -200..200 by -100..100, as the full picture does in the other branch. An empty
        // copy skips the scale, which would divide by zero.
        if (copy.GetWidth() > 0 && copy.GetHeight() > 0)
            primitive->GetMatrix().Scale(double(full.GetWidth()) / copy.GetWidth(),
                                         double(full.GetHeight()) / copy.GetHeight());
    }
    primitive->ApplyItemState(item, context, kItemStateAll);
    return primitive;
}

CPrimitive::TPtr CreateTileImagePrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    auto primitive = std::make_shared<CTileImage>(item);
    if (const auto tile = std::dynamic_pointer_cast<CZoTileImageItem>(item))
        primitive->SetImage(tile->GetImage());
    // The area comes from the item's size in this context, not from the picture; an area of
    // 300x200 is centred by a move of (-150, -100).
    primitive->SetTileArea(GetSizeAt(context, item));
    primitive->GetMatrix().Translate(-primitive->GetTileArea().x / 2.0, -primitive->GetTileArea().y / 2.0);
    primitive->ApplyItemState(item, context, kItemStateAll);
    return primitive;
}

CPrimitive::TPtr CreateLetterPrimitive(const std::shared_ptr<CZoTextItem>& item, const CInfo& context, int index)
{
    const std::shared_ptr<CZoLetter> letter = item ? item->GetLetter(index) : nullptr;
    if (!letter)
        return nullptr;
    const int code = letter->GetInt(NPropId::kLetterCode);
    // Callers must accept null for an index that exists, since white space has nothing to draw.
    if (IsUnicodeWhiteSpace(code))
        return nullptr;
    // The source is the whole text item, so letters of one text share it.
    auto primitive = std::make_shared<CLetter>(item);
    primitive->SetCharacter(code);
    const int style = letter->GetInt(NPropId::kLetterStyle);
    primitive->SetFace(letter->GetString(NPropId::kLetterFont));
    // Bit 1 is bold and bit 2 italic, so style 3 is both.
    primitive->SetStyle((style & 1) != 0, (style & 2) != 0);
    primitive->SetSize(letter->GetInt(NPropId::kLetterSize));
    // Alpha is stored as 0 to 255 and becomes a factor: 255 leaves the colour as it is, 51
    // multiplies it by 0.2.
    const CColour colour = CColour::FromPackedOpaque(static_cast<std::uint32_t>(letter->GetInt(NPropId::kLetterColor))) *
                           (letter->GetDouble(NPropId::kAlpha) / 255.0);
    primitive->SetFillStyle(MakeSolidFill(colour));
    primitive->GetMatrix().Translate(letter->GetDouble(NPropId::kCenterX), letter->GetDouble(NPropId::kCenterY));
    primitive->ApplyItemState(item, context, kItemStateAll);
    return primitive;
}

std::shared_ptr<CLetter> CreateLabelLetter(const wxString& text, const wxString& face)
{
    // With no item behind it the label gets no item state, fill or position here; that is left to
    // the caller.
    auto letter = std::make_shared<CLetter>(nullptr);
    letter->SetText(text);
    letter->SetFace(face);
    letter->SetStyle(true, false);
    letter->SetSize(kLabelSize);
    return letter;
}

std::shared_ptr<CLetter> CreateCharacterLetter(int character, int size, bool bold, bool italic,
                                               const wxString& face)
{
    auto letter = std::make_shared<CLetter>(nullptr);
    letter->SetCharacter(character);
    letter->SetSize(size);
    letter->SetStyle(bold, italic);
    letter->SetFace(face);
    return letter;
}

CPrimitive::TPtr CreateOvalPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    auto oval = std::make_shared<COval>(item, &context);
    const zowx::geom::CPointF size = GetSizeAt(context, item);
    // The item's size is the full width and height, so 60x40 gives radii (30, 20).
    oval->SetRadii(zowx::geom::CPointF(size.x / 2.0, size.y / 2.0));
    SetShapeMatrixFromItem(item, context, *oval);
    oval->SetFillFromItem(item, context, 0);
    return oval;
}

} // namespace NImageBuilder
