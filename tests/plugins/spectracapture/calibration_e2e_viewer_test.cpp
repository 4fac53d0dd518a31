// The reference calibration in the viewer's main window against a simulated spectral camera whose
// spectrum is the simulator's neon lamp (0.072 nm per pixel from 530 nm): a frame calibrated at 532 nm gives
// "Success" and the spectrum against wavelength follows the fitted table; the set saved to a
// folder is loaded by a restarted viewer from "CalibrationFile"; "Save..." writes the spectrum with
// the calibration's wavelengths.
#include "PlotId.h"
#include "PravixWidget.h"
#include "SimLampSpectrum.h"
#include "SpectralViewer.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{
// The simulator's neon lamp: the line search starts at the strongest line, 585.2488 nm.
constexpr double kStartNm = kSimNeonGrating.StartNm;
constexpr double kNmPerPixel = kSimNeonGrating.NmPerPixel;
// The dock's default bin list sums rows 50 to 58 into the spectrum; every row shows the lamp.
constexpr uint32_t kSummedRows = 9;

// The 1024 values of an array of a calibration set file.
QVector<double> SetArray(const QString& acPath, const char* acArray, const char* acKey)
{
    QSettings lcFile(acPath, QSettings::IniFormat);
    lcFile.beginGroup(QStringLiteral("CalibrationParams"));
    const int lnSize = lcFile.beginReadArray(QLatin1String(acArray));
    QVector<double> lcValues;
    for (int i = 0; i < lnSize; ++i)
    {
        lcFile.setArrayIndex(i);
        lcValues.append(lcFile.value(QLatin1String(acKey)).toFloat());
    }
    lcFile.endArray();
    return lcValues;
}
} // namespace

class tcCalibrationViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(AppendSpectralPluginGroups());
    }

    void CalibrateSaveReloadAndExport()
    {
        QTemporaryDir lcDir;
        const QString lcSetPath = lcDir.filePath(QStringLiteral("neon532.ini"));
        QVector<double> lcFittedWavelengths;
        {
            Start();
            LoadDockSettings();
            QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
            Click("AcquireSingleButton");
            QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 1, kWaitMs);

            mpHarness->Prompt().AnswerSaveFile(lcDir.filePath(QStringLiteral("neon532")));
            mpHarness->Prompt().AnswerModal(
                [](QDialog& arDialog)
                {
                    arDialog.findChild<QDoubleSpinBox*>(QStringLiteral("Wavelength"))->setValue(532.0);
                    arDialog.findChild<QPushButton*>(QStringLiteral("CalibrateButton"))->click();
                    arDialog.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
                    return int(QDialog::Rejected);
                });
            Click("SetReferenceBtn");
            QCOMPARE(mpHarness->Prompt().Lines(tcScriptedPrompt::eInformation).last(),
                     QStringLiteral("Calibration|\n    Success     "));
            QVERIFY(Enabled("WaveLengthsBtn") && Enabled("RamanBtn") && Enabled("LoadSettingsBtn"));

            // The saved set holds the fitted table, which the spectrum against wavelength follows.
            lcFittedWavelengths = SetArray(lcSetPath, "PixelWavelengths", "WaveLength");
            QCOMPARE(lcFittedWavelengths.size(), int(kSimSpectralCols));
            Click("WaveLengthsBtn");
            const QVector<double> lcX = PlotX();
            QCOMPARE(lcX, lcFittedWavelengths);
            // Each line's column has the line's wavelength, within a pixel's worth.
            for (const double ldLine : {556.2767, 585.2488, 602.9997})
                QVERIFY(std::fabs(lcX[int(std::lround((ldLine - kStartNm) / kNmPerPixel))] - ldLine) < kNmPerPixel);

            // "Save...": one line per pixel with the table and row 0 of the image.
            const QString lcSpectrumPath = lcDir.filePath(QStringLiteral("spectrum.csv"));
            mpHarness->Prompt().AnswerSaveFile(lcSpectrumPath);
            Click("SaveBtn");
            QFile lcFile(lcSpectrumPath);
            QVERIFY(lcFile.open(QIODevice::ReadOnly));
            const QStringList lcLines = QString::fromUtf8(lcFile.readAll()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lcLines.size(), 3 + int(kSimSpectralCols));
            QVERIFY(lcLines[1].startsWith(QStringLiteral("# Sensor: Orivo8000 SN: ")));
            const tsSimSpectrum lcSpectrum = SimNeonLampSpectrum();
            for (int i = 0; i < kSimSpectralCols; ++i)
            {
                const QStringList lcFields = lcLines[3 + i].split(',');
                QCOMPARE(lcFields.size(), 4);
                QCOMPARE(lcFields[0].toInt(), i);
                QCOMPARE(lcFields[1], QString::number(float(lcFittedWavelengths[i]), 'g', 6));
                uint32_t lnExpected = lcSpectrum.Base;
                for (const tsSimPeak& lrPeak : lcSpectrum.Peaks)
                    if (lrPeak.Column == i) lnExpected += lrPeak.Height;
                QCOMPARE(lcFields[3].toUInt(), kSummedRows * lnExpected);
            }
            QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eWarning), 0);
            mpHarness.reset();
        }

        // A restarted viewer loads the set named by "CalibrationFile".
        Start();
        LoadDockSettings(lcSetPath);
        QVERIFY(Enabled("WaveLengthsBtn") && Enabled("RamanBtn"));
        QCOMPARE(mpDock->findChild<QLabel*>(QStringLiteral("CalibrationFilenameLabel"))->text(),
                 QStringLiteral("neon532"));
        QSignalSpy lcImages(mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        Click("AcquireSingleButton");
        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), 1, kWaitMs);
        Click("WaveLengthsBtn");
        QCOMPARE(PlotX(), lcFittedWavelengths);
        QCOMPARE(mpHarness->Prompt().Count(tcScriptedPrompt::eWarning), 0);
    }

    void cleanup() { mpHarness.reset(); }

private:
    void Start()
    {
        mpHarness = std::make_unique<tcViewerHarness>(SpectralConfig());
        mpHarness->Camera().UpdateState(
            [](tsSimState& arState)
            {
                tsSimSpectralSetup lcSetup;
                lcSetup.Spectrum = SimNeonLampSpectrum();
                MakeSimSpectralCamera(arState, lcSetup);
                arState.HeartbeatPeriodMs = 0;
            });
        const QString lcFailure = mpHarness->OpenAndConnect();
        QVERIFY2(lcFailure.isEmpty(), qPrintable(lcFailure));
        QTRY_VERIFY_WITH_TIMEOUT(mpHarness->FindPlugin(QLatin1String(kDockName)), kWaitMs);
        mpDock = mpHarness->FindPlugin(QLatin1String(kDockName));
        QVERIFY(mpDock);
    }

    // The host hands a dock it made for the plugin group no settings; the test does, as at start-up.
    void LoadDockSettings(const QString& acCalibrationFile = QString())
    {
        QSettings& lrSettings = mpHarness->Settings();
        lrSettings.beginGroup(QLatin1String(kDockName));
        lrSettings.setValue(QStringLiteral("CalibrationFile"), acCalibrationFile);
        mpDock->LoadSettings(lrSettings);
        lrSettings.endGroup();
    }

    void Click(const char* acButton)
    {
        auto* lpButton = mpDock->findChild<QAbstractButton*>(QLatin1String(acButton));
        if (!lpButton) qFatal("no button %s", acButton);
        lpButton->click();
    }
    bool Enabled(const char* acName) const { return mpDock->findChild<QWidget*>(QLatin1String(acName))->isEnabled(); }

    QVector<double> PlotX()
    {
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        if (!mpDock->GetPlotData(ComposePlotId(1, 0), lcX, lcY)) return {};
        return QVector<double>(lcX.begin(), lcX.end());
    }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpDock;
};

VX_VIEWER_TEST_MAIN(tcCalibrationViewerTest, {"connectdock", "spectracapture"}, {"Connection"})

#include "calibration_e2e_viewer_test.moc"
