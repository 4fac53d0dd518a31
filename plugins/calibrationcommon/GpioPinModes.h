// GpioPinModes.h - the modes a calibration dock offers for each GPIO pin, with the number the
// camera takes for each. The CIS and CMV docks offer the first four.
#pragma once

struct tsGpioPinMode
{
    const char* Text;
    int Mode;
};

constexpr tsGpioPinMode kGpioModes[] = {
    {"IN", 0}, {"LOW", 1}, {"HIGH", 2}, {"SHUTTER", 3}, {"TIMEGEN0", 4}, {"TIMEGEN1", 5}, {"TIMEGEN2", 6}};
constexpr int kGpioModeCount = sizeof(kGpioModes) / sizeof(kGpioModes[0]);
// IN, LOW, HIGH and SHUTTER.
constexpr int kGpioPlainModeCount = 4;
constexpr int kGpioModeIn = 0;
