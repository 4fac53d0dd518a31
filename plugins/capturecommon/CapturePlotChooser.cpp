// CapturePlotChooser.cpp - the plot chooser operations shared by the capture docks.
#include "CapturePlotChooser.h"

#include "CaptureDock.h"

#include <QComboBox>
#include <QSpinBox>

tcCapturePlotChooser::tcCapturePlotChooser(tcCaptureDock* apSource, QWidget* apParent)
    : PlotChooserWidget(apParent), mpSource(apSource)
{
}

tcCapturePlotChooser::~tcCapturePlotChooser() = default;

int tcCapturePlotChooser::GetPlotId(tmStringMap& arMeta)
{
    if (!mpSource) return kNoPlotId;
    return mpSource->EncodePlotId(QVector<int>{mnKind, mpSpinBox1->value()}, arMeta);
}

void tcCapturePlotChooser::SelectPlotId(int anPlotId)
{
    if (anPlotId == kNoPlotId || !mpSource) return;
    const QStringList lcTexts = mpSource->DecodePlotId(anPlotId);
    if (lcTexts.size() != kPlotIdParamCount) return;
    bool lbKind = false;
    bool lbIndex = false;
    const int lnEntry = lcTexts.at(0).toInt(&lbKind) - 1;
    const int lnIndex = lcTexts.at(1).toInt(&lbIndex);
    // An id of a kind the combo does not list would leave the combo without a choice.
    if (!lbKind || !lbIndex || lnEntry < 0 || lnEntry >= mpSourceCombo->count()) return;
    mpSourceCombo->setCurrentIndex(lnEntry);
    onComboChange(mpSourceCombo->currentIndex());
    mpSpinBox1->setValue(lnIndex);
}

void tcCapturePlotChooser::onSpin1Change(int /*anValue*/)
{
    onComboChange(mpSourceCombo->currentIndex());
}
