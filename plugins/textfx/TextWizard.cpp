/*
 * Describes the wizard's questions for the slide and bound effects and turns the collected answers
 * into unit values. Each question sits in a map under its id, and each answer names the id of the
 * next question, so the Describe functions really build a graph of chains. The answers come back
 * as a flat list of numbers without their questions, which is why the code searches that list by
 * value. A style answer selects a preset; otherwise the values are worked out from direction,
 * distance, size and order. Results are written into the caller's map, and keys that a path does
 * not write keep what they held.
 */
#include "plugins/textfx/TextWizard.h"

#include "foundation/geom/LinearMap.h"
#include "plugins/effectcommon/EffectKit.h"
#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace NTextEffects {

namespace {

namespace P = NEffectProp;
typedef wxZOEffectTypes::ParamChoice_t Choice;
typedef wxZOEffectTypes::ParamDesc_t Question;
typedef wxZOEffectTypes::ValueMap ValueMap;

using NEffectKit::Radians;

// Question ids.
enum : int
{
    kAskStyle = 256,
    kAskDirection = 257,
    kAskDirectionChange = 258,
    kAskPlainSize = 259,
    kAskSlideSize = 260,
    kAskMotion = 261,
    kAskBound = 262,
    kAskDistance = 263,
    kAskOrder = 264,
    // No question is stored under this id, so an answer whose next is 0 ends its chain.
    kAskEnd = 0
};

// Answer values, unique over both families.
enum : int
{
    // Missing from the style lists searched later, so Custom counts as no style and leads to the
    // values worked out from the other answers.
    kCustom = 0,
    kStyleDrop = 1,
    kStyleFall = 2,
    kStyleZoom = 3,
    kStyleTrain = 4,
    kStyleChaos = 5,
    kStylePop = 6,
    kStyleSimple = 7,
    kStyleScrew = 8,
    kUp = 9,
    kDown = 10,
    kRight = 11,
    kLeft = 12,
    kNoPositionChange = 13,
    kSpreadNone = 14,
    kSpreadSmall = 15,
    kSpreadLarge = 16,
    kSizeNoChange = 17,
    kSizeSmall = 18,
    kSizeLarge = 19,
    kSizeHuge = 20,
    kBoundNone = 21,
    kBoundWeak = 22,
    kBoundMiddle = 23,
    kBoundStrong = 24,
    kMotionLinear = 25,
    kMotionBend = 26,
    kDistanceFar = 27,
    kDistanceMiddle = 28,
    kDistanceNear = 29,
    kOrderNormal = 30,
    kOrderReverse = 31,
    kOrderRandom = 32,
    // Has no order mode of its own: OrderMode gives 0 for it, and the callers set the interval to
    // 0 instead.
    kOrderTogether = 33
};

Choice Answer(const wxString& text, int value, int next)
{
    Choice choice;
    choice.text = text;
    choice.value = value;
    choice.next = next;
    return choice;
}

Question Ask(const wxString& name, std::initializer_list<Choice> choices)
{
    Question question;
    question.name = name;
    question.choices = choices;
    return question;
}

wxString DirectionText(const wchar_t* direction, bool isIn)
{
    return wxString::Format(isIn ? L"from %s" : L"to %s", direction);
}

// The last answer ignores next and jumps to kAskPlainSize, past the distance question and, for
// slides, past direction change and motion too. Both families must therefore supply a question
// under that id.
Question AskDirection(bool isIn, int next)
{
    return Ask(L"Direction", {Answer(DirectionText(L"Up", isIn), kUp, next),
                              Answer(DirectionText(L"Down", isIn), kDown, next),
                              Answer(DirectionText(L"Left", isIn), kLeft, next),
                              Answer(DirectionText(L"Right", isIn), kRight, next),
                              Answer(L"No Position Change", kNoPositionChange, kAskPlainSize)});
}

Question AskDistance(int next)
{
    return Ask(L"Distance", {Answer(L"Far", kDistanceFar, next), Answer(L"Middle", kDistanceMiddle, next),
                             Answer(L"Near", kDistanceNear, next)});
}

// Reached only after No Position Change, and so without a "No Change" answer, which kAskSlideSize
// does offer.
Question AskPlainSize()
{
    return Ask(L"Size", {Answer(L"Small", kSizeSmall, kAskOrder), Answer(L"Large", kSizeLarge, kAskOrder),
                         Answer(L"Huge", kSizeHuge, kAskOrder)});
}

Question AskOrder()
{
    return Ask(L"Order", {Answer(L"Normal Order", kOrderNormal, kAskEnd),
                          Answer(L"Reverse Order", kOrderReverse, kAskEnd),
                          Answer(L"Random", kOrderRandom, kAskEnd),
                          Answer(L"All Together", kOrderTogether, kAskEnd)});
}

// Adds the order question, or without it ends every chain that led there.
void FinishQuestions(wxZOEffectTypes::ParamDescMap& descriptions, bool withOrder)
{
    if (withOrder) {
        descriptions[kAskOrder] = AskOrder();
        return;
    }
    // Rewrites only the questions already in the map, so it has to run after they are all added.
    // An answer still pointing to kAskOrder would name a question that is not there.
    for (auto& question : descriptions) {
        for (Choice& choice : question.second.choices) {
            if (choice.next == kAskOrder)
                choice.next = kAskEnd;
        }
    }
}

bool Contains(const std::vector<int>& choices, int value)
{
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// The first of the values that the choices contain; -1 when none.
int FirstContained(const std::vector<int>& choices, std::initializer_list<int> candidates)
{
    // The order of the candidates decides, not the order of the answers. The result -1 is no
    // answer value, so it falls into the default branch of the switches below.
    for (int value : candidates) {
        if (Contains(choices, value))
            return value;
    }
    return -1;
}

// Degrees with 0 to the right and 90 downward. Up is the default, so it also stands for No
// Position Change, where the distance is 0 anyway.
double DirectionAngle(const std::vector<int>& choices)
{
    switch (FirstContained(choices, {kDown, kLeft, kRight})) {
    case kDown:
        return 90.0;
    case kLeft:
        return 180.0;
    case kRight:
        return 0.0;
    default:
        return -90.0;
    }
}

// The page width for horizontal directions, the height for vertical ones.
double ExtentAlong(double degrees, int width, int height)
{
    // Doubling the angle makes opposite directions equal: 0 and 180 degrees give a cosine of 1 and
    // thus the width, 90 and -90 give -1 and thus the height. On a page of 1920 by 1080, Left
    // yields 1920 and Up yields 1080.
    return zolib::linearmap(1.0, -1.0, width, height).Map(std::cos(Radians(2.0 * degrees)));
}

double Distance(const std::vector<int>& choices, double degrees, int width, int height)
{
    // Tested first because this chain has no distance answer and would otherwise end up with the
    // default third.
    if (Contains(choices, kNoPositionChange))
        return 0.0;
    const double extent = ExtentAlong(degrees, width, height);
    if (Contains(choices, kDistanceFar))
        return extent;
    if (Contains(choices, kDistanceNear))
        return extent / 10.0;
    // Covers Middle and a missing answer: Left on a page 1920 wide gives 640.
    return extent / 3.0;
}

double SizePercent(const std::vector<int>& choices)
{
    switch (FirstContained(choices, {kSizeSmall, kSizeLarge, kSizeHuge})) {
    case kSizeSmall:
        return 25.0;
    case kSizeLarge:
        return 250.0;
    case kSizeHuge:
        return 1000.0;
    // Covers No Change and also the bound chains with movement, which never ask for a size.
    default:
        return 100.0;
    }
}

int OrderMode(const std::vector<int>& choices)
{
    switch (FirstContained(choices, {kOrderNormal, kOrderReverse, kOrderRandom})) {
    case kOrderReverse:
        return 1;
    case kOrderRandom:
        return 2;
    // Normal, All Together and a missing answer share mode 0.
    default:
        return 0;
    }
}

double Diagonal(int width, int height)
{
    // Converting before the multiplication keeps large page sizes from overflowing int. For 1920
    // by 1080 the result is about 2203.
    return std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
}

void SetAngles(ValueMap& values, double first, double last)
{
    values[P::kFirstItemAngle] = first;
    values[P::kLastItemAngle] = last;
}

// Writes only the keys that matter to the style, so the map should already hold suitable values
// for the rest: kOrder, for example, is set for Fall and Chaos but not for Drop, Zoom or Train. An
// unknown style changes nothing.
void SetBoundPreset(int style, int width, int height, bool isIn, ValueMap& values)
{
    // Letters enter from the right, at 0 degrees, and leave to the left, at 180.
    const double across = isIn ? 0.0 : 180.0;
    switch (style) {
    case kStyleDrop:
        values[P::kOpacity] = 0;
        SetAngles(values, -90, -90);
        // Whole-number division, so a height of 1000 gives 333.
        values[P::kTravelDistance] = height / 3;
        values[P::kEnlarge] = 150;
        values[P::kInterval] = 10;
        values[P::kBound] = isIn ? 50 : 0;
        values[P::kSmashingCollision] = 20;
        break;
    case kStyleFall:
        // This style does not fade, and its travel is the full page height rather than a third of
        // it.
        values[P::kOpacity] = 100;
        SetAngles(values, -90, -90);
        values[P::kTravelDistance] = height;
        values[P::kEnlarge] = 100;
        values[P::kInterval] = 5;
        values[P::kBound] = isIn ? 30 : 0;
        values[P::kSmashingCollision] = 5;
        values[P::kOrder] = 2;
        break;
    case kStyleZoom:
    case kStyleTrain:
        values[P::kOpacity] = 0;
        SetAngles(values, across, across);
        values[P::kTravelDistance] = width / 4;
        values[P::kEnlarge] = style == kStyleZoom ? 5 : 100;
        values[P::kInterval] = 5;
        values[P::kBound] = 0;
        values[P::kSmashingCollision] = style == kStyleZoom ? 0 : 5;
        // Only Zoom on the way out sets this easing; the other cases keep the value in the map.
        if (style == kStyleZoom && !isIn)
            values[P::kStartEasing] = 2;
        break;
    case kStyleChaos:
        values[P::kOpacity] = 0;
        // Do not reduce these to one turn. 1138 points the same way as 58 degrees, but the two
        // ends are 2276 degrees apart, more than six turns, against only 116 for 58 and -58.
        SetAngles(values, 1138, -1138);
        values[P::kTravelDistance] = Diagonal(width, height) * 0.25;
        values[P::kEnlarge] = 200;
        values[P::kInterval] = 5;
        values[P::kBound] = 0;
        values[P::kSmashingCollision] = 0;
        values[P::kRotation] = 360;
        // Only the position key of the effect's own direction is set; the other one stays as it
        // was.
        values[isIn ? P::kStartingPosition : P::kEndingPosition] = 2;
        values[P::kOrder] = 2;
        break;
    }
}

void SetSlidePreset(int style, int width, int height, bool isIn, ValueMap& values)
{
    // S is the easing at the far end of the movement and T the one at the resting place, so one
    // row serves both directions. Pop has S 1 and T 0: start 1 and end 0 for In, start 0 and end 1
    // for Out.
    const int easeS = isIn ? P::kStartEasing : P::kEndEasing;
    const int easeT = isIn ? P::kEndEasing : P::kStartEasing;
    // Columns: rotation, opacity, S, T, first and last angle, distance,
    // enlarge, linear, order, interval.
    auto row = [&](double rotation, double opacity, double s, double t, double first, double last,
                   double distance, double enlarge, double linear, double order, double interval) {
        // Unlike the bound presets, each row sets all eleven values, so no earlier value of these
        // keys survives.
        values[P::kRotation] = rotation;
        values[P::kOpacity] = opacity;
        values[easeS] = s;
        values[easeT] = t;
        SetAngles(values, first, last);
        values[P::kTravelDistance] = distance;
        values[P::kEnlarge] = enlarge;
        values[P::kLinear] = linear;
        values[P::kOrder] = order;
        values[P::kInterval] = interval;
    };
    const double across = isIn ? 0.0 : 180.0;
    switch (style) {
    case kStylePop:
        row(0, 0, 1, 0, -90, -90, height / 3, 100, 0, 0, 50);
        break;
    case kStyleSimple:
        // No travel, so the angles have no effect; the size differs by direction, below the
        // unchanged 100 for In and above it for Out.
        row(0, 0, 0, 1, 0, 0, 0, isIn ? 85 : 117, 1, 0, 60);
        break;
    case kStyleChaos:
        row(360, 0, 1, 2, -1138, 1138, Diagonal(width, height) * 0.4, 500, 0, 2, 5);
        break;
    case kStyleTrain:
        row(0, 100, 2, 0, across, across, width / 4, 100, 1, 0, 40);
        break;
    case kStyleScrew:
        // The turn changes sign with the direction, and with a distance of 0 the letters stay in
        // place while they rotate and change size.
        row(isIn ? 180 : -180, 0, 1, 0, 0, 0, 0, 1000, 1, 0, 40);
        break;
    }
}

} // namespace

// The custom chain runs from direction over distance and bound to order. Size is asked only when
// the position does not change, so moving letters keep 100 percent. A preset style ends the wizard
// at once.
void DescribeBoundQuestions(wxZOEffectTypes::ParamDescMap& descriptions, bool isIn, bool withOrder)
{
    descriptions[kAskStyle] = Ask(L"Style", {Answer(L"Custom", kCustom, kAskDirection),
                                             Answer(isIn ? L"Drop" : L"Rise", kStyleDrop, kAskEnd),
                                             Answer(isIn ? L"Fall" : L"Jump", kStyleFall, kAskEnd),
                                             Answer(L"Zoom", kStyleZoom, kAskEnd),
                                             Answer(L"Train", kStyleTrain, kAskEnd),
                                             Answer(L"Chaos", kStyleChaos, kAskEnd)});
    descriptions[kAskDirection] = AskDirection(isIn, kAskDistance);
    // Built here instead of through AskPlainSize because its answers must lead to the bound
    // question, not straight to the order.
    descriptions[kAskPlainSize] = Ask(L"Size", {Answer(L"Small", kSizeSmall, kAskBound),
                                                Answer(L"Large", kSizeLarge, kAskBound),
                                                Answer(L"Huge", kSizeHuge, kAskBound)});
    descriptions[kAskDistance] = AskDistance(kAskBound);
    descriptions[kAskBound] = Ask(L"Bound", {Answer(L"None", kBoundNone, kAskOrder),
                                             Answer(L"Weak", kBoundWeak, kAskOrder),
                                             Answer(L"Middle", kBoundMiddle, kAskOrder),
                                             Answer(L"Strong", kBoundStrong, kAskOrder)});
    FinishQuestions(descriptions, withOrder);
}

// The custom chain runs from direction over direction change, distance, motion and size to order.
// Without a position change it goes from direction to the plain size question and then to order.
void DescribeSlideQuestions(wxZOEffectTypes::ParamDescMap& descriptions, bool isIn, bool withOrder)
{
    descriptions[kAskStyle] = Ask(L"Style", {Answer(L"Custom", kCustom, kAskDirection),
                                             Answer(L"Simple", kStyleSimple, kAskEnd),
                                             Answer(L"Pop", kStylePop, kAskEnd),
                                             Answer(L"Chaos", kStyleChaos, kAskEnd),
                                             Answer(L"Train", kStyleTrain, kAskEnd),
                                             Answer(L"Screw", kStyleScrew, kAskEnd)});
    descriptions[kAskDirection] = AskDirection(isIn, kAskDirectionChange);
    descriptions[kAskDirectionChange] = Ask(L"Direction Change", {Answer(L"None", kSpreadNone, kAskDistance),
                                                                  Answer(L"Small", kSpreadSmall, kAskDistance),
                                                                  Answer(L"Large", kSpreadLarge, kAskDistance)});
    descriptions[kAskDistance] = AskDistance(kAskMotion);
    descriptions[kAskMotion] = Ask(L"Motion", {Answer(L"Linear", kMotionLinear, kAskSlideSize),
                                               Answer(L"Bend", kMotionBend, kAskSlideSize)});
    descriptions[kAskSlideSize] = Ask(L"Size", {Answer(L"Small", kSizeSmall, kAskOrder),
                                                Answer(L"No Change", kSizeNoChange, kAskOrder),
                                                Answer(L"Large", kSizeLarge, kAskOrder),
                                                Answer(L"Huge", kSizeHuge, kAskOrder)});
    descriptions[kAskPlainSize] = AskPlainSize();
    FinishQuestions(descriptions, withOrder);
}

void BoundValuesFromChoices(const std::vector<int>& choices, int width, int height, bool isIn, ValueMap& values)
{
    // Style values start at 1, so the test for 0 or more only rules out the -1 of an unanswered or
    // custom style.
    const int style = FirstContained(choices, {kStyleDrop, kStyleFall, kStyleZoom, kStyleTrain, kStyleChaos});
    if (style >= 0) {
        SetBoundPreset(style, width, height, isIn, values);
        return;
    }
    const double angle = DirectionAngle(choices);
    SetAngles(values, angle, angle);
    const double distance = Distance(choices, angle, width, height);
    values[P::kTravelDistance] = distance;
    // The exact comparison works because Distance returns a literal 0.0 for No Position Change.
    // Letters that do not travel get no collision.
    values[P::kSmashingCollision] = distance != 0.0 ? 10 : 0;
    values[P::kOrder] = OrderMode(choices);
    // All Together is expressed here: with an interval of 0 the order mode no longer matters.
    values[P::kInterval] = Contains(choices, kOrderTogether) ? 0 : 10;
    // Middle is left out of the candidates on purpose of the default, which gives 20 for it and
    // for a missing answer.
    switch (FirstContained(choices, {kBoundNone, kBoundWeak, kBoundStrong})) {
    case kBoundNone:
        values[P::kBound] = 0;
        break;
    case kBoundWeak:
        values[P::kBound] = 10;
        break;
    case kBoundStrong:
        values[P::kBound] = 50;
        break;
    default:
        values[P::kBound] = 20;
        break;
    }
    values[P::kEnlarge] = SizePercent(choices);
    values[P::kOpacity] = 0;
}

void SlideValuesFromChoices(const std::vector<int>& choices, int width, int height, bool isIn, ValueMap& values)
{
    const int style = FirstContained(choices, {kStylePop, kStyleSimple, kStyleChaos, kStyleTrain, kStyleScrew});
    if (style >= 0) {
        SetSlidePreset(style, width, height, isIn, values);
        return;
    }
    const double angle = DirectionAngle(choices);
    double spread = 0.0;
    if (Contains(choices, kSpreadSmall))
        spread = 15.0;
    else if (Contains(choices, kSpreadLarge))
        spread = 45.0;
    // Flips the spread for Up so that the fan opens the same way as for Down. With a small spread,
    // Up gives -105 for the first item and -75 for the last, Down gives 105 and 75: in both, the
    // first leans left and the last right.
    const double sign = std::sin(Radians(angle)) < 0.0 ? -1.0 : 1.0;
    SetAngles(values, angle + sign * spread, angle - sign * spread);
    values[P::kTravelDistance] = Distance(choices, angle, width, height);
    // Linear unless Bend was chosen, which also covers the chain without a position change, where
    // motion is not asked.
    values[P::kLinear] = Contains(choices, kMotionBend) ? 0 : 1;
    values[P::kEnlarge] = SizePercent(choices);
    values[P::kOrder] = OrderMode(choices);
    values[P::kInterval] = Contains(choices, kOrderTogether) ? 0 : 50;
    values[P::kRotation] = 0;
    values[P::kOpacity] = 0;
    // Sets only the easing at the resting place: the end for In, the start for Out. The other
    // easing keeps the value already in the map.
    values[isIn ? P::kEndEasing : P::kStartEasing] = 0;
}

} // namespace NTextEffects
