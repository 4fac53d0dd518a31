// LogStream.h - writes each record as one text line to an output stream.
#pragma once

#include "logging/LogConsumer.h"

#include <ostream>

class tcLogStream : public tcLogConsumer
{
public:
    // acParameters: ",cout" for the standard output sink.
    explicit tcLogStream(std::ostream* apStream, const std::string& acParameters = ",cout");
    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "STREAM"; }

protected:
    std::ostream* mpStream;
};
