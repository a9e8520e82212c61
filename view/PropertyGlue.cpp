/*
 * Maps a property id to the controls of its pane row, and a committed control back to an undoable
 * command. Captions, units and kinds are looked up first in the fixed table kRows, then in the
 * extension table, and finally in a default, so an unknown id still yields a row.
 * CreatePropertyControl joins these answers into generator records. In the other direction,
 * ApplyPropertyChange validates the control, reads its value as text and submits a command if
 * something would change. The two directions meet in the choice values: the texts built by
 * AppendChoice are the ones ChoiceClientValue expects to find as client data on the chosen item.
 */
#include "view/PropertyGlue.h"

#include "view/ViewDialogs.h"
#include "commands/PropertyCommands.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "model/props/ExTags.h"
#include "model/props/PropTag.h"

#include <wx/ctrlsub.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace
{

namespace U = UiStrings;

// The choice lists of the table, by letter.
enum EChoiceList
{
    // Marks rows that are not choices. It must not reach WordsOf, where -1 would index before the
    // array.
    kNoList = -1,
    kListA,
    kListB,
    kListC,
    kListD,
    kListE,
    kListF,
    kListG,
    kListH,
    kListI,
    kListJ,
    kListK,
    kListL,
    kListM,
    kListN,
    kListO,
    kListP,
    kListQ,
    kListR,
    kListS,
    // Stays last, because its value is the size of the word table in WordsOf.
    kListCount
};

// Holds addresses of the UI strings, so the texts are not copied here but read when a choice is
// built.
typedef std::initializer_list<const wxString*> WordList;

// The words of each list, in order.
const WordList& WordsOf(int list)
{
    // The entries stand in the order of EChoiceList, since the enumerator is the index. Within a
    // list the order matters as well: except for kListR, a word's position is the value that gets
    // stored, so moving or inserting a word changes what existing values mean. The arrays behind
    // the initializer lists live as long as this static table, which is why it can be returned by
    // reference.
    static const WordList kWords[kListCount] = {
        {&U::kOrderNormal, &U::kOrderReverse, &U::kOrderRandom},
        {&U::kBoundVertex, &U::kBoundBeforeCollision, &U::kBoundAfterCollision},
        {&U::kChoice2Small, &U::kChoice2SlightlySmall, &U::kChoice2Normal, &U::kChoice2SlightlyBig, &U::kChoice2Big},
        {&U::kChoice1Horizontal, &U::kChoice1Vertical, &U::kChoice1Both},
        {&U::kChoice1Horizontal, &U::kChoice1Vertical},
        {&U::kChoice5None, &U::kChoice5Small, &U::kChoice5SlightlySmall, &U::kChoice5SlightlyLarge, &U::kChoice5Large},
        {&U::kChoice4None, &U::kChoice4Small, &U::kChoice4SlightlySmall, &U::kChoice4SlightlyBig, &U::kChoice4Big},
        {&U::kChoice3Small, &U::kChoice3SlightlySmall, &U::kChoice3Normal, &U::kChoice3SlightlyLarge,
         &U::kChoice3Large},
        {&U::kChoice6Simultaneously, &U::kChoice6Short, &U::kChoice6SlightlyShort, &U::kChoice6SlightlyLong,
         &U::kChoice6Long},
        {&U::kChoice7Short, &U::kChoice7SlightlyShort, &U::kChoice7Normal, &U::kChoice7SlightlyLong, &U::kChoice7Long},
        {&U::kChoice8VerySmall, &U::kChoice8Small, &U::kChoice8SlightlySmall, &U::kChoice8EqualSize,
         &U::kChoice8SlightlyBig, &U::kChoice8Big, &U::kChoice8VeryBig},
        {&U::kChoice9VerySmall, &U::kChoice9Small, &U::kChoice9SlightlySmall, &U::kChoice9SlightlyBig, &U::kChoice9Big,
         &U::kChoice9VeryBig},
        {&U::kChoice11Close, &U::kChoice11SlightlyClose, &U::kChoice11Normal, &U::kChoice11SlightlyFar,
         &U::kChoice11Far},
        {&U::kChoice10SlightlyTop, &U::kChoice10SlantedUpward, &U::kChoice10Side, &U::kChoice10SlantedDownward,
         &U::kChoice10SlightlyBottom},
        {&U::kChoice12Up, &U::kChoice12Down},
        {&U::kChoice13Right, &U::kChoice13Left},
        {&U::kChoice14Clockwise, &U::kChoice14Counterclockwise},
        {&U::kPlayerFlash9, &U::kPlayerFlash8, &U::kPlayerFlash7, &U::kPlayerFlashLite21, &U::kPlayerFlashLite20,
         &U::kPlayerFlashLite11},
        {&U::kSpeedSlow, &U::kSpeedNormal, &U::kSpeedRapid},
    };
    // Expects a real list, 0 to kListCount - 1. AppendChoice is the caller, and it runs for
    // kChoice rows, each of which names a list.
    return kWords[list];
}

// The Flash version stores the chosen player's code, not its position.
const int kPlayerCodes[] = {90, 80, 70, 21, 20, 11};

using EKind = EPropertyControl;

// One property known to the view: how its row is labelled and which control edits it. A row of
// kind kChoice needs a list; the other kinds carry kNoList.
struct SPropertyRow
{
    // The lookup key. FindRow returns the first match, so a second row with the same id would
    // never be found.
    int id;
    const wxString* caption;  // null: an empty caption
    const wxString* unit;     // null: no unit
    EKind kind;
    // An EChoiceList value, used when kind is kChoice.
    int list;
    // The window id passed on for text fields and choices. Numbers, check boxes and colours do not
    // use it.
    int controlId;
};

// Short name that keeps the table readable; the pane may pick the window id itself.
constexpr int kAny = C_MV::CCtrlGenerator::kAnyId;

// clang-format off
const SPropertyRow kRows[] = {
    {0x2000, &U::kCaptionTitle, nullptr, EKind::kText, kNoList, kTitleControlId},
    {0x2003, &U::kCaptionBackgroundColor, nullptr, EKind::kColour, kNoList, kAny},
    {0x200F, &U::kCaptionPublish, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x2010, &U::kCaptionDisplayOnStage, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x2011, &U::kCaptionProhibitChange, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x2012, nullptr, nullptr, EKind::kText, kNoList, kAny},
    {0x2013, &U::kCaptionShowMoveTransition, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x2110, &U::kCaptionWidth, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x2111, &U::kCaptionHeight, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x2112, &U::kCaptionCenterX, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x2113, &U::kCaptionCenterY, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x2116, &U::kCaptionTransform, &U::kUnitDegree, EKind::kNumber, kNoList, kAny},
    {0x2121, &U::kCaptionFlip, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x2122, &U::kCaptionRotation, &U::kUnitDegree, EKind::kNumber, kNoList, kAny},
    {0x2123, &U::kCaptionAngle, &U::kUnitDegree, EKind::kNumber, kNoList, kAny},
    {0x2133, &U::kCaptionLineLength, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x3000, &U::kCaptionBeginningFrame, nullptr, EKind::kNumber, kNoList, kAny},
    {0x3001, &U::kCaptionFrameCount, nullptr, EKind::kNumber, kNoList, kAny},
    {0x3002, &U::kCaptionAutoFrameCount, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x3003, &U::kCaptionFramesPerExposure, nullptr, EKind::kNumber, kNoList, kAny},
    {0x4000, &U::kCaptionPageWidth, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x4001, &U::kCaptionPageHeight, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x4009, &U::kCaptionPlaybackSpeed, &U::kUnitFramesPerSecond, EKind::kNumber, kNoList, kAny},
    {0x4011, &U::kCaptionReadProtect, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4012, &U::kCaptionCompression, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4013, &U::kCaptionJpegQuality, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x4014, &U::kCaptionSyncMovieWithSound, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4015, &U::kCaptionLoadingPage, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4017, &U::kCaptionOutputHtmlFile, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4020, &U::kCaptionTransparentBackground, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4201, &U::kCaptionLoop, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4202, &U::kCaptionMaskOutside, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4203, &U::kCaptionShowPreviousExposure, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x4210, &U::kCaptionFlashVersion, nullptr, EKind::kChoice, kListR, kTitleControlId},
    {0x5001, &U::kCaptionPauseAtEnd, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x5002, &U::kCaptionAutoFrameCount2, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x5101, &U::kCaptionShowPreviousExposure2, nullptr, EKind::kNumber, kNoList, kAny},
    {0x6001, &U::kCaptionOpacity, nullptr, EKind::kNumber, kNoList, kAny},
    {0x6200, &U::kCaptionEdgeWidth, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x6201, &U::kCaptionRoundedCorner, nullptr, EKind::kNumber, kNoList, kAny},
    {0x6202, &U::kCaptionVertexCount, nullptr, EKind::kNumber, kNoList, kAny},
    {0x6203, &U::kCaptionLineWidth, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x6211, &U::kCaptionConcave, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x6501, &U::kCaptionUniteWithMaskAbove, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x7000, &U::kCaptionStartingMotion, nullptr, EKind::kChoice, kListS, kAny},
    {0x7001, &U::kCaptionEndingMotion, nullptr, EKind::kChoice, kListS, kAny},
    {0x7011, nullptr, nullptr, EKind::kText, kNoList, kAny},
    {0x9000, &U::kCaptionFirstItemAngle, &U::kUnitDegree, EKind::kNumber, kNoList, kAny},
    {0x9001, &U::kCaptionLastItemAngle, &U::kUnitDegree, EKind::kNumber, kNoList, kAny},
    {0x9010, &U::kCaptionTravelDistance, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x9011, &U::kCaptionHorizontalDistance, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x9012, &U::kCaptionVerticalDistance, &U::kUnitPixel, EKind::kNumber, kNoList, kAny},
    {0x9016, &U::kCaptionEnlarge, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9017, &U::kCaptionEnlargeWidth, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9018, &U::kCaptionEnlargeHeight, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9020, &U::kCaptionLinear, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x9021, &U::kCaptionOrder, nullptr, EKind::kChoice, kListA, kAny},
    {0x9030, &U::kCaptionInterval, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9033, &U::kCaptionBound, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9034, &U::kCaptionSmashingCollision, &U::kUnitPercent, EKind::kNumber, kNoList, kAny},
    {0x9035, &U::kCaptionStartingPosition, nullptr, EKind::kChoice, kListB, kAny},
    {0x9036, &U::kCaptionEndingPosition, nullptr, EKind::kChoice, kListB, kAny},
    {0x9040, &U::kCaptionRandomPattern, nullptr, EKind::kNumber, kNoList, kAny},
    {0x9050, &U::kCaptionActionCount, nullptr, EKind::kNumber, kNoList, kAny},
    {0x9051, &U::kCaptionLevel, nullptr, EKind::kChoice, kListC, kAny},
    {0x9052, &U::kCaptionMotionDirection, nullptr, EKind::kChoice, kListD, kAny},
    {0x9053, &U::kCaptionDirection, nullptr, EKind::kChoice, kListE, kAny},
    {0x9054, &U::kCaptionRotationCount, nullptr, EKind::kNumber, kNoList, kAny},
    {0x9060, &U::kCaptionFadeIn, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x9061, &U::kCaptionFadeOut, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x9062, &U::kCaptionDirection2, &U::kCaptionOClock, EKind::kNumber, kNoList, kAny},
    {0x9063, &U::kCaptionAxisAngle, &U::kCaptionOClock, EKind::kNumber, kNoList, kAny},
    {0x9064, &U::kCaptionAfterimage, nullptr, EKind::kChoice, kListF, kAny},
    {0x9068, &U::kCaptionEnergy, nullptr, EKind::kChoice, kListG, kAny},
    {0x9069, &U::kCaptionStreakCount, nullptr, EKind::kChoice, kListH, kAny},
    {0x9080, &U::kCaptionCurveCount, nullptr, EKind::kNumber, kNoList, kAny},
    {0x9081, &U::kCaptionCurveSize, nullptr, EKind::kChoice, kListC, kAny},
    {0x9090, &U::kCaptionCharacterTiming, nullptr, EKind::kChoice, kListI, kAny},
    {0x9091, &U::kCaptionCharacterTiming2, nullptr, EKind::kChoice, kListJ, kAny},
    {0x9093, &U::kCaptionZoomInOut, nullptr, EKind::kChoice, kListK, kAny},
    {0x9094, &U::kCaptionZoomInOut2, nullptr, EKind::kChoice, kListL, kAny},
    {0x9095, &U::kCaptionTravelDistance2, nullptr, EKind::kChoice, kListM, kAny},
    {0x9096, &U::kCaptionStartingPoint, nullptr, EKind::kChoice, kListN, kAny},
    {0x9097, &U::kCaptionVerticalDirection, nullptr, EKind::kChoice, kListO, kAny},
    {0x9098, &U::kCaptionHorizontalDirection, nullptr, EKind::kChoice, kListP, kAny},
    {0x9099, &U::kCaptionRotationDirection, nullptr, EKind::kChoice, kListQ, kAny},
    {0x909A, &U::kCaptionSizeChange, nullptr, EKind::kChoice, kListF, kAny},
    {0x909B, &U::kCaptionKeepAspectRatio, nullptr, EKind::kCheckBox, kNoList, kAny},
    {0x909C, &U::kCaptionChangeAngle, nullptr, EKind::kChoice, kListF, kAny},
    {0x909D, &U::kCaptionChangeShape, nullptr, EKind::kChoice, kListF, kAny},
    {0x909E, &U::kCaptionMoveHorizontally, nullptr, EKind::kChoice, kListF, kAny},
    {0x909F, &U::kCaptionMoveVertically, nullptr, EKind::kChoice, kListF, kAny},
};
// clang-format on

const SPropertyRow* FindRow(int id)
{
    // A linear scan, so the rows need no particular order.
    for (const SPropertyRow& row : kRows)
        if (row.id == id)
            return &row;
    // Null tells the callers to try the extension table instead.
    return nullptr;
}

// The kind text of the extension table that makes a spin control.
const wxString kExKindNumber = "Number";
// The fields of an extension record after default, minimum and maximum.
constexpr int kExCaptionField = 3;
// Fields 0 to 2 hold the default and the range, so the texts read here are fields 3, 4 and 5.
// These indexes must follow the record layout of the extension table.
constexpr int kExUnitField = 4;
constexpr int kExKindField = 5;

// Lets a table row leave out its caption or unit with a null pointer, which comes out as an empty
// string.
wxString TextOr(const wxString* text)
{
    return text ? *text : wxString();
}

// The spin control's range: the tag's, doubles truncated into int; the full
// int range without one.
std::pair<int, int> SpinRangeOf(int propertyId)
{
    // The tag may be null or of another value type. A dynamic_cast of null gives null, so both
    // cases drop through to the full int range at the end.
    const NPropId::CTagBase* tag = NPropId::GetTag(propertyId);
    if (const auto* whole = dynamic_cast<const NPropId::TTag<int>*>(tag))
        if (const auto* range = whole->GetRange())
            return {range->GetMin(), range->GetMax()};
    // Also reached by a whole-number tag without a range; this cast then fails and the full range
    // applies.
    if (const auto* number = dynamic_cast<const NPropId::TTag<double>*>(tag)) {
        if (const auto* range = number->GetRange()) {
            // A bound beyond int is held at int's end instead of overflowing.
            auto toInt = [](double v) {
                // The clamp has to come before the cast, because converting a double outside int's
                // range is undefined. Truncation goes toward zero: a range of 0.5 to 99.9 becomes
                // 0 to 99, and an upper bound of 1e12 becomes INT_MAX.
                return static_cast<int>(std::trunc(std::clamp(v, double(INT_MIN), double(INT_MAX))));
            };
            return {toInt(range->GetMin()), toInt(range->GetMax())};
        }
    }
    // Without a known range the spin control accepts whatever an int can hold.
    return {INT_MIN, INT_MAX};
}

// Builds two parallel arrays, the words shown and the value texts stored, where index i of one
// belongs to index i of the other. The row must be of kind kChoice.
void AppendChoice(CtrlGeneratorList& list, const SPropertyRow& row)
{
    wxArrayString words;
    wxArrayString values;
    int position = 0;
    for (const wxString* word : WordsOf(row.list)) {
        words.Add(*word);
        // Choosing the third word stores "2" in an ordinary list but "70" in kListR. kPlayerCodes
        // therefore needs exactly one code per word of kListR, in the same order; both have six
        // now.
        const int value = row.list == kListR ? kPlayerCodes[position] : position;
        values.Add(wxString::Format("%d", value));
        ++position;
    }
    list.push_back(std::make_shared<C_MV::CComboBoxGenerator>(row.controlId, words, values));
}

}  // namespace

std::optional<SExPropertyText> FindExPropertyText(int propertyId)
{
    // Returns the first record with the id. The caption, unit and kind come from the record as
    // they are, without any check of their contents.
    for (const NPropId::SExTagRecord& record : NPropId::GetExTagTable())
        if (record.id == propertyId)
            return SExPropertyText{record.fields[kExCaptionField], record.fields[kExUnitField],
                                   record.fields[kExKindField]};
    return std::nullopt;
}

SPropertyCaption GetPropertyCaption(int propertyId)
{
    // The view's table wins, so an id present in both tables shows the view's caption and unit,
    // even when that caption is empty.
    if (const SPropertyRow* row = FindRow(propertyId))
        return {TextOr(row->caption), TextOr(row->unit)};
    if (const auto ex = FindExPropertyText(propertyId))
        return {ex->caption, ex->unit};
    // Gives an id that neither table knows a visible placeholder caption instead of failing.
    return {U::kUnitUndefined, wxString()};
}

EPropertyControl GetPropertyControlKind(int propertyId)
{
    if (const SPropertyRow* row = FindRow(propertyId))
        return row->kind;
    const auto ex = FindExPropertyText(propertyId);
    // An id outside the view's table can only become a number or a text, never a check box, choice
    // or colour. CreatePropertyControl relies on this when it uses the row of a choice.
    return ex && ex->kind == kExKindNumber ? EPropertyControl::kNumber : EPropertyControl::kText;
}

// Appends in display order: caption, control, then unit where the kind has one. Existing entries
// of the list are kept, so several properties can be collected into one list.
void CreatePropertyControl(CtrlGeneratorList& list, int propertyId, bool readOnly)
{
    using namespace std;
    const SPropertyCaption caption = GetPropertyCaption(propertyId);
    const wxString pre = caption.caption + U::kCaptionSeparator;
    // Null for ids from the extension table and for unknown ids, so each use below must allow for
    // that or be limited to table rows.
    const SPropertyRow* row = FindRow(propertyId);
    switch (GetPropertyControlKind(propertyId)) {
    case EPropertyControl::kNumber:
        list.push_back(make_shared<C_MV::CPreStaticTextGenerator>(pre));
        // A read-only number is shown in a disabled text field, which needs no range; the spin
        // generator has no disabled setting.
        if (readOnly) {
            list.push_back(make_shared<C_MV::CTextCtrlGenerator>(kAny, true));
        } else {
            const auto range = SpinRangeOf(propertyId);
            list.push_back(make_shared<C_MV::CSpinCtrlGenerator>(range.first, range.second));
        }
        // Added even when the unit is empty, so a number always contributes three generators. Text
        // rows differ and leave out an empty unit.
        list.push_back(make_shared<C_MV::CPostStaticTextGenerator>(caption.unit));
        break;
    case EPropertyControl::kCheckBox:
        // The box carries the caption as its own label, so there is no separate caption text and
        // no separator.
        list.push_back(make_shared<C_MV::CCheckBoxGenerator>(caption.caption, readOnly));
        break;
    case EPropertyControl::kChoice:
        list.push_back(make_shared<C_MV::CPreStaticTextGenerator>(pre));
        // The row is not null here, because kChoice can only come from the view's table.
        AppendChoice(list, *row);
        break;
    case EPropertyControl::kText:
        list.push_back(make_shared<C_MV::CPreStaticTextGenerator>(pre));
        // Only a table row can ask for a fixed window id; extension properties take any id.
        list.push_back(make_shared<C_MV::CTextCtrlGenerator>(row ? row->controlId : kAny, readOnly));
        if (!caption.unit.empty())
            list.push_back(make_shared<C_MV::CPostStaticTextGenerator>(caption.unit));
        break;
    case EPropertyControl::kColour:
        list.push_back(make_shared<C_MV::CPreStaticTextGenerator>(pre));
        list.push_back(make_shared<C_MV::CColorPickerButtonGenerator>(readOnly));
        break;
    }
}

// ---- Applying a committed value -------------------------------------------------------

namespace
{

// The client text the pane gave the chosen item of a choice, if any.
std::optional<wxString> ChoiceClientValue(wxWindow* control)
{
    // wxItemContainer is the wxWidgets base for controls with a list of items, so this covers
    // combo boxes as well as plain choices. A null control or another kind of control gives null.
    auto* choice = dynamic_cast<wxItemContainer*>(control);
    // Items may instead carry untyped client data or none at all, and GetClientObject is valid
    // only for object data.
    if (!choice || !choice->HasClientObjectData())
        return std::nullopt;
    const int selection = choice->GetSelection();
    // With nothing selected there is no item whose data could be read.
    if (selection == wxNOT_FOUND)
        return std::nullopt;
    // The cast accepts only string data; an item without data, or with another type, counts as
    // having no value.
    if (auto* data = dynamic_cast<wxStringClientData*>(choice->GetClientObject(static_cast<unsigned>(selection))))
        return data->GetData();
    return std::nullopt;
}

}  // namespace

std::optional<wxString> GetControlValueAsString(wxWindow* control)
{
    // Tried first, because the value to store can differ from the word shown: a list entry may
    // stand for "90". Controls without such data are read by the general function.
    if (const auto value = ChoiceClientValue(control))
        return value;
    return zowx::GetControlValue(control);
}

// Returns early without creating a command when there is no control, no valid input, no edit or no
// value. Only the invalid input is reported to the user.
bool ApplyPropertyChange(int propertyId, const ZoObjSet& targets, wxWindow* control, CMainView& view,
                         const CZoObjTypes::CZoObjPtr& owner)
{
    if (!control)
        return false;
    // Controls without a validator skip this step. It runs before the modified check, so a text
    // field with invalid content brings up the message even if the user did not edit it.
    if (wxValidator* validator = control->GetValidator(); validator && !validator->Validate(control->GetParent())) {
        GetViewDialogs().ShowMessage(U::kMsgInvalidValue, wxOK | wxICON_WARNING);
        return false;
    }
    // wxTextCtrl sets this flag for user edits, not for text set by SetValue, so a field the
    // program filled in and the user merely left submits nothing.
    if (auto* text = dynamic_cast<wxTextCtrl*>(control); text && !text->IsModified())
        return false;
    const std::optional<wxString> value = GetControlValueAsString(control);
    if (!value)
        return false;
    // The command gets its own container of targets, filled from the caller's set, so it does not
    // depend on that set staying alive. The value is passed as text, whatever the property's type.
    auto command = std::make_unique<NZoCommand::CChangeProperties>(
        std::make_shared<NZoCommand::CChangeProperties::Targets>(targets.begin(), targets.end()), view.GetZoDocument(),
        owner, propertyId, *value);
    // Catches a control that was edited back to the current value, which would otherwise leave an
    // undo step without effect. The unique_ptr deletes the unused command on return.
    if (!command->WouldChangeAnything())
        return false;
    // release gives up ownership, so from here on the view is responsible for the command and it
    // must not be touched again. The result is whatever the view reports for the submission.
    return view.SubmitCommand(command.release());
}
