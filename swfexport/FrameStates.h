// From the export states of a page's frames to display-list events: states
// that continue each other form timelines, each timeline gets a depth of its
// own, and the differences between neighbouring frames become define, place,
// modify and remove events, turned into tags once all pages are built.
#pragma once

#include "swfexport/objects/SItemExportState.h"

#include <deque>
#include <memory>
#include <vector>

class CZoObj;
class CZoPageOwner;
class CProgressControler;

// Kinds of frame events.
namespace NFrameEvent
{
    enum : int
    {
        kUnchanged = 0,
        kModify = 1,
        kPlaceNew = 2,
        kRemove = 3,
        kDefine = 4,
    };
}

struct SFrameEvent
{
    int frame = 0;  // in the movie being built
    int kind = NFrameEvent::kUnchanged;
    int page = 0;   // sequence number of the page
    SItemExportStatePtr state;
};

// A publish makes one event for nearly every state of every frame: they are
// kept by value, in blocks that never move as the list grows.
using TFrameEvents = std::deque<SFrameEvent>;
// The states of one frame, bottom-most first; and those of a page's frames.
using TFrameStateList = std::vector<SItemExportStatePtr>;
using TPageStates = std::vector<TFrameStateList>;

// Equal actions: the trigger and action properties pairwise, both lists absent, or both empty.
bool ActionsEqual(const SItemExportState& a, const SItemExportState& b);
// Equal matrix, alpha, masked mark, blur and actions.
bool StatesEqual(const SItemExportState& a, const SItemExportState& b);
class zoSwfOneFrameClip;
// Same entries, each the same object with equal states.
bool ClipsEqual(const zoSwfOneFrameClip& a, const zoSwfOneFrameClip& b);
// The item a state shows (the source of its primitive), or null.
std::shared_ptr<CZoObj> SourceItem(const SItemExportState& state);
// Whether `later` continues `earlier` on one timeline; with compare values
// the two must also be equal. Equal one-frame clips are shared on the way.
bool StateContinues(const SItemExportState& earlier, SItemExportState& later, bool compareValues);

// Timelines, depths from the movie's next free depth on, and the events of a
// page whose first frame in the movie is firstFrame. A depth serves again
// once its timeline is removed, so a page needs no more depths than its
// stacking asks for; a timeline still gets a higher depth than every
// timeline below it that it shares a frame with (its removal frame
// included), so depth order is stacking order in every frame. Answers the
// highest depth given (the next free depth less one when there is none);
// the movie's next free depth becomes the one above it. The states still
// shown after the page's last frame, bottom-most first, go to shownAtEnd.
int ProcessStateTimelines(int page, TFrameEvents& events, int firstFrame, zoSwfMovie& movie, const TPageStates& frames,
                          const std::shared_ptr<CProgressControler>& progress, TFrameStateList* shownAtEnd = nullptr);

// Definitions (kind 4): into the outermost movie at each event's frame when
// startFrame is -1, else all into frame startFrame of the movie itself (a
// child movie hands them on to the parent frame that holds its sprite).
void AddDefinitions(zoSwfMovie& movie, const TFrameEvents& events, int startFrame,
                    const std::shared_ptr<CProgressControler>& progress);
// Placements, modifications and removals as tags; item events are scripted
// against the pages of the owner. The events are used up: each lets its state
// go once its tags are made (but for states that masks are linked to), so
// that the states' room serves the tags.
bool AddFrameStates(zoSwfMovie& movie, TFrameEvents&& events, const CZoPageOwner* owner,
                    const std::shared_ptr<CProgressControler>& progress);
// The state's placement into its object; a new placement rebuilds the item's events.
void ApplyFrameState(zoSwfMovie& movie, int currentPageIndex, const CZoPageOwner* owner, bool modify,
                     const SItemExportState& state);
