// DbgdCommand.h - the daemon's text protocol cut into pieces: a command into token and argument
// text, an argument text into words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct tsDbgdCommand
{
    // The text before the first ':', or the whole text when there is none (line ends included).
    std::string Token;
    // After that ':' up to the first carriage return or line feed; empty without a ':'.
    std::string Args;
};

// Splits a received command; the text ends at its first NUL.
tsDbgdCommand SplitDbgdCommand(const char* acCommand);

// The words of an argument text, split at spaces and tabs.
std::vector<std::string> SplitDbgdWords(const std::string& acArgs);
// The text after the first anWords words, leading spaces and tabs removed ("" when none).
std::string DbgdTextAfterWords(const std::string& acArgs, size_t anWords);
