// Names, ids, value lists and wizard hooks of the four plain text effects.
#include "plugins/textfx/LetterEffects.h"

#include "plugins/effectcommon/EffectPropIds.h"
#include "plugins/textfx/TextWizard.h"

namespace NTextEffects {

namespace {

namespace P = NEffectProp;

enum : int
{
    kSlideInId = 0x43E9D8A0,
    kSlideOutId = 0x441E5704,
    kBoundInId = 0x4489231D,
    kBoundOutId = 0x44892326
};

// GetValueIds hands out a bare pointer without a length, so the closing 0 marks the end and must
// stay last. Only this list holds kLinear, which CRadialEffect alone reads.
const int kSlideValueIds[] = {P::kStartEasing, P::kEndEasing, P::kRotation, P::kOpacity, P::kFirstItemAngle,
                              P::kLastItemAngle, P::kTravelDistance, P::kEnlarge, P::kLinear, P::kOrder,
                              P::kInterval, P::kRandomPattern, 0};
// Differs from the Out list in one entry: GetPositionMode reads kStartingPosition for In and
// kEndingPosition for Out, and each list names the one its effect uses.
const int kBoundInValueIds[] = {P::kStartEasing, P::kEndEasing, P::kRotation, P::kOpacity, P::kFirstItemAngle,
                                P::kLastItemAngle, P::kTravelDistance, P::kEnlarge, P::kOrder, P::kInterval,
                                P::kRandomPattern, P::kBound, P::kSmashingCollision, P::kStartingPosition, 0};
const int kBoundOutValueIds[] = {P::kStartEasing, P::kEndEasing, P::kRotation, P::kOpacity, P::kFirstItemAngle,
                                 P::kLastItemAngle, P::kTravelDistance, P::kEnlarge, P::kOrder, P::kInterval,
                                 P::kRandomPattern, P::kBound, P::kSmashingCollision, P::kEndingPosition, 0};

} // namespace

// IsIn is answered by the concrete class, so one body serves both directions here and in the hooks
// below.
const wchar_t* CRadialEffect::GetName() const
{
    return IsIn() ? L"Slide-in" : L"Slide-out";
}

const int* CRadialEffect::GetValueIds() const
{
    return kSlideValueIds;
}

// The page size goes along with the choices, and the direction tells the shared function which of
// the two effects is being filled. The result is true whatever was chosen.
bool CRadialEffect::FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                                          ValueMap& values) const
{
    SlideValuesFromChoices(choices, pageSize.GetWidth(), pageSize.GetHeight(), IsIn(), values);
    return true;
}

void CRadialEffect::FillParameters(ParamDescMap& descriptions, bool withOrder) const
{
    DescribeSlideQuestions(descriptions, IsIn(), withOrder);
}

const wchar_t* CBoundEffect::GetName() const
{
    return IsIn() ? L"Bound-in" : L"Bound-out";
}

// The pointer refers to a constant array of this file, so it stays valid and the caller must not
// free it.
const int* CBoundEffect::GetValueIds() const
{
    return IsIn() ? kBoundInValueIds : kBoundOutValueIds;
}

bool CBoundEffect::FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                                         ValueMap& values) const
{
    BoundValuesFromChoices(choices, pageSize.GetWidth(), pageSize.GetHeight(), IsIn(), values);
    return true;
}

// Passes withOrder on unchanged, so whether the order is asked for is up to the caller.
void CBoundEffect::FillParameters(ParamDescMap& descriptions, bool withOrder) const
{
    DescribeBoundQuestions(descriptions, IsIn(), withOrder);
}

int CRadialEffectIn::GetId() const
{
    return kSlideInId;
}

int CRadialEffectOut::GetId() const
{
    return kSlideOutId;
}

int CBoundEffectIn::GetId() const
{
    return kBoundInId;
}

int CBoundEffectOut::GetId() const
{
    return kBoundOutId;
}

} // namespace NTextEffects
