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
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Pixel sizes of the form. The maximum widths here are starting values only; FitGroups raises them
// to what the groups' contents need.
constexpr int kCameraGroupMaxWidthPx = 220;
constexpr int kAreaGroupMaxWidthPx = 380;
constexpr int kAreaListHeightPx = 120;
// Point size of the area lists. The bin lists pass 0, which keeps the chosen font's own size.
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
// Initial size of the dialog; the layout can still enlarge it to the widgets' minimum sizes.
constexpr int kDialogWidthPx = 1037;
constexpr int kDialogHeightPx = 612;

// "Courier New" where it exists; Linux falls back to the system's fixed font.
QFont ListFont(int anPointSize)
{
    QFont lcFont(QStringLiteral("Courier New"));
    // QFont would otherwise substitute another family without notice. Falling back to the system's
    // fixed font keeps a monospace font, so the padded numbers in the lists line up.
    if (!QFontDatabase().families().contains(lcFont.family()))
        lcFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size of 0 or less keeps the font's own point size.
    if (anPointSize > 0)
        lcFont.setPointSize(anPointSize);
    return lcFont;
}

// A bin list is wide enough for its longest entry ("2047  6 [Discard]") beside its scroll bar, so no
// entry is cut off, and never narrower than the form's minimum. The list measures a sample entry
// itself, margins included.
int BinListMinWidth(QListWidget* apList)
{
    // The sample uses the widest index, kBinSetMaxCodes - 1, with field widths 4 and 2 matching
    // kIndexWidth and kCodeWidth in the editing code. Built with apList as parent, the item joins
    // the list so sizeHintForColumn can measure it, and it is deleted straight after so the list
    // stays empty.
    auto* lpSample = new QListWidgetItem(QStringLiteral("%1 %2 [%3]")
                                             .arg(kBinSetMaxCodes - 1, 4)
                                             .arg(static_cast<int>(keBinActionDiscard), 2)
                                             .arg(tsBinSetupForm::tr("Discard")),
                                         apList);
    const int lnEntry = apList->sizeHintForColumn(0);
    delete lpSample;
    // For example, a 150 px entry, a 16 px scroll bar and a 1 px frame on each side give 168,
    // above the 96 px floor.
    const int lnWidth = lnEntry + apList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, apList) +
                        2 * apList->frameWidth();
    return std::max(kBinListMinWidthPx, lnWidth);
}

// A picture label asks for no more than its minimum size while it shows a picture: a label asks
// for its picture's size, and a sensor-sized picture would grow the dialog past the screen. It
// scales the picture to whatever room it gets.
class tcPictureLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Without a picture the label sizes to its text as usual.
    QSize sizeHint() const override { return ShowsPicture() ? minimumSize() : QLabel::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return ShowsPicture() ? minimumSize() : QLabel::minimumSizeHint();
    }

private:
    // Qt::ReturnByValue selects the pixmap() overload that returns a copy, which is null when no
    // picture is set.
    bool ShowsPicture() const { return !pixmap(Qt::ReturnByValue).isNull(); }
};

// Scaled contents stretch the picture to fill the label without keeping its aspect ratio. With the
// size hints above, the label's size is what the layout grants, not the picture's own size.
QLabel* PictureLabel(const char* apName, const QString& acText, int anMinWidth, int anMinHeight)
{
    auto* lpLabel = new tcPictureLabel(acText);
    lpLabel->setObjectName(QLatin1String(apName));
    lpLabel->setMinimumSize(anMinWidth, anMinHeight);
    lpLabel->setFrameShape(QFrame::Box);
    lpLabel->setScaledContents(true);
    lpLabel->setAlignment(Qt::AlignCenter);
    return lpLabel;
}

// An area list is wide enough for its longest item (the most sub-regions of the last rows the
// largest sensor has) beside its scroll bar, so its texts are never cut or scrolled sideways.
int AreaListMinWidth(QListWidget* apList)
{
    // The text the dialog writes into its area items, in the same translation context.
    auto* lpSample = new QListWidgetItem(QCoreApplication::translate("tcBinSetup", "From %1 to %2 - %3 regions")
                                             .arg(kBinSetMaxCodes - 1, 4)
                                             .arg(kBinSetMaxCodes - 1, 4)
                                             .arg(kBinSetMaxCodes),
                                         apList);
    // Both ends sit at the last index and the count at kBinSetMaxCodes, the widest numbers
    // possible. Unlike the bin list, this width has no floor.
    const int lnEntry = apList->sizeHintForColumn(0);
    delete lpSample;
    return lnEntry + apList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, apList) +
           2 * apList->frameWidth();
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

// Each set gets one action labelled from 1, carrying the zero-based index as data, which the copy
// handlers read back and range-check. The entry labelled 3 holds 2.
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
    // A value applies on Enter, an arrow or leaving the field, not at each digit: typing To "30"
    // would otherwise pass through To 3, whose smaller sub-region range cuts SubRgns for good.
    lpSpin->setKeyboardTracking(false);
    return lpSpin;
}

// Auto-default is off, so pressing Enter in a spin box or line edit does not click a dialog
// button. An empty name leaves objectName for the caller to set, as AreaGroup does.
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
    // Handed back so the vertical group can add rows 1 to 3 under the From and To row.
    QGridLayout* Controls;
};

// What one area group says; each direction words it in full, so a translation reads naturally.
struct tsAreaTexts
{
    QString Title;
    QString SetTip;
    QString CopyTip;
    QString AreaListTip;
    QString AddTip;
    QString DelTip;
    QString ClearTip;
    QString FromTip;
    QString ToTip;
    QString BinListTip;
};

// Object names are built from the prefix, so "Vert" gives mpVertAreaList, mpVertFrom and so on,
// matching the fields Build assigns them to.
tsAreaParts AreaGroup(const tsAreaTexts& acTexts, const QString& acPrefix)
{
    tsAreaParts lsParts;
    lsParts.Group = new QGroupBox(acTexts.Title);
    lsParts.Group->setObjectName(QStringLiteral("mp%1AreaGroup").arg(acPrefix));
    lsParts.Group->setMaximumWidth(kAreaGroupMaxWidthPx);
    lsParts.SetCombo = new QComboBox;
    lsParts.SetCombo->setObjectName(QStringLiteral("mp%1BinSetCombo").arg(acPrefix));
    lsParts.SetCombo->setToolTip(acTexts.SetTip);
    lsParts.CopyFrom = Button("", tsBinSetupForm::tr("Copy From"), acTexts.CopyTip);
    lsParts.CopyFrom->setObjectName(QStringLiteral("mp%1CopyFrom").arg(acPrefix));
    lsParts.AreaList = new QListWidget;
    lsParts.AreaList->setObjectName(QStringLiteral("mp%1AreaList").arg(acPrefix));
    lsParts.AreaList->setFixedHeight(kAreaListHeightPx);
    lsParts.AreaList->setFont(ListFont(kAreaListFontPt));
    lsParts.AreaList->setAlternatingRowColors(true);
    lsParts.AreaList->setToolTip(acTexts.AreaListTip);
    // No sideways scrolling is needed, because the minimum width below already fits the longest
    // item text.
    lsParts.AreaList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after setFont, so the width is computed for the list's own font; measuring before
    // the font is set would size the list for the default font.
    lsParts.AreaList->setMinimumWidth(AreaListMinWidth(lsParts.AreaList));
    lsParts.Add = Button("", QString(), acTexts.AddTip);
    lsParts.Add->setObjectName(QStringLiteral("mp%1AddArea").arg(acPrefix));
    lsParts.Del = Button("", QString(), acTexts.DelTip);
    lsParts.Del->setObjectName(QStringLiteral("mp%1DelArea").arg(acPrefix));
    lsParts.Clear = Button("", QString(), acTexts.ClearTip);
    lsParts.Clear->setObjectName(QStringLiteral("mp%1ClearArea").arg(acPrefix));
    lsParts.From = SpinBox("", acTexts.FromTip);
    lsParts.From->setObjectName(QStringLiteral("mp%1From").arg(acPrefix));
    lsParts.To = SpinBox("", acTexts.ToTip);
    lsParts.To->setObjectName(QStringLiteral("mp%1To").arg(acPrefix));
    lsParts.BinList = new QListWidget;
    lsParts.BinList->setObjectName(QStringLiteral("mp%1BinList").arg(acPrefix));
    lsParts.BinList->setFont(ListFont(0));
    // Also measured after its font is set, for the same reason as the area list.
    lsParts.BinList->setMinimumWidth(BinListMinWidth(lsParts.BinList));
    lsParts.BinList->setAlternatingRowColors(true);
    // Extended selection lets BinListMenu act on several entries at once.
    lsParts.BinList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list emits customContextMenuRequested with a position instead of showing a menu of its
    // own; that position is what the bin list menu handlers take.
    lsParts.BinList->setContextMenuPolicy(Qt::CustomContextMenu);
    lsParts.BinList->setToolTip(acTexts.BinListTip);

    // The left column holds the set row, the area list, the buttons and the From/To grid; the bin
    // list stands on the right at full height.
    auto* lpOuter = new QHBoxLayout(lsParts.Group);
    auto* lpLeft = new QVBoxLayout;
    auto* lpSetRow = new QHBoxLayout;
    lpSetRow->addWidget(new QLabel(tsBinSetupForm::tr("Bin Set")));
    lpSetRow->addWidget(lsParts.SetCombo);
    lpSetRow->addWidget(lsParts.CopyFrom);
    lpLeft->addLayout(lpSetRow);
    lpLeft->addWidget(lsParts.AreaList);
    auto* lpButtons = new QHBoxLayout;
    lpButtons->addWidget(lsParts.Add);
    lpButtons->addWidget(lsParts.Del);
    // The stretch pushes Clear to the far right, apart from Add and Del.
    lpButtons->addStretch();
    lpButtons->addWidget(lsParts.Clear);
    lpLeft->addLayout(lpButtons);
    lsParts.Controls = new QGridLayout;
    lsParts.Controls->addWidget(new QLabel(tsBinSetupForm::tr("From")), 0, 0);
    lsParts.Controls->addWidget(lsParts.From, 0, 1);
    lsParts.Controls->addWidget(new QLabel(tsBinSetupForm::tr("To:")), 0, 2);
    lsParts.Controls->addWidget(lsParts.To, 0, 3);
    lpLeft->addLayout(lsParts.Controls);
    lpLeft->addStretch();
    lpOuter->addLayout(lpLeft);
    lpOuter->addWidget(lsParts.BinList);
    return lsParts;
}
} // namespace

// Raises a group's maximum width to its minimum size hint when the contents need more than the
// fixed maximum, so a longer translation or a larger font is never squeezed. A camera group
// needing 260 px gets 260; one needing 180 keeps 220.
void tsBinSetupForm::FitGroups()
{
    mpCameraInfoGroup->setMaximumWidth(
        std::max(kCameraGroupMaxWidthPx, mpCameraInfoGroup->minimumSizeHint().width()));
    for (QGroupBox* lpGroup : {mpVertAreaGroup, mpHorzAreaGroup})
        lpGroup->setMaximumWidth(std::max(kAreaGroupMaxWidthPx, lpGroup->minimumSizeHint().width()));
}

// Lays out a grid. Row 0 holds the camera, vertical, sequence and horizontal groups, with column 4
// taking the slack. Below come the Show toggles, the legend, the pictures in row 3 stretching with
// the dialog, and the button row at the bottom.
void tsBinSetupForm::Build(QDialog* apDialog)
{
    apDialog->setObjectName(QStringLiteral("BinSetup"));
    apDialog->setWindowTitle(tr("Binning Configuration"));
    apDialog->resize(kDialogWidthPx, kDialogHeightPx);
    auto* lpGrid = new QGridLayout(apDialog);

    // Camera information.
    mpCameraInfoGroup = new QGroupBox(tr("Camera Info"));
    mpCameraInfoGroup->setObjectName(QStringLiteral("mpCameraInfoGroup"));
    mpCameraInfoGroup->setMaximumWidth(kCameraGroupMaxWidthPx);
    auto* lpCameraGrid = new QGridLayout(mpCameraInfoGroup);
    mpCameraCombo = new QComboBox;
    mpCameraCombo->setObjectName(QStringLiteral("mpCameraCombo"));
    lpCameraGrid->addWidget(new QLabel(tr("Camera")), 0, 0);
    lpCameraGrid->addWidget(mpCameraCombo, 0, 1);
    // The four line edits are created through pointers to their fields, so one loop creates,
    // names, labels and places them in rows 1 to 4. kFieldNames must list the names in the same
    // order.
    const QList<QPair<QLineEdit**, QString>> lcFields{
        {&mpRows, tr("Rows")}, {&mpCols, tr("Cols")}, {&mpTopMask, tr("Top Mask")}, {&mpBtmMask, tr("Btm Mask")}};
    const char* const kFieldNames[] = {"mpRows", "mpCols", "mpTopMask", "mpBtmMask"};
    for (int lnField = 0; lnField < lcFields.size(); ++lnField)
    {
        QLineEdit*& lrEdit = *lcFields[lnField].first;
        lrEdit = new QLineEdit;
        lrEdit->setObjectName(QLatin1String(kFieldNames[lnField]));
        lpCameraGrid->addWidget(new QLabel(lcFields[lnField].second), lnField + 1, 0);
        lpCameraGrid->addWidget(lrEdit, lnField + 1, 1);
    }
    mpPixelSize = new QLabel(tr("pixel size"));
    mpPixelSize->setObjectName(QStringLiteral("mpPixelSize"));
    mpPixelSize->setFrameShape(QFrame::Box);
    // The pixel size spans both columns in row 5, and the stretch on row 6 keeps the fields at the
    // top.
    lpCameraGrid->addWidget(mpPixelSize, 5, 0, 1, 2);
    lpCameraGrid->setRowStretch(6, 1);
    lpGrid->addWidget(mpCameraInfoGroup, 0, 0);

    // Vertical area definition.
    const tsAreaTexts lsVertTexts{tr("Vertical Area Definition"),
                                  tr("Selects the vertical bin set to modify"),
                                  tr("Copy the vertical bin setup from another set"),
                                  tr("List of the defined areas for vertical binning"),
                                  tr("Add a new area to the vertical bin set"),
                                  tr("Delete the selected area from the active vertical bin set"),
                                  tr("Clear the active vertical bin set"),
                                  tr("Defines the starting bin for a region in the active vertical bin set"),
                                  tr("Defines the ending bin for a region in the active vertical bin set"),
                                  tr("Shows the value of each bin setting for the selected vertical bin set")};
    tsAreaParts lsVert = AreaGroup(lsVertTexts, QStringLiteral("Vert"));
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
    // Only the vertical group gets SubRgns, a separator and the Discard last checkbox, in rows 1
    // to 3 of its From/To grid.
    mpVertSubRegions = SpinBox("mpVertSubRegions",
                               tr("Defines the number of subregions for a region in the active vertical bin set"));
    lsVert.Controls->addWidget(new QLabel(tr("SubRgns")), 1, 0);
    lsVert.Controls->addWidget(mpVertSubRegions, 1, 1);
    auto* lpLine = new QFrame;
    lpLine->setFrameShape(QFrame::HLine);
    lpLine->setFrameShadow(QFrame::Sunken);
    lsVert.Controls->addWidget(lpLine, 2, 0, 1, 4);
    mpVertDiscardEnd = new QCheckBox(tr("Discard last unused row."));
    mpVertDiscardEnd->setObjectName(QStringLiteral("mpVertDiscardEnd"));
    mpVertDiscardEnd->setToolTip(tr("Discard the last unused row in the vertical bin set (if not checked, "
                                    "camera will continue binning into next readout)"));
    lsVert.Controls->addWidget(mpVertDiscardEnd, 3, 0, 1, 4);
    lpGrid->addWidget(mpVertAreaGroup, 0, 1);

    // Sequence column.
    auto* lpSequence = new QVBoxLayout;
    mpBinSeqLabel = new QLabel(tr("Bin\nSequences"));
    mpBinSeqLabel->setObjectName(QStringLiteral("mpBinSeqLabel"));
    mpBinSeqLabel->setAlignment(Qt::AlignCenter);
    // No smaller than its own two lines of text, which the font may make larger than the limits.
    mpBinSeqLabel->setMaximumSize(mpBinSeqLabel->sizeHint().expandedTo(
        QSize(kSequenceMaxWidthPx, kSequenceLabelMaxHeightPx)));
    // kBinSequenceSteps rows. Column 0 holds vertical sets and column 1 horizontal ones, which is
    // how BinSequenceDblClick words its prompt.
    mpBinSeqTable = new QTableWidget(kBinSequenceSteps, 2);
    mpBinSeqTable->setObjectName(QStringLiteral("mpBinSeqTable"));
    mpBinSeqTable->setMaximumWidth(kSequenceMaxWidthPx);
    mpBinSeqTable->setHorizontalHeaderLabels({tr("V"), tr("H")});
    lpSequence->addWidget(mpBinSeqLabel);
    lpSequence->addWidget(mpBinSeqTable);
    lpGrid->addLayout(lpSequence, 0, 2);

    // Horizontal area definition.
    const tsAreaTexts lsHorzTexts{tr("Horizontal Area Definition"),
                                  tr("Selects the horizontal bin set to modify"),
                                  tr("Copy the horizontal bin setup from another set"),
                                  tr("List of the defined areas for horizontal binning"),
                                  tr("Add a new area to the horizontal bin set"),
                                  tr("Delete the selected area from the active horizontal bin set"),
                                  tr("Clear the active horizontal bin set"),
                                  tr("Defines the starting bin for a region in the active horizontal bin set"),
                                  tr("Defines the ending bin for a region in the active horizontal bin set"),
                                  tr("Shows the value of each bin setting for the selected horizontal bin set")};
    tsAreaParts lsHorz = AreaGroup(lsHorzTexts, QStringLiteral("Horz"));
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
    // Column 4 is empty and takes the slack, so the groups keep their widths when the dialog
    // widens.
    lpGrid->setColumnStretch(4, 1);

    // Each menu is parented to its button and pops up from it. CopyVertFromAboutToShow and
    // CopyHorzFromAboutToShow grey out the current set's entry in these menus.
    mpVertCopyMenu = SetMenu(mpVertCopyFrom);
    mpVertCopyFrom->setMenu(mpVertCopyMenu);
    mpHorzCopyMenu = SetMenu(mpHorzCopyFrom);
    mpHorzCopyFrom->setMenu(mpHorzCopyMenu);

    // Show toggles.
    mpShowGroupBox = new QGroupBox(tr("Show"));
    mpShowGroupBox->setObjectName(QStringLiteral("mpShowGroupBox"));
    auto* lpShow = new QHBoxLayout(mpShowGroupBox);
    mpViewBinSets = Button("mpViewBinSets", tr("Bin Sets"), tr("Enable the use of multiple bin sets"));
    // Checkable, so these buttons act as toggles, and DrawSummaryImage reads the Horizontal one's
    // state.
    mpViewBinSets->setCheckable(true);
    mpViewHorizontal = Button("mpViewHorizontal", tr("Horizontal"), tr("Enable horizontal binning controls"));
    mpViewHorizontal->setCheckable(true);
    lpShow->addWidget(mpViewBinSets);
    lpShow->addWidget(mpViewHorizontal);
    lpShow->addStretch();
    lpGrid->addWidget(mpShowGroupBox, 1, 0);

    // Legend.
    auto* lpLegendGroup = new QGroupBox(tr("Legend"));
    auto* lpLegend = new QGridLayout(lpLegendGroup);
    mpLabelDiscard = Swatch("mpLabelDiscard");
    mpLabelSum = Swatch("mpLabelSum");
    mpLabelBin = Swatch("mpLabelBin");
    mpLabelSend = Swatch("mpLabelSend");
    lpLegend->addWidget(mpLabelDiscard, 0, 0);
    lpLegend->addWidget(new QLabel(tr("Discard")), 0, 1);
    lpLegend->addWidget(mpLabelSum, 0, 2);
    lpLegend->addWidget(new QLabel(tr("Sum")), 0, 3);
    lpLegend->addWidget(mpLabelBin, 1, 0);
    lpLegend->addWidget(new QLabel(tr("Bin")), 1, 1);
    lpLegend->addWidget(mpLabelSend, 1, 2);
    lpLegend->addWidget(new QLabel(tr("Send")), 1, 3);
    lpLegend->setColumnStretch(4, 1);
    lpGrid->addWidget(lpLegendGroup, 2, 0);

    // Pictures: the vertical one beside the summary, the horizontal one under it.
    auto* lpPictures = new QGridLayout;
    mpVerticalImage = PictureLabel("mpVerticalImage", tr("Vertical\nbinning"),
                                   kVertImageMinWidthPx, kImageMinHeightPx);
    mpSummaryImage = PictureLabel("mpSummaryImage", tr("Summary"), kSummaryMinWidthPx,
                                  kImageMinHeightPx);
    // Only the summary expands sideways; the vertical picture beside it stays at its minimum
    // width.
    mpSummaryImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mpHorzBinImage = PictureLabel("mpHorzBinImage", tr("Horizontal binning"),
                                  kSummaryMinWidthPx, kHorzImageMinHeightPx);
    lpPictures->addWidget(mpVerticalImage, 0, 0);
    lpPictures->addWidget(mpSummaryImage, 0, 1);
    lpPictures->addWidget(mpHorzBinImage, 1, 1);
    lpGrid->addLayout(lpPictures, 3, 0, 1, 4);
    // Row 3 takes the spare height, so the pictures grow with the dialog.
    lpGrid->setRowStretch(3, 1);

    // Buttons.
    auto* lpButtons = new QHBoxLayout;
    auto* lpFileGroup = new QGroupBox(tr("Bin File"));
    auto* lpFile = new QHBoxLayout(lpFileGroup);
    mpSave = Button("mpSave", tr("Save..."));
    mpLoad = Button("mpLoad", tr("Load..."));
    lpFile->addWidget(mpSave);
    lpFile->addWidget(mpLoad);
    auto* lpSummaryGroup = new QGroupBox(tr("Summary Image"));
    auto* lpSummary = new QHBoxLayout(lpSummaryGroup);
    mpLoadBgImage = Button("mpLoadBgImage", tr("Load..."),
                           tr("Loads an image from disk to be the background of the summary area"));
    mpClearSummary = Button("mpClearSummary", tr("Clear"), tr("Clears the summary Image"));
    lpSummary->addWidget(mpLoadBgImage);
    lpSummary->addWidget(mpClearSummary);
    auto* lpDialogGroup = new QGroupBox(tr("Dialog"));
    auto* lpDialog = new QHBoxLayout(lpDialogGroup);
    mpApply = Button("mpApply", tr("Apply"));
    mpOk = Button("mpOk", tr("OK"));
    mpCancel = Button("mpCancel", tr("Cancel"));
    lpDialog->addWidget(mpApply);
    lpDialog->addWidget(mpOk);
    lpDialog->addStretch();
    lpDialog->addWidget(mpCancel);
    lpButtons->addWidget(lpFileGroup);
    lpButtons->addWidget(lpSummaryGroup);
    // The Dialog group takes the spare width of the button row.
    lpButtons->addWidget(lpDialogGroup, 1);
    lpGrid->addLayout(lpButtons, 4, 0, 1, 4);
    // Runs last, once every group holds its widgets, so the minimum size hints it reads are final.
    FitGroups();
}
