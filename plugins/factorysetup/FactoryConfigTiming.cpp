// FactoryConfigTiming.cpp - the timing page's operations: reading the compiled timing program from
// the camera and sending it back, saving and loading ".ctf" files, compiling a ".tim" source with
// the outside compiler, and the compiler's output in the log.
#include "FactoryConfigDockWidget.h"

#include "BoundedFile.h"
#include "BusyCursor.h"
#include "DialogPrompt.h"
#include "FactoryDataWidget.h"
#include "FileReplace.h"
#include "HardwareRows.h"
#include "SaveFailure.h"
#include "TimingCompiler.h"
#include "TimingImage.h"
#include "TimingRows.h"
#include "vxcamlib3.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>

namespace
{
constexpr char kTimingSaveFilter[] = "Compiled Timing File (*.ctf)";
constexpr char kTimingOpenFilter[] = "Timing Files (*.tim *.ctf)";
constexpr char kTimingSourceSuffix[] = ".tim";
// A compiled timing file is one block (4356 bytes); a longer one is read to its first block. Beyond
// this it is no timing file, and reading it would only cost time.
constexpr qint64 kLargestTimingFileBytes = 64 * 1024;
} // namespace

void tcFactoryConfigDockWidget::ForgetTimingBlock()
{
    mcTimingBuffer.fill('\0');
    mbTimingWhole = false;
    for (int lnRow = 0; lnRow < mpTimingPage->Table()->rowCount(); ++lnRow)
        mpTimingPage->SetValue(lnRow, kValueColumn, QVariant());
}

void tcFactoryConfigDockWidget::ShowTimingBlock()
{
    FillTimingTable(*mpTimingPage, *mpTimingImage, reinterpret_cast<const uint8_t*>(mcTimingBuffer.constData()),
                    size_t(mcTimingBuffer.size()));
}

void tcFactoryConfigDockWidget::OnGetTimingData(bool)
{
    const int lnHandle = CameraHandle();
    if (lnHandle < 0) return;
    // Read into a scratch block: a failed or short read leaves the buffer as it was.
    QByteArray lcBlock(VXGetTimingDataSize(), '\0');
    int lnSize = lcBlock.size();
    const int lnResult = VXGetTimingData(lnHandle, lcBlock.data(), &lnSize);
    Log(QStringLiteral("Called VXGetTimingData() : %1").arg(lnResult));
    if (lnResult == 0 && lnSize == lcBlock.size())
    {
        mcTimingBuffer = lcBlock;
        mbTimingWhole = true;
        ShowTimingBlock();
        return;
    }
    tcDialogPrompt::Current().Warning(this, tr("GetTimingData Failed"),
                                      tr("There was a problem reading the timing information from the camera"));
}

void tcFactoryConfigDockWidget::OnSendTimingFile(bool)
{
    const int lnHandle = CameraHandle();
    if (lnHandle < 0) return;
    if (!mbTimingWhole)
    {
        tcDialogPrompt::Current().Warning(this, tr("SetTimingData Failed"),
                                          tr("No timing program has been read from the camera or loaded from a "
                                             "file yet; nothing was sent."));
        return;
    }
    const int lnResult = VXSetTimingData(lnHandle, mcTimingBuffer.constData(), mcTimingBuffer.size());
    Log(QStringLiteral("Called VXSetTimingData() : %1").arg(lnResult));
    if (lnResult != 0)
        tcDialogPrompt::Current().Warning(this, tr("SetTimingData Failed"),
                                          tr("There was a problem programming the timing information on the camera"));
}

void tcFactoryConfigDockWidget::OnSaveTimingFile(bool)
{
    const QString lcPath = tcDialogPrompt::Current().SaveFileName(this, tr("Save Timing File"), mcTimingFilePath,
                                                                  tr(kTimingSaveFilter));
    if (lcPath.isEmpty()) return;
    // Written beside the file and renamed over it once whole.
    const QString lcError = ReplaceFileWith(lcPath, mcTimingBuffer);
    const bool lbWhole = lcError.isEmpty();
    if (lbWhole)
        tcDialogPrompt::Current().Information(this, tr("Compiled File Generated"),
                                              tr("The Compiled File image has been saved"));
    else
        WarnSaveFailed(this, tr("Listing Failed"), lcPath, lcError);
}

void tcFactoryConfigDockWidget::OnLoadTimingFile(bool)
{
    QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Open Timing File"), mcTimingFilePath,
                                                            tr(kTimingOpenFilter));
    if (lcPath.isEmpty()) return;
    if (lcPath.endsWith(QLatin1String(kTimingSourceSuffix), Qt::CaseInsensitive))
    {
        const QString lcCompiled = CompiledTimingPath(lcPath);
        mcTimingFilePath = QFileInfo(lcPath).absolutePath();
        const QString lcTitle = tr("Compile Failed");
        // The compiler reads the source by its name and waits for it without a limit we control:
        // a FIFO, a device, a folder or an endless file is refused here, naming what it is.
        const tsFileBytes lsSource = ReadBoundedFile(lcPath, kLargestTimingSourceBytes);
        if (!lsSource.Ok())
        {
            tcDialogPrompt::Current().DetailedWarning(this, lcTitle, lsSource.Reason,
                                                      tr("The timing compiler was not started."));
            return;
        }
        // Nor may it write its output into a FIFO or a device.
        const QString lcTargetRefusal = NonRegularTargetRefusal(lcCompiled);
        if (!lcTargetRefusal.isEmpty())
        {
            tcDialogPrompt::Current().DetailedWarning(this, lcTitle, lcTargetRefusal,
                                                      tr("The timing compiler was not started."));
            return;
        }
        int lnErrors = 0;
        teTimingCompileOutcome leOutcome;
        {
            // The compile holds the window for up to a minute; the cursor says so.
            const tcBusyCursor lcBusy;
            leOutcome = RunTimingCompiler(*mpCompiler, lcPath, lcCompiled, lnErrors);
        }
        switch (leOutcome)
        {
        case eCompileNotLaunched:
            tcDialogPrompt::Current().Warning(this, lcTitle, tr("Unable to launch timing compiler"));
            return;
        case eCompileProblem:
            tcDialogPrompt::Current().Warning(this, lcTitle, tr("There was a problem running the compiler"));
            return;
        case eCompileErrors:
            tcDialogPrompt::Current().Warning(this, lcTitle, tr("The timing file compiled with %1 errors").arg(lnErrors));
            return;
        case eCompileOk:
            tcDialogPrompt::Current().Information(this, tr("Compile OK"), tr("The timing file compiled without error"));
            break;
        }
        lcPath = lcCompiled;
    }
    LoadTimingBlock(lcPath);
}

void tcFactoryConfigDockWidget::LoadTimingBlock(const QString& acPath)
{
    const QString lcTitle = tr("Read of Data File Failed");
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    // One bounded read: a FIFO, a device or an endless file is refused at once, with its cause.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestTimingFileBytes);
    if (lsRead.Refusal == eFileMissing)
    {
        lrPrompt.DetailedWarning(this, lcTitle, tr("There was a problem opening the data file"), lsRead.Reason);
        return;
    }
    if (!lsRead.Ok())
    {
        lrPrompt.Warning(this, lcTitle, lsRead.Reason);
        return;
    }
    const int lnBlockBytes = VXGetTimingDataSize();
    const QByteArray lcBlock = lsRead.Bytes.left(lnBlockBytes);
    // Only a whole block replaces the buffer; a short file's head would otherwise go to the camera.
    if (lcBlock.size() != lnBlockBytes)
    {
        lrPrompt.DetailedWarning(this, lcTitle, tr("There was a problem reading the data file"),
                                 tr("The file %1 ends after byte %2; a compiled timing file holds %3 bytes.")
                                     .arg(acPath)
                                     .arg(lcBlock.size())
                                     .arg(lnBlockBytes));
        return;
    }
    mcTimingBuffer = lcBlock;
    mbTimingWhole = true;
    ShowTimingBlock();
}

void tcFactoryConfigDockWidget::onCompileOutput()
{
    const QString lcText = QString::fromLocal8Bit(mpCompiler->readAllStandardOutput());
    for (const QString& lcLine : lcText.split(QLatin1Char('\n')))
        Log(lcLine);
}
