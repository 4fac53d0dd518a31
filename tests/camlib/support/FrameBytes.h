// FrameBytes.h - building and reading whole frames in tests.
#pragma once

#include <cstdint>
#include <vector>

using tmBytes = std::vector<uint8_t>;

// A frame as a camera sends it: sync, length, sequence number, interface version 3, id, payload.
tmBytes MakeFrame(uint32_t anMsgId, const tmBytes& arPayload, uint8_t anSeqNo = 0, uint8_t anIdd = 3);
uint32_t FrameId(const tmBytes& arFrame);
uint8_t FrameSeqNo(const tmBytes& arFrame);
tmBytes FramePayload(const tmBytes& arFrame);
