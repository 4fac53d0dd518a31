// bin_file_fuzz.cpp - feeds the bin file reader an arbitrary file, once with sets of any length and
// once against a descriptor. A file it accepts must give at most eight sets of each kind, each set
// within the largest set and of the expected length, and sequence cells it can take; a file it
// refuses must leave the set-up as it was.
#include "BinFile.h"

#include "FuzzFileInput.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// The descriptor of the second read: a small sensor, as the seeds describe.
constexpr int kDescriptorRows = 12;
constexpr int kDescriptorCols = 9;

bool SetsFit(const std::array<tmBinSet, kBinSetCount>& acSets, int anCount, int anLength)
{
    if (anCount < 0 || anCount > kBinSetCount) return false;
    for (int lnSet = 0; lnSet < anCount; ++lnSet)
    {
        const int lnSize = static_cast<int>(acSets[static_cast<size_t>(lnSet)].size());
        if (lnSize > kBinSetMaxCodes || (anLength >= 0 && lnSize != anLength)) return false;
    }
    return true;
}

bool SequenceFits(const QStringList& acCells)
{
    if (acCells.size() > kBinSequenceSteps) return false;
    for (const QString& lcCell : acCells)
        if (!IsSequenceCellText(lcCell.toStdString())) return false;
    return true;
}

void CheckRead(const tsBinFileExpect& acExpect)
{
    tsBinFileSetup lcSetup;
    lcSetup.Model = QStringLiteral("before");
    lcSetup.SequenceV << QStringLiteral("NA");
    QString lcError;
    if (LoadBinFile(FuzzFileInput::Path(), acExpect, lcSetup, lcError))
    {
        if (!SetsFit(lcSetup.Vertical, lcSetup.VerticalCount, acExpect.VertLength) ||
            !SetsFit(lcSetup.Horizontal, lcSetup.HorizontalCount, acExpect.HorzLength) ||
            !SequenceFits(lcSetup.SequenceV) || !SequenceFits(lcSetup.SequenceH))
            std::abort();
        if (acExpect.HasDescriptor &&
            (lcSetup.Rows != acExpect.DescriptorRows || lcSetup.Cols != acExpect.DescriptorCols))
            std::abort();
    }
    else if (lcError.isEmpty() || lcSetup.Model != QStringLiteral("before") ||
             lcSetup.SequenceV != QStringList{QStringLiteral("NA")})
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFileInput::Initialize("bin_file_fuzz", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    if (!FuzzFileInput::Write(apData, anSize)) return 0;
    CheckRead(tsBinFileExpect());
    tsBinFileExpect lsDescriptor;
    lsDescriptor.HasDescriptor = true;
    lsDescriptor.DescriptorRows = kDescriptorRows;
    lsDescriptor.DescriptorCols = kDescriptorCols;
    lsDescriptor.VertLength = kDescriptorRows;
    lsDescriptor.HorzLength = kDescriptorCols;
    CheckRead(lsDescriptor);
    return 0;
}
