// CalibrationDock.h - the base of the three calibration docks: the plugin key, the host, the camera
// handle and the controls they share (GPIO pins and the trigger pin, pin states, trigger mode,
// mirroring, and on the cooled docks shutter timing and the cooling set-point), each acting on the
// camera at once through the camera library and logging the call. A dock builds its form, hands
// the common controls to WireCommonControls, and gives its own refresh sequence.
//
// Fields the dock sets from the camera are set under the updating flag, so a refresh writes back
// nothing it reads; every slot fed by a control returns at once while the flag is set.
#pragma once

#include "CalibrationControls.h"
#include "CalibrationFormParts.h"
#include "PravixWidget.h"

class MainAppIface;

class tcCalibrationDock : public PravixWidget
{
    Q_OBJECT

public:
    // The camera handle every call is made with (-1: none).
    int CameraHandle() const { return mnCameraHandle; }

public slots:
    // GUI thread (the host window's CameraHandleChanged, and LoadSettings): keeps the handle,
    // enables the camera groups, and with a camera runs the dock's refresh.
    void OnCameraHandleChanged(int anHandle);
    // GUI thread (pin combos): sends every pin's mode, then the trigger selection.
    void OnGPIOConfigChange(int);
    // GUI thread (trigger boxes, or a direct call): sends the trigger pin.
    void OnTriggerClicked(bool abChecked);
    // GUI thread ("Update"): reads the pin states into the indicators.
    void OnUpdatePinStateClicked();
    // GUI thread (trigger mode, delay, polarity): sends the trigger mode and reads it back.
    void OnTriggerModeChanged(int);
    // GUI thread (mirror buttons): sends the mirroring.
    void OnMirrorChanged();
    // GUI thread ("Apply" beside the set-point): writes the set-point unless the camera holds it.
    void OnApplyTempClicked();
    // GUI thread (shutter times and polarity): sends the shutter timing.
    void OnShutterParamsChanged(int);
    void OnActiveHighClicked(bool);

protected:
    tcCalibrationDock(QWidget* apParent, int anKey);

    // Names the dock "Calibration", connects the common controls (and the host window's
    // CameraHandleChanged) and puts them in their starting state; called by the dock's constructor
    // once its form exists.
    void WireCommonControls(const tsCalibrationControls& arControls, const tsCalibrationFlavour& arFlavour);
    // The dock's own refresh; called with a camera handle of 0 or more.
    virtual void Refresh() = 0;
    // Enables the groups that need a camera (CCD, CIS); the CMV dock enables nothing.
    virtual void EnableCameraGroups(bool abEnable);
    // Sets the texts of the dock's form again.
    virtual void Retranslate() = 0;
    void changeEvent(QEvent* apEvent) override;

    // Refreshes with the host's camera handle (the end of LoadSettings).
    void RefreshWithHostHandle();

    // The steps of the refresh sequences.
    void ReadSetpoint();
    void ApplyShutter();
    void ApplyGpio();
    void ReadMirroring();
    void ApplyTriggerMode();

    bool HasCamera() const { return mnCameraHandle >= 0; }
    bool Updating() const { return mbUpdating; }
    void Log(const QString& acLine) const;
    // The text translated in the dock class's own context (the derived class, not this base), as
    // the dock's own texts are.
    QString DockTr(const char* acText) const;
    // Sets every text of the common controls again, in the dock class's context.
    void RetranslateCommon();
    void Warn(const QString& acTitle, const QString& acText);
    // Temperatures in log lines: shortest general form, up to six significant digits.
    static QString Degrees(double afDegrees);

    // Sets the updating flag for its lifetime (nesting keeps the outer flag).
    class tcUpdating
    {
    public:
        explicit tcUpdating(tcCalibrationDock& arDock) : mrDock(arDock), mbWas(arDock.mbUpdating)
        {
            arDock.mbUpdating = true;
        }
        ~tcUpdating() { mrDock.mbUpdating = mbWas; }
        tcUpdating(const tcUpdating&) = delete;
        tcUpdating& operator=(const tcUpdating&) = delete;

    private:
        tcCalibrationDock& mrDock;
        bool mbWas;
    };

    tsCalibrationControls mcControls;
    tsCalibrationFlavour mcFlavour;
    MainAppIface* mpHost = nullptr;

private:
    void SelectTrigger(QObject* apClicked);
    void ClearPinStates();

    int mnPluginKey = 0;
    int mnCameraHandle = -1;
    bool mbUpdating = false;
};
