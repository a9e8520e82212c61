// The table of the text effects, in the order of GetEffect.
#include "plugins/textfx/LetterEffects.h"
#include "plugins/textfx/SpecialisedEffects.h"

namespace NTextEffects {

namespace {

// Named flags keep the rows below readable, since two bools side by side could be swapped without
// a compile error.
const bool kIn = true;
const bool kOut = false;
// Passed as the up flag of CSfx_B_Drop and CSfx_B_Fall. Unrelated to the wizard's kUp and kDown,
// which are integer answer values in another unnamed namespace.
const bool kUp = true;
const bool kDown = false;

// Names live as static strings of the library; the effects copy them.
const wchar_t kDropDown[] = L"Drop down";
const wchar_t kRiseUp[] = L"Rise up";
const wchar_t kFadeOutUpward[] = L"Fade out upward";
const wchar_t kFadeOutDownward[] = L"Fade out downward";
const wchar_t kFallInAndBounce[] = L"Fall in and bounce";
const wchar_t kDrop[] = L"Drop";
const wchar_t kLaunchUpRandom[] = L"Launch up random";
const wchar_t kFadeUpAndDown[] = L"Fade up and down";
const wchar_t kFadeInByCharacter[] = L"Fade in by character";
const wchar_t kDropIn[] = L"Drop in";
const wchar_t kScatterIn[] = L"Scatter in";
const wchar_t kSlideInByCharacter[] = L"Slide-in by character";
const wchar_t kTwistIn[] = L"Twist in";
const wchar_t kZoomInByCharacter[] = L"Zoom in by character";
const wchar_t kTrainFadeIn[] = L"Train-fade in";
const wchar_t kLineUpTopAndBottom[] = L"Line up top and bottom";
const wchar_t kDisappearByCharacter[] = L"Disappear by character";
const wchar_t kLaunchFadeOut[] = L"Launch-fade out";
const wchar_t kScatterFadeOut[] = L"Scatter-fade out";
const wchar_t kSlideOutByCharacter[] = L"Slide-out by character";
const wchar_t kTwistOut[] = L"Twist out";
const wchar_t kZoomOutByCharacter[] = L"Zoom out by character";
const wchar_t kTrainFadeOut[] = L"Train-fade out";

// The order of the calls decides which index reaches which effect, so inserting or moving a row
// shifts the effects after it. The four plain effects come first, then the 24 ready-made ones.
NEffectKit::EffectTable MakeTable()
{
    NEffectKit::EffectTable table;
    NEffectKit::AddEffect<CRadialEffectIn>(table);
    NEffectKit::AddEffect<CRadialEffectOut>(table);
    NEffectKit::AddEffect<CBoundEffectIn>(table);
    NEffectKit::AddEffect<CBoundEffectOut>(table);
    // The arguments after the table match the constructor: In flag, up flag, name, id. By the
    // names, up tells the side of the far end: In with kUp is "Drop down", coming from above,
    // while Out with kUp leaves upward.
    NEffectKit::AddEffect<CSfx_B_Drop>(table, kIn, kUp, kDropDown, 0x465E7B30);
    NEffectKit::AddEffect<CSfx_B_Drop>(table, kIn, kDown, kRiseUp, 0x465E7B31);
    NEffectKit::AddEffect<CSfx_B_Drop>(table, kOut, kUp, kFadeOutUpward, 0x465E7B32);
    NEffectKit::AddEffect<CSfx_B_Drop>(table, kOut, kDown, kFadeOutDownward, 0x465E7B33);
    // The ids do not follow the row order. What counts is that the 24 ids given here are all
    // different, so a new row needs one not yet in the list.
    NEffectKit::AddEffect<CSfx_B_Fall>(table, kIn, kUp, kFallInAndBounce, 0x46569396);
    NEffectKit::AddEffect<CSfx_B_Fall>(table, kIn, kDown, kDrop, 0x465E7B40);
    NEffectKit::AddEffect<CSfx_B_Fall>(table, kOut, kUp, kLaunchUpRandom, 0x465693A6);
    NEffectKit::AddEffect<CSfx_B_Fall>(table, kOut, kDown, kFadeUpAndDown, 0x465E7B41);
    // From here on the classes inherit the three-argument constructor, so the rows carry no up
    // flag.
    NEffectKit::AddEffect<CSfx_S_Simple>(table, kIn, kFadeInByCharacter, 0x46569390);
    NEffectKit::AddEffect<CSfx_S_Pop>(table, kIn, kDropIn, 0x46569391);
    NEffectKit::AddEffect<CSfx_S_Chaos>(table, kIn, kScatterIn, 0x46569392);
    NEffectKit::AddEffect<CSfx_S_Train>(table, kIn, kSlideInByCharacter, 0x46569393);
    NEffectKit::AddEffect<CSfx_S_Screw>(table, kIn, kTwistIn, 0x46569394);
    NEffectKit::AddEffect<CSfx_B_Zoom>(table, kIn, kZoomInByCharacter, 0x46569397);
    NEffectKit::AddEffect<CSfx_B_Train>(table, kIn, kTrainFadeIn, 0x46569398);
    NEffectKit::AddEffect<CSfx_B_Chaos>(table, kIn, kLineUpTopAndBottom, 0x46569399);
    // The Out rows repeat the classes of the In rows above in the same order, and each id is 0x10
    // above its In partner: 0x46569390 and 0x465693A0 for CSfx_S_Simple.
    NEffectKit::AddEffect<CSfx_S_Simple>(table, kOut, kDisappearByCharacter, 0x465693A0);
    NEffectKit::AddEffect<CSfx_S_Pop>(table, kOut, kLaunchFadeOut, 0x465693A1);
    NEffectKit::AddEffect<CSfx_S_Chaos>(table, kOut, kScatterFadeOut, 0x465693A2);
    NEffectKit::AddEffect<CSfx_S_Train>(table, kOut, kSlideOutByCharacter, 0x465693A3);
    NEffectKit::AddEffect<CSfx_S_Screw>(table, kOut, kTwistOut, 0x465693A4);
    NEffectKit::AddEffect<CSfx_B_Zoom>(table, kOut, kZoomOutByCharacter, 0x465693A7);
    NEffectKit::AddEffect<CSfx_B_Train>(table, kOut, kTrainFadeOut, 0x465693A8);
    // The last entry bears the name of the one before; id and motion differ.
    NEffectKit::AddEffect<CSfx_B_Chaos>(table, kOut, kTrainFadeOut, 0x465693A9);
    return table;
}

} // namespace

wxZOEffect* GetTableEffect(unsigned index)
{
    // Built on the first call and kept until the program ends; C++ makes this initialisation
    // happen once even when threads call together. Later calls only look up the index.
    static const NEffectKit::EffectTable table = MakeTable();
    return NEffectKit::EffectAt(table, index);
}

} // namespace NTextEffects
