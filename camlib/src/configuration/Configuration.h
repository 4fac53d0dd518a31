// Configuration.h - the library's one configuration, read on first use.
#pragma once

#include "configuration/ConfigFile.h"

class tcConfiguration : public tcConfigFile
{
  public:
    // Names the configuration file; without it the file is "config.dat" in the current directory.
    static constexpr const char* kPathVariable = "CONFIGFILE_PATH";
    static constexpr const char* kDefaultFileName = "config.dat";

    explicit tcConfiguration(const std::string& acFileName);
    ~tcConfiguration() override;
};

// The library's configuration; the first call creates it (once, also when threads race) and
// reports the file's problems (ConfigErrorReport.h), and it lives until the library is unloaded.
tcConfiguration* ConfigurationPointer();
