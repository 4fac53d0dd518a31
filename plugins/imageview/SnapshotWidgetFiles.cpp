// SnapshotWidgetFiles.cpp - the image window's files and report: saving the current image as a
// binary, CSV or TIFF image file, opening such files and plain numeric CSV files, and the pixel
// values as a text report.
#include "SnapshotWidget.h"

#include "BusyCursor.h"
#include "DialogPrompt.h"
#include "DoubleCamImage.h"
#include "FileReplace.h"
#include "ImageData.h"
#include "ImageFileKind.h"
#include "ImageFileRead.h"
#include "ImagePlot.h"
#include "ImageZoomer.h"
#include "PlainCsvReader.h"
#include "SaveFailure.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cerrno>

namespace
{
const char* const kSaveFilter = "Binary Files (*.pvi);;CSV Files (*.csv);;TIFF Images (*.tif *.tiff)";
// The report's values: six significant digits, the shorter of fixed and exponent notation.
constexpr int kReportDigits = 6;

// Reads the file into arImage through the one bounded read; false (arImage untouched, arCause
// saying why) when it is no image file the window reads. A plain numeric CSV also leaves its values
// as read in arPlain (else arPlain is left empty): the record holds them rounded to integers, the
// raster takes them as they are.
bool ReadWindowImageFile(const QString& acPath, tcIntCamImage& arImage, tsPlainCsv& arPlain, QString& arCause)
{
    QByteArray lcBytes;
    if (ReadImageFile(acPath, arImage, arCause, &lcBytes)) return true;
    if (ImageFileKindOf(acPath) != eImageFileCsv || lcBytes.isEmpty()) return false;
    // Not a CSV image file: a plain numeric one, from the same bytes.
    QBuffer lcBuffer(&lcBytes);
    if (!lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text) || !ReadPlainCsv(lcBuffer, arPlain)) return false;
    arImage = PlainCsvImage(arPlain);
    return true;
}
} // namespace

QStringList tcSnapshotWidget::GetSaveNames() const
{
    return QStringList{QString::fromLatin1(kSaveName)};
}

bool tcSnapshotWidget::SaveItem(const QString& acName)
{
    if (acName != QLatin1String(kSaveName)) return false;
    const QString lcPath = tcDialogPrompt::Current().SaveFileName(
        this, tr("Save %1").arg(acName), mcLastSaveDir, QString::fromLatin1(kSaveFilter));
    if (lcPath.isEmpty()) return false;
    mcLastSaveDir = QFileInfo(lcPath).absolutePath();

    // The writer is picked by the name's extension: one that names no image kind writes nothing.
    // Written beside the file and renamed over it once whole: a FIFO or device is refused, a full
    // disk leaves the old file.
    const QString lcTitle = tr("Save %1").arg(acName);
    const teImageFileKind leKind = ImageFileKindOf(lcPath);
    if (leKind == eImageFileUnknown)
    {
        WarnSaveFailed(this, lcTitle, lcPath,
                       tr("The name's extension names no image file kind (.pvi, .csv, .tif or .tiff)."));
        return false;
    }
    tcFileReplacement lcSave(lcPath);
    bool lbSaved = lcSave.Begin();
    if (lbSaved && leKind == eImageFileTiff)
    {
        int lnErrno = 0;
        lbSaved = mcImage.WriteTiffFile(lcSave.NewPath(), lnErrno);
        if (!lbSaved) lcSave.Fail(lnErrno);
    }
    else if (lbSaved)
    {
        QBuffer lcBuffer;
        lcBuffer.open(QIODevice::WriteOnly);
        lbSaved = (leKind == eImageFileBinary ? mcImage.WriteBinary(&lcBuffer) : mcImage.WriteCsv(&lcBuffer)) &&
                  lcSave.Write(lcBuffer.data());
    }
    if (lbSaved && lcSave.Commit()) return true;
    WarnSaveFailed(this, lcTitle, lcPath, lcSave.Error());
    return false;
}

QStringList tcSnapshotWidget::GetLoadFilters() const
{
    return QStringList{tr("PVI Files (*.pvi)"), tr("CSV Files (*.csv)"),
                       tr("TIFF Image Files (*.tif *.tiff)")};
}

bool tcSnapshotWidget::OpenFile(const QString& acPath)
{
    // Readers fill a temporary: a failed open leaves image, raster and display as they were.
    tcIntCamImage lcRead;
    tsPlainCsv lsPlain;
    QString lcCause;
    if (!ReadWindowImageFile(acPath, lcRead, lsPlain, lcCause))
    {
        SetOpenFileProblem(lcCause);
        return false;
    }
    mcImage = lcRead;

    mpImageItem->detach();
    // A plain numeric CSV always has a column count; the other readers leave it 0.
    const bool lbPlain = lsPlain.Cols > 0;
    mpRaster->SetImage(lbPlain ? tcDoubleCamImage(lsPlain.Values, lsPlain.Cols, lsPlain.Rows)
                               : tcDoubleCamImage(mcImage));
    SetAxisBoxesToImage();
    mcShownFrame = tsImageFrame::Of(mcImage);
    mbFrameShown = true;
    updateColorMap();
    ShowCurrentImage();
    mpInfoLabel->setText(mcImage.Description());
    return true;
}

void tcSnapshotWidget::GenDataReport()
{
    // A large image takes a while to turn into text, and the report window a while to fill.
    const tcBusyCursor lcBusy;
    QString lcText;
    const int lnRows = mpRaster->Rows();
    const int lnCols = mpRaster->Cols();
    for (int r = 0; r < lnRows; ++r)
    {
        const int64_t lnRow = int64_t(mcImage.StartRow) + r;
        lcText += QString::number(lnRow);
        for (int c = 0; c < lnCols; ++c)
        {
            const int64_t lnCol = int64_t(mcImage.StartCol) + c;
            lcText += QLatin1Char(',');
            lcText += QString::number(mpRaster->value(double(lnCol), double(lnRow)), 'g', kReportDigits);
        }
        lcText += QLatin1Char('\n');
    }
    emit ShowReport(lcText, tr("Plot Data"));
}
