// SimCameraClock.cpp - the camera's clock: images, heartbeats, keep-alives and delayed replies as
// their times come.
#include "SimCamera.h"

#include "SimCoolingStep.h"
#include "SimHeartbeatProgramme.h"
#include "SimMsgIds.h"
#include "SimPacing.h"

#include <algorithm>
#include <limits>

namespace
{
// Due time that stands for no pending event; NextEventMs returns it when nothing is scheduled, so
// the loop in Advance stops for any smaller target.
constexpr uint64_t kNoEventMs = std::numeric_limits<uint64_t>::max();

// Heartbeat payload.
constexpr size_t kHeartbeatBytes = sizeof(tsHeartBeatData);
constexpr size_t kHbErrorOffset = 0;
constexpr size_t kHbFlagsOffset = 1;
constexpr size_t kHbBoardTempOffset = 2;
constexpr size_t kHbCcdTempOffset = 4;
constexpr size_t kHbOffsetOffset = 6;
constexpr size_t kHbSubstrateOffset = 8;
constexpr size_t kHbMeanOffset = 10;
constexpr size_t kHbCoolingUsedOffset = 12;
// The exposure-remaining field starts at 16 because the cooling drive before it is a 4-byte float
// at 12.
constexpr size_t kHbExposureRemainingOffset = 16;
constexpr uint8_t kHbFlagCoolingOn = 0x01;
// Only bits 0x01 and 0x04 are set here; the other flag bits always go out as zero.
constexpr uint8_t kHbFlagExposing = 0x04;
} // namespace

uint64_t tcSimCamera::NowMs() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mnNowMs;
}

void tcSimCamera::Advance(uint32_t anElapsedMs)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // The target is kept in 64 bits, so adding a 32-bit step to a clock already past 2^32 ms
        // does not wrap.
        const uint64_t lnTarget = mnNowMs + anElapsedMs;
        // A read without a capture cycle never appears in NextEventMs, so each Advance call sends
        // exactly one image here, at the old time, before any timed event runs.
        if (ReadSendsImages() && SimPaceOf(mState).CycleMs == 0) SendNextImage();
        // Runs events in time order until the next one lies beyond the target. Events due exactly
        // at the target still run. For example, with now 100, an advance of 50 and a heartbeat
        // period of 20 next due at 110, beats go out at 110, 130 and 150, and the next is due at
        // 170.
        for (uint64_t lnNext = NextEventMs(); lnNext <= lnTarget; lnNext = NextEventMs())
        {
            // The max keeps the clock from going backwards when an event was already overdue
            // before this call.
            mnNowMs = std::max(mnNowMs, lnNext);
            RunDueEvents();
        }
        // The clock ends on the target even when no event fell due, so the next call starts from
        // there.
        mnNowMs = lnTarget;
    }
    // Flush runs after the lock is released, because the callback runs unlocked and may call back
    // into the camera.
    Flush();
}

uint64_t tcSimCamera::NextEventMs() const
{
    uint64_t lnNext = kNoEventMs;
    uint64_t lnDelayed = 0;
    if (mOutput.NextDelayedDue(lnDelayed)) lnNext = lnDelayed;
    // Only paced reads (cycle > 0) are scheduled here; a read that is holding packets drops out of
    // the schedule until they are released.
    if (ReadSendsImages() && SimPaceOf(mState).CycleMs > 0) lnNext = std::min(lnNext, mStream.NextDueMs());
    // A heartbeat period of 0 turns heartbeats off.
    if (mState.HeartbeatPeriodMs > 0) lnNext = std::min(lnNext, mnNextHeartbeatMs);
    if (mnKeepAlivesLeft > 0) lnNext = std::min(lnNext, mnNextKeepAliveMs);
    return lnNext;
}

// Every event due now; each moves its own due time on, so the clock loop always progresses.
void tcSimCamera::RunDueEvents()
{
    // Delayed replies are released first, so at a shared due time they precede images, beats and
    // keep-alives in the output.
    mOutput.ReleaseDue(mnNowMs);
    if (ReadSendsImages() && SimPaceOf(mState).CycleMs > 0 && mStream.NextDueMs() <= mnNowMs) SendNextImage();
    if (mState.HeartbeatPeriodMs > 0 && mnNextHeartbeatMs <= mnNowMs)
    {
        SendHeartbeat();
        // Counting from the later of the due time and now means a heartbeat that fell behind is
        // not sent again in a burst. For example, due at 100 and run at 130 with a period of 20,
        // the next beat is due at 150.
        mnNextHeartbeatMs = std::max(mnNextHeartbeatMs, mnNowMs) + mState.HeartbeatPeriodMs;
    }
    if (mnKeepAlivesLeft > 0 && mnNextKeepAliveMs <= mnNowMs)
    {
        mOutput.Send(tsSimFrame(kSimKeepAlive, 0));
        // Once the count reaches 0, keep-alives leave the schedule in NextEventMs.
        --mnKeepAlivesLeft;
        mnNextKeepAliveMs = std::max(mnNextKeepAliveMs, mnNowMs) + mnKeepAlivePeriodMs;
    }
}

void tcSimCamera::SendNextImage()
{
    // The next cycle takes the exposure and interval set by now.
    const tsSimImageTurn lcTurn = mStream.TakeImage(mnNowMs, SimPaceOf(mState).CycleMs);
    // The hold may keep the tail of the packets; the unlimited count sends everything it lets
    // pass.
    SendImagePackets(mHold.Pass(BuildSimImagePackets(mStream.Shape(), lcTurn.ImageNo, lcTurn.LastImage,
                                                     mFaults.Image, SimSensorRows(mState),
                                                     SimSensorCols(mState), *mpSensor)),
                     std::numeric_limits<size_t>::max());
}

void tcSimCamera::SendImagePackets(const std::vector<tsSimFrame>& arPackets, size_t anLimit)
{
    // anLimit caps the number sent from the front of the list.
    const size_t lnCount = std::min(arPackets.size(), anLimit);
    for (size_t i = 0; i < lnCount; ++i)
        mOutput.Send(arPackets[i]);
}

void tcSimCamera::SendHeartbeat()
{
    // The programme and cooling steps run first, so this beat reports the readings of its own
    // tick.
    StepSimHeartbeatProgramme(mState);
    StepSimCooling(mState);
    const tsSimHeartbeatReadings& lrReadings = mState.Heartbeat;
    // Sensor temperature and cooler drive come from the sensor object, so each kind of sensor
    // reports its own.
    const tsSimCoolingReading lcCooling = mpSensor->Cooling(mState);
    const tsSimExposureStatus lcExposure =
        SimExposureStatus(SimPaceOf(mState), mStream.Active(), mStream.NextDueMs(), mnNowMs);
    uint8_t lnFlags = 0;
    if (mState.CoolingOn != 0) lnFlags |= kHbFlagCoolingOn;
    if (lcExposure.Exposing) lnFlags |= kHbFlagExposing;

    tsSimFrame lcBeat(kSimHeartbeat, kHeartbeatBytes);
    lcBeat.PutU8(kHbErrorOffset, lrReadings.ErrorByte);
    lcBeat.PutU8(kHbFlagsOffset, lnFlags);
    // The cast keeps the low 16 bits, so a negative reading would go out in two's complement; for
    // example, -250 becomes 0xFF06.
    lcBeat.PutU16(kHbBoardTempOffset, static_cast<uint16_t>(lrReadings.BoardTempTenths));
    lcBeat.PutU16(kHbCcdTempOffset, static_cast<uint16_t>(lcCooling.SensorTempTenths));
    lcBeat.PutU16(kHbOffsetOffset, mState.Offset);
    lcBeat.PutU16(kHbSubstrateOffset, lrReadings.SubstrateSetting);
    lcBeat.PutU16(kHbMeanOffset, lrReadings.ComputedMean);
    lcBeat.PutF32(kHbCoolingUsedOffset, lcCooling.CoolerDrive);
    lcBeat.PutU32(kHbExposureRemainingOffset, lcExposure.RemainingMs);
    mOutput.Send(lcBeat);
}
