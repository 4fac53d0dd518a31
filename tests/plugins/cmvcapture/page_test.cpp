// The CMV readout page with the real camera library against the simulated camera on loopback: what
// it reads on a handle change, how the camera's regions show, the region check and programming
// (alignment, refusals, the limits of later bands), the exposure as whole ms or µs, and exposure 2
// and the HDR bit in the sensor's registers, also when a register read fails.
#include "AreaReadoutSettings.h"
#include "ScriptedPrompt.h"
#include "SimDockRig.h"
#include "SimMsgIds.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint16_t kSensorRows = 100;
constexpr uint16_t kSensorCols = 1024;

// The requests the page makes; the others are left out.
const QList<uint32_t> kcPageRequests = {kSimGetHardwareInfo, kSimGetAreaEx,   kSimSetAreaEx,
                                        kSimSetCcdArea,      kSimSetExposure, kSimSetExposureEx,
                                        kSimRead32Data,      kSimWrite32Data};

QStringList Matching(const QStringList& acLines, const QString& acStart)
{
    QStringList lcFound;
    for (const QString& lcLine : acLines)
        if (lcLine.startsWith(acStart)) lcFound << lcLine;
    return lcFound;
}
} // namespace

// The dock as the page sees it: the parent whose CameraHandleChanged(int) it follows.
class tcCmvPageDock : public QWidget
{
    Q_OBJECT

public:
    tcCmvPageDock()
    {
        mpPage = new tcAreaReadoutSettings(this);
        (new QVBoxLayout(this))->addWidget(mpPage);
        connect(mpPage, &tcAreaReadoutSettings::LogInfo, this, [this](QString& arText) { Log << arText; });
    }
    tcAreaReadoutSettings* mpPage;
    QStringList Log;

signals:
    void CameraHandleChanged(int anHandle);
};

class tcCmvPageTest : public QObject
{
    Q_OBJECT

private:
    tcScriptedPrompt mPrompt;
    std::unique_ptr<tcSimCameraRig> mpCamera;
    std::unique_ptr<tcCmvPageDock> mpDock;

    // A camera of the model whose regions are anRegions bands of anBandRows rows from row 0 (one
    // region: the whole sensor); the page shown, not yet told. The simulated CMV sensor holds the
    // exposure it was sent in its exposure-1 registers, 100 units per ms.
    void Start(const char* acModel, int anRegions = 1, int anBandRows = 0, uint16_t anCols = kSensorCols,
               uint16_t anRows = kSensorRows)
    {
        mpCamera = std::make_unique<tcSimCameraRig>(
            acModel, anRows, anCols,
            [&](tcSimCamera& arCamera)
            {
                arCamera.UpdateState(
                    [&](tsSimState& arState)
                    {
                        arState.Region.Count = static_cast<uint8_t>(anRegions);
                        for (int i = 0; i < anRegions; ++i)
                        {
                            arState.Region.StartRows[i] = anRegions == 1 ? 0 : i * anBandRows;
                            arState.Region.StartCols[i] = 0;
                            arState.Region.Rows[i] = anRegions == 1 ? anRows : anBandRows;
                            arState.Region.Cols[i] = anCols;
                        }
                    });
            });
        QVERIFY(mpCamera->mnHandle >= 0);
        mpDock = std::make_unique<tcCmvPageDock>();
        mpDock->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpDock.get()));
        ClearRequests();
    }
    void Connect() { emit mpDock->CameraHandleChanged(mpCamera->mnHandle); }
    void Sync() { mpCamera->Sync(); }
    void ClearRequests()
    {
        mpCamera->ClearReceived();
        mpDock->Log.clear();
        mPrompt.ClearRecords();
    }
    QStringList Requests() { return mpCamera->RequestLines(kcPageRequests); }
    template <typename tWidget> tWidget* Child(const char* acName) const
    {
        tWidget* lpChild = mpDock->mpPage->findChild<tWidget*>(QString::fromLatin1(acName));
        if (!lpChild) qFatal("no child %s", acName);
        return lpChild;
    }
    void SetValue(const char* acName, int anValue) const { Child<QSpinBox>(acName)->setValue(anValue); }
    uint32_t Register(uint32_t anAddress) const
    {
        const tsSimState lsState = mpCamera->Camera().State();
        const auto lpFound = lsState.Registers.find(anAddress);
        return lpFound == lsState.Registers.end() ? 0 : lpFound->second;
    }
    // Multi-ROI with anCount bands, each given as {start row, height} on region 0's columns.
    void SetBands(const QVector<QPair<int, int>>& acBands)
    {
        Child<QRadioButton>("multiROIRB")->click();
        SetValue("numROISB", acBands.size());
        for (int i = 0; i < acBands.size(); ++i)
        {
            Child<QComboBox>("regionComboBox")->setCurrentIndex(i);
            SetValue("startY", acBands[i].first);
            SetValue("height", acBands[i].second);
        }
        Child<QComboBox>("regionComboBox")->setCurrentIndex(0);
    }

private slots:
    void cleanup()
    {
        mpDock.reset();
        mpCamera.reset();
        mPrompt.ClearRecords();
    }

    void AHandleChangeReadsTheCameraAndSetsItsTiming()
    {
        Start("CMV4000");
        Connect();
        const QStringList lcRequests = Requests();
        QCOMPARE(lcRequests.mid(0, 3), (QStringList{"GetHardwareInfo", "GetAreaEx", "SetExposure 20"}));
        // HDR off: exposure 2 written from the HDR step (20 ms at the 2000 units the camera holds for
        // 20 ms: 208 + 7 x 256), then the HDR bit cleared.
        QCOMPARE(lcRequests.mid(3), (QStringList{"Read 40", "Read 41", "Read 42", "Read 43", "Write 44 208",
                                                 "Write 45 7", "Write 46 0", "Write 40 0"}));
        QCOMPARE(mpDock->Log.mid(0, 2),
                 (QStringList{"Calling VXGetCameraHardwareInfo() : 0", "Calling getCameraROIState() : 0"}));
        QVERIFY(mpDock->Log.contains("Calling VXSetExposure(20) : 0"));
        // One region in the camera: Single ROI, with 2 waiting in the region count.
        QVERIFY(Child<QRadioButton>("singleROIRB")->isChecked());
        QCOMPARE(Child<QSpinBox>("numROISB")->value(), 2);
        QVERIFY(!Child<QSpinBox>("numROISB")->isEnabled());
        QVERIFY(Child<QSpinBox>("startY")->isEnabled());
        QVERIFY(mpDock->mpPage->CameraHoldsSingleRegion());
        QCOMPARE(Child<QSpinBox>("height")->value(), int(kSensorRows));
        QCOMPARE(Child<QSpinBox>("width")->value(), int(kSensorCols));

        emit mpDock->CameraHandleChanged(-1);
        QVERIFY(!Child<QSpinBox>("startY")->isEnabled());
        QVERIFY(!Child<QDoubleSpinBox>("exposureSpinBox")->isEnabled());
    }

    void TheCamerasBandsShowAsMultiRoi()
    {
        Start("CMV4000", 3, 10);
        Connect();
        QVERIFY(Child<QRadioButton>("multiROIRB")->isChecked());
        QCOMPARE(Child<QSpinBox>("numROISB")->value(), 3);
        QCOMPARE(Child<QComboBox>("regionComboBox")->count(), 3);
        QCOMPARE(Child<QComboBox>("regionComboBox")->itemText(2), QStringLiteral("Region 3"));
        const tcAreaReadoutSettings::tsRegion lsBand = mpDock->mpPage->Region(2);
        QCOMPARE(lsBand.StartRow, 20);
        QCOMPARE(lsBand.EndRow, 29);
        QCOMPARE(lsBand.EndCol, int(kSensorCols) - 1);
    }

    void AFailedRegionReadLeavesTheControls()
    {
        Start("CMV4000");
        mpCamera->Camera().AddReplyFault({teSimReplyFault::Resize, kSimGetAreaEx, 1, 0});
        Connect();
        QVERIFY(mpDock->Log.size() >= 2);
        QVERIFY(mpDock->Log.at(1).startsWith("Calling getCameraROIState() : -"));
        // Exposure, HDR and enabling are skipped.
        QVERIFY(Matching(Requests(), "SetExposure").isEmpty());
        QVERIFY(!Child<QSpinBox>("startY")->isEnabled());
    }

    void TheRegionCheckAlignsOrRefuses_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("width");
        QTest::addColumn<QVector<int>>("bands"); // start row, height, ...; empty: region 0 whole rows
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("alignedCol");
        QTest::addColumn<int>("alignedWidth");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("firstHeight"); // band 1's height set again at the end; 0: left
        QTest::newRow("column 5, width 1000")
            << "CMV4000" << 5 << 1000 << QVector<int>{} << 0 << 0 << 992 << "" << 0;
        QTest::newRow("bands of 1, 2, 2 rows at width 48")
            << "CMV4000" << 0 << 48 << QVector<int>{0, 1, 1, 2, 3, 2} << -1 << 0 << 48
            << "Requested Area is Too Small" << 0;
        QTest::newRow("CMV300 width 101, one row")
            << "CMV300" << 0 << 101 << QVector<int>{0, 1} << 0 << 0 << 64 << "" << 0;
        // Band 2 fills the sensor to its last row: band 3 can only start past it.
        QTest::newRow("a band past the last row")
            << "CMV4000" << 0 << 64 << QVector<int>{0, 4, 4, 96, 99, 1} << -1 << 0 << 64
            << "Requested Area is Outside the Sensor" << 0;
        // Band 1 grown after band 2 was placed reaches into it: the refusal names both bands.
        QTest::newRow("bands out of order")
            << "CMV4000" << 0 << 64 << QVector<int>{0, 4, 10, 4} << -1 << 0 << 64
            << "Requested Bands Must Follow Each Other Downward: Region 2 (rows 10 to 13) must start below "
               "Region 1 (rows 0 to 19)."
            << 20;
    }
    void TheRegionCheckAlignsOrRefuses()
    {
        QFETCH(QString, model);
        QFETCH(int, startCol);
        QFETCH(int, width);
        QFETCH(QVector<int>, bands);
        QFETCH(int, result);
        QFETCH(int, alignedCol);
        QFETCH(int, alignedWidth);
        QFETCH(QString, refusal);
        QFETCH(int, firstHeight);
        Start(model.toLatin1().constData());
        Connect();
        SetValue("startX", startCol);
        SetValue("width", width);
        QVector<QPair<int, int>> lcBands;
        for (int i = 0; i + 1 < bands.size(); i += 2)
            lcBands.append({bands[i], bands[i + 1]});
        if (lcBands.size() == 1)
        {
            SetValue("startY", lcBands[0].first);
            SetValue("height", lcBands[0].second);
        }
        else if (!lcBands.isEmpty())
            SetBands(lcBands);
        if (firstHeight > 0) SetValue("height", firstHeight);
        ClearRequests();

        QCOMPARE(mpDock->mpPage->programROI(), result);
        const QStringList lcRequests = Requests();
        if (result == 0)
        {
            QCOMPARE(mPrompt.Count(tcScriptedPrompt::eWarning), 0);
            QCOMPARE(mpDock->mpPage->Region(0).StartCol, alignedCol);
            QCOMPARE(mpDock->mpPage->Region(0).EndCol - alignedCol + 1, alignedWidth);
            QCOMPARE(Child<QSpinBox>("width")->value(), alignedWidth);
            // The camera held one region already: only the area goes out.
            const tcAreaReadoutSettings::tsRegion lsRegion = mpDock->mpPage->Region(0);
            QCOMPARE(Matching(lcRequests, "SetCcdArea"),
                     QStringList{QStringLiteral("SetCcdArea %1,%2,%3,%4")
                                     .arg(lsRegion.StartRow)
                                     .arg(alignedCol)
                                     .arg(lsRegion.EndRow - lsRegion.StartRow + 1)
                                     .arg(alignedWidth)});
        }
        else
        {
            // The headline as the box's text, the reason as its informative text.
            const QList<tcScriptedPrompt::tsPrompt> lcBoxes = mPrompt.Prompts(tcScriptedPrompt::eWarning);
            QCOMPARE(lcBoxes.size(), 1);
            QCOMPARE(lcBoxes[0].Text, QStringLiteral("Bad Area Parameters Requested"));
            QCOMPARE(lcBoxes[0].Detail, refusal);
            QVERIFY(Matching(lcRequests, "SetAreaEx").isEmpty());
            QVERIFY(Matching(lcRequests, "SetCcdArea").isEmpty());
        }
    }

    void BandsAreProgrammedOnRegionZerosColumns()
    {
        Start("CMV4000");
        Connect();
        SetValue("startX", 64);
        SetValue("width", 128);
        SetBands({{2, 4}, {10, 4}, {30, 8}});
        // A later band starts below the one before it.
        Child<QComboBox>("regionComboBox")->setCurrentIndex(1);
        QCOMPARE(Child<QSpinBox>("startY")->minimum(), 6);
        QVERIFY(!Child<QSpinBox>("startX")->isEnabled());
        Child<QComboBox>("regionComboBox")->setCurrentIndex(0);
        QCOMPARE(Child<QSpinBox>("startY")->minimum(), 0);
        QCOMPARE(Child<QSpinBox>("startY")->maximum(), int(kSensorRows) - 1);

        QCOMPARE(mpDock->mpPage->programROI(), 0);
        Sync();
        const tsSimRegionBlock lsRegion = mpCamera->Camera().State().Region;
        QCOMPARE(int(lsRegion.Count), 3);
        const int lnStarts[] = {2, 10, 30};
        const int lnHeights[] = {4, 4, 8};
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(lsRegion.StartRows[i], lnStarts[i]);
            QCOMPARE(lsRegion.Rows[i], lnHeights[i]);
            QCOMPARE(lsRegion.StartCols[i], 64);
            QCOMPARE(lsRegion.Cols[i], 128);
        }
        QVERIFY(!mpDock->mpPage->CameraHoldsSingleRegion());

        // Back to one region: the camera is told the one region, then the area.
        Child<QRadioButton>("singleROIRB")->click();
        ClearRequests();
        QCOMPARE(mpDock->mpPage->programROI(), 0);
        QCOMPARE(Requests(), (QStringList{"SetAreaEx 1", "SetCcdArea 2,64,4,128"}));
    }

    void ExposureGoesAsWholeMsOrMicroseconds_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("log");
        QTest::newRow("20") << 20.0 << "SetExposure 20"
                            << "Calling VXSetExposure(20) : 0";
        QTest::newRow("20.5") << 20.5 << "SetExposureEx 20500"
                              << "Calling VXSetExposure(20.5) : 0";
        QTest::newRow("1.001") << 1.001 << "SetExposureEx 1001"
                               << "Calling VXSetExposure(1.001) : 0";
        QTest::newRow("3000000.5") << 3000000.5 << "SetExposure 3000000"
                                   << "Calling VXSetExposure(3e+06) : 0";
    }
    void ExposureGoesAsWholeMsOrMicroseconds()
    {
        QFETCH(double, ms);
        QFETCH(QString, request);
        QFETCH(QString, log);
        Start("CMV4000");
        Connect();
        Child<QDoubleSpinBox>("exposureSpinBox")->setValue(1.5);
        ClearRequests();
        Child<QDoubleSpinBox>("exposureSpinBox")->setValue(ms);
        QCOMPARE(Matching(Requests(), "SetExposure"), QStringList{request});
        QCOMPARE(mpDock->Log.value(0), log);
    }

    void HdrAndExposure2GoToTheRegisters()
    {
        Start("CMV4000");
        Connect();
        Child<QDoubleSpinBox>("exposureSpinBox")->setValue(10.0);
        Child<QDoubleSpinBox>("exposure2SpinBox")->setValue(2.5);
        Child<QCheckBox>("interleavedModeCB")->setChecked(true);
        Sync();
        QVERIFY(Child<QDoubleSpinBox>("exposure2SpinBox")->isEnabled());
        QCOMPARE(Register(40) & 0x2u, 0x2u);
        QCOMPARE(Register(44), 250u);
        QCOMPARE(Register(45), 0u);
        QCOMPARE(Register(46), 0u);

        Child<QCheckBox>("interleavedModeCB")->setChecked(false);
        Sync();
        QCOMPARE(Register(40) & 0x2u, 0u);
        QVERIFY(!Child<QDoubleSpinBox>("exposure2SpinBox")->isEnabled());
    }

    void Exposure2WritesNothingWithoutAScale()
    {
        Start("CMV4000");
        Connect();
        // Exposure 1 at 0 ms: no units per ms.
        Child<QDoubleSpinBox>("exposureSpinBox")->setValue(0.0);
        ClearRequests();
        Child<QDoubleSpinBox>("exposure2SpinBox")->setValue(3.0);
        QVERIFY(Matching(Requests(), "Write").isEmpty());

        // A register read that fails: neither exposure 2 nor the HDR register is written.
        Child<QDoubleSpinBox>("exposureSpinBox")->setValue(10.0);
        ClearRequests();
        mpCamera->Camera().AddReplyFault({teSimReplyFault::Resize, kSimRead32Data, 8, 0});
        Child<QCheckBox>("interleavedModeCB")->setChecked(true);
        QVERIFY(Matching(Requests(), "Write").isEmpty());
        QCOMPARE(Matching(mpDock->Log, "Calling VXEngineeringCommand(100) : ").size(), 2);
    }

    void TheCmv800GetsItsMiddleWindow()
    {
        // The window is the middle of a 3360 x 2496 sensor.
        Start("CMV8000", 1, 0, 3360, 2496);
        Connect();
        QCOMPARE(Child<QSpinBox>("startX")->value(), 1280);
        QCOMPARE(Child<QSpinBox>("startY")->value(), 948);
        QCOMPARE(Child<QSpinBox>("width")->value(), 800);
        QCOMPARE(Child<QSpinBox>("height")->value(), 600);
        const tcAreaReadoutSettings::tsRegion lsRegion = mpDock->mpPage->Region(0);
        QCOMPARE(lsRegion.EndRow, 948 + 600 - 1);
        QCOMPARE(lsRegion.EndCol, 1280 + 800 - 1);
    }
};

QTEST_MAIN(tcCmvPageTest)
#include "page_test.moc"
