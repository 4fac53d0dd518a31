// The network page's address texts: dotted quads read strictly (leading zeros decimal, three parts,
// 256 and empty refused) and MAC texts with single-digit bytes.
#include "AddressText.h"

#include <QtTest>

class tcAddressTextTest : public QObject
{
    Q_OBJECT

private slots:
    void DottedQuads()
    {
        const struct
        {
            const char* Text;
            bool Valid;
            uint32_t Address;
        } kCases[] = {
            {"192.168.1.10", true, 0xC0A8010A},
            {"192.168.001.010", true, 0xC0A8010A}, // decimal, not octal
            {"0.0.0.0", true, 0},
            {"255.255.255.255", true, 0xFFFFFFFF},
            {"10. 0. 0.  1", true, 0x0A000001}, // blanks an input mask leaves
            {"1.2.3", false, 0},
            {"1.2.3.", false, 0},
            {"256.1.1.1", false, 0},
            {"1.2.3.4.5", false, 0},
            {"", false, 0},
            {"...", false, 0},
            {"1.2.3.x", false, 0},
            {"1.2.3.-4", false, 0},
            {"0001.2.3.4", false, 0},
        };
        for (const auto& lrCase : kCases)
        {
            uint32_t lnAddress = 0x12345678;
            QVERIFY2(ParseDottedQuad(lrCase.Text, lnAddress) == lrCase.Valid, lrCase.Text);
            if (lrCase.Valid)
            {
                QVERIFY2(lnAddress == lrCase.Address, lrCase.Text);
            }
            else
            {
                QVERIFY2(lnAddress == 0x12345678u, lrCase.Text); // untouched
            }
        }
        QCOMPARE(FormatDottedQuad(0xC0A8010A), std::string("192.168.1.10"));
        QCOMPARE(FormatDottedQuad(0), std::string("0.0.0.0"));
    }

    void MacTexts()
    {
        const tmMacBytes kMac = {0x00, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e};
        QCOMPARE(FormatMac(kMac), std::string("0:a:1b:2c:3d:4e"));
        tmMacBytes lcRead{};
        QVERIFY(ParseMac("0:a:1b:2c:3d:4e", lcRead));
        QVERIFY(lcRead == kMac);
        QVERIFY(ParseMac("00:0A:1B:2C:3D:4E", lcRead));
        QVERIFY(lcRead == kMac);
        QVERIFY(ParseMac("::0:a::1b:2c:3d:4e", lcRead)); // empty pieces dropped
        QVERIFY(ParseMac("zz:a:1b:2c:3d:4e", lcRead));   // a piece that is no number gives 0
        QCOMPARE(int(lcRead[0]), 0);
        QVERIFY(!ParseMac("0:a:1b:2c:3d", lcRead));      // five groups
        QVERIFY(!ParseMac("0:a:1b:2c:3d:4e:5f", lcRead)); // seven
        QVERIFY(!ParseMac(":::::", lcRead));
    }
};

QTEST_MAIN(tcAddressTextTest)
#include "address_text_test.moc"
