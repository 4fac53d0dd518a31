// ReportForm.h - the window for a text report (log, reports of plugin widgets, text files). For
// now it shows the text read-only and holds the send button's place; saving, printing, finding
// and the upload come with the full report window.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTextDocument;
class QTextEdit;

class tcReportForm : public QDialog
{
    Q_OBJECT

public:
    explicit tcReportForm(QWidget* apParent = nullptr);

    QString Text() const;
    bool SendButtonShown() const;

public slots:
    void SetText(const QString& arText);
    // Shows the document (not owned) and takes its title as the window title.
    void SetDocument(QTextDocument* apDocument);
    // "<application name>: <text>".
    void SetTitle(const QString& arText);
    void ShowSendButton(bool abShow);

private:
    QTextEdit* mpTextEdit = nullptr;
    QPushButton* mpSendTo = nullptr;
};
