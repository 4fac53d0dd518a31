// SpectralSnapshotDockCalibration.cpp - the spectral dock's calibration commands: the reference
// calibration dialog ("Set Reference..."), loading a calibration set file ("Load Cal Set..." and
// the "CalibrationFile" setting) and saving the current spectrum as a spectrum file ("Save...").
#include "SpectralSnapshotDock.h"

#include "CalibrationSetFile.h"
#include "DialogPrompt.h"
#include "ReferenceCalibration.h"
#include "SpectrumFile.h"
#include "ui_SpectralSnapshotControlWidget.h"

#include <QDir>
#include <QFileInfo>

bool tcSpectralSnapshotDock::CalibrationFolderHoldsSets() const
{
    return !QDir(mcCalibrationFolder).entryList({QStringLiteral("*.ini")}, QDir::Files).isEmpty();
}

void tcSpectralSnapshotDock::onSetReference()
{
    tcReferenceCalibration lcDialog(mcCalibrationFolder, msHardware, mcRawImage.GetRow(0), mcCalibration, this);
    tcDialogPrompt::Current().RunModal(lcDialog);
    mpUi->LoadSettingsBtn->setEnabled(true);
    mpUi->WaveLengthsBtn->setEnabled(true);
    mpUi->RamanBtn->setEnabled(true);
    // Spectra shown against wavelength or Raman shift follow the new tables.
    emit PlotReady(this, kNoPlotId);
}

void tcSpectralSnapshotDock::onLoadCalibSettings()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Select a calibration settings file"),
                                                                  mcCalibrationFolder, tr("ini Files (*.ini)"));
    if (lcPath.isEmpty()) return;
    LoadCalibrationFile(WithIniSuffix(lcPath));
}

bool tcSpectralSnapshotDock::LoadCalibrationFile(const QString& acPath)
{
    if (!acPath.isEmpty())
    {
        QString lcReason;
        if (!ReadCalibrationSet(acPath, mcCalibration, lcReason))
        {
            tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcReason);
            return false;
        }
        mcCalibrationFile = acPath;
        mpUi->WaveLengthsBtn->setEnabled(true);
        mpUi->RamanBtn->setEnabled(true);
        // The shifts follow the dock's laser wavelength, not the one the set was made with.
        mcCalibration.setLaserWavelength(static_cast<float>(mpUi->LaserWaveLength->value()));
        mpUi->CalibrationFilenameLabel->setText(QFileInfo(acPath).baseName());
        emit PlotReady(this, kNoPlotId);
    }
    setWindowModified(false);
    setWindowTitle(acPath);
    return true;
}

void tcSpectralSnapshotDock::on_SaveBtn_clicked()
{
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcPath =
        lrPrompt.SaveFileName(this, tr("Save Specrometer Data"), mcSpectrumFolder, tr("CSV Files (*.csv)"));
    if (lcPath.isEmpty()) return;
    mcSpectrumFolder = QFileInfo(lcPath).absolutePath();

    const tcIntCamImage* lpSource = &mcRawImage;
    if (mpUi->DarkCurrentGB->isChecked())
        lpSource = mcRawImage.ImageType == VX_IMAGE_TYPE_BINNED ? &mcBinnedBackground.Corrected
                                                                : &mcAreaBackground.Corrected;
    const QByteArray lcText =
        SpectrumFileText(msHardware, mcCalibration, lpSource->GetRow(0), static_cast<int>(mcRawImage.ActiveCols));
    QString lcReason;
    if (!WriteSpectrumFile(lcPath, lcText, lcReason)) lrPrompt.Warning(this, tr("Save Specrometer Data"), lcReason);
}
