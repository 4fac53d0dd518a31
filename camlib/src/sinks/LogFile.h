// LogFile.h - writes each record as one text line, appended to a file it owns.
#pragma once

#include "sinks/LogStream.h"

#include <string>

class tcLogFile : public tcLogStream
{
  public:
    // Created with this mode when missing (before the umask): other users get nothing.
    static constexpr unsigned kCreateMode = 0640;

    // Opens the file for appending; when it cannot be opened the sink writes nothing and its
    // parameters read ",Error - No file".
    explicit tcLogFile(const std::string& acPath);
    // Takes over a descriptor already opened for appending (the debug daemon opens its files
    // inside its log folder itself); acPath names it in the description.
    tcLogFile(int anFd, const std::string& acPath);
    ~tcLogFile() override;

    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "FILE"; }

    bool IsOpen() const { return mFd >= 0; }

  private:
    // A plain descriptor opened with O_APPEND: each line lands whole at the end, even when
    // other programs or sinks append to the same file.
    int mFd = -1;
};
