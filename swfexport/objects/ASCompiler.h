// Script generation: the actions a user sets on pages and items (a trigger and
// an action) as ActionScript text, compiled by the movie and attached as frame
// scripts, button conditions, clip events or a page's key catcher. Players from
// code 50 on get dot syntax and clip events, older ones global calls and buttons.
#pragma once

#include "platform/swfkit/FSButtons.h"
#include "platform/swfkit/FSControlTags.h"
#include "swfexport/objects/zoSwfMovie.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CZoObj;
class CZoPageOwner;

// Trigger and action kinds of script units.
namespace NScriptKind
{
    enum : int
    {
        kTriggerClickA = 257,
        kTriggerClickB = 258,
        kTriggerMouseOut = 259,
        kTriggerMouseOver = 260,
        kTriggerKey = 513,
        kTriggerPageEnd = 4097,
        kTriggerFrame = 4098,
        kTriggerSoundEnd = 4099,
    };
    enum : int
    {
        kActionGoToPage = 257,
        kActionMovePages = 258,
        kActionStop = 513,
        kActionPlay = 514,
        kActionOpenUrl = 769,
        kActionCustom = 2049,
    };
}

class ASCompiler
{
public:
    using TUnits = std::vector<std::shared_ptr<CZoObj>>;

    explicit ASCompiler(int playerCode) : m_playerCode(playerCode) {}
    virtual ~ASCompiler();

    wxString MakeActionText(const wxString& target, const CZoObj& unit, bool newWindow, int currentPage,
                            const CZoPageOwner* owner) const;
    // The action text, inside "if ( condition ){  ...; }" when the unit has a condition.
    void WrapCondition(const wxString& target, const CZoObj& unit, bool newWindow, int currentPage,
                       const CZoPageOwner* owner, std::vector<wxString>& texts) const;
    // The non-empty texts compiled and joined; false when one fails or none is there.
    bool CompileScripts(zoSwfMovie& movie, const std::vector<wxString>& texts, std::vector<uint8_t>& bytes) const;
    bool MakeButtonEvent(const std::vector<wxString>& texts, zoSwfMovie& movie, int eventCode,
                         std::vector<transform::FSButtonEventPtr>& events) const;
    bool MakeClipEvent(int keyCode, const std::vector<wxString>& texts, zoSwfMovie& movie, int eventFlags,
                       std::vector<transform::FSClipEventPtr>& events) const;
    // An item's mouse actions as clip events (codes 50 and up) or button events.
    void BuildEvents(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                     std::vector<transform::FSClipEventPtr>& events) const;
    void BuildEventsLite(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                         std::vector<transform::FSButtonEventPtr>& events) const;
    // A page's key, frame and end-of-page actions into the movie, from the
    // page's first frame (the movie's frame counter) on.
    void BuildScripts(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                      int pageFrameCount) const;

    int GetPlayerCode() const { return m_playerCode; }
    bool UsesDotSyntax() const;

private:
    template <typename TEvents, typename TMake>
    void BuildMouseEvents(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                          const wxString& target, TEvents& events, TMake make) const;
    void AddKeyCatcher(const std::vector<std::pair<int, std::vector<wxString>>>& groups, zoSwfMovie& movie,
                       int pageFrameCount) const;

    int m_playerCode;
};

class zoSwfObject;
// An item's actions as the export object's events, in the dialect of the root
// movie's player: clip events from code 50, button events below.
void BuildItemEventScripts(const ASCompiler::TUnits& units, zoSwfMovie& movie, zoSwfObject& object, int currentPage,
                           const CZoPageOwner* owner);

// Text for a double-quoted ActionScript string: backslash, quote, line breaks, tabs
// and other control characters escaped.
wxString EscapeScriptString(const wxString& text);
