// The image window following a source: the source menu built from announced widgets, choosing a
// source (title, button, Range maxima of its bit depth), which ImageReady signals pull an image,
// the axes set by the first image only, the information label with its frame rates, a destroyed
// source, and the settings that choose a source and a colour map again.
#include "ColorMapList.h"
#include "ColorPicker.h"
#include "FrameRate.h"
#include "ImageData.h"
#include "RodEvePluginIface.h"
#include "WindowRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

namespace
{
// Base time for scripted frame stamps; only offsets from it are used, so its value matters only as
// a starting point.
const QDateTime kStart(QDate(2026, 3, 3), QTime(9, 0, 0));
// What a new window's axes show before any image.
constexpr double kEmptyFieldXMax = 1023.0;
constexpr double kEmptyFieldYMax = 255.0;

// A plugin whose widgets are scripted image sources, so that a source can exist before the window.
class tcSourcePlugin : public RodEvePluginIface
{
public:
    // Not an MDI widget, several instances allowed, hidden by default: the host makes a widget
    // only when a test calls CreatePluginWidget.
    bool IsMdiWidget() const override { return false; }
    bool AllowsMultipleInstances() const override { return true; }
    bool IsShownByDefault() const override { return false; }
    // Name and both ints are ignored: every widget made is a scripted source called "Early Source"
    // with no image titles, owned by the given parent.
    QWidget* CreateWidget(QWidget* apParent, const QString&, int, int) override
    {
        return new tcScriptedImageSource(QStringLiteral("Early Source"), QStringList(), apParent);
    }
    QStringList WidgetNames() const override { return {QStringLiteral("Early Source")}; }
};
} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies rows, and its namesake
// runs once per row, reading the columns with QFETCH.
class tcWindowSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void MenuListsEverySourceOnce()
    {
        tcFakeHost lcHost;
        tcSourcePlugin lcPlugin;
        const int lnKey = lcHost.AddPlugin(&lcPlugin);
        // The plugin's widget exists before the window is built, so the window must pick it up at
        // construction; it never sees a NewPluginLoaded for it.
        QVERIFY(lcHost.CreatePluginWidget(lnKey));
        tcSnapshotWidget lcWindow(&lcHost, 0, 0);

        tcScriptedImageSource lcUnnamed(QStringLiteral("Plain"));
        tcScriptedImageSource lcNamed(QStringLiteral("Snapshot Control"),
                                      {"Raw Image", "Noise - Area", "Corrected"});
        tcScriptedImageSource lcNoImages(QStringLiteral("Connection"));
        // A source that reports no image sources must be left out of the menu and the entry list.
        lcNoImages.SetHasImageSources(false);
        // Four announcements: a source without titles, one with three titles, one without images,
        // and a null widget; only the first two may add actions, three announcements add nothing.
        for (PravixWidget* lpWidget :
             {static_cast<PravixWidget*>(&lcUnnamed), static_cast<PravixWidget*>(&lcNamed),
              static_cast<PravixWidget*>(&lcNoImages), static_cast<PravixWidget*>(nullptr)})
            emit lcHost.NewPluginLoaded(lpWidget);

        const QList<QAction*> lcActions = lcWindow.SourceMenu()->actions();
        // Early Source, Plain and Snapshot Control: one action per usable source, the skipped ones
        // counted nowhere.
        QCOMPARE(lcActions.size(), 3);
        QCOMPARE(lcActions.at(0)->text(), QStringLiteral("Early Source"));
        QCOMPARE(lcActions.at(1)->text(), QStringLiteral("Plain"));
        // A source with no image titles is a single action; a source with titles gets a submenu
        // with one action per title, in order.
        QVERIFY(!lcActions.at(1)->menu());
        QCOMPARE(lcActions.at(2)->text(), QStringLiteral("Snapshot Control"));
        QVERIFY(lcActions.at(2)->menu());
        QStringList lcSubTitles;
        for (QAction* lpAction : lcActions.at(2)->menu()->actions())
            lcSubTitles.append(lpAction->text());
        QCOMPARE(lcSubTitles, (QStringList{"Raw Image", "Noise - Area", "Corrected"}));

        QStringList lcEntries;
        // Entries read "object/name/index": a source without titles has one entry with an empty
        // name at index 0, a titled source one entry per title indexed from 0, giving 1 + 1 + 3 =
        // 5.
        for (const tcSourceData* lpEntry : lcWindow.SourceEntries())
            lcEntries.append(QStringLiteral("%1/%2/%3")
                                 .arg(lpEntry->mpSource->objectName(), lpEntry->SourceName)
                                 .arg(lpEntry->SourceIndex));
        QCOMPARE(lcEntries, (QStringList{"Early Source//0", "Plain//0", "Snapshot Control/Raw Image/0",
                                         "Snapshot Control/Noise - Area/1", "Snapshot Control/Corrected/2"}));
    }

    void ChoosingASourceNamesItAndBoundsTheRange_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("maximum");
        // The Range maximum is 2 to the bit depth: 2^10 = 1024, 2^12 = 4096, 2^30 = 1073741824.
        QTest::newRow("10 bits") << 10 << 1024;
        QTest::newRow("12 bits") << 12 << 4096;
        QTest::newRow("30 bits") << 30 << 1073741824;
        // 2^31 does not fit in an int, so 31 bits expects the largest int, 2147483647.
        QTest::newRow("31 bits") << 31 << 2147483647;
        // A negative depth expects a maximum of 1, as for a depth of 0.
        QTest::newRow("-1") << -1 << 1;
    }
    void ChoosingASourceNamesItAndBoundsTheRange()
    {
        QFETCH(int, depth);
        QFETCH(int, maximum);
        tcWindowRig lcRig;
        // With nothing chosen the title names no source.
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: No Source"));
        tcScriptedImageSource& lrSource =
            lcRig.AddSource(QStringLiteral("Snapshot Control"), {"Raw Image", "Noise"});
        // Only image 1 gets the row's depth, so the maxima come from the chosen image, not the
        // source's first.
        lrSource.SetBitDepth(1, depth);
        lcRig.Choose(lrSource, 1);
        // A titled source is named "object - title" in both the window title and the source
        // button.
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: Snapshot Control - Noise"));
        QCOMPARE(lcRig.Find<QPushButton>("sourceButton")->text(),
                 QStringLiteral("Source: Snapshot Control - Noise"));
        QCOMPARE(lcRig.Find<QSpinBox>("rangeLowBox")->maximum(), maximum);
        QCOMPARE(lcRig.Find<QSpinBox>("rangeHighBox")->maximum(), maximum);
        // The chosen image is looked for at once; the source has none yet.
        QCOMPARE(lrSource.Pulled(), QList<int>{1});
        QVERIFY(lcRig.Window().CurrentImage().Pixels.isEmpty());

        // A source without titles is named by its object name alone, with no " - " part.
        tcScriptedImageSource& lrPlain = lcRig.AddSource(QStringLiteral("Plain"));
        lcRig.Choose(lrPlain, 0);
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: Plain"));
        QCOMPARE(lcRig.Find<QPushButton>("sourceButton")->text(), QStringLiteral("Source: Plain"));
    }

    void RangeHeldAtASmallerScaleOpensForTheNextSource()
    {
        tcWindowRig lcRig;
        QSpinBox* lpHigh = lcRig.Find<QSpinBox>("rangeHighBox");
        // The high box starts at 60000, the cap the later cases open back up to.
        QCOMPARE(lpHigh->value(), 60000);
        const auto lfSource = [&](const char* acName, int anDepth) -> tcScriptedImageSource&
        {
            tcScriptedImageSource& lrSource = lcRig.AddSource(QLatin1String(acName));
            lrSource.SetBitDepth(0, anDepth);
            return lrSource;
        };
        // A 10-bit camera's scale holds the range at its top; the next cameras' scales open it up
        // to theirs, and to the default at most.
        lcRig.Choose(lfSource("Spectral", 10), 0);
        QCOMPARE(lpHigh->value(), 1024);
        // The value sat at its old top (1024), so it follows the new top, 2^12 = 4096.
        lcRig.Choose(lfSource("CMV", 12), 0);
        QCOMPARE(lpHigh->value(), 4096);
        // 2^30 exceeds the 60000 default, so the value opens only to 60000.
        lcRig.Choose(lfSource("CIS", 30), 0);
        QCOMPARE(lpHigh->value(), 60000);
        // A range the operator set below the top stays.
        lcRig.Choose(lfSource("Small", 10), 0);
        // 500 sits below the 1024 top, so the larger scale that follows must leave it alone.
        lpHigh->setValue(500);
        lcRig.Choose(lfSource("Large", 16), 0);
        QCOMPARE(lpHigh->value(), 500);
    }

    void WhichImageReadyPullsAnImage_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("fromOther");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("pulled");
        // A pull needs a chosen source, no pause, the chosen widget as sender, and an index equal
        // to the chosen one or -1; each later row breaks one of these.
        QTest::newRow("the chosen index") << true << false << false << 1 << true;
        QTest::newRow("index -1: all images") << true << false << false << -1 << true;
        QTest::newRow("another index") << true << false << false << 0 << false;
        QTest::newRow("no source chosen") << false << false << false << 1 << false;
        QTest::newRow("paused") << true << true << false << 1 << false;
        QTest::newRow("another widget") << true << false << true << 1 << false;
    }
    void WhichImageReadyPullsAnImage()
    {
        QFETCH(bool, choose);
        QFETCH(bool, pause);
        QFETCH(bool, fromOther);
        QFETCH(int, index);
        QFETCH(bool, pulled);
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"), {"a", "b"});
        tcScriptedImageSource& lrOther = lcRig.AddSource(QStringLiteral("Other"), {"a", "b"});
        // Choosing image 1 tries a pull at once, so without subtracting these earlier pulls the
        // check below would see them.
        if (choose) lcRig.Choose(lrSource, 1);
        // Choosing looks for the chosen image at once (there is none yet): what follows is the pull.
        const int lnChosenPulls = lrSource.Pulled().size();
        const auto lfPulledSince = [&] { return lrSource.Pulled().mid(lnChosenPulls); };
        lcRig.Find<QPushButton>("pauseButton")->setChecked(pause);
        tcScriptedImageSource& lrSender = fromOther ? lrOther : lrSource;
        // Images 1 and 0 get different minima (10 and 500), so MinPixel tells which image was
        // pulled.
        lrSender.SetImage(1, tcScriptedImageSource::RampImage(8, 4, 10));
        lrSender.SetImage(0, tcScriptedImageSource::RampImage(8, 4, 500));
        emit lcRig.Host().ImageReady(&lrSender, index);

        QCOMPARE(lfPulledSince(), pulled ? QList<int>{1} : QList<int>{});
        // The other source is never pulled, even in the row where it is the sender.
        QVERIFY(lrOther.Pulled().isEmpty());
        // A pull draws the 8-column ramp, counts MinPixel 10, and posts one saveable update; no
        // pull leaves all three at zero.
        QCOMPARE(lcRig.Window().Raster().Cols(), pulled ? 8 : 0);
        QCOMPARE(lcRig.Window().CurrentImage().MinPixel, pulled ? 10 : 0);
        QCOMPARE(lcRig.Host().SaveableUpdates().size(), pulled ? 1 : 0);

        // Resuming fetches nothing; the next ImageReady does.
        if (!pause) return;
        lcRig.Find<QPushButton>("pauseButton")->setChecked(false);
        QVERIFY(lfPulledSince().isEmpty());
        emit lcRig.Host().ImageReady(&lrSource, 1);
        QCOMPARE(lfPulledSince(), QList<int>{1});
    }

    void FirstImageAndEachNewFrameSetTheAxes()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lcRig.Choose(lrSource, 0);
        QwtPlot* lpPlot = lcRig.Window().Plot();
        // Before any image the x axis ends at 1023, the empty-field extent.
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 1023.0);
        const auto lfAxes = [&]()
        {
            return QVector<double>{lpPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::yLeft).lowerBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound()};
        };

        // The image's pixels whole.
        lrSource.Announce(0, tcScriptedImageSource::RampImage(640, 48));
        // The first image frames the axes to its full width and height and copies them into the
        // range-max spin boxes.
        QCOMPARE(lcRig.Find<QSpinBox>("xRangeMaxBox")->value(), 640);
        QCOMPARE(lcRig.Find<QSpinBox>("yRangeMaxBox")->value(), 48);
        QCOMPARE(lfAxes(), (QVector<double>{0, 640, 0, 48}));

        // An axis set by hand holds while the frame stays.
        lcRig.Find<QSpinBox>("xRangeMaxBox")->setValue(320);
        lrSource.Announce(0, tcScriptedImageSource::RampImage(640, 48, 9));
        QCOMPARE(lfAxes(), (QVector<double>{0, 320, 0, 48}));

        // Another size, a one-row binned image in a sensor-sized frame, a window in the middle of
        // its frame, and another source's image each take their extent once.
        lrSource.Announce(0, tcScriptedImageSource::RampImage(100, 10));
        QCOMPARE(lfAxes(), (QVector<double>{0, 100, 0, 10}));
        tcIntCamImage lcBinned = tcScriptedImageSource::RampImage(1024, 1024);
        // A binned image is framed by its own rows: 1 row gives y 0..1, even though the ramp was
        // made 1024 rows tall.
        lcBinned.ImageType = VX_IMAGE_TYPE_BINNED;
        lcBinned.Rows = 1;
        lrSource.Announce(0, lcBinned);
        QCOMPARE(lfAxes(), (QVector<double>{0, 1024, 0, 1}));
        tcIntCamImage lcWindow = tcScriptedImageSource::RampImage(3360, 2496);
        lcWindow.Cols = 800;
        lcWindow.Rows = 600;
        // A 800 x 600 window at column 1280, row 948 is framed by its own position: x
        // 1280..1280+800 = 2080 and y 948..948+600 = 1548.
        lcWindow.StartCol = 1280;
        lcWindow.StartRow = 948;
        lrSource.Announce(0, lcWindow);
        QCOMPARE(lfAxes(), (QVector<double>{1280, 2080, 948, 1548}));
        tcScriptedImageSource& lrOther = lcRig.AddSource(QStringLiteral("Other"));
        // After a source change, the other source's first image takes its own extent, 2000 x 20.
        lcRig.Choose(lrOther, 0);
        lrOther.Announce(0, tcScriptedImageSource::RampImage(2000, 20));
        QCOMPARE(lfAxes(), (QVector<double>{0, 2000, 0, 20}));
        QCOMPARE(lcRig.Window().Raster().Cols(), 2000);
        // Setting the extent from an image leaves both axes locked; only the autoscale boxes
        // unlock them.
        QVERIFY(lcRig.Window().XLocked() && lcRig.Window().YLocked());

        // An image the window does not draw changes no axis.
        tcIntCamImage lcCustom = tcScriptedImageSource::RampImage(4, 2);
        // A custom-type image is not drawn, so the axes keep the 2000 x 20 extent.
        lcCustom.ImageType = VX_IMAGE_TYPE_CUSTOM;
        lrOther.Announce(0, lcCustom);
        QCOMPARE(lfAxes(), (QVector<double>{0, 2000, 0, 20}));
    }

    void AutoscaledAxisFollowsEachImage()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lcRig.Choose(lrSource, 0);
        lrSource.Announce(0, tcScriptedImageSource::RampImage(64, 32));
        // Clicking the autoscale box unlocks the x axis only.
        lcRig.Find<QCheckBox>("xAutoscaleCheck")->click();
        QVERIFY(!lcRig.Window().XLocked());
        // The unlocked x axis and its spin box follow the wider 300-column image while y stays at
        // 32.
        lrSource.Announce(0, tcScriptedImageSource::RampImage(300, 32));
        QCOMPARE(lcRig.Window().Plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 300.0);
        QCOMPARE(lcRig.Find<QSpinBox>("xRangeMaxBox")->value(), 300);
        QCOMPARE(lcRig.Window().Plot()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 32.0); // y stays locked
        QVERIFY(!lcRig.Window().XLocked());
    }

    // A binned image's rows are bins: live, with either axis autoscaled and captured again, it is
    // framed by its own rows and columns, never by the sensor rows its header counts as its frame.
    void BinnedImageIsFramedByItsBins_data()
    {
        QTest::addColumn<bool>("xAuto");
        QTest::addColumn<bool>("yAuto");
        QTest::newRow("both axes locked") << false << false;
        QTest::newRow("y autoscaled") << false << true;
        QTest::newRow("both autoscaled") << true << true;
    }
    void BinnedImageIsFramedByItsBins()
    {
        QFETCH(bool, xAuto);
        QFETCH(bool, yAuto);
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lcRig.Choose(lrSource, 0);
        QwtPlot* lpPlot = lcRig.Window().Plot();
        const auto lfAxes = [&]()
        {
            return QVector<double>{lpPlot->axisScaleDiv(QwtPlot::xBottom).lowerBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::yLeft).lowerBound(),
                                   lpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound()};
        };
        // Three bins of 1024 columns in the 1024 x 256 frame of the sensor.
        tcIntCamImage lcBinned = tcScriptedImageSource::RampImage(1024, 256);
        lcBinned.ImageType = VX_IMAGE_TYPE_BINNED;
        lcBinned.Rows = 3;
        lrSource.Announce(0, lcBinned);
        QCOMPARE(lfAxes(), (QVector<double>{0, 1024, 0, 3}));

        // Each row toggles a different set of autoscale boxes; with none, both axes stay locked.
        if (xAuto) lcRig.Find<QCheckBox>("xAutoscaleCheck")->click();
        if (yAuto) lcRig.Find<QCheckBox>("yAutoscaleCheck")->click();
        // A new image number makes the second announcement a new capture of the same frame.
        lcBinned.ImageNo += 1;
        lrSource.Announce(0, lcBinned);
        QCOMPARE(lfAxes(), (QVector<double>{0, 1024, 0, 3}));
        // The y spin box reads 3 bins, not the frame's 256 rows.
        QCOMPARE(lcRig.Find<QSpinBox>("yRangeMaxBox")->value(), 3);

        // An area image of the same frame still autoscales to its whole frame.
        lrSource.Announce(0, tcScriptedImageSource::RampImage(1024, 256));
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 256.0);
    }

    void CustomImageUpdatesTheLabelAlone()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lcRig.Choose(lrSource, 0);
        // A 16 x 8 area image is drawn first, so the raster the custom image must not replace has
        // 16 columns.
        lrSource.Announce(0, tcScriptedImageSource::RampImage(16, 8));
        tcIntCamImage lcCustom = tcScriptedImageSource::RampImage(4, 2, 1000);
        lcCustom.ImageType = VX_IMAGE_TYPE_CUSTOM;
        lcCustom.ImageNo = 5;
        lrSource.Announce(0, lcCustom);
        // The label takes the custom image's number, frame and 4 x 2 size even though nothing new
        // is drawn.
        QVERIFY(lcRig.Find<QLabel>("infoLabel")
                    ->text()
                    .startsWith(QStringLiteral("Custom Image 5 [frame 1]  4 x 2")));
        QCOMPARE(lcRig.Window().Raster().Cols(), 16);
        // Both announcements post a saveable update, the custom one too, and the current image
        // becomes the custom one.
        QCOMPARE(lcRig.Host().SaveableUpdates().size(), 2);
        QCOMPARE(lcRig.Window().CurrentImage().ImageType, int(VX_IMAGE_TYPE_CUSTOM));

        // Types read unsigned: a negative type is not drawn either.
        lcCustom.ImageType = -1;
        lrSource.Announce(0, lcCustom);
        QCOMPARE(lcRig.Window().Raster().Cols(), 16);
    }

    void InformationLabel()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lcRig.Choose(lrSource, 0);
        // A 4 x 3 ramp from -2: the label's Min/Max [-2,9] spans the 12 pixels, 9 being -2 + 12 -
        // 1.
        tcIntCamImage lcImage = tcScriptedImageSource::RampImage(4, 3, -2, kStart);
        // ImageNo -1 read as an unsigned 32-bit value prints as 4294967295.
        lcImage.ImageNo = -1;
        lcImage.FrameSeqNo = 3;
        lrSource.Announce(0, lcImage);
        QCOMPARE(lcRig.Find<QLabel>("infoLabel")->text(),
                 QStringLiteral("Area Image 4294967295 [frame 3]  4 x 3 FPS [N/A] Min/Max Vals [-2,9]"));
        // One stamp gives no rate; a second 250 ms later gives 1000 / 250 = 4.00 frames per
        // second, with no second figure yet.
        lcImage.Timestamp = kStart.addMSecs(250);
        lrSource.Announce(0, lcImage);
        QVERIFY(lcRig.Find<QLabel>("infoLabel")->text().contains(QStringLiteral(" FPS [4.00,NA] ")));
    }

    void FrameRates_data()
    {
        QTest::addColumn<int>("stamps");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<QString>("text");
        // The first figure appears from the second stamp (100 ms apart: 1000 / 100 = 10.00); the
        // second figure stays NA until the eleventh stamp.
        QTest::newRow("1 stamp") << 1 << 100 << " FPS [N/A]";
        QTest::newRow("2 stamps") << 2 << 100 << " FPS [10.00,NA]";
        QTest::newRow("10 stamps") << 10 << 40 << " FPS [25.00,NA]";
        // At 40 ms steps both figures read 1000 / 40 = 25.00 once eleven stamps have arrived.
        QTest::newRow("11 stamps") << 11 << 40 << " FPS [25.00,25.00]";
        // 30 ms steps give 1000 / 30 = 33.33 with rounding to two places.
        QTest::newRow("12 stamps") << 12 << 30 << " FPS [33.33,33.33]";
        // Zero or negative steps give no rate at all, so both figures read NA rather than a
        // division by zero or a negative rate.
        QTest::newRow("equal stamps") << 11 << 0 << " FPS [NA,NA]";
        QTest::newRow("stamps going back") << 3 << -5 << " FPS [NA,NA]";
    }
    void FrameRates()
    {
        QFETCH(int, stamps);
        QFETCH(int, stepMs);
        QFETCH(QString, text);
        tcFrameRate lcRate;
        QString lcText;
        for (int i = 0; i < stamps; ++i)
            lcText = lcRate.Add(kStart.addMSecs(qint64(i) * stepMs));
        QCOMPARE(lcText, text);
        // However many stamps are added, the rate keeps at most kKeptStamps of them.
        QVERIFY(lcRate.StampCount() <= tcFrameRate::kKeptStamps);
    }

    void DestroyedSourceIsReplacedByTheNewestSource()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrOld = lcRig.AddSource(QStringLiteral("Old"));
        tcScriptedImageSource& lrGone = lcRig.AddSource(QStringLiteral("Gone"), {"Raw", "Noise"});
        lcRig.Choose(lrGone, 1);
        // The gone source's image 1 is drawn, so the check below can show it is not left on
        // screen.
        lrGone.Announce(1, tcScriptedImageSource::RampImage(5, 5, 3));
        // The new camera's dock comes before the old one goes, as on a plugin group switch.
        tcScriptedImageSource& lrNew = lcRig.AddSource(QStringLiteral("New"), {"Raw", "Noise", "Corrected"});
        lcRig.RemoveSource(lrGone);

        // Old's one entry plus New's three; the gone source's two entries and its menu action are
        // dropped.
        QCOMPARE(lcRig.Window().SourceEntries().size(), 4);
        QCOMPARE(lcRig.Window().SourceMenu()->actions().size(), 2);
        // The same image of the newest source; it has none yet, so the window shows no picture (not
        // the gone source's) until its first.
        QCOMPARE(lcRig.Window().SelectedSource().mpSource.data(), &lrNew);
        QCOMPARE(lcRig.Window().SelectedSource().SourceIndex, 1);
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: New - Noise"));
        // New has no image yet, so nothing is shown, not the gone source's 5 x 5 picture.
        QVERIFY(lcRig.Window().CurrentImage().Pixels.isEmpty());
        QCOMPARE(lcRig.Window().Raster().Cols(), 0);
        lrNew.Announce(1, tcScriptedImageSource::RampImage(7, 2, 40));
        QCOMPARE(lcRig.Window().CurrentImage().MinPixel, 40);

        // A newest source without that image gives its first.
        lcRig.Choose(lrNew, 2);
        lcRig.RemoveSource(lrNew);
        QCOMPARE(lcRig.Window().SelectedSource().mpSource.data(), &lrOld);
        QCOMPARE(lcRig.Window().SelectedSource().SourceIndex, 0);
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: Old"));
    }

    // A new source (or another image of one) shows its own image at once, or no picture and no
    // figures of the last until its first image, which frames the axes as a first image does.
    void NewSourceShowsItsImageOrNone_data()
    {
        QTest::addColumn<bool>("hasImage");
        QTest::newRow("with an image") << true;
        QTest::newRow("without an image") << false;
    }

    void NewSourceShowsItsImageOrNone()
    {
        QFETCH(bool, hasImage);
        tcWindowRig lcRig;
        tcScriptedImageSource& lrOld = lcRig.AddSource(QStringLiteral("Old"), {"Raw", "Noise"});
        tcScriptedImageSource& lrNew = lcRig.AddSource(QStringLiteral("New"), {"Raw"});
        lcRig.Choose(lrOld, 0);
        lrOld.Announce(0, tcScriptedImageSource::RampImage(30, 20, 500));
        auto* lpInfo = lcRig.Find<QLabel>("infoLabel");
        auto* lpTracker = lcRig.Find<QLabel>("trackerLabel");
        // A tracker update over the drawn image fills the tracker label with a value reading.
        lcRig.Window().onTrackerUpdate(QPoint(3, 4));
        QVERIFY(lpInfo->text().contains(QStringLiteral("Min/Max Vals [500,")));
        QVERIFY(lpTracker->text().contains(QStringLiteral("Val=")));
        // Only this row gives the new source an image before it is chosen, so the choice finds one
        // at once.
        if (hasImage) lrNew.SetImage(0, tcScriptedImageSource::RampImage(8, 6, 77));

        lcRig.Choose(lrNew, 0);
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: New - Raw"));
        // Choosing another source always resets the tracker label, whether or not an image
        // follows.
        QCOMPARE(lpTracker->text(), tcSnapshotWidget::tr(tcSnapshotWidget::kTrackerIdleText));
        QwtPlot* lpPlot = lcRig.Window().Plot();
        if (hasImage)
        {
            QCOMPARE(lcRig.Window().CurrentImage().MinPixel, 77);
            QCOMPARE(lcRig.Window().Raster().Cols(), 8);
            QVERIFY(lpInfo->text().contains(QStringLiteral("Min/Max Vals [77,")));
        }
        else
        {
            QVERIFY(lcRig.Window().CurrentImage().Pixels.isEmpty());
            QCOMPARE(lcRig.Window().Raster().Cols(), 0);
            QCOMPARE(lpInfo->text(), tcSnapshotWidget::tr(tcSnapshotWidget::kInfoIdleText));
            // Without an image the image item is taken off the plot, so no old picture stays
            // drawn.
            QVERIFY(!lcRig.Window().ImageItem().plot());
            // Nor the last source's axes: the field reads as a new window's.
            lpPlot->replot();
            QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0.0, kEmptyFieldXMax));
            QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0.0, kEmptyFieldYMax));
            QCOMPARE(lcRig.Find<QSpinBox>("xRangeMaxBox")->value(), int(kEmptyFieldXMax));
            QCOMPARE(lcRig.Find<QSpinBox>("yRangeMaxBox")->value(), int(kEmptyFieldYMax));
            // Nothing to read under the pointer.
            lcRig.Window().onTrackerUpdate(QPoint(3, 4));
            QCOMPARE(lpTracker->text(), tcSnapshotWidget::tr(tcSnapshotWidget::kTrackerIdleText));
            lrNew.Announce(0, tcScriptedImageSource::RampImage(8, 6, 77));
            QVERIFY(lpInfo->text().contains(QStringLiteral("Min/Max Vals [77,")));
            // Its first image counts as the window's first: one frame rate, the axes on its extent.
            QVERIFY(lpInfo->text().contains(QStringLiteral(" FPS [N/A]")));
        }
        lpPlot->replot();
        // Both rows end framed by the 8 x 6 image, taken once as a first image's extent.
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 8.0);
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 6.0);

        // Choosing the entry already chosen changes nothing.
        const int lnPulled = lrNew.Pulled().size();
        lcRig.Choose(lrNew, 0);
        QCOMPARE(lrNew.Pulled().size(), lnPulled);
        QCOMPARE(lcRig.Window().CurrentImage().MinPixel, 77);
    }

    void LastSourceGoneWaitsForTheNextOne()
    {
        tcWindowRig lcRig;
        tcScriptedImageSource& lrGone = lcRig.AddSource(QStringLiteral("Gone"), {"Raw", "Noise"});
        lcRig.Choose(lrGone, 0);
        lrGone.Announce(0, tcScriptedImageSource::RampImage(5, 5, 3));
        lcRig.RemoveSource(lrGone);
        // Removing the only source empties the list and leaves no chosen source, index -1.
        QCOMPARE(lcRig.Window().SourceEntries().size(), 0);
        QCOMPARE(lcRig.Window().SelectedSource().SourceIndex, -1);
        QVERIFY(lcRig.Window().SelectedSource().mpSource.isNull());
        // The title and the 5-column raster keep the gone source's last state until another source
        // arrives.
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: Gone - Raw"));
        QCOMPARE(lcRig.Window().Raster().Cols(), 5);

        // With no source bound, the next source announced is taken at once.
        tcScriptedImageSource& lrNext = lcRig.AddSource(QStringLiteral("Next"));
        QCOMPARE(lcRig.Window().SelectedSource().mpSource.data(), &lrNext);
        QCOMPARE(lcRig.Window().windowTitle(), QStringLiteral("Snapshot: Next"));
        // Once bound, a further source does not take over.
        lcRig.AddSource(QStringLiteral("Later"));
        QCOMPARE(lcRig.Window().SelectedSource().mpSource.data(), &lrNext);
    }

    void SettingsChooseTheSourceAgain_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("chosen"); // "<object name>/<index>", empty for none
        // No saved source: the newest, CMV Snapshot Control; it has no image 5, so its first, 0.
        QTest::newRow("no source: Snapshot Control, image 0") << QString() << 5 << "CMV Snapshot Control/0";
        // "Snapshot Control" is found inside both names; the later-added CMV Snapshot Control wins
        // and keeps index 1.
        QTest::newRow("a name inside another matches; the last wins")
            << "Snapshot Control" << 1 << "CMV Snapshot Control/1";
        QTest::newRow("an exact name") << "Plain" << 0 << "Plain/0";
        // A saved source that matches nothing (case counts, the index must match, a camera gone
        // since): the newest source announced, the current camera's dock, at the saved index when
        // it has it, else its first, never none.
        QTest::newRow("case counts: the newest source") << "snapshot control" << 1 << "CMV Snapshot Control/1";
        // An exact name with an index the source lacks does not match; the newest source's first
        // is chosen.
        QTest::newRow("the index must match: the newest source's first")
            << "CMV Snapshot Control" << 2 << "CMV Snapshot Control/0";
        QTest::newRow("a camera gone since: the newest source") << "CIS Snapshot Control" << 0
                                                                 << "CMV Snapshot Control/0";
    }
    void SettingsChooseTheSourceAgain()
    {
        QFETCH(QString, source);
        QFETCH(int, index);
        QFETCH(QString, chosen);
        tcWindowRig lcRig;
        lcRig.AddSource(QStringLiteral("Plain"));
        lcRig.AddSource(QStringLiteral("Snapshot Control"), {"Raw", "Noise"});
        lcRig.AddSource(QStringLiteral("CMV Snapshot Control"), {"Raw", "Noise"});
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        // Leaving "source" unwritten models settings saved without a live source.
        if (!source.isEmpty()) lcSettings.setValue(QStringLiteral("source"), source);
        lcSettings.setValue(QStringLiteral("sourcekey"), index);
        lcRig.Window().LoadSettings(lcSettings);
        const tcSourceData& lrSelected = lcRig.Window().SelectedSource();
        // An unusable selection reads as the empty string, though every row here expects a source.
        const QString lcChosen =
            lrSelected.IsUsable()
                ? QStringLiteral("%1/%2").arg(lrSelected.mpSource->objectName()).arg(lrSelected.SourceIndex)
                : QString();
        QCOMPARE(lcChosen, chosen);
    }

    void SettingsRoundTrip()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        {
            tcWindowRig lcRig;
            tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"), {"Raw", "Noise"});
            lcRig.Choose(lrSource, 1);
            // Opens the controls panel, so its saved state can be checked after loading.
            lcRig.Window().onExpand();
            // Color map 8 is saved by index and expected back as "Jet".
            lcRig.Find<QComboBox>("colorSetCombo")->setCurrentIndex(8);
            lcRig.Find<QGroupBox>("clipGroup")->setChecked(true);
            lcRig.Window()
                .findChild<QtColorPicker*>(QStringLiteral("clipLowPicker"))
                ->setCurrentColor(Qt::red);
            lcRig.Window()
                .findChild<QtColorPicker*>(QStringLiteral("clipHighPicker"))
                ->setCurrentColor(Qt::blue);
            lcRig.Window()
                .findChild<QtColorPicker*>(QStringLiteral("backgroundPicker"))
                ->setCurrentColor(Qt::darkGray);
            // The rig is destroyed after saving, so loading starts a fresh window from the
            // settings alone.
            lcRig.Window().SaveSettings(lcSettings);
        }
        QCOMPARE(lcSettings.value(QStringLiteral("source")).toString(), QStringLiteral("Cam"));
        QCOMPARE(lcSettings.value(QStringLiteral("sourcekey")).toInt(), 1);
        QCOMPARE(lcSettings.value(QStringLiteral("colormap")).toInt(), 8);

        tcWindowRig lcRig;
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"), {"Raw", "Noise"});
        // The same source name and title list exist, so the saved name and index 1 both match.
        lcRig.Window().LoadSettings(lcSettings);
        QCOMPARE(lcRig.Window().SelectedSource().mpSource.data(), &lrSource);
        QCOMPARE(lcRig.Window().SelectedSource().SourceIndex, 1);
        // The controls panel reopens because onExpand was saved as its state.
        QVERIFY(lcRig.Find<QWidget>("controlsPanel")->isVisibleTo(&lcRig.Window()));
        QCOMPARE(lcRig.Find<QComboBox>("colorSetCombo")->currentText(), QStringLiteral("Jet"));
        QVERIFY(lcRig.Find<QGroupBox>("clipGroup")->isChecked());
        QCOMPARE(lcRig.Window().findChild<QtColorPicker*>(QStringLiteral("clipLowPicker"))->currentColor(),
                 QColor(Qt::red));
        QCOMPARE(lcRig.Window().findChild<QtColorPicker*>(QStringLiteral("clipHighPicker"))->currentColor(),
                 QColor(Qt::blue));
        // The background color is applied to the plot canvas, not only to its picker.
        QCOMPARE(lcRig.Window().Plot()->canvasBackground().color(), QColor(Qt::darkGray));

        // Without a live source no "source" is written.
        QSettings lcOther(lcDir.filePath(QStringLiteral("t.ini")), QSettings::IniFormat);
        // A window with no source and controls never opened writes no source name, index -1, and
        // controls false.
        tcWindowRig lcEmpty;
        lcEmpty.Window().SaveSettings(lcOther);
        QVERIFY(!lcOther.contains(QStringLiteral("source")));
        QCOMPARE(lcOther.value(QStringLiteral("sourcekey")).toInt(), -1);
        QVERIFY(!lcOther.value(QStringLiteral("controls")).toBool());
    }

    void StoredColorMapOutsideTheListSelectsTheFirst_data()
    {
        QTest::addColumn<int>("stored");
        // Out-of-range stored indices, below 0 or past the list's last entry, select entry 0
        // rather than the preset 5.
        QTest::newRow("negative") << -3;
        QTest::newRow("past the list") << 14;
        QTest::newRow("far past the list") << 1000;
    }
    void StoredColorMapOutsideTheListSelectsTheFirst()
    {
        QFETCH(int, stored);
        tcWindowRig lcRig;
        lcRig.Find<QComboBox>("colorSetCombo")->setCurrentIndex(5);
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        lcSettings.setValue(QStringLiteral("colormap"), stored);
        lcRig.Window().LoadSettings(lcSettings);
        QCOMPARE(lcRig.Find<QComboBox>("colorSetCombo")->currentIndex(), 0);
    }
};

// QTEST_MAIN supplies main: it builds the application object and runs every private slot of the
// test class.
QTEST_MAIN(tcWindowSourceTest)

#include "window_source_test.moc"
