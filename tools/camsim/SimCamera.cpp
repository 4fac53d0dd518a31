// SimCamera.cpp - receiving: framing, recording and answering requests, and starting and stopping
// image reads and keep-alives.
#include "SimCamera.h"

#include "SimCcdSensor.h"
#include "SimCmvSensor.h"
#include "SimRegionShape.h"
#include "SimMsgIds.h"
#include "SimPacing.h"
#include "SimReplies.h"
#include "SimRequestShape.h"
#include "SimSetters.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <algorithm>
#include <climits>

namespace
{
// Area read payload.
constexpr size_t kAreaStartRowOffset = 0;
// The area payload holds 16-bit fields at 2-byte steps: start row, start column, rows, columns,
// then the frame count.
constexpr size_t kAreaStartColOffset = 2;
constexpr size_t kAreaRowsOffset = 4;
constexpr size_t kAreaColsOffset = 6;
constexpr size_t kAreaFramesOffset = 8;
// Binned and mask-binned read payloads start with the frame count.
constexpr size_t kBinnedFramesOffset = 0;
// Keep-alive request: count, then period.
constexpr size_t kNoOpsCountOffset = 0;
// The 32-bit count occupies bytes 0 to 3, so the period follows at 4.
constexpr size_t kNoOpsPeriodOffset = 4;
// Loopback request: replies wanted first.
constexpr size_t kLoopbackRepliesOffset = 0;
// Register requests: the address, then (writes) the value.
constexpr size_t kRegisterAddressOffset = 0;
constexpr size_t kRegisterValueOffset = 4;
constexpr size_t kRegisterReplyBytes = 4;
} // namespace

// The sensor comes from the config when one is given, else from its model. The first heartbeat
// falls due at HeartbeatPeriodMs on the camera's clock.
tcSimCamera::tcSimCamera(const tsSimCameraConfig& arConfig)
    : mParser(nullptr, kCamReceiveBufferBytes, false),
      mpSensor(arConfig.Sensor ? arConfig.Sensor : SimSensorForModel(arConfig.Model)), mState(MakeSimState(arConfig))
{
    mParser.SetCallback(&tcSimCamera::OnParsedFrame, this);
    mnNextHeartbeatMs = mState.HeartbeatPeriodMs;
    // Seeding from the faults' seed makes the random chunking repeat from run to run. SetFaults
    // seeds again for the same reason.
    mChunkRandom.seed(mFaults.ChunkSeed);
}

tcSimCamera::~tcSimCamera() = default;

// Null data is ignored. Parse takes an int length, so larger inputs are fed in chunks of at most
// INT_MAX bytes, all under the lock.
void tcSimCamera::Receive(const void* apData, size_t anBytes)
{
    if (apData == nullptr) return;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        const uint8_t* lpData = static_cast<const uint8_t*>(apData);
        while (anBytes > 0)
        {
            const size_t lnChunk = std::min<size_t>(anBytes, INT_MAX);
            mParser.Parse(lpData, static_cast<int>(lnChunk));
            lpData += lnChunk;
            anBytes -= lnChunk;
        }
    }
    // Flush is called only after the lock is released.
    Flush();
}

// apUser is the camera registered in the constructor, so this static callback can forward to the
// member function.
void tcSimCamera::OnParsedFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser)
{
    (void)anChecksum; // checksums are off on this link
    static_cast<tcSimCamera*>(apUser)->OnFrame(anCode, static_cast<const uint8_t*>(apFrame), anFrameLength);
}

// Input shorter than a header is dropped. An oversize frame is recorded with its header fields but
// an empty payload, and it is never well-formed.
void tcSimCamera::OnFrame(int anCode, const uint8_t* apFrame, int anFrameLength)
{
    // A good frame, or a header whose length no frame can hold (kept to show what was sent).
    if ((anCode != PARSER_FRAME_OK && anCode != PARSER_OVERSIZE) || anFrameLength < kCamHeaderBytes) return;
    tsSimReceivedFrame lcFrame;
    lcFrame.MsgId = GetCamMsgId(apFrame);
    lcFrame.SeqNo = GetCamMsgSeqNo(apFrame);
    lcFrame.Idd = GetCamMsgIdd(apFrame);
    lcFrame.LengthField = GetCamMsgLength(apFrame);
    if (anCode == PARSER_FRAME_OK) lcFrame.Payload.assign(apFrame + kCamHeaderBytes, apFrame + anFrameLength);
    lcFrame.WellFormed =
        anCode == PARSER_FRAME_OK && lcFrame.Idd == kCamIdd &&
        IsSimRequestShapeValid(lcFrame.MsgId, lcFrame.Payload.data(), lcFrame.Payload.size());
    Record(lcFrame);
    // A camera cannot act on a request it cannot read; a malformed one is only recorded.
    if (lcFrame.WellFormed) HandleRequest(lcFrame.MsgId, lcFrame.Payload.data(), lcFrame.Payload.size());
}

// The record is bounded: once kSimMaxRecordedFrames are held, the oldest frame is dropped for each
// new one.
void tcSimCamera::Record(const tsSimReceivedFrame& arFrame)
{
    if (mcReceived.size() >= kSimMaxRecordedFrames) mcReceived.pop_front();
    mcReceived.push_back(arFrame);
}

// Reads, abort, keep-alives, loopback and register requests are handled here and return. Every
// other request goes to the setters and then gets a reply if one is built for it.
void tcSimCamera::HandleRequest(uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes)
{
    switch (anMsgId)
    {
    case kSimReadCcdArea:
        StartAreaRead(apPayload);
        return;
    case kSimReadCcdBinned:
    case kSimReadCcdMaskBinned:
        // Both binned kinds start with the frame count, so they share one path.
        StartBinnedRead(GetU16LE(apPayload, kBinnedFramesOffset));
        return;
    case kSimAbortRead:
        AbortRead();
        return;
    case kSimEnableNoOps:
        EnableKeepAlives(GetU32LE(apPayload, kNoOpsCountOffset), GetU32LE(apPayload, kNoOpsPeriodOffset));
        return;
    case kSimLoopback:
        AnswerLoopback(apPayload, anPayloadBytes);
        return;
    case kSimWrite32Data:
        mpSensor->WriteRegister(mState, GetU32LE(apPayload, kRegisterAddressOffset),
                                GetU32LE(apPayload, kRegisterValueOffset));
        return;
    case kSimRead32Data:
        ReadRegister(GetU32LE(apPayload, kRegisterAddressOffset));
        return;
    default:
        break;
    }
    ApplySimSetter(mState, anMsgId, apPayload, anPayloadBytes);
    // The pattern generator switches at once, also in the middle of a continuous read.
    if (anMsgId == kSimSetTestPattern) mStream.ChangeTestPattern(SimTestPatternOf(mState));
    tsSimFrame lcReply;
    if (BuildSimReply(mState, anMsgId, apPayload, anPayloadBytes, lcReply))
        mOutput.SendReply(lcReply, anMsgId, mnNowMs);
}

// When two or more regions are set, their stacked bands replace the requested area and the
// sensor's shaping is skipped. The payload then supplies only the frame count.
void tcSimCamera::StartAreaRead(const uint8_t* apPayload)
{
    const tsSimArea lcArea{GetU16LE(apPayload, kAreaStartRowOffset), GetU16LE(apPayload, kAreaStartColOffset),
                           GetU16LE(apPayload, kAreaRowsOffset), GetU16LE(apPayload, kAreaColsOffset)};
    // Two or more regions of interest: their bands, stacked.
    const std::optional<tsSimImageShape> lcBands = MakeSimRegionShape(teSimImageKind::Area16, mState);
    tsSimImageShape lcShape = lcBands ? *lcBands : MakeSimAreaShape(teSimImageKind::Area16, lcArea, mState);
    // The sensor may bin the area, or refuse it: then the camera says so and the running read goes on.
    if (!lcBands && !mpSensor->ShapeAreaRead(mState, lcShape))
    {
        QueueErrorMessage(kSimAreaRefusedErrorCode, 0, kSimAreaRefusedErrorText, true);
        return;
    }
    mHold.Discard(); // the new read replaces the one whose packets were kept
    mStream.Start(lcShape, GetU16LE(apPayload, kAreaFramesOffset), mnNowMs, SimPaceOf(mState).CycleMs);
}

void tcSimCamera::StartBinnedRead(uint16_t anFrames)
{
    mHold.Discard();
    mStream.Start(MakeSimBinnedShape(mState), anFrames, mnNowMs, SimPaceOf(mState).CycleMs);
}

// With the fault set, up to PacketsAfterAbort packets of the current image are sent before the
// read stops, as from a camera still reading out.
void tcSimCamera::AbortRead()
{
    if (mStream.Active() && mFaults.PacketsAfterAbort > 0)
    {
        const tsSimImageTurn lcTurn = mStream.PeekImage();
        SendImagePackets(BuildSimImagePackets(mStream.Shape(), lcTurn.ImageNo, false, mFaults.Image,
                                              SimSensorRows(mState), SimSensorCols(mState), *mpSensor),
                         mFaults.PacketsAfterAbort);
    }
    mStream.Abort();
    mHold.Discard(); // an aborted camera stops reading the image out
}

// For example, a count of 5 with period 0 leaves no keep-alives. A count of 5 with a period of 200
// at time 1000 makes the first due at 1200.
void tcSimCamera::EnableKeepAlives(uint32_t anCount, uint32_t anPeriodMs)
{
    // A new request replaces the running series; count or period 0 stops it.
    mnKeepAlivesLeft = anPeriodMs == 0 ? 0 : anCount;
    mnKeepAlivePeriodMs = anPeriodMs;
    mnNextKeepAliveMs = mnNowMs + anPeriodMs;
}

// The count is the first 16 bits of the payload, and 0 sends nothing. A count of 3 sends three
// identical echoes, each carrying the count field too.
void tcSimCamera::AnswerLoopback(const uint8_t* apPayload, size_t anPayloadBytes)
{
    // Each reply echoes the request's payload.
    tsSimFrame lcEcho(kSimLoopbackReply, anPayloadBytes);
    lcEcho.PutBytes(0, apPayload, anPayloadBytes);
    const uint16_t lnReplies = GetU16LE(apPayload, kLoopbackRepliesOffset);
    for (uint16_t i = 0; i < lnReplies; ++i)
        mOutput.SendReply(lcEcho, kSimLoopback, mnNowMs);
}

// The value comes from the sensor's register model and is sent as a single 4-byte reply.
void tcSimCamera::ReadRegister(uint32_t anAddress)
{
    tsSimFrame lcReply(kSimRead32Reply, kRegisterReplyBytes);
    lcReply.PutU32(0, mpSensor->ReadRegister(mState, anAddress));
    mOutput.SendReply(lcReply, kSimRead32Data, mnNowMs);
}

// Returns a copy taken under the lock, so the caller can read it while the camera keeps receiving.
std::vector<tsSimReceivedFrame> tcSimCamera::ReceivedFrames() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return std::vector<tsSimReceivedFrame>(mcReceived.begin(), mcReceived.end());
}

size_t tcSimCamera::ReceivedCount(uint32_t anMsgId) const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return static_cast<size_t>(std::count_if(mcReceived.begin(), mcReceived.end(),
                                             [anMsgId](const tsSimReceivedFrame& arFrame)
                                             { return arFrame.MsgId == anMsgId; }));
}

void tcSimCamera::ClearReceived()
{
    std::lock_guard<std::mutex> lLock(mLock);
    mcReceived.clear();
}

tsSimState tcSimCamera::State() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mState;
}

// The change runs under the camera's lock, so it must not call the camera's own locking methods.
// If it changes the heartbeat period, the next heartbeat is rescheduled from now: 1000 to 250 at
// time 3100 gives 3350.
void tcSimCamera::UpdateState(const std::function<void(tsSimState&)>& afChange)
{
    std::lock_guard<std::mutex> lLock(mLock);
    const uint32_t lnHeartbeatPeriod = mState.HeartbeatPeriodMs;
    afChange(mState);
    if (mState.HeartbeatPeriodMs != lnHeartbeatPeriod) mnNextHeartbeatMs = mnNowMs + mState.HeartbeatPeriodMs;
}

tsSimFaults tcSimCamera::Faults() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mFaults;
}

// Faults are replaced as a whole, and the chunk generator restarts from their seed.
void tcSimCamera::SetFaults(const tsSimFaults& arFaults)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mFaults = arFaults;
    mChunkRandom.seed(mFaults.ChunkSeed);
}

void tcSimCamera::AddReplyFault(const tsSimReplyFault& arFault)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mOutput.AddReplyFault(arFault);
}

void tcSimCamera::ClearReplyFaults()
{
    std::lock_guard<std::mutex> lLock(mLock);
    mOutput.ClearReplyFaults();
}

bool tcSimCamera::StreamActive() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mStream.Active();
}

uint32_t tcSimCamera::KeepAlivesLeft() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mnKeepAlivesLeft;
}
