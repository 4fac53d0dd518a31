// DockRig.h - what the snapshot dock tests stand on: the capture docks' rig (SimDockRig.h) with the
// snapshot dock and a small simulated CCD camera, and the controls those tests set.
#pragma once

#include "FlatImage.h"
#include "SimDockRig.h"
#include "SnapshotDock.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

constexpr uint16_t kRigSensorRows = 24;
constexpr uint16_t kRigSensorCols = 40;

class tcDockRig : public tcSimDockRig<tcSnapshotDock>
{
public:
    // With a camera: the simulator with a frame period of anFramePeriodMs, opened and made the
    // host's current camera before the dock is made.
    explicit tcDockRig(bool abCamera, uint32_t anFramePeriodMs = 0)
        : tcSimDockRig(abCamera ? "DOCK-SIM" : nullptr, kRigSensorRows, kRigSensorCols,
                       [anFramePeriodMs](tcSimCamera& arCamera) {
                           arCamera.UpdateState([&](tsSimState& arState)
                                                { arState.FramePeriodMs = anFramePeriodMs; });
                       })
    {
    }

    void SetValue(const char* acSpinBox, int anValue) const { Find<QSpinBox>(acSpinBox)->setValue(anValue); }
    // A checkable group box as a click on its check box leaves it: checked as given, clicked(bool).
    void ClickGroup(const char* acGroup, bool abChecked) const
    {
        QGroupBox* lpGroup = Find<QGroupBox>(acGroup);
        lpGroup->setChecked(abChecked);
        QMetaObject::invokeMethod(lpGroup, "clicked", Q_ARG(bool, abChecked));
    }
    void SetBackgroundSubtraction(bool abOn) const { Find<QGroupBox>("DarkCurrentGB")->setChecked(abOn); }
    QString Label() const { return Find<QLabel>("BackgroundValidLabel")->text(); }
};
