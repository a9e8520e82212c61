// The two exports of the text-effect plug-in.
#include "plugins/textfx/LetterEffects.h"

QZ_DEFINE_EFFECT_EXPORTS(NTextEffects::GetTableEffect)
