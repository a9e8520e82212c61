#pragma once
// The trigger (when) and the action (what) of a script unit as records, the
// factories of each kind, and the one-line descriptions that the script
// dialog and the timeline show.
#include "model/core/ZoObjTypes.h"

#include <wx/clntdata.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class CZoDocRoot;
class CZoScriptUnit;

namespace NScriptUnitObj {

// Trigger kinds.
enum : std::int32_t {
    kTriggerMouseClick = 257,
    kTriggerMouseClick2 = 258,
    kTriggerMouseOut = 259,
    kTriggerMouseOver = 260,
    kTriggerKey = 513,
    kTriggerEndOfPage = 4097,
    kTriggerFrame = 4098,
    kTriggerSoundEnd = 4099,
};

// Action kinds.
enum : std::int32_t {
    kActionGotoPage = 257,
    kActionMovePage = 258,
    kActionStop = 513,
    kActionReplay = 514,
    kActionOpenUrl = 769,
    kActionScript = 2049,
};

// One trigger or action.
//   trigger: kind, key code or frame, sound name, condition text
//   action:  kind, page id or relative move, URL or script text,
//            movie-clip name ("" the document) or window target
struct SUnitRecord
{
    std::int32_t kind = 0;
    std::int32_t number = 0;
    wxString text;
    wxString target;
};

SUnitRecord ReadActionRecord(const CZoScriptUnit& unit);
SUnitRecord ReadTriggerRecord(const CZoScriptUnit& unit);

SUnitRecord MakeGotoPageAction(int pageId, const wxString& clip = wxString());
// -1 the previous page, 0 the top of this page, 1 the next page.
SUnitRecord MakeMovePageAction(int relativeMove, const wxString& clip = wxString());
SUnitRecord MakeStopAction(const wxString& clip = wxString());
SUnitRecord MakeReplayAction(const wxString& clip = wxString());
SUnitRecord MakeOpenUrlAction(const wxString& url, const wxString& windowTarget);

SUnitRecord MakeTrigger(int kind, const wxString& condition);
SUnitRecord MakeMouseClickTrigger(const wxString& condition);
SUnitRecord MakeMouseOutTrigger(const wxString& condition);
SUnitRecord MakeMouseOverTrigger(const wxString& condition);
SUnitRecord MakeEndOfPageTrigger(const wxString& condition);
// The key code is the stored one (ZoKeyNames.h), not a wx key code.
SUnitRecord MakeKeyTrigger(int keyCode, const wxString& condition);
SUnitRecord MakeFrameTrigger(int frame, const wxString& condition);
SUnitRecord MakeTopOfPageTrigger(const wxString& condition);

wxString GetTriggerText(const SUnitRecord& trigger);
// The root names the page of a go-to-page action; it may be empty.
wxString GetActionText(const SUnitRecord& action, const std::shared_ptr<const CZoDocRoot>& root);

// A script unit with its two records, as the script list keeps it.
class CScriptUnit : public wxClientData
{
public:
    explicit CScriptUnit(const std::shared_ptr<CZoScriptUnit>& unit);
    CScriptUnit(const SUnitRecord& action, const SUnitRecord& trigger, const std::shared_ptr<CZoScriptUnit>& unit);

    // The trigger's text, a space and the action's text.
    wxString GetText(const std::shared_ptr<const CZoDocRoot>& root) const;

    SUnitRecord action;
    SUnitRecord trigger;
    std::shared_ptr<CZoScriptUnit> unit;
};

} // namespace NScriptUnitObj

// The title of the root's page with the page id; "'***missing***'" when there
// is no root or no such page.
wxString GetPageTitleById(int pageId, const std::shared_ptr<const CZoDocRoot>& root);
