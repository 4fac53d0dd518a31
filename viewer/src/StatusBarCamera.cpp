// StatusBarCamera.cpp - the status bar's camera calls through the camera library.
#include "StatusBarCamera.h"

#include "vxcamlib3.h"

int tcStatusBarCamera::SetCooling(int anHandle, int anOn)
{
    return VXSetCooling(anHandle, anOn);
}

int tcStatusBarCamera::EnableFan(int anHandle, int anOn)
{
    return VXEnableFan(anHandle, anOn);
}

int tcStatusBarCamera::GetCooling(int anHandle, int& arOn)
{
    int lnOn = 0;
    const int lnResult = VXGetCooling(anHandle, &lnOn);
    if (lnResult == 0) arOn = lnOn;
    return lnResult;
}

int tcStatusBarCamera::GetReadProgress(int anHandle)
{
    int lnSequence = 0; // the frame's sequence number: not shown
    return VXGetReadProgress(anHandle, &lnSequence);
}
