#pragma once
// Objects by class id, as files name them.
#include "model/ZoObj.h"

// A new object of the class with that id, or empty for an id that no
// creatable class has (sound continuations, 13498, are never created by id).
std::shared_ptr<CZoObj> CreateObjectByClassId(int classId);
