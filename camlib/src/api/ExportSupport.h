// ExportSupport.h - what every export shares: handle lookup that keeps the camera alive while
// the export runs, opening a camera into the handle map, and the library-wide status callback.
#pragma once

#include "camera/HandleMap.h"
#include "camera/VXCamera.h"
#include "vxtypes.h"

#include <memory>

// Runs the operation on the camera of the handle; -3 when the handle is unknown or closed.
template <typename tfOperation> int WithCamera(int anHandle, tfOperation afOperation)
{
    const std::shared_ptr<tcVXCamera> lpCamera = HandleMap::Find(anHandle);
    if (!lpCamera) return VXRC_BAD_HANDLE;
    return afOperation(*lpCamera);
}

// Initialises a new camera and puts it into the handle map: its handle, or -1 (the camera is
// destroyed, and its handle value is not reused).
int OpenCamera(std::unique_ptr<tcVXCamera> apCamera);

// Closes a handle: takes the camera out of the map, wakes callers waiting for its replies, and
// destroys it once no other export still uses it.
int CloseCamera(int anHandle);

// The library-wide status callback (handle -1).
void SetStatusCallback(tfErrorCallback apFn);
tfErrorCallback StatusCallback();
// Reports a status text through the library-wide callback (code 1, sub-code 0), when one is set.
void ReportStatus(const char* acText);
