// SimRequestLines.cpp - the name and values of every request kind the simulator knows.
#include "SimRequestLines.h"

#include "SimMsgIds.h"
#include "frame/ByteOrder.h"

#include <cstddef>

namespace
{
// The values of a request's payload, as text after its name.
enum class teValues
{
    None,         // the name alone
    U32,          // one 32-bit number
    U32PairComma, // the first two 32-bit numbers, "a,b"
    U32PairSpace, // the first two 32-bit numbers, "a b"
    FourU16Comma, // the first four 16-bit numbers, "a,b,c,d" (an area: first and last row and column)
    SecondByte    // the payload's second byte (the region of a region block)
};

// One row of the table holds three things: the message id it matches, the name printed for that
// id, and how the payload's leading bytes become the text after the name.
struct tsRequestKind
{
    uint32_t MsgId;
    const char* Name;
    teValues Values;
};

// The constant's name without its "kSim" prefix.
constexpr std::size_t kSimPrefixChars = 4;
// SIM_KIND turns the constant's name into a string and skips its first four characters by pointer
// arithmetic on the literal, so kSimSetExposure is listed as "SetExposure". The Read32Data and
// Write32Data rows are written out by hand because their printed names differ from their
// constants.
#define SIM_KIND(anMsgId, aeValues)                                                                          \
    {                                                                                                        \
        (anMsgId), #anMsgId + kSimPrefixChars, (aeValues)                                                    \
    }

// These widths serve two purposes. They give the smallest payload each format may read, and they
// give the offset of each value inside the payload.
constexpr std::size_t kU16Bytes = 2;
constexpr std::size_t kU32Bytes = 4;
constexpr std::size_t kAreaValues = 4;
// SecondByte reads the byte at index 1, so its payload needs at least two bytes.
constexpr std::size_t kRegionByteOffset = 1;

// Every request kind of SimMsgIds.h. Blocks (bin sets, records, sequences, timing data) show by
// name only.
const tsRequestKind kRequestKinds[] = {
    SIM_KIND(kSimSetExposureEx, teValues::U32),
    SIM_KIND(kSimSetParameter, teValues::None),
    SIM_KIND(kSimSetSimpleBinning, teValues::U32PairComma),
    SIM_KIND(kSimSetAutoTriggerReArm, teValues::U32),
    SIM_KIND(kSimSetAreaEx, teValues::SecondByte),
    SIM_KIND(kSimSetRecording, teValues::None),
    SIM_KIND(kSimCisSetShutterMode, teValues::U32),
    SIM_KIND(kSimCisSelectChannel, teValues::U32),
    SIM_KIND(kSimCisCalibration, teValues::U32),
    SIM_KIND(kSimSetExposure, teValues::U32),
    SIM_KIND(kSimSetCooling, teValues::U32),
    SIM_KIND(kSimCameraReset, teValues::None),
    SIM_KIND(kSimClearCcd, teValues::U32),
    SIM_KIND(kSimSetCcdArea, teValues::FourU16Comma),
    SIM_KIND(kSimSetBinParam, teValues::None),
    {kSimWrite32Data, "Write", teValues::U32PairSpace},
    SIM_KIND(kSimWriteDac, teValues::U32),
    SIM_KIND(kSimSetGain, teValues::U32),
    SIM_KIND(kSimSetPid, teValues::None),
    SIM_KIND(kSimSetControlFlags, teValues::U32PairComma),
    SIM_KIND(kSimSetHardwareInfo, teValues::None),
    SIM_KIND(kSimSetNetworkConfig, teValues::None),
    SIM_KIND(kSimSetBinMaskParam, teValues::None),
    SIM_KIND(kSimSetShutterParams, teValues::None),
    SIM_KIND(kSimEnableFan, teValues::U32),
    SIM_KIND(kSimSetShearingParams, teValues::None),
    SIM_KIND(kSimSetImageInterval, teValues::U32),
    SIM_KIND(kSimAbortRead, teValues::None),
    SIM_KIND(kSimSetTargetTemp, teValues::U32),
    SIM_KIND(kSimSetHorBinParam, teValues::None),
    SIM_KIND(kSimSetBinningSequence, teValues::None),
    SIM_KIND(kSimSetMirroring, teValues::U32PairComma),
    SIM_KIND(kSimSetShutterOverride, teValues::U32PairComma),
    SIM_KIND(kSimSetTimingData, teValues::None),
    SIM_KIND(kSimSetGpio, teValues::U32PairComma),
    SIM_KIND(kSimSetTrigger, teValues::U32),
    SIM_KIND(kSimSetTestPattern, teValues::None),
    SIM_KIND(kSimEnableNoOps, teValues::U32PairComma),
    SIM_KIND(kSimSetTriggerMode, teValues::None),
    SIM_KIND(kSimGetExposureEx, teValues::None),
    SIM_KIND(kSimGetParameter, teValues::U32),
    SIM_KIND(kSimGetSimpleBinning, teValues::None),
    SIM_KIND(kSimGetAutoTriggerReArm, teValues::None),
    SIM_KIND(kSimGetAreaEx, teValues::None),
    SIM_KIND(kSimCisCalibrationState, teValues::None),
    SIM_KIND(kSimGetBinningSequence, teValues::None),
    SIM_KIND(kSimGetGainConfig, teValues::None),
    SIM_KIND(kSimGetPid, teValues::None),
    SIM_KIND(kSimGetControlFlags, teValues::None),
    SIM_KIND(kSimGetExposure, teValues::None),
    SIM_KIND(kSimGetCooling, teValues::None),
    SIM_KIND(kSimGetBinParam, teValues::U32),
    SIM_KIND(kSimGetHardwareInfo, teValues::None),
    SIM_KIND(kSimReadCcdArea, teValues::None),
    SIM_KIND(kSimReadCcdBinned, teValues::None),
    {kSimRead32Data, "Read", teValues::U32},
    SIM_KIND(kSimSetCcdOffset, teValues::U32),
    SIM_KIND(kSimGetReadoutNoise, teValues::None),
    SIM_KIND(kSimLoopback, teValues::None),
    SIM_KIND(kSimGetNetworkConfig, teValues::None),
    SIM_KIND(kSimGetBinMaskParam, teValues::U32),
    SIM_KIND(kSimReadCcdMaskBinned, teValues::None),
    SIM_KIND(kSimGetShutterParams, teValues::None),
    SIM_KIND(kSimGetImageIntervals, teValues::None),
    SIM_KIND(kSimGetTargetTemp, teValues::None),
    SIM_KIND(kSimGetMirroring, teValues::None),
    SIM_KIND(kSimGetTimingData, teValues::None),
    SIM_KIND(kSimGetGpio, teValues::None),
    SIM_KIND(kSimGetTrigger, teValues::None),
    SIM_KIND(kSimGetHorBinParam, teValues::U32),
    SIM_KIND(kSimGetTriggerMode, teValues::None),
};
#undef SIM_KIND

// Searches the table from the start and returns the first row with this id. If an id were listed
// twice, the later row would never be used.
const tsRequestKind* KindOf(uint32_t anMsgId)
{
    for (const tsRequestKind& lrKind : kRequestKinds)
        if (lrKind.MsgId == anMsgId) return &lrKind;
    // Returns null for an id the table does not list; the caller then prints the id as a number.
    return nullptr;
}

// Gives the smallest payload, in bytes, that each format reads. For example, FourU16Comma needs 4
// × 2 = 8 bytes and U32PairSpace needs 2 × 4 = 8. Longer payloads are accepted, and their extra
// bytes are never printed.
std::size_t ValueBytes(teValues aeValues)
{
    switch (aeValues)
    {
    case teValues::None:
        return 0;
    case teValues::U32:
        return kU32Bytes;
    case teValues::U32PairComma:
    case teValues::U32PairSpace:
        return 2 * kU32Bytes;
    case teValues::FourU16Comma:
        return kAreaValues * kU16Bytes;
    case teValues::SecondByte:
        return kRegionByteOffset + 1;
    }
    // Reached only for a value outside the listed enumerators. Zero bytes are then required.
    return 0;
}

// Builds the text that follows the name. It begins with a space, so the line reads "name values".
QString ValuesText(teValues aeValues, const std::vector<uint8_t>& acPayload)
{
    // None returns before the length check. A block request therefore prints its name alone,
    // however long or short its payload is.
    if (aeValues == teValues::None) return QString();
    // A payload shorter than its format needs is printed as " <short>" and none of its bytes are
    // read. For example, U32PairComma with a 6-byte payload (less than 8) prints " <short>".
    if (acPayload.size() < ValueBytes(aeValues)) return QStringLiteral(" <short>");
    const uint8_t* lpPayload = acPayload.data();
    switch (aeValues)
    {
    case teValues::U32:
        return QStringLiteral(" %1").arg(GetU32LE(lpPayload));
    case teValues::U32PairComma:
        // The two 32-bit values sit at offsets 0 and 4. Their order in the text follows their
        // order in the payload, as in "SetSimpleBinning 2,1".
        return QStringLiteral(" %1,%2").arg(GetU32LE(lpPayload)).arg(GetU32LE(lpPayload, kU32Bytes));
    case teValues::U32PairSpace:
        return QStringLiteral(" %1 %2").arg(GetU32LE(lpPayload)).arg(GetU32LE(lpPayload, kU32Bytes));
    case teValues::FourU16Comma:
        // The four 16-bit values sit at offsets 0, 2, 4 and 6, as in "SetCcdArea 0,0,255,1023".
        return QStringLiteral(" %1,%2,%3,%4")
            .arg(GetU16LE(lpPayload, 0))
            .arg(GetU16LE(lpPayload, kU16Bytes))
            .arg(GetU16LE(lpPayload, 2 * kU16Bytes))
            .arg(GetU16LE(lpPayload, 3 * kU16Bytes));
    case teValues::SecondByte:
        return QStringLiteral(" %1").arg(lpPayload[kRegionByteOffset]);
    // None was already handled above. This case is listed so that the switch names every
    // enumerator.
    case teValues::None:
        break;
    }
    return QString();
}
} // namespace

// Goes through the received frames in their arrival order. It applies the kind filter first, then
// the table lookup, then the value formatting.
QStringList SimRequestLines(const std::vector<tsSimReceivedFrame>& acReceived, const QList<uint32_t>& acKinds)
{
    QStringList lcLines;
    for (const tsSimReceivedFrame& lrFrame : acReceived)
    {
        // An empty acKinds lets every frame through. Otherwise, frames whose id is not in the list
        // are skipped before any lookup.
        if (!acKinds.isEmpty() && !acKinds.contains(lrFrame.MsgId)) continue;
        const tsRequestKind* lpKind = KindOf(lrFrame.MsgId);
        if (!lpKind)
        {
            // An unknown id is written as lowercase hexadecimal after "0x", with no values. For
            // example, id 127 becomes "0x7f".
            lcLines << QStringLiteral("0x%1").arg(lrFrame.MsgId, 0, 16);
            continue;
        }
        // The name comes from the table as Latin-1 text, followed by its values or nothing.
        lcLines << QString::fromLatin1(lpKind->Name) + ValuesText(lpKind->Values, lrFrame.Payload);
    }
    return lcLines;
}
