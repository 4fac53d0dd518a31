// ExportsArea.cpp - readout area and binning.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

// Every export here follows one pattern. WithCamera looks the handle up in HandleMap and holds the
// camera's shared pointer for the whole call, so an unknown or closed handle answers -3
// (VXRC_BAD_HANDLE) before the camera is touched. A concurrent CloseCamera keeps timing out the
// camera's waits and does not destroy the camera until this call returns. Capturing by reference
// works because WithCamera runs the lambda before it returns.
int VXSetCCDArea(int anHandle, int anStartRow, int anStartCol, int anRows, int anCols)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.SetCCDArea(anStartRow, anStartCol, anRows, anCols); });
}

int VXGetCCDArea(int anHandle, int* apStartRow, int* apStartCol, int* apRows, int* apCols)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetCCDArea(apStartRow, apStartCol, apRows, apCols); });
}

// The [16] bounds in the parameters only document the size. C++ passes plain pointers sized for
// VX_MAX_REGIONS regions, and this export hands them and anCount to SetAreaEx as they are.
int VXSetAreaEx(int anHandle, int anCount, int anStartRows[16], int anStartCols[16], int anRows[16], int anCols[16])
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.SetAreaEx(anCount, anStartRows, anStartCols, anRows, anCols);
    });
}

int VXGetAreaEx(int anHandle, int* apMode, int* apCount, int anStartRows[16], int anStartCols[16], int anRows[16],
                int anCols[16])
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.GetAreaEx(apMode, apCount, anStartRows, anStartCols, anRows, anCols);
    });
}

// Vertical and horizontal bin parameters go through separate camera methods, SetBinParam and
// SetHorbinParam, which take the same arguments. anBinSet names one of the bin sets, of which
// VX_BIN_SET_COUNT is 8.
int VXSetBinParam(int anHandle, const unsigned char* apCodes, int anBinSet)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetBinParam(apCodes, anBinSet); });
}

int VXSetHorBinParam(int anHandle, const unsigned char* apCodes, int anBinSet)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetHorbinParam(apCodes, anBinSet); });
}

int VXGetBinParam(int anHandle, int anBinSet, void* apBuffer, int* apLength)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetBinParam(anBinSet, apBuffer, apLength); });
}

int VXGetHorBinParam(int anHandle, int anBinSet, void* apBuffer, int* apLength)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetHorBinParam(anBinSet, apBuffer, apLength); });
}

int VXSetBinMaskParam(int anHandle, const unsigned char* apMask, int anValue)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetBinMaskParam(apMask, anValue); });
}

int VXGetBinMaskParam(int anHandle, unsigned char* apMask, int anUnused, int* apValue)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetBinMaskParam(apMask, anUnused, apValue); });
}

int VXSetSimpleBinning(int anHandle, int anA, int anB, float afC, float afD)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetSimpleBinning(anA, anB, afC, afD); });
}

int VXGetSimpleBinning(int anHandle, int* apA, int* apB, float* apC, float* apD)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetSimpleBinning(apA, apB, apC, apD); });
}

// The count is an unsigned char, so it can be at most 255. Each array carries VX_BINNING_STEPS
// entries.
int VXSetBinningSequence(int anHandle, const unsigned char acVertical[16], const unsigned char acHorizontal[16],
                         unsigned char anCount)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.SetBinningSequence(acVertical, acHorizontal, anCount);
    });
}

int VXGetBinningSequence(int anHandle, unsigned char acVertical[16], unsigned char acHorizontal[16],
                         unsigned char* apCount)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        return arCamera.GetBinningSequence(acVertical, acHorizontal, apCount);
    });
}

int VXSetShearingParams(int anHandle, int anEnable, int anRowWindow, int anColWindow, int anThreshold)
{
    // The parity check runs inside the lambda, so an unknown handle still answers -3 first. Only
    // with a valid handle does an even window answer -1 without reaching the camera. For example,
    // windows 3 and 5 go on to the camera, while 3 and 4 answer -1. A negative odd window such as
    // -3 gives -3 % 2 == -1 in C++, so it also goes on. The static_cast makes both returns int, so
    // the lambda has a single return type.
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) {
        // Both windows must be odd: a window is centred on its pixel.
        if (anRowWindow % 2 == 0 || anColWindow % 2 == 0) return static_cast<int>(VXRC_FAILED);
        return arCamera.SetShearingParams(anEnable, anRowWindow, anColWindow, anThreshold);
    });
}

int VXSetCCDImageMirroring(int anHandle, int anHorizontal, int anVertical)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.SetCCDImageMirroring(anHorizontal, anVertical); });
}

int VXGetCCDImageMirroring(int anHandle, int* apHorizontal, int* apVertical)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetCCDImageMirroring(apHorizontal, apVertical); });
}
