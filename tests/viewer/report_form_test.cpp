// The report window's form and buttons: save as text, save as PDF with its start name, print
// through the dialog prompt, find, clear, close; titles and the send button.
#include "AppGlobal.h"
#include "DialogPrompt.h"
#include "FindDialog.h"
#include "ReportForm.h"
#include "Startup.h"

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
constexpr char kPdfMagic[] = "%PDF";

// Answers the save dialogs with a fixed name (empty: cancelled) and records what it was offered.
class tcAnsweredReportForm : public tcReportForm
{
public:
    QString mAnswer;
    QStringList mcAsked; // caption | start name | filter

protected:
    QString ChooseSaveFileName(const QString& acCaption, const QString& acStartName,
                               const QString& acFilter) override
    {
        mcAsked << QStringList{acCaption, acStartName, acFilter}.join(QLatin1Char('|'));
        return mAnswer;
    }
    bool AskSenderEmail(QString&) override { return false; }
    void ShowUploadWarning(const QString&) override {}
};

// Accepts or declines the print dialog; an accepted printer writes a PDF file instead of paper.
class tcPrintPrompt : public tcDialogPrompt
{
public:
    bool mbAccept = false;
    QString mcFile;
    int mnAsked = 0;
    QWidget* mpParent = nullptr;

    bool AcceptPrint(QPrinter& arPrinter, QWidget* apParent) override
    {
        ++mnAsked;
        mpParent = apParent;
        arPrinter.setOutputFormat(QPrinter::PdfFormat);
        arPrinter.setOutputFileName(mcFile);
        return mbAccept;
    }
};

QByteArray ReadAll(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

QPushButton* Button(const QWidget& arForm, const char* acName)
{
    return arForm.findChild<QPushButton*>(QString::fromLatin1(acName));
}

QTextEdit* TextEdit(const QWidget& arForm)
{
    return arForm.findChild<QTextEdit*>(QStringLiteral("mpTextEdit"));
}
} // namespace

class tcReportFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        QVERIFY(mTemp.isValid());
    }

    void cleanup() { tcDialogPrompt::Install(nullptr); }

    // The buttons left to right, the send button hidden until asked for, the window's titles.
    void FormAndTitles()
    {
        tcReportForm lcForm;
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Quill Report"));
        QCOMPARE(lcForm.size(), QSize(850, 640));
        QVERIFY(TextEdit(lcForm)->isReadOnly());
        QVERIFY(lcForm.findChild<tcFindDialog*>());

        auto* lpRow = lcForm.findChild<QHBoxLayout*>(QStringLiteral("hboxLayout"));
        QVERIFY(lpRow);
        QStringList lcTexts;
        for (int lnItem = 0; lnItem < lpRow->count(); ++lnItem)
            if (auto* lpButton = qobject_cast<QPushButton*>(lpRow->itemAt(lnItem)->widget()))
                lcTexts << lpButton->text();
        QCOMPARE(lcTexts, (QStringList{"Save As...", "Save PDF...", "Print...", "Send...", "Find...", "Clear",
                                       "Close"}));

        lcForm.show();
        QVERIFY(!lcForm.SendButtonShown());
        QVERIFY(!Button(lcForm, "mpSendTo")->isVisible());
        lcForm.ShowSendButton(true);
        QVERIFY(Button(lcForm, "mpSendTo")->isVisible());
        lcForm.ShowSendButton(false);
        QVERIFY(!lcForm.SendButtonShown());

        lcForm.SetTitle(QStringLiteral("Camera Log"));
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Korvo Viewer: Camera Log"));
        QTextDocument lcDocument;
        lcDocument.setPlainText(QStringLiteral("rows 12")); // clears the title
        lcDocument.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Stats"));
        lcForm.SetDocument(&lcDocument);
        QCOMPARE(lcForm.windowTitle(), QStringLiteral("Stats"));
        QCOMPARE(lcForm.Text(), QStringLiteral("rows 12"));
        lcForm.SetDocument(nullptr); // the document goes before the window
    }

    // The plain text replaces the file's contents; a cancelled dialog or a file that cannot be
    // opened writes nothing.
    void SaveAsWritesThePlainText()
    {
        const QString lcPath = mTemp.filePath(QStringLiteral("saved.txt"));
        {
            QFile lcOld(lcPath);
            QVERIFY(lcOld.open(QIODevice::WriteOnly));
            lcOld.write("old contents that are longer than the report\n");
        }
        tcAnsweredReportForm lcForm;
        lcForm.SetText(QStringLiteral("line one\nzwei Grüße\n"));

        lcForm.mAnswer.clear();
        Button(lcForm, "mpSaveTo")->click();
        QCOMPARE(lcForm.mcAsked, QStringList{QStringLiteral("Save Report|report.txt|Text files (*.txt)")});
        QVERIFY(ReadAll(lcPath).startsWith("old contents"));

        lcForm.mAnswer = lcPath;
        Button(lcForm, "mpSaveTo")->click();
        QCOMPARE(ReadAll(lcPath), QStringLiteral("line one\nzwei Grüße\n").toUtf8());

        lcForm.mAnswer = mTemp.filePath(QStringLiteral("no/such/folder/saved.txt"));
        Button(lcForm, "mpSaveTo")->click();
        QVERIFY(!QFile::exists(lcForm.mAnswer));
    }

    // The start name comes from the document's title and its "file_path" property; a chosen
    // name receives a PDF, a cancel writes nothing.
    void SavePdfOffersTheTitleAsName()
    {
        const struct
        {
            const char* Title;
            const char* Folder;
            const char* StartName;
        } kCases[] = {
            {"", "", "report.pdf"},
            {"Stats", "", "Stats.pdf"},
            {"Stats", "/data/run 7", "/data/run 7/Stats.pdf"},
        };
        for (const auto& lrCase : kCases)
        {
            tcAnsweredReportForm lcForm;
            lcForm.SetText(QStringLiteral("some text"));
            QTextDocument* lpDocument = TextEdit(lcForm)->document();
            lpDocument->setMetaInformation(QTextDocument::DocumentTitle, QString::fromUtf8(lrCase.Title));
            if (*lrCase.Folder) lpDocument->setProperty("file_path", QString::fromUtf8(lrCase.Folder));
            Button(lcForm, "mpSavePDF")->click();
            QCOMPARE(
                lcForm.mcAsked,
                QStringList{QStringLiteral("Save Report as PDF|%1|PDF files (*.pdf)").arg(lrCase.StartName)});
        }

        tcAnsweredReportForm lcForm;
        lcForm.SetText(QStringLiteral("some text"));
        lcForm.mAnswer = mTemp.filePath(QStringLiteral("report.pdf"));
        Button(lcForm, "mpSavePDF")->click();
        QVERIFY(ReadAll(lcForm.mAnswer).startsWith(kPdfMagic));
    }

    // The print dialog, parented to the window, decides whether the document is printed.
    void PrintFollowsThePrintDialog()
    {
        for (const bool lbAccept : {false, true})
        {
            tcPrintPrompt lcPrompt;
            lcPrompt.mbAccept = lbAccept;
            lcPrompt.mcFile = mTemp.filePath(QStringLiteral("printed-%1.pdf").arg(lbAccept));
            tcDialogPrompt::Install(&lcPrompt);
            tcReportForm lcForm;
            lcForm.SetText(QStringLiteral("to paper"));
            Button(lcForm, "mpPrint")->click();
            tcDialogPrompt::Install(nullptr);
            QCOMPARE(lcPrompt.mnAsked, 1);
            QCOMPARE(lcPrompt.mpParent, &lcForm);
            QCOMPARE(ReadAll(lcPrompt.mcFile).startsWith(kPdfMagic), lbAccept);
        }
    }

    // Find hands the selected text to the find dialog, which then searches this window's text.
    void FindSearchesTheReport()
    {
        tcReportForm lcForm;
        lcForm.SetText(QStringLiteral("alpha beta\ngamma beta"));
        QTextCursor lcCursor = TextEdit(lcForm)->textCursor();
        lcCursor.setPosition(6);
        lcCursor.setPosition(10, QTextCursor::KeepAnchor);
        TextEdit(lcForm)->setTextCursor(lcCursor);

        Button(lcForm, "mpFind")->click();
        auto* lpFind = lcForm.findChild<tcFindDialog*>();
        QVERIFY(lpFind->isVisible());
        QCOMPARE(lpFind->findChild<QLineEdit*>()->text(), QStringLiteral("beta"));
        lpFind->FindNext();
        QCOMPARE(TextEdit(lcForm)->textCursor().selectionStart(), 17);
    }

    void ClearAndClose()
    {
        QPointer<tcReportForm> lpForm = new tcReportForm;
        lpForm->setAttribute(Qt::WA_DeleteOnClose);
        lpForm->SetText(QStringLiteral("gone soon"));
        lpForm->show();
        Button(*lpForm, "mpClear")->click();
        QCOMPARE(lpForm->Text(), QString());
        Button(*lpForm, "mpDismiss")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(lpForm.isNull());
    }

private:
    QTemporaryDir mTemp;
};

QTEST_MAIN(tcReportFormTest)
#include "report_form_test.moc"
