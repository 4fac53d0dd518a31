// ServiceRowValues.cpp - the service rows read and checked, and put into the hardware record.
#include "ServiceRowValues.h"

#include "FactoryDataWidget.h"

#include <QCoreApplication>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kWholeNumberBase = 10;
constexpr qlonglong kWordMin = 0;
constexpr qlonglong kWordMax = UINT16_MAX; // the record's serial number and thermistor beta are u16

QString TrService(const char* acText)
{
    return QCoreApplication::translate("tcFactoryConfigDockWidget", acText);
}

QString RowName(int anRow)
{
    return HardwareRowNames().value(anRow);
}

QString CellText(const tcFactoryDataWidget& arPage, int anRow)
{
    return arPage.GetValue(anRow, kValueColumn).toString();
}

// A text that goes into a fixed field byte for byte: Latin-1 only, and no longer than the field
// (a text that fills it goes without a closing zero byte).
bool CheckFieldText(const tcFactoryDataWidget& arPage, int anRow, int anFieldBytes, QByteArray& arBytes,
                    QStringList& arProblems)
{
    const QString lcText = CellText(arPage, anRow);
    const QByteArray lcBytes = lcText.toLatin1();
    if (QString::fromLatin1(lcBytes) != lcText || lcBytes.size() > anFieldBytes)
    {
        arProblems << TrService("%1: \"%2\" is not a text of at most %3 Latin-1 characters")
                          .arg(RowName(anRow), lcText)
                          .arg(anFieldBytes);
        return false;
    }
    arBytes = lcBytes;
    return true;
}

// A whole decimal number from 0 to 65535; blanks around it are allowed, nothing else.
bool CheckWord(const tcFactoryDataWidget& arPage, int anRow, uint16_t& arWord, QStringList& arProblems)
{
    const QString lcText = CellText(arPage, anRow);
    bool lbNumber = false;
    const qlonglong lnValue = lcText.trimmed().toLongLong(&lbNumber, kWholeNumberBase);
    if (!lbNumber || lnValue < kWordMin || lnValue > kWordMax)
    {
        arProblems << TrService("%1: \"%2\" is not a whole number from %3 to %4")
                          .arg(RowName(anRow), lcText)
                          .arg(kWordMin)
                          .arg(kWordMax);
        return false;
    }
    arWord = static_cast<uint16_t>(lnValue);
    return true;
}

// A finite number that a single-precision float holds.
bool CheckFloat(const tcFactoryDataWidget& arPage, int anRow, float& arValue, QStringList& arProblems)
{
    const QString lcText = CellText(arPage, anRow);
    bool lbNumber = false;
    const double ldValue = lcText.trimmed().toDouble(&lbNumber);
    if (!lbNumber || !std::isfinite(ldValue) || std::fabs(ldValue) > double(FLT_MAX))
    {
        arProblems << TrService("%1: \"%2\" is not a number from %3 to %4")
                          .arg(RowName(anRow), lcText)
                          .arg(-double(FLT_MAX), 0, 'g', FLT_DIG)
                          .arg(double(FLT_MAX), 0, 'g', FLT_DIG);
        return false;
    }
    arValue = static_cast<float>(ldValue);
    return true;
}

void PutFieldBytes(char* apField, size_t anFieldBytes, const QByteArray& acBytes)
{
    std::memset(apField, 0, anFieldBytes);
    std::memcpy(apField, acBytes.constData(), std::min(anFieldBytes, static_cast<size_t>(acBytes.size())));
}
} // namespace

bool ReadServiceRows(const tcFactoryDataWidget& arPage, tsServiceValues& arValues, QStringList& arProblems)
{
    tsServiceValues lsValues;
    QStringList lcProblems;
    // Every cell is checked, so one warning names all that are bad.
    CheckFieldText(arPage, eModelNumberRow, int(sizeof(TVXCameraHardware::ModelNumber)), lsValues.ModelNumber,
                   lcProblems);
    CheckWord(arPage, eSerialNumberRow, lsValues.SerialNumber, lcProblems);
    CheckFieldText(arPage, eManufacturerRow, int(sizeof(TVXCameraHardware::Manufacturer)),
                   lsValues.Manufacturer, lcProblems);
    CheckWord(arPage, eThermistorBetaRow, lsValues.ThermistorBeta, lcProblems);
    CheckFloat(arPage, ePRow, lsValues.Pid.P, lcProblems);
    CheckFloat(arPage, eIRow, lsValues.Pid.I, lcProblems);
    CheckFloat(arPage, eDRow, lsValues.Pid.D, lcProblems);
    if (!lcProblems.isEmpty())
    {
        arProblems = lcProblems;
        return false;
    }
    arValues = lsValues;
    return true;
}

void ApplyServiceValues(const tsServiceValues& arValues, TVXCameraHardware& arRecord)
{
    PutFieldBytes(arRecord.ModelNumber, sizeof arRecord.ModelNumber, arValues.ModelNumber);
    arRecord.SerialNumber = arValues.SerialNumber;
    PutFieldBytes(arRecord.Manufacturer, sizeof arRecord.Manufacturer, arValues.Manufacturer);
    arRecord.ThermistorBeta = arValues.ThermistorBeta;
}
