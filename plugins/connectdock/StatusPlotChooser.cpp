// StatusPlotChooser.cpp - the status plot chooser's kinds, range and file button.
#include "StatusPlotChooser.h"

#include "CheckedConnect.h"
#include "ConnectionDock.h"
#include "StatusPlots.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

tcStatusPlotChooser::tcStatusPlotChooser(tcConnectionDock* apSource, QWidget* apParent, int anPlotId)
    : PlotChooserWidget(apParent), mpSource(apSource)
{
    mpSourceCombo->clear();
    // Each item's data is its tePlotKind value, which mnKind and the plot id carry; the combo's
    // order is not the enum's order.
    mpSourceCombo->addItem(QIcon(), tr("CCD Temperature"), int(kePlotCcdTemp));
    mpSourceCombo->addItem(QIcon(), tr("Board Temperature"), int(kePlotBoardTemp));
    mpSourceCombo->addItem(QIcon(), tr("TE Cooling Rate"), int(kePlotCooling));
    // Connected after the items are added, so filling the empty combo calls no slot.
    ConnectChecked(mpSourceCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(onComboChange(int)));

    mpLabel1->setText(tr("Max History to Plot:"));
    const int lnMax = mpSource ? mpSource->GetHistoryMax() : kHistoryCap;
    mpSpinBox1->setMaximum(lnMax);
    // Starting at the maximum plots the whole history.
    mpSpinBox1->setValue(lnMax);
    ConnectChecked(mpSpinBox1, SIGNAL(valueChanged(int)), this, SLOT(onSpin1Change(int)));
    mpLabel2->hide();
    mpSpinBox2->hide();

    if (mpSource && !mpSource->IsConnected())
    {
        // Only an existing dock without a camera gets the button; its click is relayed through
        // ChooseFileClicked to the dock's ChooseHBFile slot.
        auto* lpFileButton = new QPushButton(tr("Load File..."), this);
        lpFileButton->setObjectName(QStringLiteral("filebutton"));
        mpLayout->addWidget(lpFileButton);
        ConnectChecked(lpFileButton, SIGNAL(clicked()), this, SIGNAL(ChooseFileClicked()));
        ConnectChecked(this, SIGNAL(ChooseFileClicked()), mpSource.data(), SLOT(ChooseHBFile()));
    }

    SetPlotId(anPlotId);
    // mnKind follows the shown item even when SetPlotId returned early.
    if (mpSourceCombo->currentIndex() != -1)
    {
        mnKind = mpSourceCombo->currentData().toInt();
        emit Changed();
    }
}

int tcStatusPlotChooser::GetPlotId(tmStringMap& arMeta)
{
    if (!mpSource) return kNoPlotId;
    return mpSource->EncodePlotId(QVector<int>{mnKind, mpSpinBox1->value()}, arMeta);
}

void tcStatusPlotChooser::SetPlotId(int anPlotId)
{
    if (!mpSource) return;
    const int lnMax = mpSource->GetHistoryMax();
    mpSpinBox1->setMaximum(lnMax);
    mpSpinBox1->setValue(lnMax);
    if (anPlotId == kNoPlotId) return;
    const QStringList lcTexts = mpSource->DecodePlotId(anPlotId);
    // A decoded id must give exactly the kind and the count; anything else keeps the full-history
    // default.
    if (lcTexts.size() != kPlotIdParamCount) return;
    const int lnEntry = mpSourceCombo->findData(lcTexts.at(0).toInt());
    if (lnEntry >= 0) mpSourceCombo->setCurrentIndex(lnEntry);
    // Called directly because setCurrentIndex signals only on a change, so a kind already shown
    // would not otherwise reach mnKind.
    onComboChange(mpSourceCombo->currentIndex());
    // The spin box clamps to the history size: with 500 entries, a stored count of 2000 becomes
    // 500.
    mpSpinBox1->setValue(lcTexts.at(1).toInt());
}

void tcStatusPlotChooser::onComboChange(int anIndex)
{
    if (anIndex == -1) return;
    mnKind = mpSourceCombo->itemData(anIndex).toInt();
    emit Changed();
}

void tcStatusPlotChooser::onSpin1Change(int /*anValue*/)
{
    // The count is not stored here; GetPlotId reads it from the spin box.
    emit Changed();
}
