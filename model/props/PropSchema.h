/*
 * Declares one global tag object for each row of a macro table, so that code can name a property
 * directly or find it by its numeric id. The table takes two macros as arguments, and whoever
 * expands it decides what a row turns into: declarations here, then definitions and a list of
 * addresses in PropSchema.cpp. GetBuiltInTag builds its index from that list on its first call and
 * reads the id of each tag then, so the first call must come after the globals of PropSchema.cpp
 * are constructed, not from the initialiser of a global in another source file.
 */
#pragma once
// The built-in property tags: one global tag per id. The ids are written into
// documents, so an id never changes its type, default or range.
//
// The list below is the one table of the schema. P(name, id, type, default)
// declares a tag without a range, R(name, id, type, default, min, max) one with
// a range.
//
// kDrawingPadFlag and kPageKind carry what tells a drawing pad from a flip
// animation, and the pages made for them, through saving and copying; they
// live in the numeric maps, so the file layout stays as it was.
#include "model/props/PropTag.h"

#include <vector>

// Rows carry no separator, because each macro passed in ends its own output with the semicolon or
// comma it needs. The type must be wxString, double, int or bool, the types TTypeCode knows. An R
// row limits values: Clamp of kJpegQuality turns 20 into 30 and 120 into 100, while a P row lets
// any value through. Keep ids unique, since a lookup finds just the first of two equal ones, and
// close together, since the index has a place for each number from 0x2000 to 0x909F, 28832 in all.
// Use block comments between rows; a line comment would swallow the rows joined to it by
// backslashes.
#define QZ_PROPERTY_SCHEMA(P, R)                                   \
    /* common */                                                   \
    P(kTitle, 0x2000, wxString, L"")                               \
    P(kLetterColor, 0x2001, int, 0)                                \
    P(kBackgroundColor, 0x2003, int, 0xFFFFFF)                     \
    P(kPublish, 0x200F, bool, true)                                \
    P(kShowOnEditor, 0x2010, bool, true)                           \
    P(kProhibitChange, 0x2011, bool, false)                        \
    P(kPageId, 0x2012, int, -1)                                    \
    P(kShowMoveTransition, 0x2013, bool, true)                     \
    P(kItemExcluded, 0x2014, bool, false)                          \
    /* geometry */                                                 \
    R(kWidth, 0x2110, double, 100.0, 1.0, 2880.0)                  \
    R(kHeight, 0x2111, double, 100.0, 1.0, 2880.0)                 \
    R(kCenterX, 0x2112, double, 0.0, -5760.0, 5760.0)              \
    R(kCenterY, 0x2113, double, 0.0, -5760.0, 5760.0)              \
    R(kOriginalWidth, 0x2114, double, 100.0, 1.0, 2880.0)          \
    R(kOriginalHeight, 0x2115, double, 100.0, 1.0, 2880.0)         \
    R(kShear, 0x2116, double, 0.0, -28800.0, 28800.0)              \
    R(kRotation, 0x2120, double, 0.0, -28800.0, 28800.0)           \
    P(kFlip, 0x2121, bool, false)                                  \
    R(kTextRotation, 0x2122, double, 0.0, -28800.0, 28800.0)       \
    R(kAngle, 0x2123, double, 0.0, -28800.0, 28800.0)              \
    P(kLineMode, 0x2130, bool, false)                              \
    R(kEndOffsetX, 0x2131, double, 0.0, -5760.0, 5760.0)           \
    R(kEndOffsetY, 0x2132, double, 0.0, -5760.0, 5760.0)           \
    R(kLineLength, 0x2133, double, 100.0, 1.0, 2880.0)             \
    /* frames */                                                   \
    R(kStartFrame, 0x3000, int, 0, 0, 16000)                       \
    R(kFrameCount, 0x3001, int, 1, 1, 16000)                       \
    P(kAutoFrameCount, 0x3002, bool, false)                        \
    R(kFramesPerExposure, 0x3003, int, 1, 1, 16000)                \
    /* document */                                                 \
    R(kPageWidth, 0x4000, int, 640, 1, 2880)                       \
    R(kPageHeight, 0x4001, int, 480, 1, 2880)                      \
    R(kFrameRate, 0x4009, double, 12.0, 1.0, 120.0)                \
    R(kFrameRateInt, 0x4010, int, 12, 1, 120)                      \
    P(kReadProtect, 0x4011, bool, false)                           \
    P(kCompression, 0x4012, bool, true)                            \
    R(kJpegQuality, 0x4013, int, 95, 30, 100)                      \
    P(kSyncSound, 0x4014, bool, false)                             \
    P(kLoadingPage, 0x4015, bool, false)                           \
    P(kPublishPath, 0x4016, wxString, L"")                         \
    P(kOutputHtml, 0x4017, bool, true)                             \
    P(kDocFlag4018, 0x4018, bool, false)                           \
    P(kTransparentBackground, 0x4020, bool, false)                 \
    P(kDocText4030, 0x4030, wxString, L"")                         \
    P(kNextMovieClipNumber, 0x4100, int, 1)                        \
    P(kNextPageId, 0x4101, int, 1)                                 \
    P(kNextDrawingPadNumber, 0x4102, int, 1)                       \
    P(kNextFlipAnimationNumber, 0x4103, int, 1)                    \
    P(kLoop, 0x4201, bool, true)                                   \
    P(kMaskOutside, 0x4202, bool, false)                           \
    P(kShowPreviousExposure, 0x4203, bool, true)                   \
    P(kDrawingPadFlag, 0x4204, bool, false)                        \
    P(kFlashVersion, 0x4210, int, 90)                              \
    /* page */                                                     \
    P(kPauseAtEnd, 0x5001, bool, true)                             \
    P(kPageAutoFrameCount, 0x5002, bool, true)                     \
    P(kPageKind, 0x5003, int, 0)                                   \
    R(kPreviousExposureCount, 0x5101, int, 1, 0, 100)              \
    /* appearance */                                               \
    R(kAlpha, 0x6000, double, 255.0, 0.0, 255.0)                   \
    R(kOpacity, 0x6001, int, 100, 0, 100)                          \
    P(kTextValue6100, 0x6100, int, 0)                              \
    R(kTextValue6101, 0x6101, double, 2.0, 0.0, 1000.0)            \
    P(kTextValue6102, 0x6102, int, 0)                              \
    P(kLetterCode, 0x6180, int, 32)                                \
    P(kLetterFont, 0x6181, wxString, L"")                          \
    P(kLetterStyle, 0x6182, int, 0)                                \
    R(kLetterSize, 0x6183, int, 36, 1, 1600)                       \
    P(kLetterValue6184, 0x6184, int, 0)                            \
    P(kDynTextKind, 0x6190, int, 0)                                \
    P(kDynTextVariable, 0x6191, wxString, L"")                     \
    P(kDynTextText, 0x6192, wxString, L"")                         \
    P(kDynTextFlag, 0x6193, bool, true)                            \
    R(kEdgeWidth, 0x6200, double, 1.0, 0.0, 100.0)                 \
    R(kRoundedCorner, 0x6201, double, 0.0, 0.0, 100.0)             \
    R(kVertexCount, 0x6202, int, 6, 3, 100)                        \
    R(kLineWidth, 0x6203, double, 1.0, 0.05, 100.0)                \
    R(kStarInnerRatio, 0x6210, double, 0.5, 0.0, 0.99)             \
    R(kConcave, 0x6211, double, 50.0, 0.0, 99.0)                   \
    P(kColor, 0x6300, int, 0xFFFFFF)                               \
    R(kStopPosition, 0x6301, double, 0.0, 0.0, 1.0)                \
    P(kImageFlag, 0x6380, bool, false)                             \
    R(kMaskLayer, 0x6500, int, 0, 0, 32767)                        \
    P(kUniteWithAboveMask, 0x6501, bool, false)                    \
    P(kVideoFrameCount, 0x6600, int, 0)                            \
    R(kVideoFrameRate, 0x6601, double, 12.0, 1.0, 120.0)           \
    P(kTimelineRowFlag, 0x6700, bool, true)                        \
    R(kFolderLevel, 0x6701, int, 0, 0, 32767)                      \
    R(kParentFolderId, 0x6702, int, 0, 0, 32767)                   \
    R(kFolderId, 0x6703, int, 0, 0, 32767)                         \
    P(kFolderOpen, 0x6704, bool, false)                            \
    /* units */                                                    \
    R(kStartEasing, 0x7000, int, 1, 0, 2)                          \
    R(kEndEasing, 0x7001, int, 1, 0, 2)                            \
    P(kEffectId, 0x7010, int, 0)                                   \
    P(kMoveKind, 0x7011, int, 0)                                   \
    P(kFadeFlag, 0x7021, bool, true)                               \
    /* scripts, instances and variables */                         \
    P(kTriggerKind, 0x8000, int, 0)                                \
    P(kTriggerNumber, 0x8001, int, 0)                              \
    P(kTriggerText, 0x8002, wxString, L"")                         \
    P(kTriggerTarget, 0x8003, wxString, L"")                       \
    P(kActionKind, 0x8010, int, 0)                                 \
    P(kActionNumber, 0x8011, int, 0)                               \
    P(kActionText, 0x8012, wxString, L"")                          \
    P(kActionTarget, 0x8020, wxString, L"")                        \
    P(kInstanceName, 0x8030, wxString, L"")                        \
    P(kInstanceKind, 0x8080, int, 0)                               \
    P(kItemText8081, 0x8081, wxString, L"")                        \
    P(kVariableName, 0x8100, wxString, L"")                        \
    R(kVariableValue, 0x8101, double, 0.0, -32768.0, 32767.0)      \
    P(kVariableKind, 0x8102, int, 0)                               \
    /* effect and move parameters */                               \
    R(kFirstItemAngle, 0x9000, double, 0.0, -28800.0, 28800.0)     \
    R(kLastItemAngle, 0x9001, double, 0.0, -28800.0, 28800.0)      \
    R(kTravelDistance, 0x9010, double, 0.0, 0.0, 32767.0)          \
    R(kHorizontalDistance, 0x9011, double, 0.0, 0.0, 32767.0)      \
    R(kVerticalDistance, 0x9012, double, 0.0, 0.0, 32767.0)        \
    R(kEnlarge, 0x9016, double, 100.0, -32768.0, 32767.0)          \
    R(kEnlargeWidth, 0x9017, double, 100.0, -32768.0, 32767.0)     \
    R(kEnlargeHeight, 0x9018, double, 100.0, -32768.0, 32767.0)    \
    P(kLinear, 0x9020, bool, true)                                 \
    R(kOrder, 0x9021, int, 0, 0, 2)                                \
    R(kInterval, 0x9030, double, 50.0, 0.0, 10000.0)               \
    R(kBound, 0x9033, double, 50.0, 0.0, 100.0)                    \
    R(kSmashingCollision, 0x9034, double, 10.0, 0.0, 100.0)        \
    P(kStartingPosition, 0x9035, int, 0)                           \
    P(kEndingPosition, 0x9036, int, 0)                             \
    P(kRandomPattern, 0x9040, int, 0)                              \
    P(kActionCount, 0x9050, int, 1)                                \
    P(kLevel, 0x9051, int, 2)                                      \
    P(kMotionDirection, 0x9052, int, 0)                            \
    P(kDirection, 0x9053, int, 0)                                  \
    P(kRotationCount, 0x9054, double, 1.0)                         \
    P(kFadeIn, 0x9060, bool, true)                                 \
    P(kFadeOut, 0x9061, bool, true)                                \
    R(kDirectionClock, 0x9062, double, 0.0, -28800.0, 28800.0)     \
    R(kAxisAngle, 0x9063, double, 0.0, -28800.0, 28800.0)          \
    P(kAfterimage, 0x9064, int, 0)                                 \
    P(kEnergy, 0x9068, int, 3)                                     \
    P(kStreakCount, 0x9069, int, 2)                                \
    P(kCurveCount, 0x9080, int, 1)                                 \
    P(kCurveSize, 0x9081, int, 2)                                  \
    P(kCharTiming, 0x9090, int, 2)                                 \
    P(kCharTiming2, 0x9091, int, 2)                                \
    P(kZoom, 0x9093, int, 2)                                       \
    P(kZoom2, 0x9094, int, 2)                                      \
    P(kCharTravelDistance, 0x9095, int, 2)                         \
    P(kStartingPoint, 0x9096, int, 2)                              \
    P(kVerticalDirection, 0x9097, int, 0)                          \
    P(kHorizontalDirection, 0x9098, int, 0)                        \
    P(kRotationDirection, 0x9099, int, 0)                          \
    P(kSizeChange, 0x909A, int, 0)                                 \
    P(kKeepAspectRatio, 0x909B, bool, true)                        \
    P(kAngleChange, 0x909C, int, 0)                                \
    P(kShapeChange, 0x909D, int, 0)                                \
    P(kMoveHorizontally, 0x909E, int, 0)                           \
    P(kMoveVertically, 0x909F, int, 0)

namespace NPropId {

// The variadic part takes up the default and, for R rows, the two limits, so one macro serves both
// kinds of row and drops the values. For example, the kWidth row becomes "extern const
// TTag<double> kWidth;". The extern matters: a const global in C++ is otherwise private to its
// source file, and the definitions in PropSchema.cpp, which includes this header, would then be
// invisible to the linker elsewhere. The values reach the tags only through the definitions there,
// but a changed type changes the declared class of the tag for all code that uses it.
#define QZ_DECLARE_TAG(name, id, type, ...) extern const TTag<type> name;
// Must stand inside NPropId, because the expansion names TTag without a qualifier and the
// definitions are in that namespace too. Each name refers to a single object in the program, and
// GetBuiltInTag answers with the address of that same object, so GetBuiltInTag(0x2110) equals
// &kWidth and tags may be compared by pointer. The tags cannot be copied; pass them by reference
// or pointer. A new row is declared, defined, listed and indexed without further edits, whereas
// kBinaryData below is a CTagBin, which has neither value type nor default, and so is declared,
// defined and listed by hand.
QZ_PROPERTY_SCHEMA(QZ_DECLARE_TAG, QZ_DECLARE_TAG)
#undef QZ_DECLARE_TAG

// The raw bytes of a sound, video or folder item's data object.
extern const CTagBin kBinaryData;

// Every built-in tag in table order, the byte-buffer tag last.
const std::vector<const CTagBase*>& GetBuiltInTags();

// The built-in tag of an id, or null.
const CTagBase* GetBuiltInTag(int id);

} // namespace NPropId
