// ExportsExposure.cpp - exposure, shutter, trigger and timing.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

// Forwards the exposure to SetExposure. The lambda captures anExposureMs by reference, which holds
// only while WithCamera is running.
int VXSetExposure(int anHandle, int anExposureMs)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetExposure(anExposureMs); });
}

// The raw value reaches SetExposureEx unchanged; no unit or range is checked at this layer.
int VXSetExposureEx(int anHandle, int anValue)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetExposureEx(anValue); });
}

// apValue goes to GetExposure as it is; a null pointer is not caught here.
int VXGetExposureTime(int anHandle, int* apValue)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetExposure(apValue); });
}

// Exported under its C++ name.
int VXGetExposureTimeEx(int anHandle, long* apValue)
{
    // Same path as VXGetExposureTime, but the output is a long, filled by GetExposureEx.
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetExposureEx(apValue); });
}

// The open time, close time and active level pass to SetShutterCloseDelay in that order.
int VXSetShutterParams(int anHandle, int anOpenMs, int anCloseMs, int anActiveHigh)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.SetShutterCloseDelay(anOpenMs, anCloseMs, anActiveHigh);
    });
}

// All three shutter values are read back through one GetShutterParams call.
int VXGetShutterParams(int anHandle, int* apOpenMs, int* apCloseMs, int* apActiveHigh)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.GetShutterParams(apOpenMs, apCloseMs, apActiveHigh);
    });
}

int VXSetShutterOverride(int anHandle, int anA, int anB)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetShutterOverride(anA, anB); });
}

int VXSetTrigger(int anHandle, int anPin)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetTrigger(anPin); });
}

int VXGetTrigger(int anHandle, int* apPin)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetTrigger(apPin); });
}

// Mode, delay and polarity travel together to SetTriggerMode, as GetTriggerMode hands them back
// together.
int VXSetTriggerMode(int anHandle, int anMode, int anDelayMs, int anPolarity)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.SetTriggerMode(anMode, anDelayMs, anPolarity); });
}

int VXGetTriggerMode(int anHandle, int* apMode, int* apDelayMs, int* apPolarity)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetTriggerMode(apMode, apDelayMs, apPolarity); });
}

// anEnable is passed as an int and is not reduced to 0 or 1 here.
int VXSetAutoTriggerReArm(int anHandle, int anEnable)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetAutoTriggerReArm(anEnable); });
}

int VXGetAutoTriggerReArm(int anHandle, int* apEnable)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetAutoTriggerReArm(apEnable); });
}

// The caller's data and its length go to SetTimingData; VXGetTimingDataSize reports the byte count
// of the timing record.
int VXSetTimingData(int anHandle, const void* apData, int anLength)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetTimingData(apData, anLength); });
}

int VXGetTimingData(int anHandle, void* apBuffer, int* apSize)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetTimingData(apBuffer, apSize); });
}
