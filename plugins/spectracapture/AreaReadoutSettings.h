// AreaReadoutSettings.h - the spectral camera's readout page: the integration time only. The dock
// reads the exposure from it before every read; the page sends it to the camera when it is shown
// and when the camera changes. Area and binning are the dock's, so the region slots do nothing.
#pragma once

#include "vxtypes.h"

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
    // The regions the other capture pages edit; onRegionChanged takes indexes below this.
    static constexpr int kRegionCount = 8;

    // The parent is the dock: its CameraHandleChanged(int) signal drives the page. No camera call.
    explicit tcAreaReadoutSettings(QWidget* apParent = nullptr);
    ~tcAreaReadoutSettings() override;

    int exposureTime() const;
    void setExposureTime(int anMs);
    // Nothing to program on this camera: always 0, no camera call.
    int programROI();
    bool RegionEdited() const { return mbRegionEdited; }

signals:
    void LogInfo(QString& arText);

public slots:
    // GUI thread, from the dock's CameraHandleChanged: reads the camera's record and area, then
    // applies the exposure.
    void onCameraHandleChanged(int anHandle);
    // The region slots of the capture pages; this page has no region controls, so they do nothing.
    void onStartRowChanged(int anValue);
    void onStartColChanged(int anValue);
    void onUpdateReadArea(int anValue);
    // Sends the exposure while the page is shown and a camera is present (the argument is unused).
    void onExposureTimeChanged(double adValue);
    void onExposure2TimeChanged(double adValue);
    void onFrameIntervalTimeChanged(int anValue);
    void onROITypeChanged();
    void onNumROIChanged(int anValue);
    // Marks the regions edited for an index of a region.
    void onRegionChanged(int anRegion);
    void onFullROIClicked();
    void onInterleavedModeChecked(bool abChecked);

protected:
    // Showing the page sends its exposure.
    void showEvent(QShowEvent* apEvent) override;

private:
    void Log(const QString& acText);

    Ui::AreaReadoutSettings* mpUi;
    int mnHandle = -1;
    bool mbRegionEdited = true;
    TVXCameraHardware msHardware{};
};
