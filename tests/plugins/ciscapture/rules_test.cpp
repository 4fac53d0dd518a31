// The CIS area rule and the binning factors without a camera.
#include "AreaReadoutSettings.h"
#include "CisAreaRule.h"

#include <QtTest>

// Lets teCisArea serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(teCisArea)

class tcCisRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void TheAreaRule_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<teCisArea>("result");
        // 128 * 256 * 2 = 65536 bytes.
        QTest::newRow("128 x 256: 64 KiB, small") << qint64(128) << qint64(256) << teCisArea::Small;
        // 64 * 1024 * 2 = 131072 bytes, which is four blocks of 32768.
        QTest::newRow("64 x 1024: blocks of 32 KiB") << qint64(64) << qint64(1024) << teCisArea::Blocks;
        QTest::newRow("100 x 1000: blocks, width not by 64")
            << qint64(100) << qint64(1000) << teCisArea::Refused;
        // 3 * 3 * 2 = 18 bytes, which is not divisible by 4.
        QTest::newRow("3 x 3: bytes not by 4") << qint64(3) << qint64(3) << teCisArea::Refused;
        QTest::newRow("no block length divides") << qint64(64) << qint64(65537) << teCisArea::Refused;
        // 65536 x 65536 x 2 bytes overflow an int; counted in 64 bits they split into 32 KiB blocks.
        QTest::newRow("a sensor beyond int bytes") << qint64(65536) << qint64(65536) << teCisArea::Blocks;
    }
    void TheAreaRule()
    {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(teCisArea, result);
        // Width and height go in as 64-bit values.
        QCOMPARE(CheckCisArea(width, height), result);
    }

    void BinFactorsByEntry()
    {
        // Entry i of a binning box stands for factor 2 to the power of i.
        const int lnFactors[] = {1, 2, 4, 8};
        for (int i = 0; i < 4; ++i)
        {
            QCOMPARE(tcAreaReadoutSettings::BinFactor(i), lnFactors[i]);
            QCOMPARE(tcAreaReadoutSettings::BinEntry(lnFactors[i]), i);
        }
        // 3 is not a power of two in the list, so no entry takes it.
        QCOMPARE(tcAreaReadoutSettings::BinEntry(3), -1);
        // There are only four entries, so entry 4 has no factor.
        QCOMPARE(tcAreaReadoutSettings::BinFactor(4), -1);
    }
};

QTEST_MAIN(tcCisRulesTest)
#include "rules_test.moc"
