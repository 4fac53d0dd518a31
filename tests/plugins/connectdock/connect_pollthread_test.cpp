// The discovery thread on its own: how many passes it runs, what it hands over (also when nothing
// is found), and how a stop ends it: during a discovery call, and before the thread has begun.
#include "ConnectTestRig.h"
#include "MetaTypes.h"
#include "PollThread.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <thread>

namespace
{
// Receives the hand-overs on the GUI thread, as the dock does, and copies what it is given.
class tcReceiver : public QObject
{
    Q_OBJECT

public:
    QList<int> EnetCounts;
    QList<int> UsbCounts;
    QList<uint32_t> EnetSerials;

public slots:
    void TakeEnet(tsEnetData* apList, int anCount)
    {
        EnetCounts.append(anCount);
        for (int lnIndex = 0; lnIndex < anCount; ++lnIndex)
            EnetSerials.append(apList[lnIndex].serialNumber);
    }
    void TakeUsb(tsUSBData* /*apList*/, int anCount) { UsbCounts.append(anCount); }
};

void Wire(tcPollThread& arThread, tcReceiver& arReceiver)
{
    QVERIFY(QObject::connect(&arThread, SIGNAL(NewEnetDevices(tsEnetData*, int)), &arReceiver,
                             SLOT(TakeEnet(tsEnetData*, int)), Qt::BlockingQueuedConnection));
    QVERIFY(QObject::connect(&arThread, SIGNAL(NewUSBDevices(tsUSBData*, int)), &arReceiver,
                             SLOT(TakeUsb(tsUSBData*, int)), Qt::BlockingQueuedConnection));
}
} // namespace

class tcPollThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFrameworkMetaTypes(); }

    void OnePassThenFinished_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("enetFound");
        QTest::newRow("count 1") << 1 << 2;
        QTest::newRow("count 0 is one pass as well") << 0 << 1;
        QTest::newRow("nothing found is still handed over") << 1 << 0;
    }

    void OnePassThenFinished()
    {
        QFETCH(int, passes);
        QFETCH(int, enetFound);
        tcRecordingLibrary lcLibrary;
        for (int lnIndex = 0; lnIndex < enetFound; ++lnIndex)
            lcLibrary.EnetFound.push_back(MakeEnetRecord(100 + lnIndex, "127.0.0.2", 5000));
        tcReceiver lcReceiver;
        tcPollThread lcThread(passes, nullptr);
        Wire(lcThread, lcReceiver);
        QSignalSpy lcFinished(&lcThread, SIGNAL(finished()));
        QCOMPARE(lcThread.objectName(), QStringLiteral("Camera Poll Thread"));

        lcThread.StartPasses();
        QVERIFY(lcFinished.wait(kRigWaitMs));
        QCOMPARE(lcLibrary.EnetLocates.load(), 1);
        QCOMPARE(lcLibrary.UsbLocates.load(), 1);
        QCOMPARE(lcReceiver.EnetCounts, QList<int>{enetFound});
        QCOMPARE(lcReceiver.UsbCounts, QList<int>{0});
        QCOMPARE(lcReceiver.EnetSerials.size(), enetFound);
        // The buffer holds as many records as the thread asks for.
        QCOMPARE(lcLibrary.CallsOf("VXLocateEnetCameras").at(0).Value, kPollMaxRecords);
        QCOMPARE(lcLibrary.CallsOf("VXLocateHSUSBCameras").at(0).Value, kPollMaxRecords);
        QVERIFY(!lcLibrary.CallsOf("VXLocateEnetCameras").at(0).OnGuiThread);
    }

    void StopDuringEthernetDiscoverySkipsTheRest()
    {
        tcRecordingLibrary lcLibrary;
        lcLibrary.EnetFound.push_back(MakeEnetRecord(7, "127.0.0.2", 5000));
        lcLibrary.LocateGate.Shut();
        tcReceiver lcReceiver;
        // Endless passes: only the stop ends it.
        tcPollThread lcThread(-1, nullptr);
        Wire(lcThread, lcReceiver);
        lcThread.StartPasses();
        QVERIFY(QTest::qWaitFor([&] { return lcLibrary.EnetLocates.load() == 1; }, kRigWaitMs));

        lcThread.RequestStop();
        QVERIFY(lcThread.StopRequested());
        lcLibrary.LocateGate.Open();
        QVERIFY(lcThread.wait(kRigWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(lcLibrary.EnetLocates.load(), 1);
        QCOMPARE(lcLibrary.UsbLocates.load(), 0);
        QVERIFY(lcReceiver.EnetCounts.isEmpty());
    }

    void StopBeforeTheThreadBeginsHolds()
    {
        // A stop asked for right after the start must end the thread even if it had not begun
        // to run yet: the thread never clears the flag itself.
        tcRecordingLibrary lcLibrary;
        tcReceiver lcReceiver;
        tcPollThread lcThread(-1, nullptr);
        Wire(lcThread, lcReceiver);
        lcThread.StartPasses();
        lcThread.RequestStop();
        QVERIFY(lcThread.wait(kRigWaitMs));
        QCoreApplication::processEvents();
        QVERIFY(lcReceiver.EnetCounts.isEmpty());
        QVERIFY(lcReceiver.UsbCounts.isEmpty());
    }

    void EndlessPassesEndPromptlyWhenStopped()
    {
        tcRecordingLibrary lcLibrary;
        tcReceiver lcReceiver;
        tcPollThread lcThread(-1, nullptr);
        Wire(lcThread, lcReceiver);
        lcThread.StartPasses();
        QTRY_COMPARE_WITH_TIMEOUT(lcReceiver.UsbCounts.size(), 1, kRigWaitMs);
        // Now between passes, asleep: the stop wakes it.
        lcThread.RequestStop();
        QVERIFY(lcThread.wait(kRigWaitMs));
        QCOMPARE(lcLibrary.EnetLocates.load(), 1);
    }

    void DestroyedWhileInADiscoveryCall()
    {
        // Destruction waits for the library call that writes the buffers, however long it takes.
        tcRecordingLibrary lcLibrary;
        lcLibrary.LocateGate.Shut();
        auto* lpThread = new tcPollThread(1, nullptr);
        lpThread->StartPasses();
        QVERIFY(QTest::qWaitFor([&] { return lcLibrary.EnetLocates.load() == 1; }, kRigWaitMs));
        std::thread lcOpener(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2 * kPollStopWaitMs));
                lcLibrary.LocateGate.Open();
            });
        delete lpThread;
        lcOpener.join();
        QCOMPARE(lcLibrary.UsbLocates.load(), 0);
    }
};

QTEST_GUILESS_MAIN(tcPollThreadTest)
#include "connect_pollthread_test.moc"
