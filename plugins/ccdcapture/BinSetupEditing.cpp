// BinSetupEditing.cpp - editing in the binning set-up dialog: area lists turned into the current
// sets, bin lists and their code menus, choosing and copying sets, and the sequence table.
#include "BinSetup.h"

#include "DialogPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>

namespace
{
// Item data of the lists: the code of a bin list entry, the three values of an area item.
constexpr int kCodeRole = 32;
// Roles 33 to 35 hold one region's From, To and SubRegions. ReadAreaItem needs all three to read
// back as ints, so AreaRegions skips any item that lacks one of them.
constexpr int kFromRole = 33;
constexpr int kToRole = 34;
constexpr int kSubRegionsRole = 35;
// Right-aligned widths of the list texts.
constexpr int kIndexWidth = 4;
// The widths are QString::arg field widths and pad with leading spaces. Index 7 with code 3 reads
// "   7  3", so in a fixed font the columns of every entry line up.
constexpr int kCodeWidth = 2;

// Stores the region twice: as item data, which ReadAreaItem reads back, and as the text shown. A
// SubRegions of 0, which every horizontal item has, leaves the count out of the text. For example
// 10, 20, 3 shows "From   10 to   20 - 3 regions".
void SetAreaItem(QListWidgetItem* apItem, int anFrom, int anTo, int anSubRegions)
{
    apItem->setData(kFromRole, anFrom);
    apItem->setData(kToRole, anTo);
    apItem->setData(kSubRegionsRole, anSubRegions);
    if (anSubRegions != 0)
        apItem->setText(tcBinSetup::tr("From %1 to %2 - %3 regions")
                            .arg(anFrom, kIndexWidth)
                            .arg(anTo, kIndexWidth)
                            .arg(anSubRegions));
    else
        apItem->setText(tcBinSetup::tr("From %1 to %2").arg(anFrom, kIndexWidth).arg(anTo, kIndexWidth));
}

// The names ActionName gives the codes, marked for the translation tools; the bin lists show them
// translated.
const char* const kActionNames[] = {QT_TRANSLATE_NOOP("tcBinSetup", "Bin"), QT_TRANSLATE_NOOP("tcBinSetup", "Sum"),
                                    QT_TRANSLATE_NOOP("tcBinSetup", "Send"),
                                    QT_TRANSLATE_NOOP("tcBinSetup", "Discard")};

// Returns the translated name only when ActionName's result equals one of the four marked names.
// Any other name falls back to "Unknown Action" followed by the code's number.
QString ActionText(int anCode)
{
    const std::string lcName = ActionName(anCode);
    for (const char* lpName : kActionNames)
        if (lcName == lpName)
            return tcBinSetup::tr(lpName);
    return tcBinSetup::tr("Unknown Action %1").arg(anCode);
}

// True only when all three roles convert to int. The fields of arRegion are written either way, so
// after a false result they may hold partial values.
bool ReadAreaItem(const QListWidgetItem* apItem, tsBinRegion& arRegion)
{
    bool lbFrom = false;
    bool lbTo = false;
    bool lbSub = false;
    arRegion.From = apItem->data(kFromRole).toInt(&lbFrom);
    arRegion.To = apItem->data(kToRole).toInt(&lbTo);
    arRegion.SubRegions = apItem->data(kSubRegionsRole).toInt(&lbSub);
    return lbFrom && lbTo && lbSub;
}

// With anIndex -1, rewrites every entry and removes surplus items, so the list matches the set's
// length. With anIndex of 0 or more, rewrites just that entry, clamped to the last one; a set of 5
// with anIndex 9 rewrites entry 4. For an empty set, lnLast is -1 and the loop's lnEntry >= 0 test
// lets nothing through in either mode.
void UpdateBinList(QListWidget* apList, const tmBinSet& acSet, int anIndex)
{
    const int lnLength = static_cast<int>(acSet.size());
    int lnFirst = 0;
    int lnLast = lnLength - 1;
    if (anIndex >= 0)
    {
        lnFirst = std::min(anIndex, lnLength - 1);
        lnLast = lnFirst;
    }
    else
    {
        // Only a full refresh trims the list. takeItem hands the item to the caller, hence the
        // delete.
        while (apList->count() > lnLength)
            delete apList->takeItem(apList->count() - 1);
    }
    for (int lnEntry = lnFirst; lnEntry <= lnLast && lnEntry >= 0; ++lnEntry)
    {
        const int lnCode = acSet[static_cast<size_t>(lnEntry)];
        QListWidgetItem* lpItem = apList->item(lnEntry);
        // A missing item can only lie past the end of the list. Because entries are visited in
        // ascending order, the rows of a set that grew are appended in sequence.
        if (lpItem == nullptr)
        {
            lpItem = new QListWidgetItem;
            apList->insertItem(lnEntry, lpItem);
        }
        lpItem->setText(QStringLiteral("%1 %2 [%3]")
                            .arg(lnEntry, kIndexWidth)
                            .arg(lnCode, kCodeWidth)
                            .arg(ActionText(lnCode)));
        // The code is kept as data so that BinListMenu can tick the current action without parsing
        // the entry's text.
        lpItem->setData(kCodeRole, lnCode);
    }
}

// Signals are blocked while the list is cleared and refilled, so currentRowChanged does not fire
// for each row and push half-built regions into the spin boxes. The caller chooses the current row
// afterwards, with signals live again.
void FillAreaList(QListWidget* apList, const tmBinRegions& acRegions)
{
    const QSignalBlocker lcBlock(apList);
    apList->clear();
    for (const tsBinRegion& lrRegion : acRegions)
    {
        auto* lpItem = new QListWidgetItem;
        SetAreaItem(lpItem, lrRegion.From, lrRegion.To, lrRegion.SubRegions);
        apList->addItem(lpItem);
    }
}

QString OutOfOrder(int anRow)
{
    return tcBinSetup::tr("Cannot set sequence out of order.. row %1 terminates sequence!").arg(anRow);
}
} // namespace

// Reads the items in list order. An item whose data does not read back is left out rather than
// failing the whole list.
tmBinRegions tcBinSetup::AreaRegions(const QListWidget* apList) const
{
    tmBinRegions lcRegions;
    for (int lnItem = 0; lnItem < apList->count(); ++lnItem)
    {
        tsBinRegion lsRegion{};
        if (ReadAreaItem(apList->item(lnItem), lsRegion))
            lcRegions.push_back(lsRegion);
    }
    return lcRegions;
}

// Clears the unread flag of that one set, then flags the dialog through MarkModified.
void tcBinSetup::MarkVertChanged(int anSet)
{
    mcVertUnread[static_cast<size_t>(anSet)] = false;
    MarkModified();
}

void tcBinSetup::MarkHorzChanged(int anSet)
{
    mcHorzUnread[static_cast<size_t>(anSet)] = false;
    MarkModified();
}

// Recomputes the current vertical set's codes from every area item, passing the camera's bottom
// and top masks, or false and zeros when there is no camera. It then redraws every entry of the
// bin list, since the set's length or many codes may change.
void tcBinSetup::RebuildVertBinSet()
{
    tmBinSet& lrSet = mcVertSets[static_cast<size_t>(mnVertSet)];
    ::RebuildVertBinSet(lrSet, mpCamera != nullptr, mpCamera != nullptr ? mpCamera->bottom_mask : 0,
                      mpCamera != nullptr ? mpCamera->top_mask : 0, AreaRegions(mcUi.mpVertAreaList));
    UpdateVertBinList(-1);
}

// The horizontal rebuild takes no masks; only the camera's presence and the area regions go in.
void tcBinSetup::RebuildHorzBinSet()
{
    tmBinSet& lrSet = mcHorzSets[static_cast<size_t>(mnHorzSet)];
    ::RebuildHorzBinSet(lrSet, mpCamera != nullptr, AreaRegions(mcUi.mpHorzAreaList));
    UpdateHorzBinList(-1);
}

// The reverse of RebuildVertBinSet: regions are derived from the set's codes and refill the area
// list. Del is enabled only when the refill left a row current.
void tcBinSetup::RebuildVertAreaList(int anSet)
{
    RefillAreaList(mcUi.mpVertAreaList, VertRegionsFromCodes(mcVertSets[static_cast<size_t>(anSet)]));
    mcUi.mpVertDelArea->setEnabled(mcUi.mpVertAreaList->currentRow() != -1);
    UpdateReadArea();
}

void tcBinSetup::RebuildHorzAreaList(int anSet)
{
    RefillAreaList(mcUi.mpHorzAreaList, HorzRegionsFromCodes(mcHorzSets[static_cast<size_t>(anSet)]));
    mcUi.mpHorzDelArea->setEnabled(mcUi.mpHorzAreaList->currentRow() != -1);
    UpdateReadArea();
}

void tcBinSetup::RefillAreaList(QListWidget* apList, const tmBinRegions& acRegions)
{
    // Taken before FillAreaList clears the list, because clearing resets the current row. With
    // three rows and row 2 current, a refill to two rows makes row 0 current.
    const int lnLastRow = apList->currentRow();
    FillAreaList(apList, acRegions);
    // One region is always current while there are any, so the spin boxes show and edit what the
    // list marks: the one edited last while it still exists, else the first.
    ShowAreaItem(apList, lnLastRow >= 0 && lnLastRow < apList->count() ? lnLastRow : 0);
}

// A row out of range, including any row of an empty list, is ignored. When the row differs from
// the current one, setCurrentRow emits currentRowChanged, and the row-changed handler loads the
// region into the spin boxes.
void tcBinSetup::ShowAreaItem(QListWidget* apList, int anRow)
{
    if (anRow < 0 || anRow >= apList->count()) return;
    apList->setCurrentRow(anRow);
}

void tcBinSetup::UpdateVertBinList(int anIndex)
{
    UpdateBinList(mcUi.mpVertBinList, mcVertSets[static_cast<size_t>(mnVertSet)], anIndex);
}

void tcBinSetup::UpdateHorzBinList(int anIndex)
{
    UpdateBinList(mcUi.mpHorzBinList, mcHorzSets[static_cast<size_t>(mnHorzSet)], anIndex);
}

// Replaces one vertical set's codes and marks that set edited. The two lists are redrawn only when
// it is the set on show, because the other sets have no widgets of their own.
void tcBinSetup::SetVertSet(int anSet, const tmBinSet& acCodes)
{
    mcVertSets[static_cast<size_t>(anSet)] = acCodes;
    MarkVertChanged(anSet);
    if (anSet == mnVertSet)
    {
        UpdateVertBinList(-1);
        RebuildVertAreaList(mnVertSet);
    }
}

// Area lists ---------------------------------------------------------------------------------

void tcBinSetup::RewriteCurrentVertItem()
{
    // The spin boxes taking the item's own region change nothing.
    if (mbShowingAreaItem) return;
    // The spin boxes' values go back into the current item, and the whole set is then rebuilt from
    // all the items. With no current item, the set is still rebuilt from the list as it stands.
    if (QListWidgetItem* lpItem = mcUi.mpVertAreaList->currentItem())
        SetAreaItem(lpItem, mcUi.mpVertFrom->value(), mcUi.mpVertTo->value(), mcUi.mpVertSubRegions->value());
    RebuildVertBinSet();
    UpdateReadArea();
    MarkVertChanged(mnVertSet);
}

void tcBinSetup::RewriteCurrentHorzItem()
{
    if (mbShowingAreaItem) return;
    // Horizontal items always store 0 sub-regions, matching what onHorzAddRowToList writes.
    if (QListWidgetItem* lpItem = mcUi.mpHorzAreaList->currentItem())
        SetAreaItem(lpItem, mcUi.mpHorzFrom->value(), mcUi.mpHorzTo->value(), 0);
    RebuildHorzBinSet();
    UpdateReadArea();
    MarkHorzChanged(mnHorzSet);
}

// Appends a region built from the spin boxes' present values and makes it current. Making it
// current loads the same values back into the boxes under the mbShowingAreaItem guard, so no
// rewrite happens on the way.
void tcBinSetup::onVertAddRowToList()
{
    auto* lpItem = new QListWidgetItem;
    SetAreaItem(lpItem, mcUi.mpVertFrom->value(), mcUi.mpVertTo->value(), mcUi.mpVertSubRegions->value());
    mcUi.mpVertAreaList->addItem(lpItem);
    ShowAreaItem(mcUi.mpVertAreaList, mcUi.mpVertAreaList->count() - 1);
    RebuildVertBinSet();
    UpdateReadArea();
    MarkVertChanged(mnVertSet);
}

void tcBinSetup::onVertDelRowFromList()
{
    // For row -1, takeItem returns null and deleting null does nothing, so only the rebuild and
    // marking run.
    delete mcUi.mpVertAreaList->takeItem(mcUi.mpVertAreaList->currentRow());
    RebuildVertBinSet();
    UpdateReadArea();
    MarkVertChanged(mnVertSet);
}

void tcBinSetup::onVertClearList()
{
    // An empty list returns early, so the set is neither rebuilt nor marked modified.
    if (mcUi.mpVertAreaList->count() == 0)
        return;
    mcUi.mpVertAreaList->clear();
    RebuildVertBinSet();
    UpdateReadArea();
    MarkVertChanged(mnVertSet);
}

// Del follows whether any row is current. The rollback keeps mbShowingAreaItem true while the
// three setValue calls run and restores it on return. Without it, setting From first would make
// RewriteCurrentVertItem write the old To and SubRegions back into the item.
void tcBinSetup::onVertAreaListRowChanged(int anRow)
{
    mcUi.mpVertDelArea->setEnabled(anRow != -1);
    tsBinRegion lsRegion{};
    QListWidgetItem* lpItem = mcUi.mpVertAreaList->item(anRow);
    if (lpItem == nullptr || !ReadAreaItem(lpItem, lsRegion))
        return;
    const QScopedValueRollback<bool> lcShowing(mbShowingAreaItem, true);
    mcUi.mpVertFrom->setValue(lsRegion.From);
    mcUi.mpVertTo->setValue(lsRegion.To);
    mcUi.mpVertSubRegions->setValue(lsRegion.SubRegions);
}

// Keeps To at From or above and caps SubRegions by MaxSubRegions for the new span. These range
// changes run even while a region is being shown; only the rewrite is skipped. Raising To's
// minimum can move To's value up, which calls onVertToChanged in turn.
void tcBinSetup::onVertFromChanged(int anValue)
{
    mcUi.mpVertTo->setMinimum(anValue);
    mcUi.mpVertSubRegions->setRange(1, MaxSubRegions(anValue, mcUi.mpVertTo->value()));
    RewriteCurrentVertItem();
}

void tcBinSetup::onVertToChanged(int anValue)
{
    mcUi.mpVertSubRegions->setRange(1, MaxSubRegions(mcUi.mpVertFrom->value(), anValue));
    RewriteCurrentVertItem();
}

void tcBinSetup::onVertSubRegoinsChanged(int /*anValue*/)
{
    RewriteCurrentVertItem();
}

void tcBinSetup::onHorzAddRowToList()
{
    auto* lpItem = new QListWidgetItem;
    // Horizontal areas have no sub-regions. The 0 stored here makes SetAreaItem leave the count
    // out of the text.
    SetAreaItem(lpItem, mcUi.mpHorzFrom->value(), mcUi.mpHorzTo->value(), 0);
    mcUi.mpHorzAreaList->addItem(lpItem);
    ShowAreaItem(mcUi.mpHorzAreaList, mcUi.mpHorzAreaList->count() - 1);
    RebuildHorzBinSet();
    UpdateReadArea();
    MarkHorzChanged(mnHorzSet);
}

void tcBinSetup::onHorzDelRowFromList()
{
    delete mcUi.mpHorzAreaList->takeItem(mcUi.mpHorzAreaList->currentRow());
    RebuildHorzBinSet();
    UpdateReadArea();
    MarkHorzChanged(mnHorzSet);
}

void tcBinSetup::onHorzClearList()
{
    if (mcUi.mpHorzAreaList->count() == 0)
        return;
    mcUi.mpHorzAreaList->clear();
    RebuildHorzBinSet();
    UpdateReadArea();
    MarkHorzChanged(mnHorzSet);
}

// Only From and To are loaded, as the horizontal side has no sub-region box.
void tcBinSetup::onHorzAreaListRowChanged(int anRow)
{
    mcUi.mpHorzDelArea->setEnabled(anRow != -1);
    tsBinRegion lsRegion{};
    QListWidgetItem* lpItem = mcUi.mpHorzAreaList->item(anRow);
    if (lpItem == nullptr || !ReadAreaItem(lpItem, lsRegion))
        return;
    const QScopedValueRollback<bool> lcShowing(mbShowingAreaItem, true);
    mcUi.mpHorzFrom->setValue(lsRegion.From);
    mcUi.mpHorzTo->setValue(lsRegion.To);
}

// Horizontal From only bounds To; there is no sub-region range to update.
void tcBinSetup::onHorzFromChanged(int anValue)
{
    mcUi.mpHorzTo->setMinimum(anValue);
    RewriteCurrentHorzItem();
}

void tcBinSetup::onHorzToChanged(int /*anValue*/)
{
    RewriteCurrentHorzItem();
}

// Discard last unused row ----------------------------------------------------------------------

void tcBinSetup::onVertDiscardEndToggled(bool abOn)
{
    // Changes only the last code, and only while that code is Bin or Discard. An empty set, or one
    // ending in Sum or Send, is left as it is. A set ending in Bin becomes Discard when the box is
    // checked and goes back to Bin when it is cleared; only that final entry of the bin list is
    // redrawn.
    tmBinSet& lrSet = mcVertSets[static_cast<size_t>(mnVertSet)];
    if (lrSet.empty() || (lrSet.back() != keBinActionBin && lrSet.back() != keBinActionDiscard))
        return;
    lrSet.back() = abOn ? keBinActionDiscard : keBinActionBin;
    UpdateVertBinList(static_cast<int>(lrSet.size()) - 1);
    UpdateReadArea();
    MarkVertChanged(mnVertSet);
}

// Bin lists ----------------------------------------------------------------------------------

void tcBinSetup::onVertBinListMenu(const QPoint& acPos)
{
    BinListMenu(mcUi.mpVertBinList, acPos, true);
}

void tcBinSetup::onHorzBinListMenu(const QPoint& acPos)
{
    BinListMenu(mcUi.mpHorzBinList, acPos, false);
}

// Acts on the selected entries plus the entry under the cursor when it is not selected, so
// right-clicking an unselected entry still applies to it. A click on empty space with nothing
// selected shows no menu.
void tcBinSetup::BinListMenu(QListWidget* apList, const QPoint& acPos, bool abVertical)
{
    QList<QListWidgetItem*> lcItems = apList->selectedItems();
    QListWidgetItem* lpUnder = apList->itemAt(acPos);
    if (lpUnder != nullptr && !lpUnder->isSelected())
        lcItems << lpUnder;
    if (lcItems.isEmpty())
        return;
    // -1 matches no code. It is only consulted when exactly one entry is picked.
    const int lnCurrentCode = lcItems.size() == 1 ? lcItems.first()->data(kCodeRole).toInt() : -1;

    QMenu lcMenu(tr("Action"), this);
    QAction* lpDiscardAll = lcMenu.addAction(tr("Discard All"));
    QAction* lpSendAll = lcMenu.addAction(tr("Send All"));
    lcMenu.addSeparator();
    QList<QPair<QAction*, std::uint8_t>> lcCodeActions;
    // Only the vertical menu offers Bin, so from here a horizontal set can be given only Discard,
    // Sum or Send.
    if (abVertical)
        lcCodeActions << qMakePair(lcMenu.addAction(tr("Bin")), std::uint8_t(keBinActionBin));
    lcCodeActions << qMakePair(lcMenu.addAction(tr("Discard")), std::uint8_t(keBinActionDiscard))
                  << qMakePair(lcMenu.addAction(tr("Sum")), std::uint8_t(keBinActionSum))
                  << qMakePair(lcMenu.addAction(tr("Send")), std::uint8_t(keBinActionSend));
    if (lcItems.size() == 1)
    {
        for (const auto& lrAction : lcCodeActions)
        {
            lrAction.first->setCheckable(true);
            lrAction.first->setChecked(lrAction.second == lnCurrentCode);
        }
    }
    // A null result means the menu was dismissed, and nothing changes.
    QAction* lpChosen = tcDialogPrompt::Current().PopupMenu(lcMenu, apList->viewport()->mapToGlobal(acPos));
    if (lpChosen == nullptr)
        return;

    const int lnSetIndex = abVertical ? mnVertSet : mnHorzSet;
    tmBinSet& lrSet = abVertical ? mcVertSets[static_cast<size_t>(lnSetIndex)]
                                 : mcHorzSets[static_cast<size_t>(lnSetIndex)];
    // Discard All and Send All overwrite every code of the current set, not just the picked
    // entries, and only after the operator agrees.
    const QString lcApp = QCoreApplication::applicationName();
    if (lpChosen == lpDiscardAll)
    {
        if (tcDialogPrompt::Current().Question(this, lcApp, tr("Mark <b>all</b> bins as DISCARD?")))
            std::fill(lrSet.begin(), lrSet.end(), static_cast<std::uint8_t>(keBinActionDiscard));
    }
    else if (lpChosen == lpSendAll)
    {
        if (tcDialogPrompt::Current().Question(this, lcApp, tr("Mark <b>all</b> bins as SEND?")))
            std::fill(lrSet.begin(), lrSet.end(), static_cast<std::uint8_t>(keBinActionSend));
    }
    else
    {
        // A list row equals an index in the set, because UpdateBinList writes entry i at row i.
        // SetCodes gets those rows and the chosen code.
        for (const auto& lrAction : lcCodeActions)
        {
            if (lrAction.first != lpChosen)
                continue;
            std::vector<int> lcRows;
            for (const QListWidgetItem* lpItem : lcItems)
                lcRows.push_back(apList->row(lpItem));
            SetCodes(lrSet, lcRows, lrAction.second);
        }
    }
    // The area list is rebuilt from the new codes, since changed codes can split or merge the
    // regions derived from them.
    if (abVertical)
    {
        UpdateVertBinList(-1);
        RebuildVertAreaList(lnSetIndex);
        MarkVertChanged(lnSetIndex);
    }
    else
    {
        UpdateHorzBinList(-1);
        RebuildHorzAreaList(lnSetIndex);
        MarkHorzChanged(lnSetIndex);
    }
}

// Choosing and copying sets ----------------------------------------------------------------------

void tcBinSetup::onVertBinSetChanged(int anIndex)
{
    // The combo item's data, not its position, names the set. For index -1, itemData is invalid
    // and reads as 0, so the anIndex test is what stops it. Data outside 0 to kBinSetCount - 1 is
    // ignored.
    const int lnSet = mcUi.mpVertBinSetCombo->itemData(anIndex).toInt();
    if (anIndex < 0 || lnSet < 0 || lnSet >= kBinSetCount)
        return;
    mnVertSet = lnSet;
    UpdateVertBinList(-1);
    RebuildVertAreaList(mnVertSet);
}

void tcBinSetup::onHorzBinSetChanged(int anIndex)
{
    const int lnSet = mcUi.mpHorzBinSetCombo->itemData(anIndex).toInt();
    if (anIndex < 0 || lnSet < 0 || lnSet >= kBinSetCount)
        return;
    mnHorzSet = lnSet;
    UpdateHorzBinList(-1);
    RebuildHorzAreaList(mnHorzSet);
}

// Greys out the menu entry of the set on show, since CopyVertFromAction refuses to copy a set onto
// itself.
void tcBinSetup::CopyVertFromAboutToShow()
{
    for (QAction* lpAction : mcUi.mpVertCopyMenu->actions())
        lpAction->setEnabled(lpAction->data().toInt() != mnVertSet);
}

void tcBinSetup::CopyHorzFromAboutToShow()
{
    for (QAction* lpAction : mcUi.mpHorzCopyMenu->actions())
        lpAction->setEnabled(lpAction->data().toInt() != mnHorzSet);
}

// The menu data is the zero-based set, so the entry labelled 2 copies set 1. MarkModified is
// called directly rather than MarkVertChanged, which would clear the unread flag copied just
// before.
void tcBinSetup::CopyVertFromAction(QAction* apAction)
{
    bool lbOk = false;
    const int lnSource = apAction->data().toInt(&lbOk);
    if (!lbOk || lnSource == mnVertSet || lnSource < 0 || lnSource >= kBinSetCount)
        return;
    mcVertSets[static_cast<size_t>(mnVertSet)] = mcVertSets[static_cast<size_t>(lnSource)];
    // A copy of a set the camera would not give is still no set of the operator's.
    mcVertUnread[static_cast<size_t>(mnVertSet)] = mcVertUnread[static_cast<size_t>(lnSource)];
    UpdateVertBinList(-1);
    RebuildVertAreaList(mnVertSet);
    MarkModified();
}

// Same rules as CopyVertFromAction, for the horizontal sets.
void tcBinSetup::CopyHorzFromAction(QAction* apAction)
{
    bool lbOk = false;
    const int lnSource = apAction->data().toInt(&lbOk);
    if (!lbOk || lnSource == mnHorzSet || lnSource < 0 || lnSource >= kBinSetCount)
        return;
    mcHorzSets[static_cast<size_t>(mnHorzSet)] = mcHorzSets[static_cast<size_t>(lnSource)];
    mcHorzUnread[static_cast<size_t>(mnHorzSet)] = mcHorzUnread[static_cast<size_t>(lnSource)];
    UpdateHorzBinList(-1);
    RebuildHorzAreaList(mnHorzSet);
    MarkModified();
}

// Sequence table ---------------------------------------------------------------------------------

void tcBinSetup::onBinSeqMenu(const QPoint& acPos)
{
    // The title names the column's header and the step counted from 1; a cell in column 0, row 4
    // gives "V Seq 5" when the header reads V.
    QTableWidget* lpTable = mcUi.mpBinSeqTable;
    QTableWidgetItem* lpCell = lpTable->itemAt(acPos);
    if (lpCell == nullptr)
        return;
    const int lnRow = lpCell->row();
    const int lnColumn = lpCell->column();
    const QTableWidgetItem* lpHeader = lpTable->horizontalHeaderItem(lnColumn);
    const QString lcTitle = tr("%1 Seq %2")
                                .arg(lpHeader != nullptr ? lpHeader->text() : tr("?"))
                                .arg(lnRow + 1);
    QMenu lcMenu(lcTitle, this);
    // The title also goes in as the first entry, so it shows inside the popup.
    lcMenu.addAction(lcTitle);
    lcMenu.addSeparator();
    const int lnTerminating = SequenceEndAbove(SequenceCells(lnColumn), lnRow);
    // A positive value from SequenceEndAbove names a row above this one. The menu then holds only
    // that message, and its result is ignored.
    if (lnTerminating > 0)
    {
        lcMenu.addAction(OutOfOrder(lnTerminating));
        tcDialogPrompt::Current().PopupMenu(lcMenu, lpTable->viewport()->mapToGlobal(acPos));
        return;
    }
    QList<QAction*> lcChoices{lcMenu.addAction(QStringLiteral("NA"))};
    for (int lnSet = 1; lnSet <= kBinSetCount; ++lnSet)
        lcChoices << lcMenu.addAction(QString::number(lnSet));
    QAction* lpChosen = tcDialogPrompt::Current().PopupMenu(lcMenu, lpTable->viewport()->mapToGlobal(acPos));
    // Only NA and the set numbers change the cell. Picking the title entry does nothing.
    if (lpChosen != nullptr && lcChoices.contains(lpChosen))
    {
        lpCell->setText(lpChosen->text());
        mbSequenceUnread = false;
    }
}

// Asks for a set from 0 to kBinSetCount, where 0 writes NA. A cell holding NA or other non-numeric
// text starts the prompt at -1. That start matches no answer in range, so any accepted answer is
// written. For a cell reading 3, answering 3 leaves it alone and answering 0 writes NA.
void tcBinSetup::BinSequenceDblClick(int anRow, int anColumn)
{
    QTableWidget* lpTable = mcUi.mpBinSeqTable;
    QTableWidgetItem* lpCell = lpTable->item(anRow, anColumn);
    if (lpCell == nullptr)
        return;
    const QString lcApp = QCoreApplication::applicationName();
    const int lnTerminating = SequenceEndAbove(SequenceCells(anColumn), anRow);
    if (lnTerminating > 0)
    {
        tcDialogPrompt::Current().Warning(this, lcApp, OutOfOrder(lnTerminating));
        return;
    }
    bool lbNumber = false;
    const int lnStart = lpCell->text().toInt(&lbNumber);
    const int lnInitial = lbNumber ? lnStart : -1;
    int lnValue = lnInitial;
    // Column 0 is worded as vertical and every other column as horizontal.
    const QString lcLabel = (anColumn == 0 ? tr("Vertical Bin Set for sequence # %1 [0 = none]")
                                           : tr("Horizontal Bin Set for sequence # %1 [0 = none]"))
                                .arg(anRow + 1);
    if (tcDialogPrompt::Current().GetInt(this, lcApp, lcLabel, lnValue, 0, kBinSetCount) && lnValue != lnInitial)
    {
        lpCell->setText(lnValue == 0 ? QStringLiteral("NA") : QString::number(lnValue));
        mbSequenceUnread = false;
    }
}
