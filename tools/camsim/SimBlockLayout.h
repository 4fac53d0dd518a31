// SimBlockLayout.h - the simulated camera's own copy of the offsets within the larger request and
// reply blocks and the network record, kept apart from the library's so that a wrong offset on
// either side shows in tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace SimBlock
{
constexpr size_t kWord = 4;

// Region block of the area-ex request and reply.
constexpr size_t kRegionModeOffset = 0;
constexpr size_t kRegionCountOffset = 1;
constexpr size_t kRegionStartColsOffset = 2;
constexpr size_t kRegionStartRowsOffset = 66;
constexpr size_t kRegionColsOffset = 130;
constexpr size_t kRegionRowsOffset = 194;

// Binning sequence.
constexpr size_t kSequenceVerticalOffset = 0;
constexpr size_t kSequenceHorizontalOffset = 16;
constexpr size_t kSequenceCountOffset = 32;

// Bin-mask half row.
constexpr size_t kMaskRowOffset = 512;
constexpr size_t kMaskHalfOffset = 514;
constexpr size_t kMaskValueOffset = 516;
constexpr uint16_t kMaskFirstHalf = 1;
constexpr uint16_t kMaskSecondHalf = 2;

// Network record: TCP port (little-endian), MAC, IPv4 address and netmask (network byte order).
constexpr size_t kNetPortOffset = 0;
constexpr size_t kNetMacOffset = 2;
constexpr size_t kNetAddressOffset = 8;
constexpr size_t kNetNetmaskOffset = 16;
} // namespace SimBlock
