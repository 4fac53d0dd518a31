// AreaReadoutSettings.h - the CIS readout page: one rectangular area by first and last row and
// column, exposure, frame interval and the horizontal and vertical binning factor, each sent to the
// camera as it changes. The dock drives it directly on a camera change and asks it for the area's
// size (the CIS area rule). Every library call is reported as a log line through LogInfo.
#pragma once

#include "ReadoutTiming.h"

#include <QSize>
#include <QString>
#include <QWidget>

namespace Ui
{
class AreaReadoutSettings;
}

class QShowEvent;

class tcAreaReadoutSettings : public QWidget
{
    Q_OBJECT

public:
    explicit tcAreaReadoutSettings(QWidget* apParent = nullptr);
    ~tcAreaReadoutSettings() override;

    // Width (end column - start column + 1) and height (end row - start row + 1) of the area.
    QSize AreaSize() const;
    // Binning factor of a combo entry: x1, x2, x4, x8 by entry 0 to 3; -1 for a factor without entry.
    static int BinFactor(int anEntry);
    static int BinEntry(int anFactor);

signals:
    void LogInfo(QString& arText);

public slots:
    // GUI thread, called by the dock on its camera handle change.
    void onCameraHandleChanged(int anHandle);
    // GUI thread, from the page's controls.
    void onStartRowChanged(int anValue);
    void onStartColChanged(int anValue);
    void onUpdateReadArea(int anValue);
    void onExposureTimeChanged(double afValue);
    void onFrameIntervalTimeChanged(int anValue);
    void onBinningChanged(int anEntry);

protected:
    // Showing the page sends its exposure and frame interval.
    void showEvent(QShowEvent* apEvent) override;

private:
    void Log(const QString& acText);
    void EnableControls(bool abOn);

    Ui::AreaReadoutSettings* mpUi;
    tcReadoutTiming mcTiming;
};
