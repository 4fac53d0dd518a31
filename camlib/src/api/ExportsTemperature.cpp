// ExportsTemperature.cpp - temperature, cooling, fan, offset and readout noise.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

int VXSetCooling(int anHandle, int anOn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetCooling(anOn); });
}

// The cooling state is read through GetCoolParam.
int VXGetCooling(int anHandle, int* apOn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetCoolParam(apOn); });
}

// CCD and board temperatures are written as a short, while the target-temperature calls below use
// a float.
int VXGetCCDTemp(int anHandle, short* apTenths)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetCCDTemp(apTenths); });
}

int VXGetBoardTemp(int anHandle, short* apTenths)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetBoardTemp(apTenths); });
}

// afDegrees goes to SetCCDTargetTemp with no range check at this layer.
int VXSetCCDTargetTemp(int anHandle, float afDegrees)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetCCDTargetTemp(afDegrees); });
}

int VXGetCCDTargetTemp(int anHandle, float* apDegrees)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetCCDTargetTemp(apDegrees); });
}

int VXEnableFan(int anHandle, int anOn)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.EnableFan(anOn); });
}

// anZeroMean is an unsigned char passed alongside the 16-bit offset.
int VXSetCCDOffset(int anHandle, unsigned short anOffset, unsigned char anZeroMean)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetCCDOffset(anOffset, anZeroMean); });
}

// Both readout-noise values come from one GetReadoutNoise call, through separate pointers.
int VXGetReadoutNoise(int anHandle, int* apFirst, int* apSecond)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetReadoutNoise(apFirst, apSecond); });
}
