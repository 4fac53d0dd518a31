// BinSetupCamera.cpp - the binning set-up dialog's camera side: the camera type, reading the bin
// sets and sequence from the camera, and Apply, which sends them back.
#include "BinSetup.h"

#include "BinPictures.h"
#include "BinSendProgress.h"
#include "DialogPrompt.h"
#include "PromptProgress.h"
#include "vxcamlib3.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>
#include <QtDebug>

namespace
{
// Returned by the sends and the sequence read without a camera.
constexpr int kNoCamera = -3;
// Progress: one step per set, vertical then horizontal.
constexpr int kProgressSteps = 2 * kBinSetCount;

// Gives the handle in base 16 with no prefix; a handle of 26, for example, reads "1a".
QString Hex(int anHandle)
{
    return QString::number(anHandle, 16);
}

// Built with tcBinSetup::tr because this helper is not a member. The two-string arg fills %2 and
// %3 in one pass. A result of -5 from VXSetBinParam on handle 26 reads "Error -5 returned from
// VXSetBinParam(handle = 1a)".
QString FailedText(const char* apCall, int anResult, int anHandle)
{
    return tcBinSetup::tr("Error %1 returned from %2(handle = %3)")
        .arg(anResult)
        .arg(QLatin1String(apCall), Hex(anHandle));
}

// A row or column count a set can hold is 1 to kBinSetMaxCodes inclusive, so zero or a negative
// count fails.
bool InSetRange(int anCount)
{
    return anCount >= 1 && anCount <= kBinSetMaxCodes;
}
} // namespace

// Yields exactly rowCount strings in table order. A row whose cell has no item gives an empty
// string, so positions stay aligned with the table rows.
std::vector<std::string> tcBinSetup::SequenceCells(int anColumn) const
{
    std::vector<std::string> lcCells;
    for (int lnRow = 0; lnRow < mcUi.mpBinSeqTable->rowCount(); ++lnRow)
    {
        const QTableWidgetItem* lpItem = mcUi.mpBinSeqTable->item(lnRow, anColumn);
        lcCells.push_back(lpItem != nullptr ? lpItem->text().toStdString() : std::string());
    }
    return lcCells;
}

// Linear search on the exact model text, where the first match wins if two share a model. Null
// means no descriptor, which SetCamera turns into the disabled area editors.
tcKnownCamera* tcBinSetup::FindKnownCamera(const QString& acModel) const
{
    for (tcKnownCamera* lpKnown : mcKnownCameras)
        if (lpKnown->model == acModel)
            return lpKnown;
    return nullptr;
}

// A combo entry whose text matches no known model passes null, which clears the descriptor and
// empties every set.
void tcBinSetup::onCameraSelected(int anIndex)
{
    SetCamera(FindKnownCamera(mcUi.mpCameraCombo->itemText(anIndex)));
}

// The sensor size is cleared before the hardware read, so any return below without a successful
// read leaves rows and columns at 0 for WrongLengthSets.
void tcBinSetup::onCameraHandleChanged(int anHandle)
{
    mnHandle = anHandle;
    mcUi.mpCameraCombo->setEnabled(anHandle != -1);
    mnCameraRows = 0;
    mnCameraCols = 0;
    if (anHandle < 0)
    {
        SetCamera(nullptr);
        return;
    }
    TVXCameraHardware lsHardware{};
    int lnSize = static_cast<int>(sizeof(lsHardware));
    const int lnResult = VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize);
    if (lnResult != VXRC_OK)
    {
        qWarning("Error %d calling VXGetCameraHardwareInfo()", lnResult);
        SetCamera(nullptr);
        return;
    }
    // Kept apart from the descriptor: Apply's length check compares the sets against these
    // hardware figures, not against the chosen type.
    mnCameraRows = lsHardware.NumRows;
    mnCameraCols = lsHardware.NumCols;
    // ModelNumber is a fixed-size char field. qstrnlen stops at its end, so a model that fills the
    // whole field is still read without running past it.
    const QString lcModel =
        QString::fromLatin1(lsHardware.ModelNumber, static_cast<int>(qstrnlen(lsHardware.ModelNumber,
                                                                             sizeof(lsHardware.ModelNumber))));
    {
        // Selecting the entry must not run onCameraSelected: SetCamera follows with the same type.
        const QSignalBlocker lcBlock(mcUi.mpCameraCombo);
        // findText gives -1 for a model the combo does not list, which leaves the combo with no
        // current entry.
        mcUi.mpCameraCombo->setCurrentIndex(mcUi.mpCameraCombo->findText(lcModel, Qt::MatchExactly |
                                                                                      Qt::MatchCaseSensitive));
    }
    // Must run before the reads: SetCamera clears every set and refills it with discard codes,
    // which would overwrite what the loop reads.
    SetCamera(FindKnownCamera(lcModel));

    std::unique_ptr<tcPromptProgress> lpProgress = tcDialogPrompt::Current().Progress(
        this, tr("Retrieving camera binning info"), tr("Cancel"), 0, kProgressSteps);
    // Room for the most codes a set carries; the library reports how many it filled.
    std::vector<std::uint8_t> lcBuffer(kBinSetMaxCodes);
    // Side 0 reads the vertical sets and side 1 the horizontal ones. The progress value is side *
    // kBinSetCount + set + 1, so horizontal set index 2 reaches kBinSetCount + 3.
    for (int lnSide = 0; lnSide < 2; ++lnSide)
    {
        const bool lbVertical = lnSide == 0;
        for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        {
            // Reset on every pass because the call reports the number of codes it filled through
            // this same variable.
            int lnLength = kBinSetMaxCodes;
            const int lnRead = lbVertical ? VXGetBinParam(anHandle, lnSet, lcBuffer.data(), &lnLength)
                                          : VXGetHorBinParam(anHandle, lnSet, lcBuffer.data(), &lnLength);
            auto& lrSets = lbVertical ? mcVertSets : mcHorzSets;
            auto& lrUnread = lbVertical ? mcVertUnread : mcHorzUnread;
            const size_t lnIndex = static_cast<size_t>(lnSet);
            // A reported length outside 0 to kBinSetMaxCodes counts as a failed read, like an
            // error code. The set then keeps what SetCamera gave it and is flagged so that Apply
            // leaves the camera's own copy alone.
            if (lnRead == VXRC_OK && lnLength >= 0 && lnLength <= kBinSetMaxCodes)
            {
                lrSets[lnIndex].assign(lcBuffer.begin(), lcBuffer.begin() + lnLength);
                lrUnread[lnIndex] = false;
            }
            else
            {
                qWarning("Error %d calling %s() for set %d [size = %d]", lnRead,
                         lbVertical ? "VXGetBinParam" : "VXGetHorBinParam", lnSet, lnLength);
                lrUnread[lnIndex] = true;
            }
            lpProgress->SetValue(lnSide * kBinSetCount + lnSet + 1);
        }
    }
    // Both sides go back to set 0, and their lists and area lists are rebuilt from the freshly
    // read codes.
    mnVertSet = 0;
    mnHorzSet = 0;
    UpdateVertBinList(-1);
    RebuildVertAreaList(mnVertSet);
    UpdateHorzBinList(-1);
    RebuildHorzAreaList(mnHorzSet);
    // Closed before the sequence is read: a window-modal progress box would sit over the read's
    // warning and take its clicks.
    lpProgress.reset();
    // Any nonzero result, whether a library error or kNoCamera, flags the sequence as unread so
    // Apply neither checks nor sends it.
    mbSequenceUnread = PopluateBinningSeqFromCamera() != 0;
}

void tcBinSetup::SetCamera(tcKnownCamera* apCamera)
{
    // A type whose rows or columns fall outside the range a set can hold is refused and handled
    // exactly as no descriptor.
    if (apCamera != nullptr && (!InSetRange(apCamera->rows) || !InSetRange(apCamera->cols)))
    {
        qWarning("Camera type %s has %d rows and %d columns, outside 1 to %d: no descriptor",
                 qPrintable(apCamera->model), apCamera->rows, apCamera->cols, kBinSetMaxCodes);
        apCamera = nullptr;
    }
    // Every set is emptied first; without a descriptor they stay empty.
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        mcVertSets[static_cast<size_t>(lnSet)].clear();
        mcHorzSets[static_cast<size_t>(lnSet)].clear();
    }
    mcVertImage = QImage();
    mcHorzImage = QImage();
    mcSummaryImage = QImage();
    mcBackground = QImage();
    mpCamera = apCamera;
    // With a descriptor, each set gets one discard code per sensor row or column, and the spin
    // boxes span 0 to count - 1. A 512-row type gives vertical sets of 512 codes and a From/To
    // range of 0 to 511.
    if (mpCamera != nullptr)
    {
        mcUi.mpCameraInfoGroup->setEnabled(false);
        mcUi.mpVertAreaGroup->setEnabled(true);
        mcUi.mpVertDelArea->setEnabled(false);
        mcUi.mpRows->setText(QString::number(mpCamera->rows));
        mcUi.mpCols->setText(QString::number(mpCamera->cols));
        mcUi.mpTopMask->setText(QString::number(mpCamera->top_mask));
        mcUi.mpBtmMask->setText(QString::number(mpCamera->bottom_mask));
        mcUi.mpPixelSize->setText(tr("%1 x %2 nm").arg(mpCamera->pixel_height).arg(mpCamera->pixel_width));
        mcUi.mpVertFrom->setRange(0, mpCamera->rows - 1);
        mcUi.mpVertTo->setRange(0, mpCamera->rows - 1);
        mcUi.mpHorzAreaGroup->setEnabled(true);
        mcUi.mpHorzDelArea->setEnabled(false);
        mcUi.mpHorzFrom->setRange(0, mpCamera->cols - 1);
        mcUi.mpHorzTo->setRange(0, mpCamera->cols - 1);
        for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        {
            mcVertSets[static_cast<size_t>(lnSet)].assign(static_cast<size_t>(mpCamera->rows), keBinActionDiscard);
            mcHorzSets[static_cast<size_t>(lnSet)].assign(static_cast<size_t>(mpCamera->cols), keBinActionDiscard);
        }
        // Choosing a type replaces every set: all of them are the operator's now.
        mcVertUnread.fill(false);
        mcHorzUnread.fill(false);
        // The pictures are sized from the descriptor; the summary is columns wide and rows high,
        // one pixel per sensor pixel.
        mcVertImage = QImage(kBinVertPictureWidthPx, mpCamera->rows, QImage::Format_RGB32);
        mcHorzImage = QImage(mpCamera->cols, kBinHorzPictureHeightPx, QImage::Format_RGB32);
        mcSummaryImage = QImage(mpCamera->cols, mpCamera->rows, QImage::Format_RGB32);
    }
    else
    {
        // Without a descriptor the ranges are pinned at 0 and the area lists are emptied, so no
        // stale region can be edited.
        mcUi.mpVertAreaGroup->setEnabled(false);
        mcUi.mpCameraInfoGroup->setEnabled(true);
        mcUi.mpVertAreaList->clear();
        mcUi.mpVertFrom->setRange(0, 0);
        mcUi.mpVertTo->setRange(0, 0);
        mcUi.mpVertSubRegions->setRange(1, 1);
        mcUi.mpHorzAreaGroup->setEnabled(false);
        mcUi.mpHorzAreaList->clear();
        mcUi.mpHorzFrom->setRange(0, 0);
        mcUi.mpHorzTo->setRange(0, 0);
    }
    mcUi.FitGroups();
    // Sets rebuilt from a type start out unmodified.
    setWindowModified(false);
    UpdateReadArea();
}

// Returns kNoCamera without a handle, or the library's error after showing its warning; otherwise
// it returns 0 and fills both table columns.
int tcBinSetup::PopluateBinningSeqFromCamera()
{
    if (mnHandle == -1)
        return kNoCamera;
    tsSequence lsSequence;
    // Pre-filled so that entries the library does not write read as unused.
    lsSequence.Vertical.fill(kBinSequenceUnused);
    lsSequence.Horizontal.fill(kBinSequenceUnused);
    const int lnResult =
        VXGetBinningSequence(mnHandle, lsSequence.Vertical.data(), lsSequence.Horizontal.data(), &lsSequence.Count);
    if (lnResult != VXRC_OK)
    {
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), FailedText("VXGetBinningSequence", lnResult, mnHandle));
        return lnResult;
    }
    const int lnCount = lsSequence.Count;
    // A count other than kBinSequenceSteps is only logged. The min below keeps a larger count from
    // reaching past the arrays.
    if (lnCount != kBinSequenceSteps)
        qWarning("%s:Camera reports %d sequences, not %d", "tcBinSetup::PopluateBinningSeqFromCamera", lnCount,
                 kBinSequenceSteps);
    const int lnSteps = std::min<int>(lnCount, kBinSequenceSteps);
    // Rows past the camera's count read "NA", so no step of an earlier camera is sent again.
    for (int lnColumn = 0; lnColumn < 2; ++lnColumn)
    {
        const auto& lrIndexes = lnColumn == kVertColumn ? lsSequence.Vertical : lsSequence.Horizontal;
        for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
        {
            const QString lcText =
                lnRow < lnSteps
                    ? QString::fromStdString(SequenceCellText(lrIndexes[static_cast<size_t>(lnRow)]))
                    : QStringLiteral("NA");
            // Table cells that do not exist yet are created; existing ones keep their item and
            // only change text.
            QTableWidgetItem* lpItem = mcUi.mpBinSeqTable->item(lnRow, lnColumn);
            if (lpItem == nullptr)
                mcUi.mpBinSeqTable->setItem(lnRow, lnColumn, new QTableWidgetItem(lcText));
            else
                lpItem->setText(lcText);
        }
    }
    return 0;
}

void tcBinSetup::on_mpApply_clicked()
{
    Apply();
}

// Unread sets are skipped because Apply does not send them. Horizontal sets are checked only when
// the horizontal view is on, which matches what Apply sends. Set indexes appear counted from 1:
// set index 2 with 510 codes on a 512-row camera reads "Vertical set 3 holds 510 codes, the camera
// has 512 rows".
QString tcBinSetup::WrongLengthSets() const
{
    QStringList lcWrong;
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        const size_t lnIndex = static_cast<size_t>(lnSet);
        if (!mcVertUnread[lnIndex] && static_cast<int>(mcVertSets[lnIndex].size()) != mnCameraRows)
            lcWrong << tr("Vertical set %1 holds %2 codes, the camera has %3 rows")
                           .arg(lnSet + 1)
                           .arg(mcVertSets[lnIndex].size())
                           .arg(mnCameraRows);
    }
    if (mcUi.mpViewHorizontal->isChecked())
    {
        for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        {
            const size_t lnIndex = static_cast<size_t>(lnSet);
            if (!mcHorzUnread[lnIndex] && static_cast<int>(mcHorzSets[lnIndex].size()) != mnCameraCols)
                lcWrong << tr("Horizontal set %1 holds %2 codes, the camera has %3 columns")
                               .arg(lnSet + 1)
                               .arg(mcHorzSets[lnIndex].size())
                               .arg(mnCameraCols);
        }
    }
    return lcWrong.join(QLatin1Char('\n'));
}

bool tcBinSetup::Apply()
{
    // Without a camera it returns false and shows no warning.
    if (mnHandle < 0)
        return false;
    // Every check runs before anything is sent and before the progress box opens, so a refusal's
    // warning is the only window that asks for an answer.
    // The library sends one code per sensor row or column: a set of another length would be read
    // past its end or cut short, so nothing is sent until every set fits.
    const QString lcWrong = WrongLengthSets();
    if (!lcWrong.isEmpty())
    {
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcWrong + QLatin1Char('\n') + tr("Nothing was sent."));
        return false;
    }
    tsSequence lsSequence;
    // When the sequence is unread, lsSequence is never filled; the branch below then skips sending
    // it.
    if (!mbSequenceUnread && !SequenceToSend(lsSequence))
        return false;

    tcBinSendProgress lcProgress(this, kProgressSteps);
    // Points mpSending at the box while Apply runs, so SendFailed shows its warnings through it.
    // The rollback restores the old value on every return path.
    const QScopedValueRollback<tcBinSendProgress*> lcSending(mpSending, &lcProgress);
    if (mbSequenceUnread)
    {
        qWarning("Apply leaves the camera's binning sequence alone: it could not be read");
    }
    else if (SendBinningSequence(lsSequence) != 0)
    {
        return false;
    }
    bool lbAllSent = true;
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        if (mcVertUnread[static_cast<size_t>(lnSet)])
            qWarning("Apply leaves the camera's vertical set %d alone: it could not be read", lnSet + 1);
        else
            lbAllSent = SendVertBinSet(lnSet) == VXRC_OK && lbAllSent;
        lcProgress.SetValue(lnSet + 1);
    }
    if (mcUi.mpViewHorizontal->isChecked())
    {
        for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
        {
            const size_t lnIndex = static_cast<size_t>(lnSet);
            if (mcHorzUnread[lnIndex])
                qWarning("Apply leaves the camera's horizontal set %d alone: it could not be read", lnSet + 1);
            else
                lbAllSent = SendHorzBinSet(lnSet, mcHorzSets[lnIndex]) == VXRC_OK && lbAllSent;
            lcProgress.SetValue(kBinSetCount + lnSet + 1);
        }
    }
    else
    {
        // Every column sent on its own: as many codes as the camera has columns.
        const tmBinSet lcAllSend(static_cast<size_t>(mnCameraCols), keBinActionSend);
        lbAllSent = SendHorzBinSet(0, lcAllSend) == VXRC_OK && lbAllSent;
        lcProgress.SetValue(kProgressSteps);
    }
    return lbAllSent;
}

bool tcBinSetup::SequenceToSend(tsSequence& arSequence)
{
    // Unused entries stay unused past Count.
    arSequence.Vertical.fill(kBinSequenceUnused);
    arSequence.Horizontal.fill(kBinSequenceUnused);
    arSequence.Count = 0;
    // With the bin sets view off, the sequence is a single step that uses set 0 on both sides.
    if (!mcUi.mpViewBinSets->isChecked())
    {
        arSequence.Vertical[0] = 0;
        arSequence.Horizontal[0] = 0;
        arSequence.Count = 1;
        return true;
    }
    const std::vector<std::uint8_t> lcVIndexes = SequenceColumnIndexes(SequenceCells(kVertColumn));
    std::copy(lcVIndexes.begin(), lcVIndexes.end(), arSequence.Vertical.begin());
    // The step count comes from the vertical column alone; the horizontal column must then match
    // it.
    arSequence.Count = static_cast<unsigned char>(lcVIndexes.size());
    if (!mcUi.mpViewHorizontal->isChecked())
    {
        // With the horizontal view off, each of the Count steps uses horizontal set 0.
        std::fill_n(arSequence.Horizontal.begin(), arSequence.Count, 0);
        return true;
    }
    const std::vector<std::uint8_t> lcHIndexes = SequenceColumnIndexes(SequenceCells(kHorzColumn));
    std::copy(lcHIndexes.begin(), lcHIndexes.end(), arSequence.Horizontal.begin());
    // On a mismatch the horizontal indexes are already copied in. Apply discards the half-built
    // sequence when this returns false.
    if (lcHIndexes.size() == lcVIndexes.size())
        return true;
    tcDialogPrompt::Current().Warning(
        this, tr("ERROR!"),
        tr("You must have the same number of vertical[%1] and horizontal[%2] sequences defined!")
            .arg(lcVIndexes.size())
            .arg(lcHIndexes.size()));
    return false;
}

// During Apply the warning goes through the sending progress box; otherwise it goes through the
// usual prompt.
void tcBinSetup::SendFailed(const char* apCall, int anResult)
{
    const QString lcText = FailedText(apCall, anResult, mnHandle);
    if (mpSending != nullptr)
        mpSending->Warning(tr("ERROR!"), lcText);
    else
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcText);
}

// Each send returns the library's result, or kNoCamera without a handle, and warns on failure.
int tcBinSetup::SendBinningSequence(const tsSequence& acSequence)
{
    if (mnHandle == -1)
        return kNoCamera;
    const int lnResult = VXSetBinningSequence(mnHandle, acSequence.Vertical.data(), acSequence.Horizontal.data(),
                                              acSequence.Count);
    if (lnResult != VXRC_OK)
        SendFailed("VXSetBinningSequence", lnResult);
    return lnResult;
}

int tcBinSetup::SendVertBinSet(int anSet)
{
    if (mnHandle == -1)
        return kNoCamera;
    // Only the codes' start is passed, not their length; the length check in Apply is what ties
    // the count to the sensor rows.
    const int lnResult = VXSetBinParam(mnHandle, mcVertSets[static_cast<size_t>(anSet)].data(), anSet);
    if (lnResult != VXRC_OK)
        SendFailed("VXSetBinParam", lnResult);
    return lnResult;
}

int tcBinSetup::SendHorzBinSet(int anSet, const tmBinSet& acCodes)
{
    if (mnHandle == -1)
        return kNoCamera;
    // As with the vertical sets, the library takes no length here, so acCodes must already hold
    // one code per sensor column.
    const int lnResult = VXSetHorBinParam(mnHandle, acCodes.data(), anSet);
    if (lnResult != VXRC_OK)
        SendFailed("VXSetHorBinParam", lnResult);
    return lnResult;
}
