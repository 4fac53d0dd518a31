// ExportsMaintenance.cpp - GPIO, gain, test pattern, CIS, parameters, engineering commands,
// hardware and network records.
#include "api/ExportSupport.h"
#include "vxcamlib3.h"

namespace
{
// Operation codes for CISCalibration. The three calibration exports below differ only in which of
// these they pass.
constexpr int kCisCalibrate = 0;
constexpr int kCisLoadCalibration = 1;
constexpr int kCisClearCalibration = 2;
} // namespace

int VXSetGPIO(int anHandle, int anPin, int anMode)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetGPIO(anPin, anMode); });
}

// The lambda returns GetGPIO's value directly; there is no output pointer.
int VXGetGPIO(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.GetGPIO(); });
}

int VXSetGain(int anHandle, int anGainIndex)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetGain(anGainIndex); });
}

// afGains is written with 4 elements but decays to a float pointer, so the array size is not
// enforced.
int VXGetGainConfig(int anHandle, int* apCount, float afGains[4], int* apCurrentIndex)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetGainConfig(apCount, afGains, apCurrentIndex); });
}

// The pattern's parameters pass as a pointer and count pair, unchecked here.
int VXSetTestPattern(int anHandle, int anPattern, const unsigned short* apParameters, int anCount)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.SetTestPattern(anPattern, apParameters, anCount); });
}

int VXCISSetShutterMode(int anHandle, int anMode)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.CISSetShutterMode(anMode); });
}

// Calibrate passes 0; load and clear below pass 1 and 2 to the same CISCalibration call.
int VXCISCalibrate(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.CISCalibration(kCisCalibrate); });
}

int VXCISLoadCalibration(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.CISCalibration(kCisLoadCalibration); });
}

int VXCISClearCalibration(int anHandle)
{
    return WithCamera(anHandle, [](tcVXCamera& arCamera) { return arCamera.CISCalibration(kCisClearCalibration); });
}

int VXCISSelectChannel(int anHandle, int anChannel)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.CISSelectChannel(anChannel); });
}

int VXCISCalibrationState(int anHandle, int* apState)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.CISCalibrationState(apState); });
}

// Buffer and length are forwarded with the parameter id. The meaning of the id and the buffer
// layout are left to GetParameter.
int VXGetParameter(int anHandle, int anParameterId, void* apBuffer, int anLength)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.GetParameter(anParameterId, apBuffer, anLength); });
}

int VXSetParameter(int anHandle, int anParameterId, const void* apData, int anLength)
{
    return WithCamera(anHandle,
                      [&](tcVXCamera& arCamera) { return arCamera.SetParameter(anParameterId, apData, anLength); });
}

// The record is passed untyped; this layer neither reads it nor sizes it.
int VXEngineeringCommand(int anHandle, int anCommand, void* apRecord)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.EngineeringCommand(anCommand, apRecord); });
}

// apSize is in and out in GetCameraHardwareInfo. A size of 0 writes back the record size and
// returns VXRC_BAD_SIZE; a larger size is clamped to one record.
int VXGetCameraHardwareInfo(int anHandle, TVXCameraHardware* apBuffer, int* apSize)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetCameraHardwareInfo(apBuffer, apSize); });
}

// The set call keeps the same buffer and size-pointer shape as the get call.
int VXSetCameraHardwareInfo(int anHandle, const TVXCameraHardware* apBuffer, int* apSize)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetCameraHardwareInfo(apBuffer, apSize); });
}

int VXGetCameraNetworkConfig(int anHandle, tsNetworkConfig* apConfig)
{
    // Fills apConfig through GetNetworkConffig; the set export below takes a const record.
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.GetNetworkConffig(apConfig); });
}

int VXSetCameraNetworkConfig(int anHandle, const tsNetworkConfig* apConfig)
{
    return WithCamera(anHandle, [&](tcVXCamera& arCamera) { return arCamera.SetNetworkConfig(apConfig); });
}
