// The spectral camera of the run command, made from the same camsim keys the run command passes
// (scripts/run.sh holds them), calibrated as a new operator would: one spectrum, "Set Reference...",
// "Calibrate" with the dialog's defaults. It succeeds whether the dock reads areas (the run's
// group switch gives the dock no settings) or binned rows (the dock's default bin list), and a
// spectrum without lamp lines gives "Failed" with the check that failed as informative text.
#include "PlotId.h"
#include "PravixWidget.h"
#include "SimLampSpectrum.h"
#include "SimServedCamera.h"
#include "SimSpectralCamera.h"
#include "IntCamImage.h"
#include "SpectralViewer.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{
// The spectral camera's keys in the run command, less its address and port.
constexpr char kRunSpectralKeys[] = "model=Orivo8000,rows=70,cols=1024,spectral=xenon";
constexpr double kDockLaserNm = 780.0;
constexpr int kTenBits = 10;
// The anchor line's sample over the base's, at least: well clear of it on the screen.
constexpr int kAnchorOverBase = 8;
} // namespace

class tcRunCameraCalibrationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(AppendSpectralPluginGroups());
        // The run command still serves this camera.
        QFile lcScript(QStringLiteral(VX_RUN_SCRIPT_PATH));
        QVERIFY(lcScript.open(QIODevice::ReadOnly));
        QVERIFY(lcScript.readAll().contains(kRunSpectralKeys));
    }

    void CalibratesWithTheDefaults_data()
    {
        QTest::addColumn<bool>("dockSettings");
        QTest::newRow("as the run's group switch makes the dock: area reads") << false;
        QTest::newRow("with the dock's default settings: binned reads") << true;
    }
    void CalibratesWithTheDefaults()
    {
        QFETCH(bool, dockSettings);
        Start(dockSettings);
        AcquireOne();
        ImageFitsTheReportedDepth();
        double ldLaserShown = 0.0;
        Calibrate(&ldLaserShown);
        QCOMPARE(ldLaserShown, kDockLaserNm);
        const tcScriptedPrompt::tsPrompt lsBox = mpHarness->Prompt().Prompts(tcScriptedPrompt::eInformation).last();
        QCOMPARE(lsBox.Title + '|' + lsBox.Text, QStringLiteral("Calibration|\n    Success     "));

        // Each xenon line's column now has the line's wavelength, within a pixel's worth.
        Click("WaveLengthsBtn");
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(mpDock->GetPlotData(ComposePlotId(1, 0), lcX, lcY));
        QCOMPARE(lcX.size(), int(kSimSpectralCols));
        for (const double ldLine : {828.012, 840.919, 895.225, 916.265})
        {
            const int lnColumn = int(std::lround((ldLine - kSimXenonGrating.StartNm) / kSimXenonGrating.NmPerPixel));
            QVERIFY2(std::fabs(lcX[lnColumn] - ldLine) < kSimXenonGrating.NmPerPixel,
                     qPrintable(QStringLiteral("%1 nm at column %2: %3").arg(ldLine).arg(lnColumn).arg(lcX[lnColumn])));
        }
    }

    void AFailedCalibrationSaysWhichCheckFailed()
    {
        Start(false);
        // The lamp is off: a dark spectrum.
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            { arState.Pictures = MakeSimPictures({tmSimPicture(size_t(kSimSpectralRows) * kSimSpectralCols, 0)}); });
        AcquireOne();
        Calibrate(nullptr);
        const tcScriptedPrompt::tsPrompt lsBox = mpHarness->Prompt().Prompts(tcScriptedPrompt::eInformation).last();
        QCOMPARE(lsBox.Title + '|' + lsBox.Text, QStringLiteral("Calibration|\n    Failed     "));
        QVERIFY2(lsBox.Detail.startsWith(QStringLiteral("No anchor line found")), qPrintable(lsBox.Detail));
    }

    void cleanup() { mpHarness.reset(); }

private:
    // The run's spectral camera, connected; heartbeats off, which only spares the wait for its
    // cooler (the calibration does not need the camera initialised).
    void Start(bool abDockSettings)
    {
        tsSimCommandLine lcLine;
        std::string lcError;
        QVERIFY2(ParseSimCommandLine({"--camera", kRunSpectralKeys}, lcLine, lcError), lcError.c_str());
        mpHarness = std::make_unique<tcViewerHarness>(lcLine.Cameras.front().Config);
        SetUpSimServedCamera(mpHarness->Camera(), lcLine.Cameras.front());
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        QTRY_VERIFY_WITH_TIMEOUT(mpHarness->FindPlugin(QLatin1String(kDockName)), kWaitMs);
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QVERIFY(mpDock);
        if (!abDockSettings) return;
        QSettings& lrSettings = mpHarness->Settings();
        lrSettings.beginGroup(QLatin1String(kDockName));
        mpDock->LoadSettings(lrSettings);
        lrSettings.endGroup();
    }

    void AcquireOne()
    {
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        Click("AcquireSingleButton");
        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 1, kWaitMs);
    }

    // The image window shows 0 to 1 << bit depth: the lamp's lines must fit below it, not clip
    // white, and the anchor line must still stand well above the base.
    void ImageFitsTheReportedDepth()
    {
        const bool lbTenBits = mpHarness->Camera().State().Registers.at(kSimBitDepthRegister) & kSimBitDepth10Flag;
        QVERIFY(lbTenBits);
        const int lnFullScale = 1 << kTenBits;
        const tcIntCamImage lcImage = mpDock->GetImage(0);
        QVERIFY(lcImage.ActiveRows > 0);
        const int lnLowest = lcImage.MinPixel;
        const int lnHighest = lcImage.MaxPixel;
        QVERIFY2(lnHighest < lnFullScale, qPrintable(QStringLiteral("peak %1").arg(lnHighest)));
        QVERIFY2(lnHighest > kAnchorOverBase * lnLowest,
                 qPrintable(QStringLiteral("peak %1 on a base of %2").arg(lnHighest).arg(lnLowest)));
    }

    // "Set Reference...", then "Calibrate" with what the dialog shows; apLaserShown receives the
    // laser wavelength it showed.
    void Calibrate(double* apLaserShown)
    {
        mpHarness->Prompt().AnswerModal(
            [apLaserShown](QDialog& arDialog)
            {
                if (apLaserShown)
                    *apLaserShown = arDialog.findChild<QDoubleSpinBox*>(QStringLiteral("Wavelength"))->value();
                arDialog.findChild<QPushButton*>(QStringLiteral("CalibrateButton"))->click();
                return int(QDialog::Rejected);
            });
        Click("SetReferenceBtn");
    }

    void Click(const char* acButton)
    {
        auto* lpButton = mpDock->findChild<QAbstractButton*>(QLatin1String(acButton));
        if (!lpButton) qFatal("no button %s", acButton);
        lpButton->click();
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
};

VX_VIEWER_TEST_MAIN(tcRunCameraCalibrationTest, {"connectdock", "spectracapture"}, {"Connection"})

#include "run_camera_calibration_test.moc"
