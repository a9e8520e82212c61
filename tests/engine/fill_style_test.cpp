// Colours and fill styles made from the document's colour objects.
#include "EngineTestSupport.h"

#include "engine/FillStyle.h"

using namespace NImageBuilder;

namespace {

// The property store takes an int, so a packed value with its top bit set, such as 0xFF0000FF,
// goes in as a negative number. The bits stay the same.
std::shared_ptr<CZoColorSolid> Solid(std::uint32_t packed)
{
    auto colour = CZoColorSolid::Create();
    colour->SetInt(NPropId::kColor, static_cast<int>(packed));
    return colour;
}

std::shared_ptr<CZoColorUnit> Stop(double position, std::uint32_t packed)
{
    auto stop = CZoColorUnit::Create();
    stop->SetDouble(NPropId::kStopPosition, position);
    stop->SetInt(NPropId::kColor, static_cast<int>(packed));
    return stop;
}

CColour SolidColourOf(const std::shared_ptr<CFillStyle>& fill)
{
    auto* solid = dynamic_cast<CFillStyleSolid*>(fill.get());
    // EXPECT_NE records a failure but does not return, so the next line must cope with null. The
    // stand-by colour (1, 2, 3, 4) matches none of the colours that the callers expect.
    EXPECT_NE(solid, nullptr);
    return solid ? solid->GetColour() : CColour(1, 2, 3, 4);
}

} // namespace

TEST(ColourTest, ConstructionClampsAndPackedIntegersPutRedLow)
{
    EXPECT_EQ(CColour(), CColour(255, 255, 255, 255));
    // Out-of-range channels are clamped, not wrapped: -5 becomes 0 and 300 becomes 255. An alpha
    // that is left out means 255.
    EXPECT_EQ(CColour(-5, 300, 7), CColour(0, 255, 7, 255));
    // The lowest byte is red: 0x80332211 splits into red 0x11, green 0x22, blue 0x33 and alpha
    // 0x80.
    EXPECT_EQ(CColour::FromPacked(0x80332211), CColour(0x11, 0x22, 0x33, 0x80));
    // The opaque variant ignores the top byte, so both 0x00 here and 0x7F below end as 255.
    EXPECT_EQ(CColour::FromPackedOpaque(0x00332211), CColour(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(CColour::FromPackedOpaque(0x7F332211).GetAlpha(), 255);
    EXPECT_EQ(CColour(0x11, 0x22, 0x33, 0x80).Pack(), 0x80332211u);
    EXPECT_EQ(CColour(wxColour(1, 2, 3)), CColour(1, 2, 3, 255));
    const wxZO3DColor c = CColour(255, 0, 51, 255).To3DColor();
    EXPECT_FLOAT_EQ(c.GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(c.GetBlue(), 51 * 0.003921568859368563f);
    EXPECT_EQ(CColour(1, 2, 3, 4).ToFSColor(), transform::FSColor(1, 2, 3, 4));
}

TEST(ColourTest, AlphaProductsRoundToTheNearestByte)
{
    const struct
    {
        int alpha;
        double factor;
        // Halves round up: 255 x 0.5 = 127.5 gives 128 and 1 x 0.5 gives 1. Products outside the
        // byte range clamp, so 200 x 2.0 = 400 gives 255 and a negative product gives 0.
        int expected;
    } cases[] = {{255, 0.5, 128}, {1, 0.5, 1}, {3, 0.5, 2}, {200, 2.0, 255}, {200, -1.0, 0}, {100, 0.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ((CColour(9, 9, 9, c.alpha) * c.factor).GetAlpha(), c.expected) << c.alpha << " x " << c.factor;
        // The factor may stand on either side, and it scales alpha alone: red stays 9.
        EXPECT_EQ((c.factor * CColour(9, 9, 9, c.alpha)).GetRed(), 9);
    }
    // NaN fails every ordered comparison, so a plain clamp could let it through to the byte
    // conversion. It has to come out as 0.
    EXPECT_EQ(RoundToByte(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FillStyleTest, FillsFromColourObjects)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    const CInfo context = doc.Context(0);

    // A zero top byte is kept as alpha 0 here, not taken as opaque. A null colour object, two
    // lines below, gives the default opaque white.
    EXPECT_EQ(SolidColourOf(CreateFillStyle(Solid(0x00FFFFFF), rect, context)).GetAlpha(), 0);
    EXPECT_EQ(SolidColourOf(CreateFillStyle(Solid(0xFF0000FF), rect, context)), CColour(255, 0, 0, 255));
    EXPECT_EQ(SolidColourOf(CreateFillStyle(nullptr, rect, context)), CColour());

    // The item's alpha runs up to 255, so 127.5 is a factor of 0.5. The opaque red then gets 255 x
    // 0.5 = 127.5, rounded to 128.
    rect->SetDouble(NPropId::kAlpha, 127.5);
    const auto faded = CreateFillStyle(Solid(0xFF0000FF), rect, context, 3.0);
    EXPECT_EQ(SolidColourOf(faded).GetAlpha(), 128);
    EXPECT_EQ(faded->GetStrokeWidth(), 3.0);
}

TEST(FillStyleTest, GradientsKeepTheirStopsInOrderAndTheAngleInRadians)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    const CInfo context = doc.Context(0);
    auto linear = CZoColorGradL::Create();
    linear->SetDouble(NPropId::kRotation, 90);
    // The stops go in with falling positions, 1.0 before 0.25. Index 1 must still give 0.25 below,
    // which shows that they are not sorted.
    linear->AppendStop(Stop(1.0, 0xFF00FF00));
    linear->AppendStop(Stop(0.25, 0x80FF0000));
    const auto fill = CreateFillStyle(linear, rect, context, 2.0);
    auto* gradient = dynamic_cast<CFillStyleGradL*>(fill.get());
    ASSERT_NE(gradient, nullptr);
    EXPECT_DOUBLE_EQ(gradient->GetAngle(), 1.5707963267948966);
    EXPECT_EQ(gradient->GetStrokeWidth(), 2.0);
    ASSERT_EQ(GetStopCount(*gradient), 2);
    CColour colour;
    double position = -1;
    EXPECT_TRUE(GetStop(1, *gradient, colour, position));
    EXPECT_EQ(position, 0.25);
    EXPECT_EQ(colour, CColour(0, 0, 255, 0x80));
    CColour untouched(1, 2, 3, 4);
    // Index 2 is one past the last stop: the call returns false and leaves the caller's colour as
    // it was.
    EXPECT_FALSE(GetStop(2, *gradient, untouched, position));
    EXPECT_EQ(untouched, CColour(1, 2, 3, 4));

    // A gradient with one stop or none is still built as a gradient. Code that reads the stops
    // must therefore not count on two.
    auto one = CZoColorGradC::Create();
    one->AppendStop(Stop(0.5, 0xFF000000));
    const auto single = std::dynamic_pointer_cast<CFillStyleGradC>(CreateFillStyle(one, rect, context));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(GetStopCount(*single), 1);
    const auto none =
        std::dynamic_pointer_cast<CFillStyleGradC>(CreateFillStyle(CZoColorGradC::Create(), rect, context));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GetStopCount(*none), 0);
}

TEST(FillStyleTest, AlphaMultipliesEveryStopAndClonesAreIndependent)
{
    auto fill = MakeLinearGradient(CColour(1, 2, 3, 255), CColour(4, 5, 6, 1), 0.5);
    // The clone is taken before the multiplication, so its first stop must keep alpha 255 while
    // the original drops to 128. The second stop stays at 1 because 0.5 rounds up.
    auto copy = fill->Clone();
    *fill *= 0.5;
    const auto& stops = dynamic_cast<CFillStyleGrad&>(*fill).GetStops();
    EXPECT_EQ(stops[0].colour.GetAlpha(), 128);
    EXPECT_EQ(stops[1].colour.GetAlpha(), 1);
    const auto& copied = dynamic_cast<CFillStyleGradL&>(*copy);
    EXPECT_EQ(copied.GetStops()[0].colour.GetAlpha(), 255);
    EXPECT_EQ(copied.GetAngle(), 0.5);

    auto solid = MakeSolidFill(CColour(1, 2, 3), 7.0);
    auto solidCopy = solid->Clone();
    *solid *= 0.0;
    EXPECT_EQ(SolidColourOf(solidCopy).GetAlpha(), 255);
    EXPECT_EQ(solidCopy->GetStrokeWidth(), 7.0);
    // Plain auto copies the gradient out. A reference would dangle after this line, because the
    // pointer returned by MakeCircularGradient is a temporary.
    const auto circular = dynamic_cast<CFillStyleGradC&>(*MakeCircularGradient(CColour(), CColour(0, 0, 0)));
    EXPECT_EQ(circular.GetStops()[1].position, 1.0);
}
