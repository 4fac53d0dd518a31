// ConnectionDockLog.cpp - the dock's heartbeat log: opening it when a camera connects, a line per
// log period, rotation beyond the size limit, and loading a log back into the history.
#include "ConnectionDock.h"

#include "BoundedFile.h"
#include "DialogPrompt.h"
#include "ui_ConnectWidget.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QtGlobal>

#include <limits>

namespace
{
constexpr qint64 kMsPerSecond = 1000;
// The progress window moves in this many steps over a file: moving it runs events, which per line
// of a large file would cost more than reading it.
constexpr qint64 kProgressSteps = 1000;
} // namespace

void tcConnectionDock::CameraConnected(TVXCameraHardware acHardware)
{
    // So that the next heartbeat is logged at once.
    mnLastLogMs = mfLogClock() - mpUi->mbLogPeriod->value() * kMsPerSecond;
    mbLogTimeSet = true;
    const QString lcPath = QDir(HBLogFolder(true)).absoluteFilePath(HBLogFileName(acHardware));
    if (!QFileInfo::exists(lcPath)) WriteHBHeader(lcPath, acHardware);
    mcLogPath = lcPath;
}

void tcConnectionDock::WriteHBHeader(const QString& acPath, const TVXCameraHardware& arHardware)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    lcFile.write(HBLogHeader(arHardware));
    lcFile.close();
    emit StatusUpdate(tr("Created Log file %1").arg(acPath));
}

void tcConnectionDock::LogStep(const tsHeartBeatData& arData)
{
    const qint64 lnPeriodMs = mpUi->mbLogPeriod->value() * kMsPerSecond;
    if (lnPeriodMs == 0 || !mbLogTimeSet) return;
    const qint64 lnNowMs = mfLogClock();
    if (lnNowMs - mnLastLogMs < lnPeriodMs) return;
    AppendHBLog(mcLogPath, &arData);
    mnLastLogMs = lnNowMs;
}

void tcConnectionDock::AppendHBLog(const QString& acPath, const tsHeartBeatData* apData)
{
    if (!apData) return;
    RotateHBLog();
    if (acPath.isEmpty()) return;
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    lcFile.write(HBLogLine(static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), *apData));
}

void tcConnectionDock::RotateHBLog()
{
    if (mcLogPath.isEmpty()) return;
    const QFileInfo lcInfo(mcLogPath);
    if (!lcInfo.exists() || lcInfo.size() <= mnLogSizeLimit) return;
    const QString lcRotated = RotatedHBLogPath(mcLogPath);
    // Whatever stands in the way, the log itself is kept whole: the line then goes to it.
    const bool lbCleared = !QFileInfo::exists(lcRotated) || QFile::remove(lcRotated);
    if (!lbCleared || !QFile::rename(mcLogPath, lcRotated))
    {
        emit StatusUpdate(tr("Could not rotate Log file %1 to %2").arg(mcLogPath, lcRotated));
        return;
    }
    // The header is copied from the bytes of one bounded read: whatever took the log's place (a
    // FIFO, an endless or oversize file) cannot block or exhaust the dock. Refused, the next line
    // starts a new file without header, and the status says why.
    QByteArray lcHeader;
    QString lcReason;
    if (!ReadHBLogHeader(lcRotated, lcHeader, lcReason))
    {
        emit StatusUpdate(tr("Rotated Log file %1 to %2 without copying its header: %3")
                              .arg(mcLogPath, lcRotated, lcReason));
        return;
    }
    QFile lcNew(mcLogPath);
    if (!lcNew.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    lcNew.write(lcHeader);
    emit StatusUpdate(tr("Rotated Log file %1 to %2").arg(mcLogPath, lcRotated));
}

bool tcConnectionDock::LoadHBData(const QString& acPath)
{
    // One bounded read: a FIFO, a device or an endless file is refused at once; the dock rotates
    // its own logs long before this size.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kHBLogLoadLimitBytes);
    if (!lsRead.Ok())
    {
        qWarning("%s", qPrintable(lsRead.Reason));
        RefuseHBLog(lsRead.Reason);
        return false;
    }
    QBuffer lcFile;
    lcFile.setData(lsRead.Bytes);
    lcFile.open(QIODevice::ReadOnly);
    const QByteArray lcTag = lcFile.readLine();
    if (!IsHBLogTag(lcTag))
    {
        qWarning("Invalid HB tag %s", lcTag.constData());
        RefuseHBLog(tr("The file %1 is no camera status log: its first line is not the log's tag").arg(acPath));
        return false;
    }
    const QList<QByteArray> lcColumns = SplitHBLogLine(lcFile.readLine());
    if (lcColumns.size() != kHBLogFieldCount)
    {
        qWarning("Bad column count in csv file - %d entries", static_cast<int>(lcColumns.size()));
        RefuseHBLog(tr("The file %1 is no camera status log: its column line has %2 entries, not %3")
                        .arg(acPath)
                        .arg(lcColumns.size())
                        .arg(kHBLogFieldCount));
        return false;
    }

    // The progress bar's range is an int: sizes beyond it are shown in coarser steps.
    const qint64 lnSize = lcFile.size();
    int lnShift = 0;
    while ((lnSize >> lnShift) > std::numeric_limits<int>::max())
        ++lnShift;
    const std::unique_ptr<tcPromptProgress> lpProgress = tcDialogPrompt::Current().Progress(
        this, tr("Loading Camera Status Log file..."), tr("Abort"), 0, static_cast<int>(lnSize >> lnShift));

    const qint64 lnStepBytes = qMax<qint64>(1, lnSize / kProgressSteps);
    qint64 lnNextStep = 0;
    mcHistory.clear();
    int lnLoaded = 0;
    HistoryEntry lsEntry;
    while (!lcFile.atEnd() && !lpProgress->WasCancelled())
    {
        if (ParseHBLogFields(SplitHBLogLine(lcFile.readLine()), lsEntry))
        {
            mcHistory.append(lsEntry);
            ++lnLoaded;
        }
        const qint64 lnPos = lcFile.pos();
        if (lnPos >= lnNextStep || lcFile.atEnd())
        {
            lpProgress->SetValue(static_cast<int>(lnPos >> lnShift));
            lnNextStep = lnPos + lnStepBytes;
        }
    }
    emit StatusUpdate(QStringLiteral("tcConnectionDock::LoadHBData") + tr(":Loaded %1 lines from %2").arg(lnLoaded).arg(acPath));
    return true;
}

void tcConnectionDock::RefuseHBLog(const QString& acReason)
{
    tcDialogPrompt::Current().Warning(this, tr("Camera Status Log"), acReason);
}
