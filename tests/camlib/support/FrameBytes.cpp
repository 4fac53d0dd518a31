// FrameBytes.cpp - frames for tests.
#include "FrameBytes.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

tmBytes MakeFrame(uint32_t anMsgId, const tmBytes& arPayload, uint8_t anSeqNo, uint8_t anIdd)
{
    // The buffer starts zero-filled, so any header byte not set below stays 0. The length field
    // holds only the payload size, cut to 16 bits by the cast.
    tmBytes lcFrame(kCamHeaderBytes + arPayload.size(), 0);
    SetCamMsgSync(lcFrame.data(), kCamSyncWord);
    SetCamMsgLength(lcFrame.data(), static_cast<uint16_t>(arPayload.size()));
    SetCamMsgSeqNo(lcFrame.data(), anSeqNo);
    SetCamMsgIdd(lcFrame.data(), anIdd);
    SetCamMsgId(lcFrame.data(), anMsgId);
    // The payload follows directly after the fixed-size header.
    std::copy(arPayload.begin(), arPayload.end(), lcFrame.begin() + kCamHeaderBytes);
    return lcFrame;
}

uint32_t FrameId(const tmBytes& arFrame)
{
    return GetCamMsgId(arFrame.data());
}

uint8_t FrameSeqNo(const tmBytes& arFrame)
{
    return GetCamMsgSeqNo(arFrame.data());
}

tmBytes FramePayload(const tmBytes& arFrame)
{
    // The frame must hold at least kCamHeaderBytes bytes. The payload is everything after them,
    // whatever the length field says.
    return tmBytes(arFrame.begin() + kCamHeaderBytes, arFrame.end());
}
