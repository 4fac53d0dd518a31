// The CIS readout page with the real camera library against the simulated camera on loopback: what
// it reads on a handle change (area, binning) and sends back, the start row dragging the end row,
// and the binning boxes: the factors sent, a factor without an entry, and an unreadable binning.
#include "AreaReadoutSettings.h"
#include "CisTestConstants.h"
#include "SimMsgIds.h"
#include "SimDockRig.h"
#include "vxcamlib3.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint16_t kShortSensorRows = 256;

// The requests the page makes; the others are left out.
const QList<uint32_t> kcPageRequests = {kSimGetHardwareInfo, kSimSetCcdArea, kSimGetSimpleBinning,
                                        kSimSetSimpleBinning, kSimSetExposure};
} // namespace

class tcCisPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tcSimCameraRig> mpCamera;
    std::unique_ptr<tcAreaReadoutSettings> mpPage;
    QStringList mcLog;

    // A camera whose kept area is rows 10.. of 100 rows, all columns, with the binning given.
    void Start(int anVertical, int anHorizontal, uint16_t anCols = kSensorCols)
    {
        const auto lfBinning = [&](tsSimState& arState)
        {
            arState.SimpleBinning.A = anVertical;
            arState.SimpleBinning.B = anHorizontal;
        };
        mpCamera = std::make_unique<tcSimCameraRig>(
            "Rook7340", kShortSensorRows, anCols, [&](tcSimCamera& arCamera) { arCamera.UpdateState(lfBinning); });
        QVERIFY(mpCamera->mnHandle >= 0);
        QCOMPARE(VXSetCCDArea(mpCamera->mnHandle, 10, 0, 100, anCols), int(VXRC_OK));
        mpPage = std::make_unique<tcAreaReadoutSettings>();
        connect(mpPage.get(), &tcAreaReadoutSettings::LogInfo, this,
                [this](QString& arText) { mcLog << arText; });
        mpPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpPage.get()));
        ClearRequests();
    }
    void ClearRequests()
    {
        mpCamera->ClearReceived();
        mcLog.clear();
    }
    QStringList Requests() { return mpCamera->RequestLines(kcPageRequests); }
    template <typename tWidget> tWidget* Child(const char* acName) const
    {
        tWidget* lpChild = mpPage->findChild<tWidget*>(QString::fromLatin1(acName));
        if (!lpChild) qFatal("no child %s", acName);
        return lpChild;
    }

private slots:
    void cleanup()
    {
        mpPage.reset();
        mpCamera.reset();
        mcLog.clear();
    }

    void AHandleChangeReadsAreaAndBinning()
    {
        Start(2, 4);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        QCOMPARE(Child<QSpinBox>("startRow")->value(), 10);
        QCOMPARE(Child<QSpinBox>("endRow")->value(), 109);
        QCOMPARE(Child<QSpinBox>("endCol")->value(), int(kSensorCols) - 1);
        QCOMPARE(Child<QComboBox>("VerticalBinCB")->currentIndex(), 1);
        QCOMPARE(Child<QComboBox>("HorizontalBinCB")->currentIndex(), 2);
        const QStringList lcRequests = Requests();
        QCOMPARE(lcRequests.first(), QStringLiteral("GetHardwareInfo"));
        // Restoring the area sends it back as each box moves; the last one is the camera's own.
        QCOMPARE(lcRequests.filter("SetCcdArea").last(), QStringLiteral("SetCcdArea 10,0,100,1024"));
        QVERIFY(lcRequests.contains("SetExposure 20"));
        QVERIFY(lcRequests.contains("GetSimpleBinning"));
        // From the no-camera state the boxes were still disabled while restored: nothing sent.
        QVERIFY(lcRequests.filter("SetSimpleBinning").isEmpty());
        QCOMPARE(mcLog.first(), QStringLiteral("Calling VXGetCameraHardwareInfo() : 0"));
        QVERIFY(mcLog.contains("Calling VXGetCCDArea() : 0"));
        QVERIFY(Child<QComboBox>("HorizontalBinCB")->isEnabled());

        mpPage->onCameraHandleChanged(-1);
        QVERIFY(!Child<QSpinBox>("startRow")->isEnabled());
        QVERIFY(!Child<QComboBox>("VerticalBinCB")->isEnabled());
    }

    // On a sensor narrower than the end column's default, limiting the boxes sends nothing: the
    // first area sent follows the area read, and the camera keeps its own area.
    void ANarrowSensorKeepsTheCameraArea()
    {
        constexpr uint16_t kNarrowCols = 40;
        Start(1, 1, kNarrowCols);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        const int lnRead = int(mcLog.indexOf(QStringLiteral("Calling VXGetCCDArea() : 0")));
        QVERIFY(lnRead >= 0);
        for (int lnLine = 0; lnLine < lnRead; ++lnLine)
            QVERIFY2(!mcLog[lnLine].startsWith(QLatin1String("Calling VXSetCCDArea")),
                     qPrintable(mcLog[lnLine]));
        QCOMPARE(Requests().filter("SetCcdArea").last(), QStringLiteral("SetCcdArea 10,0,100,40"));
    }

    void TheStartRowDragsTheEndRow()
    {
        Start(1, 1);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        ClearRequests();
        Child<QSpinBox>("startRow")->setValue(150);
        QCOMPARE(Child<QSpinBox>("endRow")->value(), 150);
        QCOMPARE(Requests().filter("SetCcdArea").last(), QStringLiteral("SetCcdArea 150,0,1,1024"));
        Child<QSpinBox>("startRow")->setValue(20);
        QCOMPARE(Child<QSpinBox>("endRow")->value(), 150);
        QCOMPARE(mpPage->AreaSize(), QSize(1024, 131));
    }

    void BinningBoxesSendTheirFactors()
    {
        Start(1, 1);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        Child<QComboBox>("VerticalBinCB")->setCurrentIndex(1);
        ClearRequests();
        Child<QComboBox>("HorizontalBinCB")->setCurrentIndex(2);
        QCOMPARE(Requests(), QStringList{"SetSimpleBinning 2,4"});
        QCOMPARE(mcLog, QStringList{"Calling VXSetSimpleBinning(2, 4, 1, 1) : 0"});
    }

    void AVerticalThreeLeavesItsBox()
    {
        Start(1, 1);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        Child<QComboBox>("VerticalBinCB")->setCurrentIndex(3);
        mpCamera->Camera().UpdateState([](tsSimState& arState) { arState.SimpleBinning.A = 3; });
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        QCOMPARE(Child<QComboBox>("VerticalBinCB")->currentIndex(), 3);
    }

    void AnUnreadableBinningDisablesBothAtX1()
    {
        Start(4, 8);
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        QCOMPARE(Child<QComboBox>("HorizontalBinCB")->currentIndex(), 3);
        mpCamera->Camera().AddReplyFault({teSimReplyFault::Resize, kSimGetSimpleBinning, 1, 0});
        ClearRequests();
        mpPage->onCameraHandleChanged(mpCamera->mnHandle);
        QVERIFY(!Child<QComboBox>("HorizontalBinCB")->isEnabled());
        QVERIFY(!Child<QComboBox>("VerticalBinCB")->isEnabled());
        QCOMPARE(Child<QComboBox>("HorizontalBinCB")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>("VerticalBinCB")->currentIndex(), 0);
        QVERIFY(Requests().filter("SetSimpleBinning").isEmpty());
        QVERIFY(Child<QSpinBox>("startRow")->isEnabled());
    }
};

QTEST_MAIN(tcCisPageTest)
#include "page_test.moc"
