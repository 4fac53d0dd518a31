// CannedReplies.cpp - canned camera answers for request tests.
#include "CannedReplies.h"

#include "PayloadBuilder.h"
#include "frame/ByteOrder.h"

namespace
{
// One fixed answer: the request id it matches, the reply id it sends, and how many zero bytes its
// payload holds.
struct tsCanned
{
    uint32_t Request;
    uint32_t Reply;
    size_t Bytes;
};

// Searched in order before the switch; a matching request gets a single reply frame of zero bytes.
constexpr tsCanned kFixed[] = {
    {0x11, 0x60, 4},  {0x30, 0x60, 4},  {0x16, 0x8C, 16}, {0x18, 0x8B, 4},  {0x19, 0x8A, 258},
    {0x1B, 0x89, 4},  {0x29, 0x83, 36}, {0x2B, 0x84, 24}, {0x2D, 0x85, 12}, {0x2F, 0x86, 8},
    {0x31, 0x61, 4},  {0x38, 0x70, 4},  {0x3B, 0x6A, 0},  {0x3E, 0x73, 8},  {0x41, 0x76, 22},
    {0x47, 0x79, 12}, {0x4B, 0x7A, 16}, {0x4E, 0x7B, 4},  {0x52, 0x7C, 8},  {0x55, 0x7D, 4356},
    {0x57, 0x7E, 4},  {0x59, 0x7F, 4},  {0x5F, 0x87, 12},
};
constexpr size_t kParameterReplyData = 16;
} // namespace

// The lambda copies arSensor, so the responder does not refer to the caller's record after this
// returns.
tcLoopCamera::tfResponder CannedResponder(const TVXCameraHardware& arSensor)
{
    return [arSensor](const tmBytes& arFrame) -> std::vector<tmBytes>
    {
        const uint32_t lnId = FrameId(arFrame);
        const tmBytes lcRequest = FramePayload(arFrame);
        for (const tsCanned& lrCanned : kFixed)
            if (lrCanned.Request == lnId) return {MakeFrame(lrCanned.Reply, tmBytes(lrCanned.Bytes, 0))};
        switch (lnId)
        {
        case 0x34:
            // The reply payload is the raw bytes of the copied sensor record.
            return {MakeFrame(0x64, tcPayload().Bytes(&arSensor, sizeof arSensor))};
        case 0x14: // parameter: the id, status 0, 16 data bytes
            // The id is the first four request payload bytes read little-endian, followed by a
            // zero status and 16 zero bytes.
            return {MakeFrame(0x8D,
                              tcPayload().U32(GetU32LE(lcRequest.data())).S32(0).Zeros(kParameterReplyData))};
        case 0x33:
            return {MakeFrame(0x63, tmBytes(arSensor.NumRows, 0))};
        case 0x5A:
            return {MakeFrame(0x80, tmBytes(arSensor.NumCols, 0))};
        case 0x44:
            return {MakeFrame(0x77, tmBytes(520, 0))};
        case 0x3F:
        {
            // One echo for each reply asked for.
            const int lnReplies = GetU16LE(lcRequest.data(), 0);
            return std::vector<tmBytes>(static_cast<size_t>(lnReplies), MakeFrame(0x74, lcRequest));
        }
        default:
            // Any other id gets no reply at all.
            return {};
        }
    };
}

// Initialize runs against the canned replies; ClearWritten then drops its frames so a test sees
// only what it writes afterwards.
bool InitializeWithSensor(tcLoopCamera& arCamera, const TVXCameraHardware& arSensor)
{
    arCamera.SetResponder(CannedResponder(arSensor));
    const bool lbOk = arCamera.Initialize() == VXRC_OK;
    arCamera.ClearWritten();
    return lbOk;
}

// An id present in acReplies gets its listed frames, an empty list meaning no reply; every other
// id falls back to the canned answers.
tcLoopCamera::tfResponder OverrideResponder(const TVXCameraHardware& arSensor,
                                            std::map<uint32_t, std::vector<tmBytes>> acReplies)
{
    tcLoopCamera::tfResponder lfCanned = CannedResponder(arSensor);
    return [lfCanned, acReplies](const tmBytes& arFrame) -> std::vector<tmBytes>
    {
        const auto lcAt = acReplies.find(FrameId(arFrame));
        if (lcAt != acReplies.end()) return lcAt->second;
        return lfCanned(arFrame);
    };
}
