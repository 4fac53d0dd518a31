// ScopedConfiguration.cpp - configuration files written by tests.
#include "ScopedConfiguration.h"

#include "configuration/Configuration.h"

#include <stdexcept>

tcScopedConfiguration::tcScopedConfiguration()
{
    if (mFolder.Path().empty()) throw std::runtime_error("no scratch folder for the configuration");
}

tcScopedConfiguration::~tcScopedConfiguration()
{
    Load("");
}

void tcScopedConfiguration::Load(const std::string& acText)
{
    // A new name each time: the configuration reads a path it has read before only once.
    ConfigurationPointer()->Read(mFolder.WriteFile("config" + std::to_string(++mFiles) + ".dat", acText),
                                 true);
}

std::string tcScopedConfiguration::PathFor(const std::string& acName) const
{
    return mFolder.Path() + "/" + acName;
}
