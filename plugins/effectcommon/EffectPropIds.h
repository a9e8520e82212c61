/*
 * Gives the numeric keys under which effects look up their settings in a value map and which their
 * GetValueIds lists return. The numbers have to equal those the document stores: a key that
 * differs is simply absent, and the accessor answers its default without any error.
 */
#pragma once
// The property ids the effects read. They are the document's ids; the
// plug-ins do not link the model, so they name them here.
namespace NEffectProp {

// Zero must stay unused, because the id lists of the effects end with a 0. The int base lets the
// names serve directly as list entries and map keys.
enum : int
{
    kWidth = 0x2110,
    kHeight = 0x2111,
    kCenterX = 0x2112,
    kCenterY = 0x2113,
    kShear = 0x2116,
    kRotation = 0x2120,
    kStartFrame = 0x3000,
    kFrameCount = 0x3001,
    kOpacity = 0x6001,
    kStartEasing = 0x7000,
    kEndEasing = 0x7001,
    kEffectId = 0x7010,
    kFirstItemAngle = 0x9000,
    kLastItemAngle = 0x9001,
    kTravelDistance = 0x9010,
    kEnlarge = 0x9016,
    kLinear = 0x9020,
    kOrder = 0x9021,
    kInterval = 0x9030,
    kBound = 0x9033,
    kSmashingCollision = 0x9034,
    kStartingPosition = 0x9035,
    kEndingPosition = 0x9036,
    kRandomPattern = 0x9040,
    kActionCount = 0x9050,
    kLevel = 0x9051,
    kMotionDirection = 0x9052,
    kDirection = 0x9053,
    kRotationCount = 0x9054,
    kFadeIn = 0x9060,
    kFadeOut = 0x9061,
    kDirectionClock = 0x9062,
    kAxisAngle = 0x9063,
    kEnergy = 0x9068,
    kStreakCount = 0x9069,
    kCharTiming = 0x9090,
    kZoom = 0x9093,
    kZoom2 = 0x9094,
    kCharTravelDistance = 0x9095,
    kStartingPoint = 0x9096,
    kHorizontalDirection = 0x9098,
    kRotationDirection = 0x9099,
    kSizeChange = 0x909A,
    kKeepAspectRatio = 0x909B,
    kAngleChange = 0x909C,
    kShapeChange = 0x909D,
    kMoveHorizontally = 0x909E,
    kMoveVertically = 0x909F
};

} // namespace NEffectProp
