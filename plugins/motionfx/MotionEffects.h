#pragma once
// The whole-item motion effects.
#include "plugins/effectcommon/EffectKit.h"

namespace NMotionEffects {

// The effect of table entry index; null past the end.
wxZOEffect* GetTableEffect(unsigned index);

} // namespace NMotionEffects
