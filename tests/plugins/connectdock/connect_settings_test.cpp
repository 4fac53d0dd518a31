// The dock's settings: what it writes, that a new dock reads the same state back, the defaults of
// an empty group, the USB device restored before any scan, and the reconnect on start-up.
#include "ConnectTestRig.h"

#include <QCheckBox>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// tsSettingsFile opens this group, so keys such as "AutoConnect" are read relative to it, as the
// dock writes them.
const char* const kGroup = "Camera Connection";

// A settings file of its own per test, opened on the dock's group.
struct tsSettingsFile
{
    // Dir is declared before Settings, so it exists when the initializer calls Dir.filePath. It is
    // also destroyed after Settings, so the file is released before the directory is removed.
    tsSettingsFile() : Settings(Dir.filePath(QStringLiteral("app.ini")), QSettings::IniFormat)
    {
        Settings.beginGroup(QLatin1String(kGroup));
    }

    QTemporaryDir Dir;
    QSettings Settings;
};

// Returns the first direct child that is a top-level window, used as the dock's info window, or
// nullptr if there is none. The callers dereference the result without checking it.
QWidget* InfoWindow(tcConnectionDock* apDock)
{
    for (QWidget* lpChild : apDock->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (lpChild->isWindow()) return lpChild;
    return nullptr;
}
} // namespace

class tcConnectSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Pairs each combo index with the ConnectionType string the dock writes; the "USB-Bridge"
    // index is stored as "ComPort".
    void RoundTrip_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("type");
        QTest::newRow("USB") << int(CONNECT_USB) << "USB";
        QTest::newRow("Ethernet") << int(CONNECT_ETHERNET) << "Ethernet";
        QTest::newRow("USB-Bridge") << int(CONNECT_COM_PORT) << "ComPort";
        QTest::newRow("Serial Number") << int(CONNECT_SERIAL_NUMBER) << "SerialNum";
    }

    void RoundTrip()
    {
        QFETCH(int, method);
        QFETCH(QString, type);
        tsSettingsFile lsFile;
        {
            // The first rig is destroyed at the end of this block, so the checks that follow read
            // the file rather than a live dock.
            tsDockRig lsRig;
            QVERIFY(lsRig.WaitScanIdle());
            lsRig.Combo("connectionBox")->setCurrentIndex(method);
            QVERIFY(lsRig.WaitScanIdle());
            lsRig.Combo("USBDevIndexCombo")
                ->addItem(QStringLiteral("HSCam"), QStringList{"HSCam", "2", "1", "1"});
            lsRig.Child<QLineEdit>("ipBox")->setText(QStringLiteral("10.1.2.3"));
            lsRig.Child<QSpinBox>("ipPortBox")->setValue(5011);
            lsRig.Child<QSpinBox>("serialPortBox")->setValue(12);
            lsRig.Child<QLineEdit>("mpSerialNumber")->setText(QStringLiteral("815"));
            lsRig.Child<QSpinBox>("mbLogPeriod")->setValue(7);
            lsRig.Child<QCheckBox>("cbReconnect")->setChecked(true);
            lsRig.Dock->SaveSettings(lsFile.Settings);
        }
        QSettings& lrSettings = lsFile.Settings;
        QCOMPARE(lrSettings.value("AutoConnect").toBool(), true);
        QCOMPARE(lrSettings.value("ConnectionType").toString(), type);
        QCOMPARE(lrSettings.value("Ethernet/IpAddr").toString(), QStringLiteral("10.1.2.3"));
        QCOMPARE(lrSettings.value("Ethernet/IpPort").toInt(), 5011);
        QCOMPARE(lrSettings.value("ComPort/Port").toInt(), 12);
        QCOMPARE(lrSettings.value("USB/Device").toString(), QStringLiteral("HSCam"));
        QCOMPARE(lrSettings.value("USB/Device/ItemData").toStringList(),
                 (QStringList{"HSCam", "2", "1", "1"}));
        QCOMPARE(lrSettings.value("SerialNumber/Value").toString(), QStringLiteral("815"));
        // ShowInfo is false because the info window was never shown, yet InfoGeometry is still
        // written.
        QCOMPARE(lrSettings.value("ShowInfo").toBool(), false);
        QVERIFY(lrSettings.contains("InfoGeometry"));
        QCOMPARE(lrSettings.value("LogPeriod").toInt(), 7);

        // Reconnect is on, but a camera is open: nothing is opened.
        tsDockRig lsRig;
        // The host already holds handle 3, so the auto-connect that is switched on must open
        // nothing; the loop at the end checks all four open calls.
        lsRig.Host.SetCameraHandle(3);
        lsRig.Dock->LoadSettings(lrSettings);
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(lsRig.Combo("connectionBox")->currentIndex(), method);
        // The stacked page follows the combo index, so each restored method also shows its own
        // page.
        QCOMPARE(lsRig.Child<QStackedWidget>("ConnectionStack")->currentIndex(), method);
        QCOMPARE(lsRig.Child<QLineEdit>("ipBox")->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(lsRig.Child<QSpinBox>("ipPortBox")->value(), 5011);
        QCOMPARE(lsRig.Child<QSpinBox>("serialPortBox")->value(), 12);
        QCOMPARE(lsRig.Child<QLineEdit>("mpSerialNumber")->text(), QStringLiteral("815"));
        QCOMPARE(lsRig.Child<QSpinBox>("mbLogPeriod")->value(), 7);
        QVERIFY(lsRig.Child<QCheckBox>("cbReconnect")->isChecked());
        for (const char* lcOpen :
             {"VXOpenHSUSBCamera", "VXOpenENetCamera", "VXOpenSerialCamera", "VXOpenCameraBySerialNumber"})
            QVERIFY2(lsRig.Library.CallsOf(lcOpen).empty(), lcOpen);
    }

    // The camera last connected is the one the dock offers after a restart, whichever camera
    // discovery reports first; a camera no longer found is offered by its address alone, never
    // replaced by another one. A second scan changes nothing.
    void TheCameraLastConnectedIsOfferedAfterARestart_data()
    {
        // Discovery reports serials 1 to 4. The last row leaves camera 4 out of the second scan.
        QTest::addColumn<uint>("serial");
        QTest::addColumn<bool>("foundAgain");
        QTest::newRow("CIS camera") << 4u << true;
        QTest::newRow("spectral camera") << 2u << true;
        QTest::newRow("CCD camera, reported first") << 1u << true;
        QTest::newRow("CIS camera, not found after the restart") << 4u << false;
    }

    void TheCameraLastConnectedIsOfferedAfterARestart()
    {
        QFETCH(uint, serial);
        QFETCH(bool, foundAgain);
        // The run's four cameras: serial n at 127.0.0.(n+1), port 19199+n.
        const auto lfCamera = [](uint anSerial)
        {
            const QByteArray lcAddress = QStringLiteral("127.0.0.%1").arg(anSerial + 1).toLatin1();
            return MakeEnetRecord(anSerial, lcAddress.constData(), uint16_t(19199 + anSerial));
        };
        const std::string lcAddress = QStringLiteral("127.0.0.%1").arg(serial + 1).toStdString();
        const int lnPort = int(19199 + serial);
        const QString lcEntry = QStringLiteral("Serial No - %1").arg(serial);
        tsSettingsFile lsFile;
        {
            // The rig is built without a dock, so EnetFound is set before CreateDock starts the
            // first scan.
            tsDockRig lsRig(false);
            lsRig.Library.EnetFound = {lfCamera(1), lfCamera(2), lfCamera(3), lfCamera(4)};
            lsRig.CreateDock();
            QVERIFY(lsRig.WaitScanIdle());
            lsRig.Combo("connectionBox")->setCurrentIndex(CONNECT_ETHERNET);
            QVERIFY(lsRig.WaitScanIdle());
            QComboBox* lpFound = lsRig.Combo("etherFoundSerialBox");
            // The entry is chosen by its text "Serial No - n". The check below shows connect then
            // uses that camera's address.
            lpFound->setCurrentIndex(lpFound->findText(lcEntry));
            lsRig.Button("connectButton")->click();
            QCOMPARE(lsRig.Library.CallsOf("VXOpenENetCamera").back().Text, lcAddress);
            lsRig.Dock->SaveSettings(lsFile.Settings);
        }

        tsDockRig lsRig(false);
        // Another camera answers first now, as discovery's order follows the replies.
        lsRig.Library.EnetFound = {lfCamera(2), lfCamera(3), lfCamera(1)};
        if (foundAgain) lsRig.Library.EnetFound.push_back(lfCamera(4));
        // The viewer restores the settings while the dock's first scan still runs.
        lsRig.Library.LocateGate.Shut();
        lsRig.CreateDock();
        lsRig.Dock->LoadSettings(lsFile.Settings);
        lsRig.Library.LocateGate.Open();
        QVERIFY(lsRig.WaitScanIdle());
        QComboBox* lpFound = lsRig.Combo("etherFoundSerialBox");
        for (int lnScan = 0; lnScan < 2; ++lnScan)
        {
            QCOMPARE(lsRig.Combo("connectionBox")->currentIndex(), int(CONNECT_ETHERNET));
            // The list has 4 entries when camera 4 is found again and 3 otherwise. In the second
            // case the selection is empty, but the address and port still come from the settings.
            QCOMPARE(lpFound->count(), lsRig.Library.EnetFound.size() > 3 ? 4 : 3);
            QCOMPARE(lpFound->currentText(), foundAgain ? lcEntry : QString());
            QCOMPARE(lsRig.Child<QLineEdit>("ipBox")->text(), QString::fromStdString(lcAddress));
            QCOMPARE(lsRig.Child<QSpinBox>("ipPortBox")->value(), lnPort);
            // A camera found shows its address as choosing its entry does, not padded by the mask.
            if (foundAgain)
                QCOMPARE(lsRig.Child<QLineEdit>("ipBox")->displayText(), QString::fromStdString(lcAddress));
            // The second pass repeats every check after a rescan, which must not change the
            // selection or the fields.
            lsRig.Button("scanButton")->click();
            QVERIFY(lsRig.WaitScanIdle());
        }
        // Connect opens the saved address and port, whether or not that camera was found again.
        lsRig.Button("connectButton")->click();
        const tsLibraryCall lsOpen = lsRig.Library.CallsOf("VXOpenENetCamera").back();
        QCOMPARE(lsOpen.Text, lcAddress);
        QCOMPARE(lsOpen.Value, lnPort);
    }

    void EmptyGroupDefaults()
    {
        tsSettingsFile lsFile;
        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        // Moving to COM port first makes the fallback to USB visible as a change.
        lsRig.Combo("connectionBox")->setCurrentIndex(CONNECT_COM_PORT);
        lsRig.Dock->LoadSettings(lsFile.Settings);
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(lsRig.Combo("connectionBox")->currentIndex(), int(CONNECT_USB));
        // These are the empty-group defaults: port 19200, serial port 1, an all-zero mask-padded
        // address, log period 0, auto-connect off and the info window hidden. No open call is made
        // even though USB is selected.
        QCOMPARE(lsRig.Child<QSpinBox>("ipPortBox")->value(), 19200);
        QCOMPARE(lsRig.Child<QSpinBox>("serialPortBox")->value(), 1);
        QCOMPARE(lsRig.Child<QLineEdit>("ipBox")->text(), QStringLiteral("000.000.000.000"));
        QCOMPARE(lsRig.Child<QLineEdit>("mpSerialNumber")->text(), QString());
        QVERIFY(!lsRig.Child<QCheckBox>("cbReconnect")->isChecked());
        QCOMPARE(lsRig.Child<QSpinBox>("mbLogPeriod")->value(), 0);
        QVERIFY(!InfoWindow(lsRig.Dock)->isVisible());
        QVERIFY(lsRig.Library.CallsOf("VXOpenHSUSBCamera").empty());

        // With no USB entry the device keys are not written.
        QSettings lcOut(lsFile.Dir.filePath(QStringLiteral("out.ini")), QSettings::IniFormat);
        lsRig.Dock->SaveSettings(lcOut);
        QVERIFY(!lcOut.contains("USB/Device"));
        QVERIFY(!lcOut.contains("USB/Device/ItemData"));
    }

    void RestoredUsbDeviceIsListedOnce()
    {
        tsSettingsFile lsFile;
        // Only the name and item data are stored, and they must be enough to list the device
        // before any scan.
        lsFile.Settings.setValue("USB/Device", "HSCam");
        lsFile.Settings.setValue("USB/Device/ItemData", QStringList{"HSCam", "6", "1", "2"});
        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        lsRig.Dock->LoadSettings(lsFile.Settings);
        QComboBox* lpUsb = lsRig.Combo("USBDevIndexCombo");
        QCOMPARE(lpUsb->count(), 1);
        QCOMPARE(lpUsb->itemData(0).toStringList(), (QStringList{"HSCam", "6", "1", "2"}));
        // Loading the same settings again must not add a duplicate entry.
        lsRig.Dock->LoadSettings(lsFile.Settings);
        QCOMPARE(lpUsb->count(), 1);
        // Only the name without its item data restores nothing.
        lsFile.Settings.remove("USB/Device/ItemData");
        // Clearing first means a count of 0 shows the load added nothing.
        lpUsb->clear();
        lsRig.Dock->LoadSettings(lsFile.Settings);
        QCOMPARE(lpUsb->count(), 0);
    }

    void ReconnectOnStartup_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("autoConnect");
        // Handle 0 counts as an open camera, so the last row expects no open call.
        QTest::addColumn<int>("handle"); // the host's handle before loading
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("value");
        // The USB value 6 is the second string of the stored item data. The other values are the
        // stored port 5011, COM port 12 and serial number 815. An unknown type falls back to the
        // USB open.
        QTest::newRow("USB, restored ready device") << "USB" << true << -1 << "VXOpenHSUSBCamera" << 6;
        QTest::newRow("Ethernet") << "Ethernet" << true << -1 << "VXOpenENetCamera" << 5011;
        QTest::newRow("COM port") << "ComPort" << true << -1 << "VXOpenSerialCamera" << 12;
        QTest::newRow("serial number") << "SerialNum" << true << -1 << "VXOpenCameraBySerialNumber" << 815;
        QTest::newRow("unknown type is USB") << "Firewire" << true << -1 << "VXOpenHSUSBCamera" << 6;
        QTest::newRow("reconnect off") << "ComPort" << false << -1 << "" << 0;
        QTest::newRow("a camera already open") << "ComPort" << true << 0 << "" << 0;
    }

    void ReconnectOnStartup()
    {
        QFETCH(QString, type);
        QFETCH(bool, autoConnect);
        QFETCH(int, handle);
        QFETCH(QString, call);
        QFETCH(int, value);
        tsSettingsFile lsFile;
        QSettings& lrSettings = lsFile.Settings;
        lrSettings.setValue("AutoConnect", autoConnect);
        lrSettings.setValue("ConnectionType", type);
        lrSettings.setValue("Ethernet/IpAddr", "127.0.0.5");
        lrSettings.setValue("Ethernet/IpPort", 5011);
        lrSettings.setValue("ComPort/Port", 12);
        lrSettings.setValue("USB/Device", "HSCam");
        lrSettings.setValue("USB/Device/ItemData", QStringList{"HSCam", "6", "1", "2"});
        lrSettings.setValue("SerialNumber/Value", "815");
        // ShowInfo is true in every row, so the info window must be visible whether or not a
        // camera is opened.
        lrSettings.setValue("ShowInfo", true);

        tsDockRig lsRig;
        QVERIFY(lsRig.WaitScanIdle());
        if (handle >= 0) lsRig.Host.SetCameraHandle(handle);
        lsRig.Library.ClearCalls();
        lsRig.Host.ClearRecords();
        lsRig.Dock->LoadSettings(lrSettings);

        std::vector<tsLibraryCall> lcOpens;
        // rfind with position 0 is a prefix test, keeping only the open calls and dropping
        // discovery calls made during the load.
        for (const tsLibraryCall& lrCall : lsRig.Library.Calls())
            if (lrCall.Name.rfind("VXOpen", 0) == 0) lcOpens.push_back(lrCall);
        if (call.isEmpty())
        {
            QVERIFY(lcOpens.empty());
            QCOMPARE(lsRig.Host.HandlesSet(), QList<int>{});
        }
        else
        {
            QCOMPARE(lcOpens.size(), size_t(1));
            QCOMPARE(QString::fromStdString(lcOpens[0].Name), call);
            QCOMPARE(lcOpens[0].Value, value);
            // A successful reconnect hands exactly one handle, kFakeHandle, to the host.
            QCOMPARE(lsRig.Host.HandlesSet(), QList<int>{kFakeHandle});
        }
        QVERIFY(InfoWindow(lsRig.Dock)->isVisible());
        // LoadSettings may start a scan, so the test waits for it to end before the rig is
        // destroyed.
        QVERIFY(lsRig.WaitScanIdle());
    }
};

QTEST_MAIN(tcConnectSettingsTest)
#include "connect_settings_test.moc"
