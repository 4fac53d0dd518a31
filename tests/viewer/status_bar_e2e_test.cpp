// The status bar in the real main window, offscreen, against the camera simulator over loopback
// TCP: connecting shows the connection and reads the camera's cooling without switching it, the
// fan setting is sent and logged; the operator's cooling and fan boxes reach the camera and come
// back in the heartbeat's flags and cooler drive on the mini plot; the camera switching its cooling
// off by itself only unticks the box; a half-read image shows its share in the progress bar and a
// running exposure its count-down on green; the about box shows the simulated camera and the
// plugin dialog the loaded plugins; disconnecting shows the connection closed.
#include "AboutBox.h"
#include "EventWait.h"
#include "FormScreenshot.h"
#include "LogWidget.h"
#include "MainStatusBar.h"
#include "MiniplotWidget.h"
#include "PravixWidget.h"
#include "SimRequestLines.h"
#include "StatusBarLooks.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace
{
// The capture dock sends the area before it reads; 1024 columns are the width its area page
// starts with, so the camera's area is the dock's.
constexpr char kModel[] = "CCD-SIM"; // the model the plugin configuration keeps the capture dock for
constexpr uint16_t kSerial = 2525;
constexpr uint16_t kRows = 8;
constexpr uint16_t kCols = 1024;
constexpr uint32_t kHeartbeatPeriodMs = 100;
constexpr float kDrive = 0.42f;    // the camera's cooler drive with the fan on: 0.419999... as a float
constexpr uint16_t kHoldAfter = 3; // packets of the half-read image that arrive: 3 of 8
constexpr int kHalfReadPercent = kHoldAfter * 100 / kRows;
constexpr int kExposureMs = 1500;
constexpr int kQuietHeartbeats = 3;
constexpr char kCaptureDock[] = "Snapshot Control";

// What the tests read of one heartbeat; the record itself lives only during the signal.
struct tsBeat
{
    uint8_t Flags = 0;
    float Drive = 0.0f;
    QString CountDown; // the exposure label once the status bar had the heartbeat
};
constexpr uint8_t kCoolingOnBit = 0x01;
} // namespace

class tcStatusBarViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kModel;
        lsConfig.SerialNumber = kSerial;
        lsConfig.Rows = kRows;
        lsConfig.Cols = kCols;
        mpHarness = std::make_unique<tcViewerHarness>(lsConfig);
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = kHeartbeatPeriodMs;
                arState.FramePeriodMs = 0;
                arState.Heartbeat.CoolingUsed = kDrive;
            });
        tcMainGuiWindow& lrWindow = mpHarness->OpenWindow();
        QCOMPARE(mpHarness->Warnings(), QStringList());
        lrWindow.resize(1280, 720);
        mpBar = lrWindow.StatusBarContent();
        QVERIFY(mpBar);
        connect(&lrWindow, &tcMainGuiWindow::HeartBeatReceived, this,
                [this](tsHeartBeatData* apData)
                { mcBeats.append({apData->cameraFlags, apData->coolingUsed, mpBar->ExposureLabel()->text()}); });
        connect(&lrWindow, &tcMainGuiWindow::ImageReady, this,
                [this](PravixWidget* apSource, int anIndex)
                {
                    if (apSource->objectName() == QLatin1String(kCaptureDock) && anIndex == 0) ++mnImages;
                });
    }

    void cleanup()
    {
        mpHarness.reset();
        mcBeats.clear();
        mnImages = 0;
    }

    void ConnectingShowsTheCameraReadsItsCoolingAndSendsTheFan_data()
    {
        QTest::addColumn<bool>("coolingOn");
        QTest::newRow("cooling on at power-up") << true;
        QTest::newRow("cooling off at power-up") << false;
    }

    void ConnectingShowsTheCameraReadsItsCoolingAndSendsTheFan()
    {
        QFETCH(bool, coolingOn);
        mpHarness->Camera().UpdateState([&](tsSimState& arState) { arState.CoolingOn = coolingOn ? 1 : 0; });
        QCOMPARE(mpBar->CoolingBox()->isChecked(), false);
        QSignalSpy lcTexts(mpBar, SIGNAL(TextChanged(QString)));
        QVERIFY(Connect());

        QVERIFY2(SpiedTexts(lcTexts).contains(QStringLiteral("Camera Connection Established!")),
                 qPrintable(SpiedTexts(lcTexts).join('|')));
        QVERIFY(Shows(mpBar->ConnectionPicture(), mpBar->ConnectedPicture()));
        QVERIFY(mpBar->HeartbeatTimer()->isActive());
        // The box shows the camera's state; reading it sent nothing back.
        QCOMPARE(mpBar->CoolingBox()->isChecked(), coolingOn);
        QTRY_COMPARE_WITH_TIMEOUT(CoolingAndFanRequests(), QStringList{QStringLiteral("EnableFan 1")}, kWaitMs);
        QVERIFY2(LogLines().contains(QStringLiteral("Calling VXEnableFan(1) : 0")), qPrintable(LogLines().join('|')));

        // Heartbeats keep the box as the camera has it, and still send nothing.
        AwaitHeartbeats(kQuietHeartbeats);
        QCOMPARE(mpBar->CoolingBox()->isChecked(), coolingOn);
        QVERIFY(SyncWithCamera());
        QCOMPARE(CoolingAndFanRequests(), QStringList{QStringLiteral("EnableFan 1")});
        QCOMPARE(bool(mcBeats.last().Flags & kCoolingOnBit), coolingOn);
        QCOMPARE(mpBar->Miniplot()->History().last(), coolingOn ? double(kDrive) : 0.0);
    }

    void TheOperatorSwitchesCoolingAndFanFromTheStatusBar()
    {
        QVERIFY(Connect());
        QCOMPARE(mpBar->CoolingBox()->isChecked(), false);

        // Cooling on: 0x21 with 1 arrives, a later heartbeat carries bit 0 and the drive, and the
        // mini plot shows the drive on green.
        mpBar->CoolingBox()->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().CoolingOn, 1u, kWaitMs);
        mcBeats.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!mcBeats.isEmpty() && (mcBeats.last().Flags & kCoolingOnBit), kWaitMs);
        QCOMPARE(mcBeats.last().Drive, kDrive);
        QCOMPARE(mpBar->CoolingBox()->isChecked(), true);
        QCOMPARE(mpBar->Miniplot()->History().last(), double(kDrive));
        QCOMPARE(mpBar->Miniplot()->PercentText(), QStringLiteral(" 42 %"));
        QCOMPARE(mpBar->Miniplot()->IsHigh(), false);
        AwaitHeartbeats(kQuietHeartbeats); // an area to look at
        QCOMPARE(mpBar->Miniplot()->PercentText(), QStringLiteral(" 42 %"));
        SaveShot(QStringLiteral("statusbar_cooling_on"));

        // Fan off: 0x48 with 0 arrives, the camera reports the fan-off drive and the plot turns red.
        mpBar->FanBox()->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().FanOn, 0u, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(mpBar->Miniplot()->History().last(), 1.0, kWaitMs);
        QCOMPARE(mpBar->Miniplot()->PercentText(), QStringLiteral("100 %"));
        QCOMPARE(mpBar->Miniplot()->IsHigh(), true);
        QCOMPARE(CoolingAndFanRequests(), (QStringList{QStringLiteral("EnableFan 1"), QStringLiteral("SetCooling 1"),
                                                        QStringLiteral("EnableFan 0")}));
        const QStringList lcLog = LogLines();
        QVERIFY2(lcLog.contains(QStringLiteral("Calling VXSetCooling(1) : 0")), qPrintable(lcLog.join('|')));
        QVERIFY2(lcLog.contains(QStringLiteral("Calling VXEnableFan(0) : 0")), qPrintable(lcLog.join('|')));
        SaveShot(QStringLiteral("statusbar_fan_off"));
    }

    void TheCameraSwitchingItsCoolingOffUnticksTheBoxAndSendsNothing()
    {
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.CoolingOn = 1; });
        QVERIFY(Connect());
        QCOMPARE(mpBar->CoolingBox()->isChecked(), true);
        const int lnLogLines = LogLines().size();

        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.CoolingOn = 0; });
        QTRY_VERIFY_WITH_TIMEOUT(!mpBar->CoolingBox()->isChecked(), kWaitMs);
        AwaitHeartbeats(kQuietHeartbeats);
        QCOMPARE(mpBar->CoolingBox()->isChecked(), false);
        QVERIFY(SyncWithCamera());
        QCOMPARE(mpHarness->Camera().State().CoolingOn, 0u);
        QCOMPARE(CoolingAndFanRequests(), QStringList{QStringLiteral("EnableFan 1")});
        QCOMPARE(LogLines().size(), lnLogLines);
        QCOMPARE(mpBar->Miniplot()->History().last(), 0.0);
    }

    void AHalfReadImageShowsItsShareInTheProgressBar()
    {
        QVERIFY(Connect());
        mpHarness->Camera().HoldImagePackets(kHoldAfter);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().HeldPacketCount(), size_t(kRows - kHoldAfter), kWaitMs);
        // The first heartbeat after the kept packets' predecessors arrived shows their share.
        QTRY_COMPARE_WITH_TIMEOUT(mpBar->ReadProgress()->value(), kHalfReadPercent, kWaitMs);
        AwaitHeartbeats(kQuietHeartbeats);
        QCOMPARE(mpBar->ReadProgress()->value(), kHalfReadPercent);
        QCOMPARE(mnImages, 0);
        SaveShot(QStringLiteral("statusbar_half_read"));

        // The rest completes the image; with no read running the bar shows 100.
        mpHarness->Camera().HoldImagePackets(0);
        QCOMPARE(mpHarness->Camera().ReleaseHeldPackets(), size_t(kRows - kHoldAfter));
        QTRY_COMPARE_WITH_TIMEOUT(mnImages, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(mpBar->ReadProgress()->value(), 100, kWaitMs);
    }

    void ARunningExposureShowsItsCountDownOnGreen()
    {
        QVERIFY(Connect());
        // The area page's exposure: the binned page has one of the same name.
        auto* lpExposure =
            mpHarness->FindIn<QSpinBox>(QStringLiteral("AreaReadoutSettings"), QStringLiteral("exposureSpinBox"));
        QVERIFY(lpExposure);
        lpExposure->setValue(kExposureMs);
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().ExposureMs, uint32_t(kExposureMs), kWaitMs);
        QLabel* lpCountDown = mpBar->ExposureLabel();
        const QColor lcNormal = Background(mpHarness->Window().statusBar());
        QCOMPARE(lpCountDown->text(), QString());

        Find<QAbstractButton>("captureButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lpCountDown->text().isEmpty(), kWaitMs);
        const QString lcText = lpCountDown->text();
        QVERIFY2(lcText.endsWith(QStringLiteral(" sec")), qPrintable(lcText));
        bool lbNumber = false;
        const double ldSeconds = lcText.chopped(4).toDouble(&lbNumber);
        QVERIFY2(lbNumber && ldSeconds > 0.0 && ldSeconds <= kExposureMs / 1000.0, qPrintable(lcText));
        QCOMPARE(Background(lpCountDown), QColor(Qt::green));
        QVERIFY(lpCountDown->autoFillBackground());
        SaveShot(QStringLiteral("statusbar_exposure"));

        // The image ends the exposure: the next heartbeat clears the label and its colour.
        QTRY_COMPARE_WITH_TIMEOUT(mnImages, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lpCountDown->text(), QString(), kWaitMs);
        QCOMPARE(Background(lpCountDown), lcNormal);
        // Heartbeat by heartbeat it counted down.
        QList<double> lcSeconds;
        for (const tsBeat& lrBeat : mcBeats)
            if (!lrBeat.CountDown.isEmpty()) lcSeconds << lrBeat.CountDown.chopped(4).toDouble();
        QVERIFY2(lcSeconds.size() >= 2, qPrintable(QString::number(lcSeconds.size())));
        for (int lnBeat = 1; lnBeat < lcSeconds.size(); ++lnBeat)
            QVERIFY2(lcSeconds.at(lnBeat) < lcSeconds.at(lnBeat - 1),
                     qPrintable(QStringLiteral("%1 after %2").arg(lcSeconds.at(lnBeat)).arg(lcSeconds.at(lnBeat - 1))));
    }

    void TheAboutBoxAndThePluginDialogShowTheCameraAndThePlugins()
    {
        QVERIFY(Connect());
        QVERIFY(Trigger(QStringLiteral("&Help"), QStringLiteral("&About ") + QApplication::applicationName()));
        auto* lpBox = mpHarness->Window().findChild<tcAboutBox*>();
        QVERIFY(lpBox);
        QVERIFY(lpBox->isVisible());
        const QString lcInfo = lpBox->findChild<QLabel*>(QStringLiteral("mpCameraInfo"))->text();
        for (const QString& lcLine : {QStringLiteral("Model: %1\n").arg(QLatin1String(kModel)),
                                      QStringLiteral("S/N  : %1\n").arg(kSerial), QStringLiteral("Rows : %1\n").arg(kRows),
                                      QStringLiteral("Cols : %1\n").arg(kCols)})
            QVERIFY2(lcInfo.contains(lcLine), qPrintable(lcInfo));
        SaveReviewScreenshot(*lpBox, QStringLiteral("statusbar_e2e_about"));
        lpBox->close();

        QStringList lcTree;
        mpHarness->Prompt().AnswerModal(
            [&](QDialog& arDialog)
            {
                QTreeWidget* lpTree = arDialog.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
                for (QTreeWidgetItemIterator lcItem(lpTree); lpTree && *lcItem; ++lcItem)
                    lcTree << (*lcItem)->text(0);
                return int(QDialog::Rejected);
            });
        QVERIFY(Trigger(QStringLiteral("&Help"), QStringLiteral("&Show Plugins")));
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eModal), 1);
        QVERIFY2(lcTree.size() >= 2 && lcTree.first() == QStringLiteral("Loaded Plugins") &&
                     lcTree.last() == QStringLiteral("Failed Plugins"),
                 qPrintable(lcTree.join('|')));
        for (const char* lcModule : {"libconnectdock.so", "libccdcapture.so"})
            QVERIFY2(std::any_of(lcTree.begin(), lcTree.end(),
                                 [&](const QString& acText) { return acText.endsWith(QLatin1String(lcModule)); }),
                     qPrintable(lcTree.join('|')));
        // The live docks under their types.
        QVERIFY2(lcTree.contains(QLatin1String(kCaptureDock)), qPrintable(lcTree.join('|')));
    }

    void DisconnectingShowsTheConnectionClosed()
    {
        QVERIFY(Connect());
        AwaitHeartbeats(1);
        QSignalSpy lcTexts(mpBar, SIGNAL(TextChanged(QString)));
        Find<QAbstractButton>("disconnectButton", kConnectionDockName)->click();
        QTRY_COMPARE_WITH_TIMEOUT(mpBar->CameraHandle(), -1, kWaitMs);
        // The connection dock follows with a text of its own.
        QVERIFY2(SpiedTexts(lcTexts).contains(QStringLiteral("Camera Connection Closed!")),
                 qPrintable(SpiedTexts(lcTexts).join('|')));
        QVERIFY(Shows(mpBar->ConnectionPicture(), mpBar->DownPicture()));
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->UnknownPicture()));
        QVERIFY(!mpBar->HeartbeatTimer()->isActive());
        SaveShot(QStringLiteral("statusbar_closed"));
    }

private:
    bool Connect()
    {
        const int lnHandle = mpHarness->ConnectThroughDock();
        if (lnHandle < 0) qWarning("connect failed: %s", qPrintable(mpHarness->ConnectFailure()));
        return lnHandle >= 0 && mpBar->CameraHandle() == lnHandle;
    }

    template <typename tWidget> tWidget* Find(const char* acName, const char* acOwner = kCaptureDock)
    {
        tWidget* lpWidget = mpHarness->FindIn<tWidget>(QLatin1String(acOwner), QLatin1String(acName));
        if (!lpWidget) qFatal("no %s in %s", acName, acOwner);
        return lpWidget;
    }

    // Waits for anCount more heartbeats to have reached the window.
    void AwaitHeartbeats(int anCount)
    {
        const int lnWanted = mcBeats.size() + anCount;
        QTRY_VERIFY_WITH_TIMEOUT(mcBeats.size() >= lnWanted, kWaitMs);
    }

    // Waits for the camera's reply to a request of its own, so every request sent before it has
    // reached the camera.
    bool SyncWithCamera() const
    {
        int lnOn = 0;
        return VXGetCooling(mpBar->CameraHandle(), &lnOn) == VXRC_OK;
    }

    static QStringList SpiedTexts(const QSignalSpy& arSpy)
    {
        QStringList lcTexts;
        for (const QList<QVariant>& lrArgs : arSpy)
            lcTexts << lrArgs.at(0).toString();
        return lcTexts;
    }

    QStringList CoolingAndFanRequests() const
    {
        return SimRequestLines(mpHarness->Camera().ReceivedFrames(), {kSimSetCooling, kSimEnableFan});
    }

    // The log window's lines that the viewer logged itself, without the record's time and tags.
    QStringList LogLines() const
    {
        QStringList lcLines;
        const QListWidget* lpList =
            mpHarness->Window().LogWindow()->findChild<QListWidget*>(QStringLiteral("listWidget"));
        for (int lnRow = 0; lpList && lnRow < lpList->count(); ++lnRow)
        {
            const QString lcText = lpList->item(lnRow)->text();
            const int lnCalling = lcText.indexOf(QStringLiteral("Calling VX"));
            if (lnCalling >= 0) lcLines << lcText.mid(lnCalling).trimmed();
        }
        return lcLines;
    }

    // Triggers the menu entry as the operator chooses it; false when there is none.
    bool Trigger(const QString& acMenu, const QString& acEntry)
    {
        for (QAction* lpMenu : mpHarness->Window().menuBar()->actions())
        {
            if (lpMenu->text() != acMenu || !lpMenu->menu()) continue;
            for (QAction* lpEntry : lpMenu->menu()->actions())
                if (lpEntry->text() == acEntry)
                {
                    lpEntry->trigger();
                    return true;
                }
        }
        qWarning("no entry %s in %s", qPrintable(acEntry), qPrintable(acMenu));
        return false;
    }

    // The whole window, and its status bar alone for a closer look.
    void SaveShot(const QString& acName)
    {
        SaveReviewScreenshot(mpHarness->Window(), acName);
        SaveReviewScreenshot(*mpHarness->Window().statusBar(), acName + "_bar");
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    tcMainStatusBar* mpBar = nullptr;
    QList<tsBeat> mcBeats;
    int mnImages = 0;
};

VX_VIEWER_TEST_MAIN(tcStatusBarViewerTest, {"connectdock", "ccdcapture"}, {"Connection", "Snapshot Control"})

#include "status_bar_e2e_test.moc"
