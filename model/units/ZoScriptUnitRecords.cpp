/*
 * Turns the trigger and action of a script unit into plain records and the records into display
 * text. Records come either from a unit's properties or from the factories, which fix the kind and
 * put each argument in the field that kind uses. The text functions switch on the kind, and that
 * decides how number, text and target are understood. CScriptUnit keeps both records beside the
 * unit they belong to and joins their texts into one line. Nothing here writes a record back to a
 * unit.
 */
#include "model/units/ZoScriptUnitRecords.h"

#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/units/ZoKeyNames.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"

namespace NScriptUnitObj {

SUnitRecord ReadActionRecord(const CZoScriptUnit& unit)
{
    // The values fill the record by position, so their order must follow the field order of
    // SUnitRecord: kind, number, text, target.
    return SUnitRecord{unit.GetInt(NPropId::kActionKind), unit.GetInt(NPropId::kActionNumber),
                       unit.GetString(NPropId::kActionText), unit.GetString(NPropId::kActionTarget)};
}

SUnitRecord ReadTriggerRecord(const CZoScriptUnit& unit)
{
    return SUnitRecord{unit.GetInt(NPropId::kTriggerKind), unit.GetInt(NPropId::kTriggerNumber),
                       unit.GetString(NPropId::kTriggerText), unit.GetString(NPropId::kTriggerTarget)};
}

SUnitRecord MakeGotoPageAction(int pageId, const wxString& clip)
{
    return SUnitRecord{kActionGotoPage, pageId, wxString(), clip};
}

SUnitRecord MakeMovePageAction(int relativeMove, const wxString& clip)
{
    return SUnitRecord{kActionMovePage, relativeMove, wxString(), clip};
}

SUnitRecord MakeStopAction(const wxString& clip)
{
    return SUnitRecord{kActionStop, 0, wxString(), clip};
}

SUnitRecord MakeReplayAction(const wxString& clip)
{
    return SUnitRecord{kActionReplay, 0, wxString(), clip};
}

SUnitRecord MakeOpenUrlAction(const wxString& url, const wxString& windowTarget)
{
    return SUnitRecord{kActionOpenUrl, 0, url, windowTarget};
}

SUnitRecord MakeTrigger(int kind, const wxString& condition)
{
    return SUnitRecord{kind, 0, wxString(), condition};
}

SUnitRecord MakeMouseClickTrigger(const wxString& condition)
{
    // Uses kind 258. Kind 257 is a separate mouse click kind with its own text in GetTriggerText,
    // so the two are not interchangeable.
    return MakeTrigger(kTriggerMouseClick2, condition);
}

SUnitRecord MakeMouseOutTrigger(const wxString& condition)
{
    return MakeTrigger(kTriggerMouseOut, condition);
}

SUnitRecord MakeMouseOverTrigger(const wxString& condition)
{
    return MakeTrigger(kTriggerMouseOver, condition);
}

SUnitRecord MakeEndOfPageTrigger(const wxString& condition)
{
    return MakeTrigger(kTriggerEndOfPage, condition);
}

SUnitRecord MakeKeyTrigger(int keyCode, const wxString& condition)
{
    SUnitRecord record = MakeTrigger(kTriggerKey, condition);
    record.number = keyCode;
    return record;
}

SUnitRecord MakeFrameTrigger(int frame, const wxString& condition)
{
    SUnitRecord record = MakeTrigger(kTriggerFrame, condition);
    record.number = frame;
    return record;
}

SUnitRecord MakeTopOfPageTrigger(const wxString& condition)
{
    // The top of the page has no kind of its own: it is a frame trigger with number 0, which
    // GetTriggerText recognizes and words differently.
    return MakeFrameTrigger(0, condition);
}

wxString GetTriggerText(const SUnitRecord& trigger)
{
    wxString text;
    switch (trigger.kind) {
    case kTriggerMouseClick:
        text = UiStrings::kTriggerMouseClick;
        break;
    case kTriggerMouseClick2:
        text = UiStrings::kTriggerMouseClick2;
        break;
    case kTriggerMouseOut:
        text = UiStrings::kTriggerMouseOut;
        break;
    case kTriggerMouseOver:
        text = UiStrings::kTriggerMouseOver;
        break;
    case kTriggerKey:
        // A code without a row in the key table puts an empty name into the text.
        text = zolib::FormatText(UiStrings::kTriggerKeyFormat, GetKeyName(trigger.number));
        break;
    case kTriggerEndOfPage:
        text = UiStrings::kTriggerPageEnd;
        break;
    case kTriggerFrame:
        text = trigger.number == 0 ? UiStrings::kTriggerPageTop
                                   : zolib::FormatText(UiStrings::kTriggerFrameFormat, trigger.number);
        break;
    case kTriggerSoundEnd:
        text = zolib::FormatText(UiStrings::kTriggerSoundEndFormat, trigger.text);
        break;
    default:
        text = UiStrings::kTriggerNotSupported;
        break;
    }
    // Placed after the switch so that a condition is added to the text of every kind, the
    // unsupported ones included.
    if (!trigger.target.empty())
        text = zolib::FormatText(UiStrings::kScriptActionIfFormat, text, trigger.target);
    return text;
}

// Only the open-URL text shows the target; the movie clip of the other actions does not appear in
// their descriptions.
wxString GetActionText(const SUnitRecord& action, const std::shared_ptr<const CZoDocRoot>& root)
{
    switch (action.kind) {
    case kActionGotoPage:
        return zolib::FormatText(UiStrings::kActionMoveToFormat, GetPageTitleById(action.number, root));
    case kActionMovePage:
        switch (action.number) {
        case -1:
            return UiStrings::kActionMoveToPreviousPage;
        case 0:
            return UiStrings::kActionMoveToTopOfPage;
        case 1:
            return UiStrings::kActionMoveToNextPage;
        default:
            // A move such as 2 or -3 shows the number itself where a go-to-page action shows the
            // page title.
            return zolib::FormatText(UiStrings::kActionMoveToFormat, action.number);
        }
    case kActionStop:
        return UiStrings::kActionStop;
    case kActionReplay:
        return UiStrings::kActionReplay;
    case kActionOpenUrl:
        return zolib::FormatText(UiStrings::kActionOpenUrlFormat, action.text, action.target);
    case kActionScript:
        return zolib::FormatText(UiStrings::kActionSpecifyFormat, action.text);
    default:
        return UiStrings::kActionUnsupported;
    }
}

// The records are copies taken at this moment, so later changes to the unit do not reach them.
// With a null unit both keep kind 0, which the text functions describe as unsupported.
CScriptUnit::CScriptUnit(const std::shared_ptr<CZoScriptUnit>& u) : unit(u)
{
    if (unit) {
        action = ReadActionRecord(*unit);
        trigger = ReadTriggerRecord(*unit);
    }
}

// Takes the records as given without reading the unit, so they can differ from what the unit
// stores.
CScriptUnit::CScriptUnit(const SUnitRecord& a, const SUnitRecord& t, const std::shared_ptr<CZoScriptUnit>& u)
    : action(a), trigger(t), unit(u)
{
}

wxString CScriptUnit::GetText(const std::shared_ptr<const CZoDocRoot>& root) const
{
    return GetTriggerText(trigger) + " " + GetActionText(action, root);
}

} // namespace NScriptUnitObj

wxString GetPageTitleById(int pageId, const std::shared_ptr<const CZoDocRoot>& root)
{
    // The page is looked up on each call, so the text follows a renamed page. A null root skips
    // the lookup and ends in the same placeholder title as a null page.
    const std::shared_ptr<CZoPage> page = root ? root->GetPage(root->FindPageById(pageId)) : nullptr;
    return page ? page->GetString(NPropId::kTitle) : UiStrings::kMissingPageTitle;
}
