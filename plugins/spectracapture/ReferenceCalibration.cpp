// ReferenceCalibration.cpp - the reference calibration dialog.
#include "ReferenceCalibration.h"

#include "CalibrationSetFile.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FormSizing.h"
#include "WavelengthCalibration.h"
#include "ui_ReferenceCalibration.h"

#include <algorithm>

// The hardware description and the spectrum are copied; the model is held by reference and changed
// in place.
tcReferenceCalibration::tcReferenceCalibration(const QString& acFolder, const TVXCameraHardware& acHardware,
                                               const QVector<int>& acSpectrum, tcWavelengthCalibration& arModel,
                                               QWidget* apParent)
    : QDialog(apParent), mpUi(new Ui::ReferenceCalibration), mrModel(arModel), mcFolder(acFolder),
      msHardware(acHardware), mcSpectrum(acSpectrum)
{
    mpUi->setupUi(this);
    // The spin box starts from the wavelength the model already holds.
    mpUi->Wavelength->setValue(mrModel.LaserWavelength());
    ConnectChecked(mpUi->CalibrateButton, SIGNAL(clicked()), this, SLOT(onCalibrate()));
    ConnectChecked(mpUi->SaveButton, SIGNAL(clicked()), this, SLOT(onSave()));
    KeepControlsWhole(*this);
}

tcReferenceCalibration::~tcReferenceCalibration()
{
    // The generated form is owned through a raw pointer and freed here.
    delete mpUi;
}

void tcReferenceCalibration::onCalibrate()
{
    // The entered wavelength is written to the model before calibrate runs, and it stays there
    // even when the calibration fails.
    mrModel.setLaserWavelength(static_cast<float>(mpUi->Wavelength->value()));
    // The model covers its pixels only: of a longer row the first ones are used.
    tcWavelengthCalibration::tmPixelTable lcSpectrum{};
    const int lnCount = std::min(mcSpectrum.size(), int(tcWavelengthCalibration::kPixelCount));
    for (int i = 0; i < lnCount; ++i) lcSpectrum[i] = static_cast<float>(mcSpectrum[i]);
    // Overwritten on every attempt, so Calibrated reports only the last one.
    mbCalibrated = mrModel.calibrate(lcSpectrum);
    if (mbCalibrated)
        tcDialogPrompt::Current().Information(this, tr("Calibration"), tr("\n    Success     "));
    else
        tcDialogPrompt::Current().InformationWithDetail(this, tr("Calibration"), tr("\n    Failed     "),
                                                        FailedCheckText(mrModel.LastOutcome()));
}

QString tcReferenceCalibration::FailedCheckText(const tcWavelengthCalibration::tsCalibrationOutcome& arOutcome)
{
    using teCheck = tcWavelengthCalibration::teCalibrationCheck;
    switch (arOutcome.Check)
    {
    case teCheck::NoLineTable:
        return tr("No line table: no laser wavelength was set.");
    case teCheck::NoAnchorLine:
        return tr("No anchor line found: no line of the spectrum stands above a quarter of its maximum "
                  "where the search starts. Is the lamp on and the image a lamp spectrum?");
    case teCheck::TooFewLines:
        return tr("Too few lines: %1 of the %2 lamp lines were found; the fit needs %3. "
                  "Check the laser wavelength, which selects the lamp (below %4 nm neon, else xenon).")
            .arg(arOutcome.LinesFound)
            .arg(arOutcome.TableLines)
            .arg(kCubicFitMinDistinctX)
            .arg(double(tcWavelengthCalibration::kNeonBelowNm));
    // Both cases leave the switch and get the bounds text below.
    case teCheck::FitOutOfBounds:
    case teCheck::Passed:
        break;
    }
    using tcModel = tcWavelengthCalibration;
    // The coefficients are shown with six significant digits. The c2 range is symmetric, from
    // -kMaxAbsC2 to kMaxAbsC2, and c3 is not reported.
    return tr("Fit outside its bounds: c0 = %1 (%2 to %3), c1 = %4 (%5 to %6), c2 = %7 (%8 to %9). "
              "Check the laser wavelength, which selects the lamp (below %10 nm neon, else xenon).")
        .arg(double(arOutcome.Coefficients[0]), 0, 'g', 6)
        .arg(double(tcModel::kMinC0))
        .arg(double(tcModel::kMaxC0))
        .arg(double(arOutcome.Coefficients[1]), 0, 'g', 6)
        .arg(double(tcModel::kMinC1))
        .arg(double(tcModel::kMaxC1))
        .arg(double(arOutcome.Coefficients[2]), 0, 'g', 6)
        .arg(double(-tcModel::kMaxAbsC2))
        .arg(double(tcModel::kMaxAbsC2))
        .arg(double(tcModel::kNeonBelowNm));
}

void tcReferenceCalibration::onSave()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    // The proposed name is the camera's default set name inside the calibration folder.
    QString lcPath = lrPrompt.SaveFileName(this, tr("Save calibrations settings to file"),
                                           QStringLiteral("%1/%2").arg(mcFolder, DefaultSetName(msHardware)),
                                           tr("ini Files (*.ini)"));
    // An empty path means the file dialog was cancelled, and nothing is written.
    if (lcPath.isEmpty()) return;
    // A name chosen without the ending gets ".ini" appended.
    lcPath = WithIniSuffix(lcPath);
    tsCalibrationSetHeader lsHeader;
    lsHeader.LightSourceAndGrating = mpUi->SetCalibCombo->currentText();
    // Taken from the spin box as it stands now, which can differ from the model's wavelength if it
    // was changed after calibrating.
    lsHeader.LaserNm = mpUi->Wavelength->value();
    QString lcReason;
    // On success the window is marked unmodified; otherwise the writer's reason is shown in a
    // warning.
    if (WriteCalibrationSet(lcPath, msHardware, lsHeader, mrModel, lcReason))
        setWindowModified(false);
    else
        lrPrompt.Warning(this, tr("Save Calibration Set"), lcReason);
}
