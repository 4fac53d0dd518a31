// ExportsReadout.cpp - readout and acquisition.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

// anFrames and anClearCycles are unsigned short, so a caller's value above 65535 wraps before it
// reaches ReadCCDArea.
int VXReadCCDArea(int anHandle, void* apBuffer, unsigned short anFrames, unsigned short anClearCycles)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.ReadCCDArea(apBuffer, anFrames, anClearCycles); });
}

// Unlike the area read, the clear-cycle count is an int here; apMaximum is handed on together with
// the buffer.
int VXReadCCDBinned(int anHandle, void* apBuffer, unsigned short* apMaximum, unsigned short anFrames,
                    int anClearCycles)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.ReadCCDBinned(apBuffer, apMaximum, anFrames, anClearCycles);
    });
}

int VXReadCCDMaskBinned(int anHandle, void* apBuffer, unsigned short* apMaximum, unsigned short anFrames,
                        int anClearCycles)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.ReadCCDMaskBinned(apBuffer, apMaximum, anFrames, anClearCycles);
    });
}

// AbortRead sends the abort message, then ends every image-kind request and clears its
// destinations, so later packets are not written to the caller's buffer.
int VXAbortRead(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.AbortRead(); });
}

int VXClearCCD(int anHandle, int anClearCycles, int anSecond)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.ClearCCD(anClearCycles, anSecond); });
}

int VXSetImageInterval(int anHandle, int anIntervalMs)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetImageInterval(anIntervalMs); });
}

// All four outputs are filled by one GetImageIntervals call.
int VXGetImageIntervals(int anHandle, int* apA, int* apB, int* apC, int* apD)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetImageIntervals(apA, apB, apC, apD); });
}

// anUnused is still forwarded to SetRecording.
int VXSetRecording(int anHandle, const tsRecordingParams* apParams, int anUnused)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetRecording(apParams, anUnused); });
}
