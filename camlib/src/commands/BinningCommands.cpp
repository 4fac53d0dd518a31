// BinningCommands.cpp - vertical and horizontal bin sets, the binning sequence, simple binning.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <cstring>

namespace
{
// The sequence request is exactly one tsBinningSequence, so taking the offsets from the struct
// keeps the wire layout and the struct in step.
constexpr int kSequencePayloadBytes = static_cast<int>(sizeof(tsBinningSequence));
constexpr size_t kSequenceHorizontal = offsetof(tsBinningSequence, horizontal);
constexpr size_t kSequenceCount = offsetof(tsBinningSequence, count);
// Simple binning uses four 4-byte words: two ints, then two floats sent as their bit patterns.
constexpr int kSimpleBinningBytes = ReplyBytes::kFourWords;

bool ValidBinSet(int anBinSet)
{
    // The cast to unsigned turns any negative set into a huge value, so one comparison rejects
    // both ends: -1 becomes 4294967295.
    return static_cast<unsigned>(anBinSet) < VX_BIN_SET_COUNT;
}

// One bin set to the camera: one code per sensor row (vertical) or column (horizontal).
int SendBinSet(tcVXCamera& arCamera, uint32_t anId, const unsigned char* apCodes, int anBinSet,
               int anCodeCount)
{
    // Nothing is sent if the set number or the pointer is bad.
    if (!ValidBinSet(anBinSet) || apCodes == nullptr) return VXRC_BAD_ARG;
    // A sensor larger than the block would need codes the block cannot carry.
    if (anCodeCount > BinSetBlock::kMaxCodes) return VXRC_BAD_ARG;
    // The frame is always the full block size; the code count tells the camera how many of the
    // codes are meant.
    tcRequestFrame lcFrame(anId, BinSetBlock::kBytes);
    lcFrame.PutU32(BinSetBlock::kSetIndex, static_cast<uint32_t>(anBinSet));
    lcFrame.PutU16(BinSetBlock::kCodeCount, static_cast<uint16_t>(anCodeCount));
    lcFrame.PutBytes(BinSetBlock::kCodes, apCodes, static_cast<size_t>(anCodeCount));
    // VXRC_OK here only means the frame was handed over; the result of SendMessage is not passed
    // on.
    arCamera.SendMessage(lcFrame.Data());
    return VXRC_OK;
}

// One bin set from the camera into the caller's buffer; *length: capacity in, reply length out.
int ReadBinSet(tcVXCamera& arCamera, uint32_t anId, int anEntry, int anBinSet, void* apBuffer, int* apLength)
{
    // *apLength must hold the buffer's capacity, which may be zero but not negative.
    if (apBuffer == nullptr || apLength == nullptr || *apLength < 0) return VXRC_BAD_ARG;
    // The reply lands in this full-size local block first, so a small caller buffer is never
    // written past its end.
    uint8_t lcCodes[BinSetBlock::kBytes] = {};
    int lnReplyBytes = 0;
    tcRequestFrame lcFrame(anId, 4);
    lcFrame.PutU32(0, static_cast<uint32_t>(anBinSet));
    const int lnResult = arCamera.SendAndWait(lcFrame.Data(), anEntry, lcCodes, &lnReplyBytes);
    const int lnCapacity = *apLength;
    *apLength = lnResult == VXRC_OK ? lnReplyBytes : 0;
    if (lnResult != VXRC_OK) return lnResult;
    if (lnCapacity < lnReplyBytes) return VXRC_BAD_SIZE;
    memcpy(apBuffer, lcCodes, static_cast<size_t>(lnReplyBytes));
    return VXRC_OK;
}
} // namespace

int tcVXCamera::SetBinParam(const unsigned char* apCodes, int anBinSet)
{
    LogEntered("SetBinParam");
    // Vertical sets carry one code per sensor row, so apCodes must hold Rows bytes.
    return SendBinSet(*this, kReqSetBinParam, apCodes, anBinSet, SensorShape().Rows);
}

int tcVXCamera::SetHorbinParam(const unsigned char* apCodes, int anBinSet)
{
    LogEntered("SetHorbinParam");
    // Horizontal sets carry one code per sensor column, so apCodes must hold Cols bytes.
    return SendBinSet(*this, kReqSetHorBinParam, apCodes, anBinSet, SensorShape().Cols);
}

int tcVXCamera::GetBinParam(int anBinSet, void* apBuffer, int* apLength)
{
    LogEntered("GetBinParam");
    return ReadBinSet(*this, kReqGetBinParam, kPendVerticalBinSet, anBinSet, apBuffer, apLength);
}

int tcVXCamera::GetHorBinParam(int anBinSet, void* apBuffer, int* apLength)
{
    LogEntered("GetHorBinParam");
    return ReadBinSet(*this, kReqGetHorBinParam, kPendHorizontalBinSet, anBinSet, apBuffer, apLength);
}

int tcVXCamera::SetBinningSequence(const unsigned char* apVertical, const unsigned char* apHorizontal,
                                   unsigned char anCount)
{
    LogEntered("SetBinningSequence");
    if (anCount > VX_BINNING_STEPS || apVertical == nullptr || apHorizontal == nullptr) return VXRC_BAD_ARG;
    // Only the first anCount steps are checked; the rest of each array is sent but not validated.
    for (int lnStep = 0; lnStep < anCount; ++lnStep)
        if (!ValidBinSet(apVertical[lnStep]) || !ValidBinSet(apHorizontal[lnStep])) return VXRC_BAD_ARG;
    tcRequestFrame lcFrame(kReqSetBinningSequence, kSequencePayloadBytes);
    // VX_BINNING_STEPS bytes are always copied from each array, so both must hold the full step
    // count even when anCount is smaller.
    lcFrame.PutBytes(0, apVertical, VX_BINNING_STEPS);
    lcFrame.PutBytes(kSequenceHorizontal, apHorizontal, VX_BINNING_STEPS);
    lcFrame.PutU16(kSequenceCount, anCount);
    for (int lnStep = 0; lnStep < anCount; ++lnStep)
        mpLog->logDebug(0, "%d %d %d", lnStep, apHorizontal[lnStep], apVertical[lnStep]);
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::GetBinningSequence(unsigned char* apVertical, unsigned char* apHorizontal,
                                   unsigned char* apCount)
{
    LogEntered("GetBinningSequence");
    if (!apVertical || !apHorizontal || !apCount) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kBinningSequence] = {};
    const int lnResult = AskCamera(*this, kReqGetBinningSequence, kPendBinningSequence, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    memcpy(apVertical, lcReply, VX_BINNING_STEPS);
    memcpy(apHorizontal, lcReply + kSequenceHorizontal, VX_BINNING_STEPS);
    *apCount = lcReply[kSequenceCount];
    return VXRC_OK;
}

int tcVXCamera::SetSimpleBinning(int anA, int anB, float afC, float afD)
{
    LogEntered("SetSimpleBinning");
    tcRequestFrame lcFrame(kReqSetSimpleBinning, kSimpleBinningBytes);
    // The ints go out as their raw 32-bit patterns.
    lcFrame.PutU32(0, Word(anA));
    lcFrame.PutU32(4, Word(anB));
    lcFrame.PutF32(8, afC);
    lcFrame.PutF32(12, afD);
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::GetSimpleBinning(int* apA, int* apB, float* apC, float* apD)
{
    LogEntered("GetSimpleBinning");
    if (!apA || !apB || !apC || !apD) return VXRC_BAD_ARG;
    uint8_t lcReply[kSimpleBinningBytes] = {};
    const int lnResult = AskCamera(*this, kReqGetSimpleBinning, kPendSimpleBinning, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    *apA = static_cast<int>(GetU32LE(lcReply, 0));
    *apB = static_cast<int>(GetU32LE(lcReply, 4));
    *apC = WordAsFloat(GetU32LE(lcReply, 8));
    *apD = WordAsFloat(GetU32LE(lcReply, 12));
    return VXRC_OK;
}
