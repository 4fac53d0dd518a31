// CMVCalibrationRegisterFile.cpp - the CMV calibration dock's register dump files: registers 0 to
// 127 saved one line each, and the register lines of a file written back once the whole file has
// parsed, both with a progress window the operator can cancel between registers.
#include "CMVCalibrationDockWidget.h"

#include "BoundedFile.h"
#include "CmvRegisterFile.h"
#include "CmvRegisterLine.h"
#include "DialogPrompt.h"
#include "FileReplace.h"
#include "SaveFailure.h"
#include "vxcamlib3.h"

#include <QBuffer>

namespace
{
const char* const kFileFilter = "*.txt";
} // namespace

void tcCMVCalibrationDockWidget::OnSaveRegsClicked()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcPath = lrPrompt.SaveFileName(this, tr("Save Registers"), QString(), tr(kFileFilter));
    if (lcPath.isEmpty()) return;
    // Written beside the file and renamed over it once whole: a FIFO or device target is refused
    // before a register is read, and a failed write (a full disk) leaves the old file as it was.
    tcFileReplacement lcSave(lcPath);
    if (!lcSave.Begin())
    {
        WarnSaveFailed(this, tr("Unable to Open File"), lcPath, lcSave.Error());
        return;
    }
    const auto lpProgress = lrPrompt.Progress(this, tr("Reading Registers..."), tr("Abort"), 0, kDumpRegisters);
    for (int lnRegister = 0; lnRegister < kDumpRegisters; ++lnRegister)
    {
        lpProgress->SetValue(lnRegister);
        // Zeroed first: a failed read leaves the value as it was.
        uint32_t lnValue = 0;
        const int lnResult = ReadRegister(uint32_t(lnRegister), lnValue);
        if (lnResult != VXRC_OK)
            Log(QStringLiteral("Peek Failed (%1, %2) : %3").arg(lnRegister).arg(lnValue).arg(lnResult));
        else
        {
            // LF line ends on every platform.
            if (!lcSave.Write(CmvRegisterLine(uint32_t(lnRegister), lnValue).toLatin1()))
            {
                WarnSaveFailed(this, tr("Unable to Write File"), lcPath, lcSave.Error());
                return;
            }
            Log(QStringLiteral("Peek (%1, %2) : %3").arg(lnRegister).arg(lnValue).arg(lnResult));
        }
        // A cancelled save keeps the registers read so far.
        if (lpProgress->WasCancelled()) break;
    }
    if (!lcSave.Commit()) WarnSaveFailed(this, tr("Unable to Write File"), lcPath, lcSave.Error());
}

void tcCMVCalibrationDockWidget::OnLoadRegsClicked()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcPath = lrPrompt.OpenFileName(this, tr("Load Registers"), QString(), tr(kFileFilter));
    if (lcPath.isEmpty()) return;
    // One bounded read: a FIFO, a device or an endless file is refused at once, with its cause.
    const tsFileBytes lsRead = ReadBoundedFile(lcPath, kLargestRegisterFileBytes);
    if (!lsRead.Ok())
    {
        Warn(tr("Unable to Open File"), lsRead.Reason);
        return;
    }
    // Text mode reads CRLF line ends as LF.
    QBuffer lcFile;
    lcFile.setData(lsRead.Bytes);
    lcFile.open(QIODevice::ReadOnly | QIODevice::Text);
    const int lnSize = int(lcFile.size());
    // The whole file first: a bad line anywhere writes nothing, so the sensor never holds half a
    // set-up.
    const tsCmvRegisterFile lsFile = ParseCmvRegisterFile(lcFile);
    if (lsFile.BadLine > 0)
    {
        Log(QStringLiteral("error on line %1").arg(lsFile.BadLine));
        const QString lcWhy =
            lsFile.Fault == teCmvLineFault::eTooLong
                ? tr("Line %1 of %2 is longer than %3 characters.")
                      .arg(lsFile.BadLine)
                      .arg(lcPath)
                      .arg(kLongestCmvRegisterLineChars)
                : tr("Line %1 of %2 is not a register line (a register and a value, both hexadecimal).")
                      .arg(lsFile.BadLine)
                      .arg(lcPath);
        Warn(tr("Load Registers"), lcWhy + QLatin1Char(' ') + tr("No register was written."));
        return;
    }
    const auto lpProgress = lrPrompt.Progress(this, tr("Writing Registers..."), tr("Abort"), 0, lnSize);
    for (const tsCmvRegisterWrite& lrWrite : lsFile.Writes)
    {
        lpProgress->SetValue(int(lrWrite.Offset));
        const int lnResult = WriteRegister(lrWrite.Register, lrWrite.Value);
        Log(QStringLiteral("Poke (%1, %2) : %3").arg(lrWrite.Register).arg(lrWrite.Value).arg(lnResult));
        if (lnResult != VXRC_OK || lpProgress->WasCancelled()) break;
    }
    lpProgress->SetValue(lnSize);
}
