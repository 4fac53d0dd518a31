// AreaReadoutSettings.h - the readout page of area capture: exposure, frame interval and the readout
// window as start and end row and column. Every change goes to the camera at once and every library
// call is reported as a log line through LogInfo.
#pragma once

#include "ReadoutTiming.h"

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
    // The parent is the dock: its CameraHandleChanged(int) signal drives the page.
    explicit tcAreaReadoutSettings(QWidget* apParent = nullptr);
    ~tcAreaReadoutSettings() override;

    // Enables or disables the seven controls of the page together.
    void SetControlsEnabled(bool abEnabled);
    // Probes and reads the shortest area interval, raises the interval to it and sends the interval.
    void UpdateIntervalLimits();

signals:
    void LogInfo(QString& arText);

public slots:
    // GUI thread, from the dock's CameraHandleChanged.
    void onCameraHandleChanged(int anHandle);
    // GUI thread, from the page's spin boxes and button.
    void onStartRowChanged(int anStartRow);
    void onStartColChanged(int anStartCol);
    void onUpdateReadArea(int anValue);
    void onExposureTimeChanged(int anValue);
    void onFrameIntervalTimeChanged(int anValue);
    void onShortestIntervalClicked(bool abChecked);

protected:
    // Showing the page sends its exposure and frame interval.
    void showEvent(QShowEvent* apEvent) override;

private:
    void Log(const QString& acText);

    Ui::AreaReadoutSettings* mpUi;
    tcReadoutTiming mcTiming;
};
