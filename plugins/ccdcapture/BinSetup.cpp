// BinSetup.cpp - the binning set-up dialog's construction, settings, show toggles and closing.
#include "BinSetup.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "MainAppIface.h"
#include "BinPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace
{
// The group name is also the dialog's object name.
const char* const kSettingsGroup = "BinSetup";
const char* const kShowHorizontalKey = "show_horizontal";
const char* const kShowBinSetsKey = "show_binsets";
const char* const kSummaryImageKey = "summary_image";
const char* const kBinFileKey = "binfile";

void SetSwatch(QLabel* apLabel, const QColor& acColour)
{
    // The colour is set in all three colour groups, so the swatch keeps it while the dialog is
    // inactive or the label is disabled.
    QPalette lcPalette = apLabel->palette();
    for (QPalette::ColorGroup leGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        lcPalette.setColor(leGroup, QPalette::Window, acColour);
    apLabel->setPalette(lcPalette);
}
} // namespace

tcBinSetup::tcBinSetup(MainAppIface* apHost, QWidget* apParent)
    : QDialog(apParent), mpHost(apHost)
{
    // The custom entry always comes last in the camera combo, after the known cameras.
    mcCustom.model = QStringLiteral("custom");
    mcCustom.manufacturer = QStringLiteral("User");

    setObjectName(QLatin1String(kSettingsGroup));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    mcUi.Build(this);
    setMinimumSize(0, 0);
    // Qt shows "*" at the "[*]" placeholder once setWindowModified(true) runs, as MarkModified
    // does.
    setWindowTitle(tr("Binning Setup - %1 [*]").arg(tr("No File")));

    // From and To allow only 0, and sub-regions only 1, until their ranges are widened.
    for (QSpinBox* lpSpin : {mcUi.mpVertFrom, mcUi.mpVertTo, mcUi.mpHorzFrom, mcUi.mpHorzTo})
        lpSpin->setRange(0, 0);
    mcUi.mpVertSubRegions->setRange(1, 1);
    const QIcon lcAdd(QStringLiteral(":/knobs/Add.png"));
    const QIcon lcRemove(QStringLiteral(":/knobs/Remove.png"));
    const QIcon lcCancel(QStringLiteral(":/knobs/Cancel.png"));
    mcUi.mpVertAddArea->setIcon(lcAdd);
    mcUi.mpHorzAddArea->setIcon(lcAdd);
    mcUi.mpVertDelArea->setIcon(lcRemove);
    mcUi.mpHorzDelArea->setIcon(lcRemove);
    mcUi.mpVertClearArea->setIcon(lcCancel);
    mcUi.mpHorzClearArea->setIcon(lcCancel);

    if (apParent != nullptr)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));

    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        // Each combo item shows the set number 1 to 8 and carries the set index 0 to 7 as its
        // data.
        mcUi.mpVertBinSetCombo->addItem(QString::number(lnSet + 1), lnSet);
        mcUi.mpHorzBinSetCombo->addItem(QString::number(lnSet + 1), lnSet);
    }

    QTableWidget* lpTable = mcUi.mpBinSeqTable;
    lpTable->verticalHeader()->hide();
    // The columns share the table's width whichever of them the show toggles leave visible.
    lpTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the V sequence and column 1 the H sequence. Column 1 is hidden while the
    // horizontal view is off.
    lpTable->setRowCount(kBinSequenceSteps);
    // "NA" is the cell's value as bin files and Apply read it, so it is not translated.
    for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
        for (int lnColumn = 0; lnColumn < 2; ++lnColumn)
            lpTable->setItem(lnRow, lnColumn, new QTableWidgetItem(QStringLiteral("NA")));
    // All 16 steps in view at once, so the table needs no scroll bar: rows as low as their text
    // allows, and the table as tall as its rows.
    const int lnRowPx = static_cast<const QAbstractItemView*>(lpTable)->sizeHintForRow(0);
    lpTable->verticalHeader()->setMinimumSectionSize(lnRowPx);
    lpTable->verticalHeader()->setDefaultSectionSize(lnRowPx);
    lpTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lpTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lpTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header plus 16 rows plus the frame on both sides. For example, a 24 px
    // header, 20 px rows and a 1 px frame give 24 + 320 + 2 = 346.
    lpTable->setMinimumHeight(lpTable->horizontalHeader()->sizeHint().height() + kBinSequenceSteps * lnRowPx +
                              2 * lpTable->frameWidth());
    // Both columns show a whole "NA" however wide the font makes it.
    const int lnColumnPx =
        std::max(static_cast<const QAbstractItemView*>(lpTable)->sizeHintForColumn(0),
                 lpTable->horizontalHeader()->sectionSizeHint(0));
    lpTable->horizontalHeader()->setMinimumSectionSize(lnColumnPx);
    // The maximum width is only raised, never lowered, to fit two columns and the frame; the
    // minimum width below is set to that same amount.
    lpTable->setMaximumWidth(std::max(lpTable->maximumWidth(), 2 * lnColumnPx + 2 * lpTable->frameWidth()));
    lpTable->setMinimumWidth(2 * lnColumnPx + 2 * lpTable->frameWidth());
    // Cells cannot be edited in place; they change only through the double-click and context-menu
    // slots.
    lpTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lpTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    lpTable->setSelectionMode(QAbstractItemView::SingleSelection);
    lpTable->setContextMenuPolicy(Qt::CustomContextMenu);

    ConnectChecked(mcUi.mpCameraCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(onCameraSelected(int)));
    ConnectChecked(mcUi.mpSave, SIGNAL(clicked()), this, SLOT(onSaveBtn()));
    ConnectChecked(mcUi.mpLoad, SIGNAL(clicked()), this, SLOT(onLoadBtn()));
    ConnectChecked(lpTable, SIGNAL(cellDoubleClicked(int,int)), this, SLOT(BinSequenceDblClick(int,int)));
    ConnectChecked(lpTable, SIGNAL(customContextMenuRequested(QPoint)), this, SLOT(onBinSeqMenu(QPoint)));
    ConnectChecked(mcUi.mpVertBinSetCombo, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(onVertBinSetChanged(int)));
    ConnectChecked(mcUi.mpHorzBinSetCombo, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(onHorzBinSetChanged(int)));
    ConnectChecked(mcUi.mpVertCopyMenu, SIGNAL(triggered(QAction*)), this, SLOT(CopyVertFromAction(QAction*)));
    ConnectChecked(mcUi.mpVertCopyMenu, SIGNAL(aboutToShow()), this, SLOT(CopyVertFromAboutToShow()));
    ConnectChecked(mcUi.mpHorzCopyMenu, SIGNAL(triggered(QAction*)), this, SLOT(CopyHorzFromAction(QAction*)));
    ConnectChecked(mcUi.mpHorzCopyMenu, SIGNAL(aboutToShow()), this, SLOT(CopyHorzFromAboutToShow()));
    ConnectChecked(mcUi.mpVertFrom, SIGNAL(valueChanged(int)), this, SLOT(onVertFromChanged(int)));
    ConnectChecked(mcUi.mpVertTo, SIGNAL(valueChanged(int)), this, SLOT(onVertToChanged(int)));
    ConnectChecked(mcUi.mpVertSubRegions, SIGNAL(valueChanged(int)), this, SLOT(onVertSubRegoinsChanged(int)));
    ConnectChecked(mcUi.mpHorzFrom, SIGNAL(valueChanged(int)), this, SLOT(onHorzFromChanged(int)));
    ConnectChecked(mcUi.mpHorzTo, SIGNAL(valueChanged(int)), this, SLOT(onHorzToChanged(int)));
    ConnectChecked(mcUi.mpVertAddArea, SIGNAL(clicked()), this, SLOT(onVertAddRowToList()));
    ConnectChecked(mcUi.mpVertDelArea, SIGNAL(clicked()), this, SLOT(onVertDelRowFromList()));
    ConnectChecked(mcUi.mpVertClearArea, SIGNAL(clicked()), this, SLOT(onVertClearList()));
    ConnectChecked(mcUi.mpHorzAddArea, SIGNAL(clicked()), this, SLOT(onHorzAddRowToList()));
    ConnectChecked(mcUi.mpHorzDelArea, SIGNAL(clicked()), this, SLOT(onHorzDelRowFromList()));
    ConnectChecked(mcUi.mpHorzClearArea, SIGNAL(clicked()), this, SLOT(onHorzClearList()));
    ConnectChecked(mcUi.mpVertAreaList, SIGNAL(currentRowChanged(int)), this,
                   SLOT(onVertAreaListRowChanged(int)));
    ConnectChecked(mcUi.mpHorzAreaList, SIGNAL(currentRowChanged(int)), this,
                   SLOT(onHorzAreaListRowChanged(int)));
    ConnectChecked(mcUi.mpVertDiscardEnd, SIGNAL(toggled(bool)), this, SLOT(onVertDiscardEndToggled(bool)));
    ConnectChecked(mcUi.mpVertBinList, SIGNAL(customContextMenuRequested(QPoint)), this,
                   SLOT(onVertBinListMenu(QPoint)));
    ConnectChecked(mcUi.mpHorzBinList, SIGNAL(customContextMenuRequested(QPoint)), this,
                   SLOT(onHorzBinListMenu(QPoint)));
    ConnectChecked(mcUi.mpViewHorizontal, SIGNAL(toggled(bool)), mcUi.mpHorzAreaGroup, SLOT(setVisible(bool)));
    // The horizontal group's visibility is connected twice: directly to the group's setVisible,
    // and through the slot that also resizes the dialog and redraws the pictures.
    ConnectChecked(mcUi.mpViewHorizontal, SIGNAL(toggled(bool)), this, SLOT(on_mpViewHorizontal_toggled(bool)));
    ConnectChecked(mcUi.mpViewBinSets, SIGNAL(toggled(bool)), this, SLOT(on_mpViewBinSets_toggled(bool)));
    ConnectChecked(mcUi.mpLoadBgImage, SIGNAL(clicked()), this, SLOT(on_mpLoadBgImage_clicked()));
    ConnectChecked(mcUi.mpClearSummary, SIGNAL(clicked()), this, SLOT(on_mpClearSummary_clicked()));
    ConnectChecked(mcUi.mpApply, SIGNAL(clicked()), this, SLOT(on_mpApply_clicked()));
    ConnectChecked(mcUi.mpOk, SIGNAL(clicked()), this, SLOT(on_mpOk_clicked()));
    ConnectChecked(mcUi.mpCancel, SIGNAL(clicked()), this, SLOT(on_mpCancel_clicked()));

    SetSwatch(mcUi.mpLabelBin, BinActionColour(keBinActionBin));
    SetSwatch(mcUi.mpLabelDiscard, BinActionColour(keBinActionDiscard));
    SetSwatch(mcUi.mpLabelSum, BinActionColour(keBinActionSum));
    SetSwatch(mcUi.mpLabelSend, BinActionColour(keBinActionSend));

    if (mpHost != nullptr)
    {
        // The combo lists the known cameras in the order mpHost returns them, then the custom
        // entry.
        mcKnownCameras = mpHost->GetKnownCameras();
        for (const tcKnownCamera* lpKnown : mcKnownCameras)
            mcUi.mpCameraCombo->addItem(lpKnown->model);
    }
    mcUi.mpCameraCombo->addItem(mcCustom.model);

    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kSettingsGroup));
    // The camera is set to none before the show toggles run, since each toggle redraws the
    // pictures.
    SetCamera(nullptr);
    const bool lbHorizontal = lcSettings.value(QLatin1String(kShowHorizontalKey), false).toBool();
    mcUi.mpViewHorizontal->setChecked(lbHorizontal);
    // setChecked emits toggled only when the state changes, so the slot is called directly to
    // apply the stored state even when it matches the box's current one.
    on_mpViewHorizontal_toggled(lbHorizontal);
    mcUi.mpHorzAreaGroup->setVisible(lbHorizontal);
    const bool lbBinSets = lcSettings.value(QLatin1String(kShowBinSetsKey), false).toBool();
    mcUi.mpViewBinSets->setChecked(lbBinSets);
    on_mpViewBinSets_toggled(lbBinSets);
    LoadSummaryBackground(lcSettings.value(QLatin1String(kSummaryImageKey)).toString());
    // The path is only stored here; nothing is loaded from it at construction.
    mcBinFilePath = lcSettings.value(QLatin1String(kBinFileKey)).toString();
    mcUi.mpCameraCombo->setEnabled(mnHandle != -1);
}

tcBinSetup::~tcBinSetup()
{
    // The four values read in the constructor are written back to the same group when the dialog
    // is destroyed.
    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kSettingsGroup));
    lcSettings.setValue(QLatin1String(kShowHorizontalKey), mcUi.mpViewHorizontal->isChecked());
    lcSettings.setValue(QLatin1String(kShowBinSetsKey), mcUi.mpViewBinSets->isChecked());
    lcSettings.setValue(QLatin1String(kSummaryImageKey), mcSummaryImagePath);
    lcSettings.setValue(QLatin1String(kBinFileKey), mcBinFilePath);
}

QPixmap tcBinSetup::SummaryPixmap() const
{
    // This returns a copy of the label's current pixmap, or a null QPixmap when the label holds
    // none.
    return mcUi.mpSummaryImage->pixmap(Qt::ReturnByValue);
}

void tcBinSetup::on_mpViewHorizontal_toggled(bool abOn)
{
    mcUi.mpHorzAreaGroup->setVisible(abOn);
    mcUi.mpHorzBinImage->setVisible(abOn);
    mcUi.mpBinSeqTable->setColumnHidden(1, !abOn);
    // When the horizontal part is hidden, the minimum is cleared so that the dialog can shrink.
    if (!abOn)
        setMinimumSize(0, 0);
    // The size the layout asks for, never more than the screen's room under the title bar; grown
    // where it stands, it is moved back from the screen's right or bottom edge as far as it must,
    // so OK, Cancel and the title bar's buttons stay on the screen.
    QSize lcSize = sizeHint();
    const QScreen* lpScreen = screen();
    if (lpScreen)
        lcSize = lcSize.boundedTo(lpScreen->availableGeometry().size() - (frameGeometry().size() - size()));
    // The layout's minimum size wins over the screen bound when the two conflict.
    resize(lcSize.expandedTo(minimumSizeHint()));
    if (lpScreen && isWindow())
    {
        const QRect lcAvailable = lpScreen->availableGeometry();
        QRect lcFrame = frameGeometry();
        // The right and bottom edges are pulled inside the screen first, then the left and top.
        // For a frame at x 1500 that is 600 wide on a screen whose right edge is 1919, the frame
        // is shifted so its left edge is at 1320. A frame wider than the screen ends with its left
        // edge on the screen.
        lcFrame.moveRight(std::min(lcFrame.right(), lcAvailable.right()));
        lcFrame.moveBottom(std::min(lcFrame.bottom(), lcAvailable.bottom()));
        lcFrame.moveLeft(std::max(lcFrame.left(), lcAvailable.left()));
        lcFrame.moveTop(std::max(lcFrame.top(), lcAvailable.top()));
        // For a window, move() takes the frame's top-left corner, which is why the frame rectangle
        // is compared.
        if (lcFrame.topLeft() != frameGeometry().topLeft()) move(lcFrame.topLeft());
    }
    UpdateReadArea();
}

void tcBinSetup::on_mpViewBinSets_toggled(bool abOn)
{
    // Hiding the sets returns both combos to set 1, which emits currentIndexChanged to the set
    // slots when the index differs.
    if (!abOn)
    {
        mcUi.mpVertBinSetCombo->setCurrentIndex(0);
        mcUi.mpHorzBinSetCombo->setCurrentIndex(0);
    }
    for (QWidget* lpWidget : std::initializer_list<QWidget*>{mcUi.mpVertBinSetCombo, mcUi.mpHorzBinSetCombo,
                                                             mcUi.mpVertCopyFrom, mcUi.mpHorzCopyFrom})
        lpWidget->setEnabled(abOn);
    mcUi.mpBinSeqTable->setVisible(abOn);
    mcUi.mpBinSeqLabel->setVisible(abOn);
    UpdateReadArea();
}

void tcBinSetup::on_mpOk_clicked()
{
    // Without a camera there is nothing to send; with one, a refused or failed Apply keeps the
    // dialog open with its warning, so no edit is lost.
    if (mnHandle < 0 || Apply())
        accept();
}

void tcBinSetup::on_mpCancel_clicked()
{
    // reject() also ends in done() and its MaybeSave check.
    reject();
}

void tcBinSetup::done(int anResult)
{
    // accept, reject and any other path to done pass here. When MaybeSave returns false, the
    // dialog stays open and no result is set.
    if (MaybeSave())
        QDialog::done(anResult);
}

void tcBinSetup::closeEvent(QCloseEvent* apEvent)
{
    // The window's close button gets the same MaybeSave check as OK and Cancel.
    if (MaybeSave())
        apEvent->accept();
    else
        apEvent->ignore();
}

void tcBinSetup::showEvent(QShowEvent* apEvent)
{
    // The sequence columns take half the table's width each through its header's stretch mode, which
    // also holds after a show toggle changes the table once the dialog is shown.
    QDialog::showEvent(apEvent);
}

void tcBinSetup::UpdateReadArea()
{
    // The summary is drawn last, after the vertical and horizontal pictures.
    DrawVerticalImage();
    DrawHorizontalImage();
    DrawSummaryImage();
}

void tcBinSetup::MarkModified()
{
    setWindowModified(true);
}
