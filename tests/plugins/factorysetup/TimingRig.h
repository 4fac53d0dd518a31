// TimingRig.h - what the timing page tests share: the timing page's values by row label, blocks
// built at the fields' offsets, files, and the compiler setting.
#pragma once

#include "FactoryRig.h"
#include "TimingBlockOffsets.h"
#include "TimingCompiler.h"
#include "TimingImage.h"
#include "TimingRows.h"

#include <QFile>

#include <vector>


inline void PutBlockU32(QByteArray& arBlock, size_t anAt, uint32_t anValue)
{
    for (int lnByte = 0; lnByte < 4; ++lnByte)
        arBlock[int(anAt) + lnByte] = char(anValue >> (8 * lnByte));
}

// A whole block: version 0x0102, GainCtrl 255, NumRows as given, the name.
inline QByteArray SampleTimingBlock(uint32_t anNumRows = 1024, const char* acName = "SAMPLE")
{
    QByteArray lcBlock(int(kTimingImageBytes), '\0');
    lcBlock[0] = char(0x02);
    lcBlock[1] = char(0x01);
    PutBlockU32(lcBlock, kGainCtrlAt, 255);
    PutBlockU32(lcBlock, kNumRowsAt, anNumRows);
    std::memcpy(lcBlock.data() + kNameAt, acName, std::strlen(acName));
    return lcBlock;
}

inline void WriteBytes(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lcFile.write(acBytes);
}

inline QByteArray ReadBytes(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return QByteArray();
    return lcFile.readAll();
}

// The value cell of the timing page's row with the label.
inline QVariant TimingValue(tcFactoryConfigDockWidget& arDock, const QString& acLabel)
{
    tcFactoryDataWidget& lrPage = *arDock.TimingPage();
    for (int lnRow = 0; lnRow < lrPage.Table()->rowCount(); ++lnRow)
        if (lrPage.GetValue(lnRow, kLabelColumn).toString() == acLabel) return lrPage.GetValue(lnRow, kValueColumn);
    return QVariant();
}

inline QStringList TimingValues(tcFactoryConfigDockWidget& arDock)
{
    QStringList lcValues;
    for (const QString& lcLabel : TimingRowNames())
        lcValues << TimingValue(arDock, lcLabel).toString();
    return lcValues;
}

// Stores the compiler setting; an empty text removes it.
inline void SetTimingCompiler(const QString& acProgram)
{
    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
    if (acProgram.isEmpty())
        lcSettings.remove(QLatin1String(kTimingCompilerKey));
    else
        lcSettings.setValue(QLatin1String(kTimingCompilerKey), acProgram);
}
