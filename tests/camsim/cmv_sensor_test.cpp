// The CMV sensor and the region block every simulated camera keeps: cameras named "CMV..." get the
// CMV sensor, whose exposure-1 registers hold the exposure last sent in its units (µs for the
// extended request), at the CMV300's or the general map's registers; one region covers the sensor at
// power-up and the area request makes the block that one region; two or more regions are read as
// their bands stacked from the smallest start row.
#include "SimCamera.h"
#include "SimCmvSensor.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"
#include "SimRegionShape.h"
#include "SimSetters.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

namespace
{
void Payload32(uint32_t anValue, uint8_t (&arBytes)[4])
{
    for (int i = 0; i < 4; ++i)
        arBytes[i] = static_cast<uint8_t>(anValue >> (8 * i));
}

tsSimState StateOf(const char* acModel)
{
    tsSimCameraConfig lsConfig;
    lsConfig.Model = acModel;
    lsConfig.Rows = 48;
    lsConfig.Cols = 64;
    return MakeSimState(lsConfig);
}

uint32_t Units(const tcSimSensor& arSensor, const tsSimState& arState, uint32_t anFirst)
{
    return arSensor.ReadRegister(arState, anFirst) | arSensor.ReadRegister(arState, anFirst + 1) << 8 |
           arSensor.ReadRegister(arState, anFirst + 2) << 16;
}
} // namespace

TEST(CmvSensor, ExposureOneRegistersFollowTheExposureSent)
{
    const auto lpSensor = SimSensorForModel("CMV4000");
    ASSERT_TRUE(dynamic_cast<const tcSimCmvSensor*>(lpSensor.get()));
    tsSimState lsState = StateOf("CMV4000");
    // Until an exposure is sent the registers read back what was written.
    lpSensor->WriteRegister(lsState, 41, 7);
    EXPECT_EQ(lpSensor->ReadRegister(lsState, 41), 7u);

    uint8_t lnBytes[4];
    Payload32(10, lnBytes);
    ApplySimSetter(lsState, kSimSetExposure, lnBytes, sizeof lnBytes);
    EXPECT_EQ(Units(*lpSensor, lsState, 41), 1000u); // 10 ms at 100 units per ms
    Payload32(2500, lnBytes);
    ApplySimSetter(lsState, kSimSetExposureEx, lnBytes, sizeof lnBytes);
    EXPECT_EQ(Units(*lpSensor, lsState, 41), 250u); // 2500 µs
    lsState.CmvUnitsPerMs = 1000;
    EXPECT_EQ(Units(*lpSensor, lsState, 41), 2500u);
    // Other registers are plain.
    lpSensor->WriteRegister(lsState, 44, 9);
    EXPECT_EQ(lpSensor->ReadRegister(lsState, 44), 9u);

    tsSimState lsCmv300 = StateOf("CMV300");
    Payload32(10, lnBytes);
    ApplySimSetter(lsCmv300, kSimSetExposure, lnBytes, sizeof lnBytes);
    EXPECT_EQ(Units(*lpSensor, lsCmv300, 42), 1000u);
    EXPECT_EQ(lpSensor->ReadRegister(lsCmv300, 41), 0u);
}

TEST(CmvSensor, OtherModelsKeepTheCcdSensor)
{
    EXPECT_FALSE(dynamic_cast<const tcSimCmvSensor*>(SimSensorForModel("Rook7340").get()));
    EXPECT_TRUE(dynamic_cast<const tcSimCmvSensor*>(SimSensorForModel("cmv8000").get()));
}

TEST(CmvSensor, OneRegionCoversTheSensorUntilTheAreaMovesIt)
{
    tsSimState lsState = StateOf("CMV4000");
    EXPECT_EQ(lsState.Region.Count, 1);
    EXPECT_EQ(lsState.Region.Rows[0], 48);
    EXPECT_EQ(lsState.Region.Cols[0], 64);
    const uint8_t lnArea[8] = {2, 0, 16, 0, 10, 0, 32, 0};
    ApplySimSetter(lsState, kSimSetCcdArea, lnArea, sizeof lnArea);
    EXPECT_EQ(lsState.Region.Count, 1);
    EXPECT_EQ(lsState.Region.StartRows[0], 2);
    EXPECT_EQ(lsState.Region.StartCols[0], 16);
    EXPECT_EQ(lsState.Region.Rows[0], 10);
    EXPECT_EQ(lsState.Region.Cols[0], 32);
}

TEST(RegionShape, BandsGoOutStackedFromTheSmallestStartRow)
{
    tsSimState lsState = StateOf("CMV4000");
    EXPECT_FALSE(MakeSimRegionShape(teSimImageKind::Area16, lsState)); // one region: the area is read
    lsState.Region.Count = 3;
    const int32_t lnStarts[] = {30, 2, 10};
    for (int i = 0; i < 3; ++i)
    {
        lsState.Region.StartRows[i] = lnStarts[i];
        lsState.Region.Rows[i] = 4;
        lsState.Region.StartCols[i] = 16;
        lsState.Region.Cols[i] = 32;
    }
    const std::optional<tsSimImageShape> lcShape = MakeSimRegionShape(teSimImageKind::Area16, lsState);
    ASSERT_TRUE(lcShape);
    EXPECT_EQ(lcShape->StartRow, 2);
    EXPECT_EQ(lcShape->Rows, 12);
    EXPECT_EQ(lcShape->StartCol, 16);
    EXPECT_EQ(lcShape->Cols, 32);
    const std::vector<uint16_t> lcExpected{2, 3, 4, 5, 10, 11, 12, 13, 30, 31, 32, 33};
    EXPECT_EQ(lcShape->PatternRows, lcExpected);

    // Packet i sits at row 2 + i and carries the pattern of its band's true row.
    const auto lpSensor = SimSensorForModel("CMV4000");
    const std::vector<tsSimFrame> lcPackets =
        BuildSimImagePackets(*lcShape, 1, true, tsSimImageFaults{}, 48, 64, *lpSensor);
    ASSERT_EQ(lcPackets.size(), 12u);
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        const uint8_t* lpPayload = lcPackets[i].Payload.data();
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketRowOffset), 2 + i);
        EXPECT_EQ(GetU16LE(lpPayload, kSimPacketHeaderBytes), SimPixel16(1, lcExpected[i], 16));
    }
}
