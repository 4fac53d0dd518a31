// CmvRegisterMap.cpp - the CMV register maps, PGA lists and field encodings.
#include "CmvRegisterMap.h"

#include <cstring>

namespace
{
constexpr char kCmv300Upper[] = "CMV300";
constexpr char kCmv300Lower[] = "cmv300";
// Six characters are compared, so any name starting with CMV300 or cmv300 matches, while mixed
// case such as Cmv300 counts as Other.
constexpr int kFamilyPrefixChars = sizeof(kCmv300Upper) - 1;

constexpr tsCmvRegisterMap kCmv300Map{80, 100, 97, 98, 59, 60};
constexpr tsCmvRegisterMap kOtherMap{118, 117, 80, 81, 0, 0};

// Each CMV300 entry's code equals its index, which lets CmvPgaIndexForCode map a code by its low
// three bits.
constexpr tsCmvPgaEntry kCmv300Pga[] = {{"1", 0},   {"1.25", 1}, {"1.5", 2}, {"1.75", 3},
                                        {"2", 4},   {"2.5", 5},  {"3", 6},   {"3.5", 7}};
// The other sensors' gain of 4 is written with code 13; a read-back of 13 or 4 both mean "4".
constexpr uint32_t kOtherPgaFourCode = 13;
constexpr uint32_t kOtherPgaFourAltCode = 4;
constexpr tsCmvPgaEntry kOtherPga[] = {{"1", 7}, {"1.33", 15}, {"2", 14}, {"3", 5}, {"4", kOtherPgaFourCode}};
constexpr int kOtherPgaOneThirdIndex = 1; // any code the list does not know
constexpr int kOtherPgaFourIndex = 4;
constexpr uint32_t kCmv300PgaCodeMask = 7;

constexpr uint32_t kCmv300AdcGainEnable = 0x40; // bit 6
constexpr uint32_t kCmv300AdcGainKeptMask = ~uint32_t(0x7F);
constexpr uint32_t kOtherAdcGainKeptMask = ~kCmvAdcGainFieldMask;

constexpr uint32_t kByteMask = 0xFF;
constexpr int kHighShift = 8;
constexpr uint32_t kHighMask = 0x0F;
constexpr uint32_t kOffsetSignBit = 0x800;
constexpr int kOffsetSpan = 4096;

// Entry count of a PGA table; only meaningful for arrays of tsCmvPgaEntry.
template <typename tArray> constexpr int Count(const tArray& /*arArray*/)
{
    return int(sizeof(tArray) / sizeof(tsCmvPgaEntry));
}
} // namespace

teCmvFamily CmvFamilyOf(const char* apModel, int anModelBytes)
{
    // A model buffer shorter than the prefix is never read.
    if (anModelBytes < kFamilyPrefixChars) return teCmvFamily::Other;
    if (std::strncmp(apModel, kCmv300Upper, kFamilyPrefixChars) == 0 ||
        std::strncmp(apModel, kCmv300Lower, kFamilyPrefixChars) == 0)
        return teCmvFamily::Cmv300;
    return teCmvFamily::Other;
}

const tsCmvRegisterMap& CmvRegisterMap(teCmvFamily aeFamily)
{
    // Every family but Cmv300 shares kOtherMap.
    return aeFamily == teCmvFamily::Cmv300 ? kCmv300Map : kOtherMap;
}

const tsCmvPgaEntry* CmvPgaList(teCmvFamily aeFamily, int& arCount)
{
    if (aeFamily == teCmvFamily::Cmv300)
    {
        arCount = Count(kCmv300Pga);
        return kCmv300Pga;
    }
    arCount = Count(kOtherPga);
    return kOtherPga;
}

int CmvPgaIndexForCode(teCmvFamily aeFamily, uint32_t anCode)
{
    // Example: code 0x0D keeps 5, which is "2.5".
    if (aeFamily == teCmvFamily::Cmv300) return int(anCode & kCmv300PgaCodeMask);
    if (anCode == kOtherPgaFourCode || anCode == kOtherPgaFourAltCode) return kOtherPgaFourIndex;
    // Linear search of the unsorted list; example: code 14 gives index 2, "2", while 9 falls
    // through to "1.33".
    for (int i = 0; i < Count(kOtherPga); ++i)
        if (kOtherPga[i].Code == anCode) return i;
    return kOtherPgaOneThirdIndex;
}

uint32_t CmvAdcGainWord(teCmvFamily aeFamily, uint32_t anCopy, int anValue)
{
    const uint32_t lnField = uint32_t(anValue) & kCmvAdcGainFieldMask;
    // CMV300: bits from 7 up are kept, bit 6 is forced on and the field fills the rest; example:
    // copy 0x1A5 and value 10 give 0x180 | 0x40 | 0x0A = 0x1CA. Other sensors keep every bit
    // outside the field.
    if (aeFamily == teCmvFamily::Cmv300) return (anCopy & kCmv300AdcGainKeptMask) | kCmv300AdcGainEnable | lnField;
    return (anCopy & kOtherAdcGainKeptMask) | lnField;
}

std::pair<uint32_t, uint32_t> CmvOffsetRegisters(int anOffset)
{
    // Example: 300 (0x12C) splits into 0x2C and 0x1; bits above the twelfth are dropped.
    return {uint32_t(anOffset) & kByteMask, (uint32_t(anOffset) >> kHighShift) & kHighMask};
}

int CmvOffsetFromRegisters(uint32_t anLow, uint32_t anHigh)
{
    const int lnValue = int((anLow & kByteMask) | ((anHigh & kHighMask) << kHighShift));
    // Bit 11 is the sign of a 12-bit value; example: low 0x00 and high 0x08 give 0x800, read as
    // 2048 - 4096 = -2048.
    return (uint32_t(lnValue) & kOffsetSignBit) ? lnValue - kOffsetSpan : lnValue;
}
