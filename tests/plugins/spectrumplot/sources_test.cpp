// The plot window's sources: which widgets it takes as sources, the first one made current, a
// destroyed source leaving with its curves, the plot following the camera to the new capture dock,
// the empty plot's axes dropping the last source's scale, and which announcements refresh which
// curves.
#include "PlotRig.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include "RodEvePluginIface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace
{
const int kCol3 = ComposePlotId(tcSource::kColumnKind, 3);
} // namespace

class tcSpectrumSourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { mpRig.reset(); }

    // Which announced widgets become sources, and which is current.
    void TakesPlotSources_data()
    {
        QTest::addColumn<QStringList>("names");     // widgets announced, in order
        QTest::addColumn<QList<bool>>("hasPlots");  // whether each offers plots
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("title");
        QTest::newRow("none yet") << QStringList() << QList<bool>() << QStringList()
                                  << QStringLiteral("Plot: No Source");
        QTest::newRow("no plots") << QStringList{"Img"} << QList<bool>{false} << QStringList()
                                  << QStringLiteral("Plot: No Source");
        QTest::newRow("first current") << QStringList{"A", "B"} << QList<bool>{true, true}
                                       << QStringList{"A", "B"} << QStringLiteral("Plot: A");
        QTest::newRow("duplicate name") << QStringList{"A", "A", "a"} << QList<bool>{true, true, true}
                                        << QStringList{"A", "a"} << QStringLiteral("Plot: A");
    }
    void TakesPlotSources()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, hasPlots);
        QFETCH(QStringList, listed);
        QFETCH(QString, title);
        mpRig = std::make_unique<tcPlotRig>();
        emit mpRig->Host().NewPluginLoaded(nullptr);
        for (int i = 0; i < names.size(); ++i)
            mpRig->AddSource(names[i], hasPlots[i]);
        QStringList lcListed;
        for (int i = 0; i < mpRig->Window().SourceCombo()->count(); ++i)
            lcListed << mpRig->Window().SourceCombo()->itemText(i);
        QCOMPARE(lcListed, listed);
        QCOMPARE(mpRig->Window().windowTitle(), title);
    }

    // Sources that exist before the window are found through the host's plugin records.
    void FindsExistingSources()
    {
        tcFakeHost lcHost;
        tcSource lcSource(QStringLiteral("Early"));
        lcSource.SetHasPlots(true);
        tsPluginRecord* lpRecord = nullptr;
        // A record with the source as its widget, as the host keeps it.
        struct tsNoPlugin : RodEvePluginIface
        {
            bool IsMdiWidget() const override { return true; }
            bool AllowsMultipleInstances() const override { return true; }
            bool IsShownByDefault() const override { return false; }
            QWidget* CreateWidget(QWidget*, const QString&, int, int) override { return nullptr; }
            QStringList WidgetNames() const override { return {}; }
        } lsPlugin;
        lpRecord = lcHost.GetPlugin(lcHost.AddPlugin(&lsPlugin));
        QVERIFY(lpRecord);
        lpRecord->Widgets.append(&lcSource);
        tcSpectrumWidget lcWindow(&lcHost, 0, 1);
        QCOMPARE(lcWindow.objectName(), QStringLiteral("Plot Display 1"));
        QCOMPARE(lcWindow.SourceCombo()->currentText(), QStringLiteral("Early"));
        lpRecord->Widgets.clear();
    }

    // The selected source destroyed: its curves go, the next source becomes current; with none left
    // the title names no source.
    void DestroyedSourceLeaves()
    {
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrA = mpRig->AddSource(QStringLiteral("A"));
        tcSource& lrB = mpRig->AddSource(QStringLiteral("B"));
        lrA.SetPlotData(kRow2, tcPlotRig::Positions(3), {1, 2, 3});
        QVERIFY(mpRig->AddCurve(lrA, tcSource::kRowKind, 2));
        QCOMPARE(mpRig->Titles(), QStringList{"Row 2"});

        mpRig->RemoveSource(lrB); // not the current one: the curves stay
        QCOMPARE(mpRig->Titles(), QStringList{"Row 2"});
        tcSource& lrC = mpRig->AddSource(QStringLiteral("C"));
        mpRig->RemoveSource(lrA);
        QCOMPARE(mpRig->Titles(), QStringList());
        QCOMPARE(mpRig->Window().SourceCombo()->currentText(), QStringLiteral("C"));
        QCOMPARE(mpRig->Window().windowTitle(), QStringLiteral("Plot: C"));
        mpRig->RemoveSource(lrC);
        QCOMPARE(mpRig->Window().SourceCombo()->count(), 0);
        QCOMPARE(mpRig->Window().windowTitle(), QStringLiteral("Plot: No Source"));
    }

    // The capture dock the plot shows goes with its camera: the plot takes the new camera's capture
    // dock, never the connection dock's heartbeats or another plot source without images, also
    // when the new dock comes only after the old one went. A source the operator picks meanwhile
    // stays.
    void FollowsTheCameraToTheNewCaptureDock_data()
    {
        QTest::addColumn<bool>("newDockFirst");  // the new camera's dock is announced before the old goes
        QTest::addColumn<bool>("operatorPicks"); // while none is there, the operator picks the heartbeats
        QTest::addColumn<QString>("followed");
        QTest::newRow("new dock first") << true << false << QStringLiteral("Spectral Snapshot Control");
        QTest::newRow("new dock after") << false << false << QStringLiteral("Spectral Snapshot Control");
        QTest::newRow("operator's pick stays") << false << true << QStringLiteral("Camera Connection");
    }

    void FollowsTheCameraToTheNewCaptureDock()
    {
        QFETCH(bool, newDockFirst);
        QFETCH(bool, operatorPicks);
        QFETCH(QString, followed);
        mpRig = std::make_unique<tcPlotRig>();
        // Plot sources without images: the connection dock and the statistics dock.
        tcSource lcHeartbeats(QStringLiteral("Camera Connection"));
        tcSource lcStats(QStringLiteral("Image Statistics"));
        for (tcSource* lpSource : {&lcHeartbeats, &lcStats})
        {
            lpSource->SetHasPlots(true);
            lpSource->SetHasImageSources(false);
        }
        emit mpRig->Host().NewPluginLoaded(&lcHeartbeats);
        tcSource& lrCcd = mpRig->AddSource(QStringLiteral("Snapshot Control"));
        emit mpRig->Host().NewPluginLoaded(&lcStats);
        QComboBox* lpCombo = mpRig->Window().SourceCombo();
        lpCombo->setCurrentText(QStringLiteral("Snapshot Control"));
        lrCcd.SetPlotData(kRow2, tcPlotRig::Positions(3), {1, 2, 3});
        QVERIFY(mpRig->AddCurve(lrCcd, tcSource::kRowKind, 2));

        if (newDockFirst) mpRig->AddSource(QStringLiteral("Spectral Snapshot Control"));
        mpRig->RemoveSource(lrCcd);
        QCOMPARE(mpRig->Titles(), QStringList());
        if (!newDockFirst)
        {
            QCOMPARE(lpCombo->currentIndex(), -1);
            QCOMPARE(mpRig->Window().windowTitle(), QStringLiteral("Plot: No Source"));
            if (operatorPicks)
            {
                lpCombo->setCurrentText(QStringLiteral("Camera Connection"));
                emit lpCombo->activated(lpCombo->currentIndex());
            }
            mpRig->AddSource(QStringLiteral("Spectral Snapshot Control"));
        }
        QCOMPARE(lpCombo->currentText(), followed);
        QCOMPARE(mpRig->Window().windowTitle(), QStringLiteral("Plot: ") + followed);
        // Once followed, a further dock does not take over.
        mpRig->AddSource(QStringLiteral("CMV Snapshot Control"));
        QCOMPARE(lpCombo->currentText(), followed);
    }

    // A source other than a capture dock goes: the plot takes the next entry, as the combo offers.
    void OtherSourceGoneGivesTheNextEntry()
    {
        mpRig = std::make_unique<tcPlotRig>();
        auto lpHeartbeats = std::make_unique<tcSource>(QStringLiteral("Camera Connection"));
        lpHeartbeats->SetHasPlots(true);
        lpHeartbeats->SetHasImageSources(false);
        emit mpRig->Host().NewPluginLoaded(lpHeartbeats.get());
        mpRig->AddSource(QStringLiteral("Snapshot Control"));
        mpRig->AddSource(QStringLiteral("CMV Snapshot Control"));
        QCOMPARE(mpRig->Window().SourceCombo()->currentText(), QStringLiteral("Camera Connection"));
        lpHeartbeats.reset();
        QCOMPARE(mpRig->Window().SourceCombo()->currentText(), QStringLiteral("Snapshot Control"));
    }

    // A source change leaves the plot without curves: the axes the operator has not locked drop
    // the last source's scale, and the first new curve sets them; locked axes keep their range.
    void EmptyPlotDropsTheLastScale_data()
    {
        QTest::addColumn<bool>("xAutoscale");
        QTest::addColumn<bool>("yAutoscale");
        QTest::newRow("both autoscaled") << true << true;
        QTest::newRow("x locked") << false << true;
        QTest::newRow("y locked") << true << false;
    }

    void EmptyPlotDropsTheLastScale()
    {
        QFETCH(bool, xAutoscale);
        QFETCH(bool, yAutoscale);
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrCcd = mpRig->AddSource(QStringLiteral("Snapshot Control"));
        tcSource& lrHeartbeats = mpRig->AddSource(QStringLiteral("Camera Connection"));
        QwtPlot* lpPlot = mpRig->Window().Plot();
        const auto lfRange = [lpPlot](int anAxis)
        {
            lpPlot->replot();
            const QwtInterval lcRange = lpPlot->axisScaleDiv(anAxis).interval();
            return QPair<double, double>(lcRange.minValue(), lcRange.maxValue());
        };
        // A histogram's scale: x 100 .. 300, y 0 .. 37883.
        constexpr int kBins = 201;
        QVector<double> lcX;
        QVector<double> lcY;
        for (int i = 0; i < kBins; ++i)
        {
            lcX.append(100 + i);
            lcY.append(i == kBins / 2 ? 37883.0 : 0.0);
        }
        lrCcd.SetPlotData(kRow2, lcX, lcY);
        QVERIFY(mpRig->AddCurve(lrCcd, tcSource::kRowKind, 2));
        const QPair<double, double> lcOldX = lfRange(QwtPlot::xBottom);
        const QPair<double, double> lcOldY = lfRange(QwtPlot::yLeft);
        QVERIFY(lcOldY.second >= 37883.0);
        QVERIFY(lcOldX.first >= 90.0);
        // As the operator clears "Autoscale".
        if (!xAutoscale) mpRig->Find<QCheckBox>("xLockAxisCheckBox")->click();
        if (!yAutoscale) mpRig->Find<QCheckBox>("yLockAxisCheckBox")->click();
        QCOMPARE(mpRig->Window().XLocked(), !xAutoscale);
        QCOMPARE(mpRig->Window().YLocked(), !yAutoscale);
        const QPair<double, double> lcHeldX = lfRange(QwtPlot::xBottom);
        const QPair<double, double> lcHeldY = lfRange(QwtPlot::yLeft);

        mpRig->Window().SourceCombo()->setCurrentText(QStringLiteral("Camera Connection"));
        QCOMPARE(mpRig->Titles(), QStringList());
        QCOMPARE(lfRange(QwtPlot::xBottom), xAutoscale ? qMakePair(0.0, 1024.0) : lcHeldX);
        QCOMPARE(lfRange(QwtPlot::yLeft), yAutoscale ? qMakePair(0.0, 1000.0) : lcHeldY);
        // The range fields show what the axes show.
        QCOMPARE(mpRig->Find<QSpinBox>("yMaxBox")->value(), int(lfRange(QwtPlot::yLeft).second));

        // The first new curve: degrees from -20 to -10 over 64 samples.
        lrHeartbeats.SetPlotData(kRow2, tcPlotRig::Positions(64),
                                 QVector<double>(32, -20.0) + QVector<double>(32, -10.0));
        QVERIFY(mpRig->AddCurve(lrHeartbeats, tcSource::kRowKind, 2));
        if (xAutoscale)
        {
            QVERIFY(lfRange(QwtPlot::xBottom).first <= 0.0);
            QVERIFY(lfRange(QwtPlot::xBottom).second >= 63.0 && lfRange(QwtPlot::xBottom).second < 100.0);
        }
        else
            QCOMPARE(lfRange(QwtPlot::xBottom), lcHeldX);
        if (yAutoscale)
        {
            QVERIFY(lfRange(QwtPlot::yLeft).first <= -20.0);
            QVERIFY(lfRange(QwtPlot::yLeft).second >= -10.0 && lfRange(QwtPlot::yLeft).second < 0.0);
        }
        else
            QCOMPARE(lfRange(QwtPlot::yLeft), lcHeldY);
    }

    // A source plotted against wavelengths goes and a camera's dock without them follows: nothing of
    // the wavelength axis stays, neither its title nor its scale, and the new source's curve is
    // drawn against its own columns.
    void AxisForgetsAGoneSourcesWavelengths()
    {
        constexpr double kFirstWavelengthNm = 500.0;
        constexpr double kWavelengthStepNm = 0.5;
        constexpr int kSamples = 64;
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrSpectral = mpRig->AddSource(QStringLiteral("Spectral Snapshot Control"));
        QVector<double> lcWavelengths;
        for (int i = 0; i < kSamples; ++i)
            lcWavelengths.append(kFirstWavelengthNm + i * kWavelengthStepNm);
        lrSpectral.SetPlotData(kRow2, lcWavelengths, QVector<double>(kSamples, 3.0));
        QVERIFY(mpRig->AddCurve(lrSpectral, tcSource::kRowKind, 2));
        lrSpectral.AnnounceMetaData({{"x-label", "Wavelength (nm)"}});
        QwtPlot* lpPlot = mpRig->Window().Plot();
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Wavelength (nm)"));
        QVERIFY(lpPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound() >= kFirstWavelengthNm);

        tcSource& lrCcd = mpRig->AddSource(QStringLiteral("Snapshot Control"));
        mpRig->RemoveSource(lrSpectral);
        QCOMPARE(mpRig->Window().SourceCombo()->currentText(), QStringLiteral("Snapshot Control"));
        lpPlot->replot();
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QString());
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);

        lrCcd.SetPlotData(kRow2, tcPlotRig::Positions(kSamples), QVector<double>(kSamples, 7.0));
        QVERIFY(mpRig->AddCurve(lrCcd, tcSource::kRowKind, 2));
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Column"));
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), double(kSamples - 1));
    }

    // Announcements and the curves they refresh: a row curve at row 2, another at row 5, a column
    // curve at column 3; every curve's data then changes and one announcement comes.
    void AnnouncementsRefresh_data()
    {
        QTest::addColumn<int>("announced");
        QTest::addColumn<bool>("fromOther");     // announced by a source that is not selected
        QTest::addColumn<bool>("paused");        // "Pause Updating" down
        QTest::addColumn<bool>("decodesEmpty");  // the source's DecodePlotId has no element 0
        QTest::addColumn<QList<bool>>("refreshed");
        QTest::newRow("all") << -1 << false << false << false << QList<bool>{true, true, true};
        QTest::newRow("a row refreshes every row") << kRow5 << false << false << false
                                                   << QList<bool>{true, true, false};
        QTest::newRow("a column") << kCol3 << false << false << false << QList<bool>{false, false, true};
        QTest::newRow("another source") << -1 << true << false << false << QList<bool>{false, false, false};
        QTest::newRow("paused") << -1 << false << true << false << QList<bool>{false, false, false};
        QTest::newRow("no kind decoded") << kRow5 << false << false << true << QList<bool>{false, false, false};
        QTest::newRow("no kind decoded, all") << -1 << false << false << true << QList<bool>{true, true, true};
    }
    void AnnouncementsRefresh()
    {
        QFETCH(int, announced);
        QFETCH(bool, fromOther);
        QFETCH(bool, paused);
        QFETCH(bool, decodesEmpty);
        QFETCH(QList<bool>, refreshed);
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrSource = mpRig->AddSource(QStringLiteral("Cam"));
        tcSource& lrOther = mpRig->AddSource(QStringLiteral("Other"));
        const QList<int> lcIds{kRow2, kRow5, kCol3};
        for (int lnId : lcIds)
        {
            lrSource.SetPlotData(lnId, {0, 1}, {1, 1});
            QVERIFY(mpRig->AddCurve(lrSource, PlotIdKind(lnId), PlotIdIndex(lnId)));
        }
        for (int lnId : lcIds)
            lrSource.SetPlotData(lnId, {0, 1}, {7, 7});
        lrSource.SetDecodesEmpty(decodesEmpty);
        mpRig->Find<QPushButton>("updateDisableButton")->setChecked(paused);

        if (fromOther)
            lrOther.AnnouncePlot(announced);
        else
            lrSource.AnnouncePlot(announced);
        for (int i = 0; i < lcIds.size(); ++i)
            QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves()[i]).first().y(), refreshed[i] ? 7.0 : 1.0);
    }

    // Metadata of the selected source sets the axis and plot titles and refreshes every curve;
    // another source's changes nothing.
    void MetaDataSetsTitles()
    {
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrSource = mpRig->AddSource(QStringLiteral("Cam"));
        tcSource& lrOther = mpRig->AddSource(QStringLiteral("Other"));
        lrSource.SetPlotData(kRow2, {0}, {1});
        QVERIFY(mpRig->AddCurve(lrSource, tcSource::kRowKind, 2));
        lrSource.SetPlotData(kRow2, {0}, {4});
        lrOther.AnnounceMetaData({{"title", "Other"}, {"x-label", "X?"}});
        QwtPlot* lpPlot = mpRig->Window().Plot();
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Column"));
        lrSource.AnnounceMetaData({{"title", "Profiles"}, {"y-label", "Counts"}});
        QCOMPARE(lpPlot->title().text(), QStringLiteral("Profiles"));
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Column"));
        QCOMPARE(lpPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Counts"));
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves()[0]).first().y(), 4.0);
    }

    // A failed GetPlotData keeps the curve's samples.
    void FailedPullKeepsSamples()
    {
        mpRig = std::make_unique<tcPlotRig>();
        tcSource& lrSource = mpRig->AddSource(QStringLiteral("Cam"));
        lrSource.SetPlotData(kRow2, {0, 1}, {3, 4});
        QVERIFY(mpRig->AddCurve(lrSource, tcSource::kRowKind, 2));
        lrSource.ClearPlotData(kRow2);
        lrSource.AnnouncePlot(-1);
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves()[0]), (QVector<QPointF>{{0, 3}, {1, 4}}));
    }

private:
    std::unique_ptr<tcPlotRig> mpRig;
};

QTEST_MAIN(tcSpectrumSourcesTest)

#include "sources_test.moc"
