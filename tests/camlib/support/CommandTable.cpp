// CommandTable.cpp - the request bytes of every camera operation.
#include "CommandTable.h"

#include "PayloadBuilder.h"

#include <cstring>

namespace
{
// Eight header bytes (set number, a zero word, the code count), then the codes, padded to this
// size; that leaves 2048 bytes for codes.
constexpr size_t kBinSetBlockBytes = 2056;
// One half-row of mask: a 512-byte data area, then row, part and mask value as three 16-bit words
// (518 bytes), padded to 520.
constexpr size_t kMaskHalfRowBytes = 520;
// Two header bytes plus four arrays of 16 signed 32-bit values: 2 + 4 × 16 × 4 = 258.
constexpr size_t kRegionBlockBytes = 258;
constexpr size_t kTimingBytes = 4356;

// Codes cycle through seven values starting at anFirst, so neighbouring positions differ. Codes(4,
// 1) gives 1, 2, 3, 4, and Codes(8, 2) gives 2 through 8, then 2 again. The sum wraps in uint8_t.
tmBytes Codes(size_t anCount, uint8_t anFirst)
{
    tmBytes lcCodes(anCount);
    for (size_t lnCode = 0; lnCode < anCount; ++lnCode)
        lcCodes[lnCode] = static_cast<uint8_t>(anFirst + lnCode % 7);
    return lcCodes;
}

// Pairs an id with the bytes a payload builder collected; with no builder the frame expects an
// empty payload.
tsExpectedFrame Frame(uint32_t anId, const tcPayload& arPayload = tcPayload())
{
    return tsExpectedFrame{anId, arPayload.Get()};
}

// The code count is written as a 16-bit word, so the block says how many of its padded bytes are
// codes.
tmBytes BinSetBlock(uint32_t anSet, const tmBytes& arCodes)
{
    return tcPayload()
        .U32(anSet)
        .U16(0)
        .U16(static_cast<uint16_t>(arCodes.size()))
        .Bytes(arCodes)
        .PadTo(kBinSetBlockBytes);
}

// The four region arrays of one block.
tmBytes RegionBlock(uint8_t anCount, const int* apStartRows, const int* apStartCols, const int* apRows,
                    const int* apCols)
{
    tcPayload lcBlock;
    lcBlock.U8(0).U8(anCount);
    // The arrays go out as start columns, start rows, columns, rows, which is not the parameter
    // order. Entries past anCount are written as 0, so every block has 16 slots per array.
    for (const int* lpArray : {apStartCols, apStartRows, apCols, apRows})
        for (int lnRegion = 0; lnRegion < 16; ++lnRegion)
            lcBlock.S32(lnRegion < anCount ? lpArray[lnRegion] : 0);
    return lcBlock;
}

// Header of reply count, data length, fill pattern and a zero word, followed by the data.
tmBytes LoopbackFrame(uint16_t anReplies, uint32_t anPattern, const tmBytes& arData)
{
    return tcPayload()
        .U16(anReplies)
        .U16(static_cast<uint16_t>(arData.size()))
        .U32(anPattern)
        .U32(0)
        .Bytes(arData);
}
} // namespace

std::vector<tsCommandRow> CommandRequestRows(const TVXCameraHardware& arSensor)
{
    // Every size below follows the sensor record, so the table fits whatever sensor the caller
    // passes in.
    const int lnRows = arSensor.NumRows;
    const int lnCols = arSensor.NumCols;
    // Different first values give the vertical and horizontal codes different bytes, so sending
    // one in place of the other changes the expected frame.
    const tmBytes lcVertical = Codes(lnRows, 1);
    const tmBytes lcHorizontal = Codes(lnCols, 2);
    // Each mask byte holds its own index (truncated to 8 bits), so a half-row taken from the wrong
    // offset shows in the bytes.
    tmBytes lcMask(static_cast<size_t>(lnRows) * lnCols);
    for (size_t lnByte = 0; lnByte < lcMask.size(); ++lnByte)
        lcMask[lnByte] = static_cast<uint8_t>(lnByte);

    std::vector<tsExpectedFrame> lcSetMask;
    std::vector<tsExpectedFrame> lcGetMask;
    const size_t lnHalf = static_cast<size_t>(lnCols) / 2;
    // Each row goes out as part 1, then part 2. A 4-row, 8-column sensor gives 8 set frames of 4
    // data bytes each and 8 get frames.
    for (int lnRow = 0; lnRow < lnRows; ++lnRow)
        for (uint16_t lnPart : {1, 2})
        {
            // Part 2 starts lnHalf bytes into the row. For row 1 of an 8-column mask, part 1
            // starts at byte 8 and part 2 at byte 12.
            const uint8_t* lpData =
                lcMask.data() + static_cast<size_t>(lnRow) * lnCols + (lnPart == 2 ? lnHalf : 0);
            // The 9 written after row and part is the mask value the SetBinMaskParam row passes.
            lcSetMask.push_back(Frame(0x43, tcPayload()
                                                .Bytes(lpData, lnHalf)
                                                .PadTo(512)
                                                .U16(static_cast<uint16_t>(lnRow))
                                                .U16(lnPart)
                                                .U16(9)
                                                .PadTo(kMaskHalfRowBytes)));
            // The read side asks for the same row and part pairs, in the same order as the write
            // side sends them.
            lcGetMask.push_back(Frame(0x44, tcPayload().U16(static_cast<uint16_t>(lnRow)).U16(lnPart)));
        }

    // Two regions whose values differ from each other, so a swapped array or region changes the
    // expected block.
    static const int kStartRows[2] = {1, 5};
    static const int kStartCols[2] = {2, 0};
    static const int kRegionRows[2] = {3, 4};
    static const int kRegionCols[2] = {8, 6};
    // Only the first two entries count, matching the count of 2 the SetBinningSequence row passes;
    // the rest hold 255.
    static const unsigned char kSeqVertical[16] = {0,   7,   255, 255, 255, 255, 255, 255,
                                                   255, 255, 255, 255, 255, 255, 255, 255};
    static const unsigned char kSeqHorizontal[16] = {3,   1,   255, 255, 255, 255, 255, 255,
                                                     255, 255, 255, 255, 255, 255, 255, 255};
    // Ten timing bytes; the expected frame pads them with zeros to kTimingBytes.
    const tmBytes lcTiming = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Three distinct bytes, expected right after the 32-bit parameter id 7.
    const tmBytes lcParameter = {0xA1, 0xB2, 0xC3};
    // The sensor record's raw object bytes. Both hardware-record rows expect these sent unchanged.
    const uint8_t* lpSensor = reinterpret_cast<const uint8_t*>(&arSensor);
    const tmBytes lcSensor(lpSensor, lpSensor + sizeof arSensor);

    // Zero-initialized, so any field not set below is 0.
    tsNetworkConfig lsNetwork{};
    lsNetwork.port = 5000;
    const uint8_t kMac[6] = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    memcpy(lsNetwork.mac, kMac, sizeof kMac);
    lsNetwork.ipAddress = 0x0A00A8C0; // 192.168.0.10 in network order
    lsNetwork.gateway = 0x0100A8C0;
    lsNetwork.netmask = 0x00FFFFFF;
    lsNetwork.useDhcp = 1;
    lsNetwork.flags = 0x42;
    // The expected payload has the port, then the MAC, then the address, gateway and netmask one
    // octet at a time. The DHCP setting and the flags follow as single bytes, and two zero bytes
    // close the record.
    const tmBytes lcNetwork = tcPayload()
                                  .U16(5000)
                                  .Bytes(kMac, sizeof kMac)
                                  .U8(192)
                                  .U8(168)
                                  .U8(0)
                                  .U8(10)
                                  .U8(192)
                                  .U8(168)
                                  .U8(0)
                                  .U8(1)
                                  .U8(255)
                                  .U8(255)
                                  .U8(255)
                                  .U8(0)
                                  .U8(1)
                                  .U8(0x42)
                                  .Zeros(2);

    // The ascending bytes expected from fill pattern 1 for a 4-byte loopback.
    const tmBytes lcLoopData = {0, 1, 2, 3};

    // Several rows check a conversion rather than a copy. SetAutoTriggerReArm(5) expects 1.
    // WriteDAC keeps the low 16 bits of 0x11234 and sends flag 5 as 1. SetCCDTargetTemp(-12.35)
    // expects -123, ten times the value with the fraction dropped. SetTrigger(-1) expects
    // 0xFFFFFFFF, and EnableNoOps sends its two arguments in reverse order.
    std::vector<tsCommandRow> lcRows = {
        // ---- requests without a reply ----
        {"SetExposureEx",
         [](tcVXCamera& c) { return c.SetExposureEx(1234); },
         {Frame(0x12, tcPayload().U32(1234))},
         0},
        {"SetParameter",
         [lcParameter](tcVXCamera& c) { return c.SetParameter(7, lcParameter.data(), 3); },
         {Frame(0x13, tcPayload().U32(7).Bytes(lcParameter))},
         0},
        {"SetSimpleBinning",
         [](tcVXCamera& c) { return c.SetSimpleBinning(2, 3, 1.0f, 0.5f); },
         {Frame(0x15, tcPayload().U32(2).U32(3).F32(1.0f).F32(0.5f))},
         0},
        {"SetAutoTriggerReArm",
         [](tcVXCamera& c) { return c.SetAutoTriggerReArm(5); },
         {Frame(0x17, tcPayload().U32(1))},
         0},
        {"SetAreaEx",
         [](tcVXCamera& c) { return c.SetAreaEx(2, kStartRows, kStartCols, kRegionRows, kRegionCols); },
         {Frame(0x1A, tcPayload().Bytes(RegionBlock(2, kStartRows, kStartCols, kRegionRows, kRegionCols)))},
         0},
        {"SetRecording",
         [](tcVXCamera& c)
         {
             // Distinct values, one of them negative, so a swapped field or a lost sign changes
             // the expected S32 bytes.
             tsRecordingParams lsParams{};
             lsParams.value1 = 1;
             lsParams.value2 = -2;
             lsParams.value3 = 3;
             memset(lsParams.text, 'x', sizeof lsParams.text); // unterminated: the last byte goes out as 0
             return c.SetRecording(&lsParams, 0);
         },
         {Frame(0x1C, tcPayload().S32(1).S32(-2).S32(3).Bytes(tmBytes(255, 'x')).U8(0))},
         0},
        {"CISSetShutterMode",
         [](tcVXCamera& c) { return c.CISSetShutterMode(2); },
         {Frame(0x1D, tcPayload().U32(2))},
         0},
        {"CISSelectChannel",
         [](tcVXCamera& c) { return c.CISSelectChannel(1); },
         {Frame(0x1E, tcPayload().U32(1))},
         0},
        {"CISCalibration",
         [](tcVXCamera& c) { return c.CISCalibration(2); },
         {Frame(0x1F, tcPayload().U32(2))},
         0},
        {"SetExposure",
         [](tcVXCamera& c) { return c.SetExposure(250); },
         {Frame(0x20, tcPayload().U32(250))},
         0},
        {"SetCooling", [](tcVXCamera& c) { return c.SetCooling(1); }, {Frame(0x21, tcPayload().U32(1))}, 0},
        {"CameraReset", [](tcVXCamera& c) { return c.CameraReset(); }, {Frame(0x22)}, 0},
        {"ClearCCD",
         [](tcVXCamera& c) { return c.ClearCCD(5, 0); },
         {Frame(0x23, tcPayload().U8(5).Zeros(3))},
         0},
        {"SetCCDArea",
         [](tcVXCamera& c) { return c.SetCCDArea(1, 2, 3, 4); },
         {Frame(0x24, tcPayload().U16(1).U16(2).U16(3).U16(4).U32(0))},
         0},
        {"SetBinParam",
         [lcVertical](tcVXCamera& c) { return c.SetBinParam(lcVertical.data(), 7); },
         {Frame(0x25, tcPayload().Bytes(BinSetBlock(7, lcVertical)))},
         0},
        {"Write32Data",
         [](tcVXCamera& c) { return c.Write32Data(0x1000, 0xABCD); },
         {Frame(0x27, tcPayload().U32(0x1000).U32(0xABCD))},
         0},
        {"WriteDAC",
         [](tcVXCamera& c) { return c.WriteDAC(3, 0x11234, 5); },
         {Frame(0x28, tcPayload().U16(0x1234).U8(3).U8(1))},
         0},
        {"SetGain", [](tcVXCamera& c) { return c.SetGain(2); }, {Frame(0x2A, tcPayload().U32(2))}, 0},
        {"SetPID",
         [](tcVXCamera& c) { return c.SetPID(1.5f, 0.25f, -2.0f); },
         {Frame(0x2C, tcPayload().F32(1.5f).F32(0.25f).F32(-2.0f))},
         0},
        {"SetControlFlags",
         [](tcVXCamera& c)
         {
             // Only zero versus nonzero matters here: flag byte 7 is expected as the 32-bit word
             // 1, and 0 as 0.
             const unsigned char kFlags[2] = {7, 0};
             return c.SetControlFlags(kFlags);
         },
         {Frame(0x2E, tcPayload().U32(1).U32(0))},
         0},
        {"SetCameraHardwareInfo",
         [arSensor](tcVXCamera& c)
         {
             int lnSize = 150;
             // The row expects the whole record's raw bytes in the frame.
             return c.SetCameraHardwareInfo(&arSensor, &lnSize);
         },
         {Frame(0x40, tcPayload().Bytes(lcSensor))},
         0},
        {"SetNetworkConfig",
         [lsNetwork](tcVXCamera& c) { return c.SetNetworkConfig(&lsNetwork); },
         {Frame(0x42, tcPayload().Bytes(lcNetwork))},
         0},
        {"SetBinMaskParam", [lcMask](tcVXCamera& c) { return c.SetBinMaskParam(lcMask.data(), 9); },
         lcSetMask, 0},
        {"SetShutterCloseDelay",
         [](tcVXCamera& c) { return c.SetShutterCloseDelay(10, 20, 1); },
         {Frame(0x46, tcPayload().U32(10).U32(20).U32(1))},
         0},
        {"EnableFan", [](tcVXCamera& c) { return c.EnableFan(1); }, {Frame(0x48, tcPayload().U32(1))}, 0},
        {"SetShearingParams",
         [](tcVXCamera& c) { return c.SetShearingParams(1, 3, 5, 100); },
         {Frame(0x49, tcPayload().U32(1).U32(3).U32(5).U32(100))},
         0},
        {"SetImageInterval",
         [](tcVXCamera& c) { return c.SetImageInterval(40); },
         {Frame(0x4A, tcPayload().U32(40))},
         0},
        {"AbortRead", [](tcVXCamera& c) { return c.AbortRead(); }, {Frame(0x4C)}, 0},
        {"SetCCDTargetTemp",
         [](tcVXCamera& c) { return c.SetCCDTargetTemp(-12.35f); },
         {Frame(0x4D, tcPayload().S32(-123))},
         0},
        {"SetHorbinParam",
         [lcHorizontal](tcVXCamera& c) { return c.SetHorbinParam(lcHorizontal.data(), 0); },
         {Frame(0x4F, tcPayload().Bytes(BinSetBlock(0, lcHorizontal)))},
         0},
        {"SetBinningSequence",
         [](tcVXCamera& c) { return c.SetBinningSequence(kSeqVertical, kSeqHorizontal, 2); },
         {Frame(0x50, tcPayload().Bytes(kSeqVertical, 16).Bytes(kSeqHorizontal, 16).U16(2).Zeros(2))},
         0},
        {"SetCCDImageMirroring",
         [](tcVXCamera& c) { return c.SetCCDImageMirroring(1, 0); },
         {Frame(0x51, tcPayload().U32(1).U32(0))},
         0},
        {"SetShutterOverride",
         [](tcVXCamera& c) { return c.SetShutterOverride(1, 2); },
         {Frame(0x53, tcPayload().U32(1).U32(2))},
         0},
        {"SetTimingData",
         [lcTiming](tcVXCamera& c) { return c.SetTimingData(lcTiming.data(), 10); },
         {Frame(0x54, tcPayload().Bytes(lcTiming).PadTo(kTimingBytes))},
         0},
        {"SetGPIO",
         [](tcVXCamera& c) { return c.SetGPIO(3, 1); },
         {Frame(0x56, tcPayload().U32(3).U32(1))},
         0},
        {"SetTrigger",
         [](tcVXCamera& c) { return c.SetTrigger(-1); },
         {Frame(0x58, tcPayload().U32(0xFFFFFFFF))},
         0},
        {"SetTestPattern",
         [](tcVXCamera& c)
         {
             // The expected payload holds the 4-byte pattern id and a 64-byte parameter area. The
             // two 16-bit values are therefore followed by 60 zero bytes, and the empty row below
             // expects all 68 bytes zero.
             const unsigned short kParams[2] = {10, 20};
             return c.SetTestPattern(3, kParams, 2);
         },
         {Frame(0x5B, tcPayload().U32(3).U16(10).U16(20).Zeros(60))},
         0},
        {"SetTestPatternEmpty",
         [](tcVXCamera& c) { return c.SetTestPattern(0, nullptr, 0); },
         {Frame(0x5B, tcPayload().Zeros(68))},
         0},
        {"EnableNoOps",
         [](tcVXCamera& c) { return c.EnableNoOps(100, 5); },
         {Frame(0x5D, tcPayload().U32(5).U32(100))},
         0},
        {"SetTriggerMode",
         [](tcVXCamera& c) { return c.SetTriggerMode(1, 50, 0); },
         {Frame(0x5E, tcPayload().U32(1).U32(50).U32(0))},
         0},
        {"SendUserDefined",
         [](tcVXCamera& c)
         {
             // MakeFrame builds a complete request; the row expects its id 0xC3 and payload 9, 8,
             // 7 to go out as built.
             tmBytes lcFrame = MakeFrame(0xC3, {9, 8, 7});
             return c.SendUserDefined(lcFrame.data());
         },
         {Frame(0xC3, tcPayload().U8(9).U8(8).U8(7))},
         0},

        // ---- requests that wait for a reply ----
        {"GetExposureEx",
         [](tcVXCamera& c)
         {
             // From here each request waits for a reply. A row checks only the frame sent, not the
             // values read back from the canned reply.
             long v = 0;
             return c.GetExposureEx(&v);
         },
         {Frame(0x11)},
         0},
        {"GetParameter",
         [](tcVXCamera& c)
         {
             // The buffer size bounds what is read; only the parameter id 7 goes out in the
             // request.
             uint8_t lcBuffer[16];
             return c.GetParameter(7, lcBuffer, sizeof lcBuffer);
         },
         {Frame(0x14, tcPayload().U32(7))},
         0},
        {"GetSimpleBinning",
         [](tcVXCamera& c)
         {
             int a, b;
             float fc, fd;
             return c.GetSimpleBinning(&a, &b, &fc, &fd);
         },
         {Frame(0x16)},
         0},
        {"GetAutoTriggerReArm",
         [](tcVXCamera& c)
         {
             int v;
             return c.GetAutoTriggerReArm(&v);
         },
         {Frame(0x18)},
         0},
        {"GetAreaEx",
         [](tcVXCamera& c)
         {
             // Four 16-entry arrays, matching the 16 region slots per array that SetAreaEx writes.
             int lnMode, lnCount, lcA[16], lcB[16], lcC[16], lcD[16];
             return c.GetAreaEx(&lnMode, &lnCount, lcA, lcB, lcC, lcD);
         },
         {Frame(0x19)},
         0},
        {"CISCalibrationState",
         [](tcVXCamera& c)
         {
             int v;
             return c.CISCalibrationState(&v);
         },
         {Frame(0x1B)},
         0},
        {"GetBinningSequence",
         [](tcVXCamera& c)
         {
             unsigned char lcV[16], lcH[16], lnCount;
             return c.GetBinningSequence(lcV, lcH, &lnCount);
         },
         {Frame(0x29)},
         0},
        {"GetGainConfig",
         [](tcVXCamera& c)
         {
             int lnCount, lnIndex;
             float lcGains[4];
             return c.GetGainConfig(&lnCount, lcGains, &lnIndex);
         },
         {Frame(0x2B)},
         0},
        {"GetPID",
         [](tcVXCamera& c)
         {
             float p, i, d;
             return c.GetPID(&p, &i, &d);
         },
         {Frame(0x2D)},
         0},
        {"GetControlFlags",
         [](tcVXCamera& c)
         {
             unsigned char f[2];
             return c.GetControlFlags(f);
         },
         {Frame(0x2F)},
         0},
        {"GetExposure",
         [](tcVXCamera& c)
         {
             int v;
             return c.GetExposure(&v);
         },
         {Frame(0x30)},
         0},
        {"GetCoolParam",
         [](tcVXCamera& c)
         {
             int v;
             return c.GetCoolParam(&v);
         },
         {Frame(0x31)},
         0},
        {"GetBinParam",
         [](tcVXCamera& c)
         {
             // The buffer capacity goes in through lnLength; only the set number 3 is sent.
             uint8_t lcCodes[2048];
             int lnLength = sizeof lcCodes;
             return c.GetBinParam(3, lcCodes, &lnLength);
         },
         {Frame(0x33, tcPayload().U32(3))},
         0},
        {"GetCameraHardwareInfo",
         [](tcVXCamera& c)
         {
             // lnSize carries the record's own size into the call.
             TVXCameraHardware lsRecord;
             int lnSize = sizeof lsRecord;
             return c.GetCameraHardwareInfo(&lsRecord, &lnSize);
         },
         {Frame(0x34)},
         0},
        {"ReadCCDArea",
         [](tcVXCamera& c) { return c.ReadCCDArea(nullptr, 2, 3); },
         {Frame(0x36, tcPayload()
                          .U16(0)
                          .U16(0)
                          .U16(static_cast<uint16_t>(lnRows))
                          .U16(static_cast<uint16_t>(lnCols))
                          .U16(2)
                          .U16(3))},
         0},
        {"ReadCCDBinned",
         [](tcVXCamera& c)
         {
             unsigned short lnMax = 99;
             // The second argument 0x12345 does not fit 16 bits; the row expects its low 16 bits,
             // 0x2345, followed by 8 zero bytes.
             return c.ReadCCDBinned(nullptr, &lnMax, 2, 0x12345);
         },
         {Frame(0x37, tcPayload().U16(2).U16(0x2345).Zeros(8))},
         0},
        {"Read32Data",
         [](tcVXCamera& c)
         {
             int v;
             return c.Read32Data(0x40, &v);
         },
         {Frame(0x38, tcPayload().U32(0x40))},
         0},
        {"SetCCDOffset",
         [](tcVXCamera& c) { return c.SetCCDOffset(300, 1); },
         {Frame(0x3B, tcPayload().U16(300).U16(1))},
         0},
        {"GetReadoutNoise",
         [](tcVXCamera& c)
         {
             int a, b;
             return c.GetReadoutNoise(&a, &b);
         },
         {Frame(0x3E)},
         0},
        {"SendLoopbackData",
         [](tcVXCamera& c)
         {
             // Mode 0 with a frame count of 2 expects two separate requests. Each asks for one
             // reply and carries the bytes 0, 1, 2, 3 of fill pattern 1. Compare ENGCMD_LOOPBACK
             // below.
             tsLoopbackTest lsTest{};
             lsTest.mode = 0;
             lsTest.fillPattern = 1;
             lsTest.frameCount = 2;
             lsTest.dataLength = 4;
             return c.SendLoopbackData(&lsTest);
         },
         {Frame(0x3F, tcPayload().Bytes(LoopbackFrame(1, 1, lcLoopData))),
          Frame(0x3F, tcPayload().Bytes(LoopbackFrame(1, 1, lcLoopData)))},
         0},
        {"GetNetworkConffig",
         [](tcVXCamera& c)
         {
             tsNetworkConfig n;
             return c.GetNetworkConffig(&n);
         },
         {Frame(0x41)},
         0},
        {"GetBinMaskParam",
         [lnRows, lnCols](tcVXCamera& c)
         {
             // The output buffer holds the full rows × cols mask; the read expects one request per
             // half-row, as built in lcGetMask.
             tmBytes lcOut(static_cast<size_t>(lnRows) * lnCols);
             int lnValue = 0;
             return c.GetBinMaskParam(lcOut.data(), 0, &lnValue);
         },
         lcGetMask, 0},
        {"ReadCCDMaskBinned",
         [](tcVXCamera& c)
         {
             unsigned short lnMax = 0;
             return c.ReadCCDMaskBinned(nullptr, &lnMax, 1, 2);
         },
         {Frame(0x45, tcPayload().U16(1).U16(2))},
         0},
        {"GetShutterParams",
         [](tcVXCamera& c)
         {
             int o, cl, a;
             return c.GetShutterParams(&o, &cl, &a);
         },
         {Frame(0x47)},
         0},
        {"GetShutterDelay",
         [](tcVXCamera& c)
         {
             // GetShutterDelay sends the same request as GetShutterParams above.
             int cl;
             return c.GetShutterDelay(&cl);
         },
         {Frame(0x47)},
         0},
        {"GetImageIntervals",
         [](tcVXCamera& c) { return c.GetImageIntervals(nullptr, nullptr, nullptr, nullptr); },
         {Frame(0x4B)},
         0},
        {"GetCCDTargetTemp",
         [](tcVXCamera& c)
         {
             float t;
             return c.GetCCDTargetTemp(&t);
         },
         {Frame(0x4E)},
         0},
        {"GetCCDImageMirroring",
         [](tcVXCamera& c)
         {
             int h, v;
             return c.GetCCDImageMirroring(&h, &v);
         },
         {Frame(0x52)},
         0},
        {"GetTimingData", [](tcVXCamera& c) { return c.GetTimingData(nullptr, nullptr); }, {Frame(0x55)}, 0},
        {"GetGPIO", [](tcVXCamera& c) { return c.GetGPIO(); }, {Frame(0x57)}, 0},
        {"GetTrigger",
         [](tcVXCamera& c)
         {
             int p;
             return c.GetTrigger(&p);
         },
         {Frame(0x59)},
         0},
        {"GetHorBinParam",
         [](tcVXCamera& c)
         {
             uint8_t lcCodes[2048];
             int lnLength = sizeof lcCodes;
             return c.GetHorBinParam(1, lcCodes, &lnLength);
         },
         {Frame(0x5A, tcPayload().U32(1))},
         0},
        {"GetTriggerMode",
         [](tcVXCamera& c)
         {
             int m, d, p;
             return c.GetTriggerMode(&m, &d, &p);
         },
         {Frame(0x5F)},
         0},

        // ---- engineering sub-commands ----
        {"ENGCMD_READ32",
         [](tcVXCamera& c)
         {
             // The record is two ints; for READ32 only the first, the address, goes out.
             int lcRecord[2] = {0x44, 0};
             return c.EngineeringCommand(ENGCMD_READ32, lcRecord);
         },
         {Frame(0x38, tcPayload().U32(0x44))},
         0},
        {"ENGCMD_WRITE32",
         [](tcVXCamera& c)
         {
             // Address then value, the same frame the Write32Data row expects.
             int lcRecord[2] = {0x44, 0x55};
             return c.EngineeringCommand(ENGCMD_WRITE32, lcRecord);
         },
         {Frame(0x27, tcPayload().U32(0x44).U32(0x55))},
         0},
        {"ENGCMD_SETDAC",
         [](tcVXCamera& c)
         {
             // Both numbers exceed their wire fields: channel 0x102 is expected as its low byte
             // 0x02, and value 0x7FFFF as 0xFFFF.
             struct
             {
                 int Channel;
                 int Value;
                 uint8_t Flag;
             } lsRecord{0x102, 0x7FFFF, 1};
             return c.EngineeringCommand(ENGCMD_SETDAC, &lsRecord);
         },
         {Frame(0x28, tcPayload().U16(0xFFFF).U8(0x02).U8(1))},
         0},
        {"ENGCMD_LOOPBACK",
         [](tcVXCamera& c)
         {
             // Mode 2 expects one request asking for three replies, not one request per frame as
             // in mode 0. Fill pattern 2 gives alternating 0x00 and 0xFF bytes.
             tsLoopbackTest lsTest{};
             lsTest.mode = 2;
             lsTest.fillPattern = 2;
             lsTest.frameCount = 3;
             lsTest.dataLength = 4;
             return c.EngineeringCommand(ENGCMD_LOOPBACK, &lsTest);
         },
         {Frame(0x3F, tcPayload().Bytes(LoopbackFrame(3, 2, {0x00, 0xFF, 0x00, 0xFF})))},
         0},
        {"ENGCMD_SETHWPARAMS",
         [arSensor](tcVXCamera& c)
         {
             // A local copy of the record is passed; the expected frame is the same raw record as
             // in the SetCameraHardwareInfo row.
             TVXCameraHardware lsRecord = arSensor;
             return c.EngineeringCommand(ENGCMD_SETHWPARAMS, &lsRecord);
         },
         {Frame(0x40, tcPayload().Bytes(lcSensor))},
         0},
        {"ENGCMD_SETPID",
         [](tcVXCamera& c)
         {
             // Expected as the same frame the SetPID row sends.
             float lcPid[3] = {1.0f, 2.0f, 3.0f};
             return c.EngineeringCommand(ENGCMD_SETPID, lcPid);
         },
         {Frame(0x2C, tcPayload().F32(1.0f).F32(2.0f).F32(3.0f))},
         0},
        {"ENGCMD_GETPID",
         [](tcVXCamera& c)
         {
             float lcPid[3] = {};
             return c.EngineeringCommand(ENGCMD_GETPID, lcPid);
         },
         {Frame(0x2D)},
         0},
        {"ENGCMD_SETFLAGS",
         [](tcVXCamera& c)
         {
             // Flag bytes 0 and 3 are expected as the words 0 and 1.
             unsigned char lcFlags[2] = {0, 3};
             return c.EngineeringCommand(ENGCMD_SETFLAGS, lcFlags);
         },
         {Frame(0x2E, tcPayload().U32(0).U32(1))},
         0},
    };
    static_assert(kRegionBlockBytes == 258, "region block");
    return lcRows;
}
