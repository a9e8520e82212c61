#pragma once
// The effect wizard of the plain slide and bound effects: the chain of
// questions each describes and the unit values made from the answers.
#include "engine/EffectTypes.h"

#include <vector>

namespace NTextEffects {

void DescribeBoundQuestions(wxZOEffectTypes::ParamDescMap& descriptions, bool isIn, bool withOrder);
void DescribeSlideQuestions(wxZOEffectTypes::ParamDescMap& descriptions, bool isIn, bool withOrder);
void BoundValuesFromChoices(const std::vector<int>& choices, int width, int height, bool isIn,
                            wxZOEffectTypes::ValueMap& values);
void SlideValuesFromChoices(const std::vector<int>& choices, int width, int height, bool isIn,
                            wxZOEffectTypes::ValueMap& values);

} // namespace NTextEffects
