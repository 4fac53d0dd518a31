// ConcurrentSenders.h - frames that show when they are mixed up, sent from several threads at once
// through one camera, for the transports' concurrency tests.
#pragma once

#include "camera/RequestFrame.h"

#include <cstdint>

class tcVXCamera;

// The id of the first sender's frames; an id no request uses.
constexpr uint32_t kMsgFirstSender = 0xC0;

// Every payload byte carries the low byte of the frame's id, so a frame mixed with another shows.
tcRequestFrame PatternFrame(uint32_t anMsgId, int anPayloadBytes);

// The payload size sender anThread uses for each of its frames.
int SenderPayloadBytes(int anThread);

// anThreads threads each send anFramesPerThread pattern frames with id anFirstMsgId + thread and
// SenderPayloadBytes(thread) bytes of payload; answers how many sends failed.
int SendFromThreads(tcVXCamera& arCamera, int anThreads, int anFramesPerThread, uint32_t anFirstMsgId);
