// SnapshotWidget.h - the "Snapshot Display" window: the images of one chosen image source drawn as a
// false-colour raster with colour maps, window and level, clip colours, zoom, panning, a pixel
// readout and axis editing; it saves the image it shows, opens image files and reports the pixels
// as text. The window has no object name, so its settings keys stand at the top level.
#pragma once

#include "FrameRate.h"
#include "ImageFrame.h"
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "SourceMenu.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

class ImageZoomer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSignalMapper;
class QSlider;
class QSpinBox;
class QTabWidget;
class QwtPlot;
class QwtPlotPanner;
class QtColorPicker;
class tcColorMapList;
class tcEditAxisDialog;
class tcElidedButton;
class tcImageData;
class tcImagePlot;
struct tsAxisSettings;

class tcSnapshotWidget : public PravixWidget
{
    Q_OBJECT

public:
    // The one item the window saves.
    static const char* const kSaveName;
    // The pixel readout before it reads a pixel (translated).
    static const char* const kTrackerIdleText;
    // The information label while no image is shown (translated).
    static const char* const kInfoIdleText;
    // The colour range's upper end before the operator sets one.
    static constexpr int kRangeHighDefault = 60000;

    // anKey and anInstance are the host's; they are kept and not used further.
    tcSnapshotWidget(QWidget* apParent, int anKey, int anInstance);
    ~tcSnapshotWidget() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;
    QStringList GetSaveNames() const override;
    // Asks for a file and writes the current image there, the writer chosen by the file's suffix.
    bool SaveItem(const QString& acName) override;
    QStringList GetLoadFilters() const override;
    // Reads an image file; a failed read changes nothing.
    bool OpenFile(const QString& acPath) override;

    // What the window holds, for its tests and the host.
    const tcIntCamImage& CurrentImage() const { return mcImage; }
    const tcImageData& Raster() const { return *mpRaster; }
    const tcImagePlot& ImageItem() const { return *mpImageItem; }
    QwtPlot* Plot() const { return mpPlot; }
    QMenu* SourceMenu() const { return mpSources->Menu(); }
    const tcSourceData& SelectedSource() const { return mcSelected; }
    QList<tcSourceData*> SourceEntries() const { return mpSources->Entries(); }
    tcEditAxisDialog* AxisDialog() const { return mpAxisDialog; }
    const tcColorMapList& ColorMaps() const { return *mpColorMaps; }
    bool XLocked() const { return mbXLocked; }
    bool YLocked() const { return mbYLocked; }

public slots:
    // Called on the GUI thread by the main window's relays, the window's own controls and its zoomer.
    void onImageReady(PravixWidget* apSource, int anIndex) override;
    void onNewPlugin(PravixWidget* apWidget) override;
    void onPluginDestroyed() override;
    void onExpand();
    void onTrackerUpdate(QPoint acPoint);
    void onPlaybackEnable(bool abPaused);
    void onImageSourceClicked();
    void onSourceMenuItemClicked(QObject* apEntry);
    void SetBackground(QColor acColor);

private slots:
    void updateColorBar();
    void updateColorMap();
    void GenDataReport();
    void onAxisChanged();
    void onControlsAxisChanged();
    void onZoomed();
    void onWindowChanged(int anWindow);
    void onLevelChanged(int anLevel);
    void onClippingChanged();

protected:
    // A left-button press on the bottom or left axis opens the axis dialog.
    void mousePressEvent(QMouseEvent* apEvent) override;

private:
    // Form (SnapshotWidget.cpp).
    void BuildForm();
    QWidget* BuildDisplayTab();
    QWidget* BuildColorControls(QWidget* apParent);
    QWidget* BuildAxisRangeTabs(QWidget* apParent);
    void ShowControls(bool abShown);
    // Plot, zoomer, panner, axes and colour bar (SnapshotWidgetAxes.cpp).
    void SetUpPlot();
    void ShowCurrentImage();
    void ApplyAxisSettings(const tsAxisSettings& arSettings);
    // The axis boxes, and through them the locked axes, on the current image's window.
    void SetAxisBoxesToImage();
    // The axes and their boxes as a new window shows them, before any image.
    void SetAxesToEmptyField();
    void SetAxisBoxesToPlot();
    // The pixel readout's room for the widest reading of the current image's frame.
    void FitReadoutToFrame();
    // The Range boxes' maxima for the selected source's bit depth (SnapshotWidgetColors.cpp).
    void SetRangeMaximum(int anBitDepth);
    void ApplyWindowLevelSliders(int anWindow, int anLevel);
    // The colour map selected in the Color Set box.
    int SelectedColorMap() const;
    // The source menu (SnapshotWidgetSource.cpp).
    // Selects the entry; a new source or image shows its image at once, or no picture.
    void SelectSource(const tcSourceData& arEntry);
    // Shows an image of the selected source.
    void TakeImage(const tcIntCamImage& acImage);
    // No picture, no figures: the selected source has no image yet.
    void ClearImage();

    int mnKey;
    int mnInstance;

    // Form.
    QwtPlot* mpPlot = nullptr;
    QPushButton* mpExpandButton = nullptr;
    QWidget* mpControls = nullptr;
    tcElidedButton* mpSourceButton = nullptr;
    QTabWidget* mpTabs = nullptr;
    QPushButton* mpPauseButton = nullptr;
    QLabel* mpInfoLabel = nullptr;
    QLabel* mpTrackerLabel = nullptr;
    QtColorPicker* mpBackgroundPicker = nullptr;
    QComboBox* mpColorSet = nullptr;
    QCheckBox* mpScaleToData = nullptr;
    QSpinBox* mpRangeLow = nullptr;
    QSpinBox* mpRangeHigh = nullptr;
    QSlider* mpLevelSlider = nullptr;
    QSlider* mpWindowSlider = nullptr;
    QGroupBox* mpClipGroup = nullptr;
    QtColorPicker* mpClipLow = nullptr;
    QtColorPicker* mpClipHigh = nullptr;
    QSpinBox* mpXMin = nullptr;
    QSpinBox* mpXMax = nullptr;
    QCheckBox* mpXAutoscale = nullptr;
    QSpinBox* mpYMin = nullptr;
    QSpinBox* mpYMax = nullptr;
    QCheckBox* mpYAutoscale = nullptr;

    // Drawing.
    std::unique_ptr<tcColorMapList> mpColorMaps;
    std::unique_ptr<tcImageData> mpRaster;
    tcImagePlot* mpImageItem = nullptr; // owned; attached to the plot once an image is shown
    ImageZoomer* mpZoomer = nullptr;
    QwtPlotPanner* mpPanner = nullptr;
    tcEditAxisDialog* mpAxisDialog = nullptr; // made on first use

    // Sources.
    tcSourceMenu* mpSources = nullptr;
    tcSourceData mcSelected;

    tcIntCamImage mcImage; // the last image taken from the source or read from a file
    bool mbControlsShown = false;
    bool mbXLocked = true;
    bool mbYLocked = true;
    bool mbUpdating = false; // the window writes into its own controls
    bool mbAxesSet = false;
    // The frame of the last image drawn: an image of another frame reframes the locked axes once.
    tsImageFrame mcShownFrame;
    bool mbFrameShown = false;
    QString mcLastSaveDir;
    tcFrameRate mcFrameRate;
};
