// BinReadoutSettings.h - the readout page of binned capture: exposure and frame interval, and the
// summary picture of the accepted binning set-up. Every library call is reported through LogInfo.
#pragma once

#include <QPixmap>
#include "ReadoutTiming.h"

#include <QString>
#include <QWidget>

namespace Ui
{
class BinReadoutSettings;
}

class QShowEvent;

class tcBinReadoutSettings : public QWidget
{
    Q_OBJECT

public:
    // The parent is the dock: its CameraHandleChanged(int) signal drives the page.
    explicit tcBinReadoutSettings(QWidget* apParent = nullptr);
    ~tcBinReadoutSettings() override;

    // Probes and reads the shortest binned interval, raises the interval to it and sends the interval.
    void UpdateIntervalLimits();

signals:
    void LogInfo(QString& arText);

public slots:
    // GUI thread, from the dock's CameraHandleChanged.
    void onCameraHandleChanged(int anHandle);
    // Keeps a copy of the picture and shows it scaled into mpImage, keeping its aspect ratio. GUI
    // thread.
    void SetSummaryPixmap(QPixmap arPixmap);
    // GUI thread, from the page's spin boxes and button.
    void onExposureTimeChanged(int anValue);
    void onFrameIntervalTimeChanged(int anValue);
    void onShortestIntervalClicked(bool abChecked);

protected:
    // Showing the page sends its exposure and frame interval.
    void showEvent(QShowEvent* apEvent) override;

private:
    void Log(const QString& acText);

    Ui::BinReadoutSettings* mpUi;
    tcReadoutTiming mcTiming;
    QPixmap mcSummaryPixmap;
};
