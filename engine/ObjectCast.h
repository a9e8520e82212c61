// The engine's casts from a document object to one of its interfaces or
// classes, remembered per dynamic type (see model/core/ObjectCast.h).
#pragma once

#include "model/core/ObjectCast.h"

namespace NImageBuilder
{

using zolib::ObjectCast;
using zolib::ObjectPointerCast;

}  // namespace NImageBuilder
