// The CMV calibration plugin in the viewer's main window against simulated CMV300 and CMV2000
// cameras on loopback: connecting refreshes the dock, its gain and offset fields reach the
// sensor's registers by the camera's map, and a register file is saved and loaded back.
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
constexpr int kWaitMs = 10000; // upper bound for requests on loopback
constexpr char kDockName[] = "Calibration";
constexpr int kDumpLines = 128;

} // namespace

class tcCmvCalibrationViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void Family_data()
    {
        QTest::addColumn<QByteArray>("Model");
        QTest::addColumn<uint>("Pga");
        QTest::addColumn<uint>("Adc");
        QTest::addColumn<uint>("AdcWritten");
        QTest::addColumn<uint>("OffsetLow");
        QTest::addColumn<uint>("PgaCode"); // the fourth entry of the family's list
        QTest::addColumn<uint>("Reads");
        // CMV300: bit 6 set, bit 7 of 0xC5 kept; others: bits 6 and 7 of 0xC5 kept.
        QTest::newRow("CMV300") << QByteArray("CMV300-SIM") << 80u << 100u << 0xCAu << 97u << 3u << 6u;
        QTest::newRow("CMV2000") << QByteArray("CMV2000-SIM") << 118u << 117u << 0xCAu << 80u << 5u << 4u;
    }
    void Family()
    {
        QFETCH(QByteArray, Model);
        QFETCH(uint, Pga);
        QFETCH(uint, Adc);
        QFETCH(uint, AdcWritten);
        QFETCH(uint, OffsetLow);
        QFETCH(uint, PgaCode);
        QFETCH(uint, Reads);
        tsSimCameraConfig lsConfig;
        lsConfig.Model = Model.toStdString();
        lsConfig.Rows = 16;
        lsConfig.Cols = 16;
        tcViewerHarness lcHarness(lsConfig);
        lcHarness.Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = 0;
                arState.Registers[Adc] = 0xC5;
            });
        lcHarness.OpenWindow();
        PravixWidget* lpDock = lcHarness.FindPlugin(QLatin1String(kDockName));
        QVERIFY(lpDock);
        QCOMPARE(lpDock->metaObject()->className(), "tcCMVCalibrationDockWidget");
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));
        // The register reads of the family's map (PGA, ADC gain, two per offset), then the common
        // controls.
        QList<tsAwaitedRequest> lcAwaited;
        for (uint i = 0; i < Reads; ++i) lcAwaited << SIM_REQUEST(kSimRead32Data);
        lcAwaited << SIM_REQUEST(kSimSetGpio) << SIM_REQUEST(kSimSetGpio) << SIM_REQUEST(kSimSetGpio)
                  << SIM_REQUEST(kSimSetGpio) << SIM_REQUEST(kSimSetTrigger) << SIM_REQUEST(kSimGetMirroring)
                  << SIM_REQUEST(kSimSetTriggerMode) << SIM_REQUEST(kSimGetTriggerMode);
        const QString lcAwaitFailure = lcHarness.AwaitRequests(lcAwaited, kWaitMs);
        QVERIFY2(lcAwaitFailure.isEmpty(), qPrintable(lcAwaitFailure));
        QCOMPARE(lcHarness.Camera().ReceivedCount(kSimWrite32Data), size_t(0));
        const auto lfFind = [lpDock](const char* acName) { return lpDock->findChild<QWidget*>(QLatin1String(acName)); };

        qobject_cast<QComboBox*>(lfFind("pgaGainCB"))->setCurrentIndex(3);
        qobject_cast<QSpinBox*>(lfFind("adcGainSB"))->setValue(10);
        qobject_cast<QSpinBox*>(lfFind("topOffsetSB"))->setValue(-1);
        QTRY_COMPARE_WITH_TIMEOUT(lcHarness.Camera().ReceivedCount(kSimWrite32Data), size_t(4), kWaitMs);
        tsSimState lsState = lcHarness.Camera().State();
        QCOMPARE(lsState.Registers.at(Pga), PgaCode);
        QCOMPARE(lsState.Registers.at(Adc), AdcWritten);
        QCOMPARE(lsState.Registers.at(OffsetLow), 0xFFu);
        QCOMPARE(lsState.Registers.at(OffsetLow + 1), 0x0Fu);

        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("regs.txt"));
        lcHarness.Prompt().AnswerSaveFile(lcPath);
        qobject_cast<QAbstractButton*>(lfFind("saveRegsPB"))->click();
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        QCOMPARE(lcFile.readAll().count('\n'), kDumpLines);
        lcHarness.Camera().UpdateState([](tsSimState& arState) { arState.Registers.clear(); });
        lcHarness.Prompt().AnswerOpenFile(lcPath);
        qobject_cast<QAbstractButton*>(lfFind("loadRegsPB"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcHarness.Camera().State().Registers.size(), size_t(kDumpLines), kWaitMs);
        lsState = lcHarness.Camera().State();
        QCOMPARE(lsState.Registers.at(OffsetLow), 0xFFu);
        QCOMPARE(lcHarness.Warnings(), QStringList());
    }
};

VX_VIEWER_TEST_MAIN(tcCmvCalibrationViewerTest, {"connectdock", "cmvcorrect"}, {"Connection", "CMV Calibration"})

#include "e2e_viewer_test.moc"
