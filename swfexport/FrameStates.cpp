#include "swfexport/FrameStates.h"

#include "engine/Primitive.h"
#include "model/core/ZoObj.h"
#include "model/props/PropSchema.h"
#include "swfexport/PublishProgress.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfVideo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
    // A timeline names its state in each frame by the state's entry in the
    // page's frame lists (null where it has none): the lists outlive the
    // timelines, and a plain pointer costs no count of owners. The rows of
    // all timelines of a page sit in one block, in the order they were made;
    // `order` lists them bottom-most first.
    struct STimelines
    {
        using TEntry = const SItemExportStatePtr*;

        explicit STimelines(size_t frames) : frameCount(frames) {}
        uint32_t Add(size_t frame, TEntry entry)
        {
            const auto row = static_cast<uint32_t>(entries.size() / frameCount);
            entries.resize(entries.size() + frameCount, nullptr);
            entries[row * frameCount + frame] = entry;
            return row;
        }
        TEntry& At(uint32_t row, size_t frame) { return entries[row * frameCount + frame]; }
        const TEntry* Row(uint32_t row) const { return entries.data() + row * frameCount; }

        size_t frameCount;
        std::vector<TEntry> entries;
        std::vector<uint32_t> order;
    };

    bool IsVideo(const SItemExportState& state)
    {
        return dynamic_cast<const zoSwfVideo*>(state.object.get()) != nullptr;
    }

    bool UnitsEqual(const CZoObj& a, const CZoObj& b)
    {
        return a.GetInt(NPropId::kTriggerKind) == b.GetInt(NPropId::kTriggerKind) &&
               a.GetInt(NPropId::kTriggerNumber) == b.GetInt(NPropId::kTriggerNumber) &&
               a.GetString(NPropId::kTriggerText) == b.GetString(NPropId::kTriggerText) &&
               a.GetString(NPropId::kTriggerTarget) == b.GetString(NPropId::kTriggerTarget) &&
               a.GetInt(NPropId::kActionKind) == b.GetInt(NPropId::kActionKind) &&
               a.GetInt(NPropId::kActionNumber) == b.GetInt(NPropId::kActionNumber) &&
               a.GetString(NPropId::kActionText) == b.GetString(NPropId::kActionText) &&
               a.GetString(NPropId::kActionTarget) == b.GetString(NPropId::kActionTarget);
    }

    // The frame's states placed on the timelines: continuing states extend
    // their timeline, states before a continued one get new timelines in front
    // of it, the rest new timelines at the end.
    // Which states of a frame could continue a given earlier state: only one
    // showing the same object, or any one-frame clip when the earlier state
    // shows a clip (equal clips continue each other). Each list is in the
    // frame's order, so that the first state that continues is found first.
    class CContinuationCandidates
    {
    public:
        explicit CContinuationCandidates(const TFrameStateList& states)
        {
            m_byObject.reserve(states.size());
            for (size_t j = 0; j < states.size(); ++j)
            {
                const zoSwfObject* object = states[j]->object.get();
                m_byObject.emplace_back(Key(object), j);
                if (object && object->AsOneFrameClip())
                    m_clips.push_back(j);
            }
            std::sort(m_byObject.begin(), m_byObject.end());
        }

        // Calls visit(j) for each candidate in order until it answers true.
        template <typename TVisit> void ForEach(const SItemExportState& earlier, TVisit visit) const
        {
            const zoSwfObject* object = earlier.object.get();
            if (object && object->AsOneFrameClip())
            {
                for (const size_t j : m_clips)
                    if (visit(j))
                        return;
                return;
            }
            auto it = std::lower_bound(m_byObject.begin(), m_byObject.end(), std::make_pair(Key(object), size_t(0)));
            for (; it != m_byObject.end() && it->first == Key(object); ++it)
                if (visit(it->second))
                    return;
        }

    private:
        static std::uintptr_t Key(const zoSwfObject* object) { return reinterpret_cast<std::uintptr_t>(object); }

        std::vector<std::pair<std::uintptr_t, size_t>> m_byObject;
        std::vector<size_t> m_clips;
    };

    void AddFrame(STimelines& timelines, const TFrameStateList& states, size_t i)
    {
        std::vector<bool> placed(states.size(), false);
        std::vector<uint32_t> result;
        result.reserve(timelines.order.size() + states.size());
        const auto newTimeline = [&](size_t k) {
            placed[k] = true;
            return timelines.Add(i, &states[k]);
        };
        const CContinuationCandidates candidates(states);
        for (const uint32_t row : timelines.order)
        {
            const STimelines::TEntry last = i > 0 ? timelines.At(row, i - 1) : nullptr;
            if (last)
            {
                candidates.ForEach(**last, [&](size_t j) {
                    if (placed[j] || !StateContinues(**last, *states[j], false))
                        return false;
                    for (size_t k = 0; k < j; ++k)
                        if (!placed[k])
                            result.push_back(newTimeline(k));
                    timelines.At(row, i) = &states[j];
                    placed[j] = true;
                    return true;
                });
            }
            result.push_back(row);
        }
        for (size_t k = 0; k < states.size(); ++k)
            if (!placed[k])
                result.push_back(newTimeline(k));
        timelines.order = std::move(result);
    }

    void AddEvent(TFrameEvents& events, int frame, int kind, int page, const SItemExportStatePtr& state)
    {
        events.push_back(SFrameEvent{frame, kind, page, state});
    }

    bool MaskLinksAgree(const SItemExportState& previous, const SItemExportState& state)
    {
        const SItemExportStatePtr a = previous.maskLink.lock();
        const SItemExportStatePtr b = state.maskLink.lock();
        return !a || !b || a->depth == b->depth;
    }

    // Answers the entry of the state still shown after the last frame, or null.
    const SItemExportStatePtr* TimelineEvents(const STimelines::TEntry* timeline, size_t frameCount, int page,
                                              TFrameEvents& events, int firstFrame)
    {
        const SItemExportStatePtr* previousEntry = nullptr;
        bool absent = true;
        for (size_t i = 0; i < frameCount; ++i)
        {
            const int frame = firstFrame + static_cast<int>(i);
            if (!timeline[i])
            {
                if (previousEntry)
                {
                    AddEvent(events, frame, NFrameEvent::kRemove, page, *previousEntry);
                    (*previousEntry)->removed = true;
                    absent = true;
                }
                previousEntry = nullptr;
                continue;
            }
            const SItemExportStatePtr& state = *timeline[i];
            // A mask whose masked item is gone shows nothing.
            if (state->isMask && state->maskLink.expired())
                continue;
            if (absent)
            {
                AddEvent(events, frame, NFrameEvent::kPlaceNew, page, state);
                absent = false;
                previousEntry = timeline[i];
                continue;
            }
            const SItemExportStatePtr& previous = *previousEntry;
            if (MaskLinksAgree(*previous, *state))
            {
                int kind = NFrameEvent::kModify;
                // A video advances every frame; a masked item is placed again every frame.
                if (StateContinues(*previous, *state, true) && !state->masked)
                    kind = IsVideo(*previous) ? NFrameEvent::kModify : NFrameEvent::kUnchanged;
                AddEvent(events, frame, kind, page, state);
            }
            else
            {
                AddEvent(events, frame, NFrameEvent::kRemove, page, previous);
                previous->removed = true;
                AddEvent(events, frame, NFrameEvent::kPlaceNew, page, state);
            }
            previousEntry = timeline[i];
        }
        return frameCount > 0 && timeline[frameCount - 1] ? previousEntry : nullptr;
    }

    // The frames of the page a timeline holds its depth in: from its first
    // state through the frame that removes it.
    std::pair<size_t, size_t> DepthSpan(const STimelines::TEntry* timeline, size_t frameCount)
    {
        size_t first = frameCount;
        size_t last = 0;
        for (size_t i = 0; i < frameCount; ++i) {
            if (!timeline[i])
                continue;
            first = std::min(first, i);
            last = i;
        }
        if (first == frameCount)
            return {1, 0};
        return {first, std::min(last + 1, frameCount - 1)};
    }
}

bool ActionsEqual(const SItemExportState& a, const SItemExportState& b)
{
    if (!a.actions && !b.actions)
        return true;
    if (!a.actions || !b.actions || a.actions->size() != b.actions->size())
        return false;
    for (size_t i = 0; i < a.actions->size(); ++i)
    {
        const std::shared_ptr<CZoObj>& x = (*a.actions)[i];
        const std::shared_ptr<CZoObj>& y = (*b.actions)[i];
        if (x != y && (!x || !y || !UnitsEqual(*x, *y)))
            return false;
    }
    return true;
}

bool StatesEqual(const SItemExportState& a, const SItemExportState& b)
{
    return a.transform == b.transform && a.alpha == b.alpha && a.masked == b.masked && a.blur.on == b.blur.on &&
           a.blur.x == b.blur.x && a.blur.y == b.blur.y && a.blur.passes == b.blur.passes && ActionsEqual(a, b);
}

bool ClipsEqual(const zoSwfOneFrameClip& a, const zoSwfOneFrameClip& b)
{
    if (a.GetStates().size() != b.GetStates().size())
        return false;
    for (size_t i = 0; i < a.GetStates().size(); ++i)
    {
        const SItemExportState& x = *a.GetStates()[i];
        const SItemExportState& y = *b.GetStates()[i];
        if (x.object != y.object || !StatesEqual(x, y))
            return false;
    }
    return true;
}

std::shared_ptr<CZoObj> SourceItem(const SItemExportState& state)
{
    return state.sourceItem.lock();
}

bool StateContinues(const SItemExportState& earlier, SItemExportState& later, bool compareValues)
{
    if (earlier.removed)
        return false;
    // The same object from the same item continues, clip or not; this is by
    // far the most frequent answer, and needs no look at the object's kind.
    if (earlier.object == later.object && SourceItem(earlier) == SourceItem(later))
        return !compareValues || StatesEqual(earlier, later);
    const zoSwfOneFrameClip* earlierClip = earlier.object ? earlier.object->AsOneFrameClip() : nullptr;
    const zoSwfOneFrameClip* laterClip = later.object ? later.object->AsOneFrameClip() : nullptr;
    bool continues = false;
    if (earlierClip && laterClip)
    {
        continues = earlierClip == laterClip || ClipsEqual(*earlierClip, *laterClip);
        if (continues)
            later.object = earlier.object;
    }
    else
    {
        continues = earlier.object == later.object && SourceItem(earlier) == SourceItem(later);
    }
    return continues && (!compareValues || StatesEqual(earlier, later));
}

int ProcessStateTimelines(int page, TFrameEvents& events, int firstFrame, zoSwfMovie& movie, const TPageStates& frames,
                          const std::shared_ptr<CProgressControler>& progress, TFrameStateList* shownAtEnd)
{
    STimelines timelines(frames.size());
    {
        CProgressStepper steps(static_cast<int>(frames.size()), progress);
        for (size_t i = 0; i < frames.size(); ++i)
        {
            AddFrame(timelines, frames[i], i);
            steps.Step();
        }
    }
    // Bottom-most first, each timeline takes the depth above the highest one
    // in use in any frame it holds; `above[i]` is that highest one of frame i,
    // counted from the base.
    const int base = movie.m_nextFreeDepth;
    std::vector<int> above(frames.size(), 0);
    int highest = 0;
    for (const uint32_t row : timelines.order)
    {
        const STimelines::TEntry* timeline = timelines.Row(row);
        const std::pair<size_t, size_t> span = DepthSpan(timeline, frames.size());
        if (span.first > span.second)
            continue;
        int level = 0;
        for (size_t i = span.first; i <= span.second; ++i)
            level = std::max(level, above[i]);
        ++level;
        for (size_t i = span.first; i <= span.second; ++i)
            above[i] = level;
        highest = std::max(highest, level);
        for (size_t i = 0; i < frames.size(); ++i)
            if (timeline[i])
                (*timeline[i])->depth = base + level - 1;
    }
    movie.m_nextFreeDepth = base + highest;
    for (const uint32_t row : timelines.order) {
        const SItemExportStatePtr* shown = TimelineEvents(timelines.Row(row), frames.size(), page, events, firstFrame);
        if (shown && shownAtEnd)
            shownAtEnd->push_back(*shown);
    }
    return movie.m_nextFreeDepth - 1;
}

void AddDefinitions(zoSwfMovie& movie, const TFrameEvents& events, int startFrame,
                    const std::shared_ptr<CProgressControler>& progress)
{
    CProgressStepper steps(static_cast<int>(events.size()), progress);
    zoSwfMovie* root = movie.GetRoot();
    for (const SFrameEvent& event : events)
    {
        if (event.kind != NFrameEvent::kDefine || !event.state || !event.state->object)
        {
            steps.Step();
            continue;
        }
        // A child movie's definitions are moved ahead of its sprite in the
        // parent frame that defines it, when the child becomes a sprite.
        SSwfFrame* frame = startFrame == -1 ? root->GetFrameRecord(event.frame) : movie.GetFrameRecord(startFrame);
        DefineInFrame(*frame, event.state->object, 0);
        steps.Step();
    }
}

void ApplyFrameState(zoSwfMovie& movie, int currentPageIndex, const CZoPageOwner* owner, bool modify,
                     const SItemExportState& state)
{
    zoSwfObject& object = *state.object;
    object.SetMatrix(state.transform.ToCoordTransform());
    if (zoSwfShape* shape = object.AsShape())
        shape->SetAlpha(state.alpha);
    object.SetBlur(state.blur);
    object.SetPlacedBefore(modify);
    if (modify)
        return;
    object.GetClipEvents().clear();
    object.GetButtonEvents().clear();
    if (state.actions && !state.actions->empty())
    {
        const std::shared_ptr<CZoObj> item = SourceItem(state);
        movie.SetScriptSource(state.pageName ? *state.pageName : wxString(), item ? item->GetString(NPropId::kTitle) : wxString());
        BuildItemEventScripts(*state.actions, movie, object, currentPageIndex, owner);
        movie.SetScriptSource(wxString(), wxString());
    }
}

namespace
{
    bool MakesTag(const SFrameEvent& event)
    {
        return event.state && event.state->object &&
               (event.kind == NFrameEvent::kModify || event.kind == NFrameEvent::kPlaceNew ||
                event.kind == NFrameEvent::kRemove);
    }

    // Each frame's tag list gets room for the tags its events make: the
    // events come timeline by timeline, so every list would grow a step at
    // a time.
    void ReserveFrameTags(zoSwfMovie& movie, const TFrameEvents& events)
    {
        std::vector<size_t> counts;
        for (const SFrameEvent& event : events)
        {
            if (!MakesTag(event) || event.frame < 0)
                continue;
            const size_t frame = static_cast<size_t>(event.frame);
            if (frame >= counts.size())
                counts.resize(frame + 1, 0);
            ++counts[frame];
        }
        for (size_t frame = 0; frame < counts.size(); ++frame)
        {
            if (counts[frame] == 0)
                continue;
            SwfTagList& tags = movie.GetFrameRecord(static_cast<int>(frame))->tags;
            tags.reserve(tags.size() + counts[frame]);
        }
    }
}

bool AddFrameStates(zoSwfMovie& movie, TFrameEvents&& events, const CZoPageOwner* owner,
                    const std::shared_ptr<CProgressControler>& progress)
{
    ReserveFrameTags(movie, events);
    CProgressStepper steps(static_cast<int>(events.size()), progress);
    for (SFrameEvent& event : events)
    {
        const SItemExportStatePtr state = event.state;
        // The masks linked to a state read its depth when their own events
        // come, so such a state stays; the others go now.
        if (state && state->maskedBy.empty())
            event.state.reset();
        if (!state || !state->object)
        {
            steps.Step();
            continue;
        }
        zoSwfObject& object = *state->object;
        if (event.kind == NFrameEvent::kModify || event.kind == NFrameEvent::kPlaceNew)
        {
            object.SetDepth(state->depth);
            if (state->isMask)
            {
                if (const SItemExportStatePtr linked = state->maskLink.lock())
                    object.SetClipDepth(linked->depth);
            }
            else
            {
                object.SetClipDepth(0);
            }
            ApplyFrameState(movie, event.page, owner, event.kind == NFrameEvent::kModify, *state);
            if (zoSwfVideo* video = object.AsVideo())
                video->SetCurrentFrame(event.kind == NFrameEvent::kPlaceNew ? 0 : video->GetCurrentFrame() + 1);
            DefineAndPlaceInFrame(*movie.GetFrameRecord(event.frame), state->object, 0);
        }
        else if (event.kind == NFrameEvent::kRemove)
        {
            object.SetDepth(state->depth);
            RemoveInFrame(*movie.GetFrameRecord(event.frame), state->object);
        }
        steps.Step();
    }
    return true;
}
