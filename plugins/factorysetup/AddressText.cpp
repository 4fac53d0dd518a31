// AddressText.cpp - dotted-quad and MAC address texts of the network page.
#include "AddressText.h"

#include <vector>

namespace
{
constexpr int kQuadParts = 4;
constexpr int kOctetMax = 255;
constexpr int kOctetDigitsMax = 3; // "255", or "010" as a masked field writes ten
constexpr int kBitsPerOctet = 8;
constexpr int kHexBase = 16;

// Always at least one part: an empty text gives one empty part, and neighbouring separators give
// an empty part between them.
std::vector<std::string> Split(const std::string& acText, char acSeparator)
{
    std::vector<std::string> lcParts(1);
    for (char lcChar : acText)
    {
        if (lcChar == acSeparator)
            lcParts.emplace_back();
        else
            lcParts.back() += lcChar;
    }
    return lcParts;
}

// Drops spaces only, anywhere in a part, so a masked field's padding such as "  1" reads as "1";
// tabs and other blanks stay.
std::string WithoutBlanks(const std::string& acText)
{
    std::string lcOut;
    for (char lcChar : acText)
        if (lcChar != ' ') lcOut += lcChar;
    return lcOut;
}
} // namespace

std::string FormatDottedQuad(uint32_t anHostOrder)
{
    std::string lcText;
    for (int lnPart = kQuadParts - 1; lnPart >= 0; --lnPart)
    {
        lcText += std::to_string((anHostOrder >> (lnPart * kBitsPerOctet)) & 0xFFu);
        if (lnPart > 0) lcText += '.';
    }
    return lcText;
}

bool ParseDottedQuad(const std::string& acText, uint32_t& arHostOrder)
{
    const std::vector<std::string> lcParts = Split(acText, '.');
    // Exactly four parts: "1.2.3" and "1.2.3.4.5" fail, and "1..2.3" fails below through its empty
    // part.
    if (lcParts.size() != kQuadParts) return false;
    uint32_t lnAddress = 0;
    for (const std::string& lcRaw : lcParts)
    {
        const std::string lcPart = WithoutBlanks(lcRaw);
        // At most three digits keeps lnValue under 1000, so it cannot overflow before the range
        // check; "010" reads as decimal ten.
        if (lcPart.empty() || lcPart.size() > kOctetDigitsMax) return false;
        int lnValue = 0;
        for (char lcChar : lcPart)
        {
            if (lcChar < '0' || lcChar > '9') return false;
            lnValue = lnValue * 10 + (lcChar - '0');
        }
        if (lnValue > kOctetMax) return false;
        lnAddress = (lnAddress << kBitsPerOctet) | static_cast<uint32_t>(lnValue);
    }
    // arHostOrder is written only here, on success; every failing path leaves it as it was.
    arHostOrder = lnAddress;
    return true;
}

std::string FormatMac(const tmMacBytes& arMac)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string lcText;
    for (size_t lnByte = 0; lnByte < arMac.size(); ++lnByte)
    {
        const uint8_t lnValue = arMac[lnByte];
        // A byte below 16 gets one digit and no leading zero: bytes 0x0a and 0x1b give "a:1b".
        if (lnValue >= kHexBase) lcText += kDigits[lnValue / kHexBase];
        lcText += kDigits[lnValue % kHexBase];
        if (lnByte + 1 < arMac.size()) lcText += ':';
    }
    return lcText;
}

bool ParseMac(const std::string& acText, tmMacBytes& arMac)
{
    std::vector<std::string> lcPieces;
    for (const std::string& lcPiece : Split(acText, ':'))
    {
        const std::string lcTrimmed = WithoutBlanks(lcPiece);
        // Pieces blank after trimming are dropped, so doubled, leading or trailing colons do not
        // count toward the byte count checked below.
        if (!lcTrimmed.empty()) lcPieces.push_back(lcTrimmed);
    }
    if (lcPieces.size() != arMac.size()) return false;
    for (size_t lnByte = 0; lnByte < arMac.size(); ++lnByte)
    {
        unsigned lnValue = 0;
        bool lbHex = lcPieces[lnByte].size() <= 2;
        for (char lcChar : lcPieces[lnByte])
        {
            int lnDigit = -1;
            if (lcChar >= '0' && lcChar <= '9') lnDigit = lcChar - '0';
            else if (lcChar >= 'a' && lcChar <= 'f') lnDigit = lcChar - 'a' + 10;
            else if (lcChar >= 'A' && lcChar <= 'F') lnDigit = lcChar - 'A' + 10;
            if (lnDigit < 0) lbHex = false;
            else lnValue = lnValue * kHexBase + static_cast<unsigned>(lnDigit);
        }
        arMac[lnByte] = lbHex ? static_cast<uint8_t>(lnValue) : 0;
    }
    return true;
}
