// The effect path's records: contexts, recipes applied to primitives, masks.
#include "engine/PrimitiveKinds.h"
#include "engine/ShapeConstruction.h"
#include "engine/effects/EffectPass.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace NObjBuilder;
using NImageBuilder::CPrimitive;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
typedef wxZOEffectTypes::Recipe_t TRecipe;

// An effect built from a function of the context.
class CTestEffect : public wxZOEffect
{
public:
    // Tests pass a lambda as the effect's whole behaviour; Build hands it the context and the
    // record list and returns its result unchanged.
    typedef std::function<bool(const Context_t&, RecipeList&)> TBuild;
    explicit CTestEffect(TBuild build) : m_build(std::move(build)) {}
    const wchar_t* GetName() const override { return L"Test"; }
    int GetId() const override { return 1; }
    const int* GetValueIds() const override { return nullptr; }
    bool Build(const Context_t& context, RecipeList& recipes) const override { return m_build(context, recipes); }
    int GetKind() const override { return 3; }
    int GetCategory() const override { return 3; }
    bool ValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override { return false; }
    void DescribeParameters(ParamDescMap&, bool) const override {}

private:
    TBuild m_build;
};

// A 100 x 50 box at (320, 240) as a four-point shape, in its own frame.
CPrimitive::TPtr Box()
{
    // The corners lie around the origin and the matrix alone carries the position. That is why
    // later tests can read where a copy stands from Get(0, 2), the x shift, which is 320 for an
    // untouched box.
    auto box = NImageBuilder::CreatePolygonFromPoints({{-50, -25}, {50, -25}, {50, 25}, {-50, 25}});
    static_cast<NImageBuilder::CBasicShape&>(*box).SetMatrix(C2DMatrix(1, 0, 320, 0, 1, 240));
    return box;
}

const NImageBuilder::CBasicShape& Shape(const CPrimitive::TPtr& primitive)
{
    // Casting to a reference throws std::bad_cast when the primitive is not a basic shape, so a
    // wrong kind fails the test at once instead of being read as something else.
    return dynamic_cast<const NImageBuilder::CBasicShape&>(*primitive);
}

TEST(EffectPassContext, BoxGivesTheUnitSquareMatrix)
{
    // The matrix takes the square from -0.5 to 0.5 onto the box. For the corner (-0.5, -0.5) that
    // is 320 - 0.5 * 100 = 270 and 240 - 0.5 * 50 = 215, with the box's width and height on the
    // diagonal.
    const C2DMatrix m = ElementMatrix(Box());
    const CPointF corner = m.Transform(CPointF(-0.5, -0.5));
    EXPECT_NEAR(corner.x, 270, 1e-9);
    EXPECT_NEAR(corner.y, 215, 1e-9);
    EXPECT_NEAR(m.Get(0, 0), 100, 1e-9);
    EXPECT_NEAR(m.Get(1, 1), 50, 1e-9);
    auto item = CZoRectItem::Create();
    const TEffectContext context = BuildEffectContext(640, 480, Box(), item, nullptr, -1, 0, 5, 0);
    // With no length to divide by, progress must come out as exactly 0 and not as infinity or NaN.
    EXPECT_EQ(context.progress, 0.0) << "a unit of length 0";
    EXPECT_EQ(context.pageSize.width, 640);
    EXPECT_EQ(context.itemValues.count(0x2110), 1u);
    EXPECT_EQ(context.itemValues.count(0x2000), 0u) << "texts are left out";
}

TEST(EffectPassRecipes, PassWithoutRecordsHidesTheElement)
{
    // Returning true with no records is a valid answer meaning that nothing is drawn. The box goes
    // in as input and must not fall through to the output.
    CTestEffect effect([](const auto&, auto&) { return true; });
    TEffectContext context;
    TPrimitiveList out;
    TMaskStack masks;
    RunEffect(out, effect, context, 0, {Box()}, masks);
    EXPECT_TRUE(out.empty());
    // The pass number given to RunEffect is found in the caller's context afterwards.
    EXPECT_EQ(context.pass, 0);
}

// One input with two draw records gives two outputs in record order: the first moved and half
// transparent, the second with neither matrix nor alpha set, so it keeps its place and full
// opacity.
TEST(EffectPassRecipes, TwoDrawRecordsMakeIndependentCopies)
{
    CTestEffect effect([](const wxZOEffectTypes::Context_t& context, wxZOEffectTypes::RecipeList& recipes) {
        recipes.emplace_back();
        recipes.back().kind = kRecipeDraw;
        C2DMatrix moved = context.itemMatrix;
        // The shift is in page units, applied after the matrix's scale: x goes from 320 to 330,
        // not to 320 + 10 * 100.
        moved.Translate(10, 0);
        recipes.back().matrix = std::make_shared<C2DMatrix>(moved);
        recipes.back().alpha = 0.5;
        recipes.emplace_back();
        recipes.back().kind = kRecipeDraw;
        return true;
    });
    const CPrimitive::TPtr box = Box();
    TEffectContext context;
    // The effect starts from this matrix when it works out the moved one, so it has to be set
    // before RunEffect.
    context.itemMatrix = ElementMatrix(box);
    TPrimitiveList out;
    TMaskStack masks;
    RunEffect(out, effect, context, 0, {box}, masks);
    ASSERT_EQ(out.size(), 2u);
    // Neither output may share an object with the input or with the other, or the colour and
    // matrix of one record would show up in the other copy.
    EXPECT_NE(out[0], box);
    EXPECT_NE(out[0], out[1]);
    EXPECT_NEAR(Shape(out[0]).GetMatrix().Get(0, 2), 330, 1e-9);
    EXPECT_NEAR(Shape(out[1]).GetMatrix().Get(0, 2), 320, 1e-9);
    ASSERT_TRUE(Shape(out[1]).GetFillStyle()) << "a copy without fill gains a black one";
    auto fill0 = std::dynamic_pointer_cast<NImageBuilder::CFillStyleSolid>(Shape(out[0]).GetFillStyle());
    auto fill1 = std::dynamic_pointer_cast<NImageBuilder::CFillStyleSolid>(Shape(out[1]).GetFillStyle());
    ASSERT_TRUE(fill0 && fill1);
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(fill0->GetColour().GetAlpha(), 128);
    EXPECT_EQ(fill1->GetColour().GetAlpha(), 255);
    EXPECT_EQ(fill1->GetColour().GetRed(), 0);
    EXPECT_FALSE(Shape(box).GetFillStyle()) << "the input stays as built";
}

TEST(EffectPassRecipes, ShapeKindsColoursBlurAndLetters)
{
    const std::vector<CPointF> points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Makes a list of one record and leaves out points or matrix on request, so the cases below
    // can show which parts a kind cannot do without.
    auto recipesOf = [&](int kind, bool withPoints, bool withMatrix) {
        TRecipe recipe;
        recipe.kind = kind;
        if (withPoints)
            recipe.points = std::make_shared<std::vector<CPointF>>(points);
        if (withMatrix)
            recipe.matrix = std::make_shared<C2DMatrix>(2, 0, 5, 0, 2, 6);
        return wxZOEffectTypes::RecipeList{recipe};
    };
    const struct
    {
        int kind;
        const char* type;
    } shapes[] = {{kRecipeConvexPolygon, "polygon"}, {kRecipeQuadStrip, "strip"}, {kRecipeTriangleFan, "fan"}};
    // Each kind is run twice, with and without points. The output list is cleared in between
    // because ApplyRecipes appends to what is already there.
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.type);
        TPrimitiveList out;
        TMaskStack masks;
        ApplyRecipes(recipesOf(s.kind, true, true), {Box()}, out, TEffectContext(), masks);
        ASSERT_EQ(out.size(), 1u);
        // The x shift is 5, straight from the record; the 320 of the box passed as input has no
        // part in it.
        EXPECT_EQ(Shape(out[0]).GetMatrix().Get(0, 2), 5) << "the record's matrix itself";
        out.clear();
        ApplyRecipes(recipesOf(s.kind, false, true), {Box()}, out, TEffectContext(), masks);
        EXPECT_TRUE(out.empty()) << "no points, no shape";
    }
    EXPECT_TRUE(dynamic_cast<NImageBuilder::CQStrip*>(
        [&] {
            TPrimitiveList out;
            TMaskStack masks;
            // No input elements and no matrix: a strip is made from the record's points alone. If
            // nothing were made, at(0) would throw and the test would fail there.
            ApplyRecipes(recipesOf(kRecipeQuadStrip, true, false), {}, out, TEffectContext(), masks);
            return out.at(0);
        }().get()));

    // A letter needs its letter part and its matrix.
    auto letter = recipesOf(kRecipeLetter, false, true);
    letter[0].letter = std::make_shared<wxZOEffectTypes::LetterRecipe_t>();
    letter[0].letter->character = 'A';
    letter[0].letter->pointSize = 20;
    TPrimitiveList out;
    TMaskStack masks;
    ApplyRecipes(letter, {}, out, TEffectContext(), masks);
    ASSERT_EQ(out.size(), 1u);
    const auto* made = dynamic_cast<const NImageBuilder::CLetter*>(out[0].get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCharacter(), 'A');
    // The letter part stays and just the matrix goes, so the empty result below is due to the
    // missing matrix.
    letter[0].matrix.reset();
    out.clear();
    ApplyRecipes(letter, {}, out, TEffectContext(), masks);
    EXPECT_TRUE(out.empty());

    // Colours and blur.
    auto coloured = recipesOf(kRecipeDraw, false, false);
    coloured[0].fill = std::make_shared<wxZOEffectTypes::ColorRecipe_t>();
    // Red sits in the low byte: 0x0000FF must give a first stop with red 255, and 0x00FF00 a
    // second stop with green 255.
    coloured[0].fill->colors = {0x0000FF, 0x00FF00};
    coloured[0].fill->fillKind = kRecipeFillLinear;
    // Fill and blur are optional parts of a draw record and act on the copy. Setting a blur part
    // is enough for the copy's blur to be enabled.
    coloured[0].blur = std::make_shared<wxZOEffectTypes::BlurRecipe_t>();
    coloured[0].blur->blurX = 3;
    coloured[0].blur->passes = 2;
    out.clear();
    ApplyRecipes(coloured, {Box()}, out, TEffectContext(), masks);
    ASSERT_EQ(out.size(), 1u);
    auto gradient = std::dynamic_pointer_cast<NImageBuilder::CFillStyleGradL>(Shape(out[0]).GetFillStyle());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->GetStops().at(0).colour.GetRed(), 255) << "from colour 0";
    EXPECT_EQ(gradient->GetStops().at(1).colour.GetGreen(), 255) << "to colour 1";
    EXPECT_TRUE(Shape(out[0]).GetBlur().enabled);
    EXPECT_EQ(Shape(out[0]).GetBlur().x, 3);
}

TEST(EffectPassMasks, EndOfMaskClosesTheLastOpenMaskOnly)
{
    TRecipe end;
    end.kind = kRecipeEndMask;
    TPrimitiveList out;
    TMaskStack masks;
    // An end record draws nothing itself, so with an empty mask stack neither a marker nor the box
    // may appear.
    ApplyRecipes({end}, {Box()}, out, TEffectContext(), masks);
    EXPECT_TRUE(out.empty()) << "no mask open";

    TRecipe mask;
    mask.kind = kRecipeQuadStrip;
    mask.isMask = true;
    mask.maskOption = true;
    mask.points = std::make_shared<std::vector<CPointF>>(std::vector<CPointF>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // A mask record does two things: its shape joins the output and is pushed onto the stack.
    // After this call both hold two entries.
    ApplyRecipes({mask, mask}, {}, out, TEffectContext(), masks);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_TRUE(masks[0]->GetOptionA());
    // The marker is appended as out[2] and refers to the mask opened last, out[1]. The first mask,
    // out[0], remains on the stack.
    ApplyRecipes({end}, {}, out, TEffectContext(), masks);
    ASSERT_EQ(masks.size(), 1u);
    ASSERT_EQ(out.size(), 3u);
    const auto* closing = dynamic_cast<const NImageBuilder::CEndOfMask*>(out[2].get());
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->GetMaskShape().get(), out[1].get());

    // What is still open after the last pass is closed, last opened first.
    ApplyRecipes({mask}, {}, out, TEffectContext(), masks);
    TPrimitiveList output;
    auto owner = CZoRectItem::Create();
    SetSourceOnPrimitives(output, out, owner, masks);
    EXPECT_TRUE(masks.empty());
    // Four primitives were there already (mask, mask, marker, mask), and the two masks still open,
    // output[0] and output[3], add one marker each. The inner one comes first, which keeps the
    // masks properly nested.
    ASSERT_EQ(output.size(), 6u);
    EXPECT_EQ(dynamic_cast<const NImageBuilder::CEndOfMask&>(*output[4]).GetMaskShape().get(), output[3].get());
    EXPECT_EQ(dynamic_cast<const NImageBuilder::CEndOfMask&>(*output[5]).GetMaskShape().get(), output[0].get());
    EXPECT_EQ(output[0]->GetSource(), owner);
}

TEST(EffectPassMasks, CopiedEndMarkersFollowTheirCopiedMasks)
{
    const CPrimitive::TPtr mask = Box();
    const CPrimitive::TPtr end = NImageBuilder::CreateEndOfMask(mask);
    TRecipe draw;
    draw.kind = kRecipeDraw;
    TPrimitiveList out;
    TMaskStack masks;
    // A marker refers to its mask by pointer. Copying the list must redirect that pointer to the
    // copied mask, out[0]; otherwise the marker would close a shape that is not in the output.
    ApplyRecipes({draw}, {mask, Box(), end}, out, TEffectContext(), masks);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(dynamic_cast<const NImageBuilder::CEndOfMask&>(*out[2]).GetMaskShape().get(), out[0].get());
}

// The constructor puts the copy in the item's place and the destructor undoes it, so the item
// returns even when the scope is left by an exception.
TEST(EffectPassGuard, ReplacedItemComesBackWhenTheScopeThrows)
{
    auto page = CZoPage::Create();
    auto first = CZoRectItem::Create();
    auto item = CZoRectItem::Create();
    auto copy = CZoRectItem::Create();
    // An item in front puts the replaced one at position 1, so a guard that always worked on the
    // first place would be noticed.
    page->AppendItem(first);
    page->AppendItem(item);
    try {
        CScopedItemReplacement guard(page, item, copy);
        EXPECT_EQ(guard.GetPosition(), 1);
        EXPECT_EQ(page->GetItem(1), copy);
        throw std::runtime_error("build failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(page->GetItem(1), item);
    EXPECT_EQ(page->GetItemCount(), 2);
    // The copy left the page with the first guard, so there is nothing to replace here and the
    // guard has no position.
    CScopedItemReplacement absent(page, copy, item);
    EXPECT_FALSE(absent.GetPosition());
}

TEST(EffectPassSources, RunsOfEqualSourcesCountContributingChildren)
{
    auto a = CZoRectItem::Create();
    auto b = CZoRectItem::Create();
    auto make = [](const std::shared_ptr<CZoRectItem>& source) {
        auto p = Box();
        p->SetSource(source);
        return p;
    };
    // Neighbours with the same source form one run: a a, b, a makes three. The last a counts again
    // although its source was seen before, since just adjacent entries are compared.
    EXPECT_EQ(CountSourceRuns({make(a), make(a), make(b), make(a)}), 3);
    EXPECT_EQ(CountSourceRuns({}), 0);
}

} // namespace
