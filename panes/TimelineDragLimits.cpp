/*
 * Works out which values the start and the end of a timeline bar may take during a drag.
 * ComputeDragLimits combines the frames the object is allowed with the span and least length its
 * units need, then sets separate limits for the start and the end according to the pressed part.
 * NarrowForCompanion only tightens limits already computed, for another object whose frames change
 * by the same amount, so it has to run afterwards. Ranges are half-open: the end is one past the
 * last permitted value.
 */
#include "panes/TimelineDragLimits.h"

#include "model/items/ZoItem.h"
#include "model/units/ZoUnits.h"
#include "panes/TimelineScene.h"

#include <algorithm>

namespace
{

// The effect kind of an effect that ends its item's appearance.
constexpr int kExitEffect = 2;

void MarkEmpty(SFrameRange& range)
{
    // The flag is only ever raised here, so a range that became empty stays empty even if later
    // arithmetic puts its start before its end again.
    range.empty = range.empty || range.start >= range.end;
}

// The page frames from the first move's start to the last move's end.
SFrameRange MoveUnitSpan(const CZoGeometryItem& item)
{
    const int count = item.IZoMoveUnitOwner::GetCount();
    if (count == 0)
        return SFrameRange();
    return SFrameRange(item.IZoMoveUnitOwner::GetAt(0)->GetFirstFrame(),
                       item.IZoMoveUnitOwner::GetAt(count - 1)->GetLastFrame());
}

// The frames the item must keep so that its exit effects stay after the
// effects before them and inside the item: its length less the least room
// found (item-relative frames).
int EffectMinimumLength(const CZoGeometryItem& item, int length)
{
    const int count = item.IZoSfxUnitOwner::GetCount();
    if (count == 0)
        return 0;
    const auto isExit = [&](int i) { return item.IZoSfxUnitOwner::GetAt(i)->GetEffectKind() == kExitEffect; };
    // Room is how many frames the item could lose. With length 50, an effect ending at 20 and an
    // exit effect starting at 35, it is 15, so the minimum is 35.
    int room = length;
    for (int i = 0; i + 1 < count; ++i)
        if (!isExit(i) && isExit(i + 1))
            room = std::min(room, item.IZoSfxUnitOwner::GetAt(i + 1)->GetStartFrame() -
                                      item.IZoSfxUnitOwner::GetAt(i)->GetEndFrame());
    if (isExit(0))
        room = std::min(room, item.IZoSfxUnitOwner::GetAt(0)->GetStartFrame() + 1);
    if (!isExit(count - 1))
        room = std::min(room, length - item.IZoSfxUnitOwner::GetAt(count - 1)->GetEndFrame() + 1);
    return std::max(0, length - room);
}

// The frames the first fade-in and the first fade-out need together.
int FadeMinimumLength(const CZoGeometryItemWithAlpha& item, int length)
{
    std::shared_ptr<CZoAlphaUnit> fadeIn;
    std::shared_ptr<CZoAlphaUnit> fadeOut;
    for (int i = 0; i < item.IZoAlphaUnitOwner::GetCount(); ++i) {
        const auto unit = item.IZoAlphaUnitOwner::GetAt(i);
        auto& slot = unit->GetBool(NPropId::kFadeFlag) ? fadeIn : fadeOut;
        if (!slot)
            slot = unit;
    }
    // With length 50, a fade-in ending at 10 and a fade-out starting at 40, this gives 10 + 10 - 1
    // = 19. The callers' limits allow one frame more than the minimum at the shortest, so 20
    // frames remain.
    return (fadeIn ? fadeIn->GetEndFrame() : 0) + (fadeOut ? length - fadeOut->GetStartFrame() : 0) - 1;
}

// Start and end limits that move the whole span of len frames within f.
void MoveWithin(SDragLimits& limits, const SFrameRange& f, int len)
{
    // For frames 0 to 100 and a length of 10, starts run from 0 to 89 and ends from 10 to 99, so
    // both limits permit the same shifts.
    limits.startLimits = SFrameRange(f.start, f.end - len);
    limits.endLimits = SFrameRange(f.start + len, f.end);
}

}  // namespace

void SFrameRange::Union(const SFrameRange& other)
{
    if (empty) {
        *this = other;
        return;
    }
    if (other.empty)
        return;
    start = std::min(start, other.start);
    end = std::max(end, other.end);
    minLength = std::min(minLength, other.minLength);
    MarkEmpty(*this);
}

void SFrameRange::Intersect(const SFrameRange& other)
{
    if (empty)
        return;
    if (other.empty) {
        empty = true;
        return;
    }
    start = std::max(start, other.start);
    end = std::min(end, other.end);
    // The stricter minimum wins here, whereas Union keeps the looser one.
    minLength = std::max(minLength, other.minLength);
    MarkEmpty(*this);
}

void SFrameRange::MoveStart(int d)
{
    // The start stops where minLength frames are left: with 5 to 20, a minimum of 10 and d = 8, it
    // becomes 10, not 13.
    start = std::min(start + d, end - minLength);
    MarkEmpty(*this);
}

void SFrameRange::GrowEnd(int d)
{
    // A negative d shrinks the range, but no further than minLength frames after the start.
    end = std::max(end + d, start + minLength);
    MarkEmpty(*this);
}

std::optional<int> SFrameRange::Clamp(int v) const
{
    if (empty)
        return std::nullopt;
    return std::min(std::max(v, start), end - 1);
}

SFrameRange RequiredUnitSpan(const CZoObjTypes::CZoObjPtr& object)
{
    SFrameRange required;
    const auto* item = dynamic_cast<const CZoGeometryItem*>(object.get());
    if (!item)
        return required;
    // The union comes before minLength is set, because joining into an empty range overwrites all
    // its fields. An item without moves can still carry a minimum length.
    required.Union(MoveUnitSpan(*item));
    const int length = item->GetFrameCount();
    if (item->IZoSfxUnitOwner::GetCount() > 0)
        required.minLength = EffectMinimumLength(*item, length);
    const auto* faded = dynamic_cast<const CZoGeometryItemWithAlpha*>(item);
    if (faded && faded->IZoAlphaUnitOwner::GetCount() > 0)
        required.minLength = std::max(0, std::max(required.minLength, FadeMinimumLength(*faded, length)));
    return required;
}

SFrameRange AllowedFramesOf(const CZoObjTypes::CZoObjPtr& object, int pageFrames)
{
    const auto* keeper = dynamic_cast<const IZoLifeTimeKeeper*>(object.get());
    if (!keeper)
        return SFrameRange();
    // Units answer in page frames; their spans count from the item's start.
    const int offset = keeper->GetFirstFrame() - keeper->GetStartFrame();
    const ZoFrameRange range = keeper->GetAllowedFrameRangeFor(pageFrames);
    // A unit at page frame 30 whose own start is 5 has offset 25, so allowed page frames 25 to 75
    // become 0 to 50.
    return SFrameRange(range.first - offset, range.second - offset);
}

SDragLimits ComputeDragLimits(const CZoObjTypes::CZoObjPtr& object, int part,
                              const std::optional<std::pair<int, int>>& span, int pageFrames)
{
    SDragLimits limits;
    limits.span = span ? SFrameRange(span->first, span->second) : SFrameRange(0, 1);
    const SFrameRange& s = limits.span;
    const SFrameRange f = AllowedFramesOf(object, pageFrames);
    SFrameRange required = RequiredUnitSpan(object);
    const int len = s.empty ? 0 : s.end - s.start;
    const auto* item = dynamic_cast<const CZoItem*>(object.get());
    const bool automatic = item && item->GetBool(NPropId::kAutoFrameCount);
    if (part == NTimelinePart::kStart) {
        // An item of automatic length ends with the page: its start handle
        // moves the item.
        if (automatic) {
            MoveWithin(limits, f, len);
        } else {
            // With a span of 10 to 30 and a minimum of 5, the last start allowed is 24. The end is
            // pinned by a range holding the single value 30.
            limits.startLimits = SFrameRange(f.start, s.end - required.minLength);
            limits.endLimits = SFrameRange(s.end, s.end + 1);
        }
    } else if (part == NTimelinePart::kEnd) {
        limits.startLimits = SFrameRange(s.start, s.start + 1);
        // The mirror case: for the same numbers the smallest end is 16, which again leaves six
        // frames.
        limits.endLimits = SFrameRange(s.start + required.minLength + 1, f.end);
    } else if (part == NTimelinePart::kBody) {
        // The units move with the item.
        required = SFrameRange();
        MoveWithin(limits, f, len);
    }
    // The item keeps its moves inside it.
    if (!required.empty && !limits.startLimits.empty) {
        limits.startLimits.Intersect(SFrameRange(f.start, required.start));
        limits.endLimits.Intersect(SFrameRange(required.end, f.end));
    }
    return limits;
}

void NarrowForCompanion(SDragLimits& limits, int part, const std::pair<int, int>& span, const SFrameRange& allowed)
{
    const SFrameRange& s = limits.span;
    // The changes [lo, hi] that keep the companion valid.
    if (part == NTimelinePart::kStart) {
        // For a companion at 10 to 30 with allowed frames 0 to 100, the change may run from -10 to
        // 19, the latter leaving it one frame. A dragged start at 12 is then held to 2 to 31; the
        // + 1 turns the inclusive hi into an exclusive end.
        const int lo = allowed.start - span.first;
        const int hi = span.second - 1 - span.first;
        limits.startLimits.Intersect(SFrameRange(s.start + lo, s.start + hi + 1));
    } else if (part == NTimelinePart::kEnd) {
        const int lo = span.first + 1 - span.second;
        const int hi = allowed.end - 1 - span.second;
        limits.endLimits.Intersect(SFrameRange(s.end + lo, s.end + hi + 1));
    } else if (part == NTimelinePart::kBody) {
        // The companion keeps its length here, so its start bounds the shift to the left and its
        // end the shift to the right. Both limits get the same lo and hi, which keeps them in
        // step.
        const int lo = allowed.start - span.first;
        const int hi = allowed.end - 1 - span.second;
        limits.startLimits.Intersect(SFrameRange(s.start + lo, s.start + hi + 1));
        limits.endLimits.Intersect(SFrameRange(s.end + lo, s.end + hi + 1));
    }
}
