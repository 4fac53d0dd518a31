// StatusBarCamera.h - the camera library calls the status bar makes (cooling, fan, read
// progress), behind one seam so tests can count and answer them without a camera.
#pragma once

class tcStatusBarCamera
{
public:
    virtual ~tcStatusBarCamera() = default;
    virtual int SetCooling(int anHandle, int anOn);
    virtual int EnableFan(int anHandle, int anOn);
    // anOn receives 1 or 0; left as it is when the call fails.
    virtual int GetCooling(int anHandle, int& arOn);
    // Per cent of the image being received; negative on failure.
    virtual int GetReadProgress(int anHandle);
};
