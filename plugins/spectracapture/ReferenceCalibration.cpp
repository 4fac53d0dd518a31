// ReferenceCalibration.cpp - the reference calibration dialog.
#include "ReferenceCalibration.h"

#include "CalibrationSetFile.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FormSizing.h"
#include "WavelengthCalibration.h"
#include "ui_ReferenceCalibration.h"

#include <algorithm>

tcReferenceCalibration::tcReferenceCalibration(const QString& acFolder, const TVXCameraHardware& acHardware,
                                               const QVector<int>& acSpectrum, tcWavelengthCalibration& arModel,
                                               QWidget* apParent)
    : QDialog(apParent), mpUi(new Ui::ReferenceCalibration), mrModel(arModel), mcFolder(acFolder),
      msHardware(acHardware), mcSpectrum(acSpectrum)
{
    mpUi->setupUi(this);
    mpUi->Wavelength->setValue(mrModel.LaserWavelength());
    ConnectChecked(mpUi->CalibrateButton, SIGNAL(clicked()), this, SLOT(onCalibrate()));
    ConnectChecked(mpUi->SaveButton, SIGNAL(clicked()), this, SLOT(onSave()));
    KeepControlsWhole(*this);
}

tcReferenceCalibration::~tcReferenceCalibration()
{
    delete mpUi;
}

void tcReferenceCalibration::onCalibrate()
{
    mrModel.setLaserWavelength(static_cast<float>(mpUi->Wavelength->value()));
    // The model covers its pixels only: of a longer row the first ones are used.
    tcWavelengthCalibration::tmPixelTable lcSpectrum{};
    const int lnCount = std::min(mcSpectrum.size(), int(tcWavelengthCalibration::kPixelCount));
    for (int i = 0; i < lnCount; ++i) lcSpectrum[i] = static_cast<float>(mcSpectrum[i]);
    mbCalibrated = mrModel.calibrate(lcSpectrum);
    tcDialogPrompt::Current().Information(this, tr("Calibration"),
                                          mbCalibrated ? tr("\n    Success     ") : tr("\n    Failed     "));
}

void tcReferenceCalibration::onSave()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    QString lcPath = lrPrompt.SaveFileName(this, tr("Save calibrations settings to file"),
                                           QStringLiteral("%1/%2").arg(mcFolder, DefaultSetName(msHardware)),
                                           tr("ini Files (*.ini)"));
    if (lcPath.isEmpty()) return;
    lcPath = WithIniSuffix(lcPath);
    tsCalibrationSetHeader lsHeader;
    lsHeader.LightSourceAndGrating = mpUi->SetCalibCombo->currentText();
    lsHeader.LaserNm = mpUi->Wavelength->value();
    QString lcReason;
    if (WriteCalibrationSet(lcPath, msHardware, lsHeader, mrModel, lcReason))
        setWindowModified(false);
    else
        lrPrompt.Warning(this, tr("Save Calibration Set"), lcReason);
}
