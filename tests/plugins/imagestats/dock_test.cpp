// The statistics dock: the figures of each analysed image with their running averages, "Reset
// Averages", a noise of 0 that keeps the last one, an empty region (mean "nan", 0 %), the disabled
// dock refreshing histograms only, which ImageReady signals pull an image, the margins' limits from
// the camera, the settings with the saved source, and the form as an operator sees it.
#include "FormScreenshot.h"
#include "LayoutCheck.h"
#include "NoiseStatistics.h"
#include "StatsImages.h"
#include "StatsRig.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>

#include <cmath>

namespace
{
// Alternating 0 / anHigh along the rows: mean anHigh / 2, noise > 0 with window 3.
tcIntCamImage AlternatingImage(int anHigh, int anCols = 40, int anRows = 4)
{
    return MakeStatsIntImage(FullFrame(anCols, anRows), [anHigh](int, int c) { return c % 2 ? anHigh : 0; });
}

QString Text(const tcImgStatsWidget& arDock, QLineEdit* tsImgStatsForm::*apField)
{
    return (arDock.Form().*apField)->text();
}

double Noise(const tcIntCamImage& acImage)
{
    tcNoiseStatistics lcEngine{tcDoubleCamImage(acImage)};
    lcEngine.Compute(20, 3);
    return lcEngine.GetSigma();
}
} // namespace

class tcDockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
    }

    void ImagesGiveFiguresAndRunningAverages()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        QSignalSpy lcPlots(&lcRig.Dock(), &PravixWidget::PlotReady);
        lcRig.Source().Announce(0, AlternatingImage(10));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpMean), QStringLiteral("5"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpNoise), QString::number(Noise(AlternatingImage(10)), 'g', 6));
        QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QStringLiteral("Ave of 1 images"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveMean), QStringLiteral("5.0000"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpGt1Sigma), QStringLiteral("0"));
        QCOMPARE(lcPlots.count(), 1);
        QCOMPARE(lcPlots.at(0).at(1).toInt(), kNoPlotId);

        lcRig.Source().Announce(0, AlternatingImage(30));
        QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QStringLiteral("Ave of 2 images"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveMean), QStringLiteral("10.0000"));
        const double lrNoiseAverage = (Noise(AlternatingImage(10)) + Noise(AlternatingImage(30))) / 2;
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveNoise), QString::number(lrNoiseAverage, 'f', 4));

        lcRig.Dock().Form().mpResetAves->click();
        QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QStringLiteral("Ave of 1 images"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveMean), QStringLiteral("15.0000"));
        QCOMPARE(lcRig.Dock().AverageNoise(), Noise(AlternatingImage(30)));
    }

    void NoiseOfZeroKeepsTheLastNoise()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        const QString lcNoise = Text(lcRig.Dock(), &tsImgStatsForm::mpNoise);
        // A flat image has noise 0: the field and the noise average keep the previous noise.
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(40, 4), [](int, int) { return 7; }));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpMean), QStringLiteral("7"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpNoise), lcNoise);
        QCOMPARE(lcRig.Dock().AverageNoise(), Noise(AlternatingImage(10)));
    }

    void EmptyRegionShowsNanMeanAndZeroPercent()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        const QString lcNoise = Text(lcRig.Dock(), &tsImgStatsForm::mpNoise);
        lcRig.Dock().Form().mpXMargin->setValue(20); // 40 columns: none left
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpMean), QStringLiteral("nan"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpGt1Sigma), QStringLiteral("0"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpGt4Sigma), QStringLiteral("0"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mp3Sigma), QStringLiteral("0"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpNoise), lcNoise);
        // The NaN mean enters the running average and stays until the averages are reset.
        lcRig.Source().Announce(0, AlternatingImage(10));
        QVERIFY(std::isnan(lcRig.Dock().AverageMean()));
        lcRig.Dock().Form().mpXMargin->setValue(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        QVERIFY(std::isnan(lcRig.Dock().AverageMean()));
        lcRig.Dock().OnResetAvesClicked();
        QCOMPARE(lcRig.Dock().AverageMean(), 5.0);
    }

    void DisabledDockRefreshesHistogramsOnly()
    {
        tcStatsRig lcRig;
        lcRig.Choose(0);
        QSignalSpy lcPlots(&lcRig.Dock(), &PravixWidget::PlotReady);
        lcRig.Source().Announce(0, AlternatingImage(10));
        QCOMPARE(lcPlots.count(), 1);
        QCOMPARE(lcPlots.at(0).at(1).toInt(), int(tcImgStatsWidget::kePlotHistogram));
        QVERIFY(Text(lcRig.Dock(), &tsImgStatsForm::mpMean).isEmpty());
        QVERIFY(lcRig.Dock().CurrentImage().Pixels.isEmpty());
        QVERIFY(lcRig.Dock().Form().mpImageLabel->text().contains(QStringLiteral("40 x 4")));
        // Every control of the group follows "Enable", the margins too.
        QVERIFY(!lcRig.Dock().Form().mpXMargin->isEnabled());
        lcRig.Enable();
        QVERIFY(lcRig.Dock().Form().mpXMargin->isEnabled());
        QVERIFY(lcRig.Dock().Form().mpMean->isEnabled());
    }

    void OnlyTheSelectedSourceAndIndexArePulled()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        tcScriptedImageSource lcOther(QStringLiteral("Other"));
        lcOther.SetImage(0, AlternatingImage(10));
        lcRig.Source().SetImage(2, AlternatingImage(10));
        emit lcRig.Host().ImageReady(&lcRig.Source(), 2); // nothing selected yet
        QCOMPARE(lcRig.Source().Pulled().size(), 0);
        lcRig.Choose(2);
        emit lcRig.Host().ImageReady(&lcOther, 2);
        emit lcRig.Host().ImageReady(&lcRig.Source(), 0);
        QCOMPARE(lcRig.Source().Pulled().size(), 0);
        QCOMPARE(lcOther.Pulled().size(), 0);
        emit lcRig.Host().ImageReady(&lcRig.Source(), -1);
        emit lcRig.Host().ImageReady(&lcRig.Source(), 2);
        QCOMPARE(lcRig.Source().Pulled(), (QList<int>{2, 2}));
        QCOMPARE(lcRig.Dock().AverageCount(), 2u);
        QCOMPARE(lcRig.Dock().windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Corrected Area"));
        QCOMPARE(lcRig.Dock().Form().mpImageSourceButton->text(),
                 QStringLiteral("Source: Snapshot Control - Corrected Area"));
        // The source goes: the selection empties, and the dock ignores everything until another.
        lcRig.DropSource();
        QVERIFY(!lcRig.Dock().SelectedSource().IsUsable());
        QVERIFY(lcRig.Dock().SourceEntries().isEmpty());
    }

    void MarginLimitsFollowTheCamera()
    {
        tcStatsRig lcRig;
        QSignalSpy lcStatus(&lcRig.Dock(), &tcImgStatsWidget::StatusUpdate);
        emit lcRig.Host().CameraHandleChanged(-1);
        QCOMPARE(lcStatus.count(), 0);
        emit lcRig.Host().CameraHandleChanged(77); // no such camera
        QCOMPARE(lcStatus.count(), 1);
        QCOMPARE(lcStatus.at(0).at(0).toString(), QStringLiteral("Error: Unable to read camera hardware info"));
        QCOMPARE(lcRig.Dock().Form().mpXMargin->maximum(), 99);
    }

    void SettingsKeepControlsAndTheSource()
    {
        {
            tcStatsRig lcRig;
            lcRig.Enable();
            lcRig.Dock().Form().mpWindow->setValue(4);
            lcRig.Dock().Form().mpKernelSize->setValue(7);
            lcRig.Dock().Form().mpAutoPlot->setChecked(true);
            QSettings lcUnselected;
            lcRig.Dock().SaveSettings(lcUnselected);
            QVERIFY(!lcUnselected.contains(QStringLiteral("Image Statistics/source")));
            lcRig.Choose(1);
        } // the dock saves once more as it goes
        QSettings lcSettings;
        QCOMPARE(lcSettings.value(QStringLiteral("Image Statistics/source")).toString(), QStringLiteral("Snapshot Control"));
        QCOMPARE(lcSettings.value(QStringLiteral("Image Statistics/sourcekey")).toInt(), 1);
        QCOMPARE(lcSettings.value(QStringLiteral("Image Statistics/window")).toInt(), 4);

        tcStatsRig lcAgain;
        QCOMPARE(lcAgain.Dock().Form().mpWindow->value(), 4);
        QCOMPARE(lcAgain.Dock().Form().mpKernelSize->value(), 7);
        QVERIFY(lcAgain.Dock().Form().mpAutoPlot->isChecked());
        QVERIFY(lcAgain.Dock().Form().mpMean->isEnabled());
        // The host opens the group and loads again once the capture dock exists: the saved source.
        lcSettings.beginGroup(QStringLiteral("Image Statistics"));
        lcAgain.Dock().LoadSettings(lcSettings);
        lcSettings.endGroup();
        QCOMPARE(lcAgain.Dock().SelectedSource().SourceIndex, 1);
        // Without a saved source, "Snapshot Control" image 0 is followed.
        QSettings().remove(QStringLiteral("Image Statistics/source"));
        tcStatsRig lcDefault;
        QSettings lcFresh;
        lcDefault.Dock().LoadSettings(lcFresh);
        QCOMPARE(lcDefault.Dock().SelectedSource().SourceIndex, 0);
        QCOMPARE(lcDefault.Dock().SelectedSource().mpSource.data(), &lcDefault.Source());
    }

    void FormAsAnOperatorSeesIt()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        lcRig.Dock().setWindowFlags(Qt::Window); // floating, as an undocked dock
        lcRig.Dock().show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcRig.Dock()));
        const tcLayoutCheck lcCheck(lcRig.Dock());
        SaveReviewScreenshot(lcRig.Dock(), QStringLiteral("imagestats_dock"));
        QVERIFY2(lcCheck.Passed(), qPrintable(lcCheck.Lines().join('\n')));
    }
};

QTEST_MAIN(tcDockTest)
#include "dock_test.moc"
