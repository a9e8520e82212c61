// The two exports of the motion-effect plug-in.
#include "plugins/motionfx/MotionEffects.h"

QZ_DEFINE_EFFECT_EXPORTS(NMotionEffects::GetTableEffect)
