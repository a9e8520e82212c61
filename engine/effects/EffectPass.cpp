/*
 * Turns the recipes that an effect builds for one element into drawable primitives.
 * BuildEffectContext collects the numeric properties, the progress and the element's matrix;
 * RunEffect has the effect build its recipes for one pass, and ApplyRecipes makes each into copies
 * of the input or new shapes in the pass output. SetSourceOnPrimitives moves that output to the
 * final list. The steps share the mask stack: a mask recipe pushes, an end-mask recipe pops, and
 * SetSourceOnPrimitives closes what is left.
 */
#include "engine/effects/EffectPass.h"

#include "engine/FillStyle.h"
#include "engine/PrimitiveKinds.h"
#include "engine/ShapeConstruction.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemOwner.h"
#include "model/props/PropTag.h"

#include <algorithm>
#include <map>

namespace NObjBuilder {

namespace {

using NImageBuilder::CBasicShape;
using NImageBuilder::CPrimitive;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
typedef wxZOEffectTypes::Recipe_t TRecipe;

// Black, fully opaque: the fill a target without any fill gets.
const std::uint32_t kDefaultFillColour = 0x000000;
// The number of points at which ElementMatrix takes a shape for a box.
const int kBoxPoints = 4;

// Only double, int and bool properties get in, all as numbers under their tag id; ids without a
// known tag are skipped. A null object adds nothing.
void AddNumericValues(const CZoObjTypes::CZoObjPtr& object, wxZOEffectTypes::ValueMap& values)
{
    if (!object)
        return;
    CZoObjTypes::TagIdSet ids;
    object->GetAllTags(ids);
    for (int id : ids) {
        const NPropId::CTagBase* tag = NPropId::GetTag(id);
        if (!tag)
            continue;
        const int type = tag->GetTypeCode();
        if (type == NPropId::kTypeDouble || type == NPropId::kTypeInt || type == NPropId::kTypeBool)
            values[id] = tag->GetNumber(object);
    }
}

// The affine map of (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5) onto p0, p1, p2.
C2DMatrix UnitSquareOnto(const CPointF& p0, const CPointF& p1, const CPointF& p2)
{
    const CPointF across(p1.x - p0.x, p1.y - p0.y);
    const CPointF down(p2.x - p1.x, p2.y - p1.y);
    // Half of each edge from p0 leads to the middle. For p0 (0, 0), p1 (100, 0), p2 (100, 50) the
    // edges are (100, 0) and (0, 50) and the centre is (50, 25), so (-0.5, -0.5) maps to (-50 +
    // 50, -25 + 25) = (0, 0), which is p0.
    const CPointF centre(p0.x + 0.5 * (across.x + down.x), p0.y + 0.5 * (across.y + down.y));
    return C2DMatrix(across.x, down.x, centre.x, across.y, down.y, centre.y);
}

// Copies of every input primitive; end-of-mask markers among them are
// linked to the copies of their masks.
std::vector<CPrimitive::TPtr> CopiesOf(const TPrimitiveList& input)
{
    std::vector<CPrimitive::TPtr> copies;
    std::map<const CPrimitive*, CPrimitive::TPtr> copyOf;
    for (const CPrimitive::TPtr& primitive : input) {
        if (!primitive)
            continue;
        copies.push_back(primitive->Clone());
        copyOf[primitive.get()] = copies.back();
    }
    // A second loop, because every copy must be in the map before a marker looks up its mask.
    // Without the relinking, a copied marker would still name the mask of the input. A mask that
    // is not part of the input has no copy and stays as it is.
    for (const CPrimitive::TPtr& copy : copies) {
        auto* end = dynamic_cast<NImageBuilder::CEndOfMask*>(copy.get());
        if (!end || !end->GetMaskShape())
            continue;
        const auto found = copyOf.find(end->GetMaskShape().get());
        if (found != copyOf.end())
            end->SetMaskShape(std::dynamic_pointer_cast<CBasicShape>(found->second));
    }
    return copies;
}

// Null when the kind is not handled or the list has too few colours, one for solid and two for a
// gradient; ApplyToShape then keeps the shape's own fill. Colours beyond those needed are ignored.
std::shared_ptr<NImageBuilder::CFillStyle> FillOfRecipe(const wxZOEffectTypes::ColorRecipe_t& colours)
{
    using NImageBuilder::CColour;
    const auto& list = colours.colors;
    switch (colours.fillKind) {
    case kRecipeFillSolid:
        if (!list.empty())
            return NImageBuilder::MakeSolidFill(CColour::FromPackedOpaque(list[0]));
        break;
    case kRecipeFillLinear:
        if (list.size() >= 2)
            return NImageBuilder::MakeLinearGradient(CColour::FromPackedOpaque(list[0]),
                                                     CColour::FromPackedOpaque(list[1]), colours.angle);
        break;
    case kRecipeFillCircular:
        if (list.size() >= 2)
            return NImageBuilder::MakeCircularGradient(CColour::FromPackedOpaque(list[0]),
                                                       CColour::FromPackedOpaque(list[1]));
        break;
    default:
        break;
    }
    return nullptr;
}

// The targets of a record by its kind.
std::vector<CPrimitive::TPtr> TargetsOf(const TRecipe& recipe, const TPrimitiveList& input, TMaskStack& masks)
{
    switch (recipe.kind) {
    case kRecipeDraw:
        return CopiesOf(input);
    case kRecipeEndMask: {
        // An end without an open mask yields no target. Otherwise it closes the mask pushed last,
        // so nested masks end in reverse order.
        if (masks.empty())
            return {};
        CPrimitive::TPtr end = NImageBuilder::CreateEndOfMask(masks.back());
        masks.pop_back();
        return {end};
    }
    case kRecipeConvexPolygon:
        return recipe.points ? std::vector<CPrimitive::TPtr>{NImageBuilder::CreatePolygonFromPoints(*recipe.points)}
                             : std::vector<CPrimitive::TPtr>{};
    case kRecipeQuadStrip:
        return recipe.points ? std::vector<CPrimitive::TPtr>{NImageBuilder::CreateQuadStripFromPoints(*recipe.points)}
                             : std::vector<CPrimitive::TPtr>{};
    case kRecipeTriangleFan:
        return recipe.points ? std::vector<CPrimitive::TPtr>{NImageBuilder::CreateFanFromPoints(*recipe.points)}
                             : std::vector<CPrimitive::TPtr>{};
    case kRecipeLetter: {
        // The letter record holds no position, so without a matrix nothing would place it.
        // Polygon, strip and fan records bring their own points and can do without one.
        if (!recipe.letter || !recipe.matrix)
            return {};
        const auto& letter = *recipe.letter;
        return {NImageBuilder::CreateCharacterLetter(letter.character, letter.pointSize, letter.bold, letter.italic,
                                                     letter.faceName)};
    }
    default:
        return {};
    }
}

// Transform, colours, blur and alpha of one target shape.
void ApplyToShape(CBasicShape& shape, const TRecipe& recipe, const C2DMatrix& inverseItem)
{
    if (recipe.matrix) {
        // A copy already has its place on the page. Read from the right, the product applies the
        // shape's own matrix, takes the item's placement away and applies the recipe's, so a
        // recipe matrix equal to the item matrix leaves the copy where it was. New shapes have no
        // earlier placement and take the recipe matrix alone.
        if (recipe.kind == kRecipeDraw)
            shape.SetTransformMatrix(*recipe.matrix * inverseItem * shape.GetMatrix());
        else
            shape.SetTransformMatrix(*recipe.matrix);
    }
    // The recipe's fill goes first, then the shape's own, then opaque black. The shape must end up
    // with some fill, as the alpha multiplication at the end dereferences it.
    std::shared_ptr<NImageBuilder::CFillStyle> fill = recipe.fill ? FillOfRecipe(*recipe.fill) : nullptr;
    if (fill)
        shape.SetFillStyle(fill);
    else if (!shape.GetFillStyle())
        shape.SetFillStyle(NImageBuilder::MakeSolidFill(NImageBuilder::CColour::FromPackedOpaque(kDefaultFillColour)));
    // Without a blur in the recipe, a copy keeps the blur it came with.
    if (recipe.blur) {
        NImageBuilder::SBlur blur;
        blur.enabled = true;
        blur.x = recipe.blur->blurX;
        blur.y = recipe.blur->blurY;
        blur.passes = recipe.blur->passes;
        shape.SetBlur(blur);
    }
    *shape.GetFillStyle() *= recipe.alpha;
}

} // namespace

CScopedItemReplacement::CScopedItemReplacement(const std::shared_ptr<CZoItemOwner>& owner,
                                               const std::shared_ptr<CZoItem>& replaced,
                                               const std::shared_ptr<CZoItem>& replacement)
    : m_owner(owner), m_replaced(replaced)
{
    if (!m_owner || !m_replaced || !replacement)
        return;
    // Tested as an optional, so an item at index 0 counts as found. It stays empty when the item
    // is not in the owner, and then neither constructor nor destructor changes anything.
    m_position = m_owner->FindItemIndex(m_replaced);
    if (m_position)
        m_owner->SetItem(*m_position, replacement);
}

CScopedItemReplacement::~CScopedItemReplacement()
{
    // Restores by the remembered index, so items must not be inserted or removed before it while
    // the replacement is in place.
    if (m_position)
        m_owner->SetItem(*m_position, m_replaced);
}

void FillEffectValues(const CZoObjTypes::CZoObjPtr& unit, TEffectContext& context,
                      const CZoObjTypes::CZoObjPtr& itemCopy)
{
    AddNumericValues(itemCopy, context.itemValues);
    AddNumericValues(unit, context.unitValues);
}

C2DMatrix ElementMatrix(const CPrimitive::TPtr& first)
{
    if (const auto* letter = dynamic_cast<const NImageBuilder::CLetter*>(first.get()))
        return letter->GetBoxMatrix();
    const auto* shape = dynamic_cast<const NImageBuilder::CManyPointsShape*>(first.get());
    // A null or otherwise shaped element gets the default matrix.
    if (!shape || shape->GetPoints().size() != kBoxPoints)
        return C2DMatrix();
    std::vector<CPointF> corners;
    for (const NImageBuilder::SShapePoint& point : shape->GetPoints())
        corners.push_back(shape->GetMatrix().Transform(point.anchor));
    // Three neighbouring corners fix the map, so the points must run in order around the box; the
    // fourth is not consulted.
    return C2DMatrix::FromPSR(UnitSquareOnto(corners[0], corners[1], corners[2]).ToPSR());
}

TEffectContext BuildEffectContext(int pageWidth, int pageHeight, const CPrimitive::TPtr& first,
                                  const CZoObjTypes::CZoObjPtr& itemCopy, const CZoObjTypes::CZoObjPtr& unit,
                                  int partIndex, int partCount, int frameInUnit, int unitLength)
{
    TEffectContext context;
    FillEffectValues(unit, context, itemCopy);
    context.letterIndex = partIndex;
    context.letterCount = partCount;
    context.frameInUnit = frameInUnit;
    context.unitLength = unitLength;
    // Frame 5 of 20 gives 0.25 and frame 19 gives 0.95; unlike GetEasedParameter, which counts b +
    // 1, this starts at 0. The cast prevents an integer division, and a unit of length 0 stays at
    // 0.
    context.progress = unitLength == 0 ? 0.0 : static_cast<double>(frameInUnit) / unitLength;
    context.pageSize.width = pageWidth;
    context.pageSize.height = pageHeight;
    context.itemMatrix = ElementMatrix(first);
    return context;
}

void ApplyRecipes(const TRecipeList& recipes, const TPrimitiveList& input, TPrimitiveList& passOutput,
                  const TEffectContext& context, TMaskStack& masks)
{
    // The item matrix is the same for all recipes, so it is inverted once.
    const C2DMatrix inverseItem = zowx::geom::Invert2DMatrix(context.itemMatrix);
    for (const TRecipe& recipe : recipes) {
        for (const CPrimitive::TPtr& target : TargetsOf(recipe, input, masks)) {
            if (!target)
                continue;
            // Targets that are not basic shapes, such as end-of-mask markers, go to the output
            // unaltered.
            if (auto* shape = dynamic_cast<CBasicShape*>(target.get()))
                ApplyToShape(*shape, recipe, inverseItem);
            passOutput.push_back(target);
            if (!recipe.isMask)
                continue;
            // Pushed after the mask itself is in the output, so what later recipes add follows it
            // until an end record pops it. With a draw recipe, each polygon-like copy becomes a
            // mask of its own.
            if (auto mask = std::dynamic_pointer_cast<NImageBuilder::CPolygonLikeShape>(target)) {
                masks.push_back(mask);
                if (recipe.maskOption)
                    mask->SetOptionA(true);
            }
        }
    }
}

void RunEffect(TPrimitiveList& passOutput, const wxZOEffect& effect, TEffectContext& context, int pass,
               const TPrimitiveList& input, TMaskStack& masks)
{
    // The pass is the requested one only for this call, however it is left.
    struct SPassGuard
    {
        TEffectContext& context;
        int saved;
        ~SPassGuard() { context.pass = saved; }
    } guard{context, context.pass};
    // The guard has already saved the caller's value, so this must stay below it.
    context.pass = pass;
    TRecipeList recipes;
    // When Build returns false, recipes it may have left in the list are not used.
    if (effect.Build(context, recipes))
        ApplyRecipes(recipes, input, passOutput, context, masks);
}

void SetSourceOnPrimitives(TPrimitiveList& output, TPrimitiveList& passOutput,
                           const CZoObjTypes::CZoObjPtr& owner, TMaskStack& masks)
{
    for (const CPrimitive::TPtr& primitive : passOutput) {
        primitive->SetSource(owner);
        output.push_back(primitive);
    }
    // Emptied so that the same list can take the next pass without repeating these primitives.
    passOutput.clear();
    // Closes masks the recipes left open, innermost first, so they do not reach primitives added
    // later. The loop leaves the stack empty even if no marker could be made.
    while (!masks.empty()) {
        if (CPrimitive::TPtr end = NImageBuilder::CreateEndOfMask(masks.back()))
            output.push_back(end);
        masks.pop_back();
    }
}

// Counts changes of source, not distinct sources: A, A, B, A gives 3. The comparison starts from
// no source, so primitives without one at the front add nothing, and a null primitive counts as
// having none.
int CountSourceRuns(const TPrimitiveList& primitives)
{
    int runs = 0;
    CZoObjTypes::CZoObjPtr current;
    for (const CPrimitive::TPtr& primitive : primitives) {
        const CZoObjTypes::CZoObjPtr source = primitive ? primitive->GetSource() : nullptr;
        if (source != current) {
            ++runs;
            current = source;
        }
    }
    return runs;
}

} // namespace NObjBuilder
