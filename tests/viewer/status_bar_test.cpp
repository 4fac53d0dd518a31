// The main window's status bar content: heartbeats (pictures, temperature, count-down, read
// progress, cooling box), the heartbeat watch, camera handles, mode colours, status texts, the
// cooling and fan boxes, and the mini plot of the cooler drive.
#include "FakeHost.h"
#include "FormScreenshot.h"
#include "MainStatusBar.h"
#include "MiniplotWidget.h"
#include "StatusBarCamera.h"
#include "StatusBarLooks.h"

#include <QtTest>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Records every camera call and answers from its fields.
struct tsCameraLog
{
    // Each camera call is appended here as formatted text in call order, so tests can compare
    // exact call sequences or filter them by name.
    QStringList Calls;
    // GetCooling writes this into its out parameter, but only while CoolingResult is 0.
    int CoolingState = 0;
    // GetCooling returns this value. A nonzero value such as -1 leaves the caller's out parameter
    // untouched, which the "cooling unreadable" row relies on.
    int CoolingResult = 0;
    // GetReadProgress returns this as it is. The tests use -1 for a failed read, which must leave
    // the bar unchanged, and 100 for the value reported before any read.
    int Progress = -1;
};

// Answers from a tsCameraLog held by reference, so the log must outlive the camera; init reassigns
// the fixture's log in place rather than replacing it, which keeps that reference valid.
class tcRecordingCamera : public tcStatusBarCamera
{
public:
    explicit tcRecordingCamera(tsCameraLog& arLog) : mrLog(arLog) {}
    // Switching cooling always succeeds with 0; only the handle and the on value are recorded.
    int SetCooling(int anHandle, int anOn) override
    {
        mrLog.Calls << QStringLiteral("SetCooling(%1,%2)").arg(anHandle).arg(anOn);
        return 0;
    }
    // Like SetCooling, always returns 0. A checked fan box at connect time shows up here as
    // EnableFan(handle,1).
    int EnableFan(int anHandle, int anOn) override
    {
        mrLog.Calls << QStringLiteral("EnableFan(%1,%2)").arg(anHandle).arg(anOn);
        return 0;
    }
    // The call is logged whether or not it succeeds, so the "cooling unreadable" row still expects
    // GetCooling(0) in the list.
    int GetCooling(int anHandle, int& arOn) override
    {
        mrLog.Calls << QStringLiteral("GetCooling(%1)").arg(anHandle);
        if (mrLog.CoolingResult == 0) arOn = mrLog.CoolingState;
        return mrLog.CoolingResult;
    }
    int GetReadProgress(int anHandle) override
    {
        mrLog.Calls << QStringLiteral("GetReadProgress(%1)").arg(anHandle);
        return mrLog.Progress;
    }

private:
    tsCameraLog& mrLog;
};

// Starts from a value-initialised struct, so every field not set here is zero. Temperatures are
// passed in tenths: -205 is shown as "-20.5 °" and 100 as "10.0 °".
tsHeartBeatData Heartbeat(uint8_t anFlags, uint32_t anRemainingMs = 0, int16_t anCcdTemp = 0, float afDrive = 0.f)
{
    tsHeartBeatData lsData{};
    lsData.cameraFlags = anFlags;
    lsData.exposureRemaining = anRemainingMs;
    lsData.CCDTemp = anCcdTemp;
    lsData.coolingUsed = afDrive;
    return lsData;
}

// Any nonnegative handle counts as a camera; the handles rows show that -1 means none and 0
// already counts as connected.
constexpr int kHandle = 3;
// A heartbeat carrying this bit ticks the cooling box; one without it unticks the box again.
constexpr uint8_t kCoolingBit = 0x01;
// Only with this bit does the exposure label show the remaining time and turn green.
constexpr uint8_t kExposingBit = 0x04;
} // namespace

class tcStatusBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new host and a zeroed log. The bar is put into the host's status bar, and
    // its camera is attached after construction, so startsWithoutCamera sees the state before any
    // handle.
    void init()
    {
        mpHost = std::make_unique<tcFakeHost>();
        mcLog = tsCameraLog();
        mpBar = new tcMainStatusBar(mpHost.get(), mpHost->statusBar());
        mpBar->SetCamera(std::make_unique<tcRecordingCamera>(mcLog));
    }
    // Only the host is released here; mpBar is assigned again in init before any test uses it.
    void cleanup() { mpHost.reset(); }

    // Checks the state before any handle is given, then fills the bar with sample data so the
    // saved screenshot shows every widget in use.
    void startsWithoutCamera()
    {
        QCOMPARE(mpBar->objectName(), QStringLiteral("StatusBar"));
        QCOMPARE(mpHost->statusBar()->currentMessage(), QStringLiteral("Camera Connection Closed!"));
        QVERIFY(Shows(mpBar->ConnectionPicture(), mpBar->DownPicture()));
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->UnknownPicture()));
        QVERIFY(!mpBar->DownPicture().isNull() && !mpBar->ConnectedPicture().isNull() &&
                !mpBar->UnknownPicture().isNull());
        // The placeholder has no space before the degree sign, unlike real readings such as "CHIP:
        // -20.5 °".
        QCOMPARE(mpBar->TemperatureLabel()->text(), QStringLiteral("CHIP: ??°"));
        QVERIFY(mpBar->FanBox()->isChecked());
        QVERIFY(!mpBar->CoolingBox()->isChecked());
        QCOMPARE(mpBar->ReadProgress()->maximum(), 100);
        // The seven permanent widgets in order, left to right.
        QStatusBar* lpStatus = mpHost->statusBar();
        // Positions only make sense once the host is shown and exposed; before that the layout has
        // not placed the widgets.
        mpHost->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpHost.get()));
        // The fan box is compared through its parent widget because it sits inside a container
        // together with the cooling box.
        const QList<QWidget*> lcOrder{mpBar->ModeLabel(), mpBar->ExposureLabel(), mpBar->ReadProgress(),
                                      mpBar->FanBox()->parentWidget(), mpBar->TemperatureLabel(),
                                      mpBar->HeartbeatPicture(), mpBar->ConnectionPicture()};
        // Starts at the second entry so each widget is compared with its left neighbour; the
        // failure message gives the index of the right one.
        for (int lnIndex = 1; lnIndex < lcOrder.size(); ++lnIndex)
            QVERIFY2(lcOrder.at(lnIndex - 1)->mapTo(lpStatus, QPoint()).x() <
                         lcOrder.at(lnIndex)->mapTo(lpStatus, QPoint()).x(),
                     qPrintable(QString::number(lnIndex)));
        // Record mode, a 12.5 s count-down, -20.5 ° and a 0.42 drive with 37 % read progress fill
        // every field for the screenshot.
        mpBar->PlaybackStatus(PLAYBACK_RECORD, QString());
        mpBar->HandleCameraHandleChanged(kHandle);
        tsHeartBeatData lsData = Heartbeat(kExposingBit | kCoolingBit, 12500, -205, 0.42f);
        mcLog.Progress = 37;
        mpBar->HandleCameraStatusData(&lsData);
        mpHost->resize(900, 300);
        SaveReviewScreenshot(*mpHost, QStringLiteral("statusbar"));
    }

    // The remaining time is in milliseconds: 500 gives "0.5 sec", 3000 gives "3 sec" with no
    // trailing ".0", and 12500 gives "12.5 sec". Without the exposing bit the label stays empty
    // even though a time is sent.
    void heartbeats_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("remainingMs");
        QTest::addColumn<QString>("exposure");
        QTest::newRow("half a second") << int(kExposingBit) << 500 << QStringLiteral("0.5 sec");
        QTest::newRow("whole seconds") << int(kExposingBit) << 3000 << QStringLiteral("3 sec");
        QTest::newRow("fraction") << int(kExposingBit) << 12500 << QStringLiteral("12.5 sec");
        QTest::newRow("not exposing") << 0 << 12500 << QString();
    }
    void heartbeats()
    {
        QFETCH(int, flags);
        QFETCH(int, remainingMs);
        QFETCH(QString, exposure);
        // The host and the bar both get the handle, the same order the other tests use before
        // sending heartbeats.
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        const QColor lcNormal = Background(mpBar->ExposureLabel());
        tsHeartBeatData lsData = Heartbeat(static_cast<uint8_t>(flags), static_cast<uint32_t>(remainingMs), -205);
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ExposureLabel()->text(), exposure);
        // The temperature is shown on every heartbeat, whether or not an exposure is running.
        QCOMPARE(mpBar->TemperatureLabel()->text(), QStringLiteral("CHIP: -20.5 °"));
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->ConnectedPicture()));
        // Green is only checked for rows that are exposing; the "not exposing" row has no colour
        // to check.
        if (!exposure.isEmpty()) QCOMPARE(Background(mpBar->ExposureLabel()), QColor(Qt::green));

        // The next heartbeat without the bit clears the label and its colour.
        lsData = Heartbeat(0);
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ExposureLabel()->text(), QString());
        // Clearing goes back to the status bar's own window colour rather than keeping the green.
        QCOMPARE(Background(mpBar->ExposureLabel()), mpHost->statusBar()->palette().color(QPalette::Window));
        Q_UNUSED(lcNormal);
    }

    // The read progress is queried from the camera on each heartbeat once a handle is set.
    void readProgress()
    {
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        tsHeartBeatData lsData = Heartbeat(0);
        mcLog.Progress = 42;
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ReadProgress()->value(), 42);
        // A failed call leaves the bar as it was.
        mcLog.Progress = -1;
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ReadProgress()->value(), 42);
    }

    // The watch timer starts when a handle arrives and ticks every 250 ms. The test calls the slot
    // by name, which runs synchronously on this thread, so no real time passes.
    void heartbeatWatch()
    {
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        QVERIFY(mpBar->HeartbeatTimer()->isActive());
        QCOMPARE(mpBar->HeartbeatTimer()->interval(), 250);
        // Forty ticks, about ten seconds at 250 ms, still show the unknown picture; the
        // forty-first switches to the down picture.
        for (int lnTick = 0; lnTick < 40; ++lnTick)
            QMetaObject::invokeMethod(mpBar, "HBUpdate");
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->UnknownPicture()));
        QMetaObject::invokeMethod(mpBar, "HBUpdate");
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->DownPicture()));
        tsHeartBeatData lsData = Heartbeat(0);
        // A heartbeat sets the tick count back to 0 and shows the connected picture; a single tick
        // afterwards is enough to show unknown again.
        mpBar->HandleCameraStatusData(&lsData);
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->ConnectedPicture()));
        QCOMPARE(mpBar->TicksSinceHeartbeat(), 0);
        QMetaObject::invokeMethod(mpBar, "HBUpdate");
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->UnknownPicture()));
    }

    // The rows cover no camera, a camera whose cooling is on, and one whose cooling cannot be
    // read, where the box stays unticked although CoolingState is 1.
    void handles_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("cameraCooling");
        QTest::addColumn<int>("coolingResult");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("timer");
        QTest::addColumn<bool>("coolingBox");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("none") << -1 << 1 << 0 << QStringLiteral("Camera Connection Closed!") << false << false
                              << QStringList();
        QTest::newRow("handle 0, cooling on")
            << 0 << 1 << 0 << QStringLiteral("Camera Connection Established!") << true << true
            << QStringList{QStringLiteral("GetCooling(0)"), QStringLiteral("EnableFan(0,1)")};
        QTest::newRow("cooling unreadable")
            << 0 << 1 << -1 << QStringLiteral("Camera Connection Established!") << true << false
            << QStringList{QStringLiteral("GetCooling(0)"), QStringLiteral("EnableFan(0,1)")};
    }
    void handles()
    {
        QFETCH(int, handle);
        QFETCH(int, cameraCooling);
        QFETCH(int, coolingResult);
        QFETCH(QString, message);
        QFETCH(bool, timer);
        QFETCH(bool, coolingBox);
        QFETCH(QStringList, calls);
        mcLog.CoolingState = cameraCooling;
        mcLog.CoolingResult = coolingResult;
        mpHost->SetCameraHandle(handle);
        // Records are cleared after the host learns the handle, so only what the bar's handle
        // change produces is compared.
        mpHost->ClearRecords();
        mpBar->HandleCameraHandleChanged(handle);
        QCOMPARE(mpHost->statusBar()->currentMessage(), message);
        QCOMPARE(mpBar->HeartbeatTimer()->isActive(), timer);
        QCOMPARE(mpBar->CoolingBox()->isChecked(), coolingBox);
        // Reading the cooling state sends nothing; the fan box's state is sent and logged.
        QCOMPARE(mcLog.Calls, calls);
        // The fan box starts ticked, so an open camera always gets the fan switched on, and the
        // log line carries the library call's name and its result 0.
        QCOMPARE(mpHost->LogLines(),
                 handle < 0 ? QStringList() : QStringList{QStringLiteral("Calling VXEnableFan(1) : 0")});
        QVERIFY(Shows(mpBar->ConnectionPicture(), handle < 0 ? mpBar->DownPicture() : mpBar->ConnectedPicture()));

        // Closing again: the down picture, no timer, the unknown heartbeat.
        mpBar->HandleCameraHandleChanged(-1);
        QCOMPARE(mpHost->statusBar()->currentMessage(), QStringLiteral("Camera Connection Closed!"));
        QVERIFY(!mpBar->HeartbeatTimer()->isActive());
        QVERIFY(Shows(mpBar->HeartbeatPicture(), mpBar->UnknownPicture()));
    }

    // A heartbeat sets the cooling box but never switches the camera; the operator's change does.
    void coolingBox()
    {
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        mcLog.Calls.clear();
        mpHost->ClearRecords();
        tsHeartBeatData lsData = Heartbeat(kCoolingBit);
        mpBar->HandleCameraStatusData(&lsData);
        QVERIFY(mpBar->CoolingBox()->isChecked());
        lsData = Heartbeat(0);
        mpBar->HandleCameraStatusData(&lsData);
        QVERIFY(!mpBar->CoolingBox()->isChecked());
        QCOMPARE(mcLog.Calls.filter(QStringLiteral("SetCooling")), QStringList());
        QCOMPARE(mpHost->LogLines(), QStringList());

        // The cooling box goes from unticked to ticked, giving SetCooling(3,1). The fan box starts
        // ticked, so its click sends EnableFan(3,0).
        mpBar->CoolingBox()->click();
        mpBar->FanBox()->click();
        QCOMPARE(mcLog.Calls.filter(QRegularExpression(QStringLiteral("Set|Enable"))),
                 (QStringList{QStringLiteral("SetCooling(3,1)"), QStringLiteral("EnableFan(3,0)")}));
        QCOMPARE(mpHost->LogLines(), (QStringList{QStringLiteral("Calling VXSetCooling(1) : 0"),
                                                  QStringLiteral("Calling VXEnableFan(0) : 0")}));
    }

    // Without a camera the boxes change only themselves, and heartbeats still reach the pictures,
    // the temperature and the mini plot.
    void noCamera()
    {
        mpBar->CoolingBox()->click();
        mpBar->FanBox()->click();
        QVERIFY(mpBar->CoolingBox()->isChecked());
        QVERIFY(!mpBar->FanBox()->isChecked());
        tsHeartBeatData lsData = Heartbeat(kExposingBit, 500, 100, 0.5f);
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mcLog.Calls, QStringList());
        QCOMPARE(mpHost->LogLines(), QStringList());
        QCOMPARE(mpBar->ExposureLabel()->text(), QString());
        QVERIFY(mpBar->CoolingBox()->isChecked());
        QCOMPARE(mpBar->TemperatureLabel()->text(), QStringLiteral("CHIP: 10.0 °"));
        // The drive 0.5 becomes the single entry of the mini plot's history.
        QCOMPARE(mpBar->Miniplot()->History(), QList<double>{0.5});
    }

    // Mode values are cast to tePlaybackCmd. An invalid colour stands for the status bar's palette
    // window colour, the expected result for normal and stop.
    void modeColours_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour"); // invalid: the status bar's own
        QTest::newRow("normal") << 0 << QStringLiteral("NORMAL") << QColor();
        QTest::newRow("record") << 1 << QStringLiteral("RECORD") << QColor(Qt::darkMagenta);
        QTest::newRow("play") << 2 << QStringLiteral("PLAYBACK") << QColor(Qt::darkGreen);
        QTest::newRow("paused") << 3 << QStringLiteral("PLAYBACK (PAUSED)") << QColor(Qt::darkGreen);
        QTest::newRow("rewind") << 4 << QStringLiteral("PLAYBACK (<<)") << QColor(Qt::darkGreen);
        QTest::newRow("forward") << 5 << QStringLiteral("PLAYBACK (>>)") << QColor(Qt::darkGreen);
        QTest::newRow("stop") << 6 << QStringLiteral("WAITING...") << QColor();
    }
    void modeColours()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // Record mode first gives the label a colour, so the normal and stop rows prove the colour
        // is taken away again rather than never set. The text passed with the mode is not what the
        // mode label shows.
        mpBar->PlaybackStatus(PLAYBACK_RECORD, QString()); // a colour to go back from
        mpBar->PlaybackStatus(static_cast<tePlaybackCmd>(mode), QStringLiteral("not shown"));
        QCOMPARE(mpBar->ModeLabel()->text(), text);
        QCOMPARE(Background(mpBar->ModeLabel()),
                 colour.isValid() ? colour : mpHost->statusBar()->palette().color(QPalette::Window));
    }

    // A text set by SetText replaces the connection message and emits TextChanged once. After
    // about five seconds the connection message returns; the 4500 ms floor allows for timer slack
    // and the 10 s timeout bounds the wait.
    void textsLastFiveSeconds()
    {
        QSignalSpy lcChanged(mpBar, SIGNAL(TextChanged(QString)));
        QElapsedTimer lcClock;
        lcClock.start();
        mpBar->SetText(QStringLiteral("plugin says"));
        QCOMPARE(mpHost->statusBar()->currentMessage(), QStringLiteral("plugin says"));
        QCOMPARE(lcChanged.size(), 1);
        // Gone after its time; the connection text shows again.
        QTRY_COMPARE_WITH_TIMEOUT(mpHost->statusBar()->currentMessage(), QStringLiteral("Camera Connection Closed!"),
                                  10000);
        QVERIFY(lcClock.elapsed() >= 4500);
    }

    // Before the camera's first read the library's 100 % means no read is under way: the bar stays
    // empty until a read is seen running or an image arrives.
    void readProgressWaitsForTheFirstRead()
    {
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        tsHeartBeatData lsData = Heartbeat(0);
        mcLog.Progress = 100;
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ReadProgress()->text(), QString());
        mpBar->HandleImageReceived();
        QCOMPARE(mpBar->ReadProgress()->value(), 100);

        // The next camera starts empty again, and shows a read under way.
        mpBar->HandleCameraHandleChanged(kHandle);
        QCOMPARE(mpBar->ReadProgress()->text(), QString());
        mcLog.Progress = 30;
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ReadProgress()->value(), 30);
        mcLog.Progress = 100;
        mpBar->HandleCameraStatusData(&lsData);
        QCOMPARE(mpBar->ReadProgress()->value(), 100);
    }

    // Closing the camera leaves nothing of its state on show.
    void disconnectClearsTheCamerasState()
    {
        mpHost->SetCameraHandle(kHandle);
        mpBar->HandleCameraHandleChanged(kHandle);
        tsHeartBeatData lsData = Heartbeat(kExposingBit | kCoolingBit, 3000, -205, 0.42f);
        mcLog.Progress = 42;
        mpBar->HandleCameraStatusData(&lsData);
        QVERIFY(mpBar->CoolingBox()->isChecked());

        // The calls are cleared so the filter below only sees what the disconnect itself produced.
        mcLog.Calls.clear();
        mpHost->SetCameraHandle(-1);
        mpBar->HandleCameraHandleChanged(-1);
        QCOMPARE(mpHost->statusBar()->currentMessage(), QStringLiteral("Camera Connection Closed!"));
        QCOMPARE(mpBar->TemperatureLabel()->text(), QStringLiteral("CHIP: ??°"));
        QVERIFY(!mpBar->CoolingBox()->isChecked());
        QCOMPARE(mpBar->Miniplot()->PercentText(), QStringLiteral(" ?? %"));
        QCOMPARE(mpBar->ExposureLabel()->text(), QString());
        QCOMPARE(mpBar->ReadProgress()->text(), QString());
        // Unticking the box on the screen switched nothing off at a camera.
        QCOMPARE(mcLog.Calls.filter(QStringLiteral("SetCooling")), QStringList());
    }

    // The synthetic heartbeats step the temperatures by 50 tenths and the drive by 0.05.
    void syntheticHeartbeats()
    {
        for (int lnCall = 0; lnCall < 3; ++lnCall)
            QMetaObject::invokeMethod(mpBar, "SimHeartbeats");
        QCOMPARE(mpBar->TemperatureLabel()->text(), QStringLiteral("CHIP: 10.0 °"));
        const QList<double> lcHistory = mpBar->Miniplot()->History();
        QCOMPARE(lcHistory.size(), 3);
        QVERIFY(std::abs(lcHistory.at(2) - 0.15) < 1e-6);
    }

private:
    // The host owns the window, and mpBar is only a pointer into it that the test does not delete.
    // mcLog outlives each camera that refers to it.
    std::unique_ptr<tcFakeHost> mpHost;
    tcMainStatusBar* mpBar = nullptr;
    tsCameraLog mcLog;
};

// Q_OBJECT in a source file needs the generated moc file included at the end, as the next line
// does.
QTEST_MAIN(tcStatusBarTest)
#include "status_bar_test.moc"
