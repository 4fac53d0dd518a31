// CalibrationPluginBase.h - what the three calibration plugins answer alike: one dock (not an MDI
// window), one instance, hidden until opened, no images and no plots, one widget name (the plugin's
// name) and one icon for every widget name. Each plugin sets its name and makes its own dock.
#pragma once

#include "RodEvePluginIface.h"

#include <QString>

class tcCalibrationPluginBase : public RodEvePluginIface
{
    Q_OBJECT

public:
    bool IsMdiWidget() const override { return false; }
    bool AllowsMultipleInstances() const override { return false; }
    bool IsShownByDefault() const override { return false; }
    bool ProvidesImages() const override { return false; }
    bool ReservedFlag() const override { return false; }
    bool ProvidesPlots() const override { return false; }
    bool DisplaysPlots() const override { return false; }
    QStringList WidgetNames() const override { return QStringList{mcWidgetName}; }
    QIcon Icon(const QString& acWidgetName) const override;

protected:
    // The untranslated widget name and the icon's resource path.
    tcCalibrationPluginBase(QObject* apParent, const QString& acWidgetName, const QString& acIconPath)
        : RodEvePluginIface(apParent), mcWidgetName(acWidgetName), mcIconPath(acIconPath)
    {
    }

private:
    QString mcWidgetName;
    QString mcIconPath;
};
