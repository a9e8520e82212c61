/*
 * Turns the triggers and actions of script units into ActionScript text, has the movie compile it,
 * and attaches the bytecode to buttons, clips or frames. Item scripts enter through
 * BuildItemEventScripts, which picks clip events or button events by player code. Page scripts go
 * through BuildScripts, which gathers frame and key triggers and reads the movie's frame counter
 * as the page's first frame. Both paths share WrapCondition and MakeActionText for the text and
 * CompileScripts for the bytes. The texts are grouped by trigger first, so that each group
 * compiles into one block of bytecode.
 */
#include "swfexport/objects/ASCompiler.h"

#include "model/core/ZoObj.h"
#include "model/document/ZoPageOwner.h"
#include "model/props/PropSchema.h"
#include "platform/swfkit/FSActions.h"
#include "swfexport/objects/zoSwfButtons.h"
#include "swfexport/objects/zoSwfSprites.h"

#include <boost/format.hpp>

#include <algorithm>
#include <map>

namespace
{
    // From this code on scripts use dot syntax and clip events.
    const int kFirstDotSyntaxCode = NPlayerCode::kPlayer5;
    // Button key conditions hold the key code from bit 9 on.
    const int kButtonKeyShift = 9;
    const int kLowerCaseOffset = 'a' - 'A';
    // Control characters go into script strings as hexadecimal escapes.
    const wxUniChar::value_type kFirstPrintable = 0x20;
    const wxUniChar::value_type kDelete = 0x7F;

    // The pattern must have exactly as many placeholders as arguments, or boost::format throws.
    // Arguments are inserted as they are, so a percent sign inside a URL is not read as a
    // placeholder.
    wxString Format(const char* pattern, const wxString& a)
    {
        return wxString::FromUTF8((boost::format(pattern) % a.utf8_string()).str());
    }

    wxString Format(const char* pattern, const wxString& a, const wxString& b)
    {
        return wxString::FromUTF8((boost::format(pattern) % a.utf8_string() % b.utf8_string()).str());
    }

    wxString Number(int n)
    {
        return wxString::FromUTF8(std::to_string(n));
    }

    bool IsUpperCaseLetter(int code)
    {
        return code >= 'A' && code <= 'Z';
    }
}

ASCompiler::~ASCompiler() = default;

bool ASCompiler::UsesDotSyntax() const
{
    return m_playerCode >= kFirstDotSyntaxCode;
}

// Makes text fit between the double quotes of a script literal. It works in one pass over the
// source characters, so the backslashes it adds are not escaped again.
wxString EscapeScriptString(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text)
    {
        const wxUniChar::value_type v = c.GetValue();
        // The named escapes are tested before the range check, because newline, return and tab
        // also lie below kFirstPrintable and would otherwise come out in hexadecimal. A character
        // of value 0x0B becomes \x0B.
        if (c == '\\' || c == '"')
            out << '\\' << c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (v < kFirstPrintable || v == kDelete)
            out += wxString::Format("\\x%02X", static_cast<unsigned>(v));
        else
            out += c;
    }
    return out;
}

// Returns the statement for one unit, or an empty text when there is nothing to run: an unknown
// action kind or a URL action without a URL. CompileScripts skips such empty texts.
wxString ASCompiler::MakeActionText(const wxString& target, const CZoObj& unit, bool newWindow, int currentPage,
                                    const CZoPageOwner* owner) const
{
    // An empty target means the timeline that runs the script: the plain form.
    const bool dotted = UsesDotSyntax() && !target.empty();
    switch (unit.GetInt(NPropId::kActionKind))
    {
    case NScriptKind::kActionGoToPage:
    case NScriptKind::kActionMovePages:
    {
        const int number = unit.GetInt(NPropId::kActionNumber);
        // A move is relative to the current page: from page 2 with number -1 the label is _page1.
        // For a go-to action the number is a page id instead, which the owner turns into the
        // page's index. The labels carry the index, not the id.
        int page = currentPage + number;
        if (unit.GetInt(NPropId::kActionKind) == NScriptKind::kActionGoToPage)
            page = owner ? owner->FindPageById(number) : -1;
        return dotted ? Format("%1%.gotoAndPlay(\"_page%2%\");", target, Number(page))
                      : Format("gotoAndPlay(\"_page%1%\");", Number(page));
    }
    case NScriptKind::kActionStop:
        return dotted ? Format("%1%.stop();", target) : wxString("stop();");
    case NScriptKind::kActionPlay:
        return dotted ? Format("%1%.play();", target) : wxString("play();");
    case NScriptKind::kActionOpenUrl:
    {
        const wxString url = unit.GetString(NPropId::kActionText);
        wxString window = unit.GetString(NPropId::kActionTarget);
        if (url.empty())
            return wxString();
        // The callers pass the movie's preview state as newWindow, so a preview opens links in a
        // new window whatever target the unit names.
        if (newWindow)
            window = "_blank";
        else if (window.empty())
            window = "_self";
        return Format("getURL(\"%1%\",\"%2%\");", EscapeScriptString(url), EscapeScriptString(window));
    }
    case NScriptKind::kActionCustom:
        // Custom text is script already, so it goes in without escaping.
        return unit.GetString(NPropId::kActionText) + ";";
    default:
        return wxString();
    }
}

// Appends one text for the unit, even an empty one. The condition is inserted as a raw script
// expression: x>1 with a stop action gives "if ( x>1 ){  stop();; }", where the second semicolon
// is just an empty statement.
void ASCompiler::WrapCondition(const wxString& target, const CZoObj& unit, bool newWindow, int currentPage,
                               const CZoPageOwner* owner, std::vector<wxString>& texts) const
{
    const wxString action = MakeActionText(target, unit, newWindow, currentPage, owner);
    const wxString condition = unit.GetString(NPropId::kTriggerTarget);
    texts.push_back(condition.empty() ? action : Format("if ( %1% ){  %2%; }", condition, action));
}

// Joins the bytecode of the texts in their order. One text that fails to compile fails the whole
// list, and bytes may then still hold the blocks before it, so callers must use bytes only when
// the result is true. A list of nothing but empty texts also gives false.
bool ASCompiler::CompileScripts(zoSwfMovie& movie, const std::vector<wxString>& texts, std::vector<uint8_t>& bytes) const
{
    bytes.clear();
    bool any = false;
    for (const wxString& text : texts)
    {
        if (text.empty())
            continue;
        int length = 0;
        std::shared_ptr<uint8_t[]> block;
        if (!movie.CompileScript(text, length, block))
            return false;
        bytes.insert(bytes.end(), block.get(), block.get() + length);
        any = true;
    }
    return any;
}

bool ASCompiler::MakeButtonEvent(const std::vector<wxString>& texts, zoSwfMovie& movie, int eventCode,
                                 std::vector<transform::FSButtonEventPtr>& events) const
{
    std::vector<uint8_t> bytes;
    if (CompileScripts(movie, texts, bytes))
        events.push_back(std::make_shared<transform::FSButtonEvent>(eventCode, std::move(bytes)));
    return true;
}

bool ASCompiler::MakeClipEvent(int keyCode, const std::vector<wxString>& texts, zoSwfMovie& movie, int eventFlags,
                               std::vector<transform::FSClipEventPtr>& events) const
{
    std::vector<uint8_t> bytes;
    if (CompileScripts(movie, texts, bytes))
    {
        // Letter keys are registered in lower case: 'A', 65, becomes 97. Mouse events pass 0,
        // which stays 0.
        const int key = IsUpperCaseLetter(keyCode) ? keyCode + kLowerCaseOffset : keyCode;
        events.push_back(std::make_shared<transform::FSClipEvent>(eventFlags, key, std::move(bytes)));
    }
    return true;
}

// Sorts the units into one list per mouse trigger, then calls make once for each list that is not
// empty. Events therefore come out in the order of kinds, and only within a kind in the order of
// the units.
template <typename TEvents, typename TMake>
void ASCompiler::BuildMouseEvents(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                                  const wxString& target, TEvents& events, TMake make) const
{
    // The index into this array is handed to make, which looks up its event flag or code with it.
    // The order here must match the arrays in BuildEvents and BuildEventsLite.
    const int kinds[] = {NScriptKind::kTriggerClickA, NScriptKind::kTriggerClickB, NScriptKind::kTriggerMouseOver,
                         NScriptKind::kTriggerMouseOut};
    std::vector<wxString> lists[4];
    for (const std::shared_ptr<CZoObj>& unit : units)
    {
        if (!unit)
            continue;
        const int trigger = unit->GetInt(NPropId::kTriggerKind);
        for (int k = 0; k < 4; ++k)
            if (trigger == kinds[k])
                WrapCondition(target, *unit, movie.IsPreview(), currentPage, owner, lists[k]);
    }
    for (int k = 0; k < 4; ++k)
        if (!lists[k].empty())
            make(k, lists[k], events);
}

void ASCompiler::BuildEvents(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                             std::vector<transform::FSClipEventPtr>& events) const
{
    // Both click triggers map to Press, yet they stay separate lists and give two events when both
    // are used.
    const int flags[] = {transform::FSClipEvent::Press, transform::FSClipEvent::Press, transform::FSClipEvent::RollOver,
                         transform::FSClipEvent::RollOut};
    // Clip event handlers run in the clip itself, so _parent is needed to reach the timeline that
    // holds it.
    BuildMouseEvents(units, movie, currentPage, owner, "_parent", events,
                     [&](int k, const std::vector<wxString>& texts, std::vector<transform::FSClipEventPtr>& out) {
                         MakeClipEvent(0, texts, movie, flags[k], out);
                     });
}

void ASCompiler::BuildEventsLite(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                                 std::vector<transform::FSButtonEventPtr>& events) const
{
    const int codes[] = {transform::FSButtonEvent::Press, transform::FSButtonEvent::Press,
                         transform::FSButtonEvent::RollOver, transform::FSButtonEvent::RollOut};
    // Button actions run in the timeline that holds the button, so the target stays empty and the
    // statements take their plain form.
    BuildMouseEvents(units, movie, currentPage, owner, wxString(), events,
                     [&](int k, const std::vector<wxString>& texts, std::vector<transform::FSButtonEventPtr>& out) {
                         MakeButtonEvent(texts, movie, codes[k], out);
                     });
}

// Must run while the movie's frame counter still stands at the page's first frame, since frame
// numbers are counted from there.
void ASCompiler::BuildScripts(const TUnits& units, zoSwfMovie& movie, int currentPage, const CZoPageOwner* owner,
                              int pageFrameCount) const
{
    // SWF 5 clip events have no key press: there the catcher is a button, whose
    // actions run in the timeline that holds it.
    const bool clipCatcher = m_playerCode > kFirstDotSyntaxCode;
    const wxString keyTarget = clipCatcher ? "_parent" : (UsesDotSyntax() ? "this" : "");
    const wxString frameTarget = UsesDotSyntax() ? "this" : "";
    // A vector keeps the keys in the order they first appear; units with the same key share one
    // group and so one event.
    std::vector<std::pair<int, std::vector<wxString>>> keyGroups;
    std::map<int, std::vector<wxString>> frames;
    for (const std::shared_ptr<CZoObj>& unit : units)
    {
        if (!unit)
            continue;
        const int trigger = unit->GetInt(NPropId::kTriggerKind);
        if (trigger == NScriptKind::kTriggerKey)
        {
            const int key = unit->GetInt(NPropId::kTriggerNumber);
            auto group = std::find_if(keyGroups.begin(), keyGroups.end(), [&](const auto& g) { return g.first == key; });
            if (group == keyGroups.end())
                group = keyGroups.insert(keyGroups.end(), {key, {}});
            WrapCondition(keyTarget, *unit, movie.IsPreview(), currentPage, owner, group->second);
        }
        else if (trigger == NScriptKind::kTriggerPageEnd || trigger == NScriptKind::kTriggerFrame)
        {
            // Frames count from 0 within the page: with 20 frames the page end is frame 19, and a
            // unit set to frame 19 joins the same list.
            const int frame = trigger == NScriptKind::kTriggerPageEnd ? pageFrameCount - 1
                                                                      : unit->GetInt(NPropId::kTriggerNumber);
            WrapCondition(frameTarget, *unit, movie.IsPreview(), currentPage, owner, frames[frame]);
        }
    }
    const int first = movie.m_frameCounter;
    for (const auto& frame : frames)
    {
        // A page end in a page of no frames gives -1, which has no frame record to go to.
        if (frame.first < 0)
            continue;
        std::vector<uint8_t> bytes;
        if (!CompileScripts(movie, frame.second, bytes))
            continue;
        auto script = std::make_shared<zoSwfNoShape>(std::make_shared<transform::FSDoAction>(std::move(bytes)));
        // With the page starting at movie frame 40, its frame 5 lands in record 45.
        DefineAndPlaceInFrame(*movie.GetFrameRecord(first + frame.first), script, 0);
    }
    if (!keyGroups.empty())
        AddKeyCatcher(keyGroups, movie, pageFrameCount);
}

// Places one invisible object that holds the key scripts for the length of the page.
void ASCompiler::AddKeyCatcher(const std::vector<std::pair<int, std::vector<wxString>>>& groups, zoSwfMovie& movie,
                               int pageFrameCount) const
{
    std::shared_ptr<zoSwfObject> catcher;
    if (m_playerCode > kFirstDotSyntaxCode)
    {
        catcher = std::make_shared<zoSwfNoShapeClip>();
        for (const auto& group : groups)
            MakeClipEvent(group.first, group.second, movie, transform::FSClipEvent::KeyPress, catcher->GetClipEvents());
    }
    else
    {
        catcher = std::make_shared<zoSwfNoShapeButton>();
        for (const auto& group : groups)
        {
            // A button condition carries the key above the low nine bits: 'A' gives 65 << 9 =
            // 33280. An upper-case letter is registered a second time as lower case, so the key
            // works with and without shift.
            MakeButtonEvent(group.second, movie, group.first << kButtonKeyShift, catcher->GetButtonEvents());
            if (IsUpperCaseLetter(group.first))
                MakeButtonEvent(group.second, movie, (group.first + kLowerCaseOffset) << kButtonKeyShift,
                                catcher->GetButtonEvents());
        }
    }
    // Taking the depth and advancing the counter together keeps the catcher from sharing a depth
    // with what is placed later.
    catcher->SetDepth(movie.m_nextFreeDepth++);
    const int first = movie.m_frameCounter;
    DefineAndPlaceInFrame(*movie.GetFrameRecord(first), catcher, 0);
    // Removal falls in the first frame after the page: a page of 20 frames from 40 keeps its
    // catcher through 59 and drops it in 60.
    RemoveInFrame(*movie.GetFrameRecord(first + pageFrameCount), catcher);
}

// Fills the object's clip events or button events, depending on the player code. At exactly
// kFirstDotSyntaxCode an item gets clip events, although the page's key catcher is still a button
// there.
void BuildItemEventScripts(const ASCompiler::TUnits& units, zoSwfMovie& movie, zoSwfObject& object, int currentPage,
                           const CZoPageOwner* owner)
{
    if (units.empty())
        return;
    const ASCompiler compiler(movie.GetRoot()->GetPlayerCode());
    if (compiler.UsesDotSyntax())
        compiler.BuildEvents(units, movie, currentPage, owner, object.GetClipEvents());
    else
        compiler.BuildEventsLite(units, movie, currentPage, owner, object.GetButtonEvents());
}
