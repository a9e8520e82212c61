#pragma once
// Whether objects hold video items (one video per page, the frame-rate rule
// of publishing).
#include "model/core/ZoObjTypes.h"

#include <vector>

// True when the object, as a video holder, holds at least one video item.
bool HoldsVideo(const CZoObjTypes::CZoObjPtr& object);
// True when any object of the list holds a video, a group through its
// members; false for an empty list.
bool ContainsVideo(const std::vector<CZoObjTypes::CZoObjPtr>& objects);
