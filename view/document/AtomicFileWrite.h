// The one helper for whole-or-nothing writes lives in the foundation, so that
// the headless document and the configuration write through it as well.
#pragma once

#include "foundation/base/AtomicFileWrite.h"
