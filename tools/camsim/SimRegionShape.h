// SimRegionShape.h - the image of an area read while the camera holds two or more regions of
// interest (row bands on shared columns, as CMV sensors read them): the bands' rows go out one after
// another from the smallest start row, each packet carrying the pixels of its band's true sensor
// row, so the image is the bands stacked without their gaps.
#pragma once

#include "SimImagePackets.h"

#include <optional>

// At most this many regions are read; the block may list more.
constexpr size_t kSimMaxReadRegions = 8;

// The shape of such a read, on the columns of the band that starts first, cut to the sensor; none
// when the block holds fewer than two regions (the read then sends its area) or no band has rows.
std::optional<tsSimImageShape> MakeSimRegionShape(teSimImageKind aeKind, const tsSimState& arState);
