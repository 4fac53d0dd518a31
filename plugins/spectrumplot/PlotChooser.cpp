// PlotChooser.cpp - the curve dialog: set-up around the source's chooser, the two ways it opens,
// and the record it emits.
#include "PlotChooser.h"

#include "CheckedConnect.h"
#include "ColorPicker.h"
#include "FormSizing.h"
#include "PlotChooserWidget.h"
#include "ui_PlotChooser.h"

#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The line width the dialog starts with; the record constructor then replaces it with the curve's
// own pen width.
constexpr int kInitialLineWidthPx = 1;
// The lists show "none" first: the record's value is the item's position minus one.
constexpr int kListOffset = 1;
} // namespace

// SetUp first takes the chooser's plot id and title, then the line colour is set; BindChanges
// comes last, so filling the controls emits no record.
tcPlotChooser::tcPlotChooser(QWidget* apParent, PlotChooserWidget* apChooser, const QColor& acLineColor)
    : QDialog(apParent), mpUi(std::make_unique<Ui::PlotChooser>())
{
    SetUp(apChooser);
    mpUi->lineColorPicker->setCurrentColor(acLineColor);
    BindChanges();
}

tcPlotChooser::tcPlotChooser(QWidget* apParent, PlotChooserWidget* apChooser,
                             const tcPlotProperties& arProperties)
    : QDialog(apParent), mpUi(std::make_unique<Ui::PlotChooser>())
{
    SetUp(apChooser);
    // Only a title stored in the record replaces the one SetUp took from the chooser's metadata.
    if (arProperties.metaData.contains(QLatin1String(kPlotTitleKey)))
        mpUi->plotTitleEdit->setText(arProperties.Title());
    // Kept so every record the dialog emits names the existing curve the window should edit rather
    // than create.
    mnCurveIndex = arProperties.curveIndex;
    mpUi->lineWidthBox->setValue(arProperties.plotPen.width());
    // kNoFit plus the offset would be item 0, "none", which is where the list already starts, so
    // only a real fit mode moves the list.
    if (arProperties.curveFit != tcPlotProperties::kNoFit)
        mpUi->curveFitComboBox->setCurrentIndex(arProperties.curveFit + kListOffset);
    // The style is set even when it is kNoCurveStyle: -1 plus the offset selects item 0, "none",
    // and style 0 (lines) selects item 1.
    mpUi->curveStyleCombo->setCurrentIndex(arProperties.curveStyle + kListOffset);
    if (arProperties.symbol != tcPlotProperties::kNoSymbol)
        mpUi->symbolComboBox->setCurrentIndex(arProperties.symbol + kListOffset);
    mpUi->lineColorPicker->setCurrentColor(arProperties.plotPen.color());
    mpUi->symbolColorPicker->setCurrentColor(arProperties.symbolPen.color());
    mpUi->symbolSizeBox->setValue(arProperties.symbolSize);
    mpUi->symbolFillCheckbox->setChecked(arProperties.symbolFilled);
    BindChanges();
}

tcPlotChooser::~tcPlotChooser() = default;

void tcPlotChooser::SetUp(PlotChooserWidget* apChooser)
{
    // Closing the dialog destroys it, and with it the chooser, which the layout below makes its
    // child.
    setAttribute(Qt::WA_DeleteOnClose);
    mpUi->setupUi(this);
    // Narrow, but never narrower than the style draws a box of two digits.
    for (QWidget* lpBox : {mpUi->lineWidthBox, mpUi->symbolSizeBox})
        lpBox->setMaximumWidth(std::max(lpBox->maximumWidth(), lpBox->minimumSizeHint().width()));
    KeepTitleVisible(*this);
    mpUi->lineWidthBox->setValue(kInitialLineWidthPx);
    for (QtColorPicker* lpPicker : {mpUi->lineColorPicker, mpUi->symbolColorPicker})
    {
        lpPicker->loadStandardColors();
        lpPicker->setCustomColorsEnabled(true);
        // Both pickers start green; the new-curve constructor then sets the line colour, and the
        // record constructor sets both colours.
        lpPicker->setCurrentColor(QColor(Qt::green));
    }
    mpChooser = apChooser;
    // The chooser fills the data source box with no margin or spacing; adding it to the layout
    // makes the dialog its parent.
    auto* lpLayout = new QVBoxLayout(mpUi->dataSourceBox);
    lpLayout->setContentsMargins(0, 0, 0, 0);
    lpLayout->setSpacing(0);
    lpLayout->addWidget(mpChooser);
    // Connected here, before BindChanges, so choosing another plot also reaches onKeyChanged while
    // the controls are still being filled.
    ConnectChecked(mpChooser, SIGNAL(Changed()), this, SLOT(onKeyChanged()));
    // GetPlotId fills the metadata and gives the starting plot id; the title field shows the
    // metadata's title, or stays empty when it has none.
    mnKey = mpChooser->GetPlotId(mcMetaData);
    mpUi->plotTitleEdit->setText(mcMetaData.value(QLatin1String(kPlotTitleKey)));
}

// Every control leads to onWidgetChanged, so any single edit emits the whole record again.
void tcPlotChooser::BindChanges()
{
    ConnectChecked(mpUi->plotTitleEdit, SIGNAL(textChanged(const QString&)), this, SLOT(onWidgetChanged()));
    for (QtColorPicker* lpPicker : {mpUi->lineColorPicker, mpUi->symbolColorPicker})
        ConnectChecked(lpPicker, SIGNAL(colorChanged(const QColor&)), this, SLOT(onWidgetChanged()));
    for (QObject* lpBox : {static_cast<QObject*>(mpUi->lineWidthBox), static_cast<QObject*>(mpUi->symbolSizeBox)})
        ConnectChecked(lpBox, SIGNAL(valueChanged(int)), this, SLOT(onWidgetChanged()));
    for (QObject* lpList : {mpUi->curveStyleCombo, mpUi->curveFitComboBox, mpUi->symbolComboBox})
        ConnectChecked(lpList, SIGNAL(currentIndexChanged(int)), this, SLOT(onWidgetChanged()));
    // clicked is sent only for a click, so the setChecked in the record constructor could not emit
    // in any case.
    ConnectChecked(mpUi->symbolFillCheckbox, SIGNAL(clicked()), this, SLOT(onWidgetChanged()));
}

void tcPlotChooser::onKeyChanged()
{
    // A fresh map is used, so no key from the previous plot's metadata is left in mcMetaData.
    tmStringMap lcMeta;
    mnKey = mpChooser->GetPlotId(lcMeta);
    mcMetaData = lcMeta;
    // Setting the title announces the change already when the text differs; once is enough.
    const QString lcTitle = lcMeta.value(QLatin1String(kPlotTitleKey));
    // When the title differs, setText sends textChanged, which already calls onWidgetChanged; when
    // it is the same, no signal comes, so the record is emitted directly, and either way exactly
    // once.
    if (mpUi->plotTitleEdit->text() != lcTitle)
        mpUi->plotTitleEdit->setText(lcTitle);
    else
        onWidgetChanged();
}

// Builds a complete record from the current state of every control, the kept curve index, the
// metadata and the plot id.
void tcPlotChooser::onWidgetChanged()
{
    tcPlotProperties lcProperties;
    const int lnWidth = mpUi->lineWidthBox->value();
    // The symbol pen below reuses this width, because the dialog has only one width control.
    lcProperties.plotPen = QPen(mpUi->lineColorPicker->currentColor(), lnWidth);
    // The brush is always empty.
    lcProperties.plotBrush = QBrush();
    lcProperties.curveIndex = mnCurveIndex;
    // Each list shows "none" first: item 0 gives -1 (kNoFit), and item 2 gives fit mode 1.
    lcProperties.curveFit = mpUi->curveFitComboBox->currentIndex() - kListOffset;
    lcProperties.curveStyle = mpUi->curveStyleCombo->currentIndex() - kListOffset;
    lcProperties.symbol = mpUi->symbolComboBox->currentIndex() - kListOffset;
    lcProperties.symbolSize = mpUi->symbolSizeBox->value();
    lcProperties.symbolPen = QPen(mpUi->symbolColorPicker->currentColor(), lnWidth);
    lcProperties.symbolFilled = mpUi->symbolFillCheckbox->isChecked();
    lcProperties.metaData = mcMetaData;
    // The title typed in the field replaces the metadata's own title in the record.
    lcProperties.metaData.insert(QLatin1String(kPlotTitleKey), mpUi->plotTitleEdit->text());
    lcProperties.key = mnKey;
    // Until the chooser names a plot the key stays kNoPlotId and nothing is emitted, so the window
    // never creates a curve without a source.
    if (mnKey != kNoPlotId) emit PlotChanged(lcProperties);
}
