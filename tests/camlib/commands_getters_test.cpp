// Getters against canned replies: what the caller gets from each reply, and that a reply too short
// for its record fails the request (outputs untouched) instead of handing out stale bytes.
#include "CannedReplies.h"
#include "CommandSensor.h"
#include "PayloadBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Outputs are preset to these values, so an output that still holds one was never written.
constexpr double kUntouchedValue = -7777;
constexpr uint8_t kUntouchedByte = 0xEE;

using tmValues = std::vector<double>;

// Request is the id the getter must send, Reply is the id of the canned answer, and Payload is its
// full record; the short-reply test drops one byte from that record.
struct tsGetterCase
{
    const char* Name;
    uint32_t Request;
    uint32_t Reply;
    int Entry; // the kind the getter arms
    tmBytes Payload;
    // Calls the getter with outputs preset to kUntouchedValue (bytes: kUntouchedByte) and lists them.
    std::function<int(tcVXCamera&, tmValues&)> Invoke;
    tmValues Expected;
};

// Bytes count up from anFirst and wrap past 255; CountingBytes(4356, 3) ends with uint8_t(4358),
// which is 6.
tmBytes CountingBytes(size_t anCount, uint8_t anFirst)
{
    tmBytes lcBytes(anCount);
    for (size_t lnByte = 0; lnByte < anCount; ++lnByte)
        lcBytes[lnByte] = static_cast<uint8_t>(anFirst + lnByte);
    return lcBytes;
}

// The record is two bytes, 1 and the region count 3, followed by four arrays of 16 S32 values in
// this order: start columns, start rows, columns, rows. That makes 258 bytes in all.
tmBytes RegionReply()
{
    tcPayload lcBlock;
    lcBlock.U8(1).U8(3);
    const int kStartCols[3] = {40, 10, 30};
    const int kStartRows[3] = {100, 20, 60};
    const int kCols[3] = {64, 128, 32};
    const int kRows[3] = {8, 16, 4};
    for (const int* lpArray : {kStartCols, kStartRows, kCols, kRows})
        for (int lnRegion = 0; lnRegion < 16; ++lnRegion)
            lcBlock.S32(lnRegion < 3 ? lpArray[lnRegion] : 1000); // beyond the count: not part of the area
    return lcBlock;
}

std::vector<tsGetterCase> GetterCases()
{
    // Every lambda that captures U presets its outputs with it, so the short-reply test can tell
    // written values from untouched ones.
    const double U = kUntouchedValue;
    return {
        {"GetExposure",
         0x30,
         0x60,
         kPendExposure,
         tcPayload().U32(4321),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             const int r = c.GetExposure(&n);
             v = {double(n)};
             return r;
         },
         {4321}},
        {"GetExposureEx",
         0x11,
         0x60,
         kPendExposure,
         tcPayload().U32(1500),
         [U](tcVXCamera& c, tmValues& v)
         {
             // The request id is 0x11, but the reply id and the entry are the same as for
             // GetExposure.
             long n = static_cast<long>(U);
             const int r = c.GetExposureEx(&n);
             v = {double(n)};
             return r;
         },
         {1500}},
        {"GetCoolParam",
         0x31,
         0x61,
         kPendCooling,
         tcPayload().U32(1),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             const int r = c.GetCoolParam(&n);
             v = {double(n)};
             return r;
         },
         {1}},
        {"Read32Data",
         0x38,
         0x70,
         kPendRead32,
         tcPayload().U32(0x12345678),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             // Address 0x10 is passed in; the value comes back from the reply.
             const int r = c.Read32Data(0x10, &n);
             v = {double(n)};
             return r;
         },
         {0x12345678}},
        {"ENGCMD_READ32",
         0x38,
         0x70,
         kPendRead32,
         tcPayload().U32(77),
         [U](tcVXCamera& c, tmValues& v)
         {
             // Element 0 is the address passed in and comes back unchanged; element 1 receives the
             // value read.
             int lcRecord[2] = {0x10, static_cast<int>(U)};
             const int r = c.EngineeringCommand(ENGCMD_READ32, lcRecord);
             v = {double(lcRecord[0]), double(lcRecord[1])};
             return r;
         },
         {0x10, 77}},
        {"GetReadoutNoise",
         0x3E,
         0x73,
         kPendReadoutNoise,
         tcPayload().U32(12).U32(34),
         [U](tcVXCamera& c, tmValues& v)
         {
             int a = static_cast<int>(U), b = static_cast<int>(U);
             const int r = c.GetReadoutNoise(&a, &b);
             v = {double(a), double(b)};
             return r;
         },
         {12, 34}},
        {"GetNetworkConffig",
         0x41,
         0x76,
         kPendNetworkConfig,
         tcPayload()
             .U16(5000)
             .U8(1)
             .U8(2)
             .U8(3)
             .U8(4)
             .U8(5)
             .U8(6)
             .U8(192)
             .U8(168)
             .U8(0)
             .U8(10)
             .Zeros(8)
             .U8(1)
             .U8(7),
         [U](tcVXCamera& c, tmValues& v)
         {
             tsNetworkConfig s;
             // The whole struct is filled with kUntouchedByte, so any field the getter skips is
             // easy to see.
             memset(&s, kUntouchedByte, sizeof s);
             const int r = c.GetNetworkConffig(&s);
             // ip[0] being 192 shows that ipAddress keeps the bytes in the order they have in the
             // payload.
             const uint8_t* ip = reinterpret_cast<const uint8_t*>(&s.ipAddress);
             v = {double(s.port), double(s.mac[0]),  double(s.mac[5]), double(ip[0]),
                  double(ip[3]),  double(s.useDhcp), double(s.flags)};
             return r;
         },
         {5000, 1, 6, 192, 10, 1, 7}},
        {"GetShutterParams",
         0x47,
         0x79,
         kPendShutter,
         tcPayload().U32(11).U32(22).U32(1),
         [U](tcVXCamera& c, tmValues& v)
         {
             int o = static_cast<int>(U), a = static_cast<int>(U);
             const int r = c.GetShutterParams(&o, nullptr, &a); // each output may be left out
             v = {double(o), double(a)};
             return r;
         },
         {11, 1}},
        {"GetShutterDelay",
         0x47,
         0x79,
         kPendShutter,
         tcPayload().U32(11).U32(22).U32(1),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             // The same reply as GetShutterParams, but this getter returns its second word, 22,
             // while the other returns the first and third.
             const int r = c.GetShutterDelay(&n);
             v = {double(n)};
             return r;
         },
         {22}},
        {"GetImageIntervals",
         0x4B,
         0x7A,
         kPendImageIntervals,
         tcPayload().U32(1).U32(2).U32(3).U32(4),
         [U](tcVXCamera& c, tmValues& v)
         {
             int a = static_cast<int>(U), b = static_cast<int>(U), d = static_cast<int>(U);
             // The third output is null, yet the fourth value, 4, still lands in d.
             const int r = c.GetImageIntervals(&a, &b, nullptr, &d);
             v = {double(a), double(b), double(d)};
             return r;
         },
         {1, 2, 4}},
        {"GetCCDTargetTemp",
         0x4E,
         0x7B,
         kPendTargetTemp,
         tcPayload().S32(-123),
         [U](tcVXCamera& c, tmValues& v)
         {
             // -123 tenths comes back as -12.3; the expectation is the float -12.3f widened, so
             // the float arithmetic matches.
             float f = static_cast<float>(U);
             const int r = c.GetCCDTargetTemp(&f);
             v = {double(f)};
             return r;
         },
         {double(-12.3f)}},
        {"GetCCDImageMirroring",
         0x52,
         0x7C,
         kPendMirroring,
         tcPayload().U32(1).U32(0),
         [U](tcVXCamera& c, tmValues& v)
         {
             int h = static_cast<int>(U), w = static_cast<int>(U);
             const int r = c.GetCCDImageMirroring(&h, &w);
             v = {double(h), double(w)};
             return r;
         },
         {1, 0}},
        {"GetTimingData",
         0x55,
         0x7D,
         kPendTimingData,
         CountingBytes(4356, 3),
         [](tcVXCamera& c, tmValues& v)
         {
             tmBytes lcBlock(4356, kUntouchedByte);
             const int r = c.GetTimingData(lcBlock.data(), nullptr);
             // The first and last bytes show that all 4356 bytes of the reply were copied.
             v = {double(lcBlock[0]), double(lcBlock[4355])};
             return r;
         },
         {3, double(uint8_t(3 + 4355))}},
        {"GetTrigger",
         0x59,
         0x7F,
         kPendTrigger,
         tcPayload().U32(3),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             const int r = c.GetTrigger(&n);
             v = {double(n)};
             return r;
         },
         {3}},
        {"GetBinningSequence",
         0x29,
         0x83,
         kPendBinningSequence,
         tcPayload().Bytes(CountingBytes(16, 0)).Bytes(CountingBytes(16, 100)).U8(2), // the count byte ends what is read
         [](tcVXCamera& c, tmValues& v)
         {
             unsigned char lcV[16], lcH[16], n = kUntouchedByte;
             memset(lcV, kUntouchedByte, 16);
             memset(lcH, kUntouchedByte, 16);
             // The count byte is 2, yet all 16 entries of each array are copied, as the checks on
             // index 15 show.
             const int r = c.GetBinningSequence(lcV, lcH, &n);
             v = {double(lcV[0]), double(lcV[15]), double(lcH[0]), double(lcH[15]), double(n)};
             return r;
         },
         {0, 15, 100, 115, 2}},
        {"GetGainConfig",
         0x2B,
         0x84,
         kPendGainConfig,
         tcPayload().U32(2).U32(1).F32(1.5f).F32(3.0f).F32(9.0f).F32(9.0f),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U), i = static_cast<int>(U);
             float g[4] = {float(U), float(U), float(U), float(U)};
             // With a count of 2, only g[0] and g[1] are written; g[2] keeps U.
             const int r = c.GetGainConfig(&n, g, &i);
             v = {double(n), double(g[0]), double(g[1]), double(g[2]), double(i)};
             return r;
         },
         {2, 1.5, 3.0, kUntouchedValue, 1}}, // only the gains the count names
        {"GetGainConfigCountAboveFour",
         0x2B,
         0x84,
         kPendGainConfig,
         tcPayload().U32(6).U32(5).F32(1).F32(2).F32(3).F32(4),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U), i = static_cast<int>(U);
             float g[4] = {float(U), float(U), float(U), float(U)};
             // A count of 6 is reported as given, but only four gains are copied, and g[3]
             // receives the fourth.
             const int r = c.GetGainConfig(&n, g, &i);
             v = {double(n), double(g[3]), double(i)};
             return r;
         },
         {6, 4, 5}},
        {"GetPID",
         0x2D,
         0x85,
         kPendPid,
         tcPayload().F32(0.5f).F32(0.25f).F32(-1.0f),
         [U](tcVXCamera& c, tmValues& v)
         {
             float p = float(U), i = float(U), d = float(U);
             const int r = c.GetPID(&p, &i, &d);
             v = {double(p), double(i), double(d)};
             return r;
         },
         {0.5, 0.25, -1.0}},
        {"ENGCMD_GETPID",
         0x2D,
         0x85,
         kPendPid,
         tcPayload().F32(2.0f).F32(4.0f).F32(8.0f),
         [U](tcVXCamera& c, tmValues& v)
         {
             float lcPid[3] = {float(U), float(U), float(U)};
             const int r = c.EngineeringCommand(ENGCMD_GETPID, lcPid);
             v = {double(lcPid[0]), double(lcPid[1]), double(lcPid[2])};
             return r;
         },
         {2, 4, 8}},
        {"GetControlFlags",
         0x2F,
         0x86,
         kPendControlFlags,
         tcPayload().U32(5).U32(0),
         [](tcVXCamera& c, tmValues& v)
         {
             unsigned char f[2] = {kUntouchedByte, kUntouchedByte};
             // The reply words 5 and 0 come out as the bytes 1 and 0.
             const int r = c.GetControlFlags(f);
             v = {double(f[0]), double(f[1])};
             return r;
         },
         {1, 0}},
        {"GetTriggerMode",
         0x5F,
         0x87,
         kPendTriggerMode,
         tcPayload().U32(7).U32(250).U32(1),
         [U](tcVXCamera& c, tmValues& v)
         {
             int m = static_cast<int>(U), d = static_cast<int>(U), p = static_cast<int>(U);
             // The mode word 7 comes out as 1, while the second and third words pass through
             // unchanged.
             const int r = c.GetTriggerMode(&m, &d, &p);
             v = {double(m), double(d), double(p)};
             return r;
         },
         {1, 250, 1}},
        {"CISCalibrationState",
         0x1B,
         0x89,
         kPendCisCalibrationState,
         tcPayload().U32(2),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             const int r = c.CISCalibrationState(&n);
             v = {double(n)};
             return r;
         },
         {2}},
        {"GetAreaEx",
         0x19,
         0x8A,
         kPendAreaEx,
         RegionReply(),
         [U](tcVXCamera& c, tmValues& v)
         {
             int m = static_cast<int>(U), n = static_cast<int>(U);
             int sr[16], sc[16], rr[16], cc[16];
             for (int* a : {sr, sc, rr, cc})
                 for (int k = 0; k < 16; ++k)
                     a[k] = static_cast<int>(U);
             // All 16 entries of each array are copied, which is why sr[3] is 1000; the getter
             // also reorders the arrays from the reply's column-first order into its own row-first
             // arguments.
             const int r = c.GetAreaEx(&m, &n, sr, sc, rr, cc);
             int ar, ac, an, aw;
             // The stored area is read back to check that it was set from the 3 regions given.
             c.GetCCDArea(&ar, &ac, &an, &aw);
             v = {double(m),     double(n),  double(sr[0]), double(sc[1]), double(rr[2]), double(cc[0]),
                  double(sr[3]), double(ar), double(ac),    double(an),    double(aw)};
             return r;
         },
         // Stored area over the 3 regions given: least row 20, least column 10, 28 rows, 128 columns.
         {1, 3, 100, 10, 4, 64, 1000, 20, 10, 28, 128}},
        {"GetAutoTriggerReArm",
         0x18,
         0x8B,
         kPendAutoTriggerReArm,
         tcPayload().U32(9),
         [U](tcVXCamera& c, tmValues& v)
         {
             int n = static_cast<int>(U);
             // The word 9 comes out as 1.
             const int r = c.GetAutoTriggerReArm(&n);
             v = {double(n)};
             return r;
         },
         {1}},
        {"GetSimpleBinning",
         0x16,
         0x8C,
         kPendSimpleBinning,
         tcPayload().U32(2).U32(3).F32(1.0f).F32(0.5f),
         [U](tcVXCamera& c, tmValues& v)
         {
             int a = static_cast<int>(U), b = static_cast<int>(U);
             float fc = float(U), fd = float(U);
             const int r = c.GetSimpleBinning(&a, &b, &fc, &fd);
             v = {double(a), double(b), double(fc), double(fd)};
             return r;
         },
         {2, 3, 1.0, 0.5}},
    };
}

class GetterTest : public ::testing::Test
{
  protected:
    // SetUp initialises the camera with mSensor, so each test starts from an initialised camera.
    void SetUp() override { ASSERT_TRUE(InitializeWithSensor(mCamera, mSensor)); }
    void Answer(uint32_t anRequest, const std::vector<tmBytes>& arReplies)
    {
        // The responder is replaced on every call, built from mSensor plus one override that
        // answers anRequest with arReplies.
        mCamera.SetResponder(OverrideResponder(mSensor, {{anRequest, arReplies}}));
    }

    TVXCameraHardware mSensor = MakeHardware(kSensorRows, kSensorCols);
    tcLoopCamera mCamera;
};
} // namespace

TEST_F(GetterTest, EachReplyReachesTheCallersOutputs)
{
    for (const tsGetterCase& lrCase : GetterCases())
    {
        SCOPED_TRACE(lrCase.Name);
        // Every case installs its own reply, replacing the previous case's override.
        Answer(lrCase.Request, {MakeFrame(lrCase.Reply, lrCase.Payload)});
        tmValues lcValues;
        EXPECT_EQ(lrCase.Invoke(mCamera, lcValues), VXRC_OK);
        ASSERT_EQ(lcValues.size(), lrCase.Expected.size());
        for (size_t lnValue = 0; lnValue < lcValues.size(); ++lnValue)
            EXPECT_DOUBLE_EQ(lcValues[lnValue], lrCase.Expected[lnValue]) << "output " << lnValue;
    }
    // No frame was dropped across all the cases, so every reply was taken up by its request.
    EXPECT_EQ(mCamera.DroppedFrames(), 0);
}

TEST_F(GetterTest, ReplyShorterThanItsRecordFailsAndLeavesOutputsAlone)
{
    for (const tsGetterCase& lrCase : GetterCases())
    {
        SCOPED_TRACE(lrCase.Name);
        // What the outputs hold when no reply is written: those of a call refused as busy.
        tmValues lcUntouched;
        // Arming the entry first makes the getter fail as busy, which shows what its outputs hold
        // when nothing is written.
        ASSERT_EQ(mCamera.ArmRequest(lrCase.Entry, 1), VXRC_OK);
        EXPECT_EQ(lrCase.Invoke(mCamera, lcUntouched), VXRC_FAILED);
        // This clears the armed entry before the real request is made.
        mCamera.WaitCompletion(0);

        tmBytes lcShort = lrCase.Payload;
        // Dropping the last byte leaves the reply one byte short of its record.
        lcShort.pop_back();
        Answer(lrCase.Request, {MakeFrame(lrCase.Reply, lcShort)});
        const int lnDropped = mCamera.DroppedFrames();
        tmValues lcValues;
        EXPECT_EQ(lrCase.Invoke(mCamera, lcValues), VXRC_FAILED);
        EXPECT_EQ(lcValues, lcUntouched);
        // The short reply is counted as dropped rather than partly used, and no entry is left
        // pending.
        EXPECT_EQ(mCamera.DroppedFrames(), lnDropped + 1);
        EXPECT_EQ(mCamera.PendingRequests(), 0);
    }
}

TEST_F(GetterTest, BinSetCapacityAndReplyLength)
{
    Answer(0x33, {MakeFrame(0x63, CountingBytes(1024, 0))});
    uint8_t lcCodes[2048];
    memset(lcCodes, kUntouchedByte, sizeof lcCodes);
    int lnLength = 100;
    // A capacity of 100 is below the 1024-byte reply, so the call gives VXRC_BAD_SIZE, writes the
    // needed 1024 back, and copies nothing.
    EXPECT_EQ(mCamera.GetBinParam(2, lcCodes, &lnLength), VXRC_BAD_SIZE);
    EXPECT_EQ(lnLength, 1024);
    EXPECT_EQ(lcCodes[0], kUntouchedByte);

    lnLength = sizeof lcCodes;
    // With 2048 bytes of room, exactly 1024 are copied, and byte 1024 stays untouched.
    EXPECT_EQ(mCamera.GetBinParam(2, lcCodes, &lnLength), VXRC_OK);
    EXPECT_EQ(lnLength, 1024);
    EXPECT_EQ(lcCodes[1023], uint8_t(1023));
    EXPECT_EQ(lcCodes[1024], kUntouchedByte);

    // A reply longer than a bin-set block holds is refused, not copied.
    Answer(0x5A, {MakeFrame(0x80, CountingBytes(2057, 0))});
    lnLength = sizeof lcCodes;
    // On refusal the length is set to 0.
    EXPECT_EQ(mCamera.GetHorBinParam(2, lcCodes, &lnLength), VXRC_FAILED);
    EXPECT_EQ(lnLength, 0);
    // The count covers the camera's whole life; the two reads above dropped nothing.
    EXPECT_EQ(mCamera.DroppedFrames(), 1);
}

TEST_F(GetterTest, ParameterStatusAndLengthRules)
{
    struct tsCase
    {
        const char* Name;
        tmBytes Reply;
        int Asked;
        int Result;
        bool Copied;
    };
    // Each reply is a U32 id, then an S32 status, then the data: a nonzero status such as 3 is
    // returned as is, data that does not match the length asked gives VXRC_BAD_ARG, and a reply
    // too short for the head gives VXRC_FAILED.
    const tsCase kCases[] = {
        {"exact length", tcPayload().U32(7).S32(0).Bytes(CountingBytes(16, 1)), 16, VXRC_OK, true},
        {"camera status", tcPayload().U32(7).S32(3).Bytes(CountingBytes(16, 1)), 16, 3, false},
        {"shorter data", tcPayload().U32(7).S32(0).Bytes(CountingBytes(4, 1)), 16, VXRC_BAD_ARG, false},
        {"longer data", tcPayload().U32(7).S32(0).Bytes(CountingBytes(20, 1)), 16, VXRC_BAD_ARG, false},
        {"no head", tcPayload().U32(7).U16(0), 16, VXRC_FAILED, false},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        Answer(0x14, {MakeFrame(0x8D, lrCase.Reply)});
        tmBytes lcBuffer(64, kUntouchedByte);
        EXPECT_EQ(mCamera.GetParameter(7, lcBuffer.data(), lrCase.Asked), lrCase.Result);
        EXPECT_EQ(lcBuffer[0], lrCase.Copied ? 1 : kUntouchedByte);
        // The byte at index Asked (16) stays untouched even when the reply carries 20 bytes.
        EXPECT_EQ(lcBuffer[lrCase.Asked], kUntouchedByte); // never past the length asked for
    }
}

TEST_F(GetterTest, BinMaskIsReadHalfARowAtATime)
{
    // Each half row answers with its own bytes: row * 16 + half * 4 + column.
    mCamera.SetResponder(
        [](const tmBytes& arFrame) -> std::vector<tmBytes>
        {
            if (FrameId(arFrame) != 0x44) return {};
            const tmBytes lcRequest = FramePayload(arFrame);
            // In the request, byte 0 is the row and byte 2 is the half, 1 or 2.
            const int lnRow = lcRequest[0];
            const int lnHalf = lcRequest[2];
            tmBytes lcData(512, 0xFF); // beyond NumCols / 2: never copied
            for (int lnCol = 0; lnCol < kSensorCols / 2; ++lnCol)
                lcData[static_cast<size_t>(lnCol)] =
                    static_cast<uint8_t>(lnRow * 16 + (lnHalf - 1) * 4 + lnCol);
            // Each reply is 512 data bytes followed by four U16 values, the third of which, 40 +
            // row, is the value passed back to the caller.
            return {MakeFrame(
                0x77, tcPayload().Bytes(lcData).U16(0).U16(0).U16(static_cast<uint16_t>(40 + lnRow)).U16(0))};
        });
    // One extra byte past rows times columns checks that the read never writes beyond the mask.
    tmBytes lcMask(kSensorRows * kSensorCols + 1, kUntouchedByte);
    int lnValue = -1;
    EXPECT_EQ(mCamera.GetBinMaskParam(lcMask.data(), 0, &lnValue), VXRC_OK);
    for (int lnRow = 0; lnRow < kSensorRows; ++lnRow)
        for (int lnCol = 0; lnCol < kSensorCols; ++lnCol)
            EXPECT_EQ(lcMask[static_cast<size_t>(lnRow * kSensorCols + lnCol)], lnRow * 16 + lnCol);
    EXPECT_EQ(lcMask.back(), kUntouchedByte);
    EXPECT_EQ(lnValue, 40 + kSensorRows - 1); // the value of the last reply
}

TEST_F(GetterTest, BinMaskReadEndsAtTheFirstHalfRowThatFails)
{
    // Row 1's second half comes back too short: the read stops there and says so.
    mCamera.SetResponder(
        [](const tmBytes& arFrame) -> std::vector<tmBytes>
        {
            if (FrameId(arFrame) != 0x44) return {};
            const tmBytes lcRequest = FramePayload(arFrame);
            // Full replies are 520 bytes; the broken half gets only 100.
            const bool lbBroken = lcRequest[0] == 1 && lcRequest[2] == 2;
            return {MakeFrame(0x77, tcPayload().Bytes(CountingBytes(lbBroken ? 100 : 520, 1)))};
        });
    tmBytes lcMask(kSensorRows * kSensorCols, kUntouchedByte);
    int lnValue = -1;
    EXPECT_EQ(mCamera.GetBinMaskParam(lcMask.data(), 0, &lnValue), VXRC_FAILED);
    // Requests go out for row 0 halves 1 and 2, row 1 half 1, and row 1 half 2, which fails; that
    // is four, with none after it.
    EXPECT_EQ(mCamera.WrittenCount(0x44), 4u);
    // The start of row 1's second half was never written.
    EXPECT_EQ(lcMask[kSensorCols + kSensorCols / 2], kUntouchedByte);
    EXPECT_NE(lnValue, -1); // the value of the last reply that came
}

TEST(GetterEdges, EmptySensorSendsNoMaskRequest)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(0, 8)));
    uint8_t lnByte = 0;
    int lnValue = 5;
    // With 0 rows, both the get and the set return VXRC_OK without writing any frame.
    EXPECT_EQ(lcCamera.GetBinMaskParam(&lnByte, 0, &lnValue), VXRC_OK);
    EXPECT_EQ(lcCamera.SetBinMaskParam(&lnByte, 1), VXRC_OK);
    EXPECT_TRUE(lcCamera.Written().empty());
    // No reply arrived, so the value keeps its 5.
    EXPECT_EQ(lnValue, 5);
}
