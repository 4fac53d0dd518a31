// CubicFit.h - the least-squares cubic y = c0 + c1 x + c2 x^2 + c3 x^3 through n pairs, from the
// normal equations in single precision (the reference calibration's pixel-to-Raman-shift fit).
// Free of Qt.
#pragma once

// The pairs a cubic needs: four distinct x values.
constexpr int kCubicFitMinDistinctX = 4;
constexpr int kCubicFitCoefficients = 4;

// True with c[0..3] set; false, c untouched, for a value that is not finite, fewer than four distinct x values (the normal
// matrix is singular then, although in single precision its determinant is rarely exactly 0), a
// determinant of exactly 0 or a zero pivot in the inversion.
bool fitCubic(const float* apX, const float* apY, int anCount, float* apCoefficients);
