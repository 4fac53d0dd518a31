/* vxcamlib3.h - the camera library's exported functions. Every function returns an int:
 * a result code of teVXResult, or a value where noted. Handle -1 means no camera. */
#ifndef VXCAMLIB3_H
#define VXCAMLIB3_H

#include "vxtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Open, close, discovery and state */
VX_EXPORT int VXOpenENetCamera(const char* acAddress, int anPort);
/* Like every declaration up to the closing brace of the extern "C" block, this one has C linkage,
   so a C++ caller links against the undecorated name; only VXGetExposureTimeEx, declared after
   that block, is reached through its decorated C++ name. */
VX_EXPORT int VXOpenSerialCamera(int anComPort);
VX_EXPORT int VXOpenUSBSerialCamera(int anComPort);
VX_EXPORT int VXOpenHSUSBCamera(int anDeviceIndex);
VX_EXPORT int VXOpenCameraBySerialNumber(int anSerialNumber);
VX_EXPORT int VXFindUSBSerialCamera(int anSerialNumber);
VX_EXPORT int VXLocateEnetCameras(tsEnetData* apList, int anMax);
VX_EXPORT int VXLocateHSUSBCameras(tsUSBData* apList, int anMax);
VX_EXPORT int VXCloseCamera(int anHandle);
VX_EXPORT int VXCameraReset(int anHandle);
VX_EXPORT int VXisCameraReady(int anHandle);
VX_EXPORT int VXWaitCompletion(int anHandle, int anLimitMs);
VX_EXPORT int VXGetReadProgress(int anHandle, int* apFrameSeqNo);
VX_EXPORT int VXOverrideImageTimout(int anHandle, int anMs);
/* Both take no arguments: in C, (void) declares an empty parameter list, while an empty () would
   leave the arguments unchecked. */
VX_EXPORT int VXGetDllVersion(void);
VX_EXPORT int VXGetTimingDataSize(void);

/* Callbacks and user-defined messages */
VX_EXPORT int VXSetImageDataCallback(int anHandle, tfImageDataCallback apFn);
VX_EXPORT int VXSetHeartBeatCallback(int anHandle, tfHeartBeatCallback apFn);
VX_EXPORT int VXSetErrorCallback(int anHandle, tfErrorCallback apFn);
VX_EXPORT int VXSetUserDefinedCallback(int anHandle, tfUserDefinedCallback apFn);
/* apFrame is an untyped pointer, so any object pointer converts to it without a cast, and the
   compiler checks neither its type nor its size. */
VX_EXPORT int VXSendUserDefined(int anHandle, void* apFrame);

/* Readout and acquisition */
VX_EXPORT int VXReadCCDArea(int anHandle, void* apBuffer, unsigned short anFrames, unsigned short anClearCycles);
VX_EXPORT int VXReadCCDBinned(int anHandle, void* apBuffer, unsigned short* apMaximum, unsigned short anFrames,
                              int anClearCycles);
VX_EXPORT int VXReadCCDMaskBinned(int anHandle, void* apBuffer, unsigned short* apMaximum, unsigned short anFrames,
                                  int anClearCycles);
VX_EXPORT int VXAbortRead(int anHandle);
VX_EXPORT int VXClearCCD(int anHandle, int anClearCycles, int anSecond);
VX_EXPORT int VXSetImageInterval(int anHandle, int anIntervalMs);
VX_EXPORT int VXGetImageIntervals(int anHandle, int* apA, int* apB, int* apC, int* apD);
VX_EXPORT int VXSetRecording(int anHandle, const tsRecordingParams* apParams, int anUnused);

/* Exposure, shutter, trigger, timing */
VX_EXPORT int VXSetExposure(int anHandle, int anExposureMs);
VX_EXPORT int VXSetExposureEx(int anHandle, int anValue);
VX_EXPORT int VXGetExposureTime(int anHandle, int* apValue);
VX_EXPORT int VXSetShutterParams(int anHandle, int anOpenMs, int anCloseMs, int anActiveHigh);
VX_EXPORT int VXGetShutterParams(int anHandle, int* apOpenMs, int* apCloseMs, int* apActiveHigh);
VX_EXPORT int VXSetShutterOverride(int anHandle, int anA, int anB);
VX_EXPORT int VXSetTrigger(int anHandle, int anPin);
VX_EXPORT int VXGetTrigger(int anHandle, int* apPin);
VX_EXPORT int VXSetTriggerMode(int anHandle, int anMode, int anDelayMs, int anPolarity);
VX_EXPORT int VXGetTriggerMode(int anHandle, int* apMode, int* apDelayMs, int* apPolarity);
VX_EXPORT int VXSetAutoTriggerReArm(int anHandle, int anEnable);
VX_EXPORT int VXGetAutoTriggerReArm(int anHandle, int* apEnable);
/* apData is a const void pointer with anLength beside it, so the compiler checks only that some
   object pointer is passed, not what it points at or how long it is. */
VX_EXPORT int VXSetTimingData(int anHandle, const void* apData, int anLength);
VX_EXPORT int VXGetTimingData(int anHandle, void* apBuffer, int* apSize);

/* Area and binning */
VX_EXPORT int VXSetCCDArea(int anHandle, int anStartRow, int anStartCol, int anRows, int anCols);
VX_EXPORT int VXGetCCDArea(int anHandle, int* apStartRow, int* apStartCol, int* apRows, int* apCols);
/* Parameters written as arrays of 16 are adjusted to plain int pointers, so the compiler checks no
   length, and a caller passing a shorter array gets no diagnostic. */
VX_EXPORT int VXSetAreaEx(int anHandle, int anCount, int anStartRows[16], int anStartCols[16], int anRows[16],
                          int anCols[16]);
/* The [16] bounds are adjusted away here too, as they are in the binning-sequence and gain
   declarations below. */
VX_EXPORT int VXGetAreaEx(int anHandle, int* apMode, int* apCount, int anStartRows[16], int anStartCols[16],
                          int anRows[16], int anCols[16]);
VX_EXPORT int VXSetBinParam(int anHandle, const unsigned char* apCodes, int anBinSet);
VX_EXPORT int VXSetHorBinParam(int anHandle, const unsigned char* apCodes, int anBinSet);
VX_EXPORT int VXGetBinParam(int anHandle, int anBinSet, void* apBuffer, int* apLength);
VX_EXPORT int VXGetHorBinParam(int anHandle, int anBinSet, void* apBuffer, int* apLength);
VX_EXPORT int VXSetBinMaskParam(int anHandle, const unsigned char* apMask, int anValue);
VX_EXPORT int VXGetBinMaskParam(int anHandle, unsigned char* apMask, int anUnused, int* apValue);
VX_EXPORT int VXSetSimpleBinning(int anHandle, int anA, int anB, float afC, float afD);
VX_EXPORT int VXGetSimpleBinning(int anHandle, int* apA, int* apB, float* apC, float* apD);
/* anCount is unsigned char, so a count above 255 wraps before the call (256 arrives as 0); both
   byte arrays decay to pointers like those above. */
VX_EXPORT int VXSetBinningSequence(int anHandle, const unsigned char acVertical[16],
                                   const unsigned char acHorizontal[16], unsigned char anCount);
VX_EXPORT int VXGetBinningSequence(int anHandle, unsigned char acVertical[16], unsigned char acHorizontal[16],
                                   unsigned char* apCount);
VX_EXPORT int VXSetShearingParams(int anHandle, int anEnable, int anRowWindow, int anColWindow, int anThreshold);
VX_EXPORT int VXSetCCDImageMirroring(int anHandle, int anHorizontal, int anVertical);
VX_EXPORT int VXGetCCDImageMirroring(int anHandle, int* apHorizontal, int* apVertical);

/* Temperature, cooling, fan, offset, noise */
VX_EXPORT int VXSetCooling(int anHandle, int anOn);
VX_EXPORT int VXGetCooling(int anHandle, int* apOn);
VX_EXPORT int VXGetCCDTemp(int anHandle, short* apTenths);
VX_EXPORT int VXGetBoardTemp(int anHandle, short* apTenths);
VX_EXPORT int VXSetCCDTargetTemp(int anHandle, float afDegrees);
VX_EXPORT int VXGetCCDTargetTemp(int anHandle, float* apDegrees);
VX_EXPORT int VXEnableFan(int anHandle, int anOn);
/* anOffset converts to unsigned short and anZeroMean to unsigned char, so an int offset above
   65535 narrows, and a flag of 256 arrives as 0. */
VX_EXPORT int VXSetCCDOffset(int anHandle, unsigned short anOffset, unsigned char anZeroMean);
VX_EXPORT int VXGetReadoutNoise(int anHandle, int* apFirst, int* apSecond);

/* GPIO, gain, test pattern, CIS, parameters, maintenance, hardware and network records */
VX_EXPORT int VXSetGPIO(int anHandle, int anPin, int anMode);
VX_EXPORT int VXGetGPIO(int anHandle);
VX_EXPORT int VXSetGain(int anHandle, int anGainIndex);
/* afGains[4] is adjusted to float*, so the four is not enforced; apCount and apCurrentIndex are
   separate int pointers. */
VX_EXPORT int VXGetGainConfig(int anHandle, int* apCount, float afGains[4], int* apCurrentIndex);
VX_EXPORT int VXSetTestPattern(int anHandle, int anPattern, const unsigned short* apParameters, int anCount);
VX_EXPORT int VXCISSetShutterMode(int anHandle, int anMode);
VX_EXPORT int VXCISCalibrate(int anHandle);
VX_EXPORT int VXCISLoadCalibration(int anHandle);
VX_EXPORT int VXCISClearCalibration(int anHandle);
VX_EXPORT int VXCISSelectChannel(int anHandle, int anChannel);
VX_EXPORT int VXCISCalibrationState(int anHandle, int* apState);
/* Both pass the parameter's bytes through a void pointer with anLength beside it, so the compiler
   checks neither the type nor the size of what apBuffer or apData points at;
   VXEngineeringCommand's apRecord is untyped in the same way. */
VX_EXPORT int VXGetParameter(int anHandle, int anParameterId, void* apBuffer, int anLength);
VX_EXPORT int VXSetParameter(int anHandle, int anParameterId, const void* apData, int anLength);
VX_EXPORT int VXEngineeringCommand(int anHandle, int anCommand, void* apRecord);
VX_EXPORT int VXGetCameraHardwareInfo(int anHandle, TVXCameraHardware* apBuffer, int* apSize);
/* The buffer is const here, but apSize is still an int pointer, just as in the get function above. */
VX_EXPORT int VXSetCameraHardwareInfo(int anHandle, const TVXCameraHardware* apBuffer, int* apSize);
VX_EXPORT int VXGetCameraNetworkConfig(int anHandle, tsNetworkConfig* apConfig);
VX_EXPORT int VXSetCameraNetworkConfig(int anHandle, const tsNetworkConfig* apConfig);

#ifdef __cplusplus
}

/* Exported under its C++ (decorated) name. */
VX_EXPORT int VXGetExposureTimeEx(int anHandle, long* apValue);
#endif

#endif /* VXCAMLIB3_H */
