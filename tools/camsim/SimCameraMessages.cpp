// SimCameraMessages.cpp - messages the camera sends on its own: error messages, user-defined
// messages, arbitrary frames, 8-bit images and stray bytes.
#include "SimCamera.h"

#include "SimMsgIds.h"

#include "frame/CamMsgHeader.h"

#include <algorithm>

namespace
{
// The text comes after the code byte at 0 and the sub-code byte at 1.
constexpr size_t kErrorTextOffset = 2;
// Ids above the 24-bit field mask are refused before anything is sent.
constexpr uint32_t kLargestMsgId = kCamField24Mask;
// Stray bytes cycle through these: sync bytes among them, but never 0x50 followed by 0xFA.
constexpr uint8_t kStrayPattern[] = {0xA5, 0x50, 0x00, 0xFA, 0x50, 0x50, 0x3C};
} // namespace

void tcSimCamera::SendErrorMessage(uint8_t anCode, uint8_t anSubCode, const std::string& acText,
                                   bool abTerminated)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        QueueErrorMessage(anCode, anSubCode, acText, abTerminated);
    }
    Flush();
}

void tcSimCamera::QueueErrorMessage(uint8_t anCode, uint8_t anSubCode, const std::string& acText,
                                    bool abTerminated)
{
    const size_t lnTerminator = abTerminated ? 1 : 0;
    // The text is cut so that code, sub-code, text and any NUL fit one payload. With the
    // terminator, at most kCamMaxPayloadBytes - 3 text bytes go out.
    const size_t lnTextBytes = std::min(acText.size(), kCamMaxPayloadBytes - kErrorTextOffset - lnTerminator);
    tsSimFrame lcMessage(kSimErrorMessage, kErrorTextOffset + lnTextBytes + lnTerminator);
    lcMessage.PutU8(0, anCode);
    lcMessage.PutU8(1, anSubCode);
    lcMessage.PutBytes(kErrorTextOffset, acText.data(), lnTextBytes); // the NUL is already there
    mOutput.Send(lcMessage);
}

bool tcSimCamera::SendUserDefined(uint32_t anMsgId, const std::vector<uint8_t>& arPayload)
{
    // The payload is checked against kCamMaxPayloadBytes here, while SendFrame itself checks
    // kSimMaxFramePayloadBytes.
    if (anMsgId < kSimFirstUserDefinedId || arPayload.size() > static_cast<size_t>(kCamMaxPayloadBytes))
        return false;
    return SendFrame(anMsgId, arPayload);
}

bool tcSimCamera::SendFrame(uint32_t anMsgId, const std::vector<uint8_t>& arPayload)
{
    // Checks happen before locking; a refused frame queues nothing and returns false.
    if (anMsgId > kLargestMsgId || arPayload.size() > kSimMaxFramePayloadBytes) return false;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        tsSimFrame lcFrame(anMsgId, 0);
        lcFrame.Payload = arPayload;
        mOutput.Send(lcFrame);
    }
    Flush();
    return true;
}

bool tcSimCamera::Stream8BitImage()
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // Built from the stored area with the current state, independent of any running read and
        // its image numbering.
        const tsSimImageShape lcShape = MakeSimAreaShape(teSimImageKind::Area8, mState.StoredArea, mState);
        const std::vector<tsSimFrame> lcPackets = BuildSimImagePackets(
            lcShape, 1, true, mFaults.Image, SimSensorRows(mState), SimSensorCols(mState), *mpSensor);
        // An empty area yields no packets; the guard unlocks and nothing was queued, so no Flush
        // is needed.
        if (lcPackets.empty()) return false;
        SendImagePackets(lcPackets, lcPackets.size());
    }
    Flush();
    return true;
}

void tcSimCamera::SendStrayBytes(size_t anCount)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // The index wraps with i % sizeof kStrayPattern, so the eighth byte starts the pattern
        // again; each byte goes out as raw bytes, outside any frame.
        for (size_t i = 0; i < anCount; ++i)
            mOutput.SendRaw(&kStrayPattern[i % sizeof kStrayPattern], 1);
    }
    Flush();
}
