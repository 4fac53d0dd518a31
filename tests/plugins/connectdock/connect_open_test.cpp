// Opening a camera: each method calls its library function with the values of its page, after its
// status text; success hands the handle to the host and switches the buttons, failure changes
// nothing; the refusals before any call (no USB entry, a USB camera not ready, a serial number that
// is no number); and an Ethernet camera opened for real, through the library, on the simulator.
#include "ConnectTestRig.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QtTest>

namespace
{
tsHeartBeatData Beat(int16_t anCcdTenths)
{
    tsHeartBeatData lsBeat{};
    lsBeat.CCDTemp = anCcdTenths;
    return lsBeat;
}

// Puts the dock on a method with the page's values.
void Prepare(tsDockRig& arRig, int anMethod)
{
    // The wait after switching the method means the page values below are filled in with no scan
    // running.
    arRig.Combo("connectionBox")->setCurrentIndex(anMethod);
    QVERIFY(arRig.WaitScanIdle());
    switch (anMethod)
    {
    case CONNECT_USB:
    {
        // The 3 in this record is what the USB open call receives; the data table expects Value 3
        // for VXOpenHSUSBCamera. The slot is invoked directly on this thread, so the stack record
        // outlives the call; const_cast only fits the slot's non-const parameter.
        const tsUSBData lsRecord = MakeUsbRecord("HSCam", 3, 1);
        QVERIFY(QMetaObject::invokeMethod(
            arRig.Dock, "onNewUSBCams", Q_ARG(tsUSBData*, const_cast<tsUSBData*>(&lsRecord)), Q_ARG(int, 1)));
        break;
    }
    case CONNECT_ETHERNET:
        arRig.Child<QLineEdit>("ipBox")->setText(QStringLiteral("127.0.0.8"));
        arRig.Child<QSpinBox>("ipPortBox")->setValue(4321);
        break;
    case CONNECT_COM_PORT:
        arRig.Child<QSpinBox>("serialPortBox")->setValue(7);
        break;
    case CONNECT_SERIAL_NUMBER:
        arRig.Child<QLineEdit>("mpSerialNumber")->setText(QStringLiteral("4711"));
        break;
    }
}
} // namespace

class tcConnectOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void EachMethodCallsItsExport_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("status");

        struct tsMethod
        {
            int Method;
            const char* Call;
            const char* Text;
            int Value;
            const char* Status;
        };
        // Each row gives the export name, its expected text and integer arguments, and the first
        // status text. USB and COM pass an empty text, and only the serial-number status quotes
        // its value.
        const tsMethod lcMethods[] = {
            {CONNECT_USB, "VXOpenHSUSBCamera", "", 3, "Connecting to camera via high-speed USB..."},
            {CONNECT_ETHERNET, "VXOpenENetCamera", "127.0.0.8", 4321, "Connecting to camera via ethernet..."},
            {CONNECT_COM_PORT, "VXOpenSerialCamera", "", 7, "Connecting to camera via serial..."},
            {CONNECT_SERIAL_NUMBER, "VXOpenCameraBySerialNumber", "", 4711,
             "Connecting to camera serial number 4711"},
        };
        // Each of the four methods is crossed with four answers, making 16 rows. kFakeHandle and 0
        // count as opened because they are non-negative; -1 and VXRC_BAD_ARG count as failures.
        for (const tsMethod& lrMethod : lcMethods)
            for (int lnAnswer : {kFakeHandle, 0, -1, int(VXRC_BAD_ARG)})
                QTest::addRow("%s answers %d", lrMethod.Call, lnAnswer)
                    << lrMethod.Method << lnAnswer << lrMethod.Call << lrMethod.Text << lrMethod.Value
                    << lrMethod.Status;
    }

    void EachMethodCallsItsExport()
    {
        QFETCH(int, method);
        QFETCH(int, answer);
        QFETCH(QString, call);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, status);

        tsDockRig lsRig;
        Prepare(lsRig, method);
        // One heartbeat gives the history exactly one entry, so the later isEmpty check proves the
        // click emptied it. Records and calls are cleared afterwards, so only the click's effects
        // are compared.
        tsHeartBeatData lsBeat = Beat(-100);
        emit lsRig.Host.HeartBeatReceived(&lsBeat);
        QCOMPARE(lsRig.Dock->History().size(), 1);
        lsRig.Host.ClearRecords();
        lsRig.Library.ClearCalls();
        // OpenAnswer is the value the recording library returns from whichever open call the dock
        // makes.
        lsRig.Library.OpenAnswer = answer;

        lsRig.Button("connectButton")->click();

        const std::vector<tsLibraryCall> lcCalls = lsRig.Library.Calls();
        QCOMPARE(lcCalls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(lcCalls[0].Name), call);
        QCOMPARE(QString::fromStdString(lcCalls[0].Text), text);
        QCOMPARE(lcCalls[0].Value, value);
        // The open runs on the GUI thread inside the click, so every result below is checked with
        // no waiting.
        QVERIFY(lcCalls[0].OnGuiThread);
        // Every completed attempt empties the history.
        QVERIFY(lsRig.Dock->History().isEmpty());
        QVERIFY(lsRig.Prompt.Lines(tcScriptedPrompt::eWarning).isEmpty());

        // The test is answer >= 0, so handle 0 is a success: the row answering 0 expects
        // HandlesSet {0}, the connect button disabled, and disconnect and reset enabled.
        const bool lbOpened = answer >= 0;
        QCOMPARE(lsRig.Host.StatusTexts(),
                 (QStringList{status, lbOpened ? "Successfully connected!" : "Camera Connection Failed!"}));
        QCOMPARE(lsRig.Host.HandlesSet(), lbOpened ? QList<int>{answer} : QList<int>{});
        QCOMPARE(lsRig.Button("connectButton")->isEnabled(), !lbOpened);
        QCOMPARE(lsRig.Button("disconnectButton")->isEnabled(), lbOpened);
        QCOMPARE(lsRig.Button("ResetButton")->isEnabled(), lbOpened);
    }

    // The address field pads its parts with zeros; the camera reached is the one the operator typed,
    // never the octal reading of a padded part.
    void EthernetAddressPartsAreDecimal_data()
    {
        // The rows with a name and with a four-digit part are not four numeric parts of up to
        // three digits, and they reach the library unchanged.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << "127.0.0.8" << "127.0.0.8";
        QTest::newRow("padded loopback") << "127.000.000.022" << "127.0.0.22";
        QTest::newRow("padded private") << "192.168.001.010" << "192.168.1.10";
        QTest::newRow("padded first part") << "010.000.000.001" << "10.0.0.1";
        QTest::newRow("all zeros") << "000.000.000.000" << "0.0.0.0";
        QTest::newRow("name") << "camera-7" << "camera-7";
        QTest::newRow("part too long") << "1234.0.0.1" << "1234.0.0.1";
    }

    void EthernetAddressPartsAreDecimal()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        tsDockRig lsRig;
        Prepare(lsRig, CONNECT_ETHERNET);
        QLineEdit* lpAddress = lsRig.Child<QLineEdit>("ipBox");
        // Removing the input mask lets the field hold texts the mask would reject, such as a name
        // or a four-digit part.
        lpAddress->setInputMask(QString());
        lpAddress->setText(typed);
        lsRig.Library.ClearCalls();

        lsRig.Button("connectButton")->click();

        const std::vector<tsLibraryCall> lcCalls = lsRig.Library.Calls();
        QCOMPARE(lcCalls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(lcCalls[0].Text), sent);
    }

    void UsbEntriesThatCannotOpen()
    {
        struct tsCase
        {
            const char* Name;
            QStringList Data; // the entry's item data; no entry when the name is empty
            bool Warns;
        };
        // The unnamed case adds no entry and expects no warning. Each named entry, whatever its
        // item data, must be refused with the same warning built from its name, with no library
        // call and no status text.
        const tsCase lcCases[] = {
            {"", {}, false},
            {"Restored", {"Restored", "2", "1"}, true},
            {"NotReady", {"NotReady", "2", "0", "1"}, true},
            {"TooMany", {"TooMany", "2", "1", "1", "x"}, true},
        };
        for (const tsCase& lrCase : lcCases)
        {
            tsDockRig lsRig;
            QVERIFY(lsRig.WaitScanIdle());
            if (*lrCase.Name)
                lsRig.Combo("USBDevIndexCombo")->addItem(QString::fromLatin1(lrCase.Name), lrCase.Data);
            lsRig.Host.ClearRecords();
            lsRig.Library.ClearCalls();
            lsRig.Dock->onConnectButtonPressed();
            QVERIFY2(lsRig.Library.Calls().empty(), lrCase.Name);
            QVERIFY2(lsRig.Host.StatusTexts().isEmpty(), lrCase.Name);
            const QStringList lcExpected =
                lrCase.Warns ? QStringList{QCoreApplication::applicationName() + "|Cannot detect camera " +
                                           lrCase.Name + " \nIs it powered on?"}
                             : QStringList{};
            QCOMPARE(lsRig.Prompt.Lines(tcScriptedPrompt::eWarning), lcExpected);
        }
    }

    void SerialNumberThatIsNoNumber()
    {
        // An empty text, a trailing letter, letters only, and a decimal point must each give
        // exactly one warning and no library call. The connect button must stay enabled for
        // another try.
        for (const char* lcText : {"", "12a", "abc", "1.5"})
        {
            tsDockRig lsRig;
            lsRig.Combo("connectionBox")->setCurrentIndex(CONNECT_SERIAL_NUMBER);
            QVERIFY(lsRig.WaitScanIdle());
            lsRig.Child<QLineEdit>("mpSerialNumber")->setText(QString::fromLatin1(lcText));
            lsRig.Library.ClearCalls();
            lsRig.Host.ClearRecords();
            lsRig.Button("connectButton")->click();
            QVERIFY2(lsRig.Library.Calls().empty(), lcText);
            QVERIFY2(lsRig.Host.HandlesSet().isEmpty(), lcText);
            QCOMPARE(lsRig.Prompt.Lines(tcScriptedPrompt::eWarning).size(), 1);
            QVERIFY(lsRig.Button("connectButton")->isEnabled());
        }
    }

    void WithoutHostTheLibraryIsStillCalled()
    {
        // No tsDockRig is used here, so the dock has no host. The recording library still counts
        // the calls it receives.
        tcRecordingLibrary lcLibrary;
        QWidget lcParent;
        auto* lpDock = new tcConnectionDock(&lcParent);
        lpDock->findChild<QComboBox*>(QStringLiteral("connectionBox"))->setCurrentIndex(CONNECT_COM_PORT);
        lpDock->onConnectButtonPressed();
        QCOMPARE(lcLibrary.CallsOf("VXOpenSerialCamera").size(), size_t(1));
        QVERIFY(lpDock->findChild<QPushButton*>(QStringLiteral("disconnectButton"))->isEnabled());
        // Disconnect closes nothing without a host.
        lpDock->onDisconnectButtonPressed();
        // The short wait gives a queued close the chance to run before Closes is read. Deleting
        // the dock before the parent goes out of scope lets the count be checked after destruction
        // too.
        QTest::qWait(50);
        QCOMPARE(lcLibrary.Closes.load(), 0);
        delete lpDock;
        QCOMPARE(lcLibrary.Closes.load(), 0);
    }

    void EthernetCameraOnTheSimulator()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = "DOCK-SIM";
        tcSimTcpServer lcServer(lsConfig);
        tsDockRig lsRig;
        // With RealCamera set, the open reaches the library itself, which connects to the
        // simulator's address and port set below.
        lsRig.Library.RealCamera = true;
        Prepare(lsRig, CONNECT_ETHERNET);
        lsRig.Child<QLineEdit>("ipBox")->setText(QString::fromStdString(lcServer.Address()));
        lsRig.Child<QSpinBox>("ipPortBox")->setValue(lcServer.Port());

        lsRig.Button("connectButton")->click();
        QCOMPARE(lsRig.Host.HandlesSet().size(), 1);
        const int lnHandle = lsRig.Host.GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        TVXCameraHardware lsHardware{};
        // lnSize passes the buffer size in to the library call.
        int lnSize = sizeof(lsHardware);
        QCOMPARE(VXGetCameraHardwareInfo(lnHandle, &lsHardware, &lnSize), int(VXRC_OK));
        QCOMPARE(QByteArray(lsHardware.ModelNumber), QByteArray("DOCK-SIM"));

        lsRig.Button("disconnectButton")->click();
        // The host's handle returns to -1 only after the disconnect completes, hence the polling
        // compare. VXRC_BAD_HANDLE afterwards shows the library closed that handle.
        QTRY_COMPARE_WITH_TIMEOUT(lsRig.Host.GetCameraHandle(), -1, kRigWaitMs);
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
    }
};

QTEST_MAIN(tcConnectOpenTest)
#include "connect_open_test.moc"
