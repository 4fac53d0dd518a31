// The compiled timing image reader: blocks built by hand at the fields' offsets, an all-zero block,
// lookups by exact name, the empty reader, and short or odd lengths (never read past the bytes).
#include "TimingBlockOffsets.h"
#include "TimingImage.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

void PutU32(std::vector<uint8_t>& arBlock, size_t anAt, uint32_t anValue)
{
    for (int lnByte = 0; lnByte < 4; ++lnByte)
        arBlock[anAt + lnByte] = uint8_t(anValue >> (8 * lnByte));
}

void PutFloat(std::vector<uint8_t>& arBlock, size_t anAt, float arValue)
{
    uint32_t lnBits;
    std::memcpy(&lnBits, &arValue, sizeof lnBits);
    PutU32(arBlock, anAt, lnBits);
}

void PutText(std::vector<uint8_t>& arBlock, size_t anAt, const char* acText)
{
    std::memcpy(&arBlock[anAt], acText, std::strlen(acText));
}

std::vector<uint8_t> HandBuiltBlock()
{
    std::vector<uint8_t> lcBlock(kTimingImageBytes, 0);
    PutU32(lcBlock, kVersionAt, 0x0203 | (0x0011u << 16)); // version 0x0203, ID 0x0011
    PutU32(lcBlock, kProgramAt, 0xdeadbeef);
    PutU32(lcBlock, kProgramAt + 4 * (kTimingProgramWords - 1), 0x01020304);
    PutU32(lcBlock, kVerticalTimeAt, 1234);
    PutU32(lcBlock, kProgramLengthAt, 517);
    PutU32(lcBlock, kFilterSettingAt, 0x80000007); // read back as a signed integer
    PutU32(lcBlock, kNumRowsAt, 2048);
    PutU32(lcBlock, kGainCtrlAt, 255);
    PutFloat(lcBlock, kPAt, 2.5f);
    PutU32(lcBlock, kThermistorR0At, 10000);
    PutText(lcBlock, kModelNumAt, "VX-2048");
    PutText(lcBlock, kManufacturerAt, "Pravix Imaging");
    std::memset(&lcBlock[kNameAt], 'N', kNameBytes); // no zero byte in the name field
    return lcBlock;
}
} // namespace

class tcTimingImageTest : public QObject
{
    Q_OBJECT

private slots:
    void LayoutTableCoversTheBlock()
    {
        QCOMPARE(kTimingImageLayout.size(), size_t(43));
        QCOMPARE(kTimingImageLayout.back().Kind, eTimingEnd);
        // Walking the table by the reader's sizes ends at the block's last byte: a block one byte
        // short loses exactly the last field read (the name), nothing before it.
        std::vector<uint8_t> lcBlock = HandBuiltBlock();
        tcTimingImage lcImage;
        lcImage.Parse(lcBlock.data(), kTimingImageBytes - 4); // the pad is not needed
        QCOMPARE(QString::fromStdString(lcImage.Name()), QString(kNameBytes, QLatin1Char('N')));
        lcImage.Parse(lcBlock.data(), kNameAt + kNameBytes - 1);
        QCOMPARE(QString::fromStdString(lcImage.Name()), QStringLiteral("noname"));
        QCOMPARE(QString::fromStdString(lcImage.GetString("Manufacturer")), QStringLiteral("Pravix Imaging"));
    }

    void EmptyReaderAndAllZeroBlock()
    {
        tcTimingImage lcImage;
        QCOMPARE(QString::fromStdString(lcImage.Name()), QStringLiteral("noname"));
        QCOMPARE(QString::fromStdString(lcImage.GetString("ModelNum")), QStringLiteral("NOT DEFINED"));
        QCOMPARE(lcImage.GetConstant("NumRows"), -1);
        QCOMPARE(lcImage.GetConstantFloat("P"), -1.0f);

        const std::vector<uint8_t> lcZero(kTimingImageBytes, 0);
        lcImage.Parse(lcZero.data(), lcZero.size());
        QCOMPARE(QString::fromStdString(lcImage.Name()), QString());
        QCOMPARE(lcImage.Version(), uint16_t(0));
        QCOMPARE(lcImage.Id(), uint16_t(0));
        QCOMPARE(lcImage.ProgramLength(), 0u);
        for (const char* lpName : {"VerticalTime", "ReadBinLength", "FilterSetting", "GainCtrl", "ThermistorR0"})
            QCOMPARE(lcImage.GetConstant(lpName), 0);
        QCOMPARE(lcImage.GetConstantFloat("D"), 0.0f);
        QCOMPARE(QString::fromStdString(lcImage.GetString("ModelNum")), QString());
        QCOMPARE(QString::fromStdString(lcImage.GetString("Manufacturer")), QString());
    }

    void HandBuiltBlockReadsAtItsOffsets()
    {
        const std::vector<uint8_t> lcBlock = HandBuiltBlock();
        tcTimingImage lcImage;
        lcImage.Parse(lcBlock.data(), lcBlock.size());
        QCOMPARE(lcImage.Version(), uint16_t(0x0203));
        QCOMPARE(lcImage.Id(), uint16_t(0x0011));
        QCOMPARE(lcImage.Program()[0], 0xdeadbeefu);
        QCOMPARE(lcImage.Program()[kTimingProgramWords - 1], 0x01020304u);
        QCOMPARE(lcImage.ProgramLength(), 517u);
        QCOMPARE(lcImage.GetConstant("VerticalTime"), 1234);
        QCOMPARE(lcImage.GetConstant("FilterSetting"), int32_t(0x80000007));
        QCOMPARE(lcImage.GetConstant("NumRows"), 2048);
        QCOMPARE(lcImage.GetConstant("GainCtrl"), 255);
        QCOMPARE(lcImage.GetConstantFloat("P"), 2.5f);
        QCOMPARE(lcImage.GetConstant("ThermistorR0"), 10000);
        QCOMPARE(QString::fromStdString(lcImage.GetString("ModelNum")), QStringLiteral("VX-2048"));
        QCOMPARE(QString::fromStdString(lcImage.GetString("Manufacturer")), QStringLiteral("Pravix Imaging"));
        // A name filling its field without a zero stops at the field.
        QCOMPARE(QString::fromStdString(lcImage.Name()), QString(kNameBytes, QLatin1Char('N')));
    }

    void LookupsAreExactAndCaseSensitive()
    {
        const std::vector<uint8_t> lcBlock = HandBuiltBlock();
        tcTimingImage lcImage;
        lcImage.Parse(lcBlock.data(), lcBlock.size());
        QCOMPARE(lcImage.GetConstant("numrows"), -1);
        QCOMPARE(lcImage.GetConstant("NumRows "), -1);
        QCOMPARE(lcImage.GetConstant("Unknown"), -1);
        QCOMPARE(lcImage.GetConstantFloat("p"), -1.0f);
        QCOMPARE(QString::fromStdString(lcImage.GetString("modelnum")), QStringLiteral("NOT DEFINED"));
        // Labels, entries and strings are not constants.
        QCOMPARE(lcImage.GetConstant("SendRowOp"), -1);
        QCOMPARE(lcImage.GetConstant("ModelNum"), -1);
    }

    void ParseResetsWhatCameBefore()
    {
        const std::vector<uint8_t> lcBlock = HandBuiltBlock();
        tcTimingImage lcImage;
        lcImage.Parse(lcBlock.data(), lcBlock.size());
        lcImage.Parse(lcBlock.data(), 3); // only the version is whole
        QCOMPARE(lcImage.Version(), uint16_t(0x0203));
        QCOMPARE(lcImage.Id(), uint16_t(0));
        QCOMPARE(lcImage.GetConstant("NumRows"), -1);
        QCOMPARE(QString::fromStdString(lcImage.Name()), QStringLiteral("noname"));
    }

    // Every length from none to past the block, each in a buffer of exactly that size so that
    // AddressSanitizer sees any read past it.
    void ShortAndOddLengthsStayInside()
    {
        const std::vector<uint8_t> lcBlock = HandBuiltBlock();
        tcTimingImage lcImage;
        lcImage.Parse(nullptr, 0);
        QCOMPARE(QString::fromStdString(lcImage.Name()), QStringLiteral("noname"));
        for (size_t lnBytes = 0; lnBytes <= kTimingImageBytes + 3; ++lnBytes)
        {
            std::vector<uint8_t> lcExact(lnBytes);
            std::copy_n(lcBlock.begin(), std::min(lnBytes, lcBlock.size()), lcExact.begin());
            lcImage.Parse(lcExact.data(), lcExact.size());
            const bool lbConstantsWhole = lnBytes >= kFilterSettingAt + 4;
            QCOMPARE(lcImage.GetConstant("FilterSetting"), lbConstantsWhole ? int32_t(0x80000007) : -1);
        }
    }
};

QTEST_GUILESS_MAIN(tcTimingImageTest)
#include "timing_image_test.moc"
