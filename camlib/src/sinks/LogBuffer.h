// LogBuffer.h - keeps the last n records in memory, for a later dump.
#pragma once

#include "logging/LogConsumer.h"

#include <mutex>
#include <vector>

class tcLogBuffer : public tcLogConsumer
{
  public:
    // Bounds the slot count, so a mistyped URI cannot exhaust memory (100000 slots are about 30 MB).
    static constexpr int kMaxLines = 100000;

    // anLines is clamped to 1..kMaxLines.
    explicit tcLogBuffer(int anLines);

    // Copies the record into the slot at the write position, which then moves on (wrapping).
    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "BUFFER"; }
    // Slots 0..n-1 in slot order, skipping empty ones (time 0): to the consumer when given,
    // else as text lines to the stream.
    void Dump(std::ostream& arStream, tcLogConsumer* apConsumer) override;

    int Lines() const { return static_cast<int>(mSlots.size()); }

  private:
    // Dump runs on the debug daemon's thread, while writes arrive under the global log lock.
    std::mutex mLock;
    std::vector<tcLogMsg> mSlots;
    size_t mPosition = 0;
};
