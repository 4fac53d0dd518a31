// EditAxisDialog.cpp - the axis dialog's form, built in code with the object names the plot
// windows and their tests look for, and its record exchange.
#include "EditAxisDialog.h"

#include "DoubleToInt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace
{
// This is the size the dialog opens with; the minimum width set in the constructor can raise the
// width.
constexpr int kDialogWidthPx = 266;
constexpr int kDialogHeightPx = 239;
// The grid-line slider runs from 1 to 15 and starts at 5. Its ticks fall every 2, and a page step
// moves by 2.
constexpr int kGridLinesMin = 1;
constexpr int kGridLinesMax = 15;
constexpr int kGridLinesDefault = 5;
constexpr int kGridLinesPageStep = 2;
constexpr int kGridLinesTickInterval = 2;
constexpr int kGridLabelMaxHeightPx = 15;
// The range boxes accept only 0 up to the largest int. SetAxisSettings limits every loaded value
// to this range.
constexpr int kRangeBoxMin = 0;
constexpr int kRangeBoxMax = std::numeric_limits<int>::max();
constexpr int kRangeBoxMinWidthPx = 40;
// Room beside a window title for the title bar's buttons.
constexpr int kTitleDecorationPx = 120;
} // namespace

// The object names of one axis' tab, as the form has always named them.
struct tcEditAxisDialog::tsAxisTabNames
{
    // Each field is an object name, except TabTitle and GridLabelText, which go through tr() as
    // shown text.
    const char* Tab;
    const char* TabTitle;
    const char* Layout;
    const char* GridLabel;
    const char* GridLabelText;
    const char* GridLayout;
    const char* Less;
    const char* Slider;
    const char* More;
    const char* RangeLabel;
    const char* RangeLayout;
    const char* Min;
    const char* To;
    const char* Max;
    const char* Autoscale;
    const char* Log;
};

tcEditAxisDialog::tcEditAxisDialog(bool abShowGridControls, QWidget* apParent) : QDialog(apParent)
{
    setObjectName(QStringLiteral("EditAxisDialog"));
    setWindowTitle(tr("Edit Axis"));

    auto* lpLayout = new QVBoxLayout(this);
    lpLayout->setObjectName(QStringLiteral("verticalLayout"));
    mpTabs = new QTabWidget(this);
    mpTabs->setObjectName(QStringLiteral("gridTabs"));
    lpLayout->addWidget(mpTabs);

    // The initialiser lists follow the field order of tsAxisTabNames, so a field added there must
    // be added here at the same position.
    static const tsAxisTabNames scX{"xTab_3",
                                    "X",
                                    "verticalLayout_7",
                                    "xGridLinesLbl",
                                    "X Grid Lines",
                                    "xGridControlLayout",
                                    "xLessLbl",
                                    "xGridLinesSlider",
                                    "xMoreLbl",
                                    "label_9",
                                    "gridLayout_10",
                                    "xMinBox",
                                    "label_10",
                                    "xMaxBox",
                                    "xLockAxisCheckBox",
                                    "xGridLogCheckBox"};
    static const tsAxisTabNames scY{"yTab_3",
                                    "Y",
                                    "verticalLayout_8",
                                    "yGridLinesLbl",
                                    "Y Grid Lines",
                                    "yGridControlLayout",
                                    "yLessLbl",
                                    "yGridLinesSlider",
                                    "yMoreLbl",
                                    "label_11",
                                    "gridLayout_12",
                                    "yMinBox",
                                    "label_12",
                                    "yMaxBox",
                                    "yLockAxisCheckBox",
                                    "yGridLogCheckBox"};
    // The x tab is added first, so index 0, made current below, is the x axis.
    mcX = BuildAxisTab(scX, abShowGridControls);
    mcY = BuildAxisTab(scY, abShowGridControls);
    mpTabs->setCurrentIndex(0);

    auto* lpButtons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    lpButtons->setObjectName(QStringLiteral("buttonBox"));
    lpLayout->addWidget(lpButtons);
    connect(lpButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(lpButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Never narrower than its controls or its title; the size it opens with grows to that.
    setMinimumWidth(std::max(minimumSizeHint().width(),
                             fontMetrics().horizontalAdvance(windowTitle()) + kTitleDecorationPx));
    resize(kDialogWidthPx, kDialogHeightPx);

    // Every control announces its own change once.
    for (const tsAxisControls* lpAxis : {&mcX, &mcY})
    {
        // These connections are made only after the controls got their start values, so building
        // the form announces nothing.
        connect(lpAxis->GridLines, &QSlider::valueChanged, this, &tcEditAxisDialog::AxisChanged);
        // qOverload picks the int form of QSpinBox::valueChanged, which is overloaded.
        connect(lpAxis->Min, qOverload<int>(&QSpinBox::valueChanged), this, &tcEditAxisDialog::AxisChanged);
        connect(lpAxis->Max, qOverload<int>(&QSpinBox::valueChanged), this, &tcEditAxisDialog::AxisChanged);
        // The check boxes use clicked rather than toggled, so they announce only a user's click
        // and not a setChecked call.
        connect(lpAxis->Autoscale, &QCheckBox::clicked, this, &tcEditAxisDialog::AxisChanged);
        connect(lpAxis->Log, &QCheckBox::clicked, this, &tcEditAxisDialog::AxisChanged);
    }
}

tcEditAxisDialog::~tcEditAxisDialog() = default;

// The widgets are children of the tab, and Qt's parent ownership deletes them with the dialog. The
// returned struct only holds pointers to them.
tcEditAxisDialog::tsAxisControls tcEditAxisDialog::BuildAxisTab(const tsAxisTabNames& arNames,
                                                                bool abShowGridControls)
{
    auto* lpTab = new QWidget(mpTabs);
    lpTab->setObjectName(QLatin1String(arNames.Tab));
    mpTabs->addTab(lpTab, tr(arNames.TabTitle));
    auto* lpLayout = new QVBoxLayout(lpTab);
    lpLayout->setObjectName(QLatin1String(arNames.Layout));

    auto* lpGridLabel = new QLabel(tr(arNames.GridLabelText), lpTab);
    lpGridLabel->setObjectName(QLatin1String(arNames.GridLabel));
    // No lower than its text needs.
    lpGridLabel->setMaximumHeight(std::max(kGridLabelMaxHeightPx, lpGridLabel->minimumSizeHint().height()));
    lpLayout->addWidget(lpGridLabel);

    tsAxisControls lcAxis;
    // The layout starts without a parent; addLayout below makes the tab's layout its owner.
    auto* lpGridLayout = new QGridLayout;
    lpGridLayout->setObjectName(QLatin1String(arNames.GridLayout));
    auto* lpLess = new QLabel(tr("Less"), lpTab);
    lpLess->setObjectName(QLatin1String(arNames.Less));
    lcAxis.GridLines = new QSlider(Qt::Horizontal, lpTab);
    lcAxis.GridLines->setObjectName(QLatin1String(arNames.Slider));
    lcAxis.GridLines->setRange(kGridLinesMin, kGridLinesMax);
    lcAxis.GridLines->setSingleStep(1);
    lcAxis.GridLines->setPageStep(kGridLinesPageStep);
    lcAxis.GridLines->setValue(kGridLinesDefault);
    // With tracking on, the slider emits valueChanged while it is dragged, so AxisChanged fires at
    // every step.
    lcAxis.GridLines->setTracking(true);
    lcAxis.GridLines->setTickPosition(QSlider::TicksBelow);
    lcAxis.GridLines->setTickInterval(kGridLinesTickInterval);
    auto* lpMore = new QLabel(tr("More"), lpTab);
    lpMore->setObjectName(QLatin1String(arNames.More));
    lpGridLayout->addWidget(lpLess, 0, 0);
    lpGridLayout->addWidget(lcAxis.GridLines, 0, 1);
    lpGridLayout->addWidget(lpMore, 0, 2);
    lpLayout->addLayout(lpGridLayout);

    auto* lpRangeLabel = new QLabel(tr("Axis Range"), lpTab);
    lpRangeLabel->setObjectName(QLatin1String(arNames.RangeLabel));
    lpLayout->addWidget(lpRangeLabel);
    auto* lpRangeLayout = new QGridLayout;
    lpRangeLayout->setObjectName(QLatin1String(arNames.RangeLayout));
    lcAxis.Min = new QSpinBox(lpTab);
    lcAxis.Max = new QSpinBox(lpTab);
    lcAxis.Min->setObjectName(QLatin1String(arNames.Min));
    lcAxis.Max->setObjectName(QLatin1String(arNames.Max));
    for (QSpinBox* lpBox : {lcAxis.Min, lcAxis.Max})
    {
        lpBox->setRange(kRangeBoxMin, kRangeBoxMax);
        // At least that wide, and wide enough for the largest value.
        lpBox->setMinimumWidth(std::max(kRangeBoxMinWidthPx, lpBox->minimumSizeHint().width()));
    }
    auto* lpTo = new QLabel(tr("to"), lpTab);
    lpTo->setObjectName(QLatin1String(arNames.To));
    lpTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lpRangeLayout->addWidget(lcAxis.Min, 0, 0);
    lpRangeLayout->addWidget(lpTo, 0, 1);
    lpRangeLayout->addWidget(lcAxis.Max, 0, 2);
    lpLayout->addLayout(lpRangeLayout);

    lcAxis.Autoscale = new QCheckBox(tr("Autoscale"), lpTab);
    lcAxis.Autoscale->setObjectName(QLatin1String(arNames.Autoscale));
    lpLayout->addWidget(lcAxis.Autoscale);
    lcAxis.Log = new QCheckBox(tr("Log Scale"), lpTab);
    lcAxis.Log->setObjectName(QLatin1String(arNames.Log));
    lpLayout->addWidget(lcAxis.Log);
    lpLayout->addStretch();

    // The range boxes and Autoscale stay visible either way; only the grid-line row and Log Scale
    // are hidden.
    if (!abShowGridControls)
        for (QWidget* lpWidget : {static_cast<QWidget*>(lpGridLabel), static_cast<QWidget*>(lpLess),
                                  static_cast<QWidget*>(lcAxis.GridLines), static_cast<QWidget*>(lpMore),
                                  static_cast<QWidget*>(lcAxis.Log)})
            lpWidget->hide();
    return lcAxis;
}

void tcEditAxisDialog::SetAxisSettings(const tsAxisSettings& arSettings)
{
    // Blocking the dialog's own signals is enough. The controls still emit, but the AxisChanged
    // they forward is dropped. The earlier blocked state is restored afterwards, so a caller that
    // had already blocked keeps its block.
    const bool lbWasBlocked = blockSignals(true);
    const auto lfLoad = [](const tsAxisControls& arAxis, const QwtInterval& arRange, int anGridLines,
                           bool abLocked, bool abLog)
    {
        // For example, -3.7 truncates to -3, which is below the box minimum, so it becomes 0; 12.9
        // becomes 12.
        arAxis.Min->setValue(TruncateToInt(arRange.minValue(), arAxis.Min->minimum(), arAxis.Min->maximum()));
        arAxis.Max->setValue(TruncateToInt(arRange.maxValue(), arAxis.Max->minimum(), arAxis.Max->maximum()));
        // For example, 20 grid lines load as 15, and 0 loads as 1.
        arAxis.GridLines->setValue(std::clamp(anGridLines, kGridLinesMin, kGridLinesMax));
        // Autoscale is shown as the inverse of the locked flag, and GetAxisSettings inverts it
        // back.
        arAxis.Autoscale->setChecked(!abLocked);
        arAxis.Log->setChecked(abLog);
    };
    lfLoad(mcX, arSettings.XRange, arSettings.XGridLines, arSettings.XLocked, arSettings.XLog);
    lfLoad(mcY, arSettings.YRange, arSettings.YGridLines, arSettings.YLocked, arSettings.YLog);
    blockSignals(lbWasBlocked);
}

tsAxisSettings tcEditAxisDialog::GetAxisSettings() const
{
    tsAxisSettings lsSettings;
    // The int box values become the bounds of the interval as they stand; Min is not forced below
    // Max here.
    lsSettings.XRange = QwtInterval(mcX.Min->value(), mcX.Max->value());
    lsSettings.YRange = QwtInterval(mcY.Min->value(), mcY.Max->value());
    lsSettings.XLocked = !mcX.Autoscale->isChecked();
    lsSettings.YLocked = !mcY.Autoscale->isChecked();
    lsSettings.XLog = mcX.Log->isChecked();
    lsSettings.YLog = mcY.Log->isChecked();
    lsSettings.XGridLines = mcX.GridLines->value();
    lsSettings.YGridLines = mcY.GridLines->value();
    return lsSettings;
}
