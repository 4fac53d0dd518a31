// PeakFinderForm.cpp - building the peak finder's controls.
#include "PeakFinderForm.h"

#include "CheckedConnect.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
constexpr int kInitialWidthPx = 226;
constexpr int kInitialHeightPx = 302;
// Only a starting maximum: tcPeakFinderWidget::OnCameraHandleChanged replaces it with the camera's
// NumRows - 1 once a hardware record is read.
constexpr int kRowMax = 99;        // until a camera's record says more
constexpr int kPeaksMax = 999;     // until a camera's record says more
constexpr int kSpacerWidthPx = 40;
constexpr int kSpacerHeightPx = 20;
constexpr int kTableColumns = 3;

// Uses QCoreApplication::translate rather than tr() because tsPeakFinderForm is a plain struct,
// not a QObject, so it has no tr() of its own.
QString Tr(const char* acText)
{
    return QCoreApplication::translate("PeakFinderWidget", acText);
}

// The label is created with apParent as its parent, so Qt's parent-child ownership deletes it with
// the form widget; the object name only lets it be found by name.
QLabel* Label(QWidget* apParent, const char* acName, const QString& acText)
{
    auto* lpLabel = new QLabel(acText, apParent);
    lpLabel->setObjectName(QLatin1String(acName));
    return lpLabel;
}
} // namespace

void tsPeakFinderForm::Setup(QWidget* apWidget)
{
    apWidget->resize(kInitialWidthPx, kInitialHeightPx);
    apWidget->setWindowTitle(Tr("Image Peak Finder"));
    auto* lpOuter = new QVBoxLayout(apWidget);

    auto* lpFirst = new QHBoxLayout;
    rowSB = new QSpinBox(apWidget);
    rowSB->setObjectName(QStringLiteral("rowSB"));
    // The minimum of -1 is what shows the special value text "Ave"; the widget reads -1 as its
    // kAverageRow, the mean of the window rows, and 0 upwards as a sensor row.
    rowSB->setRange(-1, kRowMax);
    rowSB->setSpecialValueText(Tr("Ave"));
    numPeaksSB = new QSpinBox(apWidget);
    numPeaksSB->setObjectName(QStringLiteral("numPeaksSB"));
    numPeaksSB->setRange(0, kPeaksMax);
    lpFirst->addWidget(Label(apWidget, "label", Tr("Row")));
    lpFirst->addWidget(rowSB);
    lpFirst->addWidget(Label(apWidget, "label_2", Tr("Number of Peaks")));
    lpFirst->addWidget(numPeaksSB);
    lpOuter->addLayout(lpFirst);

    auto* lpSecond = new QHBoxLayout;
    thresholdSB = new QSpinBox(apWidget);
    thresholdSB->setObjectName(QStringLiteral("thresholdSB"));
    // No range is set here, so QSpinBox's default of 0 .. 99 applies until tcPeakFinderWidget
    // widens it right after Setup.
    thresholdSB->setSuffix(Tr(" counts"));
    lpSecond->addWidget(Label(apWidget, "label_3", Tr("Threshold:")));
    // Stretch factor 1 gives the spin box the row's spare width, leaving the label at its natural
    // size.
    lpSecond->addWidget(thresholdSB, 1);
    lpOuter->addLayout(lpSecond);

    // Starts with no rows; the widget's InitPeakTable sets one row per requested peak and fills
    // each cell.
    tableWidget = new QTableWidget(0, kTableColumns, apWidget);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setHorizontalHeaderLabels({Tr("Peak"), Tr("Pixel"), Tr("Value")});
    lpOuter->addWidget(tableWidget);

    auto* lpFourth = new QHBoxLayout;
    autoCB = new QCheckBox(Tr("Auto"), apWidget);
    autoCB->setObjectName(QStringLiteral("autoCB"));
    computePB = new QPushButton(Tr("Compute"), apWidget);
    computePB->setObjectName(QStringLiteral("computePB"));
    lpFourth->addWidget(autoCB);
    lpFourth->addItem(new QSpacerItem(kSpacerWidthPx, kSpacerHeightPx, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lpFourth->addWidget(computePB);
    lpOuter->addLayout(lpFourth);
    // While Auto is checked, every incoming image is computed, so the manual button is disabled.
    // Because LoadSettings calls setChecked, a restored Auto state also disables the button
    // through this connection.
    ConnectChecked(autoCB, SIGNAL(toggled(bool)), computePB, SLOT(setDisabled(bool)));

    mpImageLabel = new QLabel(Tr("Image Information"), apWidget);
    mpImageLabel->setObjectName(QStringLiteral("mpImageLabel"));
    mpImageLabel->setFrameShape(QFrame::Box);
    lpOuter->addWidget(mpImageLabel);
}
