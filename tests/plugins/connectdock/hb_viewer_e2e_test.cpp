// Heartbeats in the real viewer, offscreen, against the camera simulator: with a list of readings
// at 100 ms, the dock's history, its three status plots, the information window and the heartbeat
// log at a 1 s period all show the list; then, with the simulator's cooling model, switching the
// cooler on makes the CCD temperature plot fall and the cooling plot rise.
#include "HBLogFile.h"
#include "HeartBeatRecords.h"
#include "NamedSimCamera.h"
#include "PravixWidget.h"
#include "SimHeartbeatProgramme.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace
{
constexpr char kHeartbeatSimModel[] = "HB-E2E";
constexpr uint16_t kHeartbeatSimSerial = 2626;
constexpr uint32_t kHeartbeatPeriodMs = 100;
constexpr int kReadings = 30;
constexpr int kLogPeriodSec = 1;
constexpr int kHeartbeatWaitMs = 20000;

// Reading n: board 30.0 + n/10 C, CCD -5.0 - n/10 C, drive n/kReadings; none of them is the
// simulator's power-up reading.
tsSimHeartbeatReadings ReadingOf(int anIndex)
{
    tsSimHeartbeatReadings lsReading;
    lsReading.BoardTempTenths = int16_t(300 + anIndex);
    lsReading.CcdTempTenths = int16_t(-50 - anIndex);
    lsReading.CoolingUsed = float(anIndex) / kReadings;
    return lsReading;
}

// The dock lives in the plugin module: it is read through its plot-source operations.
tmPoints Plot(PravixWidget* apDock, int anKind)
{
    tmPoints lcX;
    tmPoints lcY;
    apDock->GetPlotData(ComposePlotId(anKind, kMaxPlotIndex), lcX, lcY);
    return lcY;
}

// Where the list starts in the history, or -1.
int ListStart(PravixWidget* apDock)
{
    const tmPoints lcBoard = Plot(apDock, 1);
    for (int lnIndex = 0; lnIndex < lcBoard.size(); ++lnIndex)
        if (qRound(lcBoard.at(lnIndex) * 10) == ReadingOf(0).BoardTempTenths) return lnIndex;
    return -1;
}
} // namespace

class tcHbViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void HeartbeatsEndToEnd()
    {
        tcViewerHarness lcHarness(NamedSimCamera(kHeartbeatSimModel, kHeartbeatSimSerial, 8, 8));
        lcHarness.Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = kHeartbeatPeriodMs;
                arState.CoolingOn = 1; // each reading's drive is reported
            });
        tcMainGuiWindow& lrWindow = lcHarness.OpenWindow();
        PravixWidget* lpDock = lcHarness.FindPlugin(QLatin1String(kConnectionDockName));
        QVERIFY(lpDock);
        lcHarness.FindIn<QSpinBox>(QLatin1String(kConnectionDockName), QStringLiteral("mbLogPeriod"))
            ->setValue(kLogPeriodSec);
        lcHarness.FindIn<QPushButton>(QLatin1String(kConnectionDockName), QStringLiteral("infoButton"))->click();
        QSignalSpy lcBeats(&lrWindow, SIGNAL(HeartBeatReceived(tsHeartBeatData*)));
        QCOMPARE(lcHarness.ConnectThroughDock() >= 0, true);
        const QString lcLogPath = HBLogFolder(false) + QStringLiteral("/HB-E2E_2626.csv");
        QVERIFY(QFile::exists(lcLogPath));

        lcHarness.Camera().UpdateState(
            [](tsSimState& arState)
            {
                for (int lnIndex = 0; lnIndex < kReadings; ++lnIndex)
                    arState.HeartbeatProgramme.Readings.push_back(ReadingOf(lnIndex));
            });
        // The whole list and two repeats of its last reading.
        QTRY_VERIFY_WITH_TIMEOUT(ListStart(lpDock) >= 0 && Plot(lpDock, 1).size() - ListStart(lpDock) >= kReadings + 2,
                                 kHeartbeatWaitMs);
        // The three plots over the whole history show the list, then its last reading repeated.
        const int lnStart = ListStart(lpDock);
        const tmPoints lcBoard = Plot(lpDock, 1);
        const tmPoints lcCcd = Plot(lpDock, 2);
        const tmPoints lcDrive = Plot(lpDock, 3);
        QCOMPARE(lcCcd.size(), lcBoard.size());
        QCOMPARE(lcDrive.size(), lcBoard.size());
        for (int lnIndex = 0; lnIndex < lcBoard.size() - lnStart; ++lnIndex)
        {
            const tsSimHeartbeatReadings lsWant = ReadingOf(qMin(lnIndex, kReadings - 1));
            QCOMPARE(lcBoard.at(lnStart + lnIndex), lsWant.BoardTempTenths / 10.0);
            QCOMPARE(lcCcd.at(lnStart + lnIndex), lsWant.CcdTempTenths / 10.0);
            QCOMPARE(lcDrive.at(lnStart + lnIndex), double(lsWant.CoolingUsed));
        }
        // A window of the most recent points.
        tmPoints lcX;
        tmPoints lcY;
        QVERIFY(lpDock->GetPlotData(ComposePlotId(2, 3), lcX, lcY));
        QCOMPARE(lcY.size(), 3);
        QVERIFY(lcX.first() >= 0.0);

        // The information window: the latest heartbeat and every heartbeat counted.
        QWidget* lpInfo = nullptr;
        for (QWidget* lpChild : lpDock->findChildren<QWidget*>())
            if (lpChild->inherits("tcCameraInfo")) lpInfo = lpChild;
        QVERIFY(lpInfo && lpInfo->isVisible());
        auto* lpTable = lpInfo->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(lpTable->item(2, 0)->data(Qt::DisplayRole).toFloat(), 32.9f);
        QCOMPARE(lpTable->item(3, 0)->data(Qt::DisplayRole).toFloat(), -7.9f);
        QCOMPARE(lpInfo->findChild<QLabel*>(QStringLiteral("hbCountLabel"))->text(),
                 QString::number(lcBeats.size()));

        // The log: its header, then lines a period apart holding readings of the list.
        QFile lcLog(lcLogPath);
        QVERIFY(lcLog.open(QIODevice::ReadOnly));
        const QList<QByteArray> lcLines = lcLog.readAll().split('\n');
        lcLog.close();
        QCOMPARE(lcLines.at(0), QByteArray("# PRAVIX Camera Heartbeat info for HB-E2E serial number 2626"));
        QVERIFY(lcLines.at(1).startsWith("time,errorByte,"));
        quint64 lnLastTime = 0;
        int lnListLines = 0;
        for (int lnLine = 2; lnLine < lcLines.size() && !lcLines.at(lnLine).isEmpty(); ++lnLine)
        {
            const QList<QByteArray> lcFields = lcLines.at(lnLine).split(',');
            QCOMPARE(lcFields.size(), 9);
            const quint64 lnTime = lcFields.at(0).toULongLong();
            if (lnLastTime != 0) QVERIFY(lnTime >= lnLastTime + kLogPeriodSec);
            lnLastTime = lnTime;
            const int lnBoard = qRound(lcFields.at(3).toDouble() * 10);
            if (lnBoard < 300) continue; // a power-up reading before the list
            const int lnIndex = lnBoard - 300;
            QVERIFY(lnIndex < kReadings);
            QCOMPARE(qRound(lcFields.at(4).toDouble() * 10), -50 - lnIndex);
            ++lnListLines;
        }
        QVERIFY(lnListLines >= 2);

        // Without a list, the cooling model: cooler off holds the CCD at the board temperature;
        // switching it on cools the sensor at full drive.
        lcHarness.Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatProgramme.Readings.clear();
                arState.HeartbeatProgramme.CoolingModel = true;
                arState.Heartbeat.BoardTempTenths = 250;
                arState.Heartbeat.CcdTempTenths = 250;
                arState.CoolingOn = 0;
                arState.TargetTempTenths = -200;
            });
        const int lnBefore = lcBeats.size();
        QTRY_VERIFY_WITH_TIMEOUT(lcBeats.size() >= lnBefore + 2, kHeartbeatWaitMs);
        QCOMPARE(Plot(lpDock, 2).last(), 25.0);
        QCOMPARE(Plot(lpDock, 3).last(), 0.0);
        const int lnOffEntries = Plot(lpDock, 2).size();
        QCOMPARE(VXSetCooling(lrWindow.GetCameraHandle(), 1), int(VXRC_OK));
        QTRY_VERIFY_WITH_TIMEOUT(Plot(lpDock, 2).size() >= lnOffEntries + 5, kHeartbeatWaitMs);
        const int lnRecent = Plot(lpDock, 2).size() - lnOffEntries + 1;
        QVERIFY(lpDock->GetPlotData(ComposePlotId(2, lnRecent), lcX, lcY));
        const tmPoints lcFalling = lcY;
        QVERIFY(lpDock->GetPlotData(ComposePlotId(3, lnRecent), lcX, lcY));
        const tmPoints lcRising = lcY;
        QCOMPARE(lcFalling.first(), 25.0);
        QCOMPARE(lcRising.first(), 0.0);
        for (int lnIndex = 1; lnIndex < lcFalling.size(); ++lnIndex)
            QVERIFY(lcFalling.at(lnIndex) <= lcFalling.at(lnIndex - 1));
        QVERIFY(lcFalling.last() < 25.0);
        QCOMPARE(lcRising.last(), 1.0);

        QVERIFY(lcHarness.CloseWindow());
        QFile::remove(lcLogPath);
        QFile::remove(RotatedHBLogPath(lcLogPath));
    }
};

VX_VIEWER_TEST_MAIN(tcHbViewerTest, {"connectdock"}, {"Connection"})

#include "hb_viewer_e2e_test.moc"
