// ExportsCallbacks.cpp - callback registration and user-defined messages.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

// Each setter here answers VXRC_OK for any known handle. The callbacks they install run on the
// camera's receive thread with the camera lock held, and CloseCamera answers -1 when it is called
// from inside one of them.
int VXSetImageDataCallback(int anHandle, tfImageDataCallback apFn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        arCamera.SetImageDataCallback(apFn);
        return VXRC_OK;
    });
}

int VXSetHeartBeatCallback(int anHandle, tfHeartBeatCallback apFn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        arCamera.SetHeartBeatCallback(apFn);
        return VXRC_OK;
    });
}

// Handle -1 skips the handle map and sets the library-wide status callback, which ReportStatus
// calls with handle -1, code 1 and sub-code 0. This branch always answers VXRC_OK.
int VXSetErrorCallback(int anHandle, tfErrorCallback apFn)
{
    if (anHandle == -1)
    {
        SetStatusCallback(apFn);
        return VXRC_OK;
    }
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        arCamera.SetErrorCallback(apFn);
        return VXRC_OK;
    });
}

int VXSetUserDefinedCallback(int anHandle, tfUserDefinedCallback apFn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        arCamera.SetUserDefinedCallback(apFn);
        return VXRC_OK;
    });
}

int VXSendUserDefined(int anHandle, void* apFrame)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SendUserDefined(apFrame); });
}
