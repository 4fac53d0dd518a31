// The plot window's sources: which widgets it takes as sources, the first one made current, a
// destroyed source leaving with its curves, and which announcements refresh which curves.
#include "PlotRig.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include "RodEvePluginIface.h"

#include <QPushButton>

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
        QCOMPARE(mpRig->Window().windowTitle(), QStringLiteral("Plot: "));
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
