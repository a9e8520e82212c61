// Content digests, export objects and export records of primitives.
#include "EngineTestSupport.h"

#include "engine/DigestWriter.h"
#include "engine/ExportContext.h"
#include "engine/PrimitiveKinds.h"
#include "engine/ShapeConstruction.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoScriptUnitRecords.h"
#include "swfexport/objects/SItemExportState.h"
#include "swfexport/objects/zoSwfBitmap.h"
#include "swfexport/objects/zoSwfFont.h"
#include "swfexport/objects/zoSwfShape.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfText.h"

#include <cmath>
#include <limits>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Lets a test spell out the bytes that a digest is fed. Two digits make a byte, a single digit
// left at the end is dropped, and text that is not hex makes std::stoi throw.
wxString ShaOfHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    SSha256Context context;
    Sha256Init(context);
    Sha256Update(context, bytes.data(), bytes.size());
    Sha256Final(context);
    return Sha256ToHexString(context);
}

// The oval is made without an item or a calculation behind it, so its radii and fill are just what
// the test sets.
std::shared_ptr<COval> Oval(double rx, double ry, const CColour& colour)
{
    auto oval = std::make_shared<COval>(nullptr, nullptr);
    oval->SetRadii(CPointF(rx, ry));
    oval->SetFillStyle(MakeSolidFill(colour));
    return oval;
}

// The result is dereferenced unchecked, so the primitive must be of a kind that yields a digest.
wxString DigestOf(const CPrimitive::TPtr& primitive)
{
    return *primitive->GetShapeDigest();
}

// The absolute points of a polygon's edges, in twips.
std::vector<SSwfPoint> PointsOf(const zoSwfPolygon& polygon)
{
    std::vector<SSwfPoint> points;
    SSwfPoint at;
    // A move carries an absolute position and every other edge an offset from the point before. A
    // move to (20, 0) followed by (20, 0) gives (20, 0) and (40, 0). Edges are taken as straight
    // lines, so this suits polygons only.
    for (const auto& edge : polygon.GetEdges()) {
        if (edge.kind == zoSwfPolygon::kMoveTo)
            at = SSwfPoint{edge.a, edge.b};
        else
            at = SSwfPoint{at.x + edge.a, at.y + edge.b};
        points.push_back(at);
    }
    return points;
}

std::shared_ptr<CZoScriptUnit> Script(int trigger, int action)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kActionKind, action);
    return unit;
}

} // namespace

// Expected values are literals or hashes of spelled-out bytes, so a change in the byte layout
// fails here even where tests that compare two primitives would still pass.
TEST(DigestTest, GoldenDigestsOfTheSimpleKinds)
{
    EXPECT_EQ(DigestOf(std::make_shared<CSound>(nullptr)),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(DigestOf(CreateNullPrimitive()), "67abdd721024f0ff4e0b3f4c2fc13bc5bad42d0b7851d456d88d203d15aaa450");
    EXPECT_EQ(DigestOf(CreateNullPrimitive()), ShaOfHex("01000000"));
    const auto oval = Oval(50, 25, CColour(255, 0, 0, 255));
    // The end of a mask feeds its tag alone; nothing of the oval it was made with goes in.
    EXPECT_EQ(DigestOf(std::make_shared<CEndOfMask>(oval)), ShaOfHex("02000000"));
    // The tag 6 is followed by the radii as little-endian floats (00004842 is 50, 0000c841 is 25),
    // a zero word, and the colour as red, green, blue and alpha bytes.
    EXPECT_EQ(DigestOf(oval), ShaOfHex("06000000" "00004842" "0000c841" "00000000" "ff0000ff"));
    EXPECT_EQ(DigestOf(oval), "e00cabb55dcc7631126d2a812109524a62796d889bdd1ec8c6d8292123f507f5");
    // Kinds can share a digest: an empty polyline and a sound give the same one, so a digest alone
    // does not tell the kind.
    EXPECT_EQ(DigestOf(std::make_shared<CPolyLine>(nullptr, nullptr)), DigestOf(std::make_shared<CSound>(nullptr)));

    // A convex polygon: tag 3, no scripts, float count, float points, fill.
    auto polygon = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    polygon->AddPoint(CPointF(1, 2), kPointVertex);
    polygon->SetFillStyle(MakeSolidFill(CColour(1, 2, 3, 4)));
    EXPECT_EQ(DigestOf(polygon), ShaOfHex("03000000" "0000803f" "0000803f" "00000040" "00000000" "01020304"));

    // Twenty points take more than one block of floats: (i, 2i + 0.5).
    auto many = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    for (int i = 0; i < 20; ++i)
        many->AddPoint(CPointF(i, 2 * i + 0.5), kPointVertex);
    many->SetFillStyle(MakeSolidFill(CColour(1, 2, 3, 4)));
    // After the tag come the count as a float (0000a041 is 20) and forty coordinates, beginning
    // with 0 and 0.5. With the zero word and the colour that makes 176 bytes, so the input also
    // runs over several 64-byte blocks of SHA-256.
    EXPECT_EQ(DigestOf(many), ShaOfHex("030000000000a041000000000000003f0000803f000020400000004000009040"
                                       "000040400000d04000008040000008410000a040000028410000c04000004841"
                                       "0000e0400000684100000041000084410000104100009441000020410000a441"
                                       "000030410000b441000040410000c441000050410000d441000060410000e441"
                                       "000070410000f44100008041000002420000884100000a420000904100001242"
                                       "0000984100001a42" "00000000" "01020304"));
}

// Two ovals start out differing only in their centres. Then one property of the second is changed
// at a time and set back before the next, so that each difference has a single cause.
TEST(DigestTest, DefinitionChangesChangeTheDigestPlacementDoesNot)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto a = doc.Add<CZoOvalItem>(10, 10, 60, 40);
    auto b = doc.Add<CZoOvalItem>(150, 90, 60, 40);
    for (const auto& item : {a, b}) {
        item->SetSingleColor(static_cast<int>(0xFF0000FFu));
        item->SetDouble(NPropId::kEdgeWidth, 0);
    }
    // Rotation and centre belong to the placement, which is exported in the record's transform and
    // so must stay out of the digest.
    b->SetRotation(0.7);
    const wxString digest = DigestOf(CreateOvalPrimitive(a, context));
    EXPECT_EQ(DigestOf(CreateOvalPrimitive(b, context)), digest) << "moved and turned";
    b->SetSingleColor(static_cast<int>(0xFF00FF00u));
    EXPECT_NE(DigestOf(CreateOvalPrimitive(b, context)), digest) << "colour";
    b->SetSingleColor(static_cast<int>(0xFF0000FFu));
    b->SetDouble(NPropId::kAlpha, 100);
    EXPECT_NE(DigestOf(CreateOvalPrimitive(b, context)), digest) << "alpha";
    // Alpha goes back to 255 before the script is added, or the old alpha would explain the
    // difference by itself.
    b->SetDouble(NPropId::kAlpha, 255);
    b->IZoScriptUnitOwner::InsertAt(0, Script(1, 2));
    EXPECT_NE(DigestOf(CreateOvalPrimitive(b, context)), digest) << "scripts";

    auto tileA = std::make_shared<CTileImage>(nullptr);
    auto tileB = std::make_shared<CTileImage>(nullptr);
    // Both tiles hold the same picture, which leaves the one pixel of tile height as the only
    // difference.
    const wxImage picture(4, 4);
    tileA->SetImage(picture);
    tileB->SetImage(picture);
    tileA->SetTileArea(CPointF(10, 10));
    tileB->SetTileArea(CPointF(10, 11));
    EXPECT_NE(DigestOf(tileA), DigestOf(tileB)) << "tile area";

    auto textA = std::make_shared<CDynamicText>(nullptr);
    auto textB = std::make_shared<CDynamicText>(nullptr);
    // The other text keeps its default size, so this check relies on that default not being 13.
    textB->SetSize(13);
    EXPECT_NE(DigestOf(textA), DigestOf(textB)) << "text size";

    auto stripA = std::make_shared<CLineStrip>(nullptr, nullptr);
    auto stripB = std::make_shared<CLineStrip>(nullptr, nullptr);
    // The line width travels in the fill style, as the second argument of MakeSolidFill. The
    // colours are equal here, so the width alone must change the digest.
    stripA->SetFillStyle(MakeSolidFill(CColour(), 2.0));
    stripB->SetFillStyle(MakeSolidFill(CColour(), 3.0));
    EXPECT_NE(DigestOf(stripA), DigestOf(stripB)) << "line width";
}

TEST(DigestTest, EachPictureIsHashedOncePerExport)
{
    CExportContext context;
    const wxImage picture(8, 4);
    auto first = std::make_shared<CImage>(nullptr);
    auto second = std::make_shared<CImage>(nullptr);
    first->SetImage(picture);
    second->SetImage(picture);
    // The context has to be set before the digest is asked for, because computing the digest is
    // what enters the picture in the cache. Both primitives show the same wxImage, so the second
    // finds the first one's entry and the count stays at 1.
    first->SetExportContext(&context);
    second->SetExportContext(&context);
    EXPECT_EQ(DigestOf(first), DigestOf(second));
    EXPECT_EQ(context.GetCachedImageCount(), 1u);
    EXPECT_EQ(*context.FindCachedObject(picture), *ComputeImageDigest(picture));
    // A picture of no size has no digest of its own, and the caller gets an empty result, not the
    // hash of nothing.
    EXPECT_FALSE(ComputeImageDigest(wxImage(0, 0)));
    auto empty = std::make_shared<CImage>(nullptr);
    empty->SetExportContext(&context);
    EXPECT_EQ(DigestOf(empty), ShaOfHex("09000000")) << "a picture without pixels feeds its tag only";

    auto clipA = CZoMovieClip::Create(), clipB = CZoMovieClip::Create();
    // Ids go by the object, not by its content: the same clip gets the same id on each request,
    // while two newly made clips get different ones.
    EXPECT_EQ(context.GetLibraryObjectId(clipA), context.GetLibraryObjectId(clipA));
    EXPECT_NE(context.GetLibraryObjectId(clipA), context.GetLibraryObjectId(clipB));
}

TEST(DigestTest, GradientRecordsTakeTheirRatioFromThePosition)
{
    auto oval = Oval(10, 10, CColour());
    CFillStyleGradC gradient;
    // The ratio is the position times 255 with the fraction cut off: 0.5 gives 127.5 and so 127.
    // Positions outside 0 to 1 are held at the ends, so 2.0 gives 255 and -1.0 gives 0, and the
    // records keep the order of the stops.
    gradient.GetStops() = {{0.0, CColour()}, {0.5, CColour()}, {1.0, CColour()}, {2.0, CColour()}, {-1.0, CColour()}};
    std::vector<transform::FSGradient> records;
    oval->BuildGradientRecords(gradient, records);
    ASSERT_EQ(records.size(), 5u);
    const int expected[] = {0, 127, 255, 255, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(records[i].ratio, expected[i]) << i;
}

TEST(ExportTest, ShapesBecomePolygonsAndOvalsInTwips)
{
    // A twip is a twentieth of a pixel: 1.26 pixels are 25.2 twips, stored as 25.
    EXPECT_EQ(ToTwips(1.26), 25);
    EXPECT_EQ(ToTwips(-1.26), -25);
    // Converting a double that does not fit into an int is undefined in C++, so such values need
    // handling before the cast. NaN and infinity become 0, while finite values beyond the range
    // stop at the nearest limit.
    EXPECT_EQ(ToTwips(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToTwips(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(ToTwips(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(ToTwips(-1e300), std::numeric_limits<int>::min());

    std::shared_ptr<zoSwfObject> object;
    const auto oval = Oval(50, 25, CColour(255, 0, 0, 255));
    oval->BuildSwfObject(object, nullptr);
    const auto* swfOval = dynamic_cast<zoSwfOval*>(object.get());
    ASSERT_NE(swfOval, nullptr);
    // Bounds are in twips about the shape's own centre: a radius of 50 gives -1000 on the left and
    // a radius of 25 gives 500 at the bottom.
    EXPECT_EQ(swfOval->GetBounds().minX, -1000);
    EXPECT_EQ(swfOval->GetBounds().maxY, 500);
    EXPECT_EQ(swfOval->GetFillColor(), transform::FSColor(255, 0, 0, 255));

    auto strip = std::make_shared<CQStrip>(nullptr, nullptr);
    // A strip stores its two sides in turn, and joined in that order the points would zigzag. The
    // outline runs along one side and back along the other; (2, 10) becomes (40, 200) in twips.
    const CPointF entries[] = {{0, 0}, {0, 10}, {1, 0}, {1, 10}, {2, 0}, {2, 10}};  // a0 b0 a1 b1 a2 b2
    for (const auto& p : entries)
        strip->AddPoint(p, kPointVertex);
    strip->BuildSwfObject(object, nullptr);
    // The pointer is borrowed from object and is good only until the next BuildSwfObject call puts
    // another shape there.
    const auto* polygon = dynamic_cast<zoSwfPolygon*>(object.get());
    ASSERT_NE(polygon, nullptr);
    const std::vector<SSwfPoint> unfolded = {{0, 0}, {20, 0}, {40, 0}, {40, 200}, {20, 200}, {0, 200}, {0, 0}};
    EXPECT_EQ(PointsOf(*polygon), unfolded) << "a0 a1 a2 b2 b1 b0, closed";

    auto gradient = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    gradient->AddPoint(CPointF(-10, 0), kPointVertex);
    gradient->AddPoint(CPointF(10, 0), kPointVertex);
    gradient->AddPoint(CPointF(0, 5), kPointVertex);
    gradient->SetFillStyle(MakeLinearGradient(CColour(255, 0, 0), CColour(0, 0, 255), 0));
    gradient->BuildSwfObject(object, nullptr);
    EXPECT_EQ(dynamic_cast<zoSwfShape*>(object.get())->GetFillType(), NFillType::kLinearGradient);
    gradient->SetFillStyle(MakeCircularGradient(CColour(255, 0, 0), CColour(0, 0, 255)));
    gradient->BuildSwfObject(object, nullptr);
    EXPECT_EQ(dynamic_cast<zoSwfShape*>(object.get())->GetFillType(), NFillType::kRadialGradient);
    auto one = std::make_shared<CFillStyleGradC>();
    // A gradient with a single stop has nothing to blend, so its colour becomes the plain fill
    // colour, wherever the stop lies.
    one->GetStops() = {{0.3, CColour(1, 2, 3, 4)}};
    gradient->SetFillStyle(one);
    gradient->BuildSwfObject(object, nullptr);
    EXPECT_EQ(dynamic_cast<zoSwfShape*>(object.get())->GetFillColor(), transform::FSColor(1, 2, 3, 4));

    // The object still holds the last shape, so the null result shows that a primitive with
    // nothing to export clears it and does not leave the old one.
    std::make_shared<CPolyLine>(nullptr, nullptr)->BuildSwfObject(object, nullptr);
    EXPECT_EQ(object, nullptr);
    CreateNullPrimitive()->BuildSwfObject(object, nullptr);
    EXPECT_EQ(object, nullptr);
}

TEST(ExportTest, LinesAreExportedAsTheirFilledOutline)
{
    auto strip = std::make_shared<CLineStrip>(nullptr, nullptr);
    strip->AddPoint(CPointF(0, 0), kPointVertex);
    strip->AddPoint(CPointF(10, 0), kPointVertex);
    const std::vector<CPointF> ring = BuildThickLineOutline(*strip, 4);
    // A width of 4 puts the outline 2 to either side of the line. The ring goes out on one side,
    // comes back on the other and repeats its first point to close.
    const CPointF expected[] = {{0, 2}, {10, 2}, {10, -2}, {0, -2}, {0, 2}};
    ASSERT_EQ(ring.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_POINT_NEAR(ring[i], expected[i].x, expected[i].y, 1e-6) << i;
    strip->AddPoint(CPointF(10, 10), kPointVertex);
    // Each segment is a closed ring of five points and the joint adds five more, so three points
    // give 15.
    EXPECT_EQ(BuildThickLineOutline(*strip, 4).size(), 5u * 2u + 5u) << "two segments and one joint";

    // Widths of 0 and 150 are both replaced by 5 on export.
    for (double width : {0.0, 150.0}) {
        strip->SetFillStyle(MakeSolidFill(CColour(), width));
        EXPECT_EQ(strip->GetExportLineWidth(), 5.0) << width;
    }
    strip->SetFillStyle(MakeSolidFill(CColour(), 4));
    const wxString digest = DigestOf(strip);
    std::shared_ptr<zoSwfObject> object;
    // Building twice would show a strip that had swapped its points for the outline: the second
    // build would then outline an outline. The point count and the digest are compared afterwards
    // for the same reason.
    strip->BuildSwfObject(object, nullptr);
    strip->BuildSwfObject(object, nullptr);
    EXPECT_EQ(strip->GetPoints().size(), 3u) << "the strip keeps its own points";
    EXPECT_EQ(PointsOf(*dynamic_cast<zoSwfPolygon*>(object.get())).size() >= 15u, true);
    EXPECT_EQ(DigestOf(strip), digest);
    EXPECT_TRUE(BuildThickLineOutline(CLineStrip(nullptr, nullptr), 4).empty());
}

TEST(ExportTest, RecordsCarryPlacementScriptsAndNames)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto oval = doc.Add<CZoOvalItem>(100, 50, 60, 40);
    oval->SetDouble(NPropId::kEdgeWidth, 0);
    oval->IZoScriptUnitOwner::InsertAt(0, Script(1, 2));
    oval->SetString(NPropId::kInstanceName, "ball");
    // The primitive is made once, before the loop changes the item's instance kind. The differing
    // results show that the kind is read from the item when the record is filled, not when the
    // primitive is made.
    const auto primitive = CreateOvalPrimitive(oval, context);
    primitive->SetOptionA(true);
    const struct
    {
        int kind;
        bool named;
        const char* name;
    } cases[] = {{0, false, "ball"}, {1, true, "ball"}, {2, false, ""}};
    // Kind 0 passes the name on without marking the record as named, kind 1 does both, and kind 2
    // drops the name although the item still has it.
    for (const auto& c : cases) {
        oval->SetInt(NPropId::kInstanceKind, c.kind);
        auto record = std::make_shared<SItemExportState>();
        primitive->BuildSwfObject(record->object, doc.root);
        primitive->FillExportRecord(record);
        EXPECT_EQ(record->namedInstance, c.named) << c.kind;
        EXPECT_EQ(record->instanceName, c.name) << c.kind;
        EXPECT_EQ(record->object->GetInstanceName(), c.name) << c.kind;
        // The centre (100, 50) becomes (2000, 1000) twips in the last column. The scale stays 1,
        // because the size of 60 x 40 is part of the shape itself.
        EXPECT_FLOAT_EQ(record->transform.m[0][2], 2000.0f);
        EXPECT_FLOAT_EQ(record->transform.m[1][2], 1000.0f);
        EXPECT_FLOAT_EQ(record->transform.m[0][0], 1.0f);
        EXPECT_TRUE(record->optionA);
        ASSERT_TRUE(record->actions);
        ASSERT_EQ(record->actions->size(), 1u);
        EXPECT_NE(record->actions->at(0), oval->IZoScriptUnitOwner::GetAt(0)) << "a copy";
        EXPECT_EQ(record->actions->at(0)->GetInt(NPropId::kActionKind), 2);
    }
    // An item without scripts gets no action list at all, not an empty one
    // that the publisher would drop again.
    oval->IZoScriptUnitOwner::RemoveAt(0);
    // This record has no object, which filling it has to put up with. The item is still of kind 2
    // from the last round of the loop, so the name stays empty.
    auto plain = std::make_shared<SItemExportState>();
    primitive->FillExportRecord(plain);
    EXPECT_FALSE(plain->actions);
    EXPECT_EQ(plain->instanceName, "");

    auto dynamic = std::make_shared<CDynamicText>(nullptr);
    // The matrix is scaled, turned and then moved, so there is a rotation to lose. The record
    // keeps the place, 5 pixels as 100 twips, while the terms off the diagonal come out as zero.
    dynamic->GetMatrix().Scale(2, 3);
    dynamic->GetMatrix().Rotate(M_PI / 6);
    dynamic->GetMatrix().Translate(5, 6);
    auto record = std::make_shared<SItemExportState>();
    dynamic->FillExportRecord(record);
    EXPECT_NEAR(record->transform.m[0][1], 0.0f, 1e-6) << "no rotation";
    EXPECT_NEAR(record->transform.m[1][0], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(record->transform.m[0][2], 100.0f);

    auto image = std::make_shared<CImage>(nullptr);
    // The picture's opacity comes from the alpha of its fill colour; the white does not matter
    // here.
    image->SetFillStyle(MakeSolidFill(CColour(255, 255, 255, 77)));
    auto imageRecord = std::make_shared<SItemExportState>();
    image->FillExportRecord(imageRecord);
    EXPECT_EQ(imageRecord->alpha, 77);
    auto untouched = std::make_shared<SItemExportState>();
    // The 9 is a marker: primitives that export nothing must leave the record as they found it, so
    // it has to survive both calls.
    untouched->alpha = 9;
    CreateNullPrimitive()->FillExportRecord(untouched);
    std::make_shared<CPolyLine>(nullptr, nullptr)->FillExportRecord(untouched);
    EXPECT_EQ(untouched->alpha, 9);
    EXPECT_FALSE(untouched->optionA);
}

TEST(ExportTest, PicturesClipsVideosAndTextBecomeTheirObjects)
{
    STestDocument doc;
    // The quality is written straight into the number map, so that the reader meets values out of
    // range. It holds them to 0 to 100: 120 gives 100 and -5 gives 0.
    doc.root->GetNumberMap()[NPropId::kJpegQuality.GetId()] = 120;
    EXPECT_EQ(GetExportJpegQuality(doc.root), 100);
    doc.root->GetNumberMap()[NPropId::kJpegQuality.GetId()] = -5;
    EXPECT_EQ(GetExportJpegQuality(doc.root), 0);

    CExportContext context;
    auto letterA = CreateCharacterLetter('A', 20, true, false, "DejaVu Sans");
    auto letterB = CreateCharacterLetter('A', 20, true, false, "DejaVu Sans");
    auto other = CreateCharacterLetter('A', 20, true, false, "DejaVu Serif");
    std::shared_ptr<zoSwfObject> a, b, c;
    // Fonts are shared through the context, so all three letters need the same one before they are
    // built.
    for (const auto& letter : {letterA, letterB, other})
        letter->SetExportContext(&context);
    letterA->BuildSwfObject(a, doc.root);
    letterB->BuildSwfObject(b, doc.root);
    other->BuildSwfObject(c, doc.root);
    const auto* textA = dynamic_cast<zoSwfText*>(a.get());
    const auto* textB = dynamic_cast<zoSwfText*>(b.get());
    ASSERT_TRUE(textA && textB);
    EXPECT_EQ(textA->GetText(), "A");
    EXPECT_EQ(textA->GetFont(), textB->GetFont()) << "a font that holds the glyph serves again";
    EXPECT_GE(textA->GetFont()->FindGlyph('A'), 0);
    // Counted before the text field below is built, since that field uses a font as well.
    EXPECT_EQ(context.GetFonts().size(), 2u) << "another face, another font";

    auto field = std::make_shared<CDynamicText>(nullptr);
    field->SetVariableName("score");
    field->SetFieldSize(CPointF(100, 20));
    field->SetExportContext(&context);
    std::shared_ptr<zoSwfObject> object;
    field->BuildSwfObject(object, doc.root);
    const auto* dynamic = dynamic_cast<zoSwfDynamicText*>(object.get());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->GetVariableName(), "score");
    EXPECT_TRUE(dynamic->GetFont()->IsDeviceFont());

    auto image = std::make_shared<CImage>(nullptr);
    image->SetImage(wxImage(40, 20));
    // The negative factor mirrors the picture. The bitmap records how large it is shown, so only
    // the magnitude, 0.25, is kept.
    image->GetMatrix().Scale(0.5, -0.25);
    auto record = std::make_shared<SItemExportState>();
    image->BuildSwfObject(record->object, doc.root);
    image->FillExportRecord(record);
    const auto* bitmap = dynamic_cast<zoSwfBitmap*>(record->object.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FLOAT_EQ(bitmap->GetLargestHorizontalScale(), 0.5f);
    EXPECT_FLOAT_EQ(bitmap->GetLargestVerticalScale(), 0.25f);

    auto video = std::make_shared<CVideo>(CZoVideoItem::Create());
    // The object still holds the text field, so null here means that it was cleared. The pointer
    // taken from it above must not be used after this.
    video->BuildSwfObject(object, doc.root);
    EXPECT_EQ(object, nullptr) << "a video without bytes";
    // The clip item is newly made and has no clip set, yet it still gets an object, unlike the
    // video without bytes.
    auto clip = std::make_shared<CMovieClip>(CZoMovieClipItem::Create());
    clip->BuildSwfObject(object, doc.root);
    ASSERT_NE(dynamic_cast<zoSwfMovieClip*>(object.get()), nullptr);
}
