// LogBuffer.cpp - in-memory ring of log records.
#include "sinks/LogBuffer.h"

#include "logging/LogLine.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Keeps the slot count in 1..kMaxLines, so Write's modulo never divides by zero. For example, 0
// becomes 1 and 250000 becomes 100000.
int ClampLines(int anLines)
{
    return std::min(std::max(anLines, 1), tcLogBuffer::kMaxLines);
}
} // namespace

tcLogBuffer::tcLogBuffer(int anLines)
    : tcLogConsumer(std::to_string(ClampLines(anLines)) + " Line Buffer",
                    "," + std::to_string(ClampLines(anLines)))
{
    // Zeroed slots have time 0, which Dump treats as empty, so a new buffer dumps nothing.
    tcLogMsg lsEmpty;
    memset(&lsEmpty, 0, sizeof lsEmpty);
    mSlots.assign(static_cast<size_t>(ClampLines(anLines)), lsEmpty);
}

void tcLogBuffer::Write(const tcLogMsg& arMsg)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mSlots[mPosition] = arMsg;
    // After the last slot the position wraps to slot 0, so each new record overwrites the oldest
    // one.
    mPosition = (mPosition + 1) % mSlots.size();
}

void tcLogBuffer::Dump(std::ostream& arStream, tcLogConsumer* apConsumer)
{
    for (size_t lnSlot = 0; lnSlot < mSlots.size(); ++lnSlot)
    {
        tcLogMsg lsMsg;
        {
            std::lock_guard<std::mutex> lcGuard(mLock);
            // Each slot is copied under the lock on its own, so Write can run between slots while
            // a dump is in progress.
            lsMsg = mSlots[lnSlot];
        }
        // Written outside the lock: the target may be slow, and must never wait on this buffer.
        if (lsMsg.Time == 0) continue;
        if (apConsumer != nullptr)
            apConsumer->Write(lsMsg);
        else
            arStream << FormatLogLine(lsMsg) << '\n';
    }
    arStream.flush();
}
