// ConfigErrorReport.h - the configuration file's problems handed on when the library loads it: to
// the "CONFIG" logger at error level (the error ring, standard error, the logger's sink) and to
// the library-wide status callback, through which a program shows them to its operator.
#pragma once

#include <string>
#include <vector>

class tcConfigFile;

// Code and sub-code of a configuration problem at the status callback (handle -1): any code but 0
// (debug) and 1 (progress) is an error to a receiver.
constexpr int kConfigErrorCode = 2;
constexpr int kConfigErrorSubCode = 0;

// The lines of the error text to report. A configuration that was not named (none in the
// environment) and whose default file does not exist is the normal case of a setup without one:
// every lookup answers its default, and that alone is not reported.
std::vector<std::string> ConfigErrorLines(const tcConfigFile& arConfig, bool abNamed);

// Logs each line and hands it to the status callback, when one is registered.
void ReportConfigErrors(const tcConfigFile& arConfig, bool abNamed);
