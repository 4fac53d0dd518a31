// ScriptedPlotChooser.cpp - the scripted source's plot chooser.
#include "ScriptedPlotChooser.h"

#include "ScriptedImageSource.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
// This is the spin box's upper limit. Choose with a larger index leaves the spin box at 1023.
constexpr int kMaxIndex = 1023;
}

tcScriptedPlotChooser::tcScriptedPlotChooser(tcScriptedImageSource* apSource, QWidget* apParent)
    : PlotChooserWidget(apParent), mpSource(apSource)
{
    // The item data carry the kind numbers, so findData can map a kind back to its combo entry.
    mpSourceCombo->addItem(QStringLiteral("Row Data"), tcScriptedImageSource::kRowKind);
    mpSourceCombo->addItem(QStringLiteral("Col Data"), tcScriptedImageSource::kColumnKind);
    // The combo starts blank, which matches mnKind being -1: no plot is named until a choice is
    // made.
    mpSourceCombo->setCurrentIndex(-1);
    mpLabel1->setText(QStringLiteral("Index"));
    mpSpinBox1->setRange(0, kMaxIndex);
    // Only one parameter, the index, is used, so the second label and spin box stay hidden.
    mpLabel2->hide();
    mpSpinBox2->hide();
}

tcScriptedPlotChooser::~tcScriptedPlotChooser() = default;

int tcScriptedPlotChooser::GetPlotId(tmStringMap& arMeta)
{
    // A null QPointer means the source has been destroyed.
    if (!mpSource || mnKind < 0) return kNoPlotId;
    return mpSource->EncodePlotId({mnKind, mpSpinBox1->value()}, arMeta);
}

void tcScriptedPlotChooser::SelectPlotId(int anPlotId)
{
    if (anPlotId == kNoPlotId) return;
    // The blockers keep the combo and spin box from signalling while the preset is applied. They
    // lift when the function returns, and Choose emits Changed itself afterwards.
    const QSignalBlocker lcCombo(mpSourceCombo);
    const QSignalBlocker lcSpin(mpSpinBox1);
    mnKind = PlotIdKind(anPlotId);
    // For a kind the combo does not hold, findData gives -1 and the combo goes blank, but mnKind
    // keeps the kind.
    mpSourceCombo->setCurrentIndex(mpSourceCombo->findData(mnKind));
    mpSpinBox1->setValue(PlotIdIndex(anPlotId));
}

void tcScriptedPlotChooser::Choose(int anKind, int anIndex)
{
    SelectPlotId(ComposePlotId(anKind, anIndex));
    emit Changed();
}
