// The report upload against an HTTP server on loopback written here: the request line, headers and
// form body a report window posts; the e-mail prompt and its stored address; failures (refused
// connection, error status, no answer) and their warning; uploads aborted with their window.
#include "AppGlobal.h"
#include "EventWait.h"
#include "ReportForm.h"
#include "ReportUpload.h"
#include "ScriptedPrompt.h"
#include "Startup.h"

#include <QtTest>

#include <QApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace
{
constexpr int kShortTimeoutMs = 300; // the upload's limit where the server stays silent
constexpr char kWarningStart[] = "There was an error sending the data\n";
constexpr char kHeaderEnd[] = "\r\n\r\n";

enum class teAnswer
{
    Ok,
    ServerError,
    Silent,
};

struct tsHttpRequest
{
    QByteArray Line;                      // "POST /path HTTP/1.1"
    QMap<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
};

// A minimal HTTP/1.1 server: reads one request per connection (headers and a Content-Length
// body), records it and answers as told.
class tcLoopbackHttpServer : public QObject
{
public:
    explicit tcLoopbackHttpServer(teAnswer aeAnswer) : meAnswer(aeAnswer)
    {
        mcServer.listen(QHostAddress::LocalHost, 0);
        connect(&mcServer, &QTcpServer::newConnection, this, &tcLoopbackHttpServer::Accept);
    }

    quint16 Port() const { return mcServer.serverPort(); }
    QString Url(const QString& acPathAndQuery) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(acPathAndQuery);
    }

    QList<tsHttpRequest> Requests;
    int Disconnects = 0;

private:
    void Accept()
    {
        while (QTcpSocket* lpSocket = mcServer.nextPendingConnection())
        {
            lpSocket->setParent(this);
            auto lpBuffer = std::make_shared<QByteArray>();
            connect(lpSocket, &QTcpSocket::readyRead, this,
                    [this, lpSocket, lpBuffer]
                    {
                        lpBuffer->append(lpSocket->readAll());
                        ReadRequest(lpSocket, *lpBuffer);
                    });
            connect(lpSocket, &QTcpSocket::disconnected, this, [this] { ++Disconnects; });
        }
    }

    void ReadRequest(QTcpSocket* apSocket, QByteArray& arBuffer)
    {
        const int lnHeaderEnd = arBuffer.indexOf(kHeaderEnd);
        if (lnHeaderEnd < 0) return;
        tsHttpRequest lsRequest;
        const QList<QByteArray> lcLines = arBuffer.left(lnHeaderEnd).split('\n');
        lsRequest.Line = lcLines.front().trimmed();
        for (int lnLine = 1; lnLine < lcLines.size(); ++lnLine)
        {
            const int lnColon = lcLines[lnLine].indexOf(':');
            lsRequest.Headers.insert(lcLines[lnLine].left(lnColon).trimmed().toLower(),
                                     lcLines[lnLine].mid(lnColon + 1).trimmed());
        }
        const int lnLength = lsRequest.Headers.value("content-length").toInt();
        const int lnBodyStart = lnHeaderEnd + int(sizeof kHeaderEnd) - 1;
        if (arBuffer.size() < lnBodyStart + lnLength) return;
        lsRequest.Body = arBuffer.mid(lnBodyStart, lnLength);
        arBuffer.clear();
        Requests.append(lsRequest);

        if (meAnswer == teAnswer::Ok)
            apSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
        else if (meAnswer == teAnswer::ServerError)
            apSocket->write(
                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    QTcpServer mcServer;
    teAnswer meAnswer;
};

// The texts of the warning boxes shown so far.
QStringList WarningTexts(const tcScriptedPrompt& arPrompt)
{
    QStringList lcTexts;
    for (const tcScriptedPrompt::tsPrompt& lrPrompt : arPrompt.Prompts(tcScriptedPrompt::eWarning))
        lcTexts << lrPrompt.Text;
    return lcTexts;
}

// The body's fields in order, names and raw values.
QList<QPair<QByteArray, QByteArray>> FieldsOf(QByteArray acBody)
{
    QList<QPair<QByteArray, QByteArray>> lcFields;
    acBody.chop(1); // the final line feed
    for (const QByteArray& lrField : acBody.split('&'))
    {
        const int lnEqual = lrField.indexOf('=');
        lcFields.append({lrField.left(lnEqual), lrField.mid(lnEqual + 1)});
    }
    return lcFields;
}

QString Decoded(const QByteArray& acValue)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(acValue));
}

QSettings& Settings()
{
    return *tcAppGlobal::Instance().GetSettings();
}

QList<tcReportUpload*> Uploads(const QObject& arForm)
{
    return arForm.findChildren<tcReportUpload*>();
}
} // namespace

class tcReportUploadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        // Loopback requests must not go to a proxy the environment may name.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void init() { Settings().clear(); }
    void cleanup() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // The request as the server reads it: path without the query, Host from the URL, the user
    // agent and content type; six fields in order, the varying ones percent-encoded in UTF-8,
    // and a closing line feed.
    void PostCarriesTheReportForm()
    {
        tcLoopbackHttpServer lcServer(teAnswer::Ok);
        Settings().setValue(kReportUploadUrlKey, lcServer.Url(QStringLiteral("/up/send_data.php?key=1#top")));
        Settings().setValue(kReportUploadEmailToKey, QStringLiteral("support team"));

        tcScriptedPrompt lcPrompt;
        tcReportForm lcForm;
        lcForm.SetTitle(QStringLiteral("Q&A = Über"));
        lcForm.SetText(QStringLiteral("Temperatur 25 °C\n<ok> & done"));
        lcForm.ShowSendButton(true);
        lcPrompt.AnswerText(QStringLiteral("me+you@example.org"));
        lcForm.findChild<QPushButton*>(QStringLiteral("mpSendTo"))->click();

        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Requests.size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Uploads(lcForm).isEmpty(), kWaitMs); // ended and deleted
        QCOMPARE(WarningTexts(lcPrompt), QStringList());

        const tsHttpRequest& lrRequest = lcServer.Requests.front();
        QCOMPARE(lrRequest.Line, QByteArray("POST /up/send_data.php HTTP/1.1"));
        QCOMPARE(lrRequest.Headers.value("host"),
                 QByteArray("127.0.0.1:") + QByteArray::number(lcServer.Port()));
        QCOMPARE(lrRequest.Headers.value("user-agent"), QByteArray("Korvo%20Viewer"));
        QCOMPARE(lrRequest.Headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));

        const QByteArray& lrBody = lrRequest.Body;
        QVERIFY(lrBody.endsWith("\n"));
        QVERIFY(lrBody.startsWith(
            "title=Korvo%20Viewer%3A%20Q%26A%20%3D%20%C3%9Cber&emails=support%20team&"
            "sender=PRAVIXViewer&content_type=text/html&sender_email=me%2Byou%40example.org&"
            "message="));
        const auto lcFields = FieldsOf(lrBody);
        QCOMPARE(lcFields.size(), 6);
        const QString lcMessage = Decoded(lcFields.at(5).second);
        QVERIFY2(lcMessage.contains(QLatin1String("charset=utf-8")), qPrintable(lcMessage));
        QVERIFY(lcMessage.contains(QStringLiteral("Temperatur 25 °C")));
        QVERIFY(lcMessage.contains(QLatin1String("&lt;ok&gt; &amp; done")));
        // Only letters, digits and "-._~" stay as they are in an encoded value.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9._~%-]*$"))
                    .match(QString::fromLatin1(lcFields.at(5).second))
                    .hasMatch());

        QCOMPARE(Settings().value(kReportUploadEmailFromKey).toString(),
                 QStringLiteral("me+you@example.org"));
    }

    // The prompt starts with the stored address. Cancelling sends nothing and keeps it; an empty
    // answer is sent and stored, so the next prompt starts empty.
    void EmailPromptAndStoredAddress()
    {
        tcLoopbackHttpServer lcServer(teAnswer::Ok);
        Settings().setValue(kReportUploadUrlKey, lcServer.Url(QStringLiteral("/send_data.php")));
        Settings().setValue(kReportUploadEmailFromKey, QStringLiteral("old@example.org"));
        tcScriptedPrompt lcPrompt;
        tcReportForm lcForm;
        QPushButton* lpSend = lcForm.findChild<QPushButton*>(QStringLiteral("mpSendTo"));

        lcPrompt.CancelText();
        lpSend->click();
        QVERIFY(Uploads(lcForm).isEmpty());
        QCOMPARE(Settings().value(kReportUploadEmailFromKey).toString(), QStringLiteral("old@example.org"));

        lcPrompt.AnswerText(QString());
        lpSend->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Requests.size(), 1, kWaitMs);
        QVERIFY(lcServer.Requests.front().Body.contains("&sender_email=&message="));
        QCOMPARE(Settings().value(kReportUploadEmailFromKey).toString(), QString());
        lcPrompt.AnswerText(QString());
        lpSend->click();
        QStringList lcOffered; // the addresses the prompt started with
        for (const tcScriptedPrompt::tsPrompt& lrPrompt : lcPrompt.Prompts(tcScriptedPrompt::eText))
            lcOffered << lrPrompt.Detail;
        QCOMPARE(lcOffered, (QStringList{"old@example.org", "old@example.org", ""}));
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Requests.size(), 2, kWaitMs);
    }

    // Without a stored URL the post goes to our own default host, which never resolves; a URL
    // without a port goes to port 80. Seen through a proxy on loopback, so nothing is resolved.
    void DefaultUrlAndPort80()
    {
        tcLoopbackHttpServer lcProxy(teAnswer::Ok);
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), lcProxy.Port()));
        const struct
        {
            const char* Url; // null: the default
            const char* Host;
            int Port;
            const char* Path;
        } kCases[] = {
            {nullptr, "reports.korvo.invalid", 5001, "/send_data.php"},
            {"http://reports.example.invalid/x/send.php?q=1", "reports.example.invalid", 80, "/x/send.php"},
        };
        for (const auto& lrCase : kCases)
        {
            if (lrCase.Url) Settings().setValue(kReportUploadUrlKey, QString::fromLatin1(lrCase.Url));
            tcScriptedPrompt lcPrompt;
            lcPrompt.AnswerText(QString());
            tcReportForm lcForm;
            lcForm.findChild<QPushButton*>(QStringLiteral("mpSendTo"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(Uploads(lcForm).isEmpty(), kWaitMs);
            QCOMPARE(WarningTexts(lcPrompt), QStringList());
            const QList<QByteArray> lcLine = lcProxy.Requests.last().Line.split(' ');
            QCOMPARE(lcLine.at(0), QByteArray("POST"));
            const QUrl lcTarget(QString::fromLatin1(lcLine.at(1)));
            QCOMPARE(lcTarget.scheme(), QStringLiteral("http"));
            QCOMPARE(lcTarget.host(), QString::fromLatin1(lrCase.Host));
            QCOMPARE(lcTarget.port(80), lrCase.Port);
            QCOMPARE(lcTarget.path(), QString::fromLatin1(lrCase.Path));
            QVERIFY(!lcTarget.hasQuery());
        }
        QCOMPARE(lcProxy.Requests.size(), 2);
    }

    // An https URL is never posted in the clear: through the proxy it is a tunnel to port 443.
    void HttpsUrlStaysEncrypted()
    {
        tcLoopbackHttpServer lcProxy(teAnswer::Ok);
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), lcProxy.Port()));
        Settings().setValue(kReportUploadUrlKey, QStringLiteral("https://reports.example.invalid/send_data.php"));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerText(QString());
        tcReportForm lcForm;
        lcForm.findChild<QPushButton*>(QStringLiteral("mpSendTo"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!lcProxy.Requests.isEmpty(), kWaitMs);
        for (const auto& lrRequest : lcProxy.Requests)
            QCOMPARE(lrRequest.Line.split(' ').value(0), QByteArray("CONNECT"));
        QCOMPARE(lcProxy.Requests.first().Line.split(' ').value(1), QByteArray("reports.example.invalid:443"));
        // Closing the window aborts the handshake the proxy never answers.
    }

    // Each way an upload can end, reported once; failures carry a reason.
    void UploadEndsReportFailures()
    {
        const struct
        {
            const char* Name;
            teAnswer Answer;
            bool Refuse; // the server is gone before the upload starts
            bool Error;
        } kCases[] = {
            {"answered 200", teAnswer::Ok, false, false},
            {"answered 500", teAnswer::ServerError, false, true},
            {"connection refused", teAnswer::Ok, true, true},
            {"never answers", teAnswer::Silent, false, true},
        };
        for (const auto& lrCase : kCases)
        {
            auto lpServer = std::make_unique<tcLoopbackHttpServer>(lrCase.Answer);
            const QUrl lcUrl(lpServer->Url(QStringLiteral("/send_data.php")));
            if (lrCase.Refuse) lpServer.reset();

            tcReportUpload lcUpload;
            lcUpload.SetTimeoutMs(kShortTimeoutMs);
            QSignalSpy lcDone(&lcUpload, &tcReportUpload::Done);
            lcUpload.Start(lcUrl, ReportUploadBody({}), "agent");
            QVERIFY2(lcDone.wait(kWaitMs), lrCase.Name);
            QVERIFY2(!lcUpload.IsRunning(), lrCase.Name);
            QCOMPARE(lcDone.size(), 1);
            QVERIFY2(lcDone.at(0).at(0).toBool() == lrCase.Error, lrCase.Name);
            QVERIFY2(lcUpload.ErrorString().isEmpty() != lrCase.Error, lrCase.Name);
            QTest::qWait(kShortTimeoutMs); // no second report, e.g. from the time limit
            QCOMPARE(lcDone.size(), 1);
        }
    }

    // A failure reaches the operator as a warning with the reason on its second line.
    void FailureShowsTheWarning()
    {
        tcLoopbackHttpServer lcServer(teAnswer::ServerError);
        Settings().setValue(kReportUploadUrlKey, lcServer.Url(QStringLiteral("/send_data.php")));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerText(QString());
        tcReportForm lcForm;
        lcForm.findChild<QPushButton*>(QStringLiteral("mpSendTo"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(WarningTexts(lcPrompt).size(), 1, kWaitMs);
        const QString lcWarning = WarningTexts(lcPrompt).front();
        QVERIFY2(lcWarning.startsWith(QLatin1String(kWarningStart)), qPrintable(lcWarning));
        QVERIFY(lcWarning.size() > int(sizeof kWarningStart));
        QTRY_VERIFY_WITH_TIMEOUT(Uploads(lcForm).isEmpty(), kWaitMs);

        // The end of something that is not an upload has no reason to show.
        lcForm.HttpPostDone(true);
        QCOMPARE(WarningTexts(lcPrompt).last(), QString::fromLatin1(kWarningStart) + QStringLiteral("Unknown"));
    }

    // Closing the window while its upload waits for the server drops the connection and reports
    // nothing; an upload deleted on its own does the same.
    void ClosingTheWindowAbortsTheUpload()
    {
        tcLoopbackHttpServer lcServer(teAnswer::Silent);
        Settings().setValue(kReportUploadUrlKey, lcServer.Url(QStringLiteral("/send_data.php")));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerText(QString());
        QPointer<tcReportForm> lpForm = new tcReportForm;
        lpForm->setAttribute(Qt::WA_DeleteOnClose);
        lpForm->show();
        lpForm->findChild<QPushButton*>(QStringLiteral("mpSendTo"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Requests.size(), 1, kWaitMs);
        lpForm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(lpForm.isNull());
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Disconnects, 1, kWaitMs);

        auto lpUpload = std::make_unique<tcReportUpload>();
        QSignalSpy lcDone(lpUpload.get(), &tcReportUpload::Done);
        lpUpload->Start(QUrl(lcServer.Url(QStringLiteral("/send_data.php"))), "x=1\n", "agent");
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Requests.size(), 2, kWaitMs);
        lpUpload.reset();
        QTRY_COMPARE_WITH_TIMEOUT(lcServer.Disconnects, 2, kWaitMs);
        QCOMPARE(lcDone.size(), 0);
    }
};

QTEST_MAIN(tcReportUploadTest)
#include "report_upload_test.moc"
