// The spectral capture plugin in the viewer's main window against a simulated spectral camera on
// loopback: connecting an "Orivo8000" switches the plugin group to the spectral dock, which settles
// the bit depth, sends its bin codes, cools the camera and initialises the offset once the
// heartbeats reach the set-point; single, continuous and background-subtracted spectra come back
// through the callback bridge with their peaks where the camera put them; closing the viewer
// during a continuous read is clean.
#include "LogWidget.h"
#include "PlotId.h"
#include "PravixWidget.h"
#include "SimSpectralCamera.h"
#include "SpectralViewer.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include "frame/ByteOrder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kQuietMs = 300;
constexpr uint32_t kBeatMs = 40;
constexpr int16_t kWarmTenths = 0;
constexpr int16_t kStepTenths = 10;
constexpr int32_t kSetpointTenths = -60; // the dock's default set-point, -6.0 degrees
constexpr int kToleranceTenths = 1;      // within 0.15 degrees
constexpr int kChainedImages = 100;
constexpr uint32_t kDockExposureUs = 20000; // the exposure of LoadDockSettings, the dock's default
constexpr int kLoadThreads = 2;
constexpr char kStartFailure[] = "Error: ReadCCD call failed (return value non-zero)";

struct tsBeat
{
    int Tenths = 0;
    size_t OffsetsSent = 0; // offset requests at the camera once the dock had the heartbeat
};

class tcSpectralViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(AppendSpectralPluginGroups());
    }

    void init()
    {
        mpHarness = std::make_unique<tcViewerHarness>(SpectralConfig());
        mcSpectrum = DefaultSimSpectrum();
        mpHarness->Camera().UpdateState(
            [&](tsSimState& arState)
            {
                tsSimSpectralSetup lcSetup;
                lcSetup.Spectrum = mcSpectrum;
                lcSetup.SensorTempTenths = kWarmTenths;
                lcSetup.TargetTempTenths = kSetpointTenths;
                lcSetup.CoolingStepTenths = kStepTenths;
                MakeSimSpectralCamera(arState, lcSetup);
                arState.HeartbeatPeriodMs = 0; // until the dock has its settings
            });
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        QCOMPARE(mpHarness->Window().CurrentPluginGroup(), QStringLiteral("Orivo*"));
        QTRY_VERIFY_WITH_TIMEOUT(mpHarness->FindPlugin(QLatin1String(kDockName)), kWaitMs);
        // The module's classes are its own: the test reaches the dock as the host does.
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QVERIFY(mpDock);
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().CoolingOn, 1u, kWaitMs);
    }

    void cleanup()
    {
        // Closing the window closes the camera through the connection dock.
        mpHarness.reset();
    }

    void TheDockCoolsTheCameraThenInitialisesIt()
    {
        QVERIFY2(LogHas("Detected Bit Depth for Camera is 10"), qPrintable(LogText()));
        QCOMPARE(mpDock->GetImageBitDepth(0), 10);
        LoadDockSettings();
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().VerticalBinSets[0].CodeCount, kSimSpectralRows,
                                  kWaitMs);
        const tsSimState lsState = mpHarness->Camera().State();
        QCOMPARE(lsState.CoolingOn, 1u);
        const std::vector<uint8_t> lcCodes(lsState.VerticalBinSets[0].Codes.begin(),
                                           lsState.VerticalBinSets[0].Codes.begin() + kSimSpectralRows);
        // The default codes: rows 3, 49 and 69 discarded, 51 to 58 summed and sent with 59.
        std::vector<uint8_t> lcExpected(kSimSpectralRows, 0);
        lcExpected[3] = lcExpected[49] = lcExpected[69] = 6;
        for (int r = 51; r <= 58; ++r)
            lcExpected[r] = 4;
        lcExpected[59] = 5;
        QCOMPARE(lcCodes, lcExpected);

        std::vector<tsBeat> lcBeats;
        connect(&mpHarness->Window(), &tcMainGuiWindow::HeartBeatReceived, this,
                [&](tsHeartBeatData* apData)
                { lcBeats.push_back({apData->CCDTemp, mpHarness->Camera().ReceivedCount(kSimSetCcdOffset)}); });
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = kBeatMs; });
        QTRY_VERIFY_WITH_TIMEOUT(!lcBeats.empty() && lcBeats.back().OffsetsSent == 1, kWaitMs);

        // No offset while the heartbeat was 0.15 degrees or more from the set-point; sent with the
        // first that reached it.
        QVERIFY(lcBeats.size() >= size_t((kWarmTenths - kSetpointTenths) / kStepTenths));
        for (const tsBeat& lrBeat : lcBeats)
        {
            const bool lbReached = std::abs(lrBeat.Tenths - kSetpointTenths) <= kToleranceTenths;
            QVERIFY2(lrBeat.OffsetsSent == (lbReached ? 1u : 0u), qPrintable(QString::number(lrBeat.Tenths)));
        }
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eInformation), 1);
        QVERIFY(mpHarness->Prompt().Lines(tcScriptedPrompt::eInformation).front().startsWith("Camera Ready|"));
        QCOMPARE(mpHarness->Camera().State().Offset, uint16_t(400));
        QCOMPARE(mpHarness->Camera().State().OffsetZeroMean, uint16_t(1));
        QVERIFY(LogHas("Setting CCD Offset to 400 1 : 0"));
        QVERIFY(mpDock->findChild<QWidget*>("label_Cooling")->isHidden());
    }

    void ASingleSpectrumWithItsPeaks()
    {
        LoadDockSettings();
        // The dock's set-up after connecting sends its exposure; on a loaded machine it may still be on
        // its way, and must not be taken for one the acquisition sent.
        QTRY_COMPARE_WITH_TIMEOUT(mpHarness->Camera().State().ExposureUs, uint32_t(kDockExposureUs), kWaitMs);
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        mpHarness->Camera().ClearReceived();
        Click("AcquireSingleButton");
        VX_AWAIT_REQUESTS(*mpHarness, kWaitMs, SIM_REQUEST(kSimSetImageInterval), SIM_REQUEST(kSimSetExposure),
                          SIM_REQUEST(kSimSetCcdArea), SIM_REQUEST(kSimReadCcdBinned));
        const tsSimState lsState = mpHarness->Camera().State();
        QCOMPARE(lsState.StoredArea.Rows, kSimSpectralRows);
        QCOMPARE(lsState.StoredArea.Cols, uint16_t(kSimSpectralCols - 1));
        QVERIFY(LogHas("Calling VXReadCCDBinned(1,4) : 0"));
        for (const tsSimReceivedFrame& lrFrame : mpHarness->Camera().ReceivedFrames())
            if (lrFrame.MsgId == kSimReadCcdBinned)
            {
                QCOMPARE(GetU16LE(lrFrame.Payload.data(), 0), uint16_t(1)); // frames
                QCOMPARE(GetU16LE(lrFrame.Payload.data(), 2), uint16_t(4)); // clear cycles
            }

        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 1, kWaitMs);
        const tcIntCamImage lcImage = mpDock->GetImage(0);
        QCOMPARE(lcImage.ImageType, int(VX_IMAGE_TYPE_BINNED));
        QCOMPARE(lcImage.Rows, 1); // one binned row: the spectrum
        CheckSpectrum(ComposePlotId(1, 0), mcSpectrum.Base, true);
        QVERIFY(mpDock->findChild<QWidget*>("AcquireSingleButton")->isEnabled());
    }

    void ContinuousUntilStopKeepsChainingUnderLoad()
    {
        // Short exposure and interval: the next read starts while the library may still be finishing
        // the last one; busy threads make that likelier.
        LoadDockSettings(1, 1);
        QSignalSpy lcStatus(mpDock, SIGNAL(StatusUpdate(QString)));
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        std::atomic<bool> lbBusy{true};
        std::vector<std::thread> lcLoad;
        for (int i = 0; i < kLoadThreads; ++i)
            lcLoad.emplace_back(
                [&]
                {
                    volatile unsigned lnSpin = 0;
                    while (lbBusy.load(std::memory_order_relaxed))
                        lnSpin = lnSpin + 1;
                });
        Click("AcquireContinuousButton");
        QTRY_VERIFY_WITH_TIMEOUT(lcImages.size() >= kChainedImages || StatusHas(lcStatus, kStartFailure), kWaitMs * 2);
        lbBusy = false;
        for (std::thread& lrThread : lcLoad)
            lrThread.join();
        QVERIFY2(!StatusHas(lcStatus, kStartFailure), "a chained read failed to start");

        Click("AcquireStopButton");
        QTRY_VERIFY_WITH_TIMEOUT(!mpHarness->Camera().StreamActive(), kWaitMs);
        QTest::qWait(kQuietMs); // images already on their way arrive
        const int lnImages = lcImages.size();
        QTest::qWait(kQuietMs);
        QCOMPARE(lcImages.size(), lnImages);
        QVERIFY(StatusHas(lcStatus, "Aborting Read"));
        QVERIFY(!mpDock->findChild<QWidget*>("AcquireStopButton")->isEnabled());
        QVERIFY(mpDock->findChild<QWidget*>("AcquireContinuousButton")->isEnabled());
    }

    void ADarkFrameThenTheSpectrumLeavesThePeaksAlone()
    {
        LoadDockSettings();
        tsSimSpectrum lcDark;
        lcDark.Base = mcSpectrum.Base;
        SetPicture(lcDark);
        mpDock->findChild<QGroupBox*>("DarkCurrentGB")->setChecked(true);
        mpDock->findChild<QSpinBox*>("DarkFrames")->setValue(1);
        Click("MeasureDarkCurrent");
        auto* lpLabel = mpDock->findChild<QLabel*>("BackgroundValidLabel");
        QTRY_COMPARE_WITH_TIMEOUT(lpLabel->text(), QStringLiteral("Background Valid"), kWaitMs);

        SetPicture(mcSpectrum);
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        Click("AcquireSingleButton");
        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 3, kWaitMs); // raw, binned noise, corrected binned
        QCOMPARE(lcImages.at(2).at(1).toInt(), 4);
        CheckSpectrum(ComposePlotId(3, 0), 0, true);
        CheckSpectrum(ComposePlotId(1, 0), mcSpectrum.Base, true);
    }

    void ClosingDuringAContinuousReadIsClean()
    {
        LoadDockSettings(1, 1);
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        Click("AcquireContinuousButton");
        QTRY_VERIFY_WITH_TIMEOUT(lcImages.size() >= 3, kWaitMs);
        QVERIFY(mpHarness->CloseWindow());
        QVERIFY(!mpDock);
    }

private:
    void Click(const char* acButton)
    {
        auto* lpButton = mpDock->findChild<QAbstractButton*>(QLatin1String(acButton));
        if (!lpButton) qFatal("no button %s", acButton);
        lpButton->click();
    }

    // The host calls LoadSettings inside the dock's group for a dock restored at start-up or opened
    // by the operator; a dock the group switch made gets none, so the test hands it its settings.
    void LoadDockSettings(int anExposureMs = 20, int anIntervalMs = 200)
    {
        QSettings& lrSettings = mpHarness->Settings();
        lrSettings.beginGroup(QLatin1String(kDockName));
        lrSettings.setValue("ExposureTime", anExposureMs);
        lrSettings.setValue("FrameInterval", anIntervalMs);
        mpDock->LoadSettings(lrSettings);
        lrSettings.endGroup();
    }

    void SetPicture(const tsSimSpectrum& acSpectrum)
    {
        mpHarness->Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.Pictures = MakeSimPictures(
                    {MakeSimSpectrumPicture(kSimSpectralRows, kSimSpectralCols, acSpectrum)});
            });
    }

    // The plot holds the spectrum's peaks on anBase at their columns, one point per sensor column,
    // each the sum over the rows the dock's default bin list sums (every row shows the spectrum).
    void CheckSpectrum(int anPlotId, int anBase, bool abPeaks)
    {
        constexpr int kSummedRows = 9; // rows 50 to 58: the Bin row after the Discard starts the sum
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(mpDock->GetPlotData(anPlotId, lcX, lcY));
        QCOMPARE(lcY.size(), int(kSimSpectralCols));
        std::vector<double> lcExpected(kSimSpectralCols, kSummedRows * anBase);
        if (abPeaks)
            for (const tsSimPeak& lrPeak : mcSpectrum.Peaks)
                lcExpected[lrPeak.Column] = kSummedRows * (anBase + double(lrPeak.Height));
        for (int c = 0; c < kSimSpectralCols; ++c)
        {
            QCOMPARE(lcX[c], double(c));
            if (lcY[c] != lcExpected[c]) QFAIL(qPrintable(QStringLiteral("column %1: %2").arg(c).arg(lcY[c])));
        }
    }

    QString LogText() const
    {
        QStringList lcLines;
        auto* lpList = mpHarness->Window().LogWindow()->findChild<QListWidget*>(QStringLiteral("listWidget"));
        for (int i = 0; lpList && i < lpList->count(); ++i)
            lcLines.append(lpList->item(i)->text());
        return lcLines.join('\n');
    }
    bool LogHas(const QString& acText) const { return LogText().contains(acText); }
    static bool StatusHas(const QSignalSpy& acSpy, const QString& acText)
    {
        for (const QList<QVariant>& lrArgs : acSpy)
            if (lrArgs.at(0).toString() == acText) return true;
        return false;
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
    tsSimSpectrum mcSpectrum;
};

} // namespace

VX_VIEWER_TEST_MAIN(tcSpectralViewerTest, {"connectdock", "spectracapture"}, {"Connection"})

#include "e2e_viewer_test.moc"
