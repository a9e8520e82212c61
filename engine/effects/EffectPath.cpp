/*
 * Draws an item through its active effect by building an effect-free copy in two forms, all of its
 * primitives and a single box shade, and running the effect's passes over them. BuildWithEffect
 * drives this: GetActiveEffect decides whether there is anything to do, BuildChild fills the two
 * lists, and RunEffect gathers every pass into one output. The passes share one mask stack, so
 * their order matters. Each return of false comes before out is touched, so the plain path starts
 * from an unchanged list.
 */
#include "engine/effects/EffectPath.h"

#include "engine/effects/EffectHost.h"
#include "model/items/ZoItemClasses.h"
#include "model/items/ZoItemOwner.h"
#include "model/units/ZoUnits.h"

namespace NObjBuilder {

namespace {

// Selects how the copy is built and how the middle pass is run: kShared swaps the copy into the
// owner's list, kText runs the pass once per letter, and kTied creates its builder directly
// instead of by class id.
enum class EEffectBuild
{
    kShared,
    kText,
    kTied
};

EEffectBuild KindOfBuild(const CBuilderBase& builder)
{
    if (dynamic_cast<const CTextItemBuilder*>(&builder))
        return EEffectBuild::kText;
    if (dynamic_cast<const CTiedItemBuilder*>(&builder))
        return EEffectBuild::kTied;
    return EEffectBuild::kShared;
}

// Primitives of a child build, front to back, without editor aids.
void MoveWithoutAids(TList& from, TList& to)
{
    for (TPrimitivePtr& primitive : from) {
        // Null entries are dropped as well; flagged primitives stay behind and go away with the
        // clear below.
        if (primitive && !primitive->GetFlag())
            to.push_back(std::move(primitive));
    }
    from.clear();
}

// The class id must match exactly, and single must arrive empty, since the size check counts
// whatever it already held.
bool BuildTiedChild(CBuilderBase& builder, SBuildStatus& status, TList* all, TList* single,
                    const CZoObjTypes::CZoObjPtr& copy)
{
    if (!copy || copy->GetClassId() != CZoTiedItem::kClassId)
        return false;
    CTiedItemBuilder child;
    child.Attach(copy, builder.GetContext());
    if (all) {
        TList local;
        child.BuildTiedItems(status, local, false);
        MoveWithoutAids(local, *all);
    }
    if (single) {
        AddBoxShade(child, single, kAddPlain);
        if (single->size() != 1)
            return false;
    }
    return true;
}

// The copy that the effect path builds: the item without effect units, so
// that building it cannot come back here.
CZoObjTypes::CZoObjPtr CopyWithoutEffects(const std::shared_ptr<CZoGeometryItem>& owner)
{
    const std::shared_ptr<CZoGeometryItem> copy = CreateCopyOf(owner);
    if (copy)
        static_cast<IZoSfxUnitOwner&>(*copy).RemoveAll();
    return copy;
}

} // namespace

const wxZOEffect* GetActiveEffect(CBuilderBase& builder, std::shared_ptr<CZoGeometryItem>& owner)
{
    const NImageBuilder::CInfo* context = builder.GetContext();
    if (!context || !context->AppliesEffects())
        return nullptr;
    // owner is set here even if a later check gives null, so callers must test the returned effect
    // and not owner.
    owner = std::dynamic_pointer_cast<CZoGeometryItem>(builder.GetItem());
    if (!owner)
        return nullptr;
    const std::shared_ptr<CZoSfxUnit> unit = NImageBuilder::FindActiveEffectUnit(context->GetFrame(), owner);
    const int id = unit ? unit->GetEffectId() : 0;
    if (id == 0)
        return nullptr;
    IZoEffectSource* source = GetEffectSource();
    // Without an effect source the id is noted as unknown too.
    const wxZOEffect* effect = source ? source->GetEffect(id) : nullptr;
    if (!effect)
        NoteUnknownEffectId(id);
    return effect;
}

bool BuildChild(CBuilderBase& builder, SBuildStatus& status, TList* all, TList* single,
                const CZoObjTypes::CZoObjPtr& copy)
{
    if (KindOfBuild(builder) == EEffectBuild::kTied)
        return BuildTiedChild(builder, status, all, single, copy);
    std::unique_ptr<CBuilderBase> child = copy ? CreateItemBuilder(copy->GetClassId()) : nullptr;
    if (!child)
        return false;
    child->Attach(copy, builder.GetContext());
    if (all) {
        TList local;
        child->Build(status, local);
        MoveWithoutAids(local, *all);
    }
    if (single) {
        AddBoxShade(*child, single, kAddPlain);
        if (single->size() != 1)
            return false;
    }
    return true;
}

bool BuildWithEffect(CBuilderBase& builder, SBuildStatus& status, TList& out)
{
    std::shared_ptr<CZoGeometryItem> owner;
    const wxZOEffect* effect = GetActiveEffect(builder, owner);
    NImageBuilder::CInfo* info = builder.GetContext();
    if (!effect || !owner || !info)
        return false;
    const EEffectBuild kind = KindOfBuild(builder);
    const CZoObjTypes::CZoObjPtr copy = CopyWithoutEffects(owner);
    TList all;
    TList single;
    if (kind == EEffectBuild::kShared) {
        // Building may look the item up in its owner's list: the copy stands
        // in its place while it is built.
        CScopedItemReplacement replacement(info->GetItemOwner(), owner, std::dynamic_pointer_cast<CZoItem>(copy));
        // The guard ends with this block, also on failure, so the original is back in the list
        // before the passes run.
        if (!BuildChild(builder, status, &all, &single, copy))
            return false;
    } else if (!BuildChild(builder, status, &all, &single, copy)) {
        return false;
    }

    // GetActiveEffect returns only the effect, so the unit is looked up again, on the owner
    // because the copy has lost its units.
    const std::shared_ptr<CZoSfxUnit> unit = NImageBuilder::FindActiveEffectUnit(info->GetFrame(), owner);
    if (!unit)
        return false;
    // Frame 13 of a unit that starts at frame 10 gives 3.
    const int frameInUnit = info->GetFrame() - unit->GetFirstFrame();
    const int unitLength = unit->GetFrameCount();
    const NImageBuilder::SPageSize page = builder.GetPageSize();
    // BuildChild succeeded, so single holds exactly one primitive and front() is valid.
    TEffectContext context =
        BuildEffectContext(page.width, page.height, single.front(), copy, unit, -1, 0, frameInUnit, unitLength);
    if (kind == EEffectBuild::kTied)
        context.letterCount = CountSourceRuns(all);

    TMaskStack masks;
    TList passOutput;
    RunEffect(passOutput, *effect, context, kEffectPassBefore, single, masks);
    // Each primitive in all is taken as one letter. Three letters give indexes 0, 1 and 2 with a
    // count of 3, each in a fresh context; with no letters only the outer two passes run.
    if (kind == EEffectBuild::kText) {
        const int letters = static_cast<int>(all.size());
        for (int i = 0; i < letters; ++i) {
            const TList letter = {all[static_cast<size_t>(i)]};
            TEffectContext perLetter =
                BuildEffectContext(page.width, page.height, letter.front(), copy, unit, i, letters, frameInUnit,
                                   unitLength);
            RunEffect(passOutput, *effect, perLetter, kEffectPassItem, letter, masks);
        }
    } else {
        RunEffect(passOutput, *effect, context, kEffectPassItem, all, masks);
    }
    RunEffect(passOutput, *effect, context, kEffectPassAfter, single, masks);
    SetSourceOnPrimitives(out, passOutput, owner, masks);
    return true;
}

void InstallEffectPath()
{
    SetEffectPath([](CBuilderBase& builder, SBuildStatus& status, TList& out) {
        return BuildWithEffect(builder, status, out);
    });
}

} // namespace NObjBuilder
