// The table of the motion effects, in the order of GetEffect.
#include "plugins/motionfx/MotionEffects.h"

namespace NMotionEffects {

namespace {

NEffectKit::EffectTable MakeTable()
{
    NEffectKit::EffectTable table;
    return table;
}

} // namespace

wxZOEffect* GetTableEffect(unsigned index)
{
    static const NEffectKit::EffectTable table = MakeTable();
    return NEffectKit::EffectAt(table, index);
}

} // namespace NMotionEffects
