// HardwareParamsFile.cpp - saving and loading the hardware page's service rows.
#include "HardwareParamsFile.h"

#include "FactoryDataWidget.h"
#include "HardwareParamsValues.h"
#include "HardwareRows.h"

#include <QCoreApplication>
#include <QSettings>

bool SaveHardwareParams(const QString& acPath, const tcFactoryDataWidget& arPage, QString& arReason)
{
    QSettings lcFile(acPath, QSettings::IniFormat);
    lcFile.beginGroup(QLatin1String(kHardwareParamsGroup));
    for (const tsParamsKey& lrKey : HardwareParamsKeys())
        lcFile.setValue(QLatin1String(lrKey.Key), arPage.GetValue(lrKey.Row, kValueColumn));
    lcFile.endGroup();
    lcFile.sync();
    if (lcFile.status() == QSettings::NoError) return true;
    arReason = QCoreApplication::translate("HardwareParamsFile", "The file %1 could not be written").arg(acPath);
    return false;
}

bool LoadHardwareParams(const QString& acPath, tcFactoryDataWidget& arPage, QString& arReason)
{
    QVector<QVariant> lcValues;
    if (!ReadHardwareParams(acPath, lcValues, arReason)) return false;
    const QVector<tsParamsKey>& lcKeys = HardwareParamsKeys();
    for (int lnKey = 0; lnKey < lcKeys.size(); ++lnKey)
        arPage.SetValue(lcKeys.at(lnKey).Row, kValueColumn, lcValues.at(lnKey));
    return true;
}
