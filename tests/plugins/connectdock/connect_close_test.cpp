// Closing and resetting the camera, and the dock's end: Disconnect closes off the GUI thread and the
// state changes only when the close has ended; a failed close is reported; Reset asks first; the
// close event closes the camera and stops a scan; destroying the dock during a scan, during a hand-
// over, during a close or with a camera open neither hangs nor aborts nor frees what a thread uses.
#include "ConnectTestRig.h"
#include "PollThread.h"
#include "SimMsgIds.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <chrono>
#include <thread>

namespace
{
// Opens the gate from another thread after a while, for waits the GUI thread cannot break itself.
class tcLateOpener
{
public:
    explicit tcLateOpener(tcGate& arGate)
        : mThread(
              [&arGate]
              {
                  std::this_thread::sleep_for(std::chrono::milliseconds(2 * kCloseWaitMs));
                  arGate.Open();
              })
    {
    }
    ~tcLateOpener() { mThread.join(); }

private:
    std::thread mThread;
};

// The rig, connected through the fake library with its handle.
void Connect(tsDockRig& arRig)
{
    QVERIFY(arRig.WaitScanIdle());
    arRig.Combo("connectionBox")->setCurrentIndex(CONNECT_COM_PORT);
    arRig.Button("connectButton")->click();
    QCOMPARE(arRig.Host.GetCameraHandle(), kFakeHandle);
    arRig.Host.ClearRecords();
    arRig.Library.ClearCalls();
}

// The rig, connected through the real library to the simulated camera.
void ConnectTo(tsDockRig& arRig, tcSimTcpServer& arServer)
{
    arRig.Library.RealCamera = true;
    arRig.Combo("connectionBox")->setCurrentIndex(CONNECT_ETHERNET);
    QVERIFY(arRig.WaitScanIdle());
    arRig.Child<QLineEdit>("ipBox")->setText(QString::fromStdString(arServer.Address()));
    arRig.Child<QSpinBox>("ipPortBox")->setValue(arServer.Port());
    arRig.Button("connectButton")->click();
    arRig.Host.ClearRecords();
    arRig.Library.ClearCalls();
}

bool Connected(const tsDockRig& arRig)
{
    return !arRig.Button("connectButton")->isEnabled() && arRig.Button("disconnectButton")->isEnabled() &&
           arRig.Button("ResetButton")->isEnabled();
}

const char* const kResetTitle = "Reset the Pravix Camera";
const char* const kResetText =
    "This action will reset / reboot the Pravix Camera.  Connection to the camera will "
    "be lost and must be  re-established after the camera is reset.  Are you sure?";
} // namespace

class tcConnectCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void DisconnectClosesOffTheGuiThread()
    {
        tcSimTcpServer lcServer;
        tsDockRig lsRig;
        ConnectTo(lsRig, lcServer);
        const int lnHandle = lsRig.Host.GetCameraHandle();
        QVERIFY(lnHandle >= 0);

        // Held in the library: the dock stays connected until the close has ended.
        lsRig.Library.CloseGate.Shut();
        lsRig.Button("disconnectButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return lsRig.Library.Closes.load() == 1; }, kRigWaitMs));
        QTest::qWait(20);
        QVERIFY(Connected(lsRig));
        QCOMPARE(lsRig.Host.GetCameraHandle(), lnHandle);
        // A second Disconnect meanwhile starts no second close.
        lsRig.Button("disconnectButton")->click();
        lsRig.Library.CloseGate.Open();

        QTRY_COMPARE_WITH_TIMEOUT(lsRig.Host.HandlesSet(), QList<int>{-1}, kRigWaitMs);
        QCOMPARE(lsRig.Host.StatusTexts(), QStringList{"Camera Connection Closed..."});
        QVERIFY(!Connected(lsRig));
        QVERIFY(lsRig.Button("connectButton")->isEnabled());
        const std::vector<tsLibraryCall> lcCloses = lsRig.Library.CallsOf("VXCloseCamera");
        QCOMPARE(lcCloses.size(), size_t(1));
        QCOMPARE(lcCloses[0].Value, lnHandle);
        QVERIFY(!lcCloses[0].OnGuiThread);
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
    }

    void FailedCloseIsReported()
    {
        struct tsCase
        {
            int Answer;
            bool StillOpen;
            QStringList Status;
        };
        const tsCase lcCases[] = {
            {VXRC_OK, false, {"Camera Connection Closed..."}},
            {VXRC_FAILED, true, {"Camera Connection Close Failed!"}},
            {VXRC_BAD_HANDLE, false, {"Camera Connection Close Failed!"}},
        };
        for (const tsCase& lrCase : lcCases)
        {
            tsDockRig lsRig;
            Connect(lsRig);
            lsRig.Library.CloseAnswer = lrCase.Answer;
            lsRig.Button("disconnectButton")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!lsRig.Host.StatusTexts().isEmpty(), kRigWaitMs);
            QCOMPARE(lsRig.Host.StatusTexts(), lrCase.Status);
            QCOMPARE(Connected(lsRig), lrCase.StillOpen);
            QCOMPARE(lsRig.Host.GetCameraHandle(), lrCase.StillOpen ? kFakeHandle : -1);
            const QStringList lcLog{QStringLiteral("Camera Connection:") + lrCase.Status.first()};
            if (lrCase.Answer == VXRC_OK)
                QCOMPARE(lsRig.Host.LogLines(), lcLog);
            else
                QCOMPARE(lsRig.Host.LogLines(),
                         QStringList{QStringLiteral("Calling VXCloseCamera() : %1").arg(lrCase.Answer)} +
                             lcLog);
        }
    }

    void ResetAnsweredNoDoesNothing()
    {
        tsDockRig lsRig;
        Connect(lsRig);
        lsRig.Prompt.AnswerQuestion(false);
        lsRig.Button("ResetButton")->click();
        QCOMPARE(lsRig.Prompt.Lines(tcScriptedPrompt::eQuestion),
                 QStringList{QString::fromLatin1(kResetTitle) + '|' + QString::fromLatin1(kResetText)});
        QCOMPARE(lsRig.Prompt.Prompts().at(0).Icon, tcDialogPrompt::eWarningIcon);
        QTest::qWait(20);
        QVERIFY(lsRig.Library.Calls().empty());
        QVERIFY(lsRig.Host.StatusTexts().isEmpty());
        QVERIFY(Connected(lsRig));
    }

    void ResetAnsweredYesResetsThenCloses()
    {
        tcSimTcpServer lcServer;
        tsDockRig lsRig;
        ConnectTo(lsRig, lcServer);
        const int lnHandle = lsRig.Host.GetCameraHandle();
        QVERIFY(lnHandle >= 0);

        lsRig.Prompt.AnswerQuestion(true);
        lsRig.Button("ResetButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(lsRig.Host.GetCameraHandle(), -1, kRigWaitMs);
        QCOMPARE(lsRig.Host.StatusTexts(),
                 (QStringList{"Resetting Camera...", "Camera Connection Closed..."}));
        QVERIFY(lsRig.Host.LogLines().contains(QStringLiteral("Calling VXCameraReset() : 0")));
        QCOMPARE(lsRig.Library.CallsOf("VXCameraReset").at(0).Value, lnHandle);
        QCOMPARE(lsRig.Library.CallsOf("VXCloseCamera").at(0).Value, lnHandle);
        QCOMPARE(lcServer.Camera().ReceivedCount(kSimCameraReset), size_t(1));
    }

    void CloseEventClosesTheCameraAndStopsTheScan()
    {
        tsDockRig lsRig;
        Connect(lsRig);
        lsRig.Library.LocateGate.Shut();
        lsRig.Button("scanButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return lsRig.Library.EnetLocates.load() == 2; }, kRigWaitMs));

        lsRig.Dock->close();
        QTRY_COMPARE_WITH_TIMEOUT(lsRig.Host.HandlesSet(), QList<int>{-1}, kRigWaitMs);
        QCOMPARE(lsRig.Library.CallsOf("VXCloseCamera").at(0).Value, kFakeHandle);

        // The stopped scan ends after its discovery call and hands nothing over; until it has
        // ended no new scan starts, afterwards one does.
        lsRig.Button("scanButton")->click();
        lsRig.Library.LocateGate.Open();
        QVERIFY(QTest::qWaitFor([&] { return lsRig.Dock->findChild<tcPollThread*>()->isFinished(); },
                                kRigWaitMs));
        QCOMPARE(lsRig.Library.UsbLocates.load(), 1);
        QCOMPARE(lsRig.Library.EnetLocates.load(), 2);
        lsRig.Button("scanButton")->click();
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(lsRig.Library.EnetLocates.load(), 3);
    }

    void DeletedDuringADiscoveryCall()
    {
        tsDockRig lsRig;
        lsRig.Library.LocateGate.Shut();
        QVERIFY(QTest::qWaitFor([&] { return lsRig.Library.EnetLocates.load() == 1; }, kRigWaitMs));
        tcLateOpener lcOpener(lsRig.Library.LocateGate);
        lsRig.DeleteDock();
        QCOMPARE(lsRig.Library.UsbLocates.load(), 0);
    }

    void DeletedWhileAHandOverWaits()
    {
        // The scan of the dock's construction finds a camera and waits for the GUI thread to take
        // the records; the GUI thread runs no events and destroys the dock instead.
        tsDockRig lsRig(false);
        lsRig.Library.EnetFound = {MakeEnetRecord(5, "127.0.0.2", 5000)};
        lsRig.CreateDock();
        const auto lnUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRigWaitMs);
        while (lsRig.Library.EnetLocates.load() == 0 && std::chrono::steady_clock::now() < lnUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCOMPARE(lsRig.Library.EnetLocates.load(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(kCloseWaitMs / 4)); // into the hand-over
        lsRig.DeleteDock();
        QCOMPARE(lsRig.Library.UsbLocates.load(), 0);
        QCoreApplication::processEvents();
    }

    void DeletedDuringAClose()
    {
        tsDockRig lsRig;
        Connect(lsRig);
        lsRig.Library.CloseGate.Shut();
        lsRig.Button("disconnectButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return lsRig.Library.Closes.load() == 1; }, kRigWaitMs));
        {
            tcLateOpener lcOpener(lsRig.Library.CloseGate);
            lsRig.DeleteDock();
        }
        QTest::qWait(20);
        // That close was the camera's only one, and the host heard nothing of it.
        QCOMPARE(lsRig.Library.Closes.load(), 1);
        QVERIFY(lsRig.Host.HandlesSet().isEmpty());
    }

    void DeletedWithACameraOpen()
    {
        tsDockRig lsRig;
        Connect(lsRig);
        lsRig.DeleteDock();
        const std::vector<tsLibraryCall> lcCloses = lsRig.Library.CallsOf("VXCloseCamera");
        QCOMPARE(lcCloses.size(), size_t(1));
        QCOMPARE(lcCloses[0].Value, kFakeHandle);
        QVERIFY(!lcCloses[0].OnGuiThread);
        QTest::qWait(20);
        QVERIFY(lsRig.Host.HandlesSet().isEmpty());
    }

    void DestroyedWithItsHost()
    {
        // The viewer's main window destroys its docks after its own host part is gone: the dock
        // then has no host to ask for a handle.
        tcRecordingLibrary lcLibrary;
        auto* lpHost = new tcFakeHost;
        auto* lpDock = new tcConnectionDock(lpHost);
        lpDock->findChild<QComboBox*>(QStringLiteral("connectionBox"))->setCurrentIndex(CONNECT_COM_PORT);
        lpDock->onConnectButtonPressed();
        QCOMPARE(lpHost->GetCameraHandle(), kFakeHandle);
        delete lpHost;
        QCOMPARE(lcLibrary.Closes.load(), 0);
    }
};

QTEST_MAIN(tcConnectCloseTest)
#include "connect_close_test.moc"
