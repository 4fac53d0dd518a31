// CurveStats.h - mean and population standard deviation of a curve's y values, for the window's
// "Stats" panel.
#pragma once

#include <QVarLengthArray>

struct tsCurveStats
{
    bool Valid = false; // false for no values: nothing to show
    double Mean = 0.0;
    double StdDev = 0.0;
};

// Over the first anCount values.
tsCurveStats ComputeCurveStats(const double* apValues, int anCount);
