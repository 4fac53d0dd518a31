// The area and binned readout pages with the real camera library against the simulated camera on
// loopback: what each page reads on a handle change, the area it sends back as its fields move, the
// interval probe (1 ms, read back, the page's interval) after every exposure, and which page's
// timing reaches the camera when the dock's stack switches between them.
#include "AreaReadoutSettings.h"
#include "BinReadoutSettings.h"
#include "ChildWidget.h"
#include "SimMsgIds.h"
#include "SimDockRig.h"
#include "SnapshotTestConstants.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace
{
const char* const kSimModel = "SIM-1024"; // the simulator's default
constexpr uint16_t kReadoutRows = 256;
constexpr uint32_t kAreaShortestMs = 50;
constexpr uint32_t kBinnedShortestMs = 120;
constexpr int kUnknownHandle = 999;

// The requests the pages make; every other request is left out.
const QList<uint32_t> kcPageRequests = {kSimGetHardwareInfo, kSimGetImageIntervals, kSimSetExposure,
                                        kSimSetImageInterval, kSimSetCcdArea};

QSpinBox* Spin(QWidget* apPage, const char* acName)
{
    return Child<QSpinBox>(*apPage, acName);
}

// The shortest frame intervals the camera reports for area and for binned reads.
void SetShortestIntervals(tcSimCamera& arCamera)
{
    arCamera.UpdateState(
        [](tsSimState& arState)
        {
            arState.ShortestIntervalMs = kAreaShortestMs;
            arState.ImageIntervals[1] = kBinnedShortestMs;
        });
}

const char* const kAreaControls[] = {
    "startRow",        "endRow",         "startCol", "endCol", "ShortestFrameIntervalButton",
    "exposureSpinBox", "intervalSpinBox"};
constexpr int kAreaControlCount = int(sizeof(kAreaControls) / sizeof(kAreaControls[0]));
} // namespace

// The dock as the pages see it: the parent whose CameraHandleChanged(int) they follow, and the
// readout stack holding the area page and then the binned page.
class tcPagesDock : public QWidget
{
    Q_OBJECT

public:
    tcPagesDock() : mpStack(new QStackedWidget(this))
    {
        (new QVBoxLayout(this))->addWidget(mpStack);
        mpArea = new tcAreaReadoutSettings(this);
        mpBinned = new tcBinReadoutSettings(this);
        mpStack->addWidget(mpArea);
        mpStack->addWidget(mpBinned);
        connect(mpArea, &tcAreaReadoutSettings::LogInfo, this,
                [this](QString& arText) { AreaLog << arText; });
        connect(mpBinned, &tcBinReadoutSettings::LogInfo, this,
                [this](QString& arText) { BinnedLog << arText; });
    }

    QStackedWidget* mpStack;
    tcAreaReadoutSettings* mpArea;
    tcBinReadoutSettings* mpBinned;
    QStringList AreaLog;
    QStringList BinnedLog;

signals:
    void CameraHandleChanged(int anHandle);
};

class tcPagesReadoutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tcSimCameraRig> mpCamera;
    std::unique_ptr<tcPagesDock> mpDock;

    // Forgets what the camera received and the pages logged so far.
    void ClearRequests()
    {
        mpCamera->ClearReceived();
        mpDock->AreaLog.clear();
        mpDock->BinnedLog.clear();
    }

    // The pages' requests since the last clear.
    QStringList Requests() { return mpCamera->RequestLines(kcPageRequests); }

    void Connect() { emit mpDock->CameraHandleChanged(mpCamera->mnHandle); }

private slots:
    void init()
    {
        mpCamera = std::make_unique<tcSimCameraRig>(kSimModel, kReadoutRows, kSimCols, SetShortestIntervals);
        QVERIFY2(mpCamera->mnHandle >= 0, "the library opens the simulated camera");
        // The camera's area as the handle change will read it.
        QCOMPARE(VXSetCCDArea(mpCamera->mnHandle, 10, 0, 100, kSimCols), int(VXRC_OK));
        mpDock = std::make_unique<tcPagesDock>();
        mpDock->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpDock.get()));
        ClearRequests();
    }

    void cleanup()
    {
        mpDock.reset();
        mpCamera.reset();
    }

    void AreaHandleChangeReadsTheAreaAndSendsItBack()
    {
        Connect();
        tcAreaReadoutSettings* lpArea = mpDock->mpArea;
        QCOMPARE(Spin(lpArea, "startRow")->value(), 10);
        QCOMPARE(Spin(lpArea, "endRow")->value(), 109);
        QCOMPARE(Spin(lpArea, "startCol")->value(), 0);
        QCOMPARE(Spin(lpArea, "endCol")->value(), 1023);
        QCOMPARE(Spin(lpArea, "startRow")->maximum(), kReadoutRows - 1);
        QCOMPARE(Spin(lpArea, "endCol")->maximum(), kSimCols - 1);
        QCOMPARE(Spin(lpArea, "intervalSpinBox")->minimum(), int(kAreaShortestMs));
        QCOMPARE(Spin(lpArea, "intervalSpinBox")->value(), int(kAreaShortestMs));
        for (const char* lpName : kAreaControls)
            QVERIFY2(Child<QWidget>(*lpArea, lpName)->isEnabled(), lpName);

        // Start Row first moves End Row's minimum (and value) up to it, each move sending the area.
        const QStringList lcLog = {
            "Calling VXGetCameraHardwareInfo() : 0",   "Calling VXGetCCDArea() : 0",
            "Calling VXSetCCDArea(10,0,1,1024) : 0",   "Calling VXSetCCDArea(10,0,1,1024) : 0",
            "Calling VXSetCCDArea(10,0,100,1024) : 0", "Calling VXSetExposure(0) : 0",
            "Calling VXSetImageInterval(1) : 0",       "Calling VXGetImageIntervals() : 0",
            "Calling VXSetImageInterval(50) : 0",      "Calling VXSetImageInterval(50) : 0"};
        QCOMPARE(mpDock->AreaLog, lcLog);
        // The hidden binned page, told after the area page, reads the hardware record and sends no timing.
        const QStringList lcRequests = {"GetHardwareInfo",        "SetCcdArea 10,0,1,1024",
                                        "SetCcdArea 10,0,1,1024", "SetCcdArea 10,0,100,1024",
                                        "SetExposure 0",          "SetImageInterval 1",
                                        "GetImageIntervals",      "SetImageInterval 50",
                                        "SetImageInterval 50",    "GetHardwareInfo"};
        QCOMPARE(Requests(), lcRequests);
        QCOMPARE(mpDock->BinnedLog, QStringList{"Calling VXGetCameraHardwareInfo : 0"});
    }

    // On a sensor narrower than the fields' defaults, setting the ranges sends nothing: the first
    // area sent follows the area read, and the camera keeps its own area.
    void NarrowSensorKeepsTheCameraArea()
    {
        constexpr int kNarrowRows = 24;
        constexpr int kNarrowCols = 40;
        mpCamera = std::make_unique<tcSimCameraRig>(kSimModel, kNarrowRows, kNarrowCols);
        QVERIFY(mpCamera->mnHandle >= 0);
        QCOMPARE(VXSetCCDArea(mpCamera->mnHandle, 2, 0, 10, kNarrowCols), int(VXRC_OK));
        ClearRequests();

        Connect();
        const int lnRead = int(mpDock->AreaLog.indexOf(QStringLiteral("Calling VXGetCCDArea() : 0")));
        QVERIFY(lnRead >= 0);
        for (int lnLine = 0; lnLine < lnRead; ++lnLine)
            QVERIFY2(!mpDock->AreaLog[lnLine].startsWith(QLatin1String("Calling VXSetCCDArea")),
                     qPrintable(mpDock->AreaLog[lnLine]));
        QStringList lcAreas = Requests().filter(QStringLiteral("SetCcdArea"));
        QVERIFY(!lcAreas.isEmpty());
        QCOMPARE(lcAreas.last(), QStringLiteral("SetCcdArea 2,0,10,40"));
        int lnStartRow = 0, lnStartCol = 0, lnRows = 0, lnCols = 0;
        QCOMPARE(VXGetCCDArea(mpCamera->mnHandle, &lnStartRow, &lnStartCol, &lnRows, &lnCols), int(VXRC_OK));
        QCOMPARE(QList<int>({lnStartRow, lnStartCol, lnRows, lnCols}), QList<int>({2, 0, 10, kNarrowCols}));
    }

    void AreaEditsSendTheArea_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("endField");
        QTest::addColumn<int>("endValue");
        QTest::addColumn<QString>("area");
        // Raising a start above its end moves the end up to it: an area of one row or column.
        QTest::newRow("start row above end row") << "startRow" << 150 << "endRow" << 150 << "150,0,1,1024";
        QTest::newRow("start col at the last col")
            << "startCol" << 1023 << "endCol" << 1023 << "10,1023,100,1";
        QTest::newRow("end row") << "endRow" << 20 << "endRow" << 20 << "10,0,11,1024";
        QTest::newRow("end col") << "endCol" << 99 << "endCol" << 99 << "10,0,100,100";
        // A start below the end leaves the end where it is.
        QTest::newRow("start row below end row") << "startRow" << 50 << "endRow" << 109 << "50,0,60,1024";
    }

    void AreaEditsSendTheArea()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QString, endField);
        QFETCH(int, endValue);
        QFETCH(QString, area);
        Connect();
        ClearRequests();

        Spin(mpDock->mpArea, qPrintable(field))->setValue(value);
        QCOMPARE(Spin(mpDock->mpArea, qPrintable(endField))->value(), endValue);
        QVERIFY(!mpDock->AreaLog.isEmpty());
        QCOMPARE(mpDock->AreaLog.last(), QStringLiteral("Calling VXSetCCDArea(%1) : 0").arg(area));
        QCOMPARE(Requests().last(), QStringLiteral("SetCcdArea ") + area);
    }

    void ShortestIntervalFollowsTheCamera()
    {
        Connect();
        QSpinBox* lpInterval = Spin(mpDock->mpArea, "intervalSpinBox");
        QCheckBox* lpShortest = Child<QCheckBox>(*mpDock->mpArea, "ShortestFrameIntervalButton");
        lpInterval->setValue(400);
        ClearRequests();

        // Checking the box sets the interval to the shortest read from the camera.
        lpShortest->click();
        QCOMPARE(lpInterval->value(), int(kAreaShortestMs));
        QCOMPARE(Requests(), QStringList{"SetImageInterval 50"});

        // The camera now manages more: an exposure change re-reads it and the box keeps the interval
        // at the new shortest.
        constexpr uint32_t kFasterShortestMs = 30;
        mpCamera->Camera().UpdateState([](tsSimState& arState)
                                       { arState.ShortestIntervalMs = kFasterShortestMs; });
        ClearRequests();
        Spin(mpDock->mpArea, "exposureSpinBox")->setValue(70);
        QCOMPARE(lpInterval->minimum(), int(kFasterShortestMs));
        QCOMPARE(lpInterval->value(), int(kFasterShortestMs));
        const QStringList lcExpected = {"SetExposure 70", "SetImageInterval 1", "GetImageIntervals",
                                        "SetImageInterval 30", "SetImageInterval 30"};
        QCOMPARE(Requests(), lcExpected);
        QCOMPARE(mpCamera->Camera().State().ImageIntervals[0], kFasterShortestMs);

        // Unchecking changes nothing.
        lpShortest->click();
        QCOMPARE(lpInterval->value(), int(kFasterShortestMs));
    }

    void ExposureChangeKeepsALongerInterval_data()
    {
        QTest::addColumn<bool>("binned");
        QTest::newRow("area") << false;
        QTest::newRow("binned") << true;
    }

    // With the box unchecked, the probe leaves the camera at the page's own interval.
    void ExposureChangeKeepsALongerInterval()
    {
        QFETCH(bool, binned);
        QWidget* lpPage = binned ? static_cast<QWidget*>(mpDock->mpBinned) : mpDock->mpArea;
        mpDock->mpStack->setCurrentWidget(lpPage);
        Connect();
        ClearRequests();
        Spin(lpPage, "intervalSpinBox")->setValue(1000);
        ClearRequests();

        Spin(lpPage, "exposureSpinBox")->setValue(250);
        const QStringList lcExpected = {"SetExposure 250", "SetImageInterval 1", "GetImageIntervals",
                                        "SetImageInterval 1000"};
        QCOMPARE(Requests(), lcExpected);
        QCOMPARE(mpCamera->Camera().State().ImageIntervals[0], 1000u);
        const QStringList lcLog = {"Calling VXSetExposure(250) : 0", "Calling VXSetImageInterval(1) : 0",
                                   "Calling VXGetImageIntervals() : 0",
                                   "Calling VXSetImageInterval(1000) : 0"};
        QCOMPARE(binned ? mpDock->BinnedLog : mpDock->AreaLog, lcLog);
    }

    // While the binned page is shown, the area page's timing stays off the camera; its area does not.
    void HiddenAreaPageSendsOnlyItsArea()
    {
        Connect();
        ClearRequests();
        mpDock->mpStack->setCurrentWidget(mpDock->mpBinned);
        ClearRequests();

        Spin(mpDock->mpArea, "exposureSpinBox")->setValue(77);
        Spin(mpDock->mpArea, "intervalSpinBox")->setValue(900);
        Child<QCheckBox>(*mpDock->mpArea, "ShortestFrameIntervalButton")->click();
        Spin(mpDock->mpArea, "startRow")->setValue(20);
        // Requests go out in order: once the area is in, nothing came before it.
        QCOMPARE(Requests(), QStringList{"SetCcdArea 20,0,90,1024"});
        QCOMPARE(mpDock->AreaLog, QStringList{"Calling VXSetCCDArea(20,0,90,1024) : 0"});
    }

    // Showing the binned page sends its exposure, the probe, the read of the binned shortest interval
    // and its interval raised to that.
    void SwitchingToBinnedSendsItsTiming()
    {
        Connect();
        QVERIFY(mpDock->mpBinned->isEnabled());
        Spin(mpDock->mpBinned, "exposureSpinBox")->setValue(40);
        ClearRequests();

        mpDock->mpStack->setCurrentWidget(mpDock->mpBinned);
        const QStringList lcExpected = {"SetExposure 40", "SetImageInterval 1", "GetImageIntervals",
                                        "SetImageInterval 120", "SetImageInterval 120"};
        QCOMPARE(Requests(), lcExpected);
        QSpinBox* lpInterval = Spin(mpDock->mpBinned, "intervalSpinBox");
        QCOMPARE(lpInterval->minimum(), int(kBinnedShortestMs));
        QCOMPARE(lpInterval->value(), int(kBinnedShortestMs));
        const QStringList lcLog = {"Calling VXSetExposure(40) : 0", "Calling VXSetImageInterval(1) : 0",
                                   "Calling VXGetImageIntervals() : 0", "Calling VXSetImageInterval(120) : 0",
                                   "Calling VXSetImageInterval(120) : 0"};
        QCOMPARE(mpDock->BinnedLog, lcLog);
        QVERIFY(mpDock->AreaLog.isEmpty());

        // The box then holds the interval at the binned minimum.
        lpInterval->setValue(500);
        Child<QCheckBox>(*mpDock->mpBinned, "ShortestFrameIntervalButton")->click();
        QCOMPARE(lpInterval->value(), int(kBinnedShortestMs));
    }

    // A failed hardware read leaves the pages as they were; handle -1 disables them.
    void HandleChangesEnableAndDisableThePages()
    {
        const auto lfAreaEnabled = [&]
        {
            int lnEnabled = 0;
            for (const char* lpName : kAreaControls)
                lnEnabled += Child<QWidget>(*mpDock->mpArea, lpName)->isEnabled() ? 1 : 0;
            return lnEnabled;
        };
        struct tsStep
        {
            const char* Name;
            int Handle;
            bool Enabled;
        };
        const tsStep kSteps[] = {{"unknown handle, never enabled", kUnknownHandle, false},
                                 {"camera", mpCamera->mnHandle, true},
                                 {"unknown handle keeps the pages", kUnknownHandle, true},
                                 {"no camera", -1, false}};
        for (const tsStep& lrStep : kSteps)
        {
            mpDock->AreaLog.clear();
            mpDock->BinnedLog.clear();
            emit mpDock->CameraHandleChanged(lrStep.Handle);
            QVERIFY2(lfAreaEnabled() == (lrStep.Enabled ? kAreaControlCount : 0), lrStep.Name);
            QVERIFY2(mpDock->mpBinned->isEnabled() == lrStep.Enabled, lrStep.Name);
            if (lrStep.Handle == kUnknownHandle)
            {
                QCOMPARE(mpDock->AreaLog.size(), 1);
                QVERIFY2(mpDock->AreaLog[0].startsWith("Calling VXGetCameraHardwareInfo() : "), lrStep.Name);
                QVERIFY2(!mpDock->AreaLog[0].endsWith(" : 0"), lrStep.Name);
                QCOMPARE(mpDock->BinnedLog.size(), 1);
                QVERIFY2(mpDock->BinnedLog[0].startsWith("Calling VXGetCameraHardwareInfo : "), lrStep.Name);
                QVERIFY2(!mpDock->BinnedLog[0].endsWith(" : 0"), lrStep.Name);
            }
            if (lrStep.Handle < 0)
                QVERIFY2(mpDock->AreaLog.isEmpty() && mpDock->BinnedLog.isEmpty(), lrStep.Name);
        }
    }

    // A failed interval read leaves the limits as they were and still sends the spin box's value.
    void FailedIntervalReadKeepsTheLimits()
    {
        Connect();
        QSpinBox* lpInterval = Spin(mpDock->mpArea, "intervalSpinBox");
        lpInterval->setValue(300);
        mpCamera->Close();

        mpDock->AreaLog.clear();
        Spin(mpDock->mpArea, "exposureSpinBox")->setValue(9);
        QCOMPARE(lpInterval->minimum(), int(kAreaShortestMs));
        QCOMPARE(lpInterval->value(), 300);
        const QStringList lcPrefixes = {
            "Calling VXSetExposure(9) : ", "Calling VXSetImageInterval(1) : ",
            "Calling VXGetImageIntervals() : ", "Calling VXSetImageInterval(300) : "};
        QCOMPARE(mpDock->AreaLog.size(), lcPrefixes.size());
        for (int lnLine = 0; lnLine < lcPrefixes.size(); ++lnLine)
            QVERIFY2(mpDock->AreaLog[lnLine].startsWith(lcPrefixes[lnLine]),
                     qPrintable(mpDock->AreaLog[lnLine]));
        QVERIFY(!mpDock->AreaLog[2].endsWith(" : 0"));
    }

    // The summary picture fills the label as far as its aspect ratio allows; a new one replaces it.
    void SummaryPictureIsScaledIntoTheLabel()
    {
        QLabel* lpImage = Child<QLabel>(*mpDock->mpBinned, "mpImage");
        lpImage->setFixedSize(200, 60);
        struct tsCase
        {
            QSize Picture;
            QSize Shown;
        };
        const tsCase kCases[] = {{QSize(400, 100), QSize(200, 50)}, {QSize(30, 30), QSize(60, 60)}};
        for (const tsCase& lrCase : kCases)
        {
            QPixmap lcPicture(lrCase.Picture);
            lcPicture.fill(Qt::darkGreen);
            mpDock->mpBinned->SetSummaryPixmap(lcPicture);
            QCOMPARE(lpImage->pixmap(Qt::ReturnByValue).size(), lrCase.Shown);
        }
    }
};

QTEST_MAIN(tcPagesReadoutTest)
#include "pages_readout_test.moc"
