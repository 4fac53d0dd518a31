// The CMV register rules on their own: the sensor family by model name, the PGA read-back, the ADC
// gain word with the copy's upper bits, the 12-bit offsets both ways, and register dump lines.
#include "CmvRegisterLine.h"
#include "CmvRegisterMap.h"

#include <QtTest>

#include <cstring>

// Lets teCmvFamily be used as a QTest data column.
Q_DECLARE_METATYPE(teCmvFamily)

class tcRegisterMapTest : public QObject
{
    Q_OBJECT

private slots:
    void FamilyByModel_data()
    {
        QTest::addColumn<QByteArray>("Model");
        QTest::addColumn<bool>("Cmv300");
        // Rows show the CMV300 family being chosen by a leading "CMV300" in upper or lower case,
        // longer names included; mixed case, "CMV30", other models and an empty name are not.
        QTest::newRow("CMV300-SIM") << QByteArray("CMV300-SIM") << true;
        QTest::newRow("cmv300") << QByteArray("cmv300") << true;
        QTest::newRow("CMV300 longer") << QByteArray("CMV3000X") << true;
        QTest::newRow("mixed case") << QByteArray("Cmv300") << false;
        QTest::newRow("CMV2000") << QByteArray("CMV2000-SIM") << false;
        QTest::newRow("too short") << QByteArray("CMV30") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void FamilyByModel()
    {
        QFETCH(QByteArray, Model);
        QFETCH(bool, Cmv300);
        // The 16-byte record starts zeroed, so the unused bytes after each model, at most 11 bytes
        // here, stay NUL.
        char lcRecord[16] = {};
        std::memcpy(lcRecord, Model.constData(), size_t(Model.size()));
        QCOMPARE(CmvFamilyOf(lcRecord, int(sizeof lcRecord)) == teCmvFamily::Cmv300, Cmv300);
    }

    void PgaReadBack_data()
    {
        QTest::addColumn<teCmvFamily>("Family");
        QTest::addColumn<uint>("Code");
        QTest::addColumn<QString>("Text");
        const teCmvFamily leOther = teCmvFamily::Other;
        const teCmvFamily le300 = teCmvFamily::Cmv300;
        // For Other, codes 4 and 13 both read back as gain 4, and 15 and any unknown code read
        // back as the "1.33" entry.
        QTest::newRow("other 7") << leOther << 7u << "1";
        QTest::newRow("other 14") << leOther << 14u << "2";
        QTest::newRow("other 5") << leOther << 5u << "3";
        QTest::newRow("other 4") << leOther << 4u << "4";
        QTest::newRow("other 13") << leOther << 13u << "4";
        QTest::newRow("other 15") << leOther << 15u << "1.33";
        QTest::newRow("other unknown") << leOther << 99u << "1.33";
        // The CMV300 list has its own codes; 0x0B reads back as 1.75 and 7 as 3.5.
        QTest::newRow("CMV300 0") << le300 << 0u << "1";
        QTest::newRow("CMV300 0x0B") << le300 << 0x0Bu << "1.75";
        QTest::newRow("CMV300 7") << le300 << 7u << "3.5";
    }
    void PgaReadBack()
    {
        QFETCH(teCmvFamily, Family);
        QFETCH(uint, Code);
        QFETCH(QString, Text);
        int lnCount = 0;
        const tsCmvPgaEntry* lpList = CmvPgaList(Family, lnCount);
        const int lnIndex = CmvPgaIndexForCode(Family, Code);
        // Even an unknown code must give an index inside the family's list.
        QVERIFY(lnIndex >= 0 && lnIndex < lnCount);
        QCOMPARE(QString::fromLatin1(lpList[lnIndex].Text), Text);
    }

    void EveryListEntryReadsBackAsItself()
    {
        for (teCmvFamily leFamily : {teCmvFamily::Cmv300, teCmvFamily::Other})
        {
            int lnCount = 0;
            const tsCmvPgaEntry* lpList = CmvPgaList(leFamily, lnCount);
            // Each entry's own code must find that same entry, so no earlier entry in a list may
            // share its code.
            for (int i = 0; i < lnCount; ++i) QCOMPARE(CmvPgaIndexForCode(leFamily, lpList[i].Code), i);
        }
    }

    void AdcGainWord_data()
    {
        QTest::addColumn<teCmvFamily>("Family");
        QTest::addColumn<uint>("Copy");
        QTest::addColumn<int>("Value");
        QTest::addColumn<uint>("Word");
        // The rows show Other keeping the copy's bits above the low six and placing the value in
        // those six bits: 0xC5 with 10 gives 0xC0 + 0x0A = 0xCA.
        QTest::newRow("other, copy 0xC5, 10") << teCmvFamily::Other << 0xC5u << 10 << 0xCAu;
        QTest::newRow("other, 63") << teCmvFamily::Other << 0x40u << 63 << 0x7Fu;
        QTest::newRow("CMV300, 10") << teCmvFamily::Cmv300 << 0x45u << 10 << 0x4Au;
        // CMV300 keeps the copy's bits from 7 up, sets bit 6 and places the value below it: 0x185
        // with 10 gives 0x180 + 0x40 + 0x0A = 0x1CA.
        QTest::newRow("CMV300 keeps bits from 7 up") << teCmvFamily::Cmv300 << 0x185u << 10 << 0x1CAu;
        QTest::newRow("CMV300, 0") << teCmvFamily::Cmv300 << 0u << 0 << 0x40u;
    }
    void AdcGainWord()
    {
        QFETCH(teCmvFamily, Family);
        QFETCH(uint, Copy);
        QFETCH(int, Value);
        QFETCH(uint, Word);
        QCOMPARE(uint(CmvAdcGainWord(Family, Copy, Value)), Word);
    }

    void Offsets_data()
    {
        QTest::addColumn<int>("Offset");
        QTest::addColumn<uint>("Low");
        QTest::addColumn<uint>("High");
        // An offset is a 12-bit two's complement value split into a low byte and a high nibble: -1
        // is 0xFFF, giving FF and 0F; -2048 is 0x800; 300 is 0x12C, giving 2C and 01.
        QTest::newRow("-1") << -1 << 0xFFu << 0x0Fu;
        QTest::newRow("-2048") << -2048 << 0x00u << 0x08u;
        QTest::newRow("2047") << 2047 << 0xFFu << 0x07u;
        QTest::newRow("0") << 0 << 0u << 0u;
        QTest::newRow("300") << 300 << 0x2Cu << 0x01u;
    }
    void Offsets()
    {
        QFETCH(int, Offset);
        QFETCH(uint, Low);
        QFETCH(uint, High);
        const auto lcRegisters = CmvOffsetRegisters(Offset);
        QCOMPARE(uint(lcRegisters.first), Low);
        QCOMPARE(uint(lcRegisters.second), High);
        QCOMPARE(CmvOffsetFromRegisters(Low, High), Offset);
        // Bits above the field in the high register are not part of the offset.
        QCOMPARE(CmvOffsetFromRegisters(Low, High | 0xF0u), Offset);
    }

    void RegisterLines_data()
    {
        QTest::addColumn<QString>("Line");
        QTest::addColumn<bool>("Accepted");
        QTest::addColumn<uint>("Register");
        QTest::addColumn<uint>("Value");
        // Accepted lines hold two hex fields separated by a tab or blanks, with or without a line
        // end, and values up to ffffffff.
        QTest::newRow("as written") << "0\t1a\n" << true << 0u << 0x1Au;
        QTest::newRow("blanks for the tab") << "  7f   ff  \n" << true << 0x7Fu << 0xFFu;
        QTest::newRow("no line end") << "10\t20" << true << 0x10u << 0x20u;
        QTest::newRow("from 80000000 up") << "5\t80000000\n" << true << 5u << 0x80000000u;
        QTest::newRow("ffffffff") << "5\tffffffff\n" << true << 5u << 0xFFFFFFFFu;
        // Lines are rejected for a third field, a missing field, non-hex digits, more than 32
        // bits, or a sign.
        QTest::newRow("third field") << "1\t2\t3\n" << false << 0u << 0u;
        QTest::newRow("empty line") << "\n" << false << 0u << 0u;
        QTest::newRow("one field") << "12\n" << false << 0u << 0u;
        QTest::newRow("not hexadecimal") << "1\tzz\n" << false << 0u << 0u;
        QTest::newRow("beyond 32 bits") << "1\t100000000\n" << false << 0u << 0u;
        QTest::newRow("negative") << "1\t-5\n" << false << 0u << 0u;
    }
    void RegisterLines()
    {
        QFETCH(QString, Line);
        QFETCH(bool, Accepted);
        QFETCH(uint, Register);
        QFETCH(uint, Value);
        uint32_t lnRegister = 0;
        uint32_t lnValue = 0;
        QCOMPARE(ParseCmvRegisterLine(Line, lnRegister, lnValue), Accepted);
        // A rejected line sets no expected numbers, so only its rejection is checked.
        if (!Accepted) return;
        QCOMPARE(uint(lnRegister), Register);
        QCOMPARE(uint(lnValue), Value);
        // A line written from the parsed numbers must parse again.
        QCOMPARE(ParseCmvRegisterLine(CmvRegisterLine(lnRegister, lnValue), lnRegister, lnValue), true);
    }

    void LinesAreWrittenInLowerCaseWithoutZeros()
    {
        // Each line ends with LF, the form every saved line takes in a register file.
        QCOMPARE(CmvRegisterLine(0, 0x1A), QStringLiteral("0\t1a\n"));
        QCOMPARE(CmvRegisterLine(0x7F, 0xDEADBEEF), QStringLiteral("7f\tdeadbeef\n"));
    }
};

QTEST_MAIN(tcRegisterMapTest)
#include "register_map_test.moc"
