// ExposureRequest.h - how an exposure time in milliseconds goes to the camera: a whole number of ms
// as VXSetExposure, a fraction as VXSetExposureEx in microseconds. Qt-free, so the rule is tested
// as a table.
#pragma once

struct tsExposureRequest
{
    bool Microseconds = false; // true: VXSetExposureEx with Value in µs; false: VXSetExposure in ms
    int Value = 0;
};

// A whole afMs goes as whole ms. A fraction goes as afMs x 1000 rounded to the nearest µs (truncating
// would send 1000 µs for 1.001 ms); one whose µs do not fit an int goes as its whole ms instead.
// Negative or non-finite times go as 0 ms.
tsExposureRequest ExposureRequestFor(double afMs);
