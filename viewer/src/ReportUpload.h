// ReportUpload.h - one report upload: the form body a report window sends, and its HTTP post to
// the upload server. The end is reported once, as Done(error); an upload deleted while it runs is
// aborted and reports nothing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;

// The values of the form's fields that vary; the others are fixed.
struct tsReportUploadFields
{
    QString Title;
    QString EmailTo;
    QString SenderEmail;
    QString Message; // the report as HTML
};

// "title=...&emails=...&sender=PRAVIXViewer&content_type=text/html&sender_email=...&message=..."
// and a line feed, in UTF-8; the varying values are percent-encoded.
QByteArray ReportUploadBody(const tsReportUploadFields& arFields);

// A server that has not answered by then has failed.
constexpr int kReportUploadTimeoutMs = 30000;

class tcReportUpload : public QObject
{
    Q_OBJECT

public:
    explicit tcReportUpload(QObject* apParent = nullptr);
    ~tcReportUpload() override;

    void SetTimeoutMs(int anTimeoutMs) { mnTimeoutMs = anTimeoutMs; }

    // Posts the body over HTTP to the URL's host and port (80 when it names none) at its path;
    // the URL's query is not sent. The user agent is sent as given.
    void Start(const QUrl& arUrl, const QByteArray& arBody, const QByteArray& arUserAgent);
    bool IsRunning() const { return mpReply != nullptr; }
    // Why the upload failed; empty after a success.
    QString ErrorString() const { return mcErrorString; }

signals:
    // A failure is a network error, an HTTP error status (400 and up) or no answer in time.
    void Done(bool abError);

private slots:
    void OnFinished();
    void OnTimeout();

private:
    QNetworkAccessManager* mpManager = nullptr;
    QNetworkReply* mpReply = nullptr;
    QTimer* mpTimer = nullptr;
    int mnTimeoutMs = kReportUploadTimeoutMs;
    bool mbTimedOut = false;
    QString mcErrorString;
};
