// CMVCalibrationRegisterFile.cpp - the CMV calibration dock's register dump files: registers 0 to
// 127 saved one line each, and any register lines of a file written back, both with a progress
// window the operator can cancel between registers.
#include "CMVCalibrationDockWidget.h"

#include "BoundedFile.h"
#include "CmvRegisterLine.h"
#include "DialogPrompt.h"
#include "SaveFailure.h"
#include "vxcamlib3.h"

#include <QFile>

namespace
{
const char* const kFileFilter = "*.txt";
} // namespace

void tcCMVCalibrationDockWidget::OnSaveRegsClicked()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcPath = lrPrompt.SaveFileName(this, tr("Save Registers"), QString(), tr(kFileFilter));
    if (lcPath.isEmpty()) return;
    // Written with LF line ends on every platform.
    QFile lcFile(lcPath);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        WarnSaveFailed(this, tr("Unable to Open File"), lcPath, lcFile.errorString());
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
            const QByteArray lcLine = CmvRegisterLine(uint32_t(lnRegister), lnValue).toLatin1();
            if (lcFile.write(lcLine) != lcLine.size())
            {
                Warn(tr("Unable to Write File"), tr("Could not write register %1 to the file").arg(lnRegister));
                return;
            }
            Log(QStringLiteral("Peek (%1, %2) : %3").arg(lnRegister).arg(lnValue).arg(lnResult));
        }
        if (lpProgress->WasCancelled()) break;
    }
    if (!lcFile.flush()) Warn(tr("Unable to Write File"), tr("Could not write the registers to the file"));
}

void tcCMVCalibrationDockWidget::OnLoadRegsClicked()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcPath = lrPrompt.OpenFileName(this, tr("Load Registers"), QString(), tr(kFileFilter));
    if (lcPath.isEmpty()) return;
    // Checked before the open: a FIFO would block it and a device such as /dev/zero never ends.
    const QString lcRefusal = BoundedFileRefusal(lcPath, kLargestRegisterFileBytes);
    if (!lcRefusal.isEmpty())
    {
        Warn(tr("Unable to Open File"), lcRefusal);
        return;
    }
    // Text mode reads CRLF line ends as LF.
    QFile lcFile(lcPath);
    if (!lcFile.open(QIODevice::ReadOnly | QIODevice::Text) || lcFile.size() > kLargestRegisterFileBytes)
    {
        Warn(tr("Unable to Open File"), tr("Could not open file for reading"));
        return;
    }
    const int lnSize = int(lcFile.size());
    const auto lpProgress = lrPrompt.Progress(this, tr("Writing Registers..."), tr("Abort"), 0, lnSize);
    int lnLine = 1;
    while (!lcFile.atEnd())
    {
        lpProgress->SetValue(int(lcFile.pos()));
        QByteArray lcLine;
        uint32_t lnRegister = 0;
        uint32_t lnValue = 0;
        if (!ReadCmvRegisterFileLine(lcFile, lcLine) ||
            !ParseCmvRegisterLine(QString::fromLatin1(lcLine), lnRegister, lnValue))
        {
            Log(QStringLiteral("error on line %1").arg(lnLine));
            break;
        }
        const int lnResult = WriteRegister(lnRegister, lnValue);
        Log(QStringLiteral("Poke (%1, %2) : %3").arg(lnRegister).arg(lnValue).arg(lnResult));
        if (lnResult != VXRC_OK || lpProgress->WasCancelled()) break;
        ++lnLine;
    }
    lpProgress->SetValue(lnSize);
}
