// TimingImage.h - the reader of a camera's compiled timing program (4356 bytes, the ".ctf" file): it
// takes the block apart by a constant layout table into the program, its name, version, ID and
// length, and the named constants and texts the timing page shows. Free of Qt, so the fuzz target
// builds it alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Kinds of field in the layout table, by their code.
enum teTimingField : uint8_t
{
    eTimingLabel = 0,
    eTimingEntry = 1,
    eTimingConstant = 2,
    eTimingName = 3,
    eTimingVersion = 4,
    eTimingId = 5,
    eTimingSkip = 7,
    eTimingProgram = 8,
    eTimingPad = 9,
    eTimingProgramLength = 10,
    eTimingEnd = 11,
    eTimingString = 12
};

// One field of the layout: its kind, its name (null for kinds without one) and its size in bytes
// for the kinds whose size varies (name, skip, string).
struct tsTimingLayoutEntry
{
    teTimingField Kind;
    const char* Name;
    uint32_t Bytes;
};

constexpr size_t kTimingLayoutEntries = 43;
constexpr size_t kTimingProgramWords = 1024;
constexpr size_t kTimingImageBytes = 4356; // 2 version + 2 ID + 1024 x 4 program + 256 of named fields
constexpr size_t kTimingTextMaxChars = 255;
constexpr size_t kTimingTableMaxEntries = 1024;

// The layout of the compiled timing image, field by field.
extern const std::array<tsTimingLayoutEntry, kTimingLayoutEntries> kTimingImageLayout;

class tcTimingImage
{
public:
    struct tsConstant
    {
        std::string Name;
        uint32_t Value = 0;
    };
    struct tsString
    {
        std::string Name;
        std::string Text;
    };

    tcTimingImage() { Reset(); }

    // Back to the empty reader: name "noname", everything else 0 or empty.
    void Reset();
    // Resets, then reads anBytes bytes at apImage by the layout table. Never reads past anBytes nor
    // past a field: a field the bytes do not hold whole ends the reading.
    void Parse(const uint8_t* apImage, size_t anBytes,
               const std::array<tsTimingLayoutEntry, kTimingLayoutEntries>& arLayout = kTimingImageLayout);

    // Lookups by exact, case-sensitive name.
    int32_t GetConstant(const std::string& acName) const;         // -1 when none
    float GetConstantFloat(const std::string& acName) const;      // -1.0 when none
    std::string GetString(const std::string& acName) const;       // "NOT DEFINED" when none

    const std::string& Name() const { return mcName; }
    uint16_t Version() const { return mnVersion; }
    uint16_t Id() const { return mnId; }
    uint32_t ProgramLength() const { return mnProgramLength; }
    const std::array<uint32_t, kTimingProgramWords>& Program() const { return mnProgram; }

private:
    const tsConstant* FindConstant(const std::string& acName) const;

    std::string mcName;
    uint16_t mnVersion = 0;
    uint16_t mnId = 0;
    uint32_t mnProgramLength = 0;
    std::array<uint32_t, kTimingProgramWords> mnProgram{};
    std::vector<tsConstant> mcConstants;
    std::vector<tsString> mcStrings;
};
