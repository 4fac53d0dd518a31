// The CCD capture plugin in the viewer's main window against the simulated camera on loopback: the
// window loads the plugin module from a plugin folder given with "-p", the camera is opened through
// the camera library and handed to the window, and the operator's presses on the dock reach the
// camera; images come back through the callback bridge and the window's relays, and are pulled from
// the dock as the display plugins pull them.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "PravixWidget.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"
#include "SimTcpServer.h"
#include "Startup.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace
{
// The camera's full width: the area page's end column starts at 1023, so a narrower sensor would
// have its area sent before the camera's area is read.
constexpr uint16_t kSimRows = 32;
constexpr uint16_t kSimCols = 1024;
constexpr uint32_t kSimFramePeriodMs = 60; // slower than the bridge's drain: nothing is dropped
constexpr int kWaitMs = 10000;             // upper bound for events on loopback
constexpr int kQuietMs = 300;
constexpr int kThreeFrames = 3;
constexpr uint32_t kDarkValue = 100;
constexpr uint32_t kLightValue = 150;

class tcQuietWindow : public tcMainGuiWindow
{
public:
    QStringList Warnings;

protected:
    void ShowWarningBox(QWidget*, const QString& acTitle, const QString& acText) override
    {
        Warnings.append(acTitle + QLatin1String(": ") + acText);
    }
};

// One image the dock announced (index 0), pulled as a display pulls it, with its row plots.
struct tsPulled
{
    tcIntCamImage Image;
    std::vector<QVector<double>> Rows;
};

// The ids (hexadecimal) of the requests among acIds, in order.
QStringList RequestOrder(const std::vector<tsSimReceivedFrame>& acFrames, const QList<uint32_t>& acIds)
{
    QStringList lcOrder;
    for (const tsSimReceivedFrame& lrFrame : acFrames)
        if (acIds.contains(lrFrame.MsgId)) lcOrder.append(QString::number(lrFrame.MsgId, 16));
    return lcOrder;
}

QStringList Hex(const QList<uint32_t>& acIds)
{
    QStringList lcTexts;
    for (uint32_t lnId : acIds)
        lcTexts.append(QString::number(lnId, 16));
    return lcTexts;
}
} // namespace

class tcCcdCaptureViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->clear();
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void init()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "CCD-SIM";
        lsConfig.Rows = kSimRows;
        lsConfig.Cols = kSimCols;
        mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
        mpServer->Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.FramePeriodMs = kSimFramePeriodMs;
                arState.HeartbeatPeriodMs = 0;
            });

        mpWindow = std::make_unique<tcQuietWindow>();
        mpWindow->Init();
        mpWindow->show();
        QCOMPARE(mpWindow->Warnings, QStringList());
        mpDock = mpWindow->findChild<PravixWidget*>(QStringLiteral("Snapshot Control"));
        QVERIFY2(mpDock, "the dock is shown by default");
        connect(mpWindow.get(), &tcMainGuiWindow::ImageReady, this, &tcCcdCaptureViewerTest::Pull);

        mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
        QVERIFY(mnHandle >= 0);
    }

    void cleanup()
    {
        if (mpWindow)
        {
            mpWindow->SetCameraHandle(-1);
            mpWindow->close();
        }
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
        mnHandle = -1;
        mpWindow.reset();
        mpServer.reset();
        mcPulled.clear();
        mcIndexes.clear();
    }

    void ConnectingReadsTheCameraAndProgramsTheReadout()
    {
        mpServer->Camera().ClearReceived();
        mpWindow->SetCameraHandle(mnHandle);
        QCOMPARE(mpWindow->findChild<PravixWidget*>(QStringLiteral("Snapshot Control")), mpDock.data());

        // The bridge reads the record, then the dock (which sends its test pattern state), then the
        // area page (area, exposure, interval probe, shortest interval, interval), then the binned
        // page, which is hidden and so sends nothing more.
        const QList<uint32_t> lcIds{kSimGetHardwareInfo, kSimSetTestPattern,   kSimSetCcdArea,
                                    kSimSetExposure,     kSimSetImageInterval, kSimGetImageIntervals};
        const QList<uint32_t> lcExpected{kSimGetHardwareInfo,  kSimGetHardwareInfo,   kSimSetTestPattern,
                                         kSimGetHardwareInfo,  kSimSetCcdArea,        kSimSetExposure,
                                         kSimSetImageInterval, kSimGetImageIntervals, kSimSetImageInterval,
                                         kSimGetHardwareInfo};
        QTRY_COMPARE_WITH_TIMEOUT(RequestOrder(mpServer->Camera().ReceivedFrames(), lcIds).join(' '),
                                  Hex(lcExpected).join(' '), kWaitMs);
        const tsSimState lsState = mpServer->Camera().State();
        QCOMPARE(lsState.TestPattern, 0u);
        QCOMPARE(lsState.StoredArea.Rows, kSimRows);
        QCOMPARE(lsState.StoredArea.Cols, kSimCols);
        QVERIFY(Find<QWidget>("startRow")->isEnabled());
    }

    void ThreeAreaFramesWithTheirRowPlots()
    {
        mpWindow->SetCameraHandle(mnHandle);
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        Find<QSpinBox>("numframesSpinbox")->setValue(kThreeFrames);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcPulled.size(), kThreeFrames, kWaitMs);

        for (int lnFrame = 0; lnFrame < kThreeFrames; ++lnFrame)
        {
            const tsPulled& lrPulled = mcPulled.at(lnFrame);
            const tcIntCamImage& lrImage = lrPulled.Image;
            const uint32_t lnImageNo = lnFrame + 1;
            QCOMPARE(lrImage.ImageType, 0);
            QCOMPARE(lrImage.FrameSeqNo, lnFrame + 1);
            QCOMPARE(lrImage.ActiveRows, int(kSimRows));
            QCOMPARE(lrImage.ActiveCols, int(kSimCols));
            QCOMPARE(int(lrPulled.Rows.size()), int(kSimRows));
            for (int r = 0; r < kSimRows; ++r)
                for (int c = 0; c < kSimCols; ++c)
                {
                    const int lnExpected = SimPixel16(lnImageNo, r, c);
                    if (lrImage.Pixels.at(r * kSimCols + c) != lnExpected ||
                        lrPulled.Rows[r].at(c) != lnExpected)
                        QFAIL(
                            qPrintable(QStringLiteral("frame %1 pixel (%2, %3)").arg(lnFrame).arg(r).arg(c)));
                }
        }
        // Without background subtraction each image announces index 0 alone.
        QCOMPARE(mcIndexes, (QList<int>{0, 0, 0}));
        QStringList lcTexts;
        for (const QList<QVariant>& lrArgs : lcStatus)
            lcTexts.append(lrArgs.at(0).toString());
        QCOMPARE(lcTexts, (QStringList{"Reading CCD...", "Frame 1 of 3", "Frame 2 of 3", "Frame 3 of 3"}));
    }

    void ABinnedFrameKeepsValuesAbove16Bits()
    {
        mpWindow->SetCameraHandle(mnHandle);
        Find<QAbstractButton>("binnedReadButton")->click();
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcPulled.size(), 1, kWaitMs);
        const tcIntCamImage& lrImage = mcPulled.front().Image;
        QCOMPARE(lrImage.ImageType, 1);
        QCOMPARE(lrImage.Cols, int(kSimCols));
        QVERIFY(lrImage.Rows >= 1);
        QVERIFY(!mcPulled.front().Rows.empty());
        for (int c = 0; c < kSimCols; ++c)
        {
            const int lnExpected = int(SimPixel32(1, lrImage.StartRow, c));
            QVERIFY(lnExpected > 0xFFFF);
            QCOMPARE(lrImage.Pixels.at(lrImage.StartRow * lrImage.ActiveCols + c), lnExpected);
            QCOMPARE(mcPulled.front().Rows.at(lrImage.StartRow).at(c), double(lnExpected));
        }
        QCOMPARE(mpServer->Camera().ReceivedCount(kSimReadCcdBinned), size_t(1));
        QCOMPARE(mpServer->Camera().ReceivedCount(kSimReadCcdArea), size_t(0));
    }

    void ContinuousCaptureUntilStop()
    {
        mpWindow->SetCameraHandle(mnHandle);
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        Find<QAbstractButton>("captureButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(mcPulled.size() >= kThreeFrames, kWaitMs);
        const size_t lnAborts = mpServer->Camera().ReceivedCount(kSimAbortRead); // the open sends one
        Find<QAbstractButton>("abortButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!mpServer->Camera().StreamActive(), kWaitMs);
        QTest::qWait(kQuietMs); // images already on their way arrive
        const int lnImages = mcPulled.size();
        QTest::qWait(kQuietMs);
        QCOMPARE(mcPulled.size(), lnImages);
        QCOMPARE(mpServer->Camera().ReceivedCount(kSimAbortRead), lnAborts + 1);

        QStringList lcTexts;
        for (const QList<QVariant>& lrArgs : lcStatus)
            lcTexts.append(lrArgs.at(0).toString());
        QVERIFY2(lcTexts.contains("Aborting Read"), qPrintable(lcTexts.join('|')));
        // Continuous images show their running number.
        QCOMPARE(lcTexts.at(1), QStringLiteral("Image %1").arg(mcPulled.front().Image.ImageNo));
    }

    void DarkFramesOf100AndALightFrameOf150GiveACorrectedImageOf50()
    {
        mpWindow->SetCameraHandle(mnHandle);
        mpServer->Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = kDarkValue; });
        Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        Find<QSpinBox>("DarkFrames")->setValue(kThreeFrames);
        Find<QAbstractButton>("MeasureDarkCurrent")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>("BackgroundValidLabel")->text(),
                                  QStringLiteral("Background Valid"), kWaitMs);
        QCOMPARE(mcIndexes, (QList<int>{0, 1, 0, 1, 0, 1, 3}));

        mcIndexes.clear();
        mpServer->Camera().UpdateState([](tsSimState& arState) { arState.FlatPixelValue = kLightValue; });
        Find<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcIndexes, (QList<int>{0, 1, 3}), kWaitMs);

        const tcIntCamImage lcNoise = mpDock->GetImage(1);
        const tcIntCamImage lcCorrected = mpDock->GetImage(3);
        QCOMPARE(lcCorrected.Pixels.size(), kSimRows * kSimCols);
        for (int i = 0; i < lcCorrected.Pixels.size(); ++i)
        {
            QCOMPARE(lcNoise.Pixels.at(i), int(kDarkValue));
            QCOMPARE(lcCorrected.Pixels.at(i), int(kLightValue - kDarkValue));
        }
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(mpDock->GetPlotData((kSimRows - 1) << 8 | 3, lcX, lcY));
        QCOMPARE(lcY.size(), int(kSimCols));
        QCOMPARE(*std::min_element(lcY.begin(), lcY.end()), double(kLightValue - kDarkValue));
        QCOMPARE(*std::max_element(lcY.begin(), lcY.end()), double(kLightValue - kDarkValue));
        QVERIFY(mpDock->GetImage(4).Pixels.isEmpty()); // the binned kind has no background
    }

private:
    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }

    // The window's relay of ImageReady: what a display plugin that follows the dock does.
    void Pull(PravixWidget* apSource, int anIndex)
    {
        if (apSource != mpDock) return;
        mcIndexes.append(anIndex);
        if (anIndex != 0) return;
        tsPulled lcPulled;
        lcPulled.Image = apSource->GetImage(0);
        for (int r = 0;; ++r)
        {
            QVarLengthArray<double, 256> lcX;
            QVarLengthArray<double, 256> lcY;
            if (!apSource->GetPlotData((r << 8) | 1, lcX, lcY)) break;
            lcPulled.Rows.emplace_back(lcY.begin(), lcY.end());
        }
        mcPulled.append(lcPulled);
    }

    std::unique_ptr<tcSimTcpServer> mpServer;
    std::unique_ptr<tcQuietWindow> mpWindow;
    QPointer<PravixWidget> mpDock;
    int mnHandle = -1;
    QList<tsPulled> mcPulled;
    QList<int> mcIndexes;
};

// The plugin folder (the plugin module and a plugin configuration offering it) goes on the
// application's command line, where the window looks for "-p".
int main(int argc, char** argv)
{
    QTemporaryDir lcFolder;
    if (!lcFolder.isValid()) return 1;
    const QString lcModule = QStringLiteral(VX_CCDCAPTURE_MODULE);
    if (!QFile::link(lcModule, lcFolder.filePath(QFileInfo(lcModule).fileName()))) return 1;
    QFile lcIni(lcFolder.filePath(QStringLiteral("PluginManager.ini")));
    if (!lcIni.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    lcIni.write("[DEFAULT]\nPLUGIN_1=Snapshot Control\n");
    lcIni.close();

    QByteArray lcOption("-p");
    QByteArray lcPath = lcFolder.path().toLocal8Bit();
    std::vector<char*> lcArgs(argv, argv + argc);
    lcArgs.push_back(lcOption.data());
    lcArgs.push_back(lcPath.data());
    int lnAppArgc = static_cast<int>(lcArgs.size());
    lcArgs.push_back(nullptr);
    QApplication lcApp(lnAppArgc, lcArgs.data());
    tcCcdCaptureViewerTest lcTest;
    return QTest::qExec(&lcTest, argc, argv);
}

#include "e2e_viewer_test.moc"
