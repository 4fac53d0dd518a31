// CaptureConsumer.h - a log sink for tests that keeps every record it receives.
#pragma once

#include "logging/LogConsumer.h"

#include <mutex>
#include <string>
#include <vector>

class tcCaptureConsumer : public tcLogConsumer
{
public:
    tcCaptureConsumer() : tcLogConsumer("capture", "") {}
    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "CAPTURE"; }

    std::vector<tcLogMsg> Records() const;
    // The texts of the records, in order.
    std::vector<std::string> Texts() const;
    bool Contains(const std::string& acText) const;
    void Clear();

private:
    mutable std::mutex mLock;
    std::vector<tcLogMsg> mRecords;
};
