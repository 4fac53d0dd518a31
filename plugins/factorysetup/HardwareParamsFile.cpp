// HardwareParamsFile.cpp - saving and loading the hardware page's service rows.
#include "HardwareParamsFile.h"

#include "FactoryDataWidget.h"
#include "HardwareParamsValues.h"
#include "HardwareRows.h"
#include "SettingsBytes.h"

#include <QSettings>

bool SaveHardwareParams(const QString& acPath, const tcFactoryDataWidget& arPage, QString& arReason)
{
    // Built afresh and renamed over the old file once whole: the old file is never read, so a
    // damaged value or a FIFO there cannot stop the save.
    tcSettingsDraft lcDraft;
    if (lcDraft.IsValid())
    {
        QSettings& lcFile = lcDraft.Settings();
        lcFile.beginGroup(QLatin1String(kHardwareParamsGroup));
        for (const tsParamsKey& lrKey : HardwareParamsKeys())
            lcFile.setValue(QLatin1String(lrKey.Key), arPage.GetValue(lrKey.Row, kValueColumn));
        lcFile.endGroup();
    }
    arReason = SaveSettingsDraft(lcDraft, acPath);
    return arReason.isEmpty();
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
