// SpectrumWidget.h - the "Plot Display" window: curves pulled from one selected plot source
// (a widget whose HasPlots is true), refreshed when the source announces new plot data, styled
// through the curve dialog, with zoom, panning, point and cross-hair tracking, axis ranges, grid
// lines and log scales, a statistics panel, curve CSV files and a plot data report. Its object
// name "Plot Display <instance>" names its settings group.
#pragma once

#include "PlotProperties.h"
#include "PravixWidget.h"
#include "SourceSuccession.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

class CurveZoomer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QwtInterval;
class QwtLegend;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotItem;
class QwtPlotMarker;
class QwtPlotPicker;
class QtColorPicker;
class tcEditAxisDialog;
class tcPlotChooser;
class tcPlotCurveData;
struct tsAxisSettings;

class tcSpectrumWidget : public PravixWidget
{
    Q_OBJECT

public:
    // The mouse modes, as stored under "crosshairs".
    enum teMouseMode { eMouseOff = 0, eMouseZoom = 1, eMouseCrossHair = 2, eMousePoint = 3 };

    tcSpectrumWidget(QWidget* apParent, int anKey, int anInstance);
    ~tcSpectrumWidget() override;

    // The window's initial size, or what its layout needs where that is more.
    QSize sizeHint() const override;
    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;
    QStringList GetSaveNames() const override;
    // Asks for a file and writes the first curve of that title as a curve CSV file.
    bool SaveItem(const QString& acName) override;
    QStringList GetLoadFilters() const override;
    // Adds the file's values as a new black curve with no source.
    bool OpenFile(const QString& acPath) override;

    // What the window holds, for its tests.
    QwtPlot* Plot() const { return mpPlot; }
    QwtLegend* Legend() const { return mpLegend; }
    QComboBox* SourceCombo() const { return mpSourceCombo; }
    QList<tcPlotCurveData*> Curves() const { return mcCurves; }
    QwtPlotItem* AddPlotItem() const;
    QwtPlotMarker* Marker() const { return mpMarker; }
    QwtPlotPicker* Picker() const { return mpPicker; }
    CurveZoomer* Zoomer() const { return mpZoomer; }
    QwtPlotGrid* Grid() const { return mpGrid; }
    QMenu* LegendMenu() const { return mpLegendMenu; }
    tcEditAxisDialog* AxisDialog() const { return mpAxisDialog; }
    int MouseMode() const { return mnMouseMode; }
    int NextColourIndex() const { return mnNextColour; }
    const QList<QColor>& ColourCycle() const { return mcColours; }
    bool XLocked() const { return mbXLocked; }
    bool YLocked() const { return mbYLocked; }
    // The contrast colour drawn over a background: white on dark ones (value below 100), else black.
    static QColor ContrastColour(const QColor& acBackground);

public slots:
    // Called on the GUI thread: by the source combo, the main window's relays, the curve dialogs,
    // the window's controls, its legend, zoomer and picker.
    void onImageSourceChanged(const QString& acName);
    void onPlotReady(PravixWidget* apSource, int anPlotId) override;
    void onPlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta) override;
    void addRow();
    void onExpand();
    void onPlaybackEnable(bool abPaused);
    void onGridEnable(bool abOn);
    void onNewPlugin(PravixWidget* apWidget) override;
    void onPluginDestroyed() override;
    void onTrackerUpdate(const QPoint& acPoint);
    void onXGridChanged();
    void onYGridChanged();
    void SetBackground(const QColor& acColor);
    void UserSetMouseMode();
    void onZoomed();
    void onLegendItemClicked(QwtPlotItem* apItem);
    void onLegendContextMenu(const QPoint& acPoint);
    void onPlotChanged(const tcPlotProperties& arProperties);
    void onAxisChanged();
    void onControlsAxisChanged();
    void onAutoXClicked();
    void onAutoYClicked();
    void GenDataReport();

private slots:
    // The legend's clicked(QVariant,int): the item behind the label.
    void onLegendClicked(const QVariant& acItemInfo, int anIndex);
    // The legend menu's "Remove plot" for the item the menu was opened on.
    void onRemovePlot();

protected:
    // A left-button press strictly inside the bottom or left axis opens the axis dialog.
    void mousePressEvent(QMouseEvent* apEvent) override;
    void changeEvent(QEvent* apEvent) override;

private:
    // Form and furniture (SpectrumWidget.cpp).
    void BuildForm();
    QWidget* BuildDisplayTab(QWidget* apParent);
    QWidget* BuildAxisTab(QWidget* apParent, bool abX);
    QWidget* BuildToolsTab(QWidget* apParent);
    void SetUpPlot();
    void RetranslateForm();
    void BindControls();
    // Sources (SpectrumWidgetSource.cpp).
    PravixWidget* CurrentSource() const;
    bool IsCurrentSource(const QObject* apSource) const;
    // The axes not locked drop the last source's scale (the plot has no curves).
    void ResetUnlockedAxes();
    // Curves (SpectrumWidgetCurves.cpp).
    tcPlotCurveData* AddCurve(const tcPlotProperties& arProperties);
    void UpdateCurve(tcPlotCurveData* apCurve);
    void RefreshCurves(int anPlotId);
    bool RemoveCurvesByPlotId(int anPlotId);
    void RemoveCurve(tcPlotCurveData* apCurve);
    void ClearCurves();
    void ApplyProperties(const tcPlotProperties& arProperties, tcPlotChooser* apDialog);
    void SetAxisTitles(const tmStringMap& arMeta);
    void OpenCurveDialog(tcPlotChooser* apDialog);
    QwtPlotItem* LegendItemAt(const QPoint& acPoint) const;
    // Axes and controls (SpectrumWidgetControls.cpp).
    void SetAxisDivision(int anAxis, const QwtInterval& acRange, int anMajor, int anMinor, bool abLog);
    // The smallest positive value of the curves along the axis (x or y), 0 when none has one: where
    // a log axis starts when its range starts at 0 or below.
    double SmallestPositive(int anAxis) const;
    void ApplyAxisSettings(const tsAxisSettings& arSettings);
    void SetControlsVisible(bool abShow);
    void WriteRangeFields();
    void AutoScaleAxis(int anAxis);
    // Files (SpectrumWidgetFiles.cpp).
    QString WriteCurveCsv(const QString& acPath, const tcPlotCurveData& arCurve) const;

    int mnKey;
    int mnInstance;

    // Form.
    QwtPlot* mpPlot = nullptr;
    QPushButton* mpExpandButton = nullptr;
    QWidget* mpControlPanel = nullptr;
    QGroupBox* mpLegendBox = nullptr;
    QTabWidget* mpToolBox = nullptr;
    QLabel* mpBackLabel = nullptr;
    QtColorPicker* mpBackColorPicker = nullptr;
    QPushButton* mpGridEnableBox = nullptr;
    QPushButton* mpUpdateDisableButton = nullptr;
    QTabWidget* mpGridTabs = nullptr;
    QSlider* mpXGridLinesSlider = nullptr;
    QSlider* mpYGridLinesSlider = nullptr;
    QSpinBox* mpXMinBox = nullptr;
    QSpinBox* mpXMaxBox = nullptr;
    QSpinBox* mpYMinBox = nullptr;
    QSpinBox* mpYMaxBox = nullptr;
    QCheckBox* mpXLockAxisCheckBox = nullptr;
    QCheckBox* mpYLockAxisCheckBox = nullptr;
    QCheckBox* mpXGridLogCheckBox = nullptr;
    QCheckBox* mpYGridLogCheckBox = nullptr;
    QPushButton* mpDataReportButton = nullptr;
    QGroupBox* mpMouseModeGB = nullptr;
    QPushButton* mpMouseZoom = nullptr;
    QPushButton* mpMouseTrack = nullptr;
    QPushButton* mpMouseCrossHair = nullptr;
    QPushButton* mpMouseOff = nullptr;
    QGroupBox* mpStatsGB = nullptr;
    QComboBox* mpStatsPlotCB = nullptr;
    QLineEdit* mpMeanLE = nullptr;
    QLineEdit* mpStdLE = nullptr;
    QLabel* mpImageNumLabel = nullptr;
    QLabel* mpMidLabel = nullptr;
    QLabel* mpTrackerTextLabel = nullptr;
    QLabel* mpSourceLabel = nullptr;
    QComboBox* mpSourceCombo = nullptr;

    // Plot furniture.
    QwtLegend* mpLegend = nullptr;
    QwtPlotCurve* mpAddPlotItem = nullptr; // the fixed "Add Plot..." legend entry
    QwtPlotGrid* mpGrid = nullptr;
    CurveZoomer* mpZoomer = nullptr;
    QwtPlotMarker* mpMarker = nullptr;
    QwtPlotPicker* mpPicker = nullptr;
    tcEditAxisDialog* mpAxisDialog = nullptr; // made on first use; a child of the window
    QMenu* mpLegendMenu = nullptr;
    tcPlotCurveData* mpMenuCurve = nullptr; // the curve the legend menu was opened on

    QList<tcPlotCurveData*> mcCurves; // owned, in the order they were added
    bool mbControlsShown = false;
    bool mbXLocked = false;
    bool mbYLocked = false;
    bool mbUpdatingControls = false;
    int mnMouseMode = eMouseZoom;
    QList<QColor> mcColours;
    int mnNextColour = 0;
    QString mcSaveDir;
    QString mcSourceName;
    // Which capture dock the plot follows when the one it showed goes with its camera.
    tcSourceSuccession mcSuccession;
};
