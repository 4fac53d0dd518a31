// ReportUpload.cpp - the report upload's form body and its post through QNetworkAccessManager.
#include "ReportUpload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace
{
constexpr int kDefaultHttpPort = 80;
constexpr int kDefaultHttpsPort = 443;
constexpr int kFirstHttpErrorStatus = 400;
constexpr char kFormContentType[] = "application/x-www-form-urlencoded";
constexpr char kUserAgentHeader[] = "User-Agent";
// The fixed fields go as they stand.
constexpr char kSenderField[] = "&sender=PRAVIXViewer";
constexpr char kContentTypeField[] = "&content_type=text/html";
} // namespace

QByteArray ReportUploadBody(const tsReportUploadFields& arFields)
{
    // Everything but letters, digits and "-._~" is encoded, byte by byte of the UTF-8 form, so a
    // value holding "&" or "=" stays one field.
    QByteArray lcBody("title=");
    lcBody += QUrl::toPercentEncoding(arFields.Title);
    lcBody += "&emails=";
    lcBody += QUrl::toPercentEncoding(arFields.EmailTo);
    lcBody += kSenderField;
    lcBody += kContentTypeField;
    lcBody += "&sender_email=";
    lcBody += QUrl::toPercentEncoding(arFields.SenderEmail);
    lcBody += "&message=";
    lcBody += QUrl::toPercentEncoding(arFields.Message);
    lcBody += '\n';
    return lcBody;
}

tcReportUpload::tcReportUpload(QObject* apParent) : QObject(apParent)
{
    mpManager = new QNetworkAccessManager(this);
    mpTimer = new QTimer(this);
    mpTimer->setSingleShot(true);
    connect(mpTimer, &QTimer::timeout, this, &tcReportUpload::OnTimeout);
}

tcReportUpload::~tcReportUpload()
{
    // Whoever deleted the upload no longer wants its end: abort without reporting it.
    if (!mpReply) return;
    QNetworkReply* lpReply = mpReply;
    mpReply = nullptr;
    lpReply->disconnect(this);
    lpReply->abort();
    delete lpReply;
}

void tcReportUpload::Start(const QUrl& arUrl, const QByteArray& arBody, const QByteArray& arUserAgent)
{
    if (mpReply) return; // one request per upload object

    // HTTP to the URL's host and port at its path: no query, fragment or user information. An
    // https URL stays https: a report the operator meant to send encrypted never goes in the clear.
    // The Host header follows from this URL.
    QUrl lcTarget = arUrl.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    const bool lbSecure = arUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    lcTarget.setScheme(lbSecure ? QStringLiteral("https") : QStringLiteral("http"));
    lcTarget.setPort(arUrl.port(lbSecure ? kDefaultHttpsPort : kDefaultHttpPort));

    QNetworkRequest lcRequest(lcTarget);
    lcRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kFormContentType));
    lcRequest.setRawHeader(kUserAgentHeader, arUserAgent);

    mbTimedOut = false;
    mcErrorString.clear();
    mpReply = mpManager->post(lcRequest, arBody);
    connect(mpReply, &QNetworkReply::finished, this, &tcReportUpload::OnFinished);
    mpTimer->start(mnTimeoutMs);
}

void tcReportUpload::OnTimeout()
{
    if (!mpReply) return;
    mbTimedOut = true;
    mpReply->abort(); // finishes the reply, which reports the failure
}

void tcReportUpload::OnFinished()
{
    QNetworkReply* lpReply = mpReply;
    if (!lpReply) return;
    mpReply = nullptr;
    mpTimer->stop();

    const int lnStatus = lpReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool lbError = true;
    if (mbTimedOut)
        mcErrorString = tr("The server did not answer within %1 ms").arg(mnTimeoutMs);
    else if (lpReply->error() != QNetworkReply::NoError)
        mcErrorString = lpReply->errorString();
    else if (lnStatus >= kFirstHttpErrorStatus)
        mcErrorString = tr("The server answered with HTTP status %1").arg(lnStatus);
    else
        lbError = false;
    lpReply->deleteLater();

    // Last: a receiver may delete this upload.
    emit Done(lbError);
}
