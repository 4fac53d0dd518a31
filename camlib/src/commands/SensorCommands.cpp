// SensorCommands.cpp - offset, readout noise, gain, shearing, mirroring, test patterns and the DAC.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

#include <algorithm>

namespace
{
constexpr int kOffsetPayloadBytes = 4;
constexpr int kDacPayloadBytes = 4;
// These are the offsets of the fields in tsGainConfig, whose size is also the size of the gain
// reply (ReplyBytes::kGainConfig), so each field is read from the reply at its offset in the
// struct.
constexpr size_t kGainCount = offsetof(tsGainConfig, count);
constexpr size_t kGainCurrent = offsetof(tsGainConfig, currentIndex);
constexpr size_t kGainValues = offsetof(tsGainConfig, gains);
} // namespace

int tcVXCamera::SetCCDOffset(unsigned short anOffset, unsigned char anZeroMean)
{
    LogEntered("SetCCDOffset");
    tcRequestFrame lcFrame(kReqSetCcdOffset, kOffsetPayloadBytes);
    lcFrame.PutU16(0, anOffset);
    // The zero-mean flag takes a whole u16 after the offset, which fills the 4-byte payload:
    // offset 500 with zero-mean 1 puts 500 at byte 0 and 1 at byte 2.
    lcFrame.PutU16(2, anZeroMean);
    return SendAndWait(lcFrame.Data(), kPendOffset, nullptr, nullptr);
}

int tcVXCamera::GetReadoutNoise(int* apFirst, int* apSecond)
{
    LogEntered("GetReadoutNoise");
    if (!apFirst || !apSecond) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kTwoWords] = {};
    const int lnResult = AskCamera(*this, kReqGetReadoutNoise, kPendReadoutNoise, lcReply);
    // Both outputs were checked before the request; they are written only after a successful
    // reply, the first word from offset 0 and the second from offset 4.
    if (lnResult != VXRC_OK) return lnResult;
    *apFirst = static_cast<int>(GetU32LE(lcReply, 0));
    *apSecond = static_cast<int>(GetU32LE(lcReply, 4));
    return VXRC_OK;
}

int tcVXCamera::SetGain(int anGainIndex)
{
    LogEntered("SetGain");
    return SendWords(*this, kReqSetGain, {Word(anGainIndex)});
}

int tcVXCamera::GetGainConfig(int* apCount, float* apGains, int* apCurrentIndex)
{
    LogEntered("GetGainConfig");
    if (!apCount || !apGains || !apCurrentIndex) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kGainConfig] = {};
    const int lnResult = AskCamera(*this, kReqGetGainConfig, kPendGainConfig, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    const uint32_t lnCount = GetU32LE(lcReply, kGainCount);
    // Only as many gains as VX_GAIN_COUNT allows are copied into apGains, but *apCount receives
    // the count the camera reported. A reported count above VX_GAIN_COUNT therefore copies
    // VX_GAIN_COUNT gains, and a caller indexing apGains must bound its loop by both.
    const uint32_t lnGains = std::min<uint32_t>(lnCount, VX_GAIN_COUNT);
    // Each gain is one float word at kGainValues + 4 * i, so the third gain (i = 2) is read at
    // kGainValues + 8.
    for (uint32_t lnGain = 0; lnGain < lnGains; ++lnGain)
        apGains[lnGain] = WordAsFloat(GetU32LE(lcReply, kGainValues + 4 * lnGain));
    *apCount = static_cast<int>(lnCount);
    *apCurrentIndex = static_cast<int>(GetU32LE(lcReply, kGainCurrent));
    return VXRC_OK;
}

int tcVXCamera::SetShearingParams(int anEnable, int anRowWindow, int anColWindow, int anThreshold)
{
    LogEntered("SetShearingParams");
    // Four words go out in the order enable, row window, column window, threshold, passed as given
    // with no range check here.
    return SendWords(*this, kReqSetShearingParams,
                     {Word(anEnable), Word(anRowWindow), Word(anColWindow), Word(anThreshold)});
}

int tcVXCamera::SetCCDImageMirroring(int anHorizontal, int anVertical)
{
    LogEntered("SetCCDImageMirroring");
    return SendWords(*this, kReqSetMirroring, {Word(anHorizontal), Word(anVertical)});
}

int tcVXCamera::GetCCDImageMirroring(int* apHorizontal, int* apVertical)
{
    LogEntered("GetCCDImageMirroring");
    uint8_t lcReply[ReplyBytes::kTwoWords] = {};
    const int lnResult = AskCamera(*this, kReqGetMirroring, kPendMirroring, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    // Unlike most getters here, null outputs are accepted: the request is still sent, and a null
    // pointer only skips its word.
    if (apHorizontal) *apHorizontal = static_cast<int>(GetU32LE(lcReply, 0));
    if (apVertical) *apVertical = static_cast<int>(GetU32LE(lcReply, 4));
    return VXRC_OK;
}

int tcVXCamera::SetTestPattern(int anPattern, const unsigned short* apParams, int anCount)
{
    LogEntered("SetTestPattern");
    // anCount must lie in 0 .. VX_TEST_PATTERN_PARAMS - 1; a count outside that range returns
    // VXRC_FAILED rather than VXRC_BAD_ARG.
    if (anCount < 0 || anCount >= VX_TEST_PATTERN_PARAMS) return VXRC_FAILED;
    // The unsigned cast turns a negative pattern into a large value, so this one comparison
    // rejects both patterns below 0 and patterns above kMaxPattern (6).
    if (static_cast<unsigned>(anPattern) > TestPatternBlock::kMaxPattern) return VXRC_BAD_ARG;
    if (anCount > 0 && apParams == nullptr) return VXRC_BAD_ARG;
    // The payload is always the full TestPatternBlock::kBytes: the pattern word, then
    // VX_TEST_PATTERN_PARAMS u16 slots, of which slots from anCount on are not written here.
    tcRequestFrame lcFrame(kReqSetTestPattern, TestPatternBlock::kBytes);
    lcFrame.PutU32(0, static_cast<uint32_t>(anPattern));
    // Parameter i goes to byte 4 + 2 * i, so with anCount 3 the parameters land at bytes 4, 6 and
    // 8.
    for (int lnParam = 0; lnParam < anCount; ++lnParam)
        lcFrame.PutU16(TestPatternBlock::kParams + 2 * static_cast<size_t>(lnParam), apParams[lnParam]);
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::WriteDAC(int anChannel, int anValue, int anFlag)
{
    LogEntered("WriteDAC");
    tcRequestFrame lcFrame(kReqWriteDac, kDacPayloadBytes);
    // The value is cut to its low 16 bits at byte 0 (70000 becomes 4464), the channel's low byte
    // goes to byte 2, and the flag is folded to 0 or 1 at byte 3.
    lcFrame.PutU16(0, static_cast<uint16_t>(anValue));
    lcFrame.PutU8(2, static_cast<uint8_t>(anChannel));
    lcFrame.PutU8(3, anFlag != 0 ? 1 : 0);
    SendMessage(lcFrame.Data());
    return VXRC_OK;
}
