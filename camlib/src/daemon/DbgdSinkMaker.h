// DbgdSinkMaker.h - the log sinks that the LOG command installs: ring buffers, standard output,
// files inside one log folder, and sinks named by a log URI.
#pragma once

#include "logging/LogConsumer.h"

#include <string>

// A file sink's name: letters, digits, '.', '_' and '-', not starting with '.' or '-', at most
// a file name's length. Nothing else reaches the file system.
bool IsPlainSinkName(const std::string& acName);

class tcDbgdSinkMaker
{
public:
    virtual ~tcDbgdSinkMaker() = default;
    // Each answers the new sink, or none when it cannot be made.
    virtual tcLogConsumerPtr Buffer(int anLines) = 0;
    virtual tcLogConsumerPtr StandardOutput() = 0;
    // acName is a plain sink name (checked by the caller).
    virtual tcLogConsumerPtr File(const std::string& acName) = 0;
    // A log URI of any scheme but "file".
    virtual tcLogConsumerPtr FromUri(const std::string& acUri) = 0;
};

// Makes the real sinks; files are opened inside the folder (empty: the working directory),
// appending, created when missing, never through a symbolic link and only as regular files.
class tcDbgdSinks : public tcDbgdSinkMaker
{
public:
    explicit tcDbgdSinks(std::string acFolder) : mFolder(std::move(acFolder)) {}
    tcLogConsumerPtr Buffer(int anLines) override;
    tcLogConsumerPtr StandardOutput() override;
    tcLogConsumerPtr File(const std::string& acName) override;
    tcLogConsumerPtr FromUri(const std::string& acUri) override;

private:
    std::string mFolder;
};
