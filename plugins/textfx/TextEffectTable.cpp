// The table of the text effects, in the order of GetEffect.
#include "plugins/textfx/LetterEffects.h"

namespace NTextEffects {

namespace {

NEffectKit::EffectTable MakeTable()
{
    NEffectKit::EffectTable table;
    table.push_back(std::make_shared<CRadialEffectIn>());
    table.push_back(std::make_shared<CRadialEffectOut>());
    table.push_back(std::make_shared<CBoundEffectIn>());
    table.push_back(std::make_shared<CBoundEffectOut>());
    return table;
}

} // namespace

wxZOEffect* GetTableEffect(unsigned index)
{
    static const NEffectKit::EffectTable table = MakeTable();
    return NEffectKit::EffectAt(table, index);
}

} // namespace NTextEffects
