// ConfigFile.cpp - reading the configuration file: grammar, variables, directives, includes.
#include "configuration/ConfigFile.h"

#include "configuration/FileRead.h"
#include "configuration/Tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace
{
constexpr char kEntrySeparator = '/';
constexpr const char* kBlanks = " \t";
constexpr const char* kDirectiveDelimiters = " ";
constexpr const char* kEnvDelimiters = "=";
constexpr const char* kIncludeDirective = "!include";
constexpr const char* kEnvDirective = "!env";
constexpr int kIncludeDirectiveTokens = 2;
constexpr char kVariableSign = '$';
constexpr char kVariableOpenBracket = '(';
constexpr std::string::size_type kVariableOpenChars = 2;
constexpr const char* kVariableOpen = "$(";
constexpr char kVariableClose = ')';
constexpr const char* kPathSeparators = "/\\";
constexpr char kDefaultPathSeparator = '/';
constexpr const char* kCurrentDirectory = ".";
constexpr int kDetectBase = 0;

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

// The lines of a file's bytes without their line feeds; a last line without one counts too.
std::vector<std::string> SplitLines(const std::string& acBytes)
{
    std::vector<std::string> cLines;
    std::string::size_type nStart = 0;
    while (nStart < acBytes.size())
    {
        std::string::size_type nEnd = acBytes.find('\n', nStart);
        if (nEnd == std::string::npos) nEnd = acBytes.size();
        cLines.emplace_back(acBytes, nStart, nEnd - nStart);
        nStart = nEnd + 1;
    }
    return cLines;
}
// Appends anChars characters read backwards in memory from apLast. Eight at a time by reversing a
// word's bytes: the fuzzing build instruments every comparison of a loop, and a character-wise
// loop then made reversing the main cost of a long line.
void AppendReversed(std::string& arTo, const char* apLast, std::string::size_type anChars)
{
    constexpr std::string::size_type kWordChars = sizeof(std::uint64_t);
    if (anChars == 0) return;
    const std::string::size_type nOld = arTo.size();
    arTo.resize(nOld + anChars);
    char* pTo = &arTo[nOld];
    std::string::size_type nDone = 0;
    for (; anChars - nDone >= kWordChars; nDone += kWordChars)
    {
        std::uint64_t nWord;
        std::memcpy(&nWord, apLast + 1 - nDone - kWordChars, kWordChars);
        nWord = __builtin_bswap64(nWord);
        std::memcpy(pTo + nDone, &nWord, kWordChars);
    }
    for (; nDone < anChars; ++nDone)
        pTo[nDone] = *(apLast - nDone);
}

// The text in reading order, whose start is done and whose rest is kept reversed.
std::string Joined(const std::string& acDone, const std::string& acRestReversed)
{
    std::string cLine;
    cLine.reserve(acDone.size() + acRestReversed.size());
    cLine = acDone;
    if (!acRestReversed.empty()) AppendReversed(cLine, &acRestReversed.back(), acRestReversed.size());
    return cLine;
}

// Where the '$' of the first "$(" of a reversed text is (its '(' just below it), or npos. Searched
// by character: a search for the pair compares memory at every position.
std::string::size_type LastVariableOpen(const std::string& acReversed)
{
    std::string::size_type nSign = acReversed.rfind(kVariableSign);
    while (nSign != std::string::npos && nSign > 0)
    {
        if (acReversed[nSign - 1] == kVariableOpenBracket) return nSign;
        nSign = acReversed.rfind(kVariableSign, nSign - 1);
    }
    return std::string::npos;
}
} // namespace

std::string::size_type tcPreviousChar::Find(const std::string& acText, std::string::size_type anFrom,
                                            std::string::size_type anLowest)
{
    // The answer found before holds for any range inside the one searched, while the text there is
    // unchanged: nothing lies between it and the old start, so it is the answer of any start at or
    // above it (when within the new range), and no answer at all when nothing was found.
    const bool bInside = mKnown && anFrom <= mFrom && anLowest >= mLowest;
    if (bInside && mAt == std::string::npos) return std::string::npos;
    if (bInside && mAt <= anFrom) return mAt >= anLowest ? mAt : std::string::npos;

    mFrom = anFrom;
    mLowest = anLowest;
    mKnown = true;
    mAt = std::string::npos;
    if (anFrom < anLowest || anLowest >= acText.size()) return mAt;
    const std::string::size_type nLast = std::min(anFrom, acText.size() - 1);
    const void* pFound = ::memrchr(acText.data() + anLowest, mChar, nLast - anLowest + 1);
    if (pFound != nullptr) mAt = static_cast<std::string::size_type>(static_cast<const char*>(pFound) - acText.data());
    return mAt;
}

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
    if (AlreadyRead(acPath)) return true;
    // The environment may have changed since the last read.
    mEnvironment.Forget();
    const tsFileRead sFile = ReadWholeFile(acPath, kMaxFileBytes);
    if (!sFile.Ok())
    {
        mErrors << "Error opening " << acPath << " : " << sFile.Reason() << "\n";
        return true;
    }
    Parse(acPath, sFile.Bytes, abClearEntries);
    return true;
}

bool tcConfigFile::AlreadyRead(const std::string& acPath)
{
    if (std::find(mFilesRead.begin(), mFilesRead.end(), acPath) == mFilesRead.end()) return false;
    mErrors << acPath << " Already included! skipping to prevent recursion\n"
            << "Last file read was " << CurrentFile() << "\n";
    return true;
}

void tcConfigFile::Parse(const std::string& acPath, const std::string& acBytes, bool abClearEntries)
{
    mFilesRead.push_back(acPath);
    if (abClearEntries) mEntries.clear();

    // Every file, also an included one, starts in the unnamed section.
    std::string cSection;
    int nLineNumber = 0;
    for (std::string& cLine : SplitLines(acBytes))
    {
        ++nLineNumber;
        if (!cLine.empty() && cLine.back() == '\r') cLine.pop_back();
        ReadLine(acPath, cLine, nLineNumber, cSection);
    }
}

void tcConfigFile::Include(const std::string& acName, int anLineNumber)
{
    // The first candidate that exists is the file meant; when it is refused, the reason is
    // reported rather than another candidate tried.
    for (const std::string& cCandidate : IncludeCandidates(acName))
    {
        const tsFileRead sFile = ReadWholeFile(cCandidate, kMaxFileBytes);
        if (sFile.Refusal == teFileRefusal::Missing) continue;
        if (AlreadyRead(cCandidate)) return;
        if (sFile.Ok())
            Parse(cCandidate, sFile.Bytes, false);
        else
            mErrors << CurrentFile() << ":" << anLineNumber << ":Cannot read include file " << cCandidate
                    << " : " << sFile.Reason() << "\n";
        return;
    }
    mErrors << CurrentFile() << ":" << anLineNumber << ":Cannot find include file " << acName << "\n";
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

    const std::string cExpanded = ExpandLine(acLine);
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
    if (acSection == mDefaultSection) mLongestDefaultKey = std::max(mLongestDefaultKey, cKey.size());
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
    // A caller may have changed the environment since the last lookup.
    mEnvironment.Forget();
    return ExpandLine(acText);
}

std::string tcConfigFile::ExpandLine(const std::string& acText)
{
    // Most lines refer to no variable.
    if (acText.find(kVariableOpen) == std::string::npos) return acText;
    // The line is the text done (scanned for good) followed by the rest, which is kept reversed:
    // a substituted value is put in front of the rest by appending, and each character is moved to
    // the done text once, so a line costs what it grows by rather than its length per substitution.
    std::string cDone;
    std::string cRest;
    cDone.reserve(acText.size());
    cRest.reserve(acText.size());
    if (!acText.empty()) AppendReversed(cRest, &acText.back(), acText.size());
    const auto Line = [&]() { return Joined(cDone, cRest); };
    int nSubstitutions = 0;
    // Every report shows the whole line, so a line is reported undefined once, however many of its
    // variables are: a report per reference would grow the error text with the square of the line.
    bool bUndefinedReported = false;
    tcPreviousChar cPreviousClose(kVariableClose);
    tcPreviousChar cPreviousNul('\0');
    for (;;)
    {
        const std::string::size_type nOpen = LastVariableOpen(cRest);
        if (nOpen == std::string::npos) break;
        AppendReversed(cDone, &cRest.back(), cRest.size() - nOpen - 1);
        cRest.resize(nOpen + 1);

        const std::string::size_type nClose = cPreviousClose.Find(cRest, nOpen);
        if (nClose == std::string::npos)
        {
            mErrors << CurrentFile() << ": Malformed variable found: " << Line() << "\n";
            break;
        }

        const std::string_view cValue = VariableValue(cRest, nOpen - kVariableOpenChars, nClose, cPreviousNul);

        if (cValue.empty())
        {
            if (!bUndefinedReported) mErrors << CurrentFile() << ": Undefined variable found: " << Line() << "\n";
            bUndefinedReported = true;
            // Continue just past the '$'.
            cDone.push_back(cRest.back());
            cRest.pop_back();
            continue;
        }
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
        ++nSubstitutions;
        // The reference is replaced by its value; scanning continues just past the value's first
        // character, so a reference inside a substituted value is expanded in turn.
        cRest.resize(nClose);
        AppendReversed(cRest, &cValue.back(), cValue.size() - 1);
        cDone.push_back(cValue.front());
        cPreviousClose.Forget();
        cPreviousNul.Forget();
    }
    return Line();
}

std::string_view tcConfigFile::VariableValue(const std::string& acReversed, std::string::size_type anFirst,
                                             std::string::size_type anClose, tcPreviousChar& arPreviousNul)
{
    // anFirst is the name's first character; it runs down to just above anClose.
    const std::string::size_type nChars = anFirst + 1 - (anClose + 1);
    // The environment sees the name up to its first NUL, as getenv would.
    const std::string::size_type nNul =
        nChars == 0 ? std::string::npos : arPreviousNul.Find(acReversed, anFirst, anClose + 1);
    const std::string::size_type nEnvChars = nNul != std::string::npos ? anFirst - nNul : nChars;
    const char* cEnvValue = mEnvironment.FindReversed(acReversed.data() + anFirst, nEnvChars);
    if (cEnvValue != nullptr && *cEnvValue != '\0') return cEnvValue;
    // No stored key is longer than this, so a longer name is not copied only to miss.
    if (nChars > mLongestDefaultKey) return std::string_view();
    // The entry name of the default section and the name, built where the last one was.
    mLookupName = mDefaultSection;
    mLookupName.push_back(kEntrySeparator);
    AppendReversed(mLookupName, acReversed.data() + anFirst, nChars);
    const tmConfigEntries::const_iterator cEntry = mEntries.find(mLookupName);
    if (cEntry == mEntries.end()) return std::string_view();
    return cEntry->second;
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
        Include(cTokenizer.NextToken(), anLineNumber);
    }
    else if (cDirective == kEnvDirective)
    {
        // The name reaches up to the first '='; spaces around the '=' stay part of name and value.
        const std::string cName = cTokenizer.NextToken(kEnvDelimiters);
        const std::string cValue = cTokenizer.Remainder();
        if (cName.empty() || cValue.empty()) return;
        mEnvironment.Forget();
        if (::setenv(cName.c_str(), cValue.c_str(), 1) != 0)
            mErrors << CurrentFile() << ":" << anLineNumber << ":Cannot set environment variable " << cName
                    << " : " << ErrnoText(errno) << "\n";
    }
    else
    {
        mErrors << CurrentFile() << ":" << anLineNumber << ":Invalid directive >> " << acLine << "\n";
    }
}

std::vector<std::string> tcConfigFile::IncludeCandidates(const std::string& acName) const
{
    // The name as written, then beside the configuration file itself (not the including file);
    // '\\' is accepted too, since names written for other systems may use it.
    std::string cDirectory = kCurrentDirectory;
    char cSeparator = kDefaultPathSeparator;
    const std::string::size_type nLast = mFileName.find_last_of(kPathSeparators);
    if (nLast != std::string::npos)
    {
        cDirectory = mFileName.substr(0, nLast);
        cSeparator = mFileName[nLast];
    }
    return {acName, cDirectory + cSeparator + acName};
}
