// Tokenizer.cpp - splitting text at a set of delimiter characters.
#include "configuration/Tokenizer.h"
#include "NumberConstants.h"

#include <climits>
#include <cstdlib>

namespace
{

// Clamps instead of letting an out-of-range long narrow to an arbitrary int.
int ClampToInt(long long anValue)
{
    if (anValue > INT_MAX) return INT_MAX;
    if (anValue < INT_MIN) return INT_MIN;
    return static_cast<int>(anValue);
}
} // namespace

// An empty text or delimiter set returns before any text is stored, so no tokens follow. Otherwise
// leading delimiters are dropped, and the kept text then starts at its first token.
tcTokenizer::tcTokenizer(const std::string& acText, const std::string& acDelimiters)
{
    if (acText.empty() || acDelimiters.empty()) return;
    mDelimiters = acDelimiters;
    const std::string::size_type nStart = acText.find_first_not_of(mDelimiters);
    if (nStart != std::string::npos) mText = acText.substr(nStart);
}

int tcTokenizer::CountTokens() const
{
    // Counts runs of non-delimiters without consuming anything: "a,,b," with delimiters "," gives
    // 2.
    int nCount = 0;
    std::string::size_type nPos = mText.find_first_not_of(mDelimiters);
    while (nPos != std::string::npos)
    {
        ++nCount;
        nPos = mText.find_first_of(mDelimiters, nPos);
        if (nPos == std::string::npos) break;
        nPos = mText.find_first_not_of(mDelimiters, nPos);
    }
    return nCount;
}

std::string tcTokenizer::NextToken(const char* acExtraDelimiters)
{
    // Extra delimiters replace the stored set for this call only; they are not added to it. With
    // delimiters " " and extras ":", "a b:c" yields "a b" and leaves "c".
    const std::string cDelimiters = (acExtraDelimiters != nullptr && *acExtraDelimiters != '\0')
                                        ? std::string(acExtraDelimiters)
                                        : mDelimiters;

    const std::string::size_type nStart = mText.find_first_not_of(cDelimiters);
    if (nStart == std::string::npos)
    {
        mText.clear();
        return std::string();
    }
    const std::string::size_type nEnd = mText.find_first_of(cDelimiters, nStart);
    std::string cToken = mText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);

    // Erasing up to the next non-delimiter keeps the remainder starting at a token. When no token
    // is left, the text is cleared.
    const std::string::size_type nRest =
        nEnd == std::string::npos ? std::string::npos : mText.find_first_not_of(cDelimiters, nEnd);
    if (nRest == std::string::npos)
        mText.clear();
    else
        mText.erase(0, nRest);
    return cToken;
}

int tcTokenizer::NextInt()
{
    const std::string cToken = NextToken();
    // An empty or non-numeric token parses as 0, and values beyond int's range are clamped rather
    // than wrapped.
    return ClampToInt(std::strtoll(cToken.c_str(), nullptr, kDecimalBase));
}

std::vector<std::string> SplitString(const std::string& acText, const std::string& acDelimiters)
{
    std::vector<std::string> cTokens;
    tcTokenizer cTokenizer(acText, acDelimiters);
    // Checking for a non-delimiter before each call keeps trailing delimiters from adding an empty
    // token.
    while (cTokenizer.Remainder().find_first_not_of(acDelimiters) != std::string::npos)
        cTokens.push_back(cTokenizer.NextToken());
    return cTokens;
}

std::string GetEnvOrDefault(const char* acName, const char* acDefault)
{
    const char* cValue = std::getenv(acName);
    // A variable that is set but empty yields "", not the default. A null default also yields "".
    return cValue != nullptr ? std::string(cValue) : std::string(acDefault != nullptr ? acDefault : "");
}
