// SpectralSnapshotDock.h - the capture dock of the cooled spectral cameras, "Spectral Snapshot
// Control". For a new camera it reads the hardware record, settles the bit depth, sends the
// vertical bin codes and switches cooling on; it waits for the heartbeat temperature to reach the
// set-point and then initialises the readout offset. It reads one frame at a time, singly or
// chained, measures and subtracts a background, and is the image source of five images and the
// plot source of spectra (rows) and columns against pixels, wavelength or Raman shift.
#pragma once

#include "BackgroundImageSources.h"
#include "CaptureDock.h"
#include "IntCamImage.h"
#include "WavelengthCalibration.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QTimer;
class tcAreaReadoutSettings;
class tcChainedRead;

namespace Ui
{
class SpectralSnapshotControlWidget;
}

class tcSpectralSnapshotDock : public tcCaptureDock
{
    Q_OBJECT

public:
    // The application settings group of the wavelength calibration.
    static constexpr const char* kCalibrationGroup = "Calibration";

    // The x axis of spectra.
    enum teDisplayUnits
    {
        keUnitsPixels = 0,
        keUnitsWavelength = 1,
        keUnitsRamanShift = 2
    };

    // apParent is the main window; anKey the key the host loaded the plugin under.
    tcSpectralSnapshotDock(QWidget* apParent, int anKey);
    ~tcSpectralSnapshotDock() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    bool HasImageSources() const override;
    // The five sources of BackgroundImageSources.h.
    QStringList GetImageSourceNames() const override;
    // A copy of the image of that source; an empty image for any other index.
    tcIntCamImage GetImage(int anSource) override;
    // The camera's bit depth, for every source.
    int GetImageBitDepth(int anSource) const override;
    bool HasPlots() const override;
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;
    // A row (kinds 1 and 3, and unknown kinds) or column (2 and 4) of the raw image (1, 2) or of the
    // corrected image of the raw image's kind (3, 4). Rows run over the raw image's ActiveCols, at
    // most the calibration's pixels in wavelength or Raman shift; columns over its ActiveRows.
    // Values the image does not hold are 0. False for an index outside the raw image.
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                     QVarLengthArray<double, 256>& arY) override;
    // {kind, index} -> index * 256 + kind with title and axis labels; -1 for another kind (only
    // "y-label" is set then), an index the id cannot carry, or another number of parameters.
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    // {kind, index} as decimal texts.
    QStringList DecodePlotId(int anPlotId) const override;
    // Spectra index the raw image's read-out rows: Rows, or NumRows before any image.
    int PlotRowCount() const override;

    // The base's reserved slot of the same name stays reachable beside the dock's own.
    using PravixWidget::onImageCallbackReceived;

    // What the tests and the calibration read.
    int BitDepth() const { return mnBitDepth; }
    float Setpoint() const { return mfSetpointC; }
    float Temperature() const { return mfTemperatureC; }
    bool Initialised() const { return mbInitialised; }
    bool Continuous() const { return mbContinuous; }
    const std::vector<uint8_t>& BinCodes() const { return mcBinCodes; }
    int DisplayUnits() const { return meDisplayUnits; }
    const tcWavelengthCalibration& Calibration() const { return mcCalibration; }
    // The model a calibration fills (the reference calibration and calibration set files).
    tcWavelengthCalibration& Calibration() { return mcCalibration; }
    const QString& CalibrationFolder() const { return mcCalibrationFolder; }
    float PresetA() const { return mfPresetANm; }
    float PresetB() const { return mfPresetBNm; }
    const tsBackground& AreaBackground() const { return mcAreaBackground; }
    const tsBackground& BinnedBackground() const { return mcBinnedBackground; }
    // The label of the display units (x-label of spectra).
    QString UnitsLabel() const;

    // Sends the bin codes as set 0, padded to the sensor's rows; -3 without a camera and -1 when
    // the camera's record was not read. Reported as a log line.
    int SetBinParams();

    // Loads a calibration set file into the model (SpectralSnapshotDockCalibration.cpp): keeps the
    // path, enables the wavelength units, recomputes the shifts for the dock's laser wavelength and
    // shows the file's base name. A file that cannot be used is refused with the "ERROR!" box and
    // changes nothing (false). An empty path only clears the window-modified mark and title.
    bool LoadCalibrationFile(const QString& acPath);
    const QString& CalibrationFile() const { return mcCalibrationFile; }

signals:
    void PlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta);
    // Declared for the choosers, which refresh on it; never emitted.
    void Refresh();
    // Takes the place of the base's slot of the same name: announces the handle to the readout page.
    void CameraHandleChanged(int anHandle) override;
    void displayUnitsChanged();

public slots:
    // GUI thread, from the main window's relay ImageCallbackReceived: keeps the image, runs the
    // background step, announces images and plots, and chains the next read while continuous.
    void onImageCallbackReceived(const tcIntCamImage& acImage);
    // GUI thread, from the main window's CameraHandleChanged (and once at construction).
    void onCameraHandleChanged(int anHandle);
    // GUI thread, from the main window's HeartBeatReceived; the record is gone after the call.
    void HeartBeatReceived(tsHeartBeatData* apData);
    // GUI thread, from the dock's controls.
    void onDarkCurrentClicked(bool abChecked);
    void onMeasureDarkCurrentClicked();
    void onSetReference();
    void onLoadCalibSettings();
    void onInitCamera();
    void onAquireSingle();
    void onAquireContinuous();
    void onAquireStop();
    void onPixels();
    void onWaveLengths();
    void onRamanShift();
    void onLaserWavelength(double adValue);

protected slots:
    void on_SaveBtn_clicked();
    // GUI thread, from the backup timer: the start buttons come back when an image never arrived.
    void timerReEnableBackup();
    void onWavelengthButton(QAbstractButton* apButton);

private:
    // Sends interval, exposure and area before a read.
    void ProgramReadout();
    // Starts a one-frame read (binned with bin codes, else area) and the backup timer. A chained
    // read is started from the image slot, where the previous read may still be finishing.
    void StartRead(bool abChained = false);
    // The read call (binned with bin codes, else area) and its log line and failure status.
    int RequestFrames(unsigned short anFrames);
    void ReportRead(int anResult);
    void SetStartButtonsEnabled(bool abEnabled);
    void ProcessBackground(const tcIntCamImage& acRaw);
    // "Background Valid" or "Background Invalid" for the kind of the last image.
    void ShowBackgroundState() override;
    // Meta data with the x-label of the units, then PlotReady for all plots.
    void EmitPlotMetaData();
    // The calibration folder holds at least one calibration set (".ini") file.
    bool CalibrationFolderHoldsSets() const;

    teDisplayUnits meDisplayUnits = keUnitsPixels;
    Ui::SpectralSnapshotControlWidget* mpUi;
    int mnKey;
    bool mbHardwareRead = false; // the record was read for the current handle
    tsBackground mcAreaBackground;
    tsBackground mcBinnedBackground;
    int mnReadoutPage = -1;
    float mfSetpointC;
    float mfTemperatureC = 0.0f;
    bool mbInitialised = false;
    bool mbContinuous = false;
    tcAreaReadoutSettings* mpReadoutPage = nullptr;
    int mnBitDepth;
    int mnClearCycles;
    int mnFrameIntervalMs;
    QString mcCalibrationFolder;
    QString mcCalibrationFile;
    tcWavelengthCalibration mcCalibration;
    std::vector<uint8_t> mcBinCodes;
    QMap<int, QString> mcUnitsLabels;
    QString mcSpectrumFolder;
    float mfPresetANm = 0.0f;
    float mfPresetBNm = 0.0f;
    QButtonGroup* mpPresetGroup = nullptr;
    QTimer* mpBackupTimer = nullptr;
    tcChainedRead* mpChainedRead = nullptr;
};
