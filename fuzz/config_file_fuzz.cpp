// config_file_fuzz.cpp - feeds the library's configuration file reader an arbitrary file: sections,
// keys, variables, "!include" of any path (the fuzz file itself among them) and "!env". Every read
// must end (no file is read twice, no variable expands for ever) and the getters must answer for
// any name. What "!env" sets is undone after each input, so inputs stay independent and the
// environment does not grow.
#include "configuration/ConfigFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr int kDefaultValue = -7;
// Every file opened is named once; an input can name the fuzz file and at most a few others.
constexpr size_t kMostFilesRead = 4096;

std::string* gpPath = nullptr;
std::map<std::string, std::string>* gpEnvironment = nullptr;
std::ostringstream* gpDropped = nullptr;

std::map<std::string, std::string> Environment()
{
    std::map<std::string, std::string> lcEntries;
    for (char** lpEntry = environ; *lpEntry != nullptr; ++lpEntry)
    {
        const std::string lcEntry = *lpEntry;
        const std::string::size_type lnEquals = lcEntry.find('=');
        if (lnEquals != std::string::npos) lcEntries[lcEntry.substr(0, lnEquals)] = lcEntry.substr(lnEquals + 1);
    }
    return lcEntries;
}

// The environment's entries as they were after the last restore, ordered by address. setenv puts a
// new string in the array for each name it sets, so an entry not among these is one the input set:
// only those names are restored, and an input that set nothing costs one search per entry.
std::vector<const char*>* gpEntries = nullptr;

std::vector<const char*> Entries()
{
    std::vector<const char*> lcEntries;
    for (char** lpEntry = environ; *lpEntry != nullptr; ++lpEntry)
        lcEntries.push_back(*lpEntry);
    std::sort(lcEntries.begin(), lcEntries.end());
    return lcEntries;
}

void RestoreEnvironment()
{
    std::vector<std::string> lcNamesSet;
    for (char** lpEntry = environ; *lpEntry != nullptr; ++lpEntry)
    {
        if (std::binary_search(gpEntries->begin(), gpEntries->end(), *lpEntry)) continue;
        const char* lpEquals = std::strchr(*lpEntry, '=');
        if (lpEquals != nullptr) lcNamesSet.emplace_back(*lpEntry, static_cast<size_t>(lpEquals - *lpEntry));
    }
    if (lcNamesSet.empty()) return;
    for (const std::string& lcName : lcNamesSet)
    {
        const auto lcBefore = gpEnvironment->find(lcName);
        if (lcBefore == gpEnvironment->end())
            unsetenv(lcName.c_str());
        else
            setenv(lcName.c_str(), lcBefore->second.c_str(), 1);
    }
    *gpEntries = Entries();
}

void RemoveFile()
{
    if (gpPath != nullptr) unlink(gpPath->c_str());
}

// The input file stays open for writing: each input is written over the last one and the file cut
// to its length, which spares opening and truncating it by name every time.
int gnInputFile = -1;
size_t gnInputBytes = 0;

bool WriteInput(const uint8_t* apData, size_t anSize)
{
    if (pwrite(gnInputFile, apData, anSize, 0) != static_cast<ssize_t>(anSize)) return false;
    if (anSize < gnInputBytes && ftruncate(gnInputFile, static_cast<off_t>(anSize)) != 0) return false;
    gnInputBytes = anSize;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    struct stat lsStat;
    const bool lbMemory = stat("/dev/shm", &lsStat) == 0 && S_ISDIR(lsStat.st_mode) && access("/dev/shm", W_OK) == 0;
    const char* lcFolder = lbMemory ? "/dev/shm" : (getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp");
    gpPath = new std::string(std::string(lcFolder) + "/config_file_fuzz_" + std::to_string(getpid()) + ".dat");
    gnInputFile = open(gpPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (gnInputFile < 0) abort();
    atexit(RemoveFile);
    gpEnvironment = new std::map<std::string, std::string>(Environment());
    gpEntries = new std::vector<const char*>(Entries());
    // Directives are echoed to standard error; libFuzzer reports through its own stream.
    gpDropped = new std::ostringstream;
    std::cerr.rdbuf(gpDropped->rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    if (!WriteInput(apData, anSize)) return 0;
    {
        tcConfigFile lcConfig(*gpPath);
        if (lcConfig.FilesRead().empty() || lcConfig.FilesRead().size() > kMostFilesRead) abort();
        if (lcConfig.FileName() != *gpPath) abort();
        lcConfig.GetString("SERIAL", "RS232_BAUDRATE", "none");
        lcConfig.GetInt("HSUSB", "DEVICEINDEX", kDefaultValue);
        lcConfig.GetString("A");
        // The input's first line as section and key: a name the reader may have stored.
        const std::string lcFirstLine(reinterpret_cast<const char*>(apData),
                                      std::find(apData, apData + anSize, '\n') - apData);
        lcConfig.GetInt(lcFirstLine, lcFirstLine, kDefaultValue);
        lcConfig.ErrorText();
    }
    gpDropped->str(std::string());
    RestoreEnvironment();
    return 0;
}
