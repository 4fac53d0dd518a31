// CMVSnapshotDock.h - the CMV capture dock "CMV Snapshot Control": the sensor capture dock
// (SensorCaptureDock.h) with the CMV readout page, which programs the regions before every read,
// and the sensor's bit depth (10 or 12; the CMV8000 tells it in register 83).
#pragma once

#include "SensorCaptureDock.h"

class tcAreaReadoutSettings;

namespace Ui
{
class CMVSnapshotControlWidget;
}

class tcCMVSnapshotDock : public tcSensorCaptureDock
{
    Q_OBJECT

public:
    // apParent is the main window; anKey the key the host loaded the plugin under.
    tcCMVSnapshotDock(QWidget* apParent, int anKey);
    ~tcCMVSnapshotDock() override;

    // The bit depth of the connected sensor, for every source.
    int GetImageBitDepth(int anSource) const override;
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;

    tcAreaReadoutSettings* ReadoutPage() const { return mpPage; }

signals:
    // Takes the place of the base's slot of the same name: the readout page follows it.
    void CameraHandleChanged(int anHandle) override;

public slots:
    // GUI thread, from the main window's CameraHandleChanged (and once at construction).
    void onCameraHandleChanged(int anHandle) override;
    // GUI thread, from the Start Capture button.
    void onCaptureButtonPressed() override;

protected:
    // Programs the regions before the background read.
    int PrepareMeasurement() override;
    // Names the CMV read, and whether the regions or the read itself failed.
    QString ReadFailedText(bool abPrepared, int anResult) const override;

private:
    // Runs the page's programROI and logs it.
    int ProgramRegions();
    // 10 or 12 by the model and, on a CMV8000, register 83.
    int ReadBitDepth();

    Ui::CMVSnapshotControlWidget* mpUi;
    tcAreaReadoutSettings* mpPage = nullptr;
    int mnBitDepth;
};
