// CalibrationPlugin.h - the root object of the CCD calibration plugin: one dock, "Calibration",
// created once and hidden until the operator opens it.
#pragma once

#include "CalibrationPluginBase.h"

class CalibrationPlugin : public tcCalibrationPluginBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.varnholt.VXCamera.RodEvePluginIface/0.2")
    Q_INTERFACES(RodEvePluginIface)

public:
    explicit CalibrationPlugin(QObject* apParent = nullptr);
    // A new tcCalibrationDockWidget with the parent and the key; the name and instance are unused.
    QWidget* CreateWidget(QWidget* apParent, const QString& acName, int anKey, int anInstance) override;
};
