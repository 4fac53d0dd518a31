// The statistics and peak finder docks in the viewer's main window against the simulated camera,
// which shows noise pictures of the test's making: the statistics dock follows "Raw Image" of
// "Snapshot Control" by its defaults, three captured pictures give the engine's figures and their
// averages, "Generate" makes deviations, row spectra and a histogram that the plot display pulls
// and that match the pictures', after a background the dock follows "Corrected Area" and ignores
// index 0, and the peak finder with "Auto" lists a picture's peaks highest first at their columns,
// for one row and for the rows' mean. The docks come from the loaded modules, so the test reaches
// them only through PravixWidget and their controls by object name.
#include "DockSession.h"
#include "DrainedFramePeriod.h"
#include "FormScreenshot.h"
#include "ImageHistogram.h"
#include "NoiseStatistics.h"
#include "PlotId.h"
#include "PravixWidget.h"
#include "StatsImages.h"
#include "StatsPlotArrays.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <random>

namespace
{
constexpr uint16_t kSimRows = 24;
constexpr uint16_t kSimCols = 96;
constexpr int kWaitMs = 30000;             // upper bound for events on loopback, on a loaded machine too
constexpr int kPictures = 3;
constexpr int kBase = 1000;
constexpr double kSigma = 8.0;
constexpr uint32_t kDarkValue = 100;
constexpr int kBins = 256;
constexpr int kFftRow = 5;
constexpr int kCorrectedArea = 3; // the capture dock's image index
constexpr char kCaptureName[] = "Snapshot Control";
constexpr char kStatsName[] = "Image Statistics";
constexpr char kPeaksName[] = "Image Peaks";
// Peaks of the peak pictures: column and height above the base, every row alike.
const std::vector<std::pair<int, int>> kPeaks{{20, 900}, {47, 2400}, {70, 1500}};

std::vector<int> NoisePicture(unsigned anSeed)
{
    std::mt19937 lcRandom(anSeed);
    std::normal_distribution<double> lcNoise(0.0, kSigma);
    std::vector<int> lcPixels(size_t(kSimRows) * kSimCols);
    for (int& lrPixel : lcPixels)
        lrPixel = kBase + int(std::lround(lcNoise(lcRandom)));
    return lcPixels;
}

std::vector<int> PeakPicture()
{
    std::vector<int> lcPixels(size_t(kSimRows) * kSimCols, kBase);
    for (int r = 0; r < kSimRows; ++r)
        for (const auto& lrPeak : kPeaks)
        {
            lcPixels[size_t(r * kSimCols + lrPeak.first)] += lrPeak.second;
            lcPixels[size_t(r * kSimCols + lrPeak.first - 1)] += lrPeak.second / 2;
            lcPixels[size_t(r * kSimCols + lrPeak.first + 1)] += lrPeak.second / 2;
        }
    return lcPixels;
}

tmSimPicturesPtr AsPictures(const std::vector<std::vector<int>>& acPictures)
{
    tmSimPictures lcFrames;
    for (const std::vector<int>& lrPicture : acPictures)
        lcFrames.emplace_back(lrPicture.begin(), lrPicture.end());
    return MakeSimPictures(lcFrames);
}

tcDoubleCamImage AsImage(const std::vector<int>& acPixels, int anOffset = 0)
{
    return MakeStatsImage(FullFrame(kSimCols, kSimRows),
                          [&](int r, int c) { return acPixels[size_t(r * kSimCols + c)] - anOffset; });
}

// The engine's figures at the dock's defaults (cutoff 20, window 3, no margins).
struct tsFigures
{
    double Mean = 0.0;
    double Noise = 0.0;
};

tsFigures Figures(const tcDoubleCamImage& acImage)
{
    tcNoiseStatistics lcEngine(acImage);
    lcEngine.Compute(20, 3);
    return {lcEngine.GetMean(), lcEngine.GetSigma()};
}
} // namespace

class tcStatsViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpHarness =
            std::make_unique<tcViewerHarness>(tsSimCcdCamera{kSimRows, kSimCols, kDrainedFramePeriodMs});
        mcNoise.clear();
        for (unsigned i = 1; i <= kPictures; ++i)
            mcNoise.push_back(NoisePicture(i));
        mpHarness->Camera().UpdateState([this](tsSimState& arState) { arState.Pictures = AsPictures(mcNoise); });
        tcMainGuiWindow& lrWindow = mpHarness->OpenWindow();
        QCOMPARE(mpHarness->Warnings(), QStringList());
        mpCapture = mpHarness->FindPlugin(QLatin1String(kCaptureName));
        mpStats = mpHarness->FindPlugin(QLatin1String(kStatsName));
        mpPeaks = mpHarness->FindPlugin(QLatin1String(kPeaksName));
        QVERIFY(mpCapture && mpStats && mpPeaks);
        // After the docks' own connections: the dock has shown an image when this runs.
        connect(&lrWindow, &tcMainGuiWindow::ImageReady, this, &tcStatsViewerTest::Record);
        QVERIFY2(mpHarness->ConnectThroughDock() >= 0, qPrintable(mpHarness->ConnectFailure()));
    }

    void cleanup()
    {
        mpHarness.reset();
        mcShown.clear();
    }

    void StatisticsOfNoisePicturesAndTheirPlots()
    {
        QCOMPARE(mpStats->windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Raw Image"));
        Stats<QGroupBox>("mpEnableGroup")->setChecked(true);
        Capture<QSpinBox>("numframesSpinbox")->setValue(kPictures);
        Capture<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Stats<QLabel>("mpNumberOfAves")->text(), QStringLiteral("Ave of 3 images"), kWaitMs);

        QCOMPARE(mcShown.size(), kPictures);
        double lrMean = 0.0;
        double lrNoise = 0.0;
        for (int i = 0; i < kPictures; ++i)
        {
            const tsFigures lcExpected = Figures(AsImage(mcNoise[size_t(i)]));
            QCOMPARE(mcShown[i].first, QString::number(lcExpected.Mean, 'g', 6));
            QCOMPARE(mcShown[i].second, QString::number(lcExpected.Noise, 'g', 6));
            lrMean += (lcExpected.Mean - lrMean) / (i + 1);
            lrNoise += (lcExpected.Noise - lrNoise) / (i + 1);
        }
        QCOMPARE(Stats<QLineEdit>("mpAveMean")->text(), QString::number(lrMean, 'f', 4));
        QCOMPARE(Stats<QLineEdit>("mpAveNoise")->text(), QString::number(lrNoise, 'f', 4));

        // "Generate", then the curves as the plot display pulls them.
        Stats<QAbstractButton>("mpGeneratePlotData")->click();
        QVERIFY(!Stats<QAbstractButton>("mpGeneratePlotData")->isEnabled());
        SaveReviewScreenshot(*mpStats, QStringLiteral("statistics dock while generating"));
        // The arrays are made on a worker; "Generate" is free again once the dock has them.
        QTRY_VERIFY_WITH_TIMEOUT(Stats<QAbstractButton>("mpGeneratePlotData")->isEnabled(), kWaitMs);
        SaveReviewScreenshot(*mpStats, QStringLiteral("statistics dock after generating"));
        const tcDoubleCamImage lcLast = AsImage(mcNoise.back());
        tcStatsPlotArrays lcExpected;
        lcExpected.Generate(lcLast, Stats<QSpinBox>("mpKernelSize")->value());
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(mpStats->GetPlotData(ComposePlotId(1, 0), lcX, lcY));
        QCOMPARE(lcY.size(), int(kSimCols));
        for (int i = 0; i < kSimCols; ++i)
            QCOMPARE(lcY[i], lcExpected.ColumnDeviations()[size_t(i)]);
        QVERIFY(mpStats->GetPlotData(ComposePlotId(2, 0), lcX, lcY));
        for (int i = 0; i < kSimRows; ++i)
            QCOMPARE(lcY[i], lcExpected.RowDeviations()[size_t(i)]);
        QVERIFY(mpStats->GetPlotData(ComposePlotId(7, kFftRow), lcX, lcY));
        for (int i = 0; i < kSimCols; ++i)
            QCOMPARE(lcY[i], lcExpected.RowSpectra()[size_t(kFftRow * kSimCols + i)]);
        tmPlotArray lcHistX;
        tmPlotArray lcHistY;
        const int lnPoints = MakeHistogram(lcLast, kBins,
                                           HistogramFullScale(VX_IMAGE_TYPE_AREA, mpCapture->GetImageBitDepth(0)),
                                           lcHistX, lcHistY);
        QVERIFY(mpStats->GetPlotData(ComposePlotId(8, kBins), lcX, lcY));
        QCOMPARE(lcY.size(), lnPoints);
        for (int i = 0; i < lnPoints; ++i)
        {
            QCOMPARE(lcY[i], lcHistY[i]);
            QCOMPARE(lcX[i], lcHistX[i]);
        }
    }

    void AfterABackgroundTheCorrectedAreaIsFollowed()
    {
        Stats<QGroupBox>("mpEnableGroup")->setChecked(true);
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.Pictures.reset(); });
        MeasureDarkBackground(*mpHarness, *mpCapture, kPictures, kDarkValue, kWaitMs);
        if (QTest::currentTestFailed()) return;
        // Choose "Corrected Area" from the source menu, as an operator does.
        QMenu* lpMenu = mpStats->findChild<QMenu*>(QStringLiteral("sourceMenu"));
        QVERIFY(lpMenu);
        QAction* lpCorrected = nullptr;
        for (QAction* lpAction : lpMenu->actions())
            if (lpAction->menu() && lpAction->text() == QLatin1String(kCaptureName))
                for (QAction* lpImage : lpAction->menu()->actions())
                    if (lpImage->text() == QStringLiteral("Corrected Area")) lpCorrected = lpImage;
        QVERIFY(lpCorrected);
        lpCorrected->trigger();
        QCOMPARE(mpStats->windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Corrected Area"));

        mcShown.clear();
        mcIndexes.clear();
        mpHarness->Camera().UpdateState([this](tsSimState& arState) { arState.Pictures = AsPictures(mcNoise); });
        Stats<QAbstractButton>("mpResetAves")->click();
        Capture<QSpinBox>("numframesSpinbox")->setValue(1);
        Capture<QAbstractButton>("captureButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(mcIndexes, (QList<int>{0, 1, kCorrectedArea}), kWaitMs);
        // One image analysed, the corrected one (index 0 came first and was ignored).
        QCOMPARE(Stats<QLabel>("mpNumberOfAves")->text(), QStringLiteral("Ave of 2 images"));
        const tsFigures lcExpected = Figures(AsImage(mcNoise.front(), int(kDarkValue)));
        QCOMPARE(Stats<QLineEdit>("mpMean")->text(), QString::number(lcExpected.Mean, 'g', 6));
        QCOMPARE(Stats<QLineEdit>("mpNoise")->text(), QString::number(lcExpected.Noise, 'g', 6));
    }

    void PeakFinderListsAPicturesPeaks()
    {
        mpHarness->Camera().UpdateState([](tsSimState& arState) { arState.Pictures = AsPictures({PeakPicture()}); });
        Peaks<QSpinBox>("thresholdSB")->setValue(kBase + 300);
        Peaks<QSpinBox>("numPeaksSB")->setValue(5);
        Peaks<QSpinBox>("rowSB")->setValue(7);
        Peaks<QCheckBox>("autoCB")->setChecked(true);
        Capture<QSpinBox>("numframesSpinbox")->setValue(1);
        Capture<QAbstractButton>("captureButton")->click();
        auto* lpTable = Peaks<QTableWidget>("tableWidget");
        QTRY_VERIFY_WITH_TIMEOUT(lpTable->item(0, 2)->data(Qt::DisplayRole).isValid(), kWaitMs);
        for (int lnMode : {7, -1})
        {
            Peaks<QSpinBox>("rowSB")->setValue(lnMode);
            // Highest first: 2400 at 47, 1500 at 70, 900 at 20; symmetric, so centroids on the column.
            const int lnOrder[] = {1, 2, 0};
            for (int i = 0; i < 3; ++i)
            {
                const auto& lrPeak = kPeaks[size_t(lnOrder[i])];
                QCOMPARE(lpTable->item(i, 0)->data(Qt::DisplayRole).toFloat(), float(i));
                QCOMPARE(lpTable->item(i, 1)->data(Qt::DisplayRole).toFloat(), float(lrPeak.first));
                QCOMPARE(lpTable->item(i, 2)->data(Qt::DisplayRole).toInt(), kBase + lrPeak.second);
            }
            QVERIFY(!lpTable->item(3, 0)->data(Qt::DisplayRole).isValid());
        }
    }

private:
    void Record(PravixWidget* apSource, int anIndex)
    {
        if (apSource != mpCapture) return;
        mcIndexes.append(anIndex);
        if (anIndex == 0 && Stats<QGroupBox>("mpEnableGroup")->isChecked())
            mcShown.append({Stats<QLineEdit>("mpMean")->text(), Stats<QLineEdit>("mpNoise")->text()});
    }

    template <typename tWidget> tWidget* Child(PravixWidget* apOwner, const char* acName) const
    {
        tWidget* lpWidget = apOwner->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }
    template <typename tWidget> tWidget* Capture(const char* acName) const { return Child<tWidget>(mpCapture, acName); }
    template <typename tWidget> tWidget* Stats(const char* acName) const { return Child<tWidget>(mpStats, acName); }
    template <typename tWidget> tWidget* Peaks(const char* acName) const { return Child<tWidget>(mpPeaks, acName); }

    std::unique_ptr<tcViewerHarness> mpHarness;
    QPointer<PravixWidget> mpCapture;
    QPointer<PravixWidget> mpStats;
    QPointer<PravixWidget> mpPeaks;
    std::vector<std::vector<int>> mcNoise;
    QList<QPair<QString, QString>> mcShown; // mean and noise text after each raw image
    QList<int> mcIndexes;
};

VX_VIEWER_TEST_MAIN(tcStatsViewerTest, {"connectdock", "ccdcapture", "imagestats", "peakscan"},
                    {"Connection", "Snapshot Control", "ImageStats", "PeakFinder"})

#include "e2e_viewer_test.moc"
