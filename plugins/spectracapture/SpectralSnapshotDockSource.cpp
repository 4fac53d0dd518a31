// SpectralSnapshotDockSource.cpp - the spectral dock as image source (raw, background and corrected
// images) and plot source (spectra and columns of the raw and of the corrected image), with the
// display units of the spectra and the laser wavelength their Raman shifts refer to.
#include "SpectralSnapshotDock.h"

#include "CheckedConnect.h"
#include "PlotId.h"
#include "ProfilePlots.h"
#include "SpectralSnapshotPlotChooser.h"
#include "ui_SpectralSnapshotControlWidget.h"

#include <algorithm>

bool tcSpectralSnapshotDock::HasImageSources() const
{
    return true;
}

QStringList tcSpectralSnapshotDock::GetImageSourceNames() const
{
    return BackgroundImageSourceNames();
}

tcIntCamImage tcSpectralSnapshotDock::GetImage(int anSource)
{
    return BackgroundImageSource(anSource, mcRawImage, mcAreaBackground, mcBinnedBackground);
}

int tcSpectralSnapshotDock::GetImageBitDepth(int /*anSource*/) const
{
    return mnBitDepth;
}

bool tcSpectralSnapshotDock::HasPlots() const
{
    return true;
}

int tcSpectralSnapshotDock::PlotRowCount() const
{
    // Rows is 0 only before the first image arrives; until then the count comes from the camera
    // record's sensor rows.
    return mcRawImage.Rows != 0 ? mcRawImage.Rows : msHardware.NumRows;
}

PlotChooserWidget* tcSpectralSnapshotDock::CreatePlotChooser(int anPlotId)
{
    auto* lpChooser = new tcSpectralSnapshotPlotChooser(this, this, anPlotId);
    // Each chooser refreshes asynchronously whenever the dock emits displayUnitsChanged.
    ConnectChecked(this, SIGNAL(displayUnitsChanged()), lpChooser, SLOT(AsyncChange()));
    return lpChooser;
}

QString tcSpectralSnapshotDock::UnitsLabel() const
{
    // Units without a label entry fall back to the pixels label.
    return mcUnitsLabels.value(meDisplayUnits, mcUnitsLabels.value(keUnitsPixels));
}

int tcSpectralSnapshotDock::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    // The capture docks' profiles; spectra (the rows) are titled as spectra, against the units.
    const int lnId = EncodeProfilePlotId(acParams, arMeta);
    // A rejected id is passed back as is, leaving whatever meta data the profile encoder set.
    if (lnId == kNoPlotId) return lnId;
    const int lnIndex = PlotIdIndex(lnId);
    switch (PlotIdKind(lnId))
    {
    case tcCapturePlotChooser::kePlotRowRaw:
        // Row plots are retitled as spectra and take the x-label of the current display units; raw
        // rows and corrected rows differ only in title.
        SetPlotMetaData(arMeta, tr("Spectrum %1").arg(lnIndex), UnitsLabel(), tr("Intensity"));
        break;
    case tcCapturePlotChooser::kePlotRowCorrected:
        SetPlotMetaData(arMeta, tr("Spectrum %1 (Bckgnd Sub)").arg(lnIndex), UnitsLabel(), tr("Intensity"));
        break;
    // Columns and any other kind keep the profile encoder's title and labels.
    default:
        break;
    }
    return lnId;
}

QStringList tcSpectralSnapshotDock::DecodePlotId(int anPlotId) const
{
    return QStringList{QString::number(PlotIdKind(anPlotId)), QString::number(PlotIdIndex(anPlotId))};
}

bool tcSpectralSnapshotDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                         QVarLengthArray<double, 256>& arY)
{
    // The corrected image used is the one of the raw image's own kind (binned or area).
    const tsBackground& lrBackground =
        mcRawImage.ImageType == VX_IMAGE_TYPE_BINNED ? mcBinnedBackground : mcAreaBackground;
    if (!ProfilePlotData(anPlotId, mcRawImage, lrBackground.Corrected, arX, arY)) return false;
    const int lnKind = PlotIdKind(anPlotId);
    const bool lbColumn =
        lnKind == tcCapturePlotChooser::kePlotColumnRaw || lnKind == tcCapturePlotChooser::kePlotColumnCorrected;
    // Columns run over sensor rows, which have no calibration, so their x values stay row indices
    // whatever the units.
    if (lbColumn || meDisplayUnits == keUnitsPixels) return true;

    // The calibration covers its pixels only: a wider spectrum is plotted up to them.
    const int lnCount = std::min(arX.size(), int(tcWavelengthCalibration::kPixelCount));
    arX.resize(lnCount);
    arY.resize(lnCount);
    // The Raman table depends on the laser wavelength last given to the calibration by
    // setLaserWavelength.
    const tcWavelengthCalibration::tmPixelTable& lrTable = meDisplayUnits == keUnitsWavelength
                                                               ? mcCalibration.PixelWavelengths()
                                                               : mcCalibration.PixelRamanShifts();
    // Only the x values are replaced; each y keeps its pixel's intensity.
    for (int i = 0; i < lnCount; ++i)
        arX[i] = lrTable[i];
    return true;
}

void tcSpectralSnapshotDock::EmitPlotMetaData()
{
    tmStringMap lcMeta;
    // The meta data carries only the x-label; the PlotReady that follows, with kNoPlotId, redraws
    // every plot with it.
    lcMeta.insert(QString::fromLatin1(kPlotXLabelKey), UnitsLabel());
    emit PlotMetaData(this, lcMeta);
    emit PlotReady(this, kNoPlotId);
}

void tcSpectralSnapshotDock::onPixels()
{
    meDisplayUnits = keUnitsPixels;
    // The unit buttons are kept mutually exclusive by hand: the chosen one unchecks the other two.
    mpUi->WaveLengthsBtn->setChecked(false);
    mpUi->RamanBtn->setChecked(false);
    mpUi->groupBoxWaveLength->setEnabled(false);
    EmitPlotMetaData();
}

void tcSpectralSnapshotDock::onWaveLengths()
{
    meDisplayUnits = keUnitsWavelength;
    mpUi->PixelsBtn->setChecked(false);
    mpUi->RamanBtn->setChecked(false);
    mpUi->groupBoxWaveLength->setEnabled(false);
    emit displayUnitsChanged();
    EmitPlotMetaData();
}

void tcSpectralSnapshotDock::onRamanShift()
{
    meDisplayUnits = keUnitsRamanShift;
    mpUi->PixelsBtn->setChecked(false);
    mpUi->WaveLengthsBtn->setChecked(false);
    // The laser wavelength controls are enabled only for Raman shift, the one unit that uses them.
    mpUi->groupBoxWaveLength->setEnabled(true);
    emit displayUnitsChanged();
    EmitPlotMetaData();
}

void tcSpectralSnapshotDock::onLaserWavelength(double adValue)
{
    const auto lfValue = static_cast<float>(adValue);
    // The new value goes into whichever preset is checked, so choosing that preset again later
    // restores it.
    if (mpUi->WaveLengthABtn->isChecked())
        mfPresetANm = lfValue;
    else if (mpUi->WaveLengthBBtn->isChecked())
        mfPresetBNm = lfValue;
    // Recomputes the calibration's shifts for the new wavelength, then redraws all plots.
    mcCalibration.setLaserWavelength(lfValue);
    emit PlotReady(this, kNoPlotId);
}

void tcSpectralSnapshotDock::onWavelengthButton(QAbstractButton* apButton)
{
    // An unchanged value emits nothing, so pressing the checked preset changes nothing further.
    if (apButton == mpUi->WaveLengthABtn)
        mpUi->LaserWaveLength->setValue(mfPresetANm);
    else if (apButton == mpUi->WaveLengthBBtn)
        mpUi->LaserWaveLength->setValue(mfPresetBNm);
}
