// WireBlocks.h - payload layouts of the requests and replies whose blocks are larger than a few
// words: offsets within the payload, and the sizes that bound what a caller may put in them.
#pragma once

#include "vxtypes.h"

#include <cstddef>

// Region block of the area-ex requests (0x1A) and replies (0x8A): 258 bytes.
namespace RegionBlock
{
constexpr size_t kMode = 0;      // u8, sent as 0
constexpr size_t kCount = 1;     // u8
constexpr size_t kStartCols = 2; // s32[16]
constexpr size_t kStartRows = 66;
constexpr size_t kCols = 130;
constexpr size_t kRows = 194;
constexpr int kRegionWordBytes = 4;
// The mode and count bytes, then four arrays of one s32 per region.
constexpr int kBytes = static_cast<int>(kRows) + VX_MAX_REGIONS * kRegionWordBytes;
static_assert(kBytes == 258, "region block is 258 bytes");
} // namespace RegionBlock

// Bin-set block of the bin-set requests (0x25, 0x4F): 2056 bytes.
namespace BinSetBlock
{
constexpr size_t kSetIndex = 0;  // u32
constexpr size_t kCodeCount = 6; // u16: NumRows or NumCols
constexpr size_t kCodes = 8;     // u8[2048]
constexpr int kMaxCodes = 2048;  // one code per sensor row or column
constexpr int kBytes = static_cast<int>(kCodes) + kMaxCodes;
static_assert(kBytes == 2056, "bin-set block is 2056 bytes");
} // namespace BinSetBlock

// Bin-mask half row of request 0x43 and reply 0x77: 520 bytes.
namespace BinMaskHalfRow
{
constexpr size_t kData = 0;    // u8[512]: NumCols / 2 bytes of one mask row
constexpr size_t kRow = 512;   // u16
constexpr size_t kHalf = 514;  // u16: 1 first half, 2 second half
constexpr size_t kValue = 516; // u16
constexpr int kMaxDataBytes = 512;
constexpr int kMaxCols = 2 * kMaxDataBytes;
constexpr int kReplyMinBytes = static_cast<int>(kValue) + 2; // through the u16 value
constexpr int kPadBytes = 2;                                 // sent as 0
constexpr int kBytes = kReplyMinBytes + kPadBytes;
static_assert(kBytes == 520, "bin-mask half row is 520 bytes");
constexpr int kFirstHalf = 1;
constexpr int kSecondHalf = 2;
} // namespace BinMaskHalfRow

// Loopback request (0x3F) and reply (0x74): a 12-byte head, then the data.
namespace LoopbackBlock
{
constexpr size_t kRepliesWanted = 0; // u16 (reply: u32 word added to the record's sum)
constexpr size_t kDataLength = 2;    // u16
constexpr size_t kFillPattern = 4;   // u32
constexpr size_t kData = 12;
constexpr int kHeadBytes = 12;
} // namespace LoopbackBlock

// Parameter reply (0x8D): id, status, data.
namespace ParameterReplyBlock
{
constexpr size_t kId = 0;     // u32
constexpr size_t kStatus = 4; // s32
constexpr size_t kData = 8;
constexpr int kHeadBytes = 8;
} // namespace ParameterReplyBlock

// Test pattern request (0x5B): u32 pattern, u16 parameters[32].
namespace TestPatternBlock
{
constexpr size_t kParams = 4;
constexpr int kBytes = 4 + 2 * VX_TEST_PATTERN_PARAMS;
constexpr int kMaxPattern = 6;
} // namespace TestPatternBlock

// Payload bytes of the fixed-size requests that the camera checks by size (the simulator too).
namespace RequestBytes
{
constexpr int kU16Bytes = 2;
// Start row, start column, rows, columns (the stored area), frames, clear cycles: u16 each.
constexpr int kReadArea = 6 * kU16Bytes;
// Frames and clear cycles (u16 each), then 8 bytes 0.
constexpr int kReadBinned = 2 * kU16Bytes + 8;
// Frames and clear cycles, u16 each.
constexpr int kReadMaskBinned = 2 * kU16Bytes;
// The network record as it is, then 2 bytes 0.
constexpr int kNetworkConfig = static_cast<int>(sizeof(tsNetworkConfig)) + 2;
} // namespace RequestBytes

// Bytes of the fixed-size replies that getters take into a block of their own.
namespace ReplyBytes
{
constexpr int kAck = 0;
constexpr int kHalfWord = 2;
constexpr int kWord = 4;
constexpr int kTwoWords = 8;
constexpr int kThreeWords = 12;
constexpr int kFourWords = 16;
constexpr int kNetworkConfig = static_cast<int>(sizeof(tsNetworkConfig));
constexpr int kGainConfig = static_cast<int>(sizeof(tsGainConfig));
// Vertical[16], horizontal[16] and the count byte.
constexpr int kBinningSequence = 2 * VX_BINNING_STEPS + 1;
constexpr int kRegionBlock = RegionBlock::kBytes;
constexpr int kTimingData = VX_TIMING_DATA_BYTES;
} // namespace ReplyBytes
