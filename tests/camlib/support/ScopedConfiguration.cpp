// ScopedConfiguration.cpp - configuration files written by tests.
#include "ScopedConfiguration.h"

#include "configuration/Configuration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

tcScopedConfiguration::tcScopedConfiguration()
{
    std::string lcTemplate = (fs::temp_directory_path() / "vxserialXXXXXX").string();
    if (::mkdtemp(lcTemplate.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mDir = lcTemplate;
}

tcScopedConfiguration::~tcScopedConfiguration()
{
    Load("");
    std::error_code lcIgnored;
    fs::remove_all(mDir, lcIgnored);
}

void tcScopedConfiguration::Load(const std::string& acText)
{
    // A new name each time: the configuration reads a path it has read before only once.
    const std::string lcPath = PathFor("config" + std::to_string(++mFiles) + ".dat");
    {
        std::ofstream lcFile(lcPath, std::ios::binary);
        lcFile << acText;
    }
    ConfigurationPointer()->Read(lcPath, true);
}

std::string tcScopedConfiguration::PathFor(const std::string& acName) const
{
    return mDir + "/" + acName;
}
