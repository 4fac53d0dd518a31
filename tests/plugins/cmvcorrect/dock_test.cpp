// The CMV calibration dock against the simulated camera: the module's dock, the refresh of each
// register map showing the sensor's gains and offsets without writing any register, the gain and
// offset fields writing their registers, peek and poke, and a camera whose record cannot be read.
#include "CmvCalibrationRig.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace
{
// Same second field as kCmv2000, differing only by model name, so the dock picks the CMV300
// register map.
const tsRigCamera kCmv300{"CMV300-SIM", 0x0103};

QStringList Texts(const QComboBox* apCombo)
{
    QStringList lcTexts;
    for (int i = 0; i < apCombo->count(); ++i) lcTexts << apCombo->itemText(i);
    return lcTexts;
}

// Pairs are applied in order, so a repeated address keeps its last value.
void SetRegisters(tcRig& arRig, std::initializer_list<std::pair<uint32_t, uint32_t>> acRegisters)
{
    arRig.Change(
        [&](tsSimState& arState)
        {
            for (const auto& lrRegister : acRegisters) arState.Registers[lrRegister.first] = lrRegister.second;
        });
}

// Reads a copy of the simulated state; an address never written reads as 0, the same as one
// written with 0.
uint32_t Register(const tcRig& arRig, uint32_t anRegister)
{
    const tsSimState lsState = arRig.State();
    const auto lpFound = lsState.Registers.find(anRegister);
    return lpFound == lsState.Registers.end() ? 0u : lpFound->second;
}
} // namespace

class tcCmvDockTest : public QObject
{
    Q_OBJECT

private slots:
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        // A negative key means the load failed, with the reason in lcError.
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("cmvcorrect")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        QCOMPARE(lpDock->objectName(), QStringLiteral("Calibration"));
        QCOMPARE(lpDock->windowTitle(), QStringLiteral("CMV Calibration"));
    }

    void RefreshOfTheOtherSensors()
    {
        tcRig lcRig(kCmv2000);
        // CMV2000 map: PGA 118, ADC gain 117, offset low byte 80 and high bits 81. 0xC5 shows as
        // ADC gain 5, and 0xFF with 0x0F makes the 12-bit 0xFFF, shown as -1.
        SetRegisters(lcRig, {{118, 14}, {117, 0xC5}, {80, 0xFF}, {81, 0x0F}});
        lcRig.Load();
        QCOMPARE(Texts(lcRig.Combo("pgaGainCB")), QStringList({"1", "1.33", "2", "3", "4"}));
        QCOMPARE(lcRig.Combo("pgaGainCB")->currentText(), QStringLiteral("2"));
        QCOMPARE(lcRig.Find<QSpinBox>("adcGainSB")->value(), 5);
        QCOMPARE(lcRig.Find<QSpinBox>("topOffsetSB")->value(), -1);
        QVERIFY(lcRig.Find<QSpinBox>("bottomOffsetSB")->isHidden());
        QVERIFY(lcRig.Find<QLabel>("boLabel")->isHidden());
        QCOMPARE(lcRig.Find<QLabel>("toLabel")->text(), QStringLiteral("Offset"));
        // Refresh only reads; no write frame may be sent.
        QCOMPARE(lcRig.SentCount(kSimWrite32Data), 0);
        // The dock's ADC gain copy carries the register's upper bits.
        lcRig.Forget();
        lcRig.Find<QSpinBox>("adcGainSB")->setValue(10);
        // 0xC0 from the refreshed 0xC5 combined with 10 gives 0xCA, and 11 gives 0xCB.
        QCOMPARE(Register(lcRig, 117), 0xCAu);
        lcRig.Find<QSpinBox>("adcGainSB")->setValue(11);
        QCOMPARE(Register(lcRig, 117), 0xCBu);
        lcRig.Combo("pgaGainCB")->setCurrentIndex(4);
        QCOMPARE(Register(lcRig, 118), 13u);
        // -2048 is 0x800 in 12 bits: low byte 0x00 to register 80 and 0x08 to register 81.
        lcRig.Find<QSpinBox>("topOffsetSB")->setValue(-2048);
        QCOMPARE(Register(lcRig, 80), 0x00u);
        QCOMPARE(Register(lcRig, 81), 0x08u);
        // An empty log means none of these writes reported a failure.
        QVERIFY(lcRig.Log().isEmpty());
    }

    void RefreshOfTheCmv300()
    {
        tcRig lcRig(kCmv300);
        // CMV300 map: PGA 80, ADC gain 100, bottom offset 59/60, top offset 97/98. 0x185 shows as
        // gain 5, 0x00 and 0x08 give 0x800 = -2048, and 0x2C with 0x01 give 0x12C = 300.
        SetRegisters(lcRig, {{80, 0x0B}, {100, 0x185}, {59, 0x00}, {60, 0x08}, {97, 0x2C}, {98, 0x01}});
        lcRig.Load();
        QCOMPARE(Texts(lcRig.Combo("pgaGainCB")), QStringList({"1", "1.25", "1.5", "1.75", "2", "2.5", "3", "3.5"}));
        QCOMPARE(lcRig.Combo("pgaGainCB")->currentText(), QStringLiteral("1.75"));
        QCOMPARE(lcRig.Find<QSpinBox>("adcGainSB")->value(), 5);
        QCOMPARE(lcRig.Find<QSpinBox>("bottomOffsetSB")->value(), -2048);
        QCOMPARE(lcRig.Find<QSpinBox>("topOffsetSB")->value(), 300);
        QVERIFY(!lcRig.Find<QSpinBox>("bottomOffsetSB")->isHidden());
        QCOMPARE(lcRig.Find<QLabel>("toLabel")->text(), QStringLiteral("Top Offset"));
        QCOMPARE(lcRig.SentCount(kSimWrite32Data), 0);
        QCOMPARE(Register(lcRig, 100), 0x185u);

        lcRig.Find<QSpinBox>("adcGainSB")->setValue(10);
        // 0x180 from 0x185, plus 0x40, plus 10 gives 0x1CA.
        QCOMPARE(Register(lcRig, 100), 0x1CAu); // bit 6 set, bits from 7 up kept
        lcRig.Combo("pgaGainCB")->setCurrentIndex(5);
        QCOMPARE(Register(lcRig, 80), 5u);
        lcRig.Forget();
        // -1 is 0xFFF, written as two frames in order: low byte 0xFF to 59, then 0x0F to 60.
        lcRig.Find<QSpinBox>("bottomOffsetSB")->setValue(-1);
        const std::vector<tsSimReceivedFrame> lcWrites = lcRig.Sent(kSimWrite32Data);
        QCOMPARE(int(lcWrites.size()), 2);
        QCOMPARE(PayloadWord(lcWrites[0], 0), 59u);
        QCOMPARE(PayloadWord(lcWrites[0], 1), 0xFFu);
        QCOMPARE(PayloadWord(lcWrites[1], 0), 60u);
        QCOMPARE(PayloadWord(lcWrites[1], 1), 0x0Fu);
    }

    void AFailedPgaReadLeavesTheRegister()
    {
        tcRig lcRig(kCmv2000);
        // PGA code 5 on this map shows as "3", the value the later refresh must leave alone.
        SetRegisters(lcRig, {{118, 5}});
        lcRig.LoadAndForget();
        QCOMPARE(lcRig.Combo("pgaGainCB")->currentText(), QStringLiteral("3"));
        // A refresh whose reads all fail (no camera under the handle) touches no field.
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        QCOMPARE(lcRig.Combo("pgaGainCB")->currentText(), QStringLiteral("3"));
        QCOMPARE(Register(lcRig, 118), 5u);
    }

    void ARecordThatCannotBeReadTouchesNoRegister()
    {
        // With no camera the field edits must log nothing. The handle change then fails at the
        // hardware info call with -3 and stops before any register command, so the PGA list stays
        // empty.
        tcRig lcRig(std::nullopt);
        lcRig.Load(); // no camera: no refresh, no record
        lcRig.Find<QSpinBox>("adcGainSB")->setValue(3);
        lcRig.Find<QSpinBox>("topOffsetSB")->setValue(7);
        QVERIFY(lcRig.Log().isEmpty());
        lcRig.mpDock->OnCameraHandleChanged(kClosedHandle);
        QVERIFY(lcRig.Log().contains("Calling VXGetCameraHardwareInfo() : -3"));
        QVERIFY(!lcRig.Log().join('\n').contains("VXEngineeringCommand"));
        QCOMPARE(lcRig.Combo("pgaGainCB")->count(), 0);
    }

    void PeekAndPoke_data()
    {
        QTest::addColumn<QString>("Address");
        QTest::addColumn<QString>("Value");
        QTest::addColumn<uint>("Register");
        QTest::addColumn<uint>("Written");
        // Address and value are bare hexadecimal: "75" is register 117, and "80000001" checks a
        // value with the top bit set.
        QTest::newRow("7f") << "7f" << "1a" << 0x7Fu << 0x1Au;
        QTest::newRow("register 117 sets the copy") << "75" << "c0" << 117u << 0xC0u;
        QTest::newRow("from 80000000 up") << "200" << "80000001" << 0x200u << 0x80000001u;
    }
    void PeekAndPoke()
    {
        QFETCH(QString, Address);
        QFETCH(QString, Value);
        QFETCH(uint, Register);
        QFETCH(uint, Written);
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.Find<QLineEdit>("mqAddrLE")->setText(Address);
        lcRig.Find<QLineEdit>("mqValueLE")->setText(Value);
        lcRig.Click("pokePB");
        // The leading :: reaches the helper, since the fetched Register shadows it here.
        QCOMPARE(::Register(lcRig, Register), Written);
        lcRig.Find<QLineEdit>("mqValueLE")->clear();
        lcRig.Click("peekPB");
        // Peek must read back the poked value into the cleared field as lower-case hex with no
        // prefix. The log shows the poke command first, then the peek.
        QCOMPARE(lcRig.Find<QLineEdit>("mqValueLE")->text(), QString::number(Written, 16));
        QCOMPARE(lcRig.Log(), QStringList({"Calling VXEngineeringCommand(101) : 0",
                                           "Calling VXEngineeringCommand(100) : 0"}));
    }

    // Poking 0xC0 into 117 must update the dock's copy, so setting gain 9 then writes 0xC9.
    void APokeOf117CarriesIntoTheAdcGain()
    {
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.Find<QLineEdit>("mqAddrLE")->setText(QStringLiteral("75"));
        lcRig.Find<QLineEdit>("mqValueLE")->setText(QStringLiteral("c0"));
        lcRig.Click("pokePB");
        lcRig.Find<QSpinBox>("adcGainSB")->setValue(9);
        QCOMPARE(Register(lcRig, 117), 0xC9u);
    }

    void NotHexadecimal_data()
    {
        QTest::addColumn<QString>("Address");
        QTest::addColumn<QString>("Value");
        QTest::newRow("address") << "xyz" << "1";
        QTest::newRow("value") << "10" << "g1";
        QTest::newRow("empty address") << "" << "1";
    }
    void NotHexadecimal()
    {
        QFETCH(QString, Address);
        QFETCH(QString, Value);
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.Find<QLineEdit>("mqAddrLE")->setText(Address);
        lcRig.Find<QLineEdit>("mqValueLE")->setText(Value);
        lcRig.Click("pokePB");
        // In the "value" row the address "10" is valid, so a peek would read and overwrite the
        // value field; it is skipped there.
        if (Address != QLatin1String("10")) lcRig.Click("peekPB");
        QVERIFY(lcRig.Log().isEmpty());
        // Neither button may send a read or write frame for bad input, and the value text must
        // stay as typed.
        QCOMPARE(lcRig.SentCount(kSimWrite32Data) + lcRig.SentCount(kSimRead32Data), 0);
        QCOMPARE(lcRig.Find<QLineEdit>("mqValueLE")->text(), Value);
    }

    void PeekWithoutACamera()
    {
        // With no camera, peek still calls the command, logs its -3 result and leaves the value
        // field unchanged.
        tcRig lcRig(std::nullopt);
        lcRig.Find<QLineEdit>("mqAddrLE")->setText(QStringLiteral("1"));
        lcRig.Find<QLineEdit>("mqValueLE")->setText(QStringLiteral("abc"));
        lcRig.Click("peekPB");
        QCOMPARE(lcRig.Log(), QStringList{"Calling VXEngineeringCommand(100) : -3"});
        QCOMPARE(lcRig.Find<QLineEdit>("mqValueLE")->text(), QStringLiteral("abc"));
    }
};

// A full application object is created, since the rig builds real widgets.
QTEST_MAIN(tcCmvDockTest)
#include "dock_test.moc"
