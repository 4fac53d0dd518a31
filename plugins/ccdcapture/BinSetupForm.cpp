// BinSetupForm.cpp - builds and lays out the controls of the binning set-up dialog.
#include "BinSetupForm.h"

#include "BinRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
constexpr int kCameraGroupMaxWidthPx = 220;
constexpr int kAreaGroupMaxWidthPx = 380;
constexpr int kAreaListHeightPx = 120;
constexpr int kAreaListFontPt = 9;
constexpr int kBinListMinWidthPx = 96;
constexpr int kSequenceMaxWidthPx = 80;
constexpr int kSequenceLabelMaxHeightPx = 40;
constexpr int kSwatchMinWidthPx = 32;
constexpr int kSwatchMinHeightPx = 16;
constexpr int kVertImageMinWidthPx = 48;
constexpr int kImageMinHeightPx = 128;
constexpr int kSummaryMinWidthPx = 512;
constexpr int kHorzImageMinHeightPx = 48;
constexpr int kDialogWidthPx = 1037;
constexpr int kDialogHeightPx = 612;

// "Courier New" where it exists; Linux falls back to the system's fixed font.
QFont ListFont(int anPointSize)
{
    QFont lcFont(QStringLiteral("Courier New"));
    if (!QFontDatabase().families().contains(lcFont.family()))
        lcFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (anPointSize > 0)
        lcFont.setPointSize(anPointSize);
    return lcFont;
}

QLabel* PictureLabel(const char* apName, const QString& acText, int anMinWidth, int anMinHeight)
{
    auto* lpLabel = new QLabel(acText);
    lpLabel->setObjectName(QLatin1String(apName));
    lpLabel->setMinimumSize(anMinWidth, anMinHeight);
    lpLabel->setFrameShape(QFrame::Box);
    lpLabel->setScaledContents(true);
    lpLabel->setAlignment(Qt::AlignCenter);
    return lpLabel;
}

QLabel* Swatch(const char* apName)
{
    auto* lpLabel = new QLabel;
    lpLabel->setObjectName(QLatin1String(apName));
    lpLabel->setFrameShape(QFrame::Box);
    // At least the swatch's size, and never below what its frame needs.
    lpLabel->setMinimumSize(
        QSize(kSwatchMinWidthPx, kSwatchMinHeightPx).expandedTo(lpLabel->minimumSizeHint()));
    // Without this a label does not paint its window colour.
    lpLabel->setAutoFillBackground(true);
    return lpLabel;
}

QMenu* SetMenu(QWidget* apParent)
{
    auto* lpMenu = new QMenu(apParent);
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        lpMenu->addAction(QString::number(lnSet + 1))->setData(lnSet);
    return lpMenu;
}

QSpinBox* SpinBox(const char* apName, const QString& acToolTip)
{
    auto* lpSpin = new QSpinBox;
    lpSpin->setObjectName(QLatin1String(apName));
    lpSpin->setToolTip(acToolTip);
    return lpSpin;
}

QPushButton* Button(const char* apName, const QString& acText, const QString& acToolTip = QString())
{
    auto* lpButton = new QPushButton(acText);
    lpButton->setObjectName(QLatin1String(apName));
    lpButton->setToolTip(acToolTip);
    lpButton->setAutoDefault(false);
    return lpButton;
}

// The parts one area group is made of; the vertical group adds sub-regions and "Discard last".
struct tsAreaParts
{
    QGroupBox* Group;
    QComboBox* SetCombo;
    QPushButton* CopyFrom;
    QListWidget* AreaList;
    QPushButton* Add;
    QPushButton* Del;
    QPushButton* Clear;
    QSpinBox* From;
    QSpinBox* To;
    QListWidget* BinList;
    QGridLayout* Controls;
};

tsAreaParts AreaGroup(const QString& acSide, const QString& acTitle, const QString& acPrefix)
{
    tsAreaParts lsParts;
    lsParts.Group = new QGroupBox(acTitle);
    lsParts.Group->setObjectName(QStringLiteral("mp%1AreaGroup").arg(acPrefix));
    lsParts.Group->setMaximumWidth(kAreaGroupMaxWidthPx);
    lsParts.SetCombo = new QComboBox;
    lsParts.SetCombo->setObjectName(QStringLiteral("mp%1BinSetCombo").arg(acPrefix));
    lsParts.SetCombo->setToolTip(QStringLiteral("Selects the %1 bin set to modify").arg(acSide));
    lsParts.CopyFrom = Button("", QStringLiteral("Copy From"),
                              QStringLiteral("Copy the %1 bin setup from another set").arg(acSide));
    lsParts.CopyFrom->setObjectName(QStringLiteral("mp%1CopyFrom").arg(acPrefix));
    lsParts.AreaList = new QListWidget;
    lsParts.AreaList->setObjectName(QStringLiteral("mp%1AreaList").arg(acPrefix));
    lsParts.AreaList->setFixedHeight(kAreaListHeightPx);
    lsParts.AreaList->setFont(ListFont(kAreaListFontPt));
    lsParts.AreaList->setAlternatingRowColors(true);
    lsParts.AreaList->setToolTip(QStringLiteral("List of the defined areas for %1 binning").arg(acSide));
    lsParts.Add = Button("", QString(), QStringLiteral("Add a new area to the %1 bin set").arg(acSide));
    lsParts.Add->setObjectName(QStringLiteral("mp%1AddArea").arg(acPrefix));
    lsParts.Del = Button("", QString(),
                         QStringLiteral("Delete the selected area from the active %1 bin set").arg(acSide));
    lsParts.Del->setObjectName(QStringLiteral("mp%1DelArea").arg(acPrefix));
    lsParts.Clear = Button("", QString(), QStringLiteral("Clear the active %1 bin set").arg(acSide));
    lsParts.Clear->setObjectName(QStringLiteral("mp%1ClearArea").arg(acPrefix));
    lsParts.From = SpinBox("", QStringLiteral("Defines the starting bin for a region in the active %1 bin set")
                                   .arg(acSide));
    lsParts.From->setObjectName(QStringLiteral("mp%1From").arg(acPrefix));
    lsParts.To = SpinBox("", QStringLiteral("Defines the ending bin for a region in the active %1 bin set")
                                 .arg(acSide));
    lsParts.To->setObjectName(QStringLiteral("mp%1To").arg(acPrefix));
    lsParts.BinList = new QListWidget;
    lsParts.BinList->setObjectName(QStringLiteral("mp%1BinList").arg(acPrefix));
    lsParts.BinList->setMinimumWidth(kBinListMinWidthPx);
    lsParts.BinList->setFont(ListFont(0));
    lsParts.BinList->setAlternatingRowColors(true);
    lsParts.BinList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lsParts.BinList->setContextMenuPolicy(Qt::CustomContextMenu);
    lsParts.BinList->setToolTip(
        QStringLiteral("Shows the value of each bin setting for the selected %1 bin set").arg(acSide));

    auto* lpOuter = new QHBoxLayout(lsParts.Group);
    auto* lpLeft = new QVBoxLayout;
    auto* lpSetRow = new QHBoxLayout;
    lpSetRow->addWidget(new QLabel(QStringLiteral("Bin Set")));
    lpSetRow->addWidget(lsParts.SetCombo);
    lpSetRow->addWidget(lsParts.CopyFrom);
    lpLeft->addLayout(lpSetRow);
    lpLeft->addWidget(lsParts.AreaList);
    auto* lpButtons = new QHBoxLayout;
    lpButtons->addWidget(lsParts.Add);
    lpButtons->addWidget(lsParts.Del);
    lpButtons->addStretch();
    lpButtons->addWidget(lsParts.Clear);
    lpLeft->addLayout(lpButtons);
    lsParts.Controls = new QGridLayout;
    lsParts.Controls->addWidget(new QLabel(QStringLiteral("From")), 0, 0);
    lsParts.Controls->addWidget(lsParts.From, 0, 1);
    lsParts.Controls->addWidget(new QLabel(QStringLiteral("To:")), 0, 2);
    lsParts.Controls->addWidget(lsParts.To, 0, 3);
    lpLeft->addLayout(lsParts.Controls);
    lpLeft->addStretch();
    lpOuter->addLayout(lpLeft);
    lpOuter->addWidget(lsParts.BinList);
    return lsParts;
}
} // namespace

void tsBinSetupForm::Build(QDialog* apDialog)
{
    apDialog->setObjectName(QStringLiteral("BinSetup"));
    apDialog->setWindowTitle(QStringLiteral("Binning Configuration"));
    apDialog->resize(kDialogWidthPx, kDialogHeightPx);
    auto* lpGrid = new QGridLayout(apDialog);

    // Camera information.
    mpCameraInfoGroup = new QGroupBox(QStringLiteral("Camera Info"));
    mpCameraInfoGroup->setObjectName(QStringLiteral("mpCameraInfoGroup"));
    mpCameraInfoGroup->setMaximumWidth(kCameraGroupMaxWidthPx);
    auto* lpCameraGrid = new QGridLayout(mpCameraInfoGroup);
    mpCameraCombo = new QComboBox;
    mpCameraCombo->setObjectName(QStringLiteral("mpCameraCombo"));
    lpCameraGrid->addWidget(new QLabel(QStringLiteral("Camera")), 0, 0);
    lpCameraGrid->addWidget(mpCameraCombo, 0, 1);
    const QList<QPair<QLineEdit**, QString>> lcFields{{&mpRows, QStringLiteral("Rows")},
                                                     {&mpCols, QStringLiteral("Cols")},
                                                     {&mpTopMask, QStringLiteral("Top Mask")},
                                                     {&mpBtmMask, QStringLiteral("Btm Mask")}};
    const char* const kFieldNames[] = {"mpRows", "mpCols", "mpTopMask", "mpBtmMask"};
    for (int lnField = 0; lnField < lcFields.size(); ++lnField)
    {
        QLineEdit*& lrEdit = *lcFields[lnField].first;
        lrEdit = new QLineEdit;
        lrEdit->setObjectName(QLatin1String(kFieldNames[lnField]));
        lpCameraGrid->addWidget(new QLabel(lcFields[lnField].second), lnField + 1, 0);
        lpCameraGrid->addWidget(lrEdit, lnField + 1, 1);
    }
    mpPixelSize = new QLabel(QStringLiteral("pixel size"));
    mpPixelSize->setObjectName(QStringLiteral("mpPixelSize"));
    mpPixelSize->setFrameShape(QFrame::Box);
    lpCameraGrid->addWidget(mpPixelSize, 5, 0, 1, 2);
    lpCameraGrid->setRowStretch(6, 1);
    lpGrid->addWidget(mpCameraInfoGroup, 0, 0);

    // Vertical area definition.
    tsAreaParts lsVert = AreaGroup(QStringLiteral("vertical"), QStringLiteral("Vertical Area Definition"),
                                   QStringLiteral("Vert"));
    mpVertAreaGroup = lsVert.Group;
    mpVertBinSetCombo = lsVert.SetCombo;
    mpVertCopyFrom = lsVert.CopyFrom;
    mpVertAreaList = lsVert.AreaList;
    mpVertAddArea = lsVert.Add;
    mpVertDelArea = lsVert.Del;
    mpVertClearArea = lsVert.Clear;
    mpVertFrom = lsVert.From;
    mpVertTo = lsVert.To;
    mpVertBinList = lsVert.BinList;
    mpVertSubRegions = SpinBox("mpVertSubRegions",
                               QStringLiteral("Defines the number of subregions for a region in the "
                                              "active vertical bin set"));
    lsVert.Controls->addWidget(new QLabel(QStringLiteral("SubRgns")), 1, 0);
    lsVert.Controls->addWidget(mpVertSubRegions, 1, 1);
    auto* lpLine = new QFrame;
    lpLine->setFrameShape(QFrame::HLine);
    lpLine->setFrameShadow(QFrame::Sunken);
    lsVert.Controls->addWidget(lpLine, 2, 0, 1, 4);
    mpVertDiscardEnd = new QCheckBox(QStringLiteral("Discard last unused row."));
    mpVertDiscardEnd->setObjectName(QStringLiteral("mpVertDiscardEnd"));
    mpVertDiscardEnd->setToolTip(QStringLiteral("Discard the last unused row in the vertical bin set (if "
                                                "not checked, camera will continue binning into next "
                                                "readout)"));
    lsVert.Controls->addWidget(mpVertDiscardEnd, 3, 0, 1, 4);
    lpGrid->addWidget(mpVertAreaGroup, 0, 1);

    // Sequence column.
    auto* lpSequence = new QVBoxLayout;
    mpBinSeqLabel = new QLabel(QStringLiteral("Bin\nSequences"));
    mpBinSeqLabel->setObjectName(QStringLiteral("mpBinSeqLabel"));
    mpBinSeqLabel->setAlignment(Qt::AlignCenter);
    mpBinSeqLabel->setMaximumSize(kSequenceMaxWidthPx, kSequenceLabelMaxHeightPx);
    mpBinSeqTable = new QTableWidget(kBinSequenceSteps, 2);
    mpBinSeqTable->setObjectName(QStringLiteral("mpBinSeqTable"));
    mpBinSeqTable->setMaximumWidth(kSequenceMaxWidthPx);
    mpBinSeqTable->setHorizontalHeaderLabels({QStringLiteral("V"), QStringLiteral("H")});
    lpSequence->addWidget(mpBinSeqLabel);
    lpSequence->addWidget(mpBinSeqTable);
    lpGrid->addLayout(lpSequence, 0, 2);

    // Horizontal area definition.
    tsAreaParts lsHorz = AreaGroup(QStringLiteral("horizontal"),
                                   QStringLiteral("Horizontal Area Definition"), QStringLiteral("Horz"));
    mpHorzAreaGroup = lsHorz.Group;
    mpHorzBinSetCombo = lsHorz.SetCombo;
    mpHorzCopyFrom = lsHorz.CopyFrom;
    mpHorzAreaList = lsHorz.AreaList;
    mpHorzAddArea = lsHorz.Add;
    mpHorzDelArea = lsHorz.Del;
    mpHorzClearArea = lsHorz.Clear;
    mpHorzFrom = lsHorz.From;
    mpHorzTo = lsHorz.To;
    mpHorzBinList = lsHorz.BinList;
    lpGrid->addWidget(mpHorzAreaGroup, 0, 3);
    lpGrid->setColumnStretch(4, 1);

    mpVertCopyMenu = SetMenu(mpVertCopyFrom);
    mpVertCopyFrom->setMenu(mpVertCopyMenu);
    mpHorzCopyMenu = SetMenu(mpHorzCopyFrom);
    mpHorzCopyFrom->setMenu(mpHorzCopyMenu);

    // Show toggles.
    mpShowGroupBox = new QGroupBox(QStringLiteral("Show"));
    mpShowGroupBox->setObjectName(QStringLiteral("mpShowGroupBox"));
    auto* lpShow = new QHBoxLayout(mpShowGroupBox);
    mpViewBinSets = Button("mpViewBinSets", QStringLiteral("Bin Sets"),
                           QStringLiteral("Enable the use of multiple bin sets"));
    mpViewBinSets->setCheckable(true);
    mpViewHorizontal = Button("mpViewHorizontal", QStringLiteral("Horizontal"),
                              QStringLiteral("Enable horizontal binning controls"));
    mpViewHorizontal->setCheckable(true);
    lpShow->addWidget(mpViewBinSets);
    lpShow->addWidget(mpViewHorizontal);
    lpShow->addStretch();
    lpGrid->addWidget(mpShowGroupBox, 1, 0);

    // Legend.
    auto* lpLegendGroup = new QGroupBox(QStringLiteral("Legend"));
    auto* lpLegend = new QGridLayout(lpLegendGroup);
    mpLabelDiscard = Swatch("mpLabelDiscard");
    mpLabelSum = Swatch("mpLabelSum");
    mpLabelBin = Swatch("mpLabelBin");
    mpLabelSend = Swatch("mpLabelSend");
    lpLegend->addWidget(mpLabelDiscard, 0, 0);
    lpLegend->addWidget(new QLabel(QStringLiteral("Discard")), 0, 1);
    lpLegend->addWidget(mpLabelSum, 0, 2);
    lpLegend->addWidget(new QLabel(QStringLiteral("Sum")), 0, 3);
    lpLegend->addWidget(mpLabelBin, 1, 0);
    lpLegend->addWidget(new QLabel(QStringLiteral("Bin")), 1, 1);
    lpLegend->addWidget(mpLabelSend, 1, 2);
    lpLegend->addWidget(new QLabel(QStringLiteral("Send")), 1, 3);
    lpLegend->setColumnStretch(4, 1);
    lpGrid->addWidget(lpLegendGroup, 2, 0);

    // Pictures: the vertical one beside the summary, the horizontal one under it.
    auto* lpPictures = new QGridLayout;
    mpVerticalImage = PictureLabel("mpVerticalImage", QStringLiteral("Vertical\nbinning"),
                                   kVertImageMinWidthPx, kImageMinHeightPx);
    mpSummaryImage = PictureLabel("mpSummaryImage", QStringLiteral("Summary"), kSummaryMinWidthPx,
                                  kImageMinHeightPx);
    mpSummaryImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mpHorzBinImage = PictureLabel("mpHorzBinImage", QStringLiteral("Horizontal binning"),
                                  kSummaryMinWidthPx, kHorzImageMinHeightPx);
    lpPictures->addWidget(mpVerticalImage, 0, 0);
    lpPictures->addWidget(mpSummaryImage, 0, 1);
    lpPictures->addWidget(mpHorzBinImage, 1, 1);
    lpGrid->addLayout(lpPictures, 3, 0, 1, 4);
    lpGrid->setRowStretch(3, 1);

    // Buttons.
    auto* lpButtons = new QHBoxLayout;
    auto* lpFileGroup = new QGroupBox(QStringLiteral("Bin File"));
    auto* lpFile = new QHBoxLayout(lpFileGroup);
    mpSave = Button("mpSave", QStringLiteral("Save..."));
    mpLoad = Button("mpLoad", QStringLiteral("Load..."));
    lpFile->addWidget(mpSave);
    lpFile->addWidget(mpLoad);
    auto* lpSummaryGroup = new QGroupBox(QStringLiteral("Summary Image"));
    auto* lpSummary = new QHBoxLayout(lpSummaryGroup);
    mpLoadBgImage = Button("mpLoadBgImage", QStringLiteral("Load..."),
                           QStringLiteral("Loads an image from disk to be the background of the summary "
                                          "area"));
    mpClearSummary = Button("mpClearSummary", QStringLiteral("Clear"),
                            QStringLiteral("Clears the summary Image"));
    lpSummary->addWidget(mpLoadBgImage);
    lpSummary->addWidget(mpClearSummary);
    auto* lpDialogGroup = new QGroupBox(QStringLiteral("Dialog"));
    auto* lpDialog = new QHBoxLayout(lpDialogGroup);
    mpApply = Button("mpApply", QStringLiteral("Apply"));
    mpOk = Button("mpOk", QStringLiteral("OK"));
    mpCancel = Button("mpCancel", QStringLiteral("Cancel"));
    lpDialog->addWidget(mpApply);
    lpDialog->addWidget(mpOk);
    lpDialog->addStretch();
    lpDialog->addWidget(mpCancel);
    lpButtons->addWidget(lpFileGroup);
    lpButtons->addWidget(lpSummaryGroup);
    lpButtons->addWidget(lpDialogGroup, 1);
    lpGrid->addLayout(lpButtons, 4, 0, 1, 4);
}
