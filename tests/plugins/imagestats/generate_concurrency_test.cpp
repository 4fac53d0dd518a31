// "Generate" on the dock's worker thread: the arrays handed over equal, bit for bit, those made on
// this thread while new images keep arriving (the running job shares its image's pixels with them);
// "Auto" starts no second job while one runs; a dock closed while its job runs waits for it, and
// nothing of the job reaches anyone afterwards. Also run under ThreadSanitizer.
#include "SamePlotArrays.h"
#include "StatsImages.h"
#include "StatsRig.h"
#include "TsanQtModules.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <cstring>

namespace
{
constexpr int kCols = 300;
constexpr int kRows = 256;
constexpr int kJobs = 4;
// Large enough that the job is still running when the dock is closed, even unsanitised.
constexpr int kLargeSide = 1536;

std::function<int(int, int)> Pattern(int anSeed)
{
    return [anSeed](int r, int c)
    { return 1000 + (r * 131 + c * 17 + anSeed * 7919) % 211 + (c == anSeed ? 500 : 0); };
}

tcStatsPlotArrays MadeHere(const tcIntCamImage& acImage, int anKernel)
{
    tcStatsPlotArrays lcArrays;
    lcArrays.Generate(tcDoubleCamImage(acImage), anKernel);
    return lcArrays;
}
} // namespace

class tcGenerateConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void ArraysArriveWholeWhileImagesKeepComing()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        const tsImgStatsForm& lrForm = lcRig.Dock().Form();
        const int lnKernel = lrForm.mpKernelSize->value();
        for (int lnJob = 0; lnJob < kJobs; ++lnJob)
        {
            const tcIntCamImage lcImage = MakeStatsIntImage(FullFrame(kCols, kRows), Pattern(lnJob));
            lcRig.Source().Announce(0, lcImage);
            QSignalSpy lcPlots(&lcRig.Dock(), &PravixWidget::PlotReady);
            lrForm.mpGeneratePlotData->click();
            QVERIFY(lcRig.Dock().GeneratingPlots());
            QVERIFY(!lrForm.mpGeneratePlotData->isEnabled());
            QVERIFY(!lrForm.mpKernelSize->isEnabled());
            // The next image replaces the dock's while the job reads the one it was given.
            lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(kCols, kRows), Pattern(lnJob + kJobs)));
            QVERIFY(!lcRig.Dock().StartPlotArrays()); // one job at a time
            lcPlots.clear();
            lcRig.WaitForPlots();
            QVERIFY(SameArrays(lcRig.Dock().PlotArrays(), MadeHere(lcImage, lnKernel)));
            QCOMPARE(lcPlots.count(), 1); // the plots are told once the arrays are in
            QVERIFY(lrForm.mpGeneratePlotData->isEnabled());
            QVERIFY(lrForm.mpKernelSize->isEnabled());
        }
    }

    void AutoStartsNoSecondJobWhileOneRuns()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Dock().Form().mpAutoPlot->setChecked(true);
        const tcIntCamImage lcFirst = MakeStatsIntImage(FullFrame(kCols, kRows), Pattern(1));
        lcRig.Source().Announce(0, lcFirst);
        QVERIFY(lcRig.Dock().GeneratingPlots());
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(kCols, kRows), Pattern(2)));
        lcRig.WaitForPlots();
        QVERIFY(SameArrays(lcRig.Dock().PlotArrays(),
                           MadeHere(lcFirst, lcRig.Dock().Form().mpKernelSize->value())));
    }

    void ClosingTheDockWhileItGenerates()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(kLargeSide, kLargeSide), Pattern(3)));
        QSignalSpy lcHostPlots(&lcRig.Host(), &tcFakeHost::PlotReady);
        lcRig.Dock().Form().mpGeneratePlotData->click();
        QVERIFY(lcRig.Dock().GeneratingPlots());
        lcRig.DropDock();
        // The job's queued hand-over went with the dock: nothing is announced to the host after it.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(lcHostPlots.count(), 0);
    }
};

QTEST_MAIN(tcGenerateConcurrencyTest)
#include "generate_concurrency_test.moc"
