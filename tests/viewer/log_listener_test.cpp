// The log window's UDP listener on loopback: the start message, which datagrams become lines and
// which are dropped, a text without its NUL, and listeners that cannot start.
#include "LogLines.h"
#include "LogWidget.h"

#include <QHostAddress>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QUdpSocket>
#include <QtTest>

#include <cstring>

namespace
{
constexpr int kRecordBytes = sizeof(tcLogMsg);
constexpr int kOutOfRangePort = 70000;
// TEST-NET-1: a valid address that no interface here holds, so binding to it fails.
const char* const kForeignAddress = "192.0.2.1";

// A port nobody listens on now; the window binds it right after.
quint16 FreeUdpPort()
{
    QUdpSocket lcProbe;
    if (!lcProbe.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress)) return 0;
    return lcProbe.localPort();
}

// The record's bytes as the library's sink sends them, cut or extended to anBytes.
QByteArray MakeDatagram(int anKind, const char* acText, int anBytes = kRecordBytes)
{
    tcLogMsg lsMsg{};
    lsMsg.Kind = anKind;
    lsMsg.Time = kSampleTime;
    lsMsg.Millis = 7;
    lsMsg.Level = 3;
    qstrncpy(lsMsg.Tag, "VXCAM1", sizeof(lsMsg.Tag));
    qstrncpy(lsMsg.Text, acText, sizeof(lsMsg.Text));
    QByteArray lcBytes(reinterpret_cast<const char*>(&lsMsg), kRecordBytes);
    lcBytes.resize(anBytes);
    if (anBytes > kRecordBytes) std::memset(lcBytes.data() + kRecordBytes, 'Z', anBytes - kRecordBytes);
    return lcBytes;
}

void SetListener(const QString& acAddress, int anPort)
{
    QSettings lcSettings;
    lcSettings.setValue(QStringLiteral("Log Window/LogAddress"), acAddress);
    lcSettings.setValue(QStringLiteral("Log Window/LogPort"), anPort);
}
} // namespace

class tcLogListenerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("VarnholtTest"));
        QCoreApplication::setApplicationName(QStringLiteral("LogListenerTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }

    void init()
    {
        QSettings lcSettings;
        lcSettings.clear();
        lcSettings.setValue(QStringLiteral("Log Window/StayOnTop"), false);
        mnPort = FreeUdpPort();
        QVERIFY(mnPort != 0);
        SetListener(QStringLiteral("127.0.0.1"), mnPort);
    }

    void StartMessageNamesTheBoundAddress()
    {
        tcLogWidget lcWidget;
        const QStringList lcLines = LinesOf(lcWidget);
        QCOMPARE(lcLines.size(), 1); // the second start in the constructor does nothing
        const QRegularExpression kLine(
            QStringLiteral("^Logger:\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}:DBG:Network Started "
                           "listening on 127\\.0\\.0\\.1:%1$")
                .arg(mnPort));
        QVERIFY2(kLine.match(lcLines[0]).hasMatch(), qPrintable(lcLines[0]));

        // A changed port waits for the next start.
        SetListener(QStringLiteral("127.0.0.1"), FreeUdpPort());
        QSettings lcSettings;
        QVERIFY(lcWidget.LoadSettings(lcSettings));
        QCOMPARE(lcWidget.findChildren<QUdpSocket*>().size(), 1);
        QCOMPARE(lcWidget.findChild<QUdpSocket*>()->localPort(), mnPort);
        QCOMPARE(LinesOf(lcWidget).size(), 1);
    }

    // Only whole records of a known kind become lines; everything else is dropped without a word.
    // Each case is followed by a marker datagram, so a dropped datagram is seen to be dropped.
    void DatagramsOfTheRecordSizeAndAKnownKindShow()
    {
        struct tsCase
        {
            const char* Name;
            QByteArray Datagram;
            const char* Expected; // null: dropped
        };
        const tsCase kCases[] = {
            {"304 bytes, kind 3", MakeDatagram(3, "camera found"),
             "127.0.0.1:2018-07-27T19:59:48.007:EVT:camera found"},
            {"kind -1", MakeDatagram(-1, "odd kind"), "127.0.0.1:2018-07-27T19:59:48.007:UNK:odd kind"},
            {"kind 0", MakeDatagram(0, "debug"), "127.0.0.1:2018-07-27T19:59:48.007:DBG:debug"},
            {"kind 4", MakeDatagram(4, "too far"), nullptr},
            {"kind 2^31-1", MakeDatagram(0x7fffffff, "too far"), nullptr},
            {"303 bytes", MakeDatagram(3, "short", kRecordBytes - 1), nullptr},
            {"305 bytes", MakeDatagram(3, "long", kRecordBytes + 1), nullptr},
            {"608 bytes", MakeDatagram(3, "two records", 2 * kRecordBytes), nullptr},
            {"empty", QByteArray(), nullptr},
            {"text with breaks", MakeDatagram(1, "a\r\nb"), "127.0.0.1:2018-07-27T19:59:48.007:JNL:ab"},
        };
        tcLogWidget lcWidget;
        QUdpSocket lcSender;
        QVERIFY(lcSender.bind(QHostAddress(QHostAddress::LocalHost), 0));
        int lnMarker = 0;
        for (const tsCase& lrCase : kCases)
        {
            const int lnBefore = LinesOf(lcWidget).size();
            QCOMPARE(lcSender.writeDatagram(lrCase.Datagram, QHostAddress::LocalHost, mnPort),
                     qint64(lrCase.Datagram.size()));
            const QByteArray lcMarker = "marker " + QByteArray::number(++lnMarker);
            QVERIFY(lcSender.writeDatagram(MakeDatagram(0, lcMarker.constData()), QHostAddress::LocalHost,
                                           mnPort) == kRecordBytes);
            QTRY_VERIFY2(!LinesOf(lcWidget).isEmpty() && LinesOf(lcWidget).last().endsWith(lcMarker),
                         lrCase.Name);

            const QStringList lcNew = LinesOf(lcWidget).mid(lnBefore);
            QCOMPARE(lcNew.size(), lrCase.Expected ? 2 : 1);
            if (lrCase.Expected) QCOMPARE(lcNew[0], QString::fromLatin1(lrCase.Expected));
        }
    }

    // A text field without a NUL, followed by non-zero padding: the line shows the field's first
    // 255 characters and nothing of the padding.
    void DatagramTextWithoutNulStaysInItsField()
    {
        QByteArray lcDatagram = MakeDatagram(2, "");
        std::memset(lcDatagram.data() + offsetof(tcLogMsg, Text), 'x', sizeof(tcLogMsg::Text));
        std::memset(lcDatagram.data() + offsetof(tcLogMsg, Pad1), 'Z', sizeof(tcLogMsg::Pad1));
        std::memset(lcDatagram.data() + offsetof(tcLogMsg, Tag), 'T', sizeof(tcLogMsg::Tag));

        tcLogWidget lcWidget;
        QUdpSocket lcSender;
        QCOMPARE(lcSender.writeDatagram(lcDatagram, QHostAddress::LocalHost, mnPort), qint64(kRecordBytes));
        QTRY_COMPARE(LinesOf(lcWidget).size(), 2);
        QCOMPARE(LinesOf(lcWidget).last(), QStringLiteral("127.0.0.1:2018-07-27T19:59:48.007:ERR:") +
                                               QString(int(sizeof(tcLogMsg::Text)) - 1, QLatin1Char('x')));
    }

    // A listener that cannot start says so as an error, never as "Started listening".
    void FailedStartIsLoggedAsAFailure()
    {
        QUdpSocket lcBlocker; // holds the port without sharing it
        QVERIFY(lcBlocker.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress));
        struct tsCase
        {
            QString Address;
            int Port;
        };
        const tsCase kCases[] = {
            {QString::fromLatin1(kForeignAddress), mnPort},
            {QStringLiteral("not an address"), mnPort},
            {QStringLiteral("127.0.0.1"), lcBlocker.localPort()},
            {QStringLiteral("127.0.0.1"), kOutOfRangePort},
            {QStringLiteral("127.0.0.1"), -1},
        };
        for (const tsCase& lrCase : kCases)
        {
            SetListener(lrCase.Address, lrCase.Port);
            tcLogWidget lcWidget;
            const QStringList lcLines = LinesOf(lcWidget);
            QCOMPARE(lcLines.size(), 1); // reported once, not again by the second start
            QVERIFY2(lcLines[0].contains(QStringLiteral(":ERR:Network could not listen on %1:%2")
                                             .arg(lrCase.Address)
                                             .arg(lrCase.Port)),
                     qPrintable(lcLines[0]));
            QVERIFY(!lcLines[0].contains(QStringLiteral("Started listening")));
        }
        // The stored port survives as the operator wrote it.
        QCOMPARE(QSettings().value(QStringLiteral("Log Window/LogPort")).toInt(), -1);
    }

    void PortZeroMeansNoListener()
    {
        SetListener(QStringLiteral("127.0.0.1"), 0);
        tcLogWidget lcWidget;
        QVERIFY(!lcWidget.findChild<QUdpSocket*>());
        QVERIFY(LinesOf(lcWidget).isEmpty());
    }

private:
    quint16 mnPort = 0;
};

QTEST_MAIN(tcLogListenerTest)
#include "log_listener_test.moc"
