// The engine asks its sensor for what differs between kinds of camera: image content, register
// reads and writes, and the cooling the heartbeat reports. A stand-in sensor shows every answer
// comes from it; the other simulator tests run on the default CCD sensor.
#include "HeartbeatLayout.h"
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Stub values chosen so that none can be mistaken for what the CCD sensor produces.
constexpr uint32_t kStubRegisterBase = 0xA0000000;
constexpr int16_t kStubTempTenths = -321;
constexpr float kStubDrive = 0.25f;

// Unlike any CCD pattern value at these places.
uint32_t StubPixel(uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    // Image 1, row 2, column 3 gives 5000 + 100 + 20 + 3 = 5123.
    return 5000 + anImageNo * 100 + anRow * 10 + anCol;
}

// Pixels and register values a test can tell from the CCD's.
class tcStubSensor : public tcSimSensor
{
public:
    // The image kind is ignored, so area, binned and 8-bit reads all get the same formula.
    void RowPixels(teSimImageKind, uint32_t anImageNo, uint32_t anRow, uint32_t anFirstCol, size_t anCount,
                   uint32_t* apPixels) const override
    {
        for (size_t i = 0; i < anCount; ++i)
            apPixels[i] = StubPixel(anImageNo, anRow, anFirstCol + static_cast<uint32_t>(i));
    }
    void WriteRegister(tsSimState& arState, uint32_t anAddress, uint32_t anValue) const override
    {
        // Stores the complement, so the state shows that the sensor, not the engine, handled the
        // write: 0x0F is stored as 0xFFFFFFF0.
        arState.Registers[anAddress] = ~anValue;
    }
    uint32_t ReadRegister(const tsSimState& arState, uint32_t anAddress) const override
    {
        const auto lpFound = arState.Registers.find(anAddress);
        // Returns base plus address, plus 1 if anything was stored there, never the stored value.
        // After writing 0x40, address 0x40 reads 0xA0000041, while the unwritten 0x44 reads
        // 0xA0000044.
        return kStubRegisterBase + anAddress + (lpFound == arState.Registers.end() ? 0 : 1);
    }
    tsSimCoolingReading Cooling(const tsSimState&) const override
    {
        return tsSimCoolingReading{kStubTempTenths, kStubDrive};
    }
};

tsSimCameraConfig WithStub()
{
    tsSimCameraConfig lcConfig = SmallSensor();
    lcConfig.Sensor = std::make_shared<tcStubSensor>();
    return lcConfig;
}

float Drive(const tsCutFrame& arBeat)
{
    // The drive is carried as raw float bits in a 32-bit field; memcpy reinterprets them without
    // breaking aliasing rules.
    const uint32_t lnBits = GetU32LE(arBeat.Payload.data(), kHbCoolerDriveOffset);
    float lfDrive;
    std::memcpy(&lfDrive, &lnBits, sizeof lfDrive);
    return lfDrive;
}
} // namespace

TEST(Sensor, ImagesCarryTheSensorsPixelsOfEveryKindUnlessFlat)
{
    tcSimHarness lcSim(WithStub());
    // One image of 1 row × 4 columns at row 2, column 3, so column c must hold StubPixel(1, 2, 3 +
    // c): 5123 to 5126.
    lcSim.Send(kSimReadCcdArea, U16s({2, 3, 1, 4, 1, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcArea = lcSim.TakeOne();
    ASSERT_EQ(lcArea.MsgId, kSimImage16);
    for (uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(GetU16LE(lcArea.Payload.data(), kSimPacketHeaderBytes + 2 * c), StubPixel(1, 2, 3 + c));

    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcBinned = lcSim.TakeOne();
    ASSERT_EQ(lcBinned.MsgId, kSimImage32);
    // The sixth pixel of the first binned packet is StubPixel(1, 0, 5) = 5105, carried whole in 32
    // bits.
    EXPECT_EQ(GetU32LE(lcBinned.Payload.data(), kSimPacket32HeaderBytes + 4 * 5), StubPixel(1, 0, 5));

    ASSERT_TRUE(lcSim.Camera().Stream8BitImage());
    const std::vector<tsCutFrame> lc8Bit = lcSim.Take();
    ASSERT_FALSE(lc8Bit.empty());
    // The 8-bit stream keeps only the low byte: 5100 mod 256 = 236.
    EXPECT_EQ(lc8Bit.front().Payload[kSimPacketHeaderBytes], static_cast<uint8_t>(StubPixel(1, 0, 0)));

    // A flat value overrides the sensor, so both pixels read 77 instead of stub values.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = 77; });
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 1, 2, 1, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcFlat = lcSim.TakeOne();
    EXPECT_EQ(GetU16LE(lcFlat.Payload.data(), kSimPacketHeaderBytes), 77);
    EXPECT_EQ(GetU16LE(lcFlat.Payload.data(), kSimPacketHeaderBytes + 2), 77);
}

TEST(Sensor, RegisterRequestsGoToTheSensor)
{
    tcSimHarness lcSim(WithStub());
    lcSim.Send(kSimWrite32Data, U32s({0x40, 0x0F}));
    EXPECT_EQ(lcSim.Camera().State().Registers.at(0x40), ~0x0Fu);
    lcSim.Send(kSimRead32Data, U32s({0x40}));
    lcSim.Send(kSimRead32Data, U32s({0x44}));
    const std::vector<tsCutFrame> lcReplies = lcSim.Take();
    ASSERT_EQ(lcReplies.size(), 2u);
    EXPECT_EQ(lcReplies[0].MsgId, kSimRead32Reply);
    EXPECT_EQ(GetU32LE(lcReplies[0].Payload.data()), kStubRegisterBase + 0x40 + 1);
    EXPECT_EQ(GetU32LE(lcReplies[1].Payload.data()), kStubRegisterBase + 0x44);
}

TEST(Sensor, HeartbeatReportsTheSensorsCooling)
{
    tcSimHarness lcSim(WithStub());
    // A 10 ms period and a 10 ms advance produce exactly one heartbeat.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 10; });
    lcSim.Camera().Advance(10);
    const tsCutFrame lcBeat = lcSim.TakeOne();
    ASSERT_EQ(lcBeat.MsgId, kSimHeartbeat);
    // The temperature travels as 16-bit tenths, so the field is cast back to signed to compare
    // with -321. The drive 0.25 is exactly representable, so it can be compared for equality.
    EXPECT_EQ(static_cast<int16_t>(GetU16LE(lcBeat.Payload.data(), kHbSensorTempOffset)), kStubTempTenths);
    EXPECT_EQ(Drive(lcBeat), kStubDrive);
    EXPECT_EQ(lcBeat.Payload[kHbFlagsOffset] & kHbFlagCoolingOn, 0)
        << "the cooling-on bit stays the camera's switch";
}
