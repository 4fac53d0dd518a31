// ReportForm.h - the window for a text report (the log, system information, reports of plugin
// widgets, the known cameras, text files): shows the text read-only and saves it as text or PDF,
// prints it, searches it, and, when the opener asks, uploads it to the report server.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QTextDocument;
class tcFindDialog;

namespace Ui
{
class tcReportFormClass;
}

// Upload settings, at the top level of the application settings.
inline constexpr char kReportUploadUrlKey[] = "KorvoCCD Upload URL";
inline constexpr char kReportUploadEmailToKey[] = "KorvoCCD Upload emailTo";
inline constexpr char kReportUploadEmailFromKey[] = "KorvoCCD Upload emailFrom";
// Where reports go until the URL is set: a host under the reserved ".invalid" name, which never
// resolves, so no report leaves the computer before the operator names the server.
inline constexpr char kDefaultReportUploadUrl[] = "http://reports.korvo.invalid:5001/send_data.php";
inline constexpr char kDefaultReportUploadEmailTo[] = "korvoccd";

class tcReportForm : public QDialog
{
    Q_OBJECT

public:
    explicit tcReportForm(QWidget* apParent = nullptr);
    // Aborts uploads that are still running.
    ~tcReportForm() override;

    QString Text() const;
    bool SendButtonShown() const;

public slots:
    void SetText(const QString& arText);
    // Shows the document (not owned) and takes its title as the window title.
    void SetDocument(QTextDocument* apDocument);
    // "<application name>: <text>".
    void SetTitle(const QString& arText);
    void ShowSendButton(bool abShow);
    // The end of an upload started by Send: a failure is shown in a warning box.
    void HttpPostDone(bool abError);

    void on_mpSaveTo_clicked();
    void on_mpSavePDF_clicked();
    void on_mpPrint_clicked();
    void on_mpSendTo_clicked();
    void on_mpFind_clicked();
    void on_mpClear_clicked();
    void on_mpDismiss_clicked();

private:
    std::unique_ptr<Ui::tcReportFormClass> mpUi;
    tcFindDialog* mpFindDialog = nullptr; // child of this window
};
