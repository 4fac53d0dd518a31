// CalibrationPluginBase.cpp - the calibration plugins' common answers.
#include "CalibrationPluginBase.h"

#include <QIcon>

QIcon tcCalibrationPluginBase::Icon(const QString& /*acWidgetName*/) const
{
    return QIcon(mcIconPath);
}
