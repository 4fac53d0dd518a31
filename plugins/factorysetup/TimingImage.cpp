// TimingImage.cpp - the layout table of the compiled timing image and its reader.
#include "TimingImage.h"

#include <cstring>

namespace
{
constexpr char kNoName[] = "noname";
constexpr char kNotDefined[] = "NOT DEFINED";
// Sizes of the fixed-size kinds; skip, string and name take their size from the table entry.
constexpr uint32_t kWordBytes = 4;
constexpr uint32_t kHalfWordBytes = 2;
constexpr uint32_t kPadBytes = 4;

// Little-endian whatever the host: bytes 78 56 34 12 give 0x12345678.
uint32_t U32LE(const uint8_t* apBytes)
{
    return uint32_t(apBytes[0]) | uint32_t(apBytes[1]) << 8 | uint32_t(apBytes[2]) << 16 | uint32_t(apBytes[3]) << 24;
}

uint16_t U16LE(const uint8_t* apBytes)
{
    // Bytes 34 12 give 0x1234.
    return uint16_t(apBytes[0] | apBytes[1] << 8);
}

// Text up to the first zero byte of the field, and at most the text limit.
std::string TimingFieldText(const uint8_t* apField, size_t anBytes)
{
    size_t lnLength = 0;
    // Stops at the field's end, at 255 characters or at the first zero byte, whichever comes
    // first; a field with no zero byte yields all its bytes.
    while (lnLength < anBytes && lnLength < kTimingTextMaxChars && apField[lnLength] != 0)
        ++lnLength;
    return std::string(reinterpret_cast<const char*>(apField), lnLength);
}

std::string CutName(const char* acName)
{
    // A null name becomes empty; the cut keeps table names to the same 255-character limit as
    // texts.
    if (!acName) return std::string();
    return std::string(acName, strnlen(acName, kTimingTextMaxChars));
}
} // namespace

// The sizes add up to kTimingImageBytes: 2 + 2 + 4096 for version, ID and program, then 34 words
// of labels, entries, constants and program length (136), a 44-byte skip, texts of 16 and 24, a
// 32-byte name and 4 of pad make 256 more, 4356 in all. Changing one entry moves every field after
// it.
const std::array<tsTimingLayoutEntry, kTimingLayoutEntries> kTimingImageLayout = {{
    {eTimingVersion, nullptr, 0},
    {eTimingId, nullptr, 0},
    {eTimingProgram, nullptr, 0},
    {eTimingLabel, "SendRowOp", 0},
    {eTimingLabel, "BinRowOp", 0},
    {eTimingLabel, "DiscardRowOp", 0},
    {eTimingLabel, "PreDiscardOp", 0},
    {eTimingLabel, "PostDiscardOp", 0},
    {eTimingEntry, "ReadBin", 0},
    {eTimingEntry, "Clear", 0},
    {eTimingEntry, "ReadOffset", 0},
    {eTimingEntry, "Idle", 0},
    {eTimingConstant, "VerticalTime", 0},
    {eTimingConstant, "HorizontalTime", 0},
    {eTimingConstant, "PreDiscardTime", 0},
    {eTimingConstant, "PostDiscardTime", 0},
    {eTimingProgramLength, nullptr, 0},
    {eTimingConstant, "ReadBinLength", 0},
    {eTimingConstant, "FilterSetting", 0},
    {eTimingConstant, "NumRows", 0},
    {eTimingConstant, "NumCols", 0},
    {eTimingConstant, "MaskedRowsTop", 0},
    {eTimingConstant, "MaskedRowsBottom", 0},
    {eTimingConstant, "PixelHeightNm", 0},
    {eTimingConstant, "PixelWidthNm", 0},
    {eTimingConstant, "TECMaxCurrentMa", 0},
    {eTimingConstant, "GainCtrl", 0},
    {eTimingConstant, "Gain1", 0},
    {eTimingConstant, "Gain2", 0},
    {eTimingConstant, "Gain3", 0},
    {eTimingConstant, "Gain4", 0},
    {eTimingConstant, "P", 0},
    {eTimingConstant, "I", 0},
    {eTimingConstant, "D", 0},
    {eTimingSkip, nullptr, 44},
    {eTimingConstant, "ThermFeedback", 0},
    {eTimingConstant, "ThermistorBeta", 0},
    {eTimingConstant, "ThermistorR0", 0},
    {eTimingString, "ModelNum", 16},
    {eTimingString, "Manufacturer", 24},
    {eTimingName, nullptr, 32},
    {eTimingPad, nullptr, 0},
    {eTimingEnd, nullptr, 0},
}};

// Parse calls this first, so a partial or failed read never keeps values of an earlier image.
void tcTimingImage::Reset()
{
    mcName = kNoName;
    mnVersion = 0;
    mnId = 0;
    mnProgramLength = 0;
    mnProgram.fill(0);
    mcConstants.clear();
    mcStrings.clear();
}

void tcTimingImage::Parse(const uint8_t* apImage, size_t anBytes,
                          const std::array<tsTimingLayoutEntry, kTimingLayoutEntries>& arLayout)
{
    Reset();
    // A null block reads as an empty image.
    if (!apImage) return;
    size_t lnAt = 0;
    for (const tsTimingLayoutEntry& lrEntry : arLayout)
    {
        size_t lnFieldBytes = 0;
        switch (lrEntry.Kind)
        {
        case eTimingVersion:
        case eTimingId: lnFieldBytes = kHalfWordBytes; break;
        case eTimingProgram: lnFieldBytes = kTimingProgramWords * kWordBytes; break;
        case eTimingLabel:
        case eTimingEntry:
        case eTimingConstant:
        case eTimingProgramLength: lnFieldBytes = kWordBytes; break;
        case eTimingPad: lnFieldBytes = kPadBytes; break;
        case eTimingSkip:
        case eTimingString:
        case eTimingName: lnFieldBytes = lrEntry.Bytes; break;
        // The end entry stops the reading here, as does any kind code not listed, before a size is
        // taken.
        default: return; // the end, or a code this reader does not know
        }
        // lnAt grows only after this check, so it never exceeds anBytes and the subtraction cannot
        // wrap; a 4100-byte block fills version, ID and program, then stops at the first label
        // with no constants read.
        if (lnFieldBytes > anBytes - lnAt) return; // the bytes do not hold the field whole
        const uint8_t* lpField = apImage + lnAt;
        switch (lrEntry.Kind)
        {
        case eTimingVersion: mnVersion = U16LE(lpField); break;
        case eTimingId: mnId = U16LE(lpField); break;
        case eTimingProgram:
            for (size_t lnWord = 0; lnWord < kTimingProgramWords; ++lnWord)
                mnProgram[lnWord] = U32LE(lpField + lnWord * kWordBytes);
            break;
        case eTimingConstant:
            // The cap bounds the tables for any layout passed in; the default one has 24 constants
            // and 2 texts.
            if (mcConstants.size() < kTimingTableMaxEntries) mcConstants.push_back({CutName(lrEntry.Name), U32LE(lpField)});
            break;
        case eTimingProgramLength: mnProgramLength = U32LE(lpField); break;
        case eTimingString:
            if (mcStrings.size() < kTimingTableMaxEntries)
                mcStrings.push_back({CutName(lrEntry.Name), TimingFieldText(lpField, lnFieldBytes)});
            break;
        case eTimingName: mcName = TimingFieldText(lpField, lnFieldBytes); break;
        // Fields passed over still advance lnAt below, which keeps every later field at its
        // offset.
        default: break; // labels, entries, skip and pad are passed over
        }
        lnAt += lnFieldBytes;
    }
}

// A linear search; with a repeated name the first one read wins.
const tcTimingImage::tsConstant* tcTimingImage::FindConstant(const std::string& acName) const
{
    for (const tsConstant& lrConstant : mcConstants)
        if (lrConstant.Name == acName) return &lrConstant;
    return nullptr;
}

int32_t tcTimingImage::GetConstant(const std::string& acName) const
{
    const tsConstant* lpConstant = FindConstant(acName);
    // A stored 0xFFFFFFFF also comes back as -1 and cannot be told from a missing constant.
    return lpConstant ? static_cast<int32_t>(lpConstant->Value) : -1;
}

float tcTimingImage::GetConstantFloat(const std::string& acName) const
{
    const tsConstant* lpConstant = FindConstant(acName);
    if (!lpConstant) return -1.0f;
    float lrValue;
    static_assert(sizeof lrValue == sizeof lpConstant->Value, "a constant is one 32-bit word");
    // The word's bits become the float's bits, without conversion: on IEEE-754 floats 0x3F800000
    // gives 1.0; memcpy does this without reading the integer through a float pointer.
    std::memcpy(&lrValue, &lpConstant->Value, sizeof lrValue);
    return lrValue;
}

std::string tcTimingImage::GetString(const std::string& acName) const
{
    for (const tsString& lrString : mcStrings)
        if (lrString.Name == acName) return lrString.Text;
    // A missing text gets a visible placeholder, where a missing constant gives -1.
    return kNotDefined;
}
