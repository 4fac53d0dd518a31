// SensorCaptureDock.h - the base of the sensor-specific area capture docks (CMV and CIS): single,
// counted and continuous area reads, stop, background measurement and subtraction of area images,
// the camera's test pattern, the image information window, three image sources ("Raw Image",
// "Noise - Area", "Corrected Area") and the four row and column profiles. A subclass builds its
// form, hands the base the controls they share and its readout page and test pattern dialog, and
// adds what its sensor needs (region programming, shutter mode, clear cycles, repeat).
#pragma once

#include "CaptureDock.h"
#include "IntCamImage.h"

#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class tcChainedRead;
class tcTestPatternDialog;

// The controls both sensor docks' forms carry under the same names.
struct tsSensorDockControls
{
    QGroupBox* DarkCurrentGB = nullptr;
    QSpinBox* DarkFrames = nullptr;
    QPushButton* MeasureDarkCurrent = nullptr;
    QLabel* BackgroundValidLabel = nullptr;
    QGroupBox* UseTestPatternButton = nullptr;
    QPushButton* ConfigTestPatternButton = nullptr;
    QCheckBox* continuousCheckbox = nullptr;
    QSpinBox* numframesSpinbox = nullptr;
    QStackedWidget* readoutConfigStack = nullptr;
    QPushButton* abortButton = nullptr;
    QPushButton* ImgInfoButton = nullptr;
    QPushButton* captureButton = nullptr;
};

class tcSensorCaptureDock : public tcCaptureDock
{
    Q_OBJECT

public:
    // Image sources: the index is the position in GetImageSourceNames.
    enum teImageSource
    {
        keSourceRaw,
        keSourceNoiseArea,
        keSourceCorrectedArea,
        keSourceCount
    };

    // apParent is the main window; anKey the key the host loaded the plugin under; acSubtractName
    // names the dock's subtraction in the warning about windows that differ.
    tcSensorCaptureDock(QWidget* apParent, int anKey, const char* acSubtractName);
    ~tcSensorCaptureDock() override;

    // "ShowInfo" and "InfoGeometry": the image information window; "ExposureTime" and
    // "FrameInterval" of the readout page.
    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    bool HasImageSources() const override;
    QStringList GetImageSourceNames() const override;
    // A copy of the image of that source; an empty image for any other index.
    tcIntCamImage GetImage(int anSource) override;
    bool HasPlots() const override;
    // The profiles of ProfilePlots.h, over the raw and the corrected image.
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                     QVarLengthArray<double, 256>& arY) override;
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    QStringList DecodePlotId(int anPlotId) const override;

    // The base's reserved slot of the same name stays reachable beside the dock's own.
    using PravixWidget::onImageCallbackReceived;

    const tsBackground& AreaBackground() const { return mcBackground; }

public slots:
    // GUI thread, from the main window's relay ImageCallbackReceived: stores the image, reports
    // it, runs the background step of area images while subtraction is on, announces images and
    // plots, and fills the information window.
    void onImageCallbackReceived(const tcIntCamImage& acImage);
    // GUI thread, from the main window's CameraHandleChanged (and once at construction).
    virtual void onCameraHandleChanged(int anHandle) = 0;
    // GUI thread, from the dock's controls.
    virtual void onCaptureButtonPressed() = 0;
    virtual void onContinuousClicked(int anState);
    void onStopCaptureClicked();
    void onTestPatternConfigClicked();
    void onTestPatternClicked(bool abChecked);
    void onDarkCurrentClicked(bool abChecked);
    void onMeasureDarkCurrentClicked();

protected:
    // Wires the shared controls, places the readout page as the only page of the stack, keeps the
    // test pattern dialog, builds the information window and, with a host, connects the main
    // window and takes its camera handle. Called once by the subclass's constructor, after its form.
    void SetUp(const tsSensorDockControls& arControls, QWidget* apPage, tcTestPatternDialog* apTestPattern);

    // Before a background read: what the sensor needs first (0 lets the read go). The clear cycles
    // that go with every read.
    virtual int PrepareMeasurement() { return 0; }
    virtual unsigned short ReadClearCycles() const { return 0; }
    // After every image has been handled.
    virtual void AfterImage() {}
    // The status text after a read that did not start: abPrepared false when what the sensor needs
    // first (PrepareMeasurement, region programming) gave anResult, true when the read call did.
    // The docks without their own texts report it as a CCD read.
    virtual QString ReadFailedText(bool abPrepared, int anResult) const;

    // The frames of a capture: 0 (until stopped) while Continuous is checked, else the spin box.
    unsigned short CaptureFrames() const;
    // VXReadCCDArea with the library's buffer, logged as "Calling VXReadCCDArea(frames,clears)".
    int StartAreaRead(unsigned short anFrames, unsigned short anClears);
    // The same for a read that follows the one whose image just arrived: the library marks that one
    // finished only after the image callback returned, so a refusal (-1) is retried from a timer
    // (tcChainedRead) and afDone gets the result. A stop or a new camera drops a pending retry.
    void StartChainedAreaRead(unsigned short anFrames, unsigned short anClears, std::function<void(int)> afDone);
    void CancelChainedRead();

    tsSensorDockControls mcControls;
    int mnKey;
    int mnPageIndex = -1;
    tcTestPatternDialog* mpTestPattern = nullptr;

private:
    void ProcessBackground(const tcIntCamImage& acRaw);
    void ShowBackgroundState() override;

    tsBackground mcBackground;
    tcChainedRead* mpChainedRead = nullptr;
};
