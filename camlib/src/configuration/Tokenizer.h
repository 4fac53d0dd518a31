// Tokenizer.h - splitting text at a set of delimiter characters.
#pragma once

#include <string>
#include <vector>

class tcTokenizer
{
public:
    tcTokenizer(const std::string& acText, const std::string& acDelimiters);

    int CountTokens() const;
    // Extra delimiters replace the own set for this call when given and non-empty.
    std::string NextToken(const char* acExtraDelimiters = nullptr);
    int NextInt();
    const std::string& Remainder() const { return mText; }

private:
    std::string mText;
    std::string mDelimiters;
};

// Every non-empty token of the text, in order.
std::vector<std::string> SplitString(const std::string& acText, const std::string& acDelimiters);

// The environment variable's value, or the default when it is not set.
std::string GetEnvOrDefault(const char* acName, const char* acDefault);
