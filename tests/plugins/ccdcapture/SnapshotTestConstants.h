// SnapshotTestConstants.h - values several snapshot dock tests share: the dock's title, the simulated
// camera's width and masked rows, and how long to wait for it on loopback.
#pragma once

#include <cstdint>

constexpr char kDockName[] = "Snapshot Control";
// The simulated camera's full width: the area page's end column starts at 1023.
constexpr uint16_t kSimCols = 1024;
// The masked rows the simulated binning camera reports below and above its image.
constexpr uint16_t kBottomMask = 2;
constexpr uint16_t kTopMask = 3;
constexpr int kThreeFrames = 3;
// Upper bound for the simulator's reads and events on loopback.
constexpr int kWaitMs = 10000;
