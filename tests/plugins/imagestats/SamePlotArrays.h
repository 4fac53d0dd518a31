// SamePlotArrays.h - plot arrays compared bit for bit: the same input must give the very same doubles.
#pragma once

#include "StatsPlotArrays.h"

#include <cstring>
#include <vector>

template <typename A> bool SameArray(const std::vector<double, A>& arA, const std::vector<double, A>& arB)
{
    return arA.size() == arB.size() && std::memcmp(arA.data(), arB.data(), arA.size() * sizeof(double)) == 0;
}

inline bool SameArrays(const tcStatsPlotArrays& arA, const tcStatsPlotArrays& arB)
{
    return arA.Rows() == arB.Rows() && arA.Cols() == arB.Cols() && SameArray(arA.BoxMean(), arB.BoxMean()) &&
           SameArray(arA.RowSpectra(), arB.RowSpectra()) &&
           SameArray(arA.ColumnDeviations(), arB.ColumnDeviations()) &&
           SameArray(arA.RowDeviations(), arB.RowDeviations());
}
