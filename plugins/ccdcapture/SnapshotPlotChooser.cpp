// SnapshotPlotChooser.cpp - the snapshot control dock's plot chooser.
#include "SnapshotPlotChooser.h"

#include "CheckedConnect.h"
#include "SnapshotDock.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>

tcSnapshotPlotChooser::tcSnapshotPlotChooser(tcSnapshotDock* apSource, QWidget* apParent, int anPlotId)
    : tcCapturePlotChooser(apSource, apParent)
{
    mpSourceCombo->clear();
    mpSourceCombo->addItem(QIcon(), tr("Row Data (raw)"), int(tcSnapshotDock::kePlotRowRaw));
    mpSourceCombo->addItem(QIcon(), tr("Col Data (raw)"), int(tcSnapshotDock::kePlotColumnRaw));
    mpSourceCombo->addItem(QIcon(), tr("Row Data (Bckgnd Sub)"), int(tcSnapshotDock::kePlotRowCorrected));
    mpSourceCombo->addItem(QIcon(), tr("Col Data (Bckgnd Sub)"), int(tcSnapshotDock::kePlotColumnCorrected));
    ConnectChecked(mpSourceCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(onComboChange(int)));

    mpLabel1->setText(QString());
    mpSpinBox1->setValue(0);
    mpSpinBox1->setMaximum(0);
    ConnectChecked(mpSpinBox1, SIGNAL(valueChanged(int)), this, SLOT(onSpin1Change(int)));
    mpLabel2->hide();
    mpSpinBox2->hide();

    SelectPlotId(anPlotId);
    onComboChange(mpSourceCombo->currentIndex());
}

tcSnapshotPlotChooser::~tcSnapshotPlotChooser() = default;

void tcSnapshotPlotChooser::onComboChange(int anIndex)
{
    if (anIndex == -1) return;
    mnKind = mpSourceCombo->itemData(anIndex).toInt();

    // Without its dock the chooser has no range, as before the first image.
    const int lnRows = mpSource ? mpSource->PlotRowCount() : 0;
    const int lnColumns = mpSource ? mpSource->PlotColumnCount() : 0;
    QString lcLabel;
    int lnLargest = 0;
    switch (mnKind)
    {
    case tcSnapshotDock::kePlotRowRaw:
        lcLabel = tr("Row");
        lnLargest = lnRows - 1;
        break;
    case tcSnapshotDock::kePlotColumnRaw:
        lcLabel = tr("Column");
        lnLargest = lnColumns - 1;
        break;
    case tcSnapshotDock::kePlotRowCorrected:
        lcLabel = tr("Row");
        lnLargest = lnRows - 1;
        break;
    case tcSnapshotDock::kePlotColumnCorrected:
        lcLabel = tr("Col");
        lnLargest = lnColumns - 1;
        break;
    default:
        break;
    }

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
    if (lnLargest != -1) emit Changed();
}
