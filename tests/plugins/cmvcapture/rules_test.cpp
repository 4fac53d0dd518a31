// The CMV sensor rules without a camera: the exposure request (whole ms or µs), the column
// alignment of the region check, the exposure-2 scaling and the register map by model name.
#include "CmvSensorRules.h"
#include "ExposureRequest.h"

#include <QtTest>

#include <cstring>

namespace
{
// Value-initialises the record so every byte after a short name is zero; strncpy copies at most
// the field's size, so a name that long is left with no NUL in the field.
TVXCameraHardware Model(const char* acName)
{
    TVXCameraHardware lsHardware{};
    std::strncpy(lsHardware.ModelNumber, acName, sizeof lsHardware.ModelNumber);
    return lsHardware;
}
} // namespace

class tcCmvRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an exposure in ms, whether it should go as µs and the value sent. A fraction
    // goes as µs only while the µs count fits an int: 2147483.647 ms gives 2147483647 µs, while
    // 3000000.5 ms would need 3000000500 µs and so goes as 3000000 whole ms. 1.001 ms must give
    // 1001 µs, so the conversion rounds rather than truncates.
    void ExposureGoesAsWholeMsOrMicroseconds_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<bool>("micro");
        QTest::addColumn<int>("value");
        QTest::newRow("whole ms") << 20.0 << false << 20;
        QTest::newRow("half ms") << 20.5 << true << 20500;
        QTest::newRow("rounded, not truncated") << 1.001 << true << 1001;
        QTest::newRow("fraction too long for µs") << 3000000.5 << false << 3000000;
        QTest::newRow("largest fraction that fits") << 2147483.647 << true << 2147483647;
        QTest::newRow("zero") << 0.0 << false << 0;
        QTest::newRow("largest box value") << 24000000.0 << false << 24000000;
    }
    void ExposureGoesAsWholeMsOrMicroseconds()
    {
        QFETCH(double, ms);
        QFETCH(bool, micro);
        QFETCH(int, value);
        // Both fields are checked, so a whole-ms row also proves the µs flag stays false.
        const tsExposureRequest lsRequest = ExposureRequestFor(ms);
        QCOMPARE(lsRequest.Microseconds, micro);
        QCOMPARE(lsRequest.Value, value);
    }

    // Each row gives a model name, the requested start column, width and row count, and the start
    // and width expected back. For example CMV4000 start 5 width 1000 over 100 rows comes back as
    // start 0 width 992, and a width of 15 comes back as 0.
    void ColumnsAlignToTheSensor_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("alignedCol");
        QTest::addColumn<int>("alignedWidth");
        QTest::newRow("column 5, width 1000, 100 rows") << "CMV4000" << 5 << 1000 << 100 << 0 << 992;
        QTest::newRow("bands of 1, 2, 2 rows, width 48") << "CMV2000" << 0 << 48 << 5 << 0 << 0;
        QTest::newRow("CMV300 width 101, one row") << "CMV300" << 0 << 101 << 1 << 0 << 64;
        QTest::newRow("cmv300 in lower case, step 2") << "cmv300-x" << 3 << 128 << 4 << 2 << 128;
        QTest::newRow("already aligned") << "CMV8000" << 1280 << 800 << 600 << 1280 << 800;
        QTest::newRow("width below the step") << "CMV4000" << 0 << 15 << 64 << 0 << 0;
    }
    void ColumnsAlignToTheSensor()
    {
        QFETCH(QString, model);
        QFETCH(int, startCol);
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(int, alignedCol);
        QFETCH(int, alignedWidth);
        // The model is converted to Latin-1 bytes to fill the fixed ModelNumber field the rules
        // read.
        const tsCmvColumns lsColumns =
            AlignCmvColumns(startCol, width, rows, CmvRulesFor(Model(model.toLatin1().constData())));
        QCOMPARE(lsColumns.StartCol, alignedCol);
        QCOMPARE(lsColumns.Width, alignedWidth);
    }

    // Exposure 2 in units is units1 * ms2 / ms1, truncated: 1000 * 1.0 / 3.0 gives 333. An
    // exposure 1 of 0 ms yields no value, and 0xFFFFFF * 2.0 / 1.0 comes back capped at 0xFFFFFF.
    void Exposure2ScalesByExposure1sUnits_data()
    {
        QTest::addColumn<uint>("units1");
        QTest::addColumn<double>("ms1");
        QTest::addColumn<double>("ms2");
        QTest::addColumn<bool>("written");
        QTest::addColumn<uint>("units2");
        QTest::newRow("1000 units at 10 ms, 2.5 ms") << 1000u << 10.0 << 2.5 << true << 250u;
        QTest::newRow("truncated") << 1000u << 3.0 << 1.0 << true << 333u;
        QTest::newRow("exposure 1 at 0 ms") << 1000u << 0.0 << 2.5 << false << 0u;
        QTest::newRow("beyond 24 bits") << 0xFFFFFFu << 1.0 << 2.0 << true << 0xFFFFFFu;
    }
    void Exposure2ScalesByExposure1sUnits()
    {
        QFETCH(uint, units1);
        QFETCH(double, ms1);
        QFETCH(double, ms2);
        QFETCH(bool, written);
        QFETCH(uint, units2);
        const std::optional<uint32_t> lnUnits = CmvExposure2Units(units1, ms1, ms2);
        QCOMPARE(lnUnits.has_value(), written);
        // The value is only dereferenced when one is expected, since an empty optional cannot be
        // read.
        if (written) QCOMPARE(*lnUnits, uint32_t(units2));
    }

    void RegistersAndSpecialModelsByName()
    {
        // Only the exact name "CMV300" gets the 41/42/45 map; "Cmv300" falls to the 40/41/44 map,
        // so this match is case-sensitive.
        const tsCmvSensorRules lsCmv300 = CmvRulesFor(Model("CMV300"));
        QCOMPARE(lsCmv300.HdrRegister, 41);
        QCOMPARE(lsCmv300.Exposure1Register, 42);
        QCOMPARE(lsCmv300.Exposure2Register, 45);
        const tsCmvSensorRules lsOther = CmvRulesFor(Model("Cmv300"));
        QCOMPARE(lsOther.HdrRegister, 40);
        QCOMPARE(lsOther.Exposure1Register, 41);
        QCOMPARE(lsOther.Exposure2Register, 44);
        // IsCmv8000 accepts a suffix and lower case. IsCmv800 accepts "CMV8000" but not the
        // shorter "CMV80", so it tests a prefix.
        QVERIFY(IsCmv8000(Model("CMV8000-MONO")));
        QVERIFY(IsCmv8000(Model("cmv8000")));
        QVERIFY(!IsCmv8000(Model("CMV800")));
        QVERIFY(IsCmv800(Model("CMV8000")));
        QVERIFY(!IsCmv800(Model("CMV80")));
        // A name that fills its field without a NUL is compared over its own bytes only.
        TVXCameraHardware lsFull{};
        // Filling every byte with 'C' leaves no terminator, so the check must stay within the
        // field's size.
        std::memset(lsFull.ModelNumber, 'C', sizeof lsFull.ModelNumber);
        QVERIFY(!IsCmv800(lsFull));
    }
};

// No application object is created, as these checks touch no widgets.
QTEST_APPLESS_MAIN(tcCmvRulesTest)
#include "rules_test.moc"
