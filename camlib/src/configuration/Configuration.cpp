// Configuration.cpp - the library's one configuration, read on first use.
#include "configuration/Configuration.h"

#include "configuration/Tokenizer.h"

tcConfiguration::tcConfiguration(const std::string& acFileName) : tcConfigFile(acFileName) {}

tcConfiguration::~tcConfiguration() = default;

tcConfiguration* ConfigurationPointer()
{
    // A function-local static is initialised exactly once even under concurrent first calls,
    // and destroyed when the library is unloaded.
    static tcConfiguration sConfiguration(
        GetEnvOrDefault(tcConfiguration::kPathVariable, tcConfiguration::kDefaultFileName));
    return &sConfiguration;
}
