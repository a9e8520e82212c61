// The table of the motion effects, in the order of GetEffect.
#include "plugins/motionfx/EntranceEffects.h"
#include "plugins/motionfx/MaskWipes.h"
#include "plugins/motionfx/MotionEffects.h"
#include "plugins/motionfx/VibrationEffects.h"

namespace NMotionEffects {

namespace {

// The flags are named because an entry can pass two bools side by side: swapping kIn and kRight
// would still compile and quietly give another effect.
const bool kIn = true;
const bool kOut = false;
const bool kSizeFlagSet = true;
const bool kSizeFlagClear = false;
const bool kRight = true;
const bool kLeft = false;

// Directions of the stripe wipes: the wipe angle is direction x pi/2 in the
// element's frame. The host hands a whole item the unit square from its
// box's bottom-right corner on, half a turn from the page, so direction 0
// works from the item's left side on the page. An entrance shows its side
// first; an exit leaves it for last.
enum : int
{
    kWipeLeftSide = 0,
    kWipeTopSide = 1,
    kWipeRightSide = 2,
    // As an angle this is 3 x pi/2, three quarters of a turn from the left side's 0.
    kWipeBottomSide = 3
};

// Names live as static strings of the library; the effects copy them.
const wchar_t kFadeInBack[] = L"Fade in back";
const wchar_t kFadeInFront[] = L"Fade in front";
const wchar_t kFadeOutBack[] = L"Fade out back";
const wchar_t kFadeOutFront[] = L"Fade out front";
const wchar_t kFadeInSpinning[] = L"Fade in spinning";
const wchar_t kFadeOutSpinning[] = L"Fade out spinning";
const wchar_t kSlideFadeInRight[] = L"Slide-fade in right";
const wchar_t kSlideFadeInLeft[] = L"Slide-fade in left";
const wchar_t kSlideFadeOutRight[] = L"Slide-fade out right";
const wchar_t kSlideFadeOutLeft[] = L"Slide-fade out left";
const wchar_t kBlurIn[] = L"Blur in";
const wchar_t kBlurOut[] = L"Blur out";
const wchar_t kBlurSlideIn[] = L"Blur-slide in";
const wchar_t kBlurSlideOut[] = L"Blur-slide out";
// These names tell the way the edge travels, not the side passed to the wipe. The top side gives
// "downward" for an entrance, which starts there, but "upward" for an exit, which ends there.
const wchar_t kShadeInDownward[] = L"Shade in downward";
const wchar_t kShadeInFromTheRight[] = L"Shade in from the right";
const wchar_t kShadeInFromTheLeft[] = L"Shade in from the left";
const wchar_t kShadeInUpward[] = L"Shade in upward";
const wchar_t kShadeOutUpward[] = L"Shade out upward";
const wchar_t kShadeOutToTheRight[] = L"Shade out to the right";
const wchar_t kShadeOutToTheLeft[] = L"Shade out to the left";
const wchar_t kShadeOutDownward[] = L"Shade out downward";
const wchar_t kSliceIn[] = L"Slice in";
const wchar_t kSliceOut[] = L"Slice out";

// The order of the calls below is the order in which the host sees the effects by index. Inserting
// or moving a line shifts the index of every later entry, while the ids stay with their effects.
NEffectKit::EffectTable MakeTable()
{
    NEffectKit::EffectTable table;
    // The continuous effects take no arguments here: each class returns its own name and id. The
    // entries after them share classes, so name and id are passed in.
    NEffectKit::AddEffect<CSizeVib>(table);
    NEffectKit::AddEffect<CAngleVib>(table);
    NEffectKit::AddEffect<CShearVib>(table);
    NEffectKit::AddEffect<CPosVib>(table);
    NEffectKit::AddEffect<CRotation>(table);
    NEffectKit::AddEffect<CSpin>(table);
    NEffectKit::AddEffect<CRandom>(table);
    NEffectKit::AddEffect<CSizeBlur>(table);
    NEffectKit::AddEffect<CInflateDeflateEffect>(table, kIn, kSizeFlagSet, kFadeInBack, 0x46517132);
    NEffectKit::AddEffect<CInflateDeflateEffect>(table, kIn, kSizeFlagClear, kFadeInFront, 0x46517133);
    NEffectKit::AddEffect<CInflateDeflateEffect>(table, kOut, kSizeFlagSet, kFadeOutBack, 0x46517134);
    NEffectKit::AddEffect<CInflateDeflateEffect>(table, kOut, kSizeFlagClear, kFadeOutFront, 0x46517135);
    NEffectKit::AddEffect<CSpinInOrOut>(table, kIn, kFadeInSpinning, 0x4653A800);
    NEffectKit::AddEffect<CSpinInOrOut>(table, kOut, kFadeOutSpinning, 0x4653A801);
    // The ids do not follow the table order here: both entrances come first, with A6 and A8, then
    // the exits with A7 and A9. Keep each id with its name when moving lines.
    NEffectKit::AddEffect<CInOrOut_Side>(table, kIn, kRight, kSlideFadeInRight, 0x465420A6);
    NEffectKit::AddEffect<CInOrOut_Side>(table, kIn, kLeft, kSlideFadeInLeft, 0x465420A8);
    NEffectKit::AddEffect<CInOrOut_Side>(table, kOut, kRight, kSlideFadeOutRight, 0x465420A7);
    NEffectKit::AddEffect<CInOrOut_Side>(table, kOut, kLeft, kSlideFadeOutLeft, 0x465420A9);
    // The size flag differs between the two directions, clear for the entrance and set for the
    // exit, so the pair is not made by changing kIn to kOut alone.
    NEffectKit::AddEffect<CBlurInflateDeflateEffect>(table, kIn, kSizeFlagClear, kBlurIn, 0x46517136);
    NEffectKit::AddEffect<CBlurInflateDeflateEffect>(table, kOut, kSizeFlagSet, kBlurOut, 0x46517137);
    NEffectKit::AddEffect<CInOrOut_Blur_Side>(table, kIn, kBlurSlideIn, 0x465420B6);
    NEffectKit::AddEffect<CInOrOut_Blur_Side>(table, kOut, kBlurSlideOut, 0x465420B9);
    // One class serves eight entries: four sides, each as an entrance and as an exit. The side
    // fixes the wipe angle, so kWipeTopSide gives pi/2 in both directions.
    NEffectKit::AddEffect<CMaskStripe>(table, kIn, kWipeTopSide, kShadeInDownward, 0x46552F11);
    NEffectKit::AddEffect<CMaskStripe>(table, kIn, kWipeRightSide, kShadeInFromTheRight, 0x46552F12);
    NEffectKit::AddEffect<CMaskStripe>(table, kIn, kWipeLeftSide, kShadeInFromTheLeft, 0x46552F13);
    NEffectKit::AddEffect<CMaskStripe>(table, kIn, kWipeBottomSide, kShadeInUpward, 0x46552F14);
    NEffectKit::AddEffect<CMaskStripe>(table, kOut, kWipeTopSide, kShadeOutUpward, 0x46552F16);
    NEffectKit::AddEffect<CMaskStripe>(table, kOut, kWipeRightSide, kShadeOutToTheRight, 0x46552F17);
    NEffectKit::AddEffect<CMaskStripe>(table, kOut, kWipeLeftSide, kShadeOutToTheLeft, 0x46552F18);
    NEffectKit::AddEffect<CMaskStripe>(table, kOut, kWipeBottomSide, kShadeOutDownward, 0x46552F19);
    // The slices take no side. Their ids, ending in 10 and 15, come just before those of the
    // stripe entrances and exits, though the entries stand last.
    NEffectKit::AddEffect<CMaskStripe2>(table, kIn, kSliceIn, 0x46552F10);
    NEffectKit::AddEffect<CMaskStripe2>(table, kOut, kSliceOut, 0x46552F15);
    return table;
}

} // namespace

wxZOEffect* GetTableEffect(unsigned index)
{
    // The table is built on the first call, and C++ guarantees that a function static is
    // initialised once even when threads race for it. Later calls look up the same table.
    static const NEffectKit::EffectTable table = MakeTable();
    return NEffectKit::EffectAt(table, index);
}

} // namespace NMotionEffects
