// ReferenceCalibration.h - the modal "Reference Calibration" dialog of the spectral dock: calibrates
// the dock's wavelength model from a lamp spectrum (row 0 of the raw image) for the laser
// wavelength entered, and saves the model as a calibration set file. The model is the dock's own,
// so a calibration is in effect at once, saved or not.
#pragma once

#include "WavelengthCalibration.h"
#include "vxtypes.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui
{
class ReferenceCalibration;
}

class tcReferenceCalibration : public QDialog
{
    Q_OBJECT

public:
    // acFolder ends with '/'; arModel outlives the dialog.
    tcReferenceCalibration(const QString& acFolder, const TVXCameraHardware& acHardware, const QVector<int>& acSpectrum,
                           tcWavelengthCalibration& arModel, QWidget* apParent);
    ~tcReferenceCalibration() override;

    // Whether the last calibration succeeded.
    bool Calibrated() const { return mbCalibrated; }

public slots:
    // GUI thread, from the buttons.
    void onCalibrate();
    void onSave();

    // The informative text of the "Failed" box: the check the calibration failed, and what to change.
    static QString FailedCheckText(const tcWavelengthCalibration::tsCalibrationOutcome& arOutcome);

private:
    Ui::ReferenceCalibration* mpUi;
    tcWavelengthCalibration& mrModel;
    QString mcFolder;
    TVXCameraHardware msHardware;
    QVector<int> mcSpectrum;
    bool mbCalibrated = false;
};
