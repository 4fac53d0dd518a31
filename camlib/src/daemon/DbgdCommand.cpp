// DbgdCommand.cpp - command and argument splitting.
#include "daemon/DbgdCommand.h"

#include "configuration/Tokenizer.h"

#include <cstring>

namespace
{
constexpr const char* kWordSeparators = " \t";
constexpr const char* kLineEnds = "\r\n";
constexpr char kTokenEnd = ':';
} // namespace

tsDbgdCommand SplitDbgdCommand(const char* acCommand)
{
    tsDbgdCommand lsCommand;
    // A null command gives an empty token and empty arguments.
    if (acCommand == nullptr) return lsCommand;
    const std::string lcText(acCommand);
    // Only the first ':' splits. Example: "LOG:a:b\n" gives Token "LOG" and Args "a:b".
    const size_t lnColon = lcText.find(kTokenEnd);
    if (lnColon == std::string::npos)
    {
        lsCommand.Token = lcText;
        return lsCommand;
    }
    lsCommand.Token = lcText.substr(0, lnColon);
    const std::string lcRest = lcText.substr(lnColon + 1);
    // With no line end, find_first_of returns npos and substr keeps the rest of the text.
    lsCommand.Args = lcRest.substr(0, lcRest.find_first_of(kLineEnds));
    return lsCommand;
}

std::vector<std::string> SplitDbgdWords(const std::string& acArgs)
{
    return SplitString(acArgs, kWordSeparators);
}

std::string DbgdTextAfterWords(const std::string& acArgs, size_t anWords)
{
    size_t lnPosition = 0;
    for (size_t lnWord = 0; lnWord < anWords; ++lnWord)
    {
        lnPosition = acArgs.find_first_not_of(kWordSeparators, lnPosition);
        if (lnPosition == std::string::npos) return "";
        lnPosition = acArgs.find_first_of(kWordSeparators, lnPosition);
        // A last word that reaches the end of the text leaves nothing after it.
        if (lnPosition == std::string::npos) return "";
    }
    lnPosition = acArgs.find_first_not_of(kWordSeparators, lnPosition);
    return lnPosition == std::string::npos ? "" : acArgs.substr(lnPosition);
}
