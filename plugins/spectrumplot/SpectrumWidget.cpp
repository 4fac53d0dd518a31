// SpectrumWidget.cpp - the plot window's construction: its form (plot, expand button, control
// panel with legend, "Display" and "Tools" tabs, labels below), the plot furniture (axes, legend,
// "Add Plot..." item, grid, marker, zoomer, panner, picker), the bindings, retranslation and the
// press on an axis that opens the axis dialog.
#include "SpectrumWidget.h"

#include "AxisSettings.h"
#include "CheckedConnect.h"
#include "ColorPicker.h"
#include "CurveZoomer.h"
#include "EditAxisDialog.h"
#include "MainAppIface.h"
#include "PanelButtons.h"
#include "PanelScrollArea.h"
#include "PlotCurveData.h"
#include "PluginRecord.h"
#include "SpacedPlot.h"
#include "SpectrumAxisDefaults.h"
#include "SpectrumResources.h"

#include <qwt_legend.h>
#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_picker.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace
{
// %1 is filled with the instance number, so each window has an object name of its own.
const char* const kWidgetNamePattern = "Plot Display %1";
const char* const kWindowIconPath = ":/SpectrumPlugIn/icon.png";
const char* const kGridIcon = ":/buttons/grid.png";
const char* const kPauseIcon = ":/knobs/Pause.png";
const char* const kZoomIcon = ":/knobs/Search.png";
const char* const kTrackIcon = ":/knobs/Add.png";
const char* const kCrossHairIcon = ":/knobs/Smart.png";
const char* const kOffIcon = ":/knobs/Stop.png";

// The window's starting size; sizeHint never answers less than this.
constexpr int kInitialWidthPx = 696;
constexpr int kInitialHeightPx = 403;
constexpr int kOuterMarginPx = 3;
// Floors for the control panel's width and the legend box's height.
constexpr int kControlPanelMinWidthPx = 150;
constexpr int kLegendBoxMinHeightPx = 24;
constexpr int kToolBoxMinWidthPx = 185;
constexpr int kPickerHeightPx = 21;
constexpr int kLegendMarginPx = 2;
constexpr int kLegendMinWidthPx = 120;
constexpr int kLegendMinHeightPx = 24;
// Grid-line sliders: 1 to 15 lines, 5 to start.
constexpr int kGridLinesMin = 1;
constexpr int kGridLinesMax = 15;
constexpr int kGridLinesPageStep = 2;
constexpr int kGridLinesTickInterval = 2;
// The range fields: x from 0, y over the whole int range.
constexpr int kXMinDefault = 0;
constexpr int kXMaxDefault = 255;
constexpr int kYMinDefault = 0;
constexpr int kYMaxDefault = 65535;
// The "Add Plot..." legend item's cross.
constexpr int kAddPlotSymbolPx = 8;
// The left axis keeps room for a label this wide.
const char* const kLeftAxisWidestLabel = "100.00";

// The control panel: as narrow as its controls allow (at least the panel's and the tool box's
// floors), so the plot takes the rest of the window.
class tcNarrowPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // The width is at least 185 px: controls needing 170 px still give 185, while controls needing
    // 240 px give 240. The height is the base widget's hint.
    QSize sizeHint() const override
    {
        return QSize(std::max({kControlPanelMinWidthPx, kToolBoxMinWidthPx, minimumSizeHint().width()}),
                     QWidget::sizeHint().height());
    }
};
} // namespace

// The form and the plot are built before the host's plugins are offered and before any control is
// bound, and the axis divisions are set last, from the finished controls.
tcSpectrumWidget::tcSpectrumWidget(QWidget* apParent, int anKey, int anInstance)
    : PravixWidget(apParent), mnKey(anKey), mnInstance(anInstance)
{
    InitSpectrumPlotResources();
    setObjectName(QString::fromLatin1(kWidgetNamePattern).arg(anInstance));
    setWindowTitle(tr("Plot: No Source"));
    setWindowIcon(QIcon(QString::fromLatin1(kWindowIconPath)));
    // Fifteen colours held in mcColours.
    mcColours = {Qt::green,     Qt::cyan,     Qt::red,       Qt::yellow,   Qt::lightGray,
                 Qt::darkGreen, Qt::blue,     Qt::darkRed,   Qt::darkYellow, Qt::white,
                 Qt::magenta,   Qt::darkBlue, Qt::darkMagenta, Qt::gray,   Qt::darkCyan};
    BuildForm();
    // Hidden from the start.
    mpImageNumLabel->hide();
    SetUpPlot();

    // The parent is the host only when it implements MainAppIface; otherwise no plugin is offered
    // and none of the host's signals are connected below. Each widget of every loaded plugin goes
    // to onNewPlugin.
    MainAppIface* lpHost = dynamic_cast<MainAppIface*>(apParent);
    if (lpHost)
        for (const tsPluginRecord* lpRecord : lpHost->GetPlugins())
            for (QWidget* lpWidget : lpRecord->Widgets)
                onNewPlugin(qobject_cast<PravixWidget*>(lpWidget));

    // Bound only after the form and the plot exist, so building them emits nothing to these slots.
    BindControls();
    // setChecked does not send clicked, so the zoom mode is applied by the explicit call that
    // follows.
    mpMouseZoom->setChecked(true);
    UserSetMouseMode();

    // The string overload of the signal gives the slot the text of the chosen source.
    ConnectChecked(mpSourceCombo, SIGNAL(currentIndexChanged(const QString&)), this,
                   SLOT(onImageSourceChanged(const QString&)));
    // A source the operator picks is followed from then on; no gone dock's successor is awaited.
    connect(mpSourceCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { mcSuccession.Settle(); });
    // From the host come ready plots, their metadata and new plugins; to the host go saveable
    // updates and text reports.
    if (lpHost)
    {
        ConnectChecked(apParent, SIGNAL(PlotReady(PravixWidget*, int)), this,
                       SLOT(onPlotReady(PravixWidget*, int)));
        ConnectChecked(apParent, SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)), this,
                       SLOT(onPlotMetaData(PravixWidget*, const tmStringMap&)));
        ConnectChecked(apParent, SIGNAL(NewPluginLoaded(PravixWidget*)), this, SLOT(onNewPlugin(PravixWidget*)));
        ConnectChecked(this, SIGNAL(SaveableUpdate(PravixWidget*)), apParent,
                       SLOT(onSaveableUpdate(PravixWidget*)));
        ConnectChecked(this, SIGNAL(ShowReport(const QString&, const QString&)), apParent,
                       SLOT(onShowTextString(const QString&, const QString&)));
    }

    // Each axis starts with as many major steps as its slider shows (5) and twice that many minor
    // steps (10), over the plot's current interval.
    SetAxisDivision(QwtPlot::yLeft, mpPlot->axisScaleDiv(QwtPlot::yLeft).interval(),
                    mpYGridLinesSlider->value(), kSpectrumMinorPerMajor * mpYGridLinesSlider->value(),
                    mpYGridLogCheckBox->isChecked());
    SetAxisDivision(QwtPlot::xBottom, mpPlot->axisScaleDiv(QwtPlot::xBottom).interval(),
                    mpXGridLinesSlider->value(), kSpectrumMinorPerMajor * mpXGridLinesSlider->value(),
                    mpXGridLogCheckBox->isChecked());
}

// Each curve is detached before it is deleted, because the window, not the plot, owns it.
tcSpectrumWidget::~tcSpectrumWidget()
{
    // The curves are the window's; the plot must not find them on its item list afterwards.
    for (tcPlotCurveData* lpCurve : mcCurves)
    {
        lpCurve->detach();
        delete lpCurve;
    }
    mcCurves.clear();
    // The marker is off the plot in every mode but point tracking, so the plot may not own it.
    mpMarker->detach();
    delete mpMarker;
}

// Never below 696 by 403, and never below the base widget's own hint.
QSize tcSpectrumWidget::sizeHint() const
{
    return QSize(kInitialWidthPx, kInitialHeightPx).expandedTo(PravixWidget::sizeHint());
}

QwtPlotItem* tcSpectrumWidget::AddPlotItem() const
{
    return mpAddPlotItem;
}

void tcSpectrumWidget::BuildForm()
{
    // Plot, expand button and control panel share row 0 in columns 0, 1 and 2; the labels fill row
    // 1 across all three.
    resize(kInitialWidthPx, kInitialHeightPx);
    auto* lpOuter = new QGridLayout(this);
    // No margin on the right side.
    lpOuter->setContentsMargins(kOuterMarginPx, kOuterMarginPx, 0, kOuterMarginPx);

    // Its axis labels thin out to the axis's length, so they never run into each other.
    mpPlot = new tcSpacedPlot(this);
    mpPlot->setObjectName(QStringLiteral("qwtPlot"));
    mpPlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lpOuter->addWidget(mpPlot, 0, 0);

    mpExpandButton = NewExpandButton(this);
    lpOuter->addWidget(mpExpandButton, 0, 1);

    mpControlPanel = new tcNarrowPanel(this);
    mpControlPanel->setObjectName(QStringLiteral("controlPanel"));
    // Fixed width: the panel keeps tcNarrowPanel's hint width, and the expanding plot takes all
    // the width left over.
    mpControlPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* lpPanel = new QVBoxLayout(mpControlPanel);
    lpPanel->setContentsMargins(0, 0, 0, 0);

    auto* lpSourceBar = new QToolBar(mpControlPanel);
    lpSourceBar->setObjectName(QStringLiteral("sourceToolBar"));
    mpSourceLabel = new QLabel(lpSourceBar);
    mpSourceCombo = new QComboBox(lpSourceBar);
    mpSourceCombo->setObjectName(QStringLiteral("sourceCombo"));
    // The list grows to the width of its longest source name.
    mpSourceCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lpSourceBar->addWidget(mpSourceLabel);
    lpSourceBar->addWidget(mpSourceCombo);
    lpPanel->addWidget(lpSourceBar);

    mpLegendBox = new QGroupBox(mpControlPanel);
    mpLegendBox->setObjectName(QStringLiteral("legendBox"));
    mpLegendBox->setMinimumHeight(kLegendBoxMinHeightPx);
    // Stretch 1 gives the legend box the panel's spare height, while the tool box keeps its own.
    lpPanel->addWidget(mpLegendBox, 1);

    mpToolBox = new QTabWidget(mpControlPanel);
    mpToolBox->setObjectName(QStringLiteral("toolBox"));
    // The tab titles stay empty until RetranslateForm fills them.
    mpToolBox->addTab(BuildDisplayTab(mpToolBox), QString());
    mpToolBox->addTab(BuildToolsTab(mpToolBox), QString());
    mpToolBox->setCurrentIndex(0);
    lpPanel->addWidget(mpToolBox);
    // Scrolls in a window lower than its controls need (tiled), so the legend and the tabs keep
    // their size instead of being squeezed.
    lpOuter->addWidget(new tcPanelScrollArea(mpControlPanel, this), 0, 2);

    auto* lpBottom = new QHBoxLayout;
    mpImageNumLabel = new QLabel(this);
    mpImageNumLabel->setObjectName(QStringLiteral("imageNumLabel"));
    mpMidLabel = new QLabel(this);
    mpMidLabel->setObjectName(QStringLiteral("midLabel"));
    mpMidLabel->setAlignment(Qt::AlignCenter);
    mpTrackerTextLabel = new QLabel(this);
    mpTrackerTextLabel->setObjectName(QStringLiteral("trackerTextLabel"));
    mpTrackerTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lpBottom->addWidget(mpImageNumLabel);
    // Stretch 1 centres the middle label between the image number and the tracker text.
    lpBottom->addWidget(mpMidLabel, 1);
    lpBottom->addWidget(mpTrackerTextLabel);
    lpOuter->addLayout(lpBottom, 1, 0, 1, 3);

    mpLegendMenu = new QMenu(this);
    mpLegendMenu->setObjectName(QStringLiteral("legendMenu"));
    // The menu's only action; RetranslateForm reaches it through actions().first(), so it has to
    // stay first.
    QAction* lpRemove = mpLegendMenu->addAction(QString());
    lpRemove->setObjectName(QStringLiteral("removePlotAction"));
    connect(lpRemove, &QAction::triggered, this, &tcSpectrumWidget::onRemovePlot);

    // RetranslateForm runs after every widget exists, since it finds several of them by object
    // name.
    RetranslateForm();
    SetControlsVisible(mbControlsShown);
}

QWidget* tcSpectrumWidget::BuildDisplayTab(QWidget* apParent)
{
    auto* lpTab = new QWidget(apParent);
    lpTab->setObjectName(QStringLiteral("tabWidgetPage1"));
    auto* lpLayout = new QVBoxLayout(lpTab);

    auto* lpBackRow = new QHBoxLayout;
    mpBackLabel = new QLabel(lpTab);
    mpBackLabel->setObjectName(QStringLiteral("backLbl"));
    mpBackColorPicker = new QtColorPicker(lpTab);
    mpBackColorPicker->setObjectName(QStringLiteral("backColorPicker"));
    mpBackColorPicker->setMinimumHeight(kPickerHeightPx);
    lpBackRow->addWidget(mpBackLabel);
    lpBackRow->addWidget(mpBackColorPicker, 1);
    lpLayout->addLayout(lpBackRow);

    auto* lpButtons = new QHBoxLayout;
    // Checked at start, matching the grid that SetUpPlot attaches.
    mpGridEnableBox = new QPushButton(QIcon(QString::fromLatin1(kGridIcon)), QString(), lpTab);
    mpGridEnableBox->setObjectName(QStringLiteral("gridEnableBox"));
    mpGridEnableBox->setCheckable(true);
    mpGridEnableBox->setChecked(true);
    mpUpdateDisableButton = new QPushButton(QIcon(QString::fromLatin1(kPauseIcon)), QString(), lpTab);
    mpUpdateDisableButton->setObjectName(QStringLiteral("updateDisableButton"));
    mpUpdateDisableButton->setCheckable(true);
    lpButtons->addWidget(mpGridEnableBox);
    lpButtons->addWidget(mpUpdateDisableButton);
    lpLayout->addLayout(lpButtons);

    mpGridTabs = new QTabWidget(lpTab);
    mpGridTabs->setObjectName(QStringLiteral("gridTabs"));
    // Tab 0 is X and tab 1 is Y; the Y tab is the one shown first.
    mpGridTabs->addTab(BuildAxisTab(mpGridTabs, true), QString());
    mpGridTabs->addTab(BuildAxisTab(mpGridTabs, false), QString());
    mpGridTabs->setCurrentIndex(1);
    lpLayout->addWidget(mpGridTabs);
    lpLayout->addStretch();
    return lpTab;
}

QWidget* tcSpectrumWidget::BuildAxisTab(QWidget* apParent, bool abX)
{
    auto* lpTab = new QWidget(apParent);
    // The object names differ by axis, and RetranslateForm and BindControls find children by them;
    // X uses the "_3" names and Y the "_2" names.
    lpTab->setObjectName(abX ? QStringLiteral("xTab") : QStringLiteral("yTab"));
    auto* lpGrid = new QGridLayout(lpTab);

    auto* lpLinesLabel = new QLabel(lpTab);
    lpLinesLabel->setObjectName(abX ? QStringLiteral("XGridLinesLbl") : QStringLiteral("yGridLinesLbl"));
    lpGrid->addWidget(lpLinesLabel, 0, 0, 1, 3);
    auto* lpLess = new QLabel(lpTab);
    lpLess->setObjectName(abX ? QStringLiteral("lessLbl_3") : QStringLiteral("lessLbl_2"));
    auto* lpSlider = new QSlider(Qt::Horizontal, lpTab);
    lpSlider->setObjectName(abX ? QStringLiteral("xGridLinesSlider") : QStringLiteral("yGridLinesSlider"));
    // One to fifteen lines, moving by one, by two for a page, with a tick every two lines,
    // starting at five.
    lpSlider->setRange(kGridLinesMin, kGridLinesMax);
    lpSlider->setSingleStep(1);
    lpSlider->setPageStep(kGridLinesPageStep);
    lpSlider->setValue(kSpectrumGridLinesDefault);
    lpSlider->setTickPosition(QSlider::TicksBelow);
    lpSlider->setTickInterval(kGridLinesTickInterval);
    auto* lpMore = new QLabel(lpTab);
    lpMore->setObjectName(abX ? QStringLiteral("moreLbl_3") : QStringLiteral("moreLbl_2"));
    lpGrid->addWidget(lpLess, 1, 0);
    lpGrid->addWidget(lpSlider, 1, 1);
    lpGrid->addWidget(lpMore, 1, 2);

    // Kept for the form's names; the "Autoscale" boxes do their work.
    auto* lpAutoLabel = new QLabel(lpTab);
    lpAutoLabel->setObjectName(abX ? QStringLiteral("autoXScaleLabel") : QStringLiteral("autoYScaleLabel"));
    auto* lpAutoButton = new QPushButton(lpTab);
    lpAutoButton->setObjectName(abX ? QStringLiteral("autoXScale") : QStringLiteral("autoYScale"));
    lpAutoLabel->hide();
    lpAutoButton->hide();
    lpGrid->addWidget(lpAutoLabel, 2, 0);
    lpGrid->addWidget(lpAutoButton, 2, 1, 1, 2);

    auto* lpMin = new QSpinBox(lpTab);
    auto* lpMax = new QSpinBox(lpTab);
    lpMin->setObjectName(abX ? QStringLiteral("xMinBox") : QStringLiteral("yMinBox"));
    lpMax->setObjectName(abX ? QStringLiteral("xMaxBox") : QStringLiteral("yMaxBox"));
    // The x boxes go from 0 and the y boxes from the lowest int, both up to the highest int.
    const int lnLowest = abX ? 0 : std::numeric_limits<int>::min();
    for (QSpinBox* lpBox : {lpMin, lpMax})
        lpBox->setRange(lnLowest, std::numeric_limits<int>::max());
    lpMin->setValue(abX ? kXMinDefault : kYMinDefault);
    lpMax->setValue(abX ? kXMaxDefault : kYMaxDefault);
    auto* lpTo = new QLabel(lpTab);
    lpTo->setObjectName(abX ? QStringLiteral("label_2") : QStringLiteral("label_3"));
    lpTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The range's boxes hold ten digits and a sign each; side by side they would make the panel
    // too wide for a tiled window, so the upper bound sits under the lower one, after "to".
    lpGrid->addWidget(lpMin, 3, 1, 1, 2);
    lpGrid->addWidget(lpTo, 4, 0);
    lpGrid->addWidget(lpMax, 4, 1, 1, 2);

    auto* lpAutoscale = new QCheckBox(lpTab);
    lpAutoscale->setObjectName(abX ? QStringLiteral("xLockAxisCheckBox") : QStringLiteral("yLockAxisCheckBox"));
    // Both axes start autoscaled.
    lpAutoscale->setChecked(true);
    auto* lpLog = new QCheckBox(lpTab);
    lpLog->setObjectName(abX ? QStringLiteral("xGridLogCheckBox") : QStringLiteral("yGridLogCheckBox"));
    lpGrid->addWidget(lpAutoscale, 5, 0, 1, 3);
    lpGrid->addWidget(lpLog, 6, 0, 1, 3);
    // The empty row 7 takes the tab's spare height, so the controls stay at the top.
    lpGrid->setRowStretch(7, 1);

    (abX ? mpXGridLinesSlider : mpYGridLinesSlider) = lpSlider;
    (abX ? mpXMinBox : mpYMinBox) = lpMin;
    (abX ? mpXMaxBox : mpYMaxBox) = lpMax;
    (abX ? mpXLockAxisCheckBox : mpYLockAxisCheckBox) = lpAutoscale;
    (abX ? mpXGridLogCheckBox : mpYGridLogCheckBox) = lpLog;
    return lpTab;
}

QWidget* tcSpectrumWidget::BuildToolsTab(QWidget* apParent)
{
    auto* lpTab = new QWidget(apParent);
    lpTab->setObjectName(QStringLiteral("tabWidgetPage2"));
    auto* lpLayout = new QVBoxLayout(lpTab);

    mpDataReportButton = new QPushButton(lpTab);
    mpDataReportButton->setObjectName(QStringLiteral("dataReportButton"));
    lpLayout->addWidget(mpDataReportButton);

    mpMouseModeGB = new QGroupBox(lpTab);
    mpMouseModeGB->setObjectName(QStringLiteral("mouseModeGB"));
    auto* lpModes = new QHBoxLayout(mpMouseModeGB);
    auto* lpExclusive = new QButtonGroup(mpMouseModeGB);
    // Each mode button is checkable and joins one exclusive group, so exactly one mouse mode is
    // checked at a time.
    const auto lfMode = [&](QPushButton*& arButton, const char* acName, const char* acIcon)
    {
        arButton = new QPushButton(QIcon(QString::fromLatin1(acIcon)), QString(), mpMouseModeGB);
        arButton->setObjectName(QLatin1String(acName));
        arButton->setCheckable(true);
        lpExclusive->addButton(arButton);
        lpModes->addWidget(arButton);
    };
    lfMode(mpMouseZoom, "mouseZoom", kZoomIcon);
    lfMode(mpMouseTrack, "mouseTrack", kTrackIcon);
    lfMode(mpMouseCrossHair, "mouseCrossHair", kCrossHairIcon);
    lfMode(mpMouseOff, "mouseOff", kOffIcon);
    lpLayout->addWidget(mpMouseModeGB);

    mpStatsGB = new QGroupBox(lpTab);
    mpStatsGB->setObjectName(QStringLiteral("statsGB"));
    // The Stats panel can be switched on and off and starts switched off.
    mpStatsGB->setCheckable(true);
    mpStatsGB->setChecked(false);
    auto* lpStats = new QFormLayout(mpStatsGB);
    mpStatsPlotCB = new QComboBox(mpStatsGB);
    mpStatsPlotCB->setObjectName(QStringLiteral("statsPlotCB"));
    mpMeanLE = new QLineEdit(mpStatsGB);
    mpMeanLE->setObjectName(QStringLiteral("meanLE"));
    // Read-only fields that only show results.
    mpMeanLE->setReadOnly(true);
    mpStdLE = new QLineEdit(mpStatsGB);
    mpStdLE->setObjectName(QStringLiteral("stdLE"));
    mpStdLE->setReadOnly(true);
    auto* lpPlotLabel = new QLabel(mpStatsGB);
    lpPlotLabel->setObjectName(QStringLiteral("statsPlotLbl"));
    auto* lpMeanLabel = new QLabel(mpStatsGB);
    lpMeanLabel->setObjectName(QStringLiteral("meanLbl"));
    auto* lpStdLabel = new QLabel(mpStatsGB);
    // The Std label is named "meanLbl_2", the name RetranslateForm looks up.
    lpStdLabel->setObjectName(QStringLiteral("meanLbl_2"));
    lpStats->addRow(lpPlotLabel, mpStatsPlotCB);
    lpStats->addRow(lpMeanLabel, mpMeanLE);
    lpStats->addRow(lpStdLabel, mpStdLE);
    lpLayout->addWidget(mpStatsGB);
    lpLayout->addStretch();
    return lpTab;
}

void tcSpectrumWidget::RetranslateForm()
{
    // Looks the name up both as a label and as a button, so either kind of widget gets the text; a
    // name that matches neither is skipped.
    const auto lfText = [this](const char* acName, const QString& acText)
    {
        if (auto* lpLabel = findChild<QLabel*>(QLatin1String(acName))) lpLabel->setText(acText);
        if (auto* lpButton = findChild<QAbstractButton*>(QLatin1String(acName))) lpButton->setText(acText);
    };
    mpSourceLabel->setText(tr("Source: "));
    mpLegendBox->setTitle(tr("Plot Legend"));
    mpToolBox->setTabText(0, tr("Display"));
    mpToolBox->setTabText(1, tr("Tools"));
    mpGridTabs->setTabText(0, tr("X"));
    mpGridTabs->setTabText(1, tr("Y"));
    lfText("backLbl", tr("Background:"));
    mpGridEnableBox->setText(tr("Grid"));
    // The pause button's text follows its checked state, so it is set through ShowPauseState
    // rather than given a fixed text.
    ShowPauseState(*mpUpdateDisableButton, mpUpdateDisableButton->isChecked());
    lfText("XGridLinesLbl", tr("X Grid Lines"));
    lfText("yGridLinesLbl", tr("Y Grid Lines"));
    for (const char* lcName : {"lessLbl_2", "lessLbl_3"})
        lfText(lcName, tr("Less"));
    for (const char* lcName : {"moreLbl_2", "moreLbl_3"})
        lfText(lcName, tr("More"));
    for (const char* lcName : {"autoXScaleLabel", "autoYScaleLabel"})
        lfText(lcName, tr("Axis Range"));
    for (const char* lcName : {"autoXScale", "autoYScale"})
        lfText(lcName, tr("Scale to Data"));
    for (const char* lcName : {"label_2", "label_3"})
        lfText(lcName, tr("to"));
    mpXLockAxisCheckBox->setText(tr("Autoscale"));
    mpYLockAxisCheckBox->setText(tr("Autoscale"));
    mpXGridLogCheckBox->setText(tr("Log Scale"));
    mpYGridLogCheckBox->setText(tr("Log Scale"));
    mpDataReportButton->setText(tr("Data Report"));
    mpMouseModeGB->setTitle(tr("Mouse Mode"));
    const auto lfTip = [](QPushButton* apButton, const QString& acTip)
    {
        apButton->setToolTip(acTip);
        apButton->setStatusTip(acTip);
    };
    lfTip(mpMouseZoom, tr("Set the mouse mode to zoom selection"));
    lfTip(mpMouseTrack, tr("Set the mouse mode to tracking with Cross Hairs"));
    lfTip(mpMouseCrossHair, tr("Set the mouse mode to point tracking"));
    lfTip(mpMouseOff, tr("Set the mouse mode to inactive"));
    mpStatsGB->setTitle(tr("Stats"));
    lfText("statsPlotLbl", tr("Plot"));
    lfText("meanLbl", tr("Mean"));
    lfText("meanLbl_2", tr("Std"));
    // A fixed starting text for the image number label.
    mpImageNumLabel->setText(tr("Image 1/1"));
    mpTrackerTextLabel->setText(tr("Curve ?? - (X, Y)"));
    // The menu's first action is "Remove plot".
    mpLegendMenu->actions().first()->setText(tr("Remove plot"));
}

void tcSpectrumWidget::SetUpPlot()
{
    // x starts fixed at 0 to 1024, and y is autoscaled.
    mpPlot->setAxisScale(QwtPlot::xBottom, 0.0, kSpectrumInitialXAxisMax);
    mpPlot->setAxisAutoScale(QwtPlot::yLeft);
    // Floating lets each axis end at the data's bounds instead of widening them to whole steps.
    for (int lnAxis : {QwtPlot::xBottom, QwtPlot::yLeft})
        mpPlot->axisScaleEngine(lnAxis)->setAttribute(QwtScaleEngine::Floating, true);
    // The left axis keeps at least the width of "100.00" in its own font, so narrower labels do
    // not make the canvas change width.
    const QFontMetrics lcMetrics(mpPlot->axisWidget(QwtPlot::yLeft)->font());
    mpPlot->axisScaleDraw(QwtPlot::yLeft)
        ->setMinimumExtent(lcMetrics.horizontalAdvance(QLatin1String(kLeftAxisWidestLabel)));

    // The window owns the marker and deletes it in its destructor. It starts attached but hidden,
    // with no line and no symbol.
    mpMarker = new QwtPlotMarker;
    mpMarker->setLineStyle(QwtPlotMarker::NoLine);
    mpMarker->setSymbol(new QwtSymbol(QwtSymbol::NoSymbol));
    mpMarker->attach(mpPlot);
    mpMarker->hide();

    // An outside legend in the legend box: Qwt 6.1 plots announce their legend data, the legend
    // reports clicks on its labels.
    mpLegend = new QwtLegend(mpLegendBox);
    mpLegend->setObjectName(QStringLiteral("plotLegend"));
    // Legend items are clickable, so a click on one reaches onLegendClicked through clicked.
    mpLegend->setDefaultItemMode(QwtLegendData::Clickable);
    mpLegend->setMinimumSize(kLegendMinWidthPx, kLegendMinHeightPx);
    mpLegend->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // A right click on the legend sends customContextMenuRequested, which opens
    // onLegendContextMenu.
    mpLegend->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* lpLegendLayout = new QVBoxLayout(mpLegendBox);
    lpLegendLayout->setContentsMargins(kLegendMarginPx, kLegendMarginPx, kLegendMarginPx, kLegendMarginPx);
    lpLegendLayout->setSpacing(0);
    lpLegendLayout->addWidget(mpLegend, 0, Qt::AlignLeft);
    // The plot announces its legend data and the outside legend draws it; without this link the
    // legend box would stay empty.
    ConnectChecked(mpPlot, SIGNAL(legendDataChanged(const QVariant&, const QList<QwtLegendData>&)), mpLegend,
                   SLOT(updateLegend(const QVariant&, const QList<QwtLegendData>&)));
    ConnectChecked(mpLegend, SIGNAL(clicked(const QVariant&, int)), this,
                   SLOT(onLegendClicked(const QVariant&, int)));
    ConnectChecked(mpLegend, SIGNAL(customContextMenuRequested(const QPoint&)), this,
                   SLOT(onLegendContextMenu(const QPoint&)));

    // A curve with no line and no data whose cross symbol shows in the legend, so "Add Plot..."
    // appears only as a legend entry.
    mpAddPlotItem = new QwtPlotCurve(tr("Add Plot..."));
    mpAddPlotItem->setStyle(QwtPlotCurve::NoCurve);
    mpAddPlotItem->setSymbol(
        new QwtSymbol(QwtSymbol::Cross, QBrush(), QPen(), QSize(kAddPlotSymbolPx, kAddPlotSymbolPx)));
    mpAddPlotItem->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    mpAddPlotItem->attach(mpPlot);
    // The legend shows at least its first item, "Add Plot...", whole (the box around it follows its
    // layout, which its side panel keeps whole).
    mpPlot->updateLegend();
    // The legend box's height never drops below what the legend needs for this first item.
    mpLegend->setMinimumHeight(std::max(kLegendMinHeightPx, mpLegend->sizeHint().height()));

    mpGrid = new QwtPlotGrid;
    // Major and minor lines on both axes: white dotted major lines and gray dotted minor lines,
    // both with pens of width 0.
    mpGrid->enableXMin(true);
    mpGrid->enableYMin(true);
    QPen lcMajor(Qt::white, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    QPen lcMinor(Qt::gray, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    mpGrid->setMajorPen(lcMajor);
    mpGrid->setMinorPen(lcMinor);
    mpGrid->attach(mpPlot);

    // In Qwt's zoomer pattern, Ctrl with the right button returns to the starting zoom, and the
    // right button alone steps back one zoom level.
    mpZoomer = new CurveZoomer(mpPlot->canvas());
    mpZoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ControlModifier);
    mpZoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::RightButton);

    auto* lpPanner = new QwtPlotPanner(mpPlot->canvas());
    // The middle button pans, and the right axis is left unpanned.
    lpPanner->setMouseButton(Qt::MiddleButton);
    lpPanner->setAxisEnabled(QwtPlot::yRight, false);

    // The picker works in bottom and left axis coordinates, draws a cross rubber band and always
    // shows its tracker text.
    mpPicker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                 QwtPicker::AlwaysOn, mpPlot->canvas());
    // The tracker machine reports every plain mouse movement, which point tracking follows.
    mpPicker->setStateMachine(new QwtPickerTrackerMachine);

    // The background picker offers the standard colours and no custom ones; the plot starts on
    // black.
    mpBackColorPicker->loadStandardColors();
    mpBackColorPicker->setCustomColorsEnabled(false);
    SetBackground(Qt::black);
    mpPlot->updateLegend();
}

void tcSpectrumWidget::BindControls()
{
    // A change to any grid-line slider or range box goes to onControlsAxisChanged.
    for (QObject* lpControl : {static_cast<QObject*>(mpYGridLinesSlider), static_cast<QObject*>(mpXGridLinesSlider),
                               static_cast<QObject*>(mpXMinBox), static_cast<QObject*>(mpXMaxBox),
                               static_cast<QObject*>(mpYMinBox), static_cast<QObject*>(mpYMaxBox)})
        ConnectChecked(lpControl, SIGNAL(valueChanged(int)), this, SLOT(onControlsAxisChanged()));
    // clicked is sent only for a user click, so setting these boxes from code does not call
    // onControlsAxisChanged.
    for (QCheckBox* lpBox : {mpXGridLogCheckBox, mpYGridLogCheckBox, mpXLockAxisCheckBox, mpYLockAxisCheckBox})
        ConnectChecked(lpBox, SIGNAL(clicked(bool)), this, SLOT(onControlsAxisChanged()));
    // The hidden buttons are found by their object names, so those names in BuildAxisTab have to
    // stay as they are.
    ConnectChecked(findChild<QPushButton*>(QStringLiteral("autoXScale")), SIGNAL(clicked()), this,
                   SLOT(onAutoXClicked()));
    ConnectChecked(findChild<QPushButton*>(QStringLiteral("autoYScale")), SIGNAL(clicked()), this,
                   SLOT(onAutoYClicked()));
    // Bound to clicked, so a mode checked from code, as in the constructor, needs an explicit
    // UserSetMouseMode call.
    for (QPushButton* lpButton : {mpMouseZoom, mpMouseTrack, mpMouseCrossHair, mpMouseOff})
        ConnectChecked(lpButton, SIGNAL(clicked()), this, SLOT(UserSetMouseMode()));
    ConnectChecked(mpDataReportButton, SIGNAL(clicked()), this, SLOT(GenDataReport()));
    // toggled also fires when the state is set from code, so pausing takes effect either way.
    ConnectChecked(mpUpdateDisableButton, SIGNAL(toggled(bool)), this, SLOT(onPlaybackEnable(bool)));
    ConnectChecked(mpGridEnableBox, SIGNAL(toggled(bool)), this, SLOT(onGridEnable(bool)));
    ConnectChecked(mpExpandButton, SIGNAL(clicked()), this, SLOT(onExpand()));
    ConnectChecked(mpBackColorPicker, SIGNAL(colorChanged(const QColor&)), this, SLOT(SetBackground(const QColor&)));
    ConnectChecked(mpZoomer, SIGNAL(zoomed(const QRectF&)), this, SLOT(onZoomed()));
    // The tracker machine sends moved for every plain mouse movement, which keeps onTrackerUpdate
    // following the cursor.
    ConnectChecked(mpPicker, SIGNAL(moved(const QPoint&)), this, SLOT(onTrackerUpdate(const QPoint&)));
}

void tcSpectrumWidget::changeEvent(QEvent* apEvent)
{
    // On a language change the form is retranslated, and the event then goes on to the base class.
    if (apEvent->type() == QEvent::LanguageChange) RetranslateForm();
    PravixWidget::changeEvent(apEvent);
}

void tcSpectrumWidget::mousePressEvent(QMouseEvent* apEvent)
{
    // Presses other than the left button return without reaching the base class.
    if (apEvent->button() != Qt::LeftButton) return;
    // An axis's rectangle in window coordinates is its scale widget's origin mapped into this
    // window, together with the widget's size.
    const auto lfAxisRect = [this](int anAxis)
    {
        const QwtScaleWidget* lpScale = mpPlot->axisWidget(anAxis);
        return QRect(lpScale->mapTo(this, QPoint(0, 0)), lpScale->size());
    };
    const QPoint lcPos = apEvent->pos();
    // The proper test excludes the edge, so only presses inside the bottom or left axis open the
    // dialog.
    if (!lfAxisRect(QwtPlot::xBottom).contains(lcPos, true) && !lfAxisRect(QwtPlot::yLeft).contains(lcPos, true))
        return;
    // The dialog is made on the first press and reused after that; as the window's child it is
    // destroyed with the window.
    if (!mpAxisDialog)
    {
        // The window's own: it goes with the window.
        mpAxisDialog = new tcEditAxisDialog(true, this);
        ConnectChecked(mpAxisDialog, SIGNAL(AxisChanged()), this, SLOT(onAxisChanged()));
    }
    // Filled afresh from the plot and the controls each time, so the dialog always opens on the
    // current ranges, titles, lock flags, grid lines and log settings.
    tsAxisSettings lsSettings;
    lsSettings.XRange = mpPlot->axisScaleDiv(QwtPlot::xBottom).interval();
    lsSettings.YRange = mpPlot->axisScaleDiv(QwtPlot::yLeft).interval();
    lsSettings.XTitle = mpPlot->axisTitle(QwtPlot::xBottom).text();
    lsSettings.YTitle = mpPlot->axisTitle(QwtPlot::yLeft).text();
    lsSettings.XLocked = mbXLocked;
    lsSettings.YLocked = mbYLocked;
    lsSettings.XGridLines = mpXGridLinesSlider->value();
    lsSettings.YGridLines = mpYGridLinesSlider->value();
    lsSettings.XLog = mpXGridLogCheckBox->isChecked();
    lsSettings.YLog = mpYGridLogCheckBox->isChecked();
    mpAxisDialog->SetAxisSettings(lsSettings);
    // show, not exec: the dialog is not modal, and its AxisChanged signal reaches onAxisChanged.
    mpAxisDialog->show();
}
