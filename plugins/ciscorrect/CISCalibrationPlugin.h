// CISCalibrationPlugin.h - the root object of the CIS calibration plugin: one dock, named
// "Calibration" like the other calibration docks, created once and hidden until opened.
#pragma once

#include "CalibrationPluginBase.h"

class CISCalibrationPlugin : public tcCalibrationPluginBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit CISCalibrationPlugin(QObject* apParent = nullptr);
    // A new tcCISCalibrationDockWidget with the parent and the key; the name and instance are unused.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
};
