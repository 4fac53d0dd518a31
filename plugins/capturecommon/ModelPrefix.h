// ModelPrefix.h - the sensor kind by the beginning of the camera's model name: the docks compare
// ModelNumber with a prefix as written and in lower case, over the prefix's length (so longer names
// with that beginning count as that sensor).
#pragma once

#include "vxtypes.h"

// True when acHardware's ModelNumber begins with acPrefix, or with acPrefix in lower case.
bool ModelHasPrefix(const TVXCameraHardware& acHardware, const char* acPrefix);
