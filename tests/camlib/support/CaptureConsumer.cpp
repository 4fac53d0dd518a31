// CaptureConsumer.cpp - log sink for tests.
#include "CaptureConsumer.h"

// mLock serializes Write with Records and Clear, so a record appended on one thread is never read
// half-written on another.
void tcCaptureConsumer::Write(const tcLogMsg& arMsg)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mRecords.push_back(arMsg);
}

std::vector<tcLogMsg> tcCaptureConsumer::Records() const
{
    // Returns a copy taken under the lock, so callers iterate it without holding mLock while new
    // records arrive.
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mRecords;
}

std::vector<std::string> tcCaptureConsumer::Texts() const
{
    std::vector<std::string> lcTexts;
    for (const tcLogMsg& lrMsg : Records()) lcTexts.emplace_back(lrMsg.Text);
    return lcTexts;
}

bool tcCaptureConsumer::Contains(const std::string& acText) const
{
    // Substring match against each record in turn, so "open" matches a record reading "port
    // opened".
    for (const std::string& lcText : Texts())
        if (lcText.find(acText) != std::string::npos) return true;
    return false;
}

void tcCaptureConsumer::Clear()
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mRecords.clear();
}
