// A small effect plug-in for the host tests. Its build sets which ids it
// provides (QZ_TEST_IDS), whether GetEffect answers anything
// (QZ_TEST_EMPTY) and whether GetEffectInterface is exported
// (QZ_TEST_NO_INTERFACE).
#include "plugins/effectcommon/EffectKit.h"

#include <string>

namespace {

class CTestEffect : public NEffectKit::CGuardedEffect
{
public:
    explicit CTestEffect(int id) : m_id(id), m_name(L"Test effect " + std::to_wstring(id)) {}
    const wchar_t* GetName() const override { return m_name.c_str(); }
    int GetId() const override { return m_id; }
    const int* GetValueIds() const override
    {
        static const int ids[] = {0x2120, 0};
        return ids;
    }
    int GetKind() const override { return kEffectKindLasting; }
    int GetCategory() const override { return kEffectCategory; }

protected:
    // Pass 0 draws the element moved right by its id's low byte.
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override
    {
        if (context.pass != kEffectPassItem)
            return true;
        auto& recipe = NEffectKit::AppendRecipe(recipes, kRecipeDraw);
        zowx::geom::C2DMatrix matrix = context.itemMatrix;
        matrix.Translate(m_id & 0xff, 0);
        recipe.matrix = std::make_shared<zowx::geom::C2DMatrix>(matrix);
        return true;
    }
    bool FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override { return true; }

private:
    int m_id;
    std::wstring m_name;
};

NEffectKit::EffectTable MakeTable()
{
    NEffectKit::EffectTable table;
#ifndef QZ_TEST_EMPTY
    for (int id : {QZ_TEST_IDS})
        table.push_back(std::make_shared<CTestEffect>(id));
#endif
    return table;
}

wxZOEffect* TableEffect(unsigned index)
{
    static const NEffectKit::EffectTable table = MakeTable();
    return NEffectKit::EffectAt(table, index);
}

} // namespace

#ifdef QZ_TEST_NO_INTERFACE
extern "C" __attribute__((visibility("default"))) wxZOEffect* GetEffect(unsigned index)
{
    return TableEffect(index);
}
#else
QZ_DEFINE_EFFECT_EXPORTS(TableEffect)
#endif
