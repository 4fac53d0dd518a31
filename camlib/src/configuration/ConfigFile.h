// ConfigFile.h - a text configuration file read into entries named by section and key.
#pragma once

#include "configuration/EnvironmentIndex.h"

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Entry name ("SECTION/KEY", case-sensitive) to value.
typedef std::map<std::string, std::string> tmConfigEntries;

// Where a character last occurs in a text between a start and a lowest position, remembered while
// the text stays the same there: a reversed line of many "$(" with no ")" for a long way is then
// searched once, not once per "$(", and a search bounded by a name costs that name's length.
class tcPreviousChar
{
  public:
    explicit tcPreviousChar(char acChar) : mChar(acChar) {}
    // The last position from anLowest up to anFrom that holds the character, or npos.
    std::string::size_type Find(const std::string& acText, std::string::size_type anFrom,
                                std::string::size_type anLowest = 0);
    // The text changed.
    void Forget() { mKnown = false; }

  private:
    char mChar;
    bool mKnown = false;
    // The range last searched and the answer found there.
    std::string::size_type mFrom = 0;
    std::string::size_type mLowest = 0;
    std::string::size_type mAt = std::string::npos;
};

class tcConfigFile
{
  public:
    // Set (whatever its value) to let environment variables named like a key replace its value.
    static constexpr const char* kEnvOverrideVariable = "CONFIGFILE_ENV_OVERIDE";
    // Substitutions one ExpandVariables call makes at most; a value that refers to itself,
    // directly or through other values, would otherwise be expanded for ever.
    static constexpr int kMaxVariableSubstitutions = 100;
    // Bytes the substitutions of one object may insert in all. A line grows by up to
    // kMaxVariableSubstitutions values and the next line can use the grown value again, so without
    // a bound a few short lines could ask for gigabytes.
    // Fuzzing builds take 32 KiB: every check stays the same, and a run does not spend its time
    // allocating and filling megabyte lines under the address sanitizer.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    static constexpr std::string::size_type kMaxExpansionBytes = 32 * 1024;
#else
    static constexpr std::string::size_type kMaxExpansionBytes = 1024 * 1024;
#endif
    // A configuration file is a few hundred lines at most; a file beyond this (an included one
    // too) is no configuration file and is refused unread.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    explicit tcConfigFile(const std::string& acFileName);
    virtual ~tcConfigFile();
    tcConfigFile(const tcConfigFile&) = delete;
    tcConfigFile& operator=(const tcConfigFile&) = delete;

    // Loads one file into the entries; always answers true (problems go to the error text).
    bool Read(const std::string& acPath, bool abClearEntries);

    std::string GetString(const std::string& acSection, const std::string& acKey,
                          const std::string& acDefault) const;
    // The value of a key read before any section header.
    std::string GetString(const std::string& acKey) const;
    // 0x/0X prefix: hexadecimal, leading 0: octal, else decimal.
    int GetInt(const std::string& acSection, const std::string& acKey, int anDefault) const;

    std::string ExpandVariables(const std::string& acText);
    void DoDirective(const std::string& acLine, int anLineNumber);
    // Where an "!include" name is looked for, in order.
    std::vector<std::string> IncludeCandidates(const std::string& acName) const;

    const std::string& FileName() const { return mFileName; }
    // Every problem met while reading, one line each.
    std::string ErrorText() const { return mErrors.str(); }
    // Set after the first load when the error text is not empty.
    bool HasErrors() const { return mHasErrors; }
    // One empty name, then every file opened, in order.
    const std::vector<std::string>& FilesRead() const { return mFilesRead; }

  private:
    // Reports and answers true when the file was read before (an include loop).
    bool AlreadyRead(const std::string& acPath);
    void Parse(const std::string& acPath, const std::string& acBytes, bool abClearEntries);
    void Include(const std::string& acName, int anLineNumber);
    void ReadLine(const std::string& acPath, const std::string& acLine, int anLineNumber,
                  std::string& arSection);
    // ExpandVariables with the environment index as it stands: within a read, only "!env" changes
    // the environment, and it makes the index forget.
    std::string ExpandLine(const std::string& acText);
    void StoreKeyValue(const std::string& acPath, const std::string& acLine, int anLineNumber,
                       const std::string& acSection);
    const std::string& CurrentFile() const { return mFilesRead.back(); }
    // The value of the variable whose name runs, in the reversed text, from anFirst down to just
    // above anClose: the environment's when set and not empty, else the entry's of the unnamed
    // section; empty when neither. It stays valid until the environment or the entries change.
    std::string_view VariableValue(const std::string& acReversed, std::string::size_type anFirst,
                                   std::string::size_type anClose, tcPreviousChar& arPreviousNul);

    std::string mFileName;
    std::string mDefaultSection;
    tmConfigEntries mEntries;
    bool mEnvOverride = false;
    std::ostringstream mErrors;
    bool mHasErrors = false;
    std::vector<std::string> mFilesRead;
    std::string::size_type mExpansionBytes = 0;
    // At least as long as any key stored in the unnamed section (kept over a clear: a bound).
    std::string::size_type mLongestDefaultKey = 0;
    tcEnvironmentIndex mEnvironment;
    // Where VariableValue builds the entry name it looks up, so that a lookup allocates nothing.
    std::string mLookupName;
};
