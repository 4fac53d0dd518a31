// LogConsumer.h - the base of every log sink: receives one 304-byte record at a time.
#pragma once

#include "vxtypes.h"

#include <memory>
#include <mutex>
#include <ostream>
#include <string>

class tcLogConsumer
{
public:
    tcLogConsumer() = default;
    tcLogConsumer(std::string acDescription, std::string acParameters)
        : mParameters(std::move(acParameters)), mDescription(std::move(acDescription))
    {
    }
    virtual ~tcLogConsumer() = default;
    tcLogConsumer(const tcLogConsumer&) = delete;
    tcLogConsumer& operator=(const tcLogConsumer&) = delete;

    // Called under the global log lock: a consumer sees one record at a time.
    virtual void Write(const tcLogMsg& arMsg) = 0;
    virtual const char* TypeName() const = 0;
    virtual std::string Parameters() const { return mParameters; }
    // Only the buffer sink dumps anything.
    virtual void Dump(std::ostream& /*arStream*/, tcLogConsumer* /*apConsumer*/) {}

    // A sink's description may change on its own thread (a pipe that connects later).
    std::string Description() const
    {
        std::lock_guard<std::mutex> lcGuard(mDescriptionLock);
        return mDescription;
    }

protected:
    void SetDescription(std::string acDescription)
    {
        std::lock_guard<std::mutex> lcGuard(mDescriptionLock);
        mDescription = std::move(acDescription);
    }

    std::string mParameters;

private:
    mutable std::mutex mDescriptionLock;
    std::string mDescription;
};

using tcLogConsumerPtr = std::shared_ptr<tcLogConsumer>;
