// Configuration.cpp - the library's one configuration, read on first use.
#include "configuration/Configuration.h"

#include "configuration/ConfigErrorReport.h"
#include "configuration/Tokenizer.h"

#include <atomic>
#include <cstdlib>

tcConfiguration::tcConfiguration(const std::string& acFileName) : tcConfigFile(acFileName) {}

tcConfiguration::~tcConfiguration() = default;

tcConfiguration* ConfigurationPointer()
{
    // A function-local static is initialised exactly once even under concurrent first calls,
    // and destroyed when the library is unloaded. Whether the environment named the file is
    // taken before the file is read: its "!env" lines may set the variable.
    static const bool sbNamed = std::getenv(tcConfiguration::kPathVariable) != nullptr;
    static tcConfiguration sConfiguration(
        GetEnvOrDefault(tcConfiguration::kPathVariable, tcConfiguration::kDefaultFileName));
    // The problems are handed on once the instance exists, outside its construction: a status
    // callback that asks the library for anything then finds it made instead of waiting for it.
    static std::atomic<bool> sbReported{false};
    if (!sbReported.exchange(true)) ReportConfigErrors(sConfiguration, sbNamed);
    return &sConfiguration;
}
