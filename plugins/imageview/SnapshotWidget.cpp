// SnapshotWidget.cpp - the image window's construction: its form (plot, expand button, controls
// panel with the "Display" and "Tools" tabs, information and tracker labels), the controls panel
// and the pause button.
#include "SnapshotWidget.h"

#include "CheckedConnect.h"
#include "ColorMapList.h"
#include "ColorPicker.h"
#include "EditAxisDialog.h"
#include "ElidedButton.h"
#include "ElidedLabel.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "ImageZoomer.h"
#include "MainAppIface.h"
#include "PanelButtons.h"
#include "PanelScrollArea.h"
#include "PluginRecord.h"
#include "SpacedPlot.h"

#include <qwt_plot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The same resource path as the plugin's icon.
const char* const kWindowIconPath = ":/SnapshotPlugIn/icon.png";
const char* const kPauseIcon = ":/knobs/Pause.png";

// The window's size before the layouts or the settings change it.
constexpr int kInitialWidthPx = 1009;
constexpr int kInitialHeightPx = 611;
// Used for the left, top and bottom edges only; the right margin is zero, so the scrolled panel
// reaches the window's right edge.
constexpr int kOuterMarginPx = 3;
constexpr int kControlsSpacingPx = 4;
constexpr int kControlsMinWidthPx = 150;
constexpr int kControlsMinHeightPx = 50;
constexpr int kTabsMinWidthPx = 190;
constexpr int kTabsMinHeightPx = 50;
// The source button has stretch 0, so the tabs take all of the panel's extra height.
constexpr int kTabsStretch = 4;
constexpr int kPauseIconPx = 16;
constexpr int kPickerHeightPx = 21;
constexpr int kColorGroupMinWidthPx = 50;
constexpr int kColorGroupMinHeightPx = 240;
constexpr int kColorSetLabelMinWidthPx = 40;
constexpr int kColorSetLabelMinHeightPx = 20;
constexpr int kClipLabelMinWidthPx = 20;
constexpr int kClipLabelMinHeightPx = 16;
// Replaces only the clip group's top and bottom margins; the style's left and right margins stay.
constexpr int kClipGroupVerticalMarginPx = 6;
// The "Color Mapping" group's grid: a label column and a control column, one row per control.
constexpr int kLabelColumn = 0;
// Full-width rows (the scale check box and the clip group) span kGridColumns columns, starting at
// the label column.
constexpr int kControlColumn = 1;
constexpr int kGridColumns = 2;
// Each control's row in the "Color Mapping" grid, top to bottom; inserting a value here moves
// every row below it down one.
enum teColorRow
{
    eColorSetRow,
    eScaleRow,
    eRangeLowRow,
    eRangeHighRow,
    eLevelRow,
    eWindowRow,
    eClipRow
};
// The left and right margins inside the "Display" tab and its "Color Mapping" group.
constexpr int kPanelSideMarginPx = 4;
// The Range boxes before a source names its bit depth.
constexpr int kRangeBoxMax = 65535;
constexpr int kRangeLowDefault = 0;
// Both sliders run from 1 to 100: the level starts in the middle and the window starts at its
// widest.
constexpr int kSliderMin = 1;
constexpr int kSliderMax = 100;
constexpr int kLevelDefault = 50;
constexpr int kWindowDefault = 100;
// The axis tabs' fixed height; BuildAxisRangeTabs raises it once the tabs are built if the style
// needs more.
constexpr int kAxisTabsHeightPx = 100;
constexpr int kAxisBoxMax = 65535;
constexpr int kAxisBoxMinWidthPx = 40;
} // namespace

// The backslash in "?\?" keeps the two question marks from being read as a trigraph.
const char* const tcSnapshotWidget::kSaveName = "Image Data...";
// QT_TR_NOOP only marks the texts for translation; tr() translates them where the labels are
// built.
const char* const tcSnapshotWidget::kTrackerIdleText = QT_TR_NOOP("(X, Y, Val=?\?))");
const char* const tcSnapshotWidget::kInfoIdleText = QT_TR_NOOP("Image 1/1");

// The order matters: BuildForm makes every widget, then ShowControls and SetUpPlot use them, and
// SetUpPlot creates the zoomer, which the last connect needs.
tcSnapshotWidget::tcSnapshotWidget(QWidget* apParent, int anKey, int anInstance)
    : PravixWidget(apParent), mnKey(anKey), mnInstance(anInstance)
{
    // Runs before BuildForm loads the window icon and the pause icon from ":/" paths.
    InitImageViewResources();
    BuildForm();
    // The panel opens as the settings say (hidden by default); until then it matches its flag.
    ShowControls(mbControlsShown);
    SetUpPlot();
    FitReadoutToFrame();
    // Called directly, before the picker's colorChanged is connected, so it sets the canvas only
    // and leaves the picker's colour as it is.
    SetBackground(Qt::black);
    for (QtColorPicker* lpPicker : {mpBackgroundPicker, mpClipLow, mpClipHigh})
        lpPicker->loadStandardColors();
    // Read only when the popup is built, which has happened: kept for the record.
    mpBackgroundPicker->setCustomColorsEnabled(false);

    // Each colour map is added with its index as the item's data; the first item added becomes
    // current.
    mpColorMaps = std::make_unique<tcColorMapList>();
    for (int i = 0; i < mpColorMaps->Count(); ++i)
        mpColorSet->addItem(mpColorMaps->Name(i), i);
    // Called by hand because currentIndexChanged is connected only further down, so the first
    // selection fired no slot.
    updateColorMap();

    // A parent that is not the host leaves the window without relays and without a list of
    // existing plugins; only its own controls then work.
    MainAppIface* lpHost = dynamic_cast<MainAppIface*>(apParent);
    if (lpHost)
        for (const tsPluginRecord* lpRecord : lpHost->GetPlugins())
            for (QWidget* lpWidget : lpRecord->Widgets)
                onNewPlugin(qobject_cast<PravixWidget*>(lpWidget));

    if (lpHost)
    {
        // String-based connects, since the host's signals and slots are reached only through the
        // QWidget parent.
        ConnectChecked(apParent, SIGNAL(ImageReady(PravixWidget*, int)), this,
                       SLOT(onImageReady(PravixWidget*, int)));
        ConnectChecked(apParent, SIGNAL(NewPluginLoaded(PravixWidget*)), this,
                       SLOT(onNewPlugin(PravixWidget*)));
        ConnectChecked(this, SIGNAL(SaveableUpdate(PravixWidget*)), apParent,
                       SLOT(onSaveableUpdate(PravixWidget*)));
        ConnectChecked(this, SIGNAL(ShowReport(const QString&, const QString&)), apParent,
                       SLOT(onShowTextString(const QString&, const QString&)));
    }
    connect(mpSourceButton, &QPushButton::clicked, this, &tcSnapshotWidget::onImageSourceClicked);
    // mappedObject passes the chosen menu entry's object to the slot.
    connect(mpSources->Mapper(), &QSignalMapper::mappedObject, this, &tcSnapshotWidget::onSourceMenuItemClicked);
    connect(mpExpandButton, &QPushButton::clicked, this, &tcSnapshotWidget::onExpand);
    connect(mpPauseButton, &QPushButton::toggled, this, &tcSnapshotWidget::onPlaybackEnable);
    // Found by the object name given to the Tools tab's button; if the two names differ, findChild
    // returns null and nothing is connected.
    connect(findChild<QPushButton*>(QStringLiteral("dataReportButton")), &QPushButton::clicked, this,
            &tcSnapshotWidget::GenDataReport);

    connect(mpBackgroundPicker, &QtColorPicker::colorChanged, this, &tcSnapshotWidget::SetBackground);
    // qOverload picks the int overload of the signal.
    connect(mpColorSet, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &tcSnapshotWidget::updateColorMap);
    // clicked, not toggled: setChecked from code does not emit clicked, so only the operator's
    // clicks rebuild the map.
    connect(mpScaleToData, &QCheckBox::clicked, this, &tcSnapshotWidget::updateColorMap);
    // valueChanged also fires when code calls setValue, so writing these boxes rebuilds the colour
    // map.
    connect(mpRangeLow, qOverload<int>(&QSpinBox::valueChanged), this, &tcSnapshotWidget::updateColorMap);
    connect(mpRangeHigh, qOverload<int>(&QSpinBox::valueChanged), this, &tcSnapshotWidget::updateColorMap);
    connect(mpLevelSlider, &QSlider::valueChanged, this, &tcSnapshotWidget::onLevelChanged);
    connect(mpWindowSlider, &QSlider::valueChanged, this, &tcSnapshotWidget::onWindowChanged);
    connect(mpClipGroup, &QGroupBox::toggled, this, &tcSnapshotWidget::onClippingChanged);
    connect(mpClipLow, &QtColorPicker::colorChanged, this, &tcSnapshotWidget::onClippingChanged);
    connect(mpClipHigh, &QtColorPicker::colorChanged, this, &tcSnapshotWidget::onClippingChanged);

    // These also fire on programmatic writes; onControlsAxisChanged returns early while mbUpdating
    // is set, so only the operator's edits reach the plot.
    for (QSpinBox* lpBox : {mpXMin, mpXMax, mpYMin, mpYMax})
        connect(lpBox, qOverload<int>(&QSpinBox::valueChanged), this,
                &tcSnapshotWidget::onControlsAxisChanged);
    // clicked again, so the setChecked calls in SetUpPlot, onZoomed and onAxisChanged do not
    // re-enter the slot.
    for (QCheckBox* lpBox : {mpXAutoscale, mpYAutoscale})
        connect(lpBox, &QCheckBox::clicked, this, &tcSnapshotWidget::onControlsAxisChanged);
    // mpZoomer exists only after SetUpPlot, so this connect has to follow it.
    connect(mpZoomer, &QwtPlotZoomer::zoomed, this, &tcSnapshotWidget::onZoomed);
}

tcSnapshotWidget::~tcSnapshotWidget()
{
    // The menu's entries take themselves off the entry list as they go: while the list still exists.
    delete mpSources;
    // The item owns its raster copy and its colour map; the plot must not delete it again.
    mpImageItem->detach();
    delete mpImageItem;
}

// Creates every widget the other members use; it must run before ShowControls, SetUpPlot and any
// connect.
void tcSnapshotWidget::BuildForm()
{
    setWindowIcon(QIcon(QString::fromLatin1(kWindowIconPath)));
    setWindowTitle(tr("Snapshot: No Source"));
    resize(kInitialWidthPx, kInitialHeightPx);

    auto* lpOuter = new QVBoxLayout(this);
    lpOuter->setSpacing(0);
    // No right margin: the panel's scroll area sits against the window's edge.
    lpOuter->setContentsMargins(kOuterMarginPx, kOuterMarginPx, 0, kOuterMarginPx);

    // The plot, the expand button and the scrolled controls panel, left to right.
    auto* lpTop = new QHBoxLayout;
    // Its axis labels thin out to the axis's length, so they never run into each other.
    mpPlot = new tcSpacedPlot(this);
    mpPlot->setObjectName(QStringLiteral("imagePlot"));
    mpPlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The plot takes the room; the panel keeps the width its controls ask for.
    lpTop->addWidget(mpPlot, 1);

    mpExpandButton = NewExpandButton(this);
    lpTop->addWidget(mpExpandButton);

    mpControls = new QWidget(this);
    mpControls->setObjectName(QStringLiteral("controlsPanel"));
    mpControls->setMinimumSize(kControlsMinWidthPx, kControlsMinHeightPx);
    // Maximum horizontally: the panel never grows wider than its size hint, so the plot gets the
    // width that is left.
    mpControls->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* lpControls = new QVBoxLayout(mpControls);
    lpControls->setSpacing(kControlsSpacingPx);
    lpControls->setContentsMargins(0, 0, 0, 0);
    // A long source name shortens rather than widening the panel past a tiled window.
    auto* lpSourceButton = new tcElidedButton(mpControls);
    lpSourceButton->SetFullText(tr("Source: None"));
    mpSourceButton = lpSourceButton;
    mpSourceButton->setObjectName(QStringLiteral("sourceButton"));
    lpControls->addWidget(mpSourceButton, 0);
    mpTabs = new QTabWidget(mpControls);
    mpTabs->setObjectName(QStringLiteral("controlTabs"));
    mpTabs->setMinimumSize(kTabsMinWidthPx, kTabsMinHeightPx);
    // BuildDisplayTab parents its page to mpTabs, so the tab widget has to exist first.
    mpTabs->addTab(BuildDisplayTab(), tr("Display"));
    // A single button at the top; the stretch keeps it from spreading over the tab's height.
    auto* lpTools = new QWidget(mpTabs);
    auto* lpToolsLayout = new QVBoxLayout(lpTools);
    auto* lpReport = new QPushButton(tr("Data Report"), lpTools);
    lpReport->setObjectName(QStringLiteral("dataReportButton"));
    lpToolsLayout->addWidget(lpReport);
    lpToolsLayout->addStretch();
    mpTabs->addTab(lpTools, tr("Tools"));
    // The panel opens on the Display tab.
    mpTabs->setCurrentIndex(0);
    lpControls->addWidget(mpTabs, kTabsStretch);
    // Scrolls in a window lower than its controls need (tiled), so none is drawn over another.
    lpTop->addWidget(new tcPanelScrollArea(mpControls, this));
    lpOuter->addLayout(lpTop);

    auto* lpBottom = new QHBoxLayout;
    // The image's description shortens in a narrow window rather than pushing the readout out.
    mpInfoLabel = new tcElidedLabel(tr(kInfoIdleText), this);
    mpInfoLabel->setObjectName(QStringLiteral("infoLabel"));
    lpBottom->addWidget(mpInfoLabel);
    // The stretch keeps the description on the left and the readout on the right.
    lpBottom->addStretch();
    mpTrackerLabel = new QLabel(tr(kTrackerIdleText), this);
    mpTrackerLabel->setObjectName(QStringLiteral("trackerLabel"));
    mpTrackerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lpBottom->addWidget(mpTrackerLabel);
    lpOuter->addLayout(lpBottom);

    // Made last and parented to the window; the destructor deletes it first, while the entry list
    // still exists.
    mpSources = new tcSourceMenu(this, QStringLiteral("sourceMenu"));
}

// Top to bottom: the background row, the colour mapping group, the axis range tabs and the pause
// button, with a stretch under them that pushes everything to the top.
QWidget* tcSnapshotWidget::BuildDisplayTab()
{
    auto* lpTab = new QWidget(mpTabs);
    lpTab->setObjectName(QStringLiteral("displayTab"));
    auto* lpLayout = new QVBoxLayout(lpTab);
    // Narrow side margins: in a tiled window every pixel of the panel is taken from the picture.
    lpLayout->setContentsMargins(kPanelSideMarginPx, lpLayout->contentsMargins().top(), kPanelSideMarginPx,
                                 lpLayout->contentsMargins().bottom());

    auto* lpBackgroundRow = new QHBoxLayout;
    lpBackgroundRow->addWidget(new QLabel(tr("Background:"), lpTab));
    mpBackgroundPicker = new QtColorPicker(lpTab);
    mpBackgroundPicker->setObjectName(QStringLiteral("backgroundPicker"));
    mpBackgroundPicker->setMinimumHeight(kPickerHeightPx);
    lpBackgroundRow->addWidget(mpBackgroundPicker);
    lpLayout->addLayout(lpBackgroundRow);

    lpLayout->addWidget(BuildColorControls(lpTab));
    lpLayout->addWidget(BuildAxisRangeTabs(lpTab));

    // Checkable: toggled carries the checked state into onPlaybackEnable as "paused".
    mpPauseButton = new QPushButton(QIcon(QString::fromLatin1(kPauseIcon)), tr("Pause Updating"), lpTab);
    mpPauseButton->setObjectName(QStringLiteral("pauseButton"));
    mpPauseButton->setCheckable(true);
    mpPauseButton->setIconSize(QSize(kPauseIconPx, kPauseIconPx));
    lpLayout->addWidget(mpPauseButton);
    lpLayout->addStretch();
    return lpTab;
}

QWidget* tcSnapshotWidget::BuildColorControls(QWidget* apParent)
{
    auto* lpGroup = new QGroupBox(tr("Color Mapping"), apParent);
    lpGroup->setObjectName(QStringLiteral("colorMappingGroup"));
    lpGroup->setMinimumSize(kColorGroupMinWidthPx, kColorGroupMinHeightPx);
    auto* lpGrid = new QGridLayout(lpGroup);
    lpGrid->setContentsMargins(kPanelSideMarginPx, lpGrid->contentsMargins().top(), kPanelSideMarginPx,
                               lpGrid->contentsMargins().bottom());

    auto* lpSetLabel = new QLabel(tr("Color Set"), lpGroup);
    // At least that small size, and never less than its text needs.
    lpSetLabel->setMinimumSize(
        lpSetLabel->sizeHint().expandedTo(QSize(kColorSetLabelMinWidthPx, kColorSetLabelMinHeightPx)));
    mpColorSet = new QComboBox(lpGroup);
    mpColorSet->setObjectName(QStringLiteral("colorSetCombo"));
    lpGrid->addWidget(lpSetLabel, eColorSetRow, kLabelColumn);
    lpGrid->addWidget(mpColorSet, eColorSetRow, kControlColumn);

    mpScaleToData = new QCheckBox(tr("Scale Colors to Data"), lpGroup);
    mpScaleToData->setObjectName(QStringLiteral("scaleToDataCheck"));
    lpGrid->addWidget(mpScaleToData, eScaleRow, kLabelColumn, 1, kGridColumns);

    mpRangeLow = new QSpinBox(lpGroup);
    mpRangeHigh = new QSpinBox(lpGroup);
    mpRangeLow->setObjectName(QStringLiteral("rangeLowBox"));
    mpRangeHigh->setObjectName(QStringLiteral("rangeHighBox"));
    // The range is set before the values, because a QSpinBox's default maximum of 99 would clamp
    // 60000 to 99.
    for (QSpinBox* lpBox : {mpRangeLow, mpRangeHigh})
        lpBox->setRange(0, kRangeBoxMax);
    mpRangeLow->setValue(kRangeLowDefault);
    mpRangeHigh->setValue(kRangeHighDefault);
    // The bounds one under the other: a source of unknown depth allows ten-digit bounds, and two
    // such boxes side by side would widen the panel past a quarter of the work area.
    lpGrid->addWidget(new QLabel(tr("Range"), lpGroup), eRangeLowRow, kLabelColumn);
    lpGrid->addWidget(mpRangeLow, eRangeLowRow, kControlColumn);
    lpGrid->addWidget(new QLabel(tr("to"), lpGroup), eRangeHighRow, kLabelColumn);
    lpGrid->addWidget(mpRangeHigh, eRangeHighRow, kControlColumn);

    mpLevelSlider = new QSlider(Qt::Horizontal, lpGroup);
    mpLevelSlider->setObjectName(QStringLiteral("levelSlider"));
    // As with the spin boxes, the range comes first: a QSlider's default range of 0 to 99 would
    // clamp the window's 100 to 99.
    mpLevelSlider->setRange(kSliderMin, kSliderMax);
    mpLevelSlider->setValue(kLevelDefault);
    mpLevelSlider->setToolTip(tr("Adjust the level/brightness of the colormap"));
    lpGrid->addWidget(new QLabel(tr("L"), lpGroup), eLevelRow, kLabelColumn);
    lpGrid->addWidget(mpLevelSlider, eLevelRow, kControlColumn);

    mpWindowSlider = new QSlider(Qt::Horizontal, lpGroup);
    mpWindowSlider->setObjectName(QStringLiteral("windowSlider"));
    mpWindowSlider->setRange(kSliderMin, kSliderMax);
    mpWindowSlider->setValue(kWindowDefault);
    mpWindowSlider->setToolTip(tr("Adjust the window/contrast of the color map (max-min)"));
    lpGrid->addWidget(new QLabel(tr("W"), lpGroup), eWindowRow, kLabelColumn);
    lpGrid->addWidget(mpWindowSlider, eWindowRow, kControlColumn);

    mpClipGroup = new QGroupBox(tr("Clip to colors"), lpGroup);
    mpClipGroup->setObjectName(QStringLiteral("clipGroup"));
    mpClipGroup->setCheckable(true);
    // Clipping starts off; checking the group emits toggled, which goes to onClippingChanged.
    mpClipGroup->setChecked(false);
    auto* lpClip = new QGridLayout(mpClipGroup);
    lpClip->setContentsMargins(lpClip->contentsMargins().left(), kClipGroupVerticalMarginPx,
                               lpClip->contentsMargins().right(), kClipGroupVerticalMarginPx);
    auto* lpLowLabel = new QLabel(tr("Low:"), mpClipGroup);
    auto* lpHighLabel = new QLabel(tr("High:"), mpClipGroup);
    for (QLabel* lpLabel : {lpLowLabel, lpHighLabel})
        lpLabel->setMinimumSize(
            lpLabel->sizeHint().expandedTo(QSize(kClipLabelMinWidthPx, kClipLabelMinHeightPx)));
    mpClipLow = new QtColorPicker(mpClipGroup);
    mpClipHigh = new QtColorPicker(mpClipGroup);
    mpClipLow->setObjectName(QStringLiteral("clipLowPicker"));
    mpClipHigh->setObjectName(QStringLiteral("clipHighPicker"));
    for (QtColorPicker* lpPicker : {mpClipLow, mpClipHigh})
        lpPicker->setMinimumHeight(kPickerHeightPx);
    // A two-by-two grid, with the labels in column 0 and the pickers in column 1.
    lpClip->addWidget(lpLowLabel, 0, 0);
    lpClip->addWidget(mpClipLow, 0, 1);
    lpClip->addWidget(lpHighLabel, 1, 0);
    lpClip->addWidget(mpClipHigh, 1, 1);
    lpGrid->addWidget(mpClipGroup, eClipRow, kLabelColumn, 1, kGridColumns);
    return lpGroup;
}

QWidget* tcSnapshotWidget::BuildAxisRangeTabs(QWidget* apParent)
{
    auto* lpTabs = new QTabWidget(apParent);
    lpTabs->setObjectName(QStringLiteral("axisRangeTabs"));
    lpTabs->setFixedHeight(kAxisTabsHeightPx);
    // The lambda writes the new widgets through the references, so the member pointers are set
    // once each call returns.
    const auto lfAxisTab = [&](const QString& acTitle, const QString& acPrefix, QSpinBox*& arMin,
                               QSpinBox*& arMax, QCheckBox*& arAutoscale)
    {
        auto* lpTab = new QWidget(lpTabs);
        auto* lpLayout = new QGridLayout(lpTab);
        arMin = new QSpinBox(lpTab);
        arMax = new QSpinBox(lpTab);
        // The prefix gives names such as "xRangeMinBox" and "yAutoscaleCheck".
        arMin->setObjectName(acPrefix + QLatin1String("RangeMinBox"));
        arMax->setObjectName(acPrefix + QLatin1String("RangeMaxBox"));
        for (QSpinBox* lpBox : {arMin, arMax})
        {
            lpBox->setRange(0, kAxisBoxMax);
            // At least 40 pixels, or the style's minimum if that is wider.
            lpBox->setMinimumWidth(std::max(kAxisBoxMinWidthPx, lpBox->minimumSizeHint().width()));
        }
        auto* lpTo = new QLabel(tr("to"), lpTab);
        lpTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        arAutoscale = new QCheckBox(tr("Autoscale"), lpTab);
        arAutoscale->setObjectName(acPrefix + QLatin1String("AutoscaleCheck"));
        lpLayout->addWidget(arMin, 0, 0);
        lpLayout->addWidget(lpTo, 0, 1);
        lpLayout->addWidget(arMax, 0, 2);
        lpLayout->addWidget(arAutoscale, 1, 0, 1, 3);
        // The empty stretching row under the controls keeps them at the top of the tab.
        lpLayout->setRowStretch(2, 1);
        lpTabs->addTab(lpTab, acTitle);
    };
    lfAxisTab(tr("X Axis Range"), QStringLiteral("x"), mpXMin, mpXMax, mpXAutoscale);
    lfAxisTab(tr("Y Axis Range"), QStringLiteral("y"), mpYMin, mpYMax, mpYAutoscale);
    // Fixed, at the height the style needs where that is more.
    lpTabs->setFixedHeight(std::max(kAxisTabsHeightPx, lpTabs->minimumSizeHint().height()));
    return lpTabs;
}

// Keeps mbControlsShown equal to the panel's own visibility and brings the expand button's look
// into line with it.
void tcSnapshotWidget::ShowControls(bool abShown)
{
    mpControls->setVisible(abShown);
    mbControlsShown = abShown;
    ShowPanelState(*mpExpandButton, abShown);
}

void tcSnapshotWidget::onExpand()
{
    // isHidden reflects only the panel's own flag, while isVisible is false for as long as the
    // window itself is unshown, so the toggle also works before the window appears.
    ShowControls(mpControls->isHidden());
}

void tcSnapshotWidget::onPlaybackEnable(bool abPaused)
{
    // Only changes the button's look to show the paused state.
    ShowPauseState(*mpPauseButton, abPaused);
}
