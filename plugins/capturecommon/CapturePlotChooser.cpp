// CapturePlotChooser.cpp - the plot chooser operations shared by the capture docks.
#include "CapturePlotChooser.h"

#include "CaptureDock.h"
#include "CheckedConnect.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>

tcCapturePlotChooser::tcCapturePlotChooser(tcCaptureDock* apSource, QWidget* apParent)
    : PlotChooserWidget(apParent), mpSource(apSource)
{
}

tcCapturePlotChooser::~tcCapturePlotChooser() = default;

int tcCapturePlotChooser::GetPlotId(tmStringMap& arMeta)
{
    // mpSource turns null when the dock is destroyed.
    if (!mpSource) return kNoPlotId;
    // The plot id is built from the kind and the spin box's index, for example {3, 10} for row 10
    // of the background-subtracted image.
    return mpSource->EncodePlotId(QVector<int>{mnKind, mpSpinBox1->value()}, arMeta);
}

void tcCapturePlotChooser::SelectPlotId(int anPlotId)
{
    if (anPlotId == kNoPlotId || !mpSource) return;
    const QStringList lcTexts = mpSource->DecodePlotId(anPlotId);
    // Any other number of texts leaves the current choice untouched.
    if (lcTexts.size() != kPlotIdParamCount) return;
    bool lbKind = false;
    bool lbIndex = false;
    // Kinds start at 1 and combo entries at 0, in the order SetUp adds them, so kind 3 is entry 2.
    const int lnEntry = lcTexts.at(0).toInt(&lbKind) - 1;
    const int lnIndex = lcTexts.at(1).toInt(&lbIndex);
    // An id of a kind the combo does not list would leave the combo without a choice.
    if (!lbKind || !lbIndex || lnEntry < 0 || lnEntry >= mpSourceCombo->count()) return;
    mpSourceCombo->setCurrentIndex(lnEntry);
    // Called directly because setCurrentIndex emits nothing when the entry was already current,
    // and the range must be set first so setValue is not clamped to the old maximum.
    onComboChange(mpSourceCombo->currentIndex());
    // A new value emits valueChanged, which runs onComboChange once more.
    mpSpinBox1->setValue(lnIndex);
}

void tcCapturePlotChooser::onSpin1Change(int /*anValue*/)
{
    // The value is not used here; GetPlotId reads it from the spin box.
    onComboChange(mpSourceCombo->currentIndex());
}

void tcCapturePlotChooser::SetUp(int anPlotId)
{
    mpSourceCombo->clear();
    mpSourceCombo->addItem(QIcon(), tr("Row Data (raw)"), int(kePlotRowRaw));
    mpSourceCombo->addItem(QIcon(), tr("Col Data (raw)"), int(kePlotColumnRaw));
    mpSourceCombo->addItem(QIcon(), tr("Row Data (Bckgnd Sub)"), int(kePlotRowCorrected));
    mpSourceCombo->addItem(QIcon(), tr("Col Data (Bckgnd Sub)"), int(kePlotColumnCorrected));
    ConnectChecked(mpSourceCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(onComboChange(int)));

    mpLabel1->setText(QString());
    mpSpinBox1->setValue(0);
    // The range stays 0 to 0 until onComboChange sets it for a kind.
    mpSpinBox1->setMaximum(0);
    ConnectChecked(mpSpinBox1, SIGNAL(valueChanged(int)), this, SLOT(onSpin1Change(int)));
    mpLabel2->hide();
    mpSpinBox2->hide();

    // A successful preset already applied its entry; without one, the next line applies the first
    // entry, so with a preset onComboChange runs twice.
    SelectPlotId(anPlotId);
    onComboChange(mpSourceCombo->currentIndex());
}

void tcCapturePlotChooser::onComboChange(int anIndex)
{
    // -1 arrives when clear() empties the combo.
    if (anIndex == -1) return;
    mnKind = mpSourceCombo->itemData(anIndex).toInt();

    // Without its dock the chooser has no range, as before the first image.
    const int lnRows = mpSource ? mpSource->PlotRowCount() : 0;
    const int lnColumns = mpSource ? mpSource->PlotColumnCount() : 0;
    QString lcLabel;
    int lnLargest = 0;
    switch (mnKind)
    {
    case kePlotRowRaw:
        lcLabel = tr("Row");
        // With 512 rows the index runs from 0 to 511.
        lnLargest = lnRows - 1;
        break;
    case kePlotColumnRaw:
        lcLabel = tr("Column");
        lnLargest = lnColumns - 1;
        break;
    case kePlotRowCorrected:
        lcLabel = tr("Row");
        lnLargest = lnRows - 1;
        break;
    case kePlotColumnCorrected:
        lcLabel = tr("Col");
        lnLargest = lnColumns - 1;
        break;
    default:
        break;
    }

    // The label stays empty only for a kind outside the four, which hides the index.
    if (lcLabel.isEmpty())
    {
        mpLabel1->hide();
        mpSpinBox1->hide();
    }
    else
    {
        mpLabel1->setText(lcLabel);
        mpSpinBox1->setRange(0, lnLargest);
        mpLabel1->show();
        mpSpinBox1->show();
    }
    // With a count of 0 (no image, no hardware record or no dock), lnLargest is -1 and nothing is
    // announced; an unknown kind leaves it at 0 and still announces.
    if (lnLargest != -1) emit Changed();
}
