// The concrete primitive kinds and the functions that make them from items.
#include "EngineTestSupport.h"

#include "engine/PrimitiveKinds.h"
#include "foundation/base/ScreenAndColour.h"

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Each call appends one letter, so the nth call makes the letter that CreateLetterPrimitive finds
// at index n - 1. The size is 10 for every letter, while the tests vary code and position.
std::shared_ptr<CZoLetter> AddLetter(CZoTextItem& text, int code, double x)
{
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, code);
    letter->SetDouble(NPropId::kCenterX, x);
    letter->SetInt(NPropId::kLetterSize, 10);
    text.AppendLetter(letter);
    return letter;
}

} // namespace

// An editor context may hold a picture of fewer pixels than an export context does, but both must
// cover the same area of the scene. The 400 x 200 picture is shown at 100 x 50 around (300, 200),
// so its far corner belongs at 300 + 50 = 350 and 200 + 25 = 225.
TEST(PrimitiveKindsTest, ImageCoversTheSameAreaInTheEditorAndTheExport)
{
    STestDocument doc;
    auto image = doc.Add<CZoImageItem>(300, 200);
    image->SetImage(wxImage(400, 200));
    image->SetSize(CPointF(100, 50));
    image->AttachResources();
    const CInfo exportContext = doc.Context(0);
    CInfoForUI editorContext(doc.page, doc.root, doc.root, 0, CInfo::kEditorFrameLimit);
    const auto full = std::dynamic_pointer_cast<CImage>(CreateImagePrimitive(image, exportContext));
    const auto shown = std::dynamic_pointer_cast<CImage>(CreateImagePrimitive(image, editorContext));
    ASSERT_TRUE(full && shown);
    EXPECT_EQ(full->GetImage().GetWidth(), 400);
    // This stops the test if the editor's picture was not reduced, because two pictures of equal
    // size would make the comparisons below prove nothing.
    ASSERT_LT(shown->GetImage().GetWidth(), 400);
    const CPointF fullCorner = full->GetMatrix().Transform(CPointF(400, 200));
    EXPECT_POINT_NEAR(fullCorner, 350, 225, 1e-9) << "the picture is centred on the item";
    // The corner is given in the reduced picture's own pixels, so the two corners agree only if
    // the matrix scales up by as much as the picture was scaled down.
    const CPointF shownCorner =
        shown->GetMatrix().Transform(CPointF(shown->GetImage().GetWidth(), shown->GetImage().GetHeight()));
    EXPECT_POINT_NEAR(shownCorner, fullCorner.x, fullCorner.y, 1e-9);
    EXPECT_POINT_NEAR(shown->GetMatrix().Transform(CPointF(0, 0)), full->GetMatrix().Transform(CPointF(0, 0)).x,
                      full->GetMatrix().Transform(CPointF(0, 0)).y, 1e-9);
    EXPECT_FALSE(full->GetOptionA());
    // The setter may be called on an image but has no effect, unlike on the polyline at the end of
    // MaskMarkersSoundsTilesAndOvals.
    full->SetOptionA(true);
    EXPECT_FALSE(full->GetOptionA()) << "images keep no option A";
}

// White space yields no primitive, yet it still counts in the numbering: 'D' is the fifth letter
// and stays at index 4 although two blanks come before it.
TEST(PrimitiveKindsTest, TextLettersSkipWhiteSpaceAndKeepTheirNumbers)
{
    STestDocument doc;
    auto text = doc.Add<CZoTextItem>(0, 0);
    AddLetter(*text, 'A', 1);
    AddLetter(*text, 'B', 2);
    AddLetter(*text, ' ', 3);
    AddLetter(*text, 0x3000, 4);
    auto d = AddLetter(*text, 'D', 5);
    // The low byte of the stored colour is red, so 0x0000FF reads back as red 255. An alpha of
    // 127.5 is rounded up to 128.
    d->SetInt(NPropId::kLetterColor, 0x0000FF);
    d->SetDouble(NPropId::kAlpha, 127.5);
    d->SetInt(NPropId::kLetterStyle, 2);
    const CInfo context = doc.Context(0);
    EXPECT_EQ(CreateLetterPrimitive(text, context, 2), nullptr);
    EXPECT_EQ(CreateLetterPrimitive(text, context, 3), nullptr) << "ideographic space";
    // There are five letters, so index 9 is past the end and gives null instead of reading beyond
    // the list.
    EXPECT_EQ(CreateLetterPrimitive(text, context, 9), nullptr);
    const auto letter = std::dynamic_pointer_cast<CLetter>(CreateLetterPrimitive(text, context, 4));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->GetCharacter(), 'D');
    EXPECT_EQ(letter->GetMatrix().Get(0, 2), 5.0);
    EXPECT_EQ(ColourOfShape(*letter), CColour(255, 0, 0, 128));
    EXPECT_TRUE(letter->IsItalic() && !letter->IsBold());
    EXPECT_EQ(letter->GetSource(), text);
    // These include both ends of the ranges 0x09 to 0x0D and 0x2000 to 0x200A, where an off-by-one
    // in the comparison would show.
    for (int c : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000})
        EXPECT_TRUE(IsUnicodeWhiteSpace(c)) << c;
    // 0x08, 0x0E and 0x200B lie just outside those ranges. 0x200B, 0xFEFF and 0x180E have no width
    // of their own but are not white space in Unicode, so they must still make letters.
    for (int c : {0x08, 0x0E, 0x61, 0x200B, 0xFEFF, 0x180E})
        EXPECT_FALSE(IsUnicodeWhiteSpace(c)) << c;
}

TEST(PrimitiveKindsTest, LetterCharacterFontAndBox)
{
    CLetter letter(nullptr);
    EXPECT_EQ(letter.GetCharacter(), 32);
    // A character above 0xFFFF is reported by the first half of its UTF-16 pair: 0x1F600 - 0x10000
    // = 0xF600, whose upper ten bits are 0x3D, and 0xD800 + 0x3D = 0xD83D.
    letter.SetText(wxString(wxUniChar(0x1F600)));
    EXPECT_EQ(letter.GetCharacter(), 0xD83D);
    letter.SetCharacter('W');
    EXPECT_EQ(letter.GetText(), "W");
    letter.SetSize(10);
    // The point size checked next depends on this ratio: 10 pixels x 0.75 = 7.5 points, which
    // rounds to 8. At another resolution that number would be wrong, so the test stops here.
    ASSERT_DOUBLE_EQ(zowx::GetPointsPerPixel(), 0.75) << "headless runs measure at 96 dpi";
    EXPECT_EQ(letter.GetFontPointSize(), 8);
    letter.SetFace("DejaVu Sans");
    const wxZO3DFont font = letter.MakeFont();
    ASSERT_TRUE(font.IsOk());
    // Drawn at its own size, as the movie draws it, not at the 8 points' 11 pixels.
    EXPECT_EQ(font.GetPixelHeight(), 10);
    const wxSize extent = letter.GetTextExtent();
    EXPECT_GT(extent.GetWidth(), 0);
    EXPECT_GT(extent.GetHeight(), 0);
    letter.GetMatrix().Translate(100, 50);
    // The box matrix maps the unit square centred on the origin onto the text's extent. The
    // letter's own origin is the top left corner of that box, so (-0.5, -0.5) lands on the
    // translation.
    const auto box = letter.GetBoxMatrix();
    EXPECT_POINT_NEAR(box.Transform(CPointF(-0.5, -0.5)), 100, 50, 1e-9);
    EXPECT_POINT_NEAR(box.Transform(CPointF(0.5, 0.5)), 100 + extent.GetWidth(), 50 + extent.GetHeight(), 1e-9);
    const auto label = CreateLabelLetter("12", "MS UI Gothic");
    EXPECT_TRUE(label->IsBold());
    EXPECT_EQ(label->GetSize(), 20);
    EXPECT_EQ(label->GetSource(), nullptr);
}

// The clip is looked up when the source is set. A source that leads to no clip leaves the one
// found earlier in place.
TEST(PrimitiveKindsTest, ClipPrimitiveFindsItsClipThroughAMoveUnitAndKeepsItOtherwise)
{
    STestDocument doc;
    auto clip = doc.Add<CZoMovieClipItem>(0, 0);
    auto unit = AddMove(clip, 1, 2, CPointF(5, 5));
    CMovieClip primitive(nullptr);
    EXPECT_EQ(primitive.GetLibraryClip(), nullptr);
    primitive.SetSource(unit);
    EXPECT_EQ(primitive.GetLibraryClip(), clip->GetMovieClip());
    // The page leads to no clip, so the clip found through the move unit has to survive this call.
    primitive.SetSource(doc.page);
    EXPECT_EQ(primitive.GetLibraryClip(), clip->GetMovieClip());
    // The source is the page by now, so the clone can have the clip only by copying it from the
    // original.
    const auto copy = std::dynamic_pointer_cast<CMovieClip>(primitive.Clone());
    EXPECT_EQ(copy->GetLibraryClip(), clip->GetMovieClip());

    auto pad = doc.Add<CZoDrawingPadItem>(0, 0);
    CDrawingPad padPrimitive(pad);
    EXPECT_EQ(padPrimitive.GetLibraryPad(), pad->GetDrawingPad());
}

TEST(PrimitiveKindsTest, MaskMarkersSoundsTilesAndOvals)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    // There is no mask to end for a null primitive, so no marker is made.
    EXPECT_EQ(CreateEndOfMask(CreateNullPrimitive()), nullptr);
    auto oval = doc.Add<CZoOvalItem>(30, 40, 60, 20);
    const auto shape = CreateOvalPrimitive(oval, context);
    const auto marker = std::dynamic_pointer_cast<CEndOfMask>(CreateEndOfMask(shape));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetMaskShape(), shape);
    EXPECT_EQ(marker->GetSource(), nullptr);

    const auto o = std::dynamic_pointer_cast<COval>(shape);
    EXPECT_POINT_NEAR(o->GetRadii(), 30, 10, 0);
    EXPECT_POINT_NEAR(o->GetMatrix().Transform(CPointF(0, 0)), 30, 40, 1e-12);
    // An oval answers with its larger half axis, 60 / 2 = 30, whatever centre it is asked about. A
    // shape made of points measures from the given centre instead.
    EXPECT_EQ(o->GetRadius(CPointF(99, 99)), 30.0);
    // A quarter turn points along the y axis, where the oval reaches 20 / 2 = 10.
    EXPECT_NEAR(o->GetExtentAlong(M_PI / 2).second, 10, 1e-12);
    EXPECT_EQ(o->GetLocalBounds().size.x, 60.0);
    EXPECT_NE(o->GetFillStyle(), nullptr);

    auto sound = CZoSoundItem::Create();
    EXPECT_EQ(CreateSoundPrimitive(sound)->GetSource(), sound);
    auto tiles = doc.Add<CZoTileImageItem>(50, 50, 80, 40);
    tiles->SetImage(wxImage(8, 8));
    const auto tile = std::dynamic_pointer_cast<CTileImage>(CreateTileImagePrimitive(tiles, context));
    EXPECT_POINT_NEAR(tile->GetTileArea(), 80, 40, 0);
    // Tiles start at the top left corner and not at the item's centre: 50 - 80 / 2 = 10 and 50 -
    // 40 / 2 = 30.
    EXPECT_POINT_NEAR(tile->GetMatrix().Transform(CPointF(0, 0)), 10, 30, 1e-12);

    CPolyLine line(nullptr, nullptr);
    line.SetOptionA(true);
    EXPECT_TRUE(line.GetOptionA());
    // The polyline ignores the linked object it is given and goes on answering null.
    line.SetLinkedObject(oval);
    EXPECT_EQ(line.GetLinkedObject(), nullptr);
    // wxImage can load only formats whose handler is registered, so this comes before the icon is
    // asked for.
    wxInitAllImageHandlers();
    EXPECT_TRUE(CVideo(nullptr).GetIconImage().IsOk());
}
