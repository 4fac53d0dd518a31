// Fft1024.h - the 1024-point FFT of the row spectra: radix 2, decimation in time, single precision,
// no scaling, the twiddle turned by a recurrence per stage. Its own code rather than a library's,
// so the spectra are the same bit for bit in every build (compiled without contraction).
#pragma once

#include <array>
#include <complex>

constexpr int kFftPoints = 1024;
constexpr int kFftBits = 10; // 2^10 = kFftPoints

using tmFftBuffer = std::array<std::complex<float>, kFftPoints>;

// Transforms in place: the sum of x[n] e^(+2 pi i k n / 1024) (the twiddle turns by a positive
// angle; for real input the power is that of the usual forward transform).
void Fft1024(tmFftBuffer& arData);
