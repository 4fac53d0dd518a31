// HardwareParamsFile.cpp - saving and loading the hardware page's service rows.
#include "HardwareParamsFile.h"

#include "FactoryDataWidget.h"
#include "HardwareRows.h"

#include <QSettings>

namespace
{
constexpr char kParamsGroup[] = "HardwareParams";

struct tsParamsKey
{
    const char* Key;
    int Row;
};
const tsParamsKey kParamsKeys[] = {
    {"ModelNumber", eModelNumberRow}, {"SerialNumber", eSerialNumberRow}, {"Manufacturer", eManufacturerRow},
    {"ThermistorBeta", eThermistorBetaRow}, {"P", ePRow}, {"I", eIRow}, {"D", eDRow},
};
} // namespace

void SaveHardwareParams(const QString& acPath, const tcFactoryDataWidget& arPage)
{
    QSettings lcFile(acPath, QSettings::IniFormat);
    lcFile.beginGroup(QLatin1String(kParamsGroup));
    for (const tsParamsKey& lrKey : kParamsKeys)
        lcFile.setValue(QLatin1String(lrKey.Key), arPage.GetValue(lrKey.Row, kValueColumn));
    lcFile.endGroup();
    lcFile.sync();
}

void LoadHardwareParams(const QString& acPath, tcFactoryDataWidget& arPage)
{
    QSettings lcFile(acPath, QSettings::IniFormat);
    lcFile.beginGroup(QLatin1String(kParamsGroup));
    for (const tsParamsKey& lrKey : kParamsKeys)
        arPage.SetValue(lrKey.Row, kValueColumn, lcFile.value(QLatin1String(lrKey.Key)));
    lcFile.endGroup();
}
