// CMVCalibrationPlugin.cpp - the CMV calibration plugin's name and dock.
#include "CMVCalibrationPlugin.h"

#include "CMVCalibrationDockWidget.h"

// The base takes the plugin's display name and its icon resource.
CMVCalibrationPlugin::CMVCalibrationPlugin(QObject* apParent)
    : tcCalibrationPluginBase(apParent, QStringLiteral("CMV Calibration"),
                              QStringLiteral(":/CMVCalibrationPlugIn/icon.png"))
{
    setObjectName(tr("CMV Calibration"));
}

// Each call builds a new dock bound to anKey; the name and instance number are ignored.
QWidget* CMVCalibrationPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                            int /*anInstance*/)
{
    return new tcCMVCalibrationDockWidget(apParent, anKey);
}
