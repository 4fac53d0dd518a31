// MakeLogConsumer.cpp - the log URI: "scheme" then tokens separated by runs of ':' and '/'.
#include "sinks/MakeLogConsumer.h"

#include "configuration/Tokenizer.h"
#include "NumberConstants.h"
#include "logging/Log.h"
#include "sinks/LogBuffer.h"
#include "sinks/LogFile.h"
#include "sinks/LogPipe.h"
#include "sinks/LogStream.h"
#include "sinks/LogUdp.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUriSeparators = ":/";
constexpr size_t kPipeNameTokens = 2;     // pipe, name
constexpr size_t kPipeHostNameTokens = 3; // pipe, host, name
constexpr const char* kBinaryMode = "bin";

// The URI text from the second token to the end, '/' kept as the path separator.
std::string TextFromSecondToken(const std::string& acUri)
{
    const size_t lnScheme = acUri.find_first_not_of(kUriSeparators);
    const size_t lnSchemeEnd = acUri.find_first_of(kUriSeparators, lnScheme);
    if (lnSchemeEnd == std::string::npos) return "";
    const size_t lnSecond = acUri.find_first_not_of(kUriSeparators, lnSchemeEnd);
    return lnSecond == std::string::npos ? "" : acUri.substr(lnSecond);
}

// A whole decimal number in anMin..anMax, or false.
bool ParseBounded(const std::string& acText, long anMin, long anMax, long& arValue)
{
    if (acText.empty()) return false;
    char* lpEnd = nullptr;
    errno = 0;
    const long lnValue = strtol(acText.c_str(), &lpEnd, kDecimalBase);
    if (errno != 0 || *lpEnd != '\0' || lnValue < anMin || lnValue > anMax) return false;
    arValue = lnValue;
    return true;
}

tcLogConsumerPtr MakeUdp(const std::vector<std::string>& acTokens)
{
    const std::string lcHost = acTokens.size() > 1 ? acTokens[1] : "";
    long lnPort = 0; // missing or not a port number
    if (acTokens.size() > 2 && !ParseBounded(acTokens[2], 0, tcLogUdp::kMaxPort, lnPort)) lnPort = 0;
    const bool lbBinary = acTokens.size() > 3 && acTokens[3] == kBinaryMode;
    const std::string lcInterface = acTokens.size() > 4 ? acTokens[4] : "";
    return std::make_shared<tcLogUdp>(lcHost, static_cast<int>(lnPort), lbBinary, lcInterface);
}
} // namespace

tcLogConsumerPtr MakeLogConsumer(const char* acUri)
{
    if (acUri == nullptr) return tcLog::DefaultConsumer();
    const std::string lcUri(acUri);
    const std::vector<std::string> lcTokens = SplitString(lcUri, kUriSeparators);
    if (lcTokens.empty()) return tcLog::DefaultConsumer();
    const std::string& lcScheme = lcTokens[0];

    if (lcScheme == "cout") return std::make_shared<tcLogStream>(&std::cout, ",cout");
    if (lcScheme == "null") return tcLog::NullDevice();
    if (lcScheme == "udp") return MakeUdp(lcTokens);
    if (lcScheme == "file")
    {
        if (lcTokens.size() < 2) return tcLog::DefaultConsumer();
        return std::make_shared<tcLogFile>(TextFromSecondToken(lcUri));
    }
    if (lcScheme == "pipe")
    {
        if (lcTokens.size() == kPipeNameTokens)
            return std::make_shared<tcLogPipe>(lcTokens[1], tcLogPipe::kLocalHost);
        if (lcTokens.size() == kPipeHostNameTokens)
            return std::make_shared<tcLogPipe>(lcTokens[2], lcTokens[1]);
        return tcLog::DefaultConsumer();
    }
    if (lcScheme == "buff")
    {
        long lnLines = 0;
        // Zero, not a number or absurdly many: no buffer rather than a crash or a huge allocation.
        if (lcTokens.size() < 2 || !ParseBounded(lcTokens[1], 1, tcLogBuffer::kMaxLines, lnLines))
            return tcLog::DefaultConsumer();
        return std::make_shared<tcLogBuffer>(static_cast<int>(lnLines));
    }
    return tcLog::DefaultConsumer();
}
