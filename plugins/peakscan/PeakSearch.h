// PeakSearch.h - finding the peaks of a row profile: the candidates strictly above their left
// neighbour, at least their right one and above a threshold, the N highest kept in descending order,
// and the centroid of each over the samples above its baseline. Pure functions; the profile is made
// from an image's row, or the exact mean of its window rows.
#pragma once

#include "IntCamImage.h"

#include <cstdint>
#include <vector>

// Profile samples a peak needs on each side: candidates are indices 3 .. n - 4.
constexpr int kPeakEdgeSamples = 3;

// Fills the first anN entries of arPeaks (sized to at least anN) with the indices of the highest
// peaks, highest first; returns how many were found (at most anN).
int FindPeaks(const std::vector<int>& arValues, std::vector<int>& arPeaks, int anN, int anThreshold);
// Takes index anIndex into the sorted list of anCount entries (of room anN); returns the new count.
int InsertPeakSorted(const std::vector<int>& arValues, std::vector<int>& arPeaks, int anN, int anCount,
                     int anIndex);
// The centroid of the peak at anPeak over its run of samples above the baseline, the last sample
// at or below the threshold among the three to its left (the fourth when all three exceed it; the
// profile's first sample when that lies before the start). The peak index itself when no sample
// lies above the baseline.
float PeakCentroid(const std::vector<int>& arValues, int anPeak, int anThreshold);

// Row anRow of the image's pixel buffer, ActiveCols samples; empty when the buffer ends before it.
std::vector<int> RowProfile(const tcIntCamImage& acImage, int anRow);
// ActiveCols samples, 0 outside the window columns; inside, the mean of the window rows' pixels
// (64-bit sum divided by the rows, truncated toward zero; places beyond the buffer read 0).
std::vector<int> AverageProfile(const tcIntCamImage& acImage);
