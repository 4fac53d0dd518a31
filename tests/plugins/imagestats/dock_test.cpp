// The statistics dock: the figures of each analysed image with their running averages, "Reset
// Averages", a noise of 0 that reads as not available, an empty region (mean "nan"), averages that
// restart on a new source or frame shape, following the camera to the new capture dock, the
// disabled dock refreshing histograms only, which ImageReady signals pull an image, the margins'
// limits from the camera, the settings with the saved source, and the form as an operator sees it.
#include "FormScreenshot.h"
#include "LayoutCheck.h"
#include "NoiseStatistics.h"
#include "StatsImages.h"
#include "StatsRig.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

    // A noise of 0 could not be computed: the noise, the sigma count and the percentages read as not
    // available rather than counting every pixel beyond a noise of 0; the noise average keeps
    // averaging the last noise computed for this source.
    void NoiseOfZeroReadsNotAvailable_data()
    {
        QTest::addColumn<tcIntCamImage>("image");
        QTest::addColumn<int>("xMargin");
        QTest::newRow("flat image") << MakeStatsIntImage(FullFrame(40, 4), [](int, int) { return 7; }) << 0;
        QTest::newRow("one smooth row")
            << MakeStatsIntImage(FullFrame(40, 4), [](int r, int c) { return r == 0 ? 3 * c : 0; }) << 0;
        QTest::newRow("no region") << AlternatingImage(10) << 20;
    }

    void NoiseOfZeroReadsNotAvailable()
    {
        QFETCH(tcIntCamImage, image);
        QFETCH(int, xMargin);
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        QVERIFY(Text(lcRig.Dock(), &tsImgStatsForm::mpNoise) !=
                tcImgStatsWidget::tr(tcImgStatsWidget::kNotAvailableText));
        lcRig.Dock().Form().mpXMargin->setValue(xMargin);
        lcRig.Source().Announce(0, image);
        for (QLineEdit* tsImgStatsForm::*lpField :
             {&tsImgStatsForm::mpNoise, &tsImgStatsForm::mp3Sigma, &tsImgStatsForm::mpGt1Sigma,
              &tsImgStatsForm::mpGt2Sigma, &tsImgStatsForm::mpGt3Sigma, &tsImgStatsForm::mpGt4Sigma})
            QCOMPARE(Text(lcRig.Dock(), lpField), tcImgStatsWidget::tr(tcImgStatsWidget::kNotAvailableText));
        QCOMPARE(lcRig.Dock().AverageNoise(), Noise(AlternatingImage(10)));
        QCOMPARE(lcRig.Dock().AverageCount(), 2u);
    }

    // A source whose images never give a noise: the noise average is not available either, and
    // its first noise starts it.
    void NoiseAverageStartsWithTheFirstNoise()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        const tcIntCamImage lcFlat = MakeStatsIntImage(FullFrame(40, 4), [](int, int) { return 7; });
        lcRig.Source().Announce(0, lcFlat);
        lcRig.Source().Announce(0, lcFlat);
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveNoise),
                 tcImgStatsWidget::tr(tcImgStatsWidget::kNotAvailableText));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveMean), QStringLiteral("7.0000"));
        lcRig.Source().Announce(0, AlternatingImage(10));
        QCOMPARE(lcRig.Dock().AverageCount(), 3u);
        QCOMPARE(lcRig.Dock().AverageNoise(), Noise(AlternatingImage(10)));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpAveNoise),
                 QString::number(Noise(AlternatingImage(10)), 'f', 4));
    }

    void EmptyRegionShowsNanMeanAndNoSigmaFigures()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        lcRig.Dock().Form().mpXMargin->setValue(20); // 40 columns: none left
        const QString lcNotAvailable = tcImgStatsWidget::tr(tcImgStatsWidget::kNotAvailableText);
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpMean), QStringLiteral("nan"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpGt1Sigma), lcNotAvailable);
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpGt4Sigma), lcNotAvailable);
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mp3Sigma), lcNotAvailable);
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpNoise), lcNotAvailable);
        // The NaN mean enters the running average and stays until the averages are reset.
        lcRig.Source().Announce(0, AlternatingImage(10));
        QVERIFY(std::isnan(lcRig.Dock().AverageMean()));
        lcRig.Dock().Form().mpXMargin->setValue(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        QVERIFY(std::isnan(lcRig.Dock().AverageMean()));
        lcRig.Dock().OnResetAvesClicked();
        QCOMPARE(lcRig.Dock().AverageMean(), 5.0);
    }

    // The averages are of one source and one frame shape: another image of the source, or an
    // image of another shape, starts them again at that image.
    void AveragesRestartOnANewSourceOrShape_data()
    {
        QTest::addColumn<bool>("otherImage");
        QTest::addColumn<tcIntCamImage>("next");
        QTest::newRow("another image index") << true << AlternatingImage(30);
        QTest::newRow("fewer columns") << false << AlternatingImage(30, 20);
        QTest::newRow("more rows") << false << AlternatingImage(30, 40, 6);
    }

    void AveragesRestartOnANewSourceOrShape()
    {
        QFETCH(bool, otherImage);
        QFETCH(tcIntCamImage, next);
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, AlternatingImage(10));
        lcRig.Source().Announce(0, AlternatingImage(10));
        QCOMPARE(lcRig.Dock().AverageCount(), 2u);
        const int lnIndex = otherImage ? 1 : 0;
        if (otherImage)
        {
            lcRig.Choose(lnIndex);
            // Nothing of the last image's figures stays while the new one has no image.
            QCOMPARE(lcRig.Dock().AverageCount(), 0u);
            for (QLineEdit* tsImgStatsForm::*lpField :
                 {&tsImgStatsForm::mpMean, &tsImgStatsForm::mpNoise, &tsImgStatsForm::mpAveMean,
                  &tsImgStatsForm::mpAveNoise, &tsImgStatsForm::mp3Sigma, &tsImgStatsForm::mpGt1Sigma})
                QVERIFY(Text(lcRig.Dock(), lpField).isEmpty());
            QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QString());
            QCOMPARE(lcRig.Dock().Form().mpImageLabel->text(), QStringLiteral("Image Information"));
        }
        lcRig.Source().Announce(lnIndex, next);
        QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QStringLiteral("Ave of 1 images"));
        QCOMPARE(lcRig.Dock().AverageMean(), 15.0);
        QCOMPARE(lcRig.Dock().AverageNoise(), Noise(next));
        // Images of that shape go on averaging.
        lcRig.Source().Announce(lnIndex, next);
        QCOMPARE(lcRig.Dock().AverageCount(), 2u);
    }

    // The followed capture dock goes with its camera: the dock takes the new camera's dock (the same
    // image), shows none of the old camera's figures before its first image, and only the new
    // camera's after. A new source that already has an image is analysed at once.
    void FollowsTheCameraToTheNewDock_data()
    {
        QTest::addColumn<bool>("hasImage");
        QTest::newRow("new dock without an image") << false;
        QTest::newRow("new dock with an image") << true;
    }

    void FollowsTheCameraToTheNewDock()
    {
        QFETCH(bool, hasImage);
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(1);
        lcRig.Source().Announce(1, AlternatingImage(10));
        lcRig.Source().Announce(1, AlternatingImage(10));
        // As on a plugin group switch: the new camera's dock comes before the old one goes.
        tcScriptedImageSource lcSpectral(QStringLiteral("Spectral Snapshot Control"),
                                         {"Raw Image", "Noise - Area"});
        QObject::connect(&lcSpectral, &PravixWidget::ImageReady, &lcRig.Host(), &tcFakeHost::ImageReady);
        const tcIntCamImage lcSpectrum = AlternatingImage(30, 1024, 1);
        if (hasImage) lcSpectral.SetImage(1, lcSpectrum);
        emit lcRig.Host().NewPluginLoaded(&lcSpectral);
        lcRig.DropSource();

        QCOMPARE(lcRig.Dock().SelectedSource().mpSource.data(), &lcSpectral);
        QCOMPARE(lcRig.Dock().SelectedSource().SourceIndex, 1);
        QCOMPARE(lcRig.Dock().windowTitle(),
                 QStringLiteral("Snapshot: Spectral Snapshot Control - Noise - Area"));
        QCOMPARE(lcRig.Dock().Form().mpImageSourceButton->text(),
                 QStringLiteral("Source: Spectral Snapshot Control - Noise - Area"));
        if (!hasImage)
        {
            QCOMPARE(lcRig.Dock().AverageCount(), 0u);
            QVERIFY(Text(lcRig.Dock(), &tsImgStatsForm::mpMean).isEmpty());
            QCOMPARE(lcRig.Dock().Form().mpImageLabel->text(), QStringLiteral("Image Information"));
            lcSpectral.Announce(1, lcSpectrum);
        }
        QCOMPARE(lcRig.Dock().Form().mpNumberOfAves->text(), QStringLiteral("Ave of 1 images"));
        QCOMPARE(Text(lcRig.Dock(), &tsImgStatsForm::mpMean), QStringLiteral("15"));
        QCOMPARE(lcRig.Dock().AverageMean(), 15.0);
        QVERIFY(lcRig.Dock().Form().mpImageLabel->text().contains(QStringLiteral("1024 x 1")));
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
        // Choosing takes the image the source already has.
        lcRig.Choose(2);
        QCOMPARE(lcRig.Source().Pulled(), (QList<int>{2}));
        QCOMPARE(lcRig.Dock().AverageCount(), 1u);
        emit lcRig.Host().ImageReady(&lcOther, 2);
        emit lcRig.Host().ImageReady(&lcRig.Source(), 0);
        QCOMPARE(lcRig.Source().Pulled().size(), 1);
        QCOMPARE(lcOther.Pulled().size(), 0);
        emit lcRig.Host().ImageReady(&lcRig.Source(), -1);
        emit lcRig.Host().ImageReady(&lcRig.Source(), 2);
        QCOMPARE(lcRig.Source().Pulled(), (QList<int>{2, 2, 2}));
        QCOMPARE(lcRig.Dock().AverageCount(), 3u);
        QCOMPARE(lcRig.Dock().windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Corrected Area"));
        QCOMPARE(lcRig.Dock().Form().mpImageSourceButton->text(),
                 QStringLiteral("Source: Snapshot Control - Corrected Area"));
        // The source goes: the selection empties, and the dock ignores everything until another.
        lcRig.DropSource();
        QVERIFY(!lcRig.Dock().SelectedSource().IsUsable());
        QVERIFY(lcRig.Dock().SourceEntries().isEmpty());
    }

    // The source menu drops down from the button itself, wherever the dock lies in the window.
    void SourceMenuOpensAtItsButton()
    {
        constexpr QPoint kHostAt(40, 30);
        constexpr QPoint kDockAt(120, 90);
        tcStatsRig lcRig;
        lcRig.Host().move(kHostAt);
        lcRig.Host().resize(700, 560);
        lcRig.Dock().move(kDockAt);
        lcRig.Host().show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcRig.Host()));
        QPushButton* lpButton = lcRig.Dock().Form().mpImageSourceButton;
        lpButton->click();
        QMenu* lpMenu = lcRig.Dock().SourceMenu();
        QTRY_VERIFY(lpMenu->isVisible());
        QCOMPARE(lpMenu->pos(), lpButton->mapToGlobal(QPoint(0, lpButton->height())));
        lpMenu->close();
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
