// The checked connect: a connection whose signature does not match is reported with both ends
// named, in every build; one that matches is made and carries its signal.
#include "CheckedConnect.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

namespace
{
// Collects the warnings written while it exists.
class tcWarningCapture
{
public:
    tcWarningCapture()
    {
        gpCapture = this;
        mfPrevious = qInstallMessageHandler(&tcWarningCapture::Handle);
    }
    ~tcWarningCapture()
    {
        qInstallMessageHandler(mfPrevious);
        gpCapture = nullptr;
    }

    QStringList Warnings;

private:
    static void Handle(QtMsgType aeType, const QMessageLogContext&, const QString& acText)
    {
        if (aeType == QtWarningMsg && gpCapture) gpCapture->Warnings.append(acText);
    }

    static tcWarningCapture* gpCapture;
    QtMessageHandler mfPrevious = nullptr;
};

tcWarningCapture* tcWarningCapture::gpCapture = nullptr;

class tcSender : public QObject
{
    Q_OBJECT
signals:
    void Changed(int anValue);
};

class tcReceiver : public QObject
{
    Q_OBJECT
public slots:
    void Take(int anValue) { Values.append(anValue); }

public:
    QList<int> Values;
};
} // namespace

class tcCheckedConnectTest : public QObject
{
    Q_OBJECT

private slots:
    void AMatchingConnectionIsMadeQuietly()
    {
        tcSender lcSender;
        tcReceiver lcReceiver;
        tcWarningCapture lcCapture;
        QVERIFY(ConnectChecked(&lcSender, SIGNAL(Changed(int)), &lcReceiver, SLOT(Take(int))));
        emit lcSender.Changed(7);
        QCOMPARE(lcReceiver.Values, QList<int>{7});
        QVERIFY(lcCapture.Warnings.isEmpty());
    }

    // The report names the sender's class and signal and the receiver's class and slot, whichever
    // end is wrong.
    void AFailedConnectionIsReportedWithBothEnds()
    {
        tcSender lcSender;
        tcReceiver lcReceiver;
        const struct
        {
            const char* Name;
            const QObject* Sender;
            const char* Signal;
            const QObject* Receiver;
            const char* Method;
            const char* Expected;
        } kCases[] = {
            {"no such signal", &lcSender, SIGNAL(Missing(int)), &lcReceiver, SLOT(Take(int)),
             "Connection failed: tcSender::Missing(int) -> tcReceiver::Take(int)"},
            {"no such slot", &lcSender, SIGNAL(Changed(int)), &lcReceiver, SLOT(Gone(int)),
             "Connection failed: tcSender::Changed(int) -> tcReceiver::Gone(int)"},
            {"arguments differ", &lcSender, SIGNAL(Changed(int)), &lcReceiver, SLOT(Take(QString)),
             "Connection failed: tcSender::Changed(int) -> tcReceiver::Take(QString)"},
            {"no receiver", &lcSender, SIGNAL(Changed(int)), nullptr, SLOT(Take(int)),
             "Connection failed: tcSender::Changed(int) -> (null)::Take(int)"},
        };
        for (const auto& lrCase : kCases)
        {
            tcWarningCapture lcCapture;
            QVERIFY2(!ConnectChecked(lrCase.Sender, lrCase.Signal, lrCase.Receiver, lrCase.Method),
                     lrCase.Name);
            // Qt adds its own line; the checked connect's names both ends.
            QVERIFY2(lcCapture.Warnings.contains(QString::fromLatin1(lrCase.Expected)),
                     qPrintable(lcCapture.Warnings.join(QLatin1Char('\n'))));
        }
        emit lcSender.Changed(1);
        QVERIFY(lcReceiver.Values.isEmpty());
    }
};

QTEST_MAIN(tcCheckedConnectTest)

#include "checked_connect_test.moc"
