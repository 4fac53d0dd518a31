// SimState.cpp - the power-up state of a simulated camera.
#include "SimState.h"

#include "SimBlockLayout.h"
#include "frame/ByteOrder.h"

#include <algorithm>

namespace
{
constexpr uint16_t kDefaultPort = 4000;
constexpr std::array<uint8_t, 6> kDefaultMac{{0x02, 0x00, 0x00, 0x00, 0x00, 0x01}};
// Addresses in network byte order: the bytes as written, most significant first.
constexpr std::array<uint8_t, 4> kDefaultAddress{{127, 0, 0, 2}};
constexpr std::array<uint8_t, 4> kDefaultNetmask{{255, 0, 0, 0}};

// Clamps to the code capacity. The result never exceeds anSensorLines, so the cast back to 16 bits
// loses nothing. A sensor with more lines than kSimBinCodeBytes gets kSimBinCodeBytes codes.
uint16_t CodeCountFor(uint16_t anSensorLines)
{
    return static_cast<uint16_t>(std::min<size_t>(anSensorLines, kSimBinCodeBytes));
}
} // namespace

tsSimState MakeSimState(const tsSimCameraConfig& arConfig)
{
    tsSimState lcState;
    lcState.Hardware = MakeSimHardwareRecord(arConfig);
    lcState.StoredArea = tsSimArea{0, 0, arConfig.Rows, arConfig.Cols};
    // One region covering the sensor at power-up.
    SetSimSingleRegion(lcState.Region, lcState.StoredArea);
    // Vertical sets take one code per row and horizontal sets one per column, so a bin-set reply
    // sent before any set carries that many codes.
    for (tsSimBinSet& lrSet : lcState.VerticalBinSets)
        lrSet.CodeCount = CodeCountFor(arConfig.Rows);
    for (tsSimBinSet& lrSet : lcState.HorizontalBinSets)
        lrSet.CodeCount = CodeCountFor(arConfig.Cols);

    uint8_t* lpNet = lcState.Network.data();
    // The port is written little-endian, while the address and netmask are copied byte for byte in
    // network order. Bytes of the record not written here stay zero.
    PutU16LE(lpNet, SimBlock::kNetPortOffset, kDefaultPort);
    std::copy(kDefaultMac.begin(), kDefaultMac.end(), lpNet + SimBlock::kNetMacOffset);
    std::copy(kDefaultAddress.begin(), kDefaultAddress.end(), lpNet + SimBlock::kNetAddressOffset);
    std::copy(kDefaultNetmask.begin(), kDefaultNetmask.end(), lpNet + SimBlock::kNetNetmaskOffset);
    return lcState;
}

uint16_t SimSensorRows(const tsSimState& arState)
{
    return SimHardwareRows(arState.Hardware);
}

uint16_t SimSensorCols(const tsSimState& arState)
{
    return SimHardwareCols(arState.Hardware);
}

void SetSimSingleRegion(tsSimRegionBlock& arRegion, const tsSimArea& arArea)
{
    // Clearing the block first zeroes Mode and every slot past the first, so only slot 0, which
    // Count marks as the one region, carries the area.
    arRegion = tsSimRegionBlock{};
    arRegion.Count = 1;
    arRegion.StartRows[0] = arArea.StartRow;
    arRegion.StartCols[0] = arArea.StartCol;
    arRegion.Rows[0] = arArea.Rows;
    arRegion.Cols[0] = arArea.Cols;
}
