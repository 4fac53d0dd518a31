// LogStream.cpp - text-line sink over a stream.
#include "sinks/LogStream.h"

#include "logging/LogLine.h"

tcLogStream::tcLogStream(std::ostream* apStream, const std::string& acParameters)
    : tcLogConsumer("Log to a stream", acParameters), mpStream(apStream)
{
}

void tcLogStream::Write(const tcLogMsg& arMsg)
{
    // A null stream, which tcLogFile passes, makes this sink discard every record.
    if (mpStream == nullptr) return;
    *mpStream << FormatLogLine(arMsg) << '\n';
    // Flushed after each line, so no line waits in the stream's buffer.
    mpStream->flush();
}
