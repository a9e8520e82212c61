#pragma once
// Objects made for a load.
#include <memory>

class CZoObj;

// A new object of the class with that id, as CreateObjectByClassId makes it,
// for an archive that reads its record next. The outline shapes come without
// the default colours of a new shape: their record always holds their colour
// list, and reading it replaces the list in full.
std::shared_ptr<CZoObj> CreateObjectForLoading(int classId);
