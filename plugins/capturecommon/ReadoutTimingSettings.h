// ReadoutTimingSettings.h - a readout page's exposure and frame interval in the dock's settings. The
// camera never reports them back, so a dock made anew (a camera switch brings its plugin group
// back, a restart) would otherwise send the form's defaults in place of what the operator set.
#pragma once

#include <QString>

class QSettings;
class QWidget;

// The page's "exposureSpinBox" (whole or fractional ms) and "intervalSpinBox", as the readout page
// forms name them, under acPrefix + "ExposureTime" and acPrefix + "FrameInterval". A page without
// one of the boxes keeps nothing for it.
void SaveReadoutTiming(const QWidget& arPage, QSettings& arSettings, const QString& acPrefix = QString());
// Values missing or not numbers leave their box as it is; the boxes keep a value inside their range.
void LoadReadoutTiming(QWidget& arPage, QSettings& arSettings, const QString& acPrefix = QString());
