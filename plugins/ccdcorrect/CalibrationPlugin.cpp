// CalibrationPlugin.cpp - the CCD calibration plugin's name and dock.
#include "CalibrationPlugin.h"

#include "CalibrationDockWidget.h"

CalibrationPlugin::CalibrationPlugin(QObject* apParent)
    : tcCalibrationPluginBase(apParent, QStringLiteral("Calibration"), QStringLiteral(":/CalibrationPlugIn/icon.png"))
{
    setObjectName(tr("Calibration"));
}

QWidget* CalibrationPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey, int /*anInstance*/)
{
    return new tcCalibrationDockWidget(apParent, anKey);
}
