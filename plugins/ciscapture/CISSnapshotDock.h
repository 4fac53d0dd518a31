// CISSnapshotDock.h - the CIS capture dock "CIS Snapshot Control": the sensor capture dock
// (SensorCaptureDock.h) with rolling or global shutter, clear cycles with every read and a Clear
// button, the CIS area rule before a capture, a repeat mode for internal use (shown only while
// RADADAVOREZ_INTERNAL is set), and the CIS readout page and test pattern dialog.
#pragma once

#include "SensorCaptureDock.h"

class tcAreaReadoutSettings;

namespace Ui
{
class CISSnapshotControlWidget;
}

class tcCISSnapshotDock : public tcSensorCaptureDock
{
    Q_OBJECT

public:
    // apParent is the main window; anKey the key the host loaded the plugin under.
    tcCISSnapshotDock(QWidget* apParent, int anKey);
    ~tcCISSnapshotDock() override;

    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;

    // The CIS area rule on the page's area: 1 small, 0 in blocks, -1 refused (after a warning box
    // that explains the rule).
    int checkCisAreaSize();

    tcAreaReadoutSettings* ReadoutPage() const { return mpPage; }

public slots:
    // GUI thread, from the main window's CameraHandleChanged (and once at construction).
    void onCameraHandleChanged(int anHandle) override;
    // GUI thread, from the dock's controls.
    void onCaptureButtonPressed() override;
    void onContinuousClicked(int anState) override;
    void onClearButtonPressed();
    void onCaptureTypeToggled(bool abChecked);

private slots:
    // GUI thread, from the event loop right after an image arrived with repeat checked.
    void onRepeatCapture();

protected:
    unsigned short ReadClearCycles() const override;
    void AfterImage() override;

private:
    // The capture; abChained: it follows the image that just arrived.
    void Capture(bool abChained);

    Ui::CISSnapshotControlWidget* mpUi;
    tcAreaReadoutSettings* mpPage = nullptr;
};
