// BinSetupFiles.cpp - the binning set-up dialog's bin files, its pictures and their background, and
// the question whether to save before closing.
#include "BinSetup.h"

#include "BinFile.h"
#include "BinPictures.h"
#include "BoundedFile.h"
#include "BusyCursor.h"
#include "DialogPrompt.h"
#include "ImageFileRead.h"
#include "IntCamImage.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtDebug>

namespace
{
const char* const kBinFileFilter = QT_TRANSLATE_NOOP("tcBinSetup", "ini Files (*.ini)");
const char* const kImageFilter = QT_TRANSLATE_NOOP("tcBinSetup", "Images (*.pvi *.csv *.png *.tif *.jpg)");

// Gives one text per table row, in row order. A cell without an item reads as NA, so the list
// always has rowCount entries.
QStringList ColumnTexts(const QTableWidget* apTable, int anColumn)
{
    QStringList lcTexts;
    for (int lnRow = 0; lnRow < apTable->rowCount(); ++lnRow)
    {
        const QTableWidgetItem* lpItem = apTable->item(lnRow, anColumn);
        lcTexts << (lpItem != nullptr ? lpItem->text() : QStringLiteral("NA"));
    }
    return lcTexts;
}

// Writes only as many rows as both the table and acTexts have. Surplus texts are dropped, rows
// past the list keep their old text, and a cell without an item gets a new one.
void SetColumnTexts(QTableWidget* apTable, int anColumn, const QStringList& acTexts)
{
    for (int lnRow = 0; lnRow < std::min(apTable->rowCount(), acTexts.size()); ++lnRow)
    {
        QTableWidgetItem* lpItem = apTable->item(lnRow, anColumn);
        if (lpItem == nullptr)
            apTable->setItem(lnRow, anColumn, new QTableWidgetItem(acTexts[lnRow]));
        else
            lpItem->setText(acTexts[lnRow]);
    }
}

// The picture in acBytes, read by the toolkit; false with arCause saying why. Its size is taken from
// its header first: a small file can claim a picture far larger than memory.
bool ReadPicture(const QByteArray& acBytes, QImage& arPicture, QString& arCause)
{
    if (acBytes.isEmpty())
    {
        arCause = QCoreApplication::translate("tcBinSetup", "the file is empty");
        return false;
    }
    QBuffer lcBuffer;
    lcBuffer.setData(acBytes);
    lcBuffer.open(QIODevice::ReadOnly);
    QImageReader lcReader(&lcBuffer);
    // QImageReader::size reads only the header. The product is taken in 64 bits because 70000 by
    // 70000 is 4.9e9, past the range of int. A format that cannot tell its size gives -1 by -1, a
    // product of 1, so the full read decides.
    const QSize lcSize = lcReader.size();
    if (qint64(lcSize.width()) * lcSize.height() > kLargestSummaryPicturePixels)
    {
        arCause = QCoreApplication::translate("tcBinSetup",
                                              "it is a picture of %1 by %2 pixels, more than %3 pixels")
                      .arg(lcSize.width())
                      .arg(lcSize.height())
                      .arg(kLargestSummaryPicturePixels);
        return false;
    }
    QImage lcPicture = lcReader.read();
    if (lcPicture.isNull())
    {
        arCause = QCoreApplication::translate("tcBinSetup", "its contents are damaged or not a picture (%1)")
                      .arg(lcReader.errorString());
        return false;
    }
    arPicture = lcPicture;
    return true;
}

// Any text that is not a whole number, an empty field included, counts as 0.
int NumberIn(const QLineEdit* apEdit)
{
    bool lbOk = false;
    const int lnValue = apEdit->text().toInt(&lbOk);
    return lbOk ? lnValue : 0;
}
} // namespace

// The last file saved or loaded, or else a default path for the camera named in the combo.
QString tcBinSetup::BinFileStartPath() const
{
    return mcBinFilePath.isEmpty() ? DefaultBinFilePath(mcUi.mpCameraCombo->currentText()) : mcBinFilePath;
}

// Camera fields are filled only when there is a camera; otherwise HasCamera is false and the rest
// keep their defaults. Both sequence columns are saved as texts, NA included. The path and the
// modified mark change only after a successful save, which MaybeSave relies on.
void tcBinSetup::onSaveBtn()
{
    QString lcPath = tcDialogPrompt::Current().SaveFileName(this, tr("Save bin settings to file"),
                                                            BinFileStartPath(), tr(kBinFileFilter));
    if (lcPath.isEmpty())
        return;
    // Applied after the prompt, so the file written and the path remembered are both the suffixed
    // one.
    lcPath = WithIniSuffix(lcPath);
    tsBinFileSetup lsSetup;
    lsSetup.HasCamera = mpCamera != nullptr;
    if (mpCamera != nullptr)
    {
        lsSetup.Manufacturer = mpCamera->manufacturer;
        lsSetup.Model = mpCamera->model;
        lsSetup.Rows = mpCamera->rows;
        lsSetup.Cols = mpCamera->cols;
    }
    lsSetup.Vertical = mcVertSets;
    lsSetup.Horizontal = mcHorzSets;
    lsSetup.SequenceV = ColumnTexts(mcUi.mpBinSeqTable, kVertColumn);
    lsSetup.SequenceH = ColumnTexts(mcUi.mpBinSeqTable, kHorzColumn);
    QString lcError;
    if (!SaveBinFile(lcPath, lsSetup, lcError))
    {
        // The modified mark stays, so closing still asks.
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcError);
        return;
    }
    mcBinFilePath = lcPath;
    setWindowModified(false);
}

void tcBinSetup::onLoadBtn()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(
        this, tr("Load bin settings from file"), BinFileStartPath(), tr(kBinFileFilter));
    if (lcPath.isEmpty())
        return;
    LoadBinFile(WithIniSuffix(lcPath));
}

// The connected camera's rows come first. Otherwise the dialog's own row count is used, and -1
// when that is 0 or less.
int tcBinSetup::ExpectedVertLength() const
{
    if (mpCamera != nullptr)
        return mpCamera->rows;
    return mnCameraRows > 0 ? mnCameraRows : -1;
}

int tcBinSetup::ExpectedHorzLength() const
{
    if (mpCamera != nullptr)
        return mpCamera->cols;
    return mnCameraCols > 0 ? mnCameraCols : -1;
}

// A failed read changes nothing but shows the error. On success, only the first VerticalCount and
// HorizontalCount sets are replaced and marked read; any later sets keep what they held. The
// sequence counts as the operator's only when the file gave a column.
void tcBinSetup::LoadBinFile(const QString& acPath)
{
    tsBinFileExpect lsExpect;
    lsExpect.HasDescriptor = mpCamera != nullptr;
    if (mpCamera != nullptr)
    {
        lsExpect.DescriptorRows = mpCamera->rows;
        lsExpect.DescriptorCols = mpCamera->cols;
    }
    lsExpect.VertLength = ExpectedVertLength();
    lsExpect.HorzLength = ExpectedHorzLength();
    tsBinFileSetup lsSetup;
    QString lcError;
    if (!::LoadBinFile(acPath, lsExpect, lsSetup, lcError))
    {
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcError);
        return;
    }
    for (int lnSet = 0; lnSet < lsSetup.VerticalCount; ++lnSet)
    {
        mcVertSets[static_cast<size_t>(lnSet)] = lsSetup.Vertical[static_cast<size_t>(lnSet)];
        mcVertUnread[static_cast<size_t>(lnSet)] = false;
    }
    for (int lnSet = 0; lnSet < lsSetup.HorizontalCount; ++lnSet)
    {
        mcHorzSets[static_cast<size_t>(lnSet)] = lsSetup.Horizontal[static_cast<size_t>(lnSet)];
        mcHorzUnread[static_cast<size_t>(lnSet)] = false;
    }
    SetColumnTexts(mcUi.mpBinSeqTable, kVertColumn, lsSetup.SequenceV);
    SetColumnTexts(mcUi.mpBinSeqTable, kHorzColumn, lsSetup.SequenceH);
    if (!lsSetup.SequenceV.isEmpty() || !lsSetup.SequenceH.isEmpty())
        mbSequenceUnread = false;
    UpdateVertBinList(-1);
    RebuildVertAreaList(mnVertSet);
    UpdateHorzBinList(-1);
    RebuildHorzAreaList(mnHorzSet);
    mcBinFilePath = acPath;
    setWindowModified(false);
    // The [*] placeholder lets the title show the modified mark set through setWindowModified.
    setWindowTitle(tr("Binning Setup - %1 [*]").arg(acPath));
}

// True means closing may go on. After a save, the answer is read from the modified mark: a
// cancelled file prompt or a failed save leaves it set, and the result is false, as it is for
// Cancel.
bool tcBinSetup::MaybeSave()
{
    if (!isWindowModified())
        return true;
    switch (tcDialogPrompt::Current().SaveChanges(
        this, QCoreApplication::applicationName(),
        tr("The bin file has been modified.\nDo you want to save your changes?")))
    {
    case tcDialogPrompt::eSaveChoice:
        onSaveBtn();
        return !isWindowModified();
    case tcDialogPrompt::eDiscardChoice:
        return true;
    case tcDialogPrompt::eCancelChoice:
        break;
    }
    return false;
}

// Pictures -------------------------------------------------------------------------------------

void tcBinSetup::DrawVerticalImage()
{
    // Without a picture the label is cleared. Otherwise the current set's codes are drawn by
    // DrawVerticalBinImage, given the palette's window brush, and the label shows the result.
    if (mcVertImage.isNull())
    {
        mcUi.mpVerticalImage->clear();
        return;
    }
    DrawVerticalBinImage(mcVertImage, mcVertSets[static_cast<size_t>(mnVertSet)], palette().window());
    mcUi.mpVerticalImage->setPixmap(QPixmap::fromImage(mcVertImage));
}

void tcBinSetup::DrawHorizontalImage()
{
    if (mcHorzImage.isNull())
    {
        mcUi.mpHorzBinImage->clear();
        return;
    }
    DrawHorizontalBinImage(mcHorzImage, mcHorzSets[static_cast<size_t>(mnHorzSet)], palette().window());
    mcUi.mpHorzBinImage->setPixmap(QPixmap::fromImage(mcHorzImage));
}

void tcBinSetup::DrawSummaryImage()
{
    if (mcSummaryImage.isNull())
    {
        mcUi.mpSummaryImage->clear();
        return;
    }
    // The masks are read from the text fields, and a blank field or one that is not a number
    // counts as 0.
    DrawSummaryBinImage(mcSummaryImage, mcBackground, NumberIn(mcUi.mpTopMask), NumberIn(mcUi.mpBtmMask),
                        mcVertSets[static_cast<size_t>(mnVertSet)], mcHorzSets[static_cast<size_t>(mnHorzSet)],
                        mcUi.mpViewHorizontal->isChecked());
    mcUi.mpSummaryImage->setPixmap(QPixmap::fromImage(mcSummaryImage));
}

// Only area images are taken; any other type leaves the background as it was.
void tcBinSetup::SetSummaryBackground(const tcIntCamImage& acImage)
{
    if (acImage.ImageType != VX_IMAGE_TYPE_AREA)
        return;
    mcBackground = acImage.ToImage();
    DrawSummaryImage();
}

// Returns an empty string for an empty path or a successful load, and otherwise a sentence for the
// operator. The cause is also written to the debug log. Only pictures read by the toolkit update
// mcSummaryImagePath.
QString tcBinSetup::LoadSummaryBackground(const QString& acPath)
{
    if (acPath.isEmpty())
        return QString();
    QString lcCause;
    {
        // A whole camera frame takes a while to read and draw under the regions.
        const tcBusyCursor lcBusy;
        // Every kind through one bounded read: a FIFO or an endless file is refused at once.
        if (acPath.endsWith(QLatin1String(".pvi")) || acPath.endsWith(QLatin1String(".csv")))
        {
            tcIntCamImage lcImage;
            if (ReadImageFile(acPath, lcImage, lcCause))
                mcBackground = lcImage.ToImage();
        }
        else
        {
            // The byte limit applies before any decoding, and ReadPicture then checks the
            // picture's claimed size.
            const tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestSummaryPictureBytes);
            QImage lcPicture;
            if (!lsRead.Ok())
                lcCause = lsRead.Cause;
            else if (ReadPicture(lsRead.Bytes, lcPicture, lcCause))
            {
                mcBackground = lcPicture;
                mcSummaryImagePath = acPath;
            }
        }
        if (!lcCause.isEmpty())
            qWarning("Cannot read %s as a summary background: %s", qPrintable(acPath), qPrintable(lcCause));
        DrawSummaryImage();
    }
    return lcCause.isEmpty() ? QString()
                             : tr("The file %1 cannot be the summary's background: %2.")
                                   .arg(QDir::toNativeSeparators(acPath), lcCause);
}

void tcBinSetup::on_mpLoadBgImage_clicked()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Choose an image"), mcSummaryImagePath,
                                                                  tr(kImageFilter));
    if (lcPath.isEmpty())
        return;
    // The operator chose it: a refusal says why (the busy cursor is gone by then).
    const QString lcRefusal = LoadSummaryBackground(lcPath);
    if (!lcRefusal.isEmpty())
        tcDialogPrompt::Current().Warning(this, tr("ERROR!"), lcRefusal);
}

// Drops both the picture and its path, then redraws the summary.
void tcBinSetup::on_mpClearSummary_clicked()
{
    mcSummaryImagePath.clear();
    mcBackground = QImage();
    DrawSummaryImage();
}
