// ReportForm.cpp - the report window's buttons: save as text or PDF, print, find, clear, close,
// and the report upload.
#include "ReportForm.h"

#include "AppGlobal.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FindDialog.h"
#include "ReportUpload.h"
#include "SaveFailure.h"
#include "ui_ReportForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace
{
// The name first offered by the text save dialog, in its default folder.
constexpr char kSaveStartName[] = "report.txt";
constexpr char kPdfDefaultName[] = "report";
constexpr char kPdfSuffix[] = ".pdf";
// A dynamic property of a shown document: the folder its PDF is offered in.
constexpr char kFilePathProperty[] = "file_path";
// Passed to toHtml, which names this charset in the HTML it produces for the upload.
constexpr char kHtmlCharset[] = "utf-8";
} // namespace

tcReportForm::tcReportForm(QWidget* apParent)
    : QDialog(apParent), mpUi(std::make_unique<Ui::tcReportFormClass>())
{
    mpUi->setupUi(this);
    // "Courier New" is not on every system: fall back to a fixed-pitch font, not a proportional one.
    QFont lcFont = mpUi->mpTextEdit->font();
    lcFont.setStyleHint(QFont::TypeWriter);
    mpUi->mpTextEdit->setFont(lcFont);
    // A child of the window, so Qt deletes it with the form.
    mpFindDialog = new tcFindDialog(this);
    // Hidden until ShowSendButton(true) shows it.
    mpUi->mpSendTo->hide();
}

tcReportForm::~tcReportForm()
{
    // Deleting a running upload aborts it without reporting to this half-destroyed window.
    for (tcReportUpload* lpUpload : findChildren<tcReportUpload*>(QString(), Qt::FindDirectChildrenOnly))
        delete lpUpload;
}

QString tcReportForm::Text() const
{
    return mpUi->mpTextEdit->toPlainText();
}

bool tcReportForm::SendButtonShown() const
{
    // isHidden reads the button's own flag, so the answer is right even while the window itself is
    // not shown, when isVisible would be false.
    return !mpUi->mpSendTo->isHidden();
}

void tcReportForm::SetText(const QString& arText)
{
    mpUi->mpTextEdit->setPlainText(arText);
}

void tcReportForm::SetDocument(QTextDocument* apDocument)
{
    // The window title follows the document's title meta information, and a null document leaves
    // the title as it was.
    mpUi->mpTextEdit->setDocument(apDocument);
    if (apDocument) setWindowTitle(apDocument->metaInformation(QTextDocument::DocumentTitle));
}

void tcReportForm::SetTitle(const QString& arText)
{
    // With an application named Viewer and the text Log, the title is "Viewer: Log".
    setWindowTitle(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), arText));
}

void tcReportForm::ShowSendButton(bool abShow)
{
    mpUi->mpSendTo->setVisible(abShow);
}

void tcReportForm::on_mpSaveTo_clicked()
{
    const QString lcName = tcDialogPrompt::Current().SaveFileName(
        this, tr("Save Report"), QString::fromLatin1(kSaveStartName), tr("Text files (*.txt)"));
    // An empty name means the operator cancelled the dialog.
    if (lcName.isEmpty()) return;
    QFile lcFile(lcName);
    const QByteArray lcText = mpUi->mpTextEdit->toPlainText().toUtf8();
    // An open failure, a short write or a failed flush each give the same warning with the file's
    // error text.
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        lcFile.write(lcText) != lcText.size() || !lcFile.flush())
        WarnSaveFailed(this, tr("Save Report"), lcName, lcFile.errorString());
}

void tcReportForm::on_mpSavePDF_clicked()
{
    QTextDocument* lpDocument = mpUi->mpTextEdit->document();
    const QString lcTitle = lpDocument->metaInformation(QTextDocument::DocumentTitle);
    // A title of Scan gives "Scan.pdf", and a document whose file_path is /data gives
    // "/data/Scan.pdf". Without a title the name is "report.pdf".
    QString lcStartName = (lcTitle.isEmpty() ? QString::fromLatin1(kPdfDefaultName) : lcTitle) +
                          QString::fromLatin1(kPdfSuffix);
    const QString lcFolder = lpDocument->property(kFilePathProperty).toString();
    if (!lcFolder.isEmpty()) lcStartName = lcFolder + QLatin1Char('/') + lcStartName;

    const QString lcName = tcDialogPrompt::Current().SaveFileName(this, tr("Save Report as PDF"), lcStartName,
                                                                  tr("PDF files (*.pdf)"));
    if (lcName.isEmpty()) return;
    QPrinter lcPrinter(QPrinter::HighResolution);
    lcPrinter.setOutputFormat(QPrinter::PdfFormat);
    lcPrinter.setOutputFileName(lcName);
    lpDocument->print(&lcPrinter);
    // The printer says nothing itself when it cannot open the file.
    if (lcPrinter.printerState() == QPrinter::Error || !QFileInfo(lcName).isFile())
        WarnSaveFailed(this, tr("Save Report as PDF"), lcName, tr("The PDF file could not be written."));
}

void tcReportForm::on_mpPrint_clicked()
{
    QPrinter lcPrinter(QPrinter::ScreenResolution);
    // The document is printed only when the operator accepts the print prompt.
    if (tcDialogPrompt::Current().AcceptPrint(lcPrinter, this))
        mpUi->mpTextEdit->document()->print(&lcPrinter);
}

void tcReportForm::on_mpSendTo_clicked()
{
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    const QUrl lcUrl(
        lpSettings->value(kReportUploadUrlKey, QString::fromLatin1(kDefaultReportUploadUrl)).toString());
    const QString lcEmailTo =
        lpSettings->value(kReportUploadEmailToKey, QString::fromLatin1(kDefaultReportUploadEmailTo))
            .toString();
    // The address stored by the last send is offered as the starting text, and GetText edits it in
    // place.
    QString lcSender = lpSettings->value(kReportUploadEmailFromKey, QString()).toString();
    // A cancel is the operator saying no: nothing is sent and the stored address stays.
    if (!tcDialogPrompt::Current().GetText(this, QCoreApplication::applicationName(),
                                           tr("Enter your email address (optional):"), lcSender))
        return;
    // Stored even when empty, so an address the operator cleared is not offered again.
    lpSettings->setValue(kReportUploadEmailFromKey, lcSender);

    tsReportUploadFields lsFields;
    lsFields.Title = windowTitle();
    lsFields.EmailTo = lcEmailTo;
    lsFields.SenderEmail = lcSender;
    lsFields.Message = mpUi->mpTextEdit->document()->toHtml(kHtmlCharset);

    // A child of this window, so closing the window aborts it; each Send is an upload of its own.
    auto* lpUpload = new tcReportUpload(this);
    // Connected before Start, so a Done emitted while Start is still running is not lost.
    ConnectChecked(lpUpload, SIGNAL(Done(bool)), this, SLOT(HttpPostDone(bool)));
    lpUpload->Start(lcUrl, ReportUploadBody(lsFields),
                    QUrl::toPercentEncoding(QCoreApplication::applicationName()));
}

void tcReportForm::HttpPostDone(bool abError)
{
    // The sender is null when this slot is called directly rather than through the signal, and the
    // warning then says Unknown.
    auto* lpUpload = qobject_cast<tcReportUpload*>(sender());
    if (abError)
        tcDialogPrompt::Current().Warning(this, tr("Error"),
                                          tr("There was an error sending the data\n%1")
                                              .arg(lpUpload ? lpUpload->ErrorString() : tr("Unknown")));
    // deleteLater, because this runs inside the upload's own Done emission and deleting it now
    // would destroy the object that is emitting.
    if (lpUpload) lpUpload->deleteLater();
}

void tcReportForm::on_mpFind_clicked()
{
    // The search starts from the text currently selected in the report.
    mpFindDialog->StartSearch(mpUi->mpTextEdit, mpUi->mpTextEdit->textCursor().selectedText());
}

void tcReportForm::on_mpClear_clicked()
{
    mpUi->mpTextEdit->clear();
}

void tcReportForm::on_mpDismiss_clicked()
{
    close();
}
