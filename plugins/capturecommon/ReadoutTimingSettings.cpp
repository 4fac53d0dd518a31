// ReadoutTimingSettings.cpp - a readout page's exposure and frame interval kept in the settings.
#include "ReadoutTimingSettings.h"

#include <QDoubleSpinBox>
#include <QSettings>
#include <QSpinBox>
#include <QWidget>

#include <cmath>

namespace
{
// These are the object names of the boxes in the readout page forms; a box named otherwise is
// skipped on save and load.
const char* const kExposureBox = "exposureSpinBox";
const char* const kIntervalBox = "intervalSpinBox";
const char* const kExposureKey = "ExposureTime";
const char* const kIntervalKey = "FrameInterval";

// findChild searches all descendants by object name and gives null when none matches or the match
// is not a spin box.
QAbstractSpinBox* Box(const QWidget& arPage, const char* acName)
{
    return arPage.findChild<QAbstractSpinBox*>(QLatin1String(acName));
}

// A null box, or one of another kind, writes no key, so an earlier stored value stays.
void SaveBox(const QAbstractSpinBox* apBox, QSettings& arSettings, const QString& acKey)
{
    if (const auto* lpWhole = qobject_cast<const QSpinBox*>(apBox))
        arSettings.setValue(acKey, lpWhole->value());
    else if (const auto* lpFraction = qobject_cast<const QDoubleSpinBox*>(apBox))
        arSettings.setValue(acKey, lpFraction->value());
}

// Whole boxes round after bounding: 12.6 in a box of 1 to 65535 becomes 13, and 1e12 becomes
// 65535.
void LoadBox(QAbstractSpinBox* apBox, QSettings& arSettings, const QString& acKey)
{
    if (!apBox) return;
    bool lbNumber = false;
    // A missing key gives an invalid variant, whose conversion fails and leaves lbNumber false.
    const double lfValue = arSettings.value(acKey).toDouble(&lbNumber);
    if (!lbNumber || !std::isfinite(lfValue)) return;
    // Bounded first: a stored number beyond an int must not wrap round into the range.
    if (auto* lpWhole = qobject_cast<QSpinBox*>(apBox))
        lpWhole->setValue(qRound(qBound(double(lpWhole->minimum()), lfValue, double(lpWhole->maximum()))));
    else if (auto* lpFraction = qobject_cast<QDoubleSpinBox*>(apBox))
        lpFraction->setValue(lfValue); // kept inside its range by the box
}
} // namespace

// An empty acPrefix stores the bare key names, "ExposureTime" and "FrameInterval".
void SaveReadoutTiming(const QWidget& arPage, QSettings& arSettings, const QString& acPrefix)
{
    SaveBox(Box(arPage, kExposureBox), arSettings, acPrefix + QLatin1String(kExposureKey));
    SaveBox(Box(arPage, kIntervalBox), arSettings, acPrefix + QLatin1String(kIntervalKey));
}

void LoadReadoutTiming(QWidget& arPage, QSettings& arSettings, const QString& acPrefix)
{
    LoadBox(Box(arPage, kExposureBox), arSettings, acPrefix + QLatin1String(kExposureKey));
    LoadBox(Box(arPage, kIntervalBox), arSettings, acPrefix + QLatin1String(kIntervalKey));
}
