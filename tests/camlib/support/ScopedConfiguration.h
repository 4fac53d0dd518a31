// ScopedConfiguration.h - points the library's one configuration at files a test writes, and
// leaves it empty again at the end. Not for use while library threads read the configuration.
#pragma once

#include "ScratchFolder.h"

#include <string>

class tcScopedConfiguration
{
public:
    tcScopedConfiguration();
    // Reads an empty file, so no entry of the test stays behind, and removes the files.
    ~tcScopedConfiguration();
    tcScopedConfiguration(const tcScopedConfiguration&) = delete;
    tcScopedConfiguration& operator=(const tcScopedConfiguration&) = delete;

    // Writes the text to a new file and makes its entries the configuration's (earlier entries go).
    void Load(const std::string& acText);
    // A path inside the test's folder where nothing exists yet.
    std::string PathFor(const std::string& acName) const;

private:
    tcScratchFolder mFolder;
    int mFiles = 0;
};
