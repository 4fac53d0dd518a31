// EditAxisDialog.h - the non-modal "Edit Axis" dialog: minimum and maximum of the bottom (x) and
// left (y) axes, "Autoscale" per axis and, where the owner wants them, grid-line sliders and
// "Log Scale" boxes. Every change of a control is announced at once with AxisChanged(), so the
// owner applies it while the dialog stays open.
#pragma once

#include "AxisSettings.h"

#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

class tcEditAxisDialog : public QDialog
{
    Q_OBJECT

public:
    // With abShowGridControls false the grid-line rows and the "Log Scale" boxes are hidden.
    explicit tcEditAxisDialog(bool abShowGridControls, QWidget* apParent = nullptr);
    ~tcEditAxisDialog() override;

    // Loads the record into the controls without announcing a change: ranges truncated towards zero
    // and limited to the boxes, grid lines limited to the sliders.
    void SetAxisSettings(const tsAxisSettings& arSettings);
    // The controls as a record; titles empty.
    tsAxisSettings GetAxisSettings() const;

signals:
    void AxisChanged();

private:
    // The controls of one axis' tab.
    struct tsAxisControls
    {
        QSlider* GridLines = nullptr;
        QSpinBox* Min = nullptr;
        QSpinBox* Max = nullptr;
        QCheckBox* Autoscale = nullptr;
        QCheckBox* Log = nullptr;
    };
    struct tsAxisTabNames;

    tsAxisControls BuildAxisTab(const tsAxisTabNames& arNames, bool abShowGridControls);

    QTabWidget* mpTabs = nullptr;
    tsAxisControls mcX;
    tsAxisControls mcY;
};
