// The SWF writer kit in one include.
#pragma once

#include "platform/swfkit/FSActions.h"
#include "platform/swfkit/FSButtons.h"
#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSMedia.h"
#include "platform/swfkit/FSMovie.h"
#include "platform/swfkit/FSMovieObject.h"
#include "platform/swfkit/FSShapes.h"
#include "platform/swfkit/FSSoundConstructor.h"
#include "platform/swfkit/FSBitReader.h"
#include "platform/swfkit/FSText.h"
