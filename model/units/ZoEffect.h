#pragma once
// The effect interface shared with the effect plug-ins, the placeholder
// effect for ids that no plug-in provides, and the lookup of an effect by id.
//
// The model never holds an effect object: an effect unit stores only its
// effect's id and asks GetEffectById whenever it needs the effect. Where the
// effects come from is the engine's business; its effect host registers
// itself as the IZoEffectSource. Until one is registered every id answers the
// placeholder, so documents with effect units still load, keep their values
// and show the units as "n/a".
#include "model/core/ZoObjTypes.h"

#include <wx/gdicmn.h>

#include <map>
#include <vector>

class CZoObj;

// Type vocabulary of the effect interface. The records that cross the
// interface while a frame is built belong to the animation engine, which
// completes these declarations.
struct wxZOEffectTypes
{
    struct Context_t;
    struct Recipe_t;
    struct ColorRecipe_t;
    struct BlurRecipe_t;
    struct LetterRecipe_t;
    struct ParamDesc_t;
    struct ParamChoice_t;
    typedef std::vector<Recipe_t> RecipeList;
    typedef std::map<int, double> ValueMap;
    typedef std::map<int, ParamDesc_t> ParamDescMap;
};

class wxZOEffect : public wxZOEffectTypes
{
public:
    virtual ~wxZOEffect() = default;
    // Display name; may be null.
    virtual const wchar_t* GetName() const = 0;
    // The id that effect units store.
    virtual int GetId() const = 0;
    // The property ids the effect reads from its unit and item, ended by 0.
    virtual const int* GetValueIds() const = 0;
    // One pass of the effect; true when the appended records are to be applied.
    virtual bool Build(const Context_t& context, RecipeList& recipes) const = 0;
    // 1 brings the item in, 2 takes it out, 3 works continuously.
    virtual int GetKind() const = 0;
    // The unit category that units of this effect report.
    virtual int GetCategory() const = 0;
    // Parameter values for a new unit from the effect dialog's choices.
    virtual bool ValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                                   ValueMap& values) const = 0;
    virtual void DescribeParameters(ParamDescMap& descriptions, bool withOrder) const = 0;
};

// Stands for every effect id that no plug-in provides.
class wxZOStubEffect : public wxZOEffect
{
public:
    const wchar_t* GetName() const override;
    int GetId() const override { return 0; }
    const int* GetValueIds() const override;
    bool Build(const Context_t&, RecipeList&) const override { return false; }
    int GetKind() const override { return 0; }
    int GetCategory() const override { return 0; }
    bool ValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override { return false; }
    void DescribeParameters(ParamDescMap&, bool) const override {}
};

// Where effects come from; the engine's effect host implements it.
class IZoEffectSource
{
public:
    virtual ~IZoEffectSource() = default;
    // The effect of the id, or null when none is provided.
    virtual const wxZOEffect* GetEffect(int id) = 0;
};

// Registers the source that GetEffectById asks (null: none). The source stays
// the caller's and must outlive its registration. Register it before the
// first effect unit is read: effect units cache their property sets per id
// for the whole run.
void SetEffectSource(IZoEffectSource* source);
IZoEffectSource* GetEffectSource();

// The effect of the id, or the placeholder; never null.
const wxZOEffect* GetEffectById(int id);

namespace NPropId {

// The ids of the effect parameters of an effect unit: each id of its
// effect's value list that has a tag. The effect id is read from the unit's
// numeric map directly.
CZoObjTypes::TagIdSet GetEffectTagIds(const CZoObj& unit);

} // namespace NPropId
