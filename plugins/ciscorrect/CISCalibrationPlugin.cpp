// CISCalibrationPlugin.cpp - the CIS calibration plugin's name and dock.
#include "CISCalibrationPlugin.h"

#include "CISCalibrationDockWidget.h"

// The base gets the untranslated display name and the icon's resource path.
CISCalibrationPlugin::CISCalibrationPlugin(QObject* apParent)
    : tcCalibrationPluginBase(apParent, QStringLiteral("CIS Calibration"),
                              QStringLiteral(":/CISCalibrationPlugIn/icon.png"))
{
    // The object name is the translated text, so under another language it can differ from the
    // name given to the base.
    setObjectName(tr("CIS Calibration"));
}

QWidget* CISCalibrationPlugin::CreateWidget(QWidget* apParent, const QString& /*acName*/, int anKey,
                                            int /*anInstance*/)
{
    return new tcCISCalibrationDockWidget(apParent, anKey);
}
