// The CMV capture dock on the fake main window, with the simulated camera on loopback where it needs
// one: the module's dock, the bit depth by model and register 83, capture with region programming
// and its status texts, stop, the background of area images (and the non-area image that is only
// source 0), and the dock as plot source with its chooser.
#include "CMVSnapshotDock.h"
#include "CMVSnapshotPlotChooser.h"
#include "FakeHost.h"
#include "PluginModulePath.h"
#include "ScriptedPrompt.h"
#include "SimDockRig.h"
#include "SimMsgIds.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint16_t kSmallSensorRows = 64;
constexpr uint16_t kSmallSensorCols = 128;

// A frame of the sensor's size whose whole window holds anValue.
tcIntCamImage FlatImage(int anType, int anValue)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = anType;
    lcImage.ActiveRows = kSmallSensorRows;
    lcImage.ActiveCols = kSmallSensorCols;
    lcImage.Rows = kSmallSensorRows;
    lcImage.Cols = kSmallSensorCols;
    lcImage.FrameSeqNo = 1;
    lcImage.ImageNo = 1;
    lcImage.Pixels = QVector<int>(kSmallSensorRows * kSmallSensorCols, anValue);
    lcImage.MinPixel = anValue;
    lcImage.MaxPixel = anValue;
    return lcImage;
}
} // namespace

// The capture docks' rig with the CMV dock: optionally a simulated camera of a model with one region
// of the whole sensor, register 83 as given (-1: untouched), and a failing register read.
class tcCmvDockRig : public tcSimDockRig<tcCMVSnapshotDock>
{
public:
    explicit tcCmvDockRig(const char* acModel = nullptr, int anRegister83 = -1,
                          bool abFailRegisterRead = false)
        : tcSimDockRig(acModel, kSmallSensorRows, kSmallSensorCols,
                       [anRegister83, abFailRegisterRead](tcSimCamera& arCamera)
                       {
                           arCamera.UpdateState(
                               [&](tsSimState& arState)
                               {
                                   arState.Region.Count = 1;
                                   arState.Region.Rows[0] = kSmallSensorRows;
                                   arState.Region.Cols[0] = kSmallSensorCols;
                                   if (anRegister83 >= 0) arState.Registers[83] = anRegister83;
                               });
                           if (abFailRegisterRead)
                               arCamera.AddReplyFault({teSimReplyFault::Resize, kSimRead32Data, 1, 0});
                       })
    {
    }
};

class tcCmvDockTest : public QObject
{
    Q_OBJECT

private slots:
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("cmvcapture")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->objectName(), QStringLiteral("CMV Snapshot Control"));
        QCOMPARE(lpDock->GetImageSourceNames(), (QStringList{"Raw Image", "Noise - Area", "Corrected Area"}));
        QCOMPARE(lpDock->GetImageBitDepth(0), 12);
    }

    void TheBitDepthByModelAndRegister_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("register83");
        QTest::addColumn<bool>("failRead");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("reads");
        QTest::addColumn<QString>("log");
        QTest::newRow("CMV8000, bit 1 set")
            << "CMV8000" << 2 << false << 10 << 1 << "Detected Bit Depth for Camera is 10";
        QTest::newRow("longer CMV8000 name, bit 1 clear")
            << "cmv8000-c" << 1 << false << 12 << 1 << "Detected Bit Depth for Camera is 12";
        QTest::newRow("unreadable register")
            << "CMV8000" << 2 << true << 12 << 1 << "Calling VXEngineeringCommand(100) : -";
        QTest::newRow("CMV300: no register read") << "CMV300" << 2 << false << 12 << 0 << "";
        QTest::newRow("another model") << "CMV4000" << 2 << false << 12 << 0 << "";
    }
    void TheBitDepthByModelAndRegister()
    {
        QFETCH(QString, model);
        QFETCH(int, register83);
        QFETCH(bool, failRead);
        QFETCH(int, depth);
        QFETCH(int, reads);
        QFETCH(QString, log);
        tcCmvDockRig lcRig(model.toLatin1().constData(), register83, failRead);
        QCOMPARE(lcRig.mpDock->GetImageBitDepth(2), depth);
        // The page reads its own registers later; the dock's read comes first.
        const QStringList lcLog = lcRig.mHost.LogLines();
        const bool lbLogged = std::any_of(lcLog.begin(), lcLog.end(),
                                          [&](const QString& acLine) { return acLine.startsWith(log); });
        QVERIFY(log.isEmpty() || lbLogged);
        if (reads == 0)
        {
            const bool lbRead83 =
                std::any_of(lcLog.begin(), lcLog.end(),
                            [](const QString& acLine) { return acLine.startsWith("Detected Bit Depth"); });
            QVERIFY(!lbRead83);
        }
    }

    void CaptureProgramsTheRegionsAndReads()
    {
        tcCmvDockRig lcNone;
        lcNone.Click("captureButton");
        QCOMPARE(lcNone.mHost.StatusTexts(), QStringList{"Error: No Camera Connected!"});

        tcCmvDockRig lcRig("CMV4000");
        lcRig.mHost.ClearRecords();
        lcRig.Find<QSpinBox>("numframesSpinbox")->setValue(3);
        lcRig.Click("captureButton");
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Reading CCD..."});
        const QStringList lcLog = lcRig.mHost.LogLines();
        QVERIFY(lcLog.contains("Calling programROI() : 0"));
        QCOMPARE(lcLog.last(), QStringLiteral("Calling VXReadCCDArea(3,0) : 0"));

        // Counted images report their place in the read; continuous ones their number.
        tcIntCamImage lcImage = FlatImage(VX_IMAGE_TYPE_AREA, 5);
        lcImage.FrameSeqNo = 2;
        lcImage.ImageNo = 7;
        lcRig.mHost.ClearRecords();
        lcRig.Deliver(lcImage);
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        QVERIFY(!lcRig.Find<QSpinBox>("numframesSpinbox")->isEnabled());
        lcRig.Deliver(lcImage);
        QCOMPARE(lcRig.mHost.StatusTexts(), (QStringList{"Frame 2 of 3", "Image 7"}));

        lcRig.mHost.ClearRecords();
        lcRig.Click("abortButton");
        QCOMPARE(lcRig.mHost.LogLines().filter("Calling"), QStringList{"Calling VXAbortRead() : 0"});
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Aborting Read"});
    }

    void ARefusedRegionReadsNothing()
    {
        tcCmvDockRig lcRig("CMV4000");
        // One row of 16 columns: 16 pixels, aligned down to none.
        lcRig.mpDock->findChild<QSpinBox*>("height")->setValue(1);
        lcRig.mpDock->findChild<QSpinBox*>("width")->setValue(16);
        lcRig.mHost.ClearRecords();
        lcRig.Click("captureButton");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QCOMPARE(lcRig.mHost.LogLines().filter("Calling"), QStringList{"Calling programROI() : -1"});
        // The status line names the CMV read, not the CCD's, and that nothing was read.
        QCOMPARE(lcRig.mHost.StatusTexts(),
                 (QStringList{"Reading CCD...", "Error: CMV regions not set (result -1), nothing read"}));

        // A background measurement on the same regions is refused alike.
        lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcRig.mHost.ClearRecords();
        lcRig.Click("MeasureDarkCurrent");
        QVERIFY(!lcRig.mpDock->Measurement().Measuring());
        QCOMPARE(lcRig.mHost.StatusTexts(), QStringList{"Error: CMV regions not set (result -1), nothing read"});
    }

    void AReadTheLibraryRefusesNamesTheCmvRead()
    {
        tcCmvDockRig lcRig("CMV4000");
        lcRig.Find<QCheckBox>("continuousCheckbox")->setChecked(true);
        lcRig.Click("captureButton");
        // A second start while the continuous read runs: the library refuses the read itself.
        lcRig.mHost.ClearRecords();
        lcRig.Click("captureButton");
        QCOMPARE(lcRig.mHost.LogLines().filter("Calling VXReadCCDArea"),
                 QStringList{"Calling VXReadCCDArea(0,0) : -1"});
        QCOMPARE(lcRig.mHost.StatusTexts(),
                 (QStringList{"Reading CCD...", "Error: CMV area read failed (result -1)"}));
        lcRig.Click("abortButton");
    }

    void BackgroundOfAreaImagesOnly()
    {
        tcCmvDockRig lcRig;
        QSignalSpy lcReady(lcRig.mpDock, SIGNAL(ImageReady(PravixWidget*, int)));
        lcRig.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcRig.Click("MeasureDarkCurrent"); // without a camera the read fails and measuring ends
        QVERIFY(!lcRig.mpDock->Measurement().Measuring());

        // A binned image is source 0 only, and no background frame.
        lcRig.Deliver(FlatImage(VX_IMAGE_TYPE_BINNED, 9));
        QCOMPARE(lcReady.count(), 1);
        QCOMPARE(lcReady.takeFirst().at(1).toInt(), 0);

        // Dark 100, light 150: the corrected image holds 50.
        tcCmvDockRig lcCamera("CMV4000");
        lcCamera.Find<QGroupBox>("DarkCurrentGB")->setChecked(true);
        lcCamera.Find<QSpinBox>("DarkFrames")->setValue(1);
        lcCamera.Click("MeasureDarkCurrent");
        QVERIFY(lcCamera.mpDock->Measurement().Measuring());
        lcCamera.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 100));
        QCOMPARE(lcCamera.Find<QLabel>("BackgroundValidLabel")->text(), QStringLiteral("Background Valid"));
        lcCamera.Deliver(FlatImage(VX_IMAGE_TYPE_AREA, 150));
        const tcIntCamImage lcCorrected = lcCamera.mpDock->GetImage(2);
        QCOMPARE(lcCorrected.Pixels.value(0), 50);
        QCOMPARE(lcCamera.mpDock->GetImage(1).Pixels.value(0), 100);
        QVERIFY(lcCamera.mpDock->GetImage(3).Pixels.isEmpty());
        // The measurement programmed the regions before its read.
        QVERIFY(lcCamera.mHost.LogLines().contains("Calling programROI() : 0"));
    }

    void PlotsAndTheirChooser()
    {
        tcCmvDockRig lcRig;
        QVarLengthArray<double, 256> lcX;
        QVarLengthArray<double, 256> lcY;
        QVERIFY(!lcRig.mpDock->GetPlotData(ComposePlotId(1, 0), lcX, lcY));

        tmStringMap lcMeta;
        const int lnId = lcRig.mpDock->EncodePlotId({1, 300}, lcMeta);
        QCOMPARE(lnId, (300 << 8) | 1);
        QCOMPARE(lcMeta.value(kPlotTitleKey), QStringLiteral("Row 300"));
        QCOMPARE(lcRig.mpDock->DecodePlotId(lnId), (QStringList{"1", "300"}));
        tmStringMap lcOnlyY;
        QCOMPARE(lcRig.mpDock->EncodePlotId({5, 1}, lcOnlyY), -1);
        QCOMPARE(lcOnlyY.keys(), QStringList{QString::fromLatin1(kPlotYLabelKey)});

        // An image of 400 rows lets the chooser show row 300.
        tcIntCamImage lcTall = FlatImage(VX_IMAGE_TYPE_AREA, 1);
        lcTall.ActiveRows = 400;
        lcTall.Pixels.resize(400 * kSmallSensorCols);
        lcRig.Deliver(lcTall);
        std::unique_ptr<PlotChooserWidget> lpChooser(lcRig.mpDock->CreatePlotChooser(lnId));
        QVERIFY(dynamic_cast<tcCMVSnapshotPlotChooser*>(lpChooser.get()));
        tmStringMap lcChosen;
        QCOMPARE(lpChooser->GetPlotId(lcChosen), lnId);
        QVERIFY(!lcRig.mpDock->GetPlotData(ComposePlotId(1, 400), lcX, lcY));
        QVERIFY(lcRig.mpDock->GetPlotData(ComposePlotId(3, 10), lcX, lcY));
        // No background yet: the corrected row reads 0 over the whole width.
        QCOMPARE(lcY.size(), int(kSmallSensorCols));
        QCOMPARE(lcY[0], 0.0);
    }
};

QTEST_MAIN(tcCmvDockTest)
#include "dock_test.moc"
