// HardwareRows.cpp - showing the hardware record and the PID values in the hardware page.
#include "HardwareRows.h"

#include "FactoryDataWidget.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
constexpr int kVersionDigits = 2;
constexpr int kDecimal = 10;
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xFFu;

// Latin-1 text up to the first zero byte, never past the field.
QString FieldText(const char* apField, size_t anBytes)
{
    // The length stops at the first zero byte, or at the field's end when there is none. For
    // example, a 24-byte field holding "ABC" and then zeros gives 3.
    const size_t lnLength = std::find(apField, apField + anBytes, '\0') - apField;
    return QString::fromLatin1(apField, static_cast<int>(lnLength));
}

QString VersionText(uint16_t anVersion)
{
    // The high byte goes before the dot and the low byte after it, each as two zero-padded decimal
    // digits. For example, 0x0102 gives "01.02" and 0x0A0F gives "10.15".
    return QStringLiteral("%1.%2")
        .arg((anVersion >> kByteBits) & kByteMask, kVersionDigits, kDecimal, QLatin1Char('0'))
        .arg(anVersion & kByteMask, kVersionDigits, kDecimal, QLatin1Char('0'));
}
} // namespace

QStringList HardwareRowNames()
{
    // QT_TRANSLATE_NOOP only marks the labels for extraction; they are translated below under the
    // same context. The order must follow teHardwareRow, because a row's index is its enum value,
    // and the array size stops a longer list from compiling.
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
    // Text fields go through FieldText, so a field that fills its bytes without a closing zero is
    // not read past. Number fields go in as their record types.
    arPage.SetValue(eModelNumberRow, kValueColumn, FieldText(arRecord.ModelNumber, sizeof arRecord.ModelNumber));
    arPage.SetValue(eSerialNumberRow, kValueColumn, arRecord.SerialNumber);
    arPage.SetValue(eManufacturerRow, kValueColumn, FieldText(arRecord.Manufacturer, sizeof arRecord.Manufacturer));
    arPage.SetValue(eTotalRowsRow, kValueColumn, arRecord.NumRows);
    arPage.SetValue(eTotalColumnsRow, kValueColumn, arRecord.NumCols);
    // Versions are shown as text, not as the raw 16-bit word.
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
