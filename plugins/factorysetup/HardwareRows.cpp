// HardwareRows.cpp - showing the hardware record in the hardware page and reading it back.
#include "HardwareRows.h"

#include "FactoryDataWidget.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kVersionDigits = 2;
constexpr int kDecimal = 10;
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xFFu;

// Latin-1 text up to the first zero byte, never past the field.
QString FieldText(const char* apField, size_t anBytes)
{
    const size_t lnLength = std::find(apField, apField + anBytes, '\0') - apField;
    return QString::fromLatin1(apField, static_cast<int>(lnLength));
}

// The text's first bytes in Latin-1, zero-padded; a text that fills the field has no zero byte.
void PutFieldText(char* apField, size_t anBytes, const QString& acText)
{
    const QByteArray lcBytes = acText.toLatin1();
    std::memset(apField, 0, anBytes);
    std::memcpy(apField, lcBytes.constData(), std::min(anBytes, static_cast<size_t>(lcBytes.size())));
}

QString VersionText(uint16_t anVersion)
{
    return QStringLiteral("%1.%2")
        .arg((anVersion >> kByteBits) & kByteMask, kVersionDigits, kDecimal, QLatin1Char('0'))
        .arg(anVersion & kByteMask, kVersionDigits, kDecimal, QLatin1Char('0'));
}

// The cell as an integer (0 when it is not one), cut to 16 bits as the record field is.
uint16_t CellWord(const tcFactoryDataWidget& arPage, int anRow)
{
    return static_cast<uint16_t>(arPage.GetValue(anRow, kValueColumn).toInt());
}
} // namespace

QStringList HardwareRowNames()
{
    static const char* const kNames[eHardwareRowCount] = {
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Model Number"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Serial Number"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Manufacturer"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Total Rows"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Total Columns"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "FPGA Version"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "DSP Version"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Thermistor Beta"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "TEC Max Current"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Masked Rows Bottom"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Masked Rows Top"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Pixel Width (nm)"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "Pixel Height (nm)"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "P"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "I"),
        QT_TRANSLATE_NOOP("tcFactoryConfigDockWidget", "D"),
    };
    QStringList lcNames;
    for (const char* lpName : kNames)
        lcNames << QCoreApplication::translate("tcFactoryConfigDockWidget", lpName);
    return lcNames;
}

const QList<int>& ServiceRows()
{
    static const QList<int> kRows = {eModelNumberRow, eSerialNumberRow, eManufacturerRow, eThermistorBetaRow,
                                     ePRow,           eIRow,            eDRow};
    return kRows;
}

void ShowHardwareRecord(tcFactoryDataWidget& arPage, const TVXCameraHardware& arRecord)
{
    arPage.SetValue(eModelNumberRow, kValueColumn, FieldText(arRecord.ModelNumber, sizeof arRecord.ModelNumber));
    arPage.SetValue(eSerialNumberRow, kValueColumn, arRecord.SerialNumber);
    arPage.SetValue(eManufacturerRow, kValueColumn, FieldText(arRecord.Manufacturer, sizeof arRecord.Manufacturer));
    arPage.SetValue(eTotalRowsRow, kValueColumn, arRecord.NumRows);
    arPage.SetValue(eTotalColumnsRow, kValueColumn, arRecord.NumCols);
    arPage.SetValue(eFpgaVersionRow, kValueColumn, VersionText(arRecord.FpgaVersion));
    arPage.SetValue(eDspVersionRow, kValueColumn, VersionText(arRecord.DspVersion));
    arPage.SetValue(eThermistorBetaRow, kValueColumn, arRecord.ThermistorBeta);
    arPage.SetValue(eTecMaxCurrentRow, kValueColumn, arRecord.TECMaxCurrentMa);
    arPage.SetValue(eMaskedRowsBottomRow, kValueColumn, arRecord.MaskedRowsBottom);
    arPage.SetValue(eMaskedRowsTopRow, kValueColumn, arRecord.MaskedRowsTop);
    arPage.SetValue(ePixelWidthRow, kValueColumn, arRecord.PixelWidthNm);
    arPage.SetValue(ePixelHeightRow, kValueColumn, arRecord.PixelHeightNm);
}

void ShowPidValues(tcFactoryDataWidget& arPage, const tsPidValues& arPid)
{
    arPage.SetValue(ePRow, kValueColumn, arPid.P);
    arPage.SetValue(eIRow, kValueColumn, arPid.I);
    arPage.SetValue(eDRow, kValueColumn, arPid.D);
}

void ApplyServiceRows(const tcFactoryDataWidget& arPage, TVXCameraHardware& arRecord)
{
    PutFieldText(arRecord.ModelNumber, sizeof arRecord.ModelNumber,
                 arPage.GetValue(eModelNumberRow, kValueColumn).toString());
    arRecord.SerialNumber = CellWord(arPage, eSerialNumberRow);
    PutFieldText(arRecord.Manufacturer, sizeof arRecord.Manufacturer,
                 arPage.GetValue(eManufacturerRow, kValueColumn).toString());
    arRecord.ThermistorBeta = CellWord(arPage, eThermistorBetaRow);
}

bool ReadPidValues(const tcFactoryDataWidget& arPage, tsPidValues& arPid)
{
    bool lbP = false;
    bool lbI = false;
    bool lbD = false;
    const tsPidValues lsPid{arPage.GetValue(ePRow, kValueColumn).toFloat(&lbP),
                            arPage.GetValue(eIRow, kValueColumn).toFloat(&lbI),
                            arPage.GetValue(eDRow, kValueColumn).toFloat(&lbD)};
    if (!(lbP && lbI && lbD)) return false;
    arPid = lsPid;
    return true;
}
