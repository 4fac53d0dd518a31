// The substrate page against the simulated camera whose dark level follows the substrate DAC: the
// DAC values a search tries, when it ends, the warning at the maximum, the exposure put back, Stop,
// which images count as measurements, images of a sub-area, an image without pixels to measure, a
// minimum above the maximum, service mode ending during a search, and Set. The test plays the capture
// dock: after each read the camera received, it relays a frame at the level the camera's DAC gives.
#include "FactoryRig.h"

#include "ScriptedImageSource.h"
#include "SimDacDarkLevel.h"
#include "SimDarkLevel.h"
#include "SubstrateConfigWidget.h"
#include "SubstrateMean.h"

#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

#include <cmath>

namespace
{
constexpr uint32_t kExposureBeforeMs = 1500;
constexpr int kFrameRows = 8;
constexpr int kFrameCols = 8;
constexpr int kMostFrames = 20;

void DarkCamera(tcSimCamera& arCamera)
{
    arCamera.UpdateState(
        [](tsSimState& arState)
        {
            arState.DacDarkLevel = kDarkLevel;
            arState.ExposureMs = kExposureBeforeMs;
        });
}

tcIntCamImage FlatFrame(int anLevel)
{
    tcIntCamImage lcImage = tcScriptedImageSource::RampImage(kFrameCols, kFrameRows);
    lcImage.Pixels.fill(anLevel);
    return lcImage;
}

class tcSubstrateRig : public tcFactoryRig
{
public:
    tcSubstrateRig() : tcFactoryRig(true, DarkCamera), mSource(QStringLiteral("CCD Capture")) {}
    tcSubstrateConfigWidget& Page() const { return *mpDock->SubstratePage(); }
    template <typename tWidget> tWidget* Control(const char* acName) const
    {
        return Page().findChild<tWidget*>(QLatin1String(acName));
    }
    void SetUp(int anMin, int anStep, int anMax, int anGoal)
    {
        Control<QSpinBox>("sbMinSetting")->setValue(anMin);
        Control<QSpinBox>("sbStepSize")->setValue(anStep);
        Control<QSpinBox>("sbMaxSetting")->setValue(anMax);
        Control<QSpinBox>("sbDarkCurrent")->setValue(anGoal);
    }
    // Starts the usual search (1000 up by 500 to 4095, goal 600); true once its first read reached
    // the camera.
    bool StartSearch()
    {
        SetUp(1000, 500, 4095, 600);
        Control<QAbstractButton>("pbStart")->click();
        return AwaitReceived(kSimReadCcdArea, 1);
    }
    // The camera's DAC of channel 0 once the anCount-th DAC write reached it.
    int CameraDac(size_t anCount)
    {
        if (!AwaitReceived(kSimWriteDac, anCount)) return -1;
        return Camera().State().DacValues[kSimDarkLevelDacChannel];
    }
    // Relays the frame the camera makes now under its dark level, as source anSource.
    void Relay(int anSource = 0)
    {
        // The frame is in: the library's read is over (the camera would still be exposing it).
        VXAbortRead(mnHandle);
        const int lnLevel = int(*SimAreaFlatValue(Camera().State()));
        mSource.SetImage(anSource, FlatFrame(lnLevel));
        emit mHost.ImageReady(&mSource, anSource);
    }
    // Relays one frame per read the camera received until the search ends; the DACs the camera
    // had at each frame.
    QList<int> RunSearch()
    {
        QList<int> lcTried;
        for (size_t lnRead = 1; Page().Searching() && lnRead <= kMostFrames; ++lnRead)
        {
            if (!AwaitReceived(kSimReadCcdArea, lnRead)) break;
            lcTried << CameraDac(lnRead);
            Relay();
        }
        return lcTried;
    }
    uint32_t CameraExposureMs() { return Camera().State().ExposureMs; }

    tcScriptedImageSource mSource;
};

struct tsSearchCase
{
    const char* Name;
    int Min, Step, Max, Goal;
    QList<int> Tried;
    const char* Warning; // null: the goal is reached
};
} // namespace

class tcSubstrateSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetAccessCodes(kAdmin, nullptr); }

    void Search_data()
    {
        QTest::addColumn<int>("index");
        for (int lnCase = 0; lnCase < int(std::size(Cases())); ++lnCase)
            QTest::newRow(Cases()[lnCase].Name) << lnCase;
    }

    void Search()
    {
        QFETCH(int, index);
        const tsSearchCase& lrCase = Cases()[index];
        tcSubstrateRig lcRig;
        QVERIFY(lcRig.mnHandle >= 0);
        lcRig.SetUp(lrCase.Min, lrCase.Step, lrCase.Max, lrCase.Goal);
        lcRig.Control<QAbstractButton>("pbStart")->click();
        QVERIFY(lcRig.Page().Searching());
        QVERIFY(!lcRig.Control<QAbstractButton>("pbStart")->isEnabled());
        QVERIFY(!lcRig.Control<QAbstractButton>("pbSet")->isEnabled());
        QCOMPARE(lcRig.RunSearch(), lrCase.Tried);
        QVERIFY(!lcRig.Page().Searching());
        if (lrCase.Warning)
            QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                     QStringList{QCoreApplication::applicationName() + "|" + QString::fromUtf8(lrCase.Warning)});
        else
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
        // The search's exposure went out, and the one before it is back.
        const QStringList lcLog = lcRig.mHost.LogLines();
        QVERIFY(lcLog.contains("tcSubstrateConfigWidget::onStartPressed:Calling VXSetExposure(30000) : 0"));
        QVERIFY(lcLog.contains(QStringLiteral("tcSubstrateConfigWidget::FinishAutoOffset:Calling VXSetExposure(%1) : 0")
                                   .arg(kExposureBeforeMs)));
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.CameraExposureMs(), kExposureBeforeMs, kRigWaitMs);
        QVERIFY(lcRig.Control<QAbstractButton>("pbStart")->isEnabled());
        QVERIFY(lcRig.Control<QAbstractButton>("pbSet")->isEnabled());
        // Images while idle change nothing.
        const size_t lnWrites = lcRig.Camera().ReceivedCount(kSimWriteDac);
        lcRig.Relay();
        QTest::qWait(50);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), lnWrites);
    }

    void StopEndsTheSearch()
    {
        tcSubstrateRig lcRig;
        QVERIFY(lcRig.StartSearch());
        lcRig.Control<QAbstractButton>("pbStop")->click();
        QVERIFY(lcRig.AwaitReceived(kSimAbortRead, 1));
        QVERIFY(!lcRig.Page().Searching());
        QCOMPARE(lcRig.Control<QLabel>("msgLabel")->text(), QStringLiteral("Auto Config stopped"));
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.CameraExposureMs(), kExposureBeforeMs, kRigWaitMs);
        // A frame still on its way is no measurement.
        const size_t lnWrites = lcRig.Camera().ReceivedCount(kSimWriteDac);
        lcRig.Relay();
        QTest::qWait(50);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), lnWrites);
        QCOMPARE(lcRig.Control<QLabel>("msgLabel")->text(), QStringLiteral("Auto Config stopped"));
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
    }

    void OnlyTheRawImageIsMeasured()
    {
        tcSubstrateRig lcRig;
        QVERIFY(lcRig.StartSearch());
        // A background and a corrected image near 0 would end the search at once.
        for (int lnSource : {1, 2, -1})
        {
            lcRig.mSource.SetImage(lnSource, FlatFrame(0));
            emit lcRig.mHost.ImageReady(&lcRig.mSource, lnSource);
        }
        QVERIFY(lcRig.Page().Searching());
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), size_t(1));
        lcRig.Relay(0);
        QCOMPARE(lcRig.CameraDac(2), 1500);
        QCOMPARE(lcRig.Control<QLabel>("msgLabel")->text(), QStringLiteral("DAC = 1000, Ave = 2500"));
    }

    void ASubAreaIsMeasuredOverItsWindow()
    {
        tcSubstrateRig lcRig;
        QVERIFY(lcRig.StartSearch());
        // A frame-sized array whose 4 x 2 window at row 2, column 3 is dark; bright elsewhere.
        tcIntCamImage lcImage = FlatFrame(5000);
        lcImage.StartRow = 2;
        lcImage.StartCol = 3;
        lcImage.Rows = 4;
        lcImage.Cols = 2;
        for (int lnRow = 2; lnRow < 6; ++lnRow)
            for (int lnCol = 3; lnCol < 5; ++lnCol)
                lcImage.Pixels[lnRow * kFrameCols + lnCol] = 100;
        lcRig.mSource.SetImage(0, lcImage);
        emit lcRig.mHost.ImageReady(&lcRig.mSource, 0);
        QVERIFY(!lcRig.Page().Searching());
        QVERIFY(lcRig.mHost.LogLines().contains(
            "tcSubstrateConfigWidget::onImageReady:Average Background for (4 x 2) Image was 100 Counts"));
    }

    // An image whose window holds no pixel ends the search (no read would follow it), idle again
    // with the exposure back.
    void AnImageWithoutPixelsEndsTheSearch()
    {
        tcSubstrateRig lcRig;
        QVERIFY(lcRig.StartSearch());
        tcIntCamImage lcImage = FlatFrame(5000);
        lcImage.StartRow = kFrameRows; // below the frame
        lcRig.mSource.SetImage(0, lcImage);
        emit lcRig.mHost.ImageReady(&lcRig.mSource, 0);
        QVERIFY(!lcRig.Page().Searching());
        QVERIFY(lcRig.Control<QAbstractButton>("pbStart")->isEnabled());
        QVERIFY(lcRig.Control<QAbstractButton>("pbSet")->isEnabled());
        QVERIFY(!lcRig.mHost.LogLines().filter("has no pixels to measure; the search ended").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.CameraExposureMs(), kExposureBeforeMs, kRigWaitMs);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), size_t(1));
    }

    // Refused with a warning before the exposure or any DAC is written.
    void AMinimumAboveTheMaximumIsRefused()
    {
        tcSubstrateRig lcRig;
        lcRig.SetUp(3000, 500, 2000, 600);
        lcRig.Control<QAbstractButton>("pbStart")->click();
        QVERIFY(!lcRig.Page().Searching());
        const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().contains("3000") && lcWarnings.first().contains("2000"),
                 qPrintable(lcWarnings.first()));
        lcRig.Control<QAbstractButton>("pbSet")->click(); // a last request to wait for
        QVERIFY(lcRig.AwaitReceived(kSimWriteDac, 1));
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), size_t(1));
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimReadCcdArea), size_t(0));
        QCOMPARE(lcRig.CameraExposureMs(), kExposureBeforeMs);
        QVERIFY(lcRig.mHost.LogLines().filter("onStartPressed").isEmpty());
    }

    // "Admin Off" during a search stops it as Stop does: a frame that still arrives writes no DAC.
    void AdminOffStopsASearch()
    {
        tcSubstrateRig lcRig;
        lcRig.EnterCode(kAdmin);
        lcRig.Click("rbSubstrate");
        QVERIFY(lcRig.StartSearch());
        lcRig.Click("pbAdmin");
        QVERIFY(!lcRig.Page().Searching());
        QVERIFY(lcRig.AwaitReceived(kSimAbortRead, 1));
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.CameraExposureMs(), kExposureBeforeMs, kRigWaitMs);
        lcRig.Relay();
        QTest::qWait(50);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimWriteDac), size_t(1));
        QCOMPARE(lcRig.Find<QStackedWidget>("configStack")->currentIndex(), int(tcFactoryConfigDockWidget::eHardwarePage));
    }

    void TheWindowMean_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<bool>("measured");
        QTest::addColumn<double>("mean");
        // The frame's pixel (r, c) is r x 8 + c.
        QTest::newRow("whole frame") << 0 << 0 << 8 << 8 << true << 31.5;
        QTest::newRow("one pixel") << 7 << 7 << 1 << 1 << true << 63.0;
        QTest::newRow("clipped to the frame") << 6 << 6 << 10 << 10 << true << (54 + 55 + 62 + 63) / 4.0;
        QTest::newRow("outside the frame") << 8 << 0 << 2 << 2 << false << 0.0;
        QTest::newRow("no rows") << 0 << 0 << 0 << 8 << false << 0.0;
        QTest::newRow("before the frame") << -4 << -4 << 5 << 5 << true << 0.0;
    }

    void TheWindowMean()
    {
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(bool, measured);
        QFETCH(double, mean);
        tcIntCamImage lcImage = tcScriptedImageSource::RampImage(kFrameCols, kFrameRows);
        lcImage.StartRow = startRow;
        lcImage.StartCol = startCol;
        lcImage.Rows = rows;
        lcImage.Cols = cols;
        double lrMean = -1;
        QCOMPARE(WindowMean(lcImage, lcImage.Pixels.constData(), size_t(lcImage.Pixels.size()), lrMean), measured);
        if (measured) QCOMPARE(lrMean, mean);
    }

    // A single-precision sum of this frame would give about 555.
    void ALargeFrameKeepsItsMean()
    {
        constexpr int kSide = 4096;
        std::vector<int> lcPixels(size_t(kSide) * kSide, 600);
        tsImageData lsHeader{};
        lsHeader.Rows = lsHeader.ActiveRows = kSide;
        lsHeader.Cols = lsHeader.ActiveCols = kSide;
        double lrMean = 0;
        QVERIFY(WindowMean(lsHeader, lcPixels.data(), lcPixels.size(), lrMean));
        QCOMPARE(lrMean, 600.0);
    }

    void SetWritesChannelZeroWithFlagOne()
    {
        tcSubstrateRig lcRig;
        lcRig.Control<QSpinBox>("sbSubstrateSetting")->setValue(2345);
        lcRig.Control<QAbstractButton>("pbSet")->click();
        QCOMPARE(lcRig.CameraDac(1), 2345);
        const std::vector<tsSimReceivedFrame> lcFrames = lcRig.Camera().ReceivedFrames();
        const auto lcWrite = std::find_if(lcFrames.begin(), lcFrames.end(),
                                          [](const tsSimReceivedFrame& arFrame) { return arFrame.MsgId == kSimWriteDac; });
        QVERIFY(lcWrite != lcFrames.end());
        QCOMPARE(int(lcWrite->Payload.at(2)), 0); // channel
        QCOMPARE(int(lcWrite->Payload.at(3)), 1); // flag
        QVERIFY(lcRig.mHost.LogLines().contains(
            "tcSubstrateConfigWidget::onSetPressed:Calling VXEngineeringCommand(ENGCMD_SETDAC) : 0"));
    }

    void NoCameraSetsAndStartsNothing()
    {
        tcFactoryRig lcRig(false);
        tcSubstrateConfigWidget& lrPage = *lcRig.mpDock->SubstratePage();
        lrPage.findChild<QAbstractButton*>("pbSet")->click();
        lrPage.findChild<QAbstractButton*>("pbStart")->click();
        QVERIFY(!lrPage.Searching());
        QCOMPARE(lcRig.mHost.LogLines(), QStringList());
    }

private:
    static const std::vector<tsSearchCase>& Cases()
    {
        static const std::vector<tsSearchCase> kCases = {
            {"maximum passed", 1000, 500, 4095, 600, {1000, 1500, 2000, 2500, 3000, 3500, 4000},
             "Unable to reach Dark Current goal of 600.\nLast mean = 1000, DAC = 4000"},
            {"level falls below the goal", 1000, 500, 4095, 1600, {1000, 1500, 2000, 2500, 3000}, nullptr},
            {"mean equal to the goal steps on", 1000, 500, 4095, 2000, {1000, 1500, 2000, 2500}, nullptr},
            {"minimum 4000 tries only 4000", 4000, 500, 4095, 600, {4000},
             "Unable to reach Dark Current goal of 600.\nLast mean = 1000, DAC = 4000"},
        };
        return kCases;
    }
};

QTEST_MAIN(tcSubstrateSearchTest)
#include "substrate_search_test.moc"
