// CmvRegisterMap.h - where a CMV sensor keeps its gains and offsets, for the two register maps:
// the CMV300's and the one every other CMV sensor uses. The sensor family comes from the camera's
// model name. Qt-free, so the rules are tested on their own.
#pragma once

#include <cstdint>
#include <utility>

enum class teCmvFamily
{
    Cmv300,
    Other
};

// One entry of a PGA gain list: its text and the code the PGA register takes.
struct tsCmvPgaEntry
{
    const char* Text;
    uint32_t Code;
};

// Register numbers of one family; BottomLow is 0 for a family without a bottom offset.
struct tsCmvRegisterMap
{
    uint32_t Pga;
    uint32_t AdcGain;
    uint32_t TopLow;
    uint32_t TopHigh;
    uint32_t BottomLow;
    uint32_t BottomHigh;
};

// The offsets are 12-bit two's-complement numbers.
constexpr int kCmvOffsetMin = -2048;
constexpr int kCmvOffsetMax = 2047;
// The ADC gain field holds the register's low six bits.
constexpr uint32_t kCmvAdcGainFieldMask = 0x3F;
constexpr int kCmvAdcGainMax = int(kCmvAdcGainFieldMask);
// The CMV300's PGA field takes the codes 0 to 7.
constexpr uint32_t kCmv300PgaCodeCount = 8;

// CMV300 when the model name's first six characters are "CMV300" or "cmv300"; apModel is the
// record's NUL-terminated (or full 16-character) ModelNumber.
teCmvFamily CmvFamilyOf(const char* apModel, int anModelBytes);
const tsCmvRegisterMap& CmvRegisterMap(teCmvFamily aeFamily);
// The family's PGA list and its length.
const tsCmvPgaEntry* CmvPgaList(teCmvFamily aeFamily, int& arCount);
// The list position a PGA register value selects.
int CmvPgaIndexForCode(teCmvFamily aeFamily, uint32_t anCode);
// The ADC gain register's new value for the field value, keeping the copy's upper bits
// (CMV300: bit 6 set, bits from 7 up kept; others: bits from 6 up kept).
uint32_t CmvAdcGainWord(teCmvFamily aeFamily, uint32_t anCopy, int anValue);
// An offset as the values of its low and high register, and back.
std::pair<uint32_t, uint32_t> CmvOffsetRegisters(int anOffset);
int CmvOffsetFromRegisters(uint32_t anLow, uint32_t anHigh);
