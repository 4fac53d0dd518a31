// HSUSBLocate.h - listing the high-speed USB cameras, with the device-data block each camera's
// USB controller keeps (filled from the camera's hardware record the first time it is met).
#pragma once

#include "vxtypes.h"

// Fills up to anMax records (the caller checked list and count) and answers how many. Progress
// texts go to the library-wide status callback on the calling thread.
int LocateHSUSBCameras(tsUSBData* apList, int anMax);
