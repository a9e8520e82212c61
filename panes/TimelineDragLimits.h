#pragma once
// The frames a timeline bar drag may give the object pressed: a range for its
// new start and one for its new end, worked out once at the press from the
// object's span, the frames the model allows it and the frames its own units
// need (moves stay inside the item, fades and exit effects keep their room).
#include "model/core/ZoObjTypes.h"

#include <optional>
#include <utility>

// A half-open range of frames [start, end) that must not shrink below its
// minimum length. Once empty it stays empty until assigned a copy.
struct SFrameRange
{
    int start = 0;
    int end = 0;
    int minLength = 0;
    bool empty = true;

    SFrameRange() = default;
    SFrameRange(int first, int last) : start(first), end(last), empty(first >= last) {}

    void Union(const SFrameRange& other);
    void Intersect(const SFrameRange& other);
    // Moves the start by d, never closer than the minimum length to the end.
    void MoveStart(int d);
    // Moves the end by d, never closer than the minimum length to the start.
    void GrowEnd(int d);
    // The value held within [start, end - 1]; none when empty.
    std::optional<int> Clamp(int v) const;
};

// What a press on a bar part allows: the span at the press and the ranges the
// new start and end are clamped into.
struct SDragLimits
{
    SFrameRange span;
    SFrameRange startLimits;
    SFrameRange endLimits;
};

// The limits of a drag of the part (start handle, end handle or body) of the
// object's bar, whose span (in the frames the timeline shows it) is given;
// pageFrames is the page's frame count.
SDragLimits ComputeDragLimits(const CZoObjTypes::CZoObjPtr& object, int part,
                              const std::optional<std::pair<int, int>>& span, int pageFrames);

// The span that the units of a geometry item require: the page frames of its
// moves (empty without moves) and, as minimum length, the frames its fades
// and exit effects need. Empty with minimum length 0 for other objects.
SFrameRange RequiredUnitSpan(const CZoObjTypes::CZoObjPtr& object);

// Narrows the limits so that the same change keeps another dragged object,
// with its own span and allowed frames, valid: a start within its allowed
// frames and before its end, an end after its start and within them.
void NarrowForCompanion(SDragLimits& limits, int part, const std::pair<int, int>& span, const SFrameRange& allowed);

// The frames the model allows the object, counted as the timeline counts
// the object's span (units relative to their item).
SFrameRange AllowedFramesOf(const CZoObjTypes::CZoObjPtr& object, int pageFrames);
