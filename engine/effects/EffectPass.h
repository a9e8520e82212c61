#pragma once
// The effect path of the item builders: when an effect unit of an item is
// active at the frame, the item's primitives are not emitted as built. A copy
// of the item without effect units is built instead, the frame is described
// to the effect in a context, the effect answers with recipes in three passes
// (before, on and after the item's primitives), and each recipe is applied to
// copies of those primitives or to new shapes it describes. The plug-in never
// touches primitives: everything it asks for is carried out here.
#include "engine/EffectTypes.h"
#include "engine/Primitive.h"

#include <memory>
#include <optional>
#include <vector>

class CZoItem;
class CZoItemOwner;
class CZoSfxUnit;

namespace NObjBuilder {

typedef wxZOEffectTypes::Context_t TEffectContext;
typedef wxZOEffectTypes::RecipeList TRecipeList;
typedef NImageBuilder::CPrimitive::TList TPrimitiveList;
// The masks opened by one effect build, shared by its three passes.
typedef std::vector<std::shared_ptr<NImageBuilder::CPolygonLikeShape>> TMaskStack;

// Puts a replacement at the replaced item's place in its owner's list for
// the guard's lifetime; the item is back in place however the scope is left.
class CScopedItemReplacement
{
public:
    CScopedItemReplacement(const std::shared_ptr<CZoItemOwner>& owner, const std::shared_ptr<CZoItem>& replaced,
                           const std::shared_ptr<CZoItem>& replacement);
    ~CScopedItemReplacement();
    CScopedItemReplacement(const CScopedItemReplacement&) = delete;
    CScopedItemReplacement& operator=(const CScopedItemReplacement&) = delete;

    const std::optional<int>& GetPosition() const { return m_position; }

private:
    std::shared_ptr<CZoItemOwner> m_owner;
    std::shared_ptr<CZoItem> m_replaced;
    std::optional<int> m_position;
};

// Every double, int and bool property of the item copy and of the unit, by id.
void FillEffectValues(const CZoObjTypes::CZoObjPtr& unit, TEffectContext& context,
                      const CZoObjTypes::CZoObjPtr& itemCopy);

// The context of one element: the whole item (part index -1) or one letter.
TEffectContext BuildEffectContext(int pageWidth, int pageHeight, const NImageBuilder::CPrimitive::TPtr& first,
                                  const CZoObjTypes::CZoObjPtr& itemCopy, const CZoObjTypes::CZoObjPtr& unit,
                                  int partIndex, int partCount, int frameInUnit, int unitLength);

// The element's box: a letter's box, or the unit square onto a four-point
// shape's first three points; the identity otherwise.
zowx::geom::C2DMatrix ElementMatrix(const NImageBuilder::CPrimitive::TPtr& first);

// Applies the records in order to the pass's input primitives.
void ApplyRecipes(const TRecipeList& recipes, const TPrimitiveList& input, TPrimitiveList& passOutput,
                  const TEffectContext& context, TMaskStack& masks);

// One pass of the effect over the input primitives; the context's pass is
// the requested one for the call only.
void RunEffect(TPrimitiveList& passOutput, const wxZOEffect& effect, TEffectContext& context, int pass,
               const TPrimitiveList& input, TMaskStack& masks);

// The pass output, with the owner item as source, goes to the back of the
// builder's output; masks still open are closed, the last opened first.
void SetSourceOnPrimitives(TPrimitiveList& output, TPrimitiveList& passOutput,
                           const CZoObjTypes::CZoObjPtr& owner, TMaskStack& masks);

// The number of runs of equal sources in a list, front to back: the children
// of a group that contributed primitives.
int CountSourceRuns(const TPrimitiveList& primitives);

} // namespace NObjBuilder
