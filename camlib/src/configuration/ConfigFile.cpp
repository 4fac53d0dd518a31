// ConfigFile.cpp - reading the configuration file: grammar, variables, directives, includes.
#include "configuration/ConfigFile.h"

#include "configuration/Tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
constexpr char kEntrySeparator = '/';
constexpr const char* kBlanks = " \t";
constexpr const char* kDirectiveDelimiters = " ";
constexpr const char* kEnvDelimiters = "=";
constexpr const char* kIncludeDirective = "!include";
constexpr const char* kEnvDirective = "!env";
constexpr int kIncludeDirectiveTokens = 2;
constexpr const char* kVariableOpen = "$(";
constexpr std::string::size_type kVariableOpenChars = 2;
constexpr char kVariableClose = ')';
constexpr const char* kPathSeparators = "/\\";
constexpr char kDefaultPathSeparator = '/';
constexpr const char* kCurrentDirectory = ".";
constexpr int kDetectBase = 0;
// A configuration file is a few hundred lines at most; a file beyond this is no configuration file,
// and a line can never be longer than the file.
constexpr off_t kMaxConfigFileBytes = 1024 * 1024;

struct tsFileCloser
{
    void operator()(std::FILE* apFile) const { std::fclose(apFile); }
};
typedef std::unique_ptr<std::FILE, tsFileCloser> tcFileHandle;

std::string Trim(const std::string& acText)
{
    const std::string::size_type nStart = acText.find_first_not_of(kBlanks);
    if (nStart == std::string::npos) return std::string();
    const std::string::size_type nEnd = acText.find_last_not_of(kBlanks);
    return acText.substr(nStart, nEnd - nStart + 1);
}

std::string EntryName(const std::string& acSection, const std::string& acKey)
{
    return acSection + kEntrySeparator + acKey;
}

std::string ErrnoText(int anError)
{
    return std::generic_category().message(anError);
}

// The file opened for reading when it is a regular file of at most kMaxConfigFileBytes; null with
// errno set otherwise. Opened without blocking and checked through its descriptor: a FIFO would
// block the library's load, and a device such as /dev/zero would never end a line.
tcFileHandle OpenConfigFile(const std::string& acPath)
{
    const int nFile = ::open(acPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0) return nullptr;
    struct stat sStat;
    int nError = 0;
    if (::fstat(nFile, &sStat) != 0)
        nError = errno;
    else if (S_ISDIR(sStat.st_mode))
        nError = EISDIR;
    else if (!S_ISREG(sStat.st_mode))
        nError = EINVAL;
    else if (sStat.st_size > kMaxConfigFileBytes)
        nError = EFBIG;
    std::FILE* pFile = nError == 0 ? ::fdopen(nFile, "r") : nullptr;
    if (pFile == nullptr)
    {
        if (nError == 0) nError = errno;
        ::close(nFile);
        errno = nError;
    }
    return tcFileHandle(pFile);
}

bool CanOpenForReading(const std::string& acPath)
{
    return OpenConfigFile(acPath) != nullptr;
}

// Reads one line without its line feed; false at the end of the file or on a read error.
bool ReadFileLine(std::FILE* apFile, std::string& arLine)
{
    arLine.clear();
    int nChar;
    // The stream belongs to this reader alone: no lock per character.
    while ((nChar = getc_unlocked(apFile)) != EOF)
    {
        if (nChar == '\n') return true;
        arLine.push_back(static_cast<char>(nChar));
    }
    return !arLine.empty();
}
} // namespace

tcConfigFile::tcConfigFile(const std::string& acFileName) : mFileName(acFileName)
{
    mEnvOverride = std::getenv(kEnvOverrideVariable) != nullptr;
    mFilesRead.clear();
    mFilesRead.emplace_back();
    Read(mFileName, true);
    mHasErrors = !mErrors.str().empty();
}

tcConfigFile::~tcConfigFile() = default;

bool tcConfigFile::Read(const std::string& acPath, bool abClearEntries)
{
    if (std::find(mFilesRead.begin(), mFilesRead.end(), acPath) != mFilesRead.end())
    {
        mErrors << acPath << " Already included! skipping to prevent recursion\n"
                << "Last file read was " << CurrentFile() << "\n";
        return true;
    }

    errno = 0;
    tcFileHandle cFile = OpenConfigFile(acPath);
    if (!cFile)
    {
        mErrors << "Error opening " << acPath << " : " << ErrnoText(errno) << "\n";
        return true;
    }

    mFilesRead.push_back(acPath);
    if (abClearEntries) mEntries.clear();

    // Every file, also an included one, starts in the unnamed section.
    std::string cSection;
    std::string cLine;
    int nLineNumber = 0;
    while (ReadFileLine(cFile.get(), cLine))
    {
        ++nLineNumber;
        if (!cLine.empty() && cLine.back() == '\r') cLine.pop_back();
        ReadLine(acPath, cLine, nLineNumber, cSection);
    }
    // Opening can succeed where reading cannot (a directory): say so rather than read nothing silently.
    if (std::ferror(cFile.get())) mErrors << "Error reading " << acPath << " : " << ErrnoText(errno) << "\n";
    return true;
}

void tcConfigFile::ReadLine(const std::string& acPath, const std::string& acLine, int anLineNumber,
                            std::string& arSection)
{
    if (acLine.empty()) return;
    // Only the first character counts: indented text is not a comment.
    if (acLine[0] == '#' || acLine[0] == ';') return;
    if (acLine[0] == '[')
    {
        const std::string::size_type nClose = acLine.find(']', 1);
        arSection = Trim(acLine.substr(1, nClose == std::string::npos ? std::string::npos : nClose - 1));
        return;
    }

    const std::string cExpanded = ExpandVariables(acLine);
    if (!cExpanded.empty() && cExpanded[0] == '!')
    {
        DoDirective(cExpanded, anLineNumber);
        return;
    }
    StoreKeyValue(acPath, cExpanded, anLineNumber, arSection);
}

void tcConfigFile::StoreKeyValue(const std::string& acPath, const std::string& acLine, int anLineNumber,
                                 const std::string& acSection)
{
    std::string cKey;
    std::string cValue;
    const std::string::size_type nEquals = acLine.find('=');
    if (nEquals == std::string::npos)
    {
        cKey = Trim(acLine);
        cValue = cKey;
    }
    else
    {
        cKey = Trim(acLine.substr(0, nEquals));
        cValue = Trim(acLine.substr(nEquals + 1));
    }

    if (mEnvOverride && !cKey.empty())
    {
        const char* cOverride = std::getenv(cKey.c_str());
        if (cOverride != nullptr) cValue = cOverride;
    }

    if (cKey.empty() || cValue.empty())
    {
        mErrors << acPath << ": Malformed line in file @ line " << anLineNumber << "\n";
        return;
    }
    mEntries[EntryName(acSection, cKey)] = cValue;
}

std::string tcConfigFile::GetString(const std::string& acSection, const std::string& acKey,
                                    const std::string& acDefault) const
{
    const tmConfigEntries::const_iterator cEntry = mEntries.find(EntryName(acSection, acKey));
    if (cEntry == mEntries.end() || cEntry->second.empty()) return acDefault;
    return cEntry->second;
}

std::string tcConfigFile::GetString(const std::string& acKey) const
{
    return GetString(mDefaultSection, acKey, std::string());
}

int tcConfigFile::GetInt(const std::string& acSection, const std::string& acKey, int anDefault) const
{
    const std::string cValue = GetString(acSection, acKey, std::string());
    if (cValue.empty()) return anDefault;
    // Base 0 gives the detection wanted: 0x hexadecimal, leading 0 octal, else decimal;
    // conversion stops at the first character that does not fit, no digits give 0.
    const long long nValue = std::strtoll(cValue.c_str(), nullptr, kDetectBase);
    return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
}

std::string tcConfigFile::ExpandVariables(const std::string& acText)
{
    std::string cText = acText;
    int nSubstitutions = 0;
    // Every report shows the whole line, so a line is reported undefined once, however many of its
    // variables are: a report per reference would grow the error text with the square of the line.
    bool bUndefinedReported = false;
    std::string::size_type nSearch = 0;
    for (;;)
    {
        const std::string::size_type nOpen = cText.find(kVariableOpen, nSearch);
        if (nOpen == std::string::npos) break;
        const std::string::size_type nClose = cText.find(kVariableClose, nOpen);
        if (nClose == std::string::npos)
        {
            mErrors << CurrentFile() << ": Malformed variable found: " << cText << "\n";
            break;
        }

        const std::string cName =
            cText.substr(nOpen + kVariableOpenChars, nClose - nOpen - kVariableOpenChars);
        const char* cEnvValue = std::getenv(cName.c_str());
        const std::string cValue =
            (cEnvValue != nullptr && *cEnvValue != '\0') ? std::string(cEnvValue) : GetString(cName);

        if (cValue.empty())
        {
            if (!bUndefinedReported) mErrors << CurrentFile() << ": Undefined variable found: " << cText << "\n";
            bUndefinedReported = true;
        }
        else
        {
            if (nSubstitutions == kMaxVariableSubstitutions)
            {
                mErrors << CurrentFile() << ": Variable expansion stopped after " << kMaxVariableSubstitutions
                        << " substitutions (self-referencing value?): " << acText << "\n";
                break;
            }
            if (cValue.size() > kMaxExpansionBytes - mExpansionBytes)
            {
                mErrors << CurrentFile() << ": Variable expansion stopped after " << kMaxExpansionBytes
                        << " bytes of values in all: " << acText << "\n";
                break;
            }
            mExpansionBytes += cValue.size();
            cText.replace(nOpen, nClose - nOpen + 1, cValue);
            ++nSubstitutions;
        }
        // Continue just past the '$', so a reference inside a substituted value is expanded in turn.
        nSearch = nOpen + 1;
    }
    return cText;
}

void tcConfigFile::DoDirective(const std::string& acLine, int anLineNumber)
{
    tcTokenizer cTokenizer(acLine, kDirectiveDelimiters);
    const int nTokens = cTokenizer.CountTokens();
    // Standard output belongs to the "cout" log sink; the echo goes to standard error.
    std::cerr << "line: " << anLineNumber << ":" << acLine << "  -- contains " << nTokens << " tokens."
              << std::endl;

    const std::string cDirective = cTokenizer.NextToken();
    if (cDirective == kIncludeDirective)
    {
        if (nTokens != kIncludeDirectiveTokens) return;
        const std::string cName = cTokenizer.NextToken();
        const std::optional<std::string> cPath = ResolveInclude(cName);
        if (cPath)
            Read(*cPath, false);
        else
            mErrors << CurrentFile() << ":" << anLineNumber << ":Cannot find include file " << cName << "\n";
    }
    else if (cDirective == kEnvDirective)
    {
        // The name reaches up to the first '='; spaces around the '=' stay part of name and value.
        const std::string cName = cTokenizer.NextToken(kEnvDelimiters);
        const std::string cValue = cTokenizer.Remainder();
        if (cName.empty() || cValue.empty()) return;
        if (::setenv(cName.c_str(), cValue.c_str(), 1) != 0)
            mErrors << CurrentFile() << ":" << anLineNumber << ":Cannot set environment variable " << cName
                    << " : " << ErrnoText(errno) << "\n";
    }
    else
    {
        mErrors << CurrentFile() << ":" << anLineNumber << ":Invalid directive >> " << acLine << "\n";
    }
}

std::optional<std::string> tcConfigFile::ResolveInclude(const std::string& acName) const
{
    if (CanOpenForReading(acName)) return acName;

    // Look beside the configuration file itself (not the including file); '\' is accepted too,
    // since names written for other systems may use it.
    std::string cDirectory = kCurrentDirectory;
    char cSeparator = kDefaultPathSeparator;
    const std::string::size_type nLast = mFileName.find_last_of(kPathSeparators);
    if (nLast != std::string::npos)
    {
        cDirectory = mFileName.substr(0, nLast);
        cSeparator = mFileName[nLast];
    }
    std::string cCandidate = cDirectory + cSeparator + acName;
    if (CanOpenForReading(cCandidate)) return cCandidate;
    return std::nullopt;
}
