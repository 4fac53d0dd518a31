// The dock as the operator first sees it: its form, the state of its buttons, the scan it starts at
// once, and which method changes start a scan.
#include "ConnectTestRig.h"

#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

class tcConnectFormTest : public QObject
{
    Q_OBJECT

private slots:
    void FormControls()
    {
        // Building the rig constructs the dock, which starts a discovery scan at once.
        tsDockRig lsRig;
        QCOMPARE(lsRig.Dock->objectName(), QStringLiteral("Camera Connection"));
        QCOMPARE(lsRig.Dock->windowTitle(), QStringLiteral("Connection"));
        QCOMPARE(lsRig.Dock->minimumHeight(), 200);

        struct tsControl
        {
            const char* Name;
            const char* Class;
            const char* Text; // text, or null when the control has none to check
        };
        // Each control is looked up by object name, so a renamed control yields null and QVERIFY2
        // reports which name failed.
        const tsControl lcControls[] = {
            {"scanButton", "QPushButton", "Scan for devices"},
            {"label_3", "QLabel", "Log HB every"},
            {"mbLogPeriod", "QSpinBox", nullptr},
            {"label", "QLabel", "Method:"},
            {"connectionBox", "QComboBox", nullptr},
            {"ConnectionStack", "QStackedWidget", nullptr},
            {"label_2", "QLabel", "USB Device"},
            {"USBDevIndexCombo", "QComboBox", nullptr},
            {"etherSerialLbl", "QLabel", "Found Cameras:"},
            {"etherFoundSerialBox", "QComboBox", nullptr},
            {"ipLabel", "QLabel", "IP Address:"},
            {"ipBox", "QLineEdit", nullptr},
            {"ipPortLabel", "QLabel", "Port:"},
            {"ipPortBox", "QSpinBox", nullptr},
            {"portLabel", "QLabel", "Com Port:"},
            {"serialPortBox", "QSpinBox", nullptr},
            {"label_4", "QLabel", "Serial Number"},
            {"mpSerialNumber", "QLineEdit", nullptr},
            {"cbReconnect", "QCheckBox", "Reconnect\non Startup"},
            {"ResetButton", "QPushButton", "Reset"},
            {"disconnectButton", "QPushButton", "Disconnect"},
            {"infoButton", "QPushButton", "Info"},
            {"connectButton", "QPushButton", "Connect"},
        };
        for (const tsControl& lrControl : lcControls)
        {
            QWidget* lpWidget = lsRig.Child<QWidget>(lrControl.Name);
            QVERIFY2(lpWidget, lrControl.Name);
            // inherits() goes by the meta-object class name, so a subclass of the expected widget
            // also passes.
            QVERIFY2(lpWidget->inherits(lrControl.Class), lrControl.Name);
            if (!lrControl.Text) continue;
            // The text is read through the generic "text" property, which the label, button and
            // check box classes all provide. The check box's text holds a line break.
            const QVariant lcText = lpWidget->property("text");
            QVERIFY2(lcText.toString() == QString::fromUtf8(lrControl.Text), lrControl.Name);
        }

        QComboBox* lpMethods = lsRig.Combo("connectionBox");
        // Combo indexes 0 to 3 are the methods in this order, and MethodChangesScanOnlyWhenIdle
        // switches methods by these same numbers.
        QCOMPARE(lpMethods->count(), 4);
        const QStringList lcMethods{"USB", "Ethernet", "USB-Bridge", "Serial Number"};
        for (int lnIndex = 0; lnIndex < lcMethods.size(); ++lnIndex)
            QCOMPARE(lpMethods->itemText(lnIndex), lcMethods.at(lnIndex));
        QCOMPARE(lsRig.Child<QLabel>("label")->buddy(), static_cast<QWidget*>(lpMethods));

        auto* lpStack = lsRig.Child<QStackedWidget>("ConnectionStack");
        // There is one stack page per method, and it starts on page 0, the USB page.
        QCOMPARE(lpStack->count(), 4);
        QCOMPARE(lpStack->currentIndex(), 0);
        QCOMPARE(lpStack->maximumHeight(), 100);
        const char* const lcPages[] = {"page", "page_2", "page_3", "page_4"};
        for (int lnIndex = 0; lnIndex < 4; ++lnIndex)
            QCOMPARE(lpStack->widget(lnIndex)->objectName(), QString::fromLatin1(lcPages[lnIndex]));

        // With this mask an empty address box shows as four groups of underscores separated by
        // points.
        QCOMPARE(lsRig.Child<QLineEdit>("ipBox")->inputMask(), QStringLiteral("000.000.000.000;_"));
        auto* lpPort = lsRig.Child<QSpinBox>("ipPortBox");
        QCOMPARE(lpPort->minimum(), 1);
        QCOMPARE(lpPort->maximum(), 65535);
        auto* lpCom = lsRig.Child<QSpinBox>("serialPortBox");
        QCOMPARE(lpCom->minimum(), 0);
        QCOMPARE(lpCom->maximum(), 99);

        auto* lpPeriod = lsRig.Child<QSpinBox>("mbLogPeriod");
        QCOMPARE(lpPeriod->minimum(), 0);
        QCOMPARE(lpPeriod->maximum(), 99);
        // At 0 the period box shows its special text OFF, and any other value shows with a " sec"
        // suffix, so 5 reads "5 sec".
        QCOMPARE(lpPeriod->value(), 0);
        QCOMPARE(lpPeriod->text(), QStringLiteral("OFF"));
        lpPeriod->setValue(5);
        QCOMPARE(lpPeriod->text(), QStringLiteral("5 sec"));
        QCOMPARE(lpPeriod->toolTip(), QStringLiteral("Set period for Logging Heartbeat data"));

        QCOMPARE(lsRig.Button("ResetButton")->toolTip(),
                 QStringLiteral("Reboots the connected Pravix Camera.  Connection will be lost if reset."));
        auto* lpReconnect = lsRig.Child<QCheckBox>("cbReconnect");
        QVERIFY(!lpReconnect->isChecked());
        // Right-to-left direction puts the box after its text.
        QCOMPARE(lpReconnect->layoutDirection(), Qt::RightToLeft);
    }

    void StartsNotConnectedAndScanning()
    {
        tsDockRig lsRig;
        QVERIFY(lsRig.Button("connectButton")->isEnabled());
        QVERIFY(!lsRig.Button("disconnectButton")->isEnabled());
        QVERIFY(!lsRig.Button("ResetButton")->isEnabled());
        // The first status text is already set when construction returns, before the scan ends.
        QCOMPARE(lsRig.Host.StatusTexts().value(0), QStringLiteral("Scanning for Cameras..."));
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(lsRig.Host.StatusTexts(),
                 (QStringList{"Scanning for Cameras...", "Finished scanning for Cameras..."}));
        // One scan makes exactly one Ethernet and one USB discovery call.
        QCOMPARE(lsRig.Library.EnetLocates.load(), 1);
        QCOMPARE(lsRig.Library.UsbLocates.load(), 1);
    }

    void MethodChangesScanOnlyWhenIdle()
    {
        tsDockRig lsRig;
        // The shut gate holds the construction's scan in its discovery call, so the method changes
        // below happen while that scan is still running.
        lsRig.Library.LocateGate.Shut();
        auto* lpStack = lsRig.Child<QStackedWidget>("ConnectionStack");
        QComboBox* lpMethods = lsRig.Combo("connectionBox");

        // While the first scan runs, choosing USB or Ethernet starts none; pages follow the method.
        struct tsChoice
        {
            int Method;
            int Page;
        };
        const tsChoice lcChoices[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {1, 1}};
        for (const tsChoice& lrChoice : lcChoices)
        {
            lpMethods->setCurrentIndex(lrChoice.Method);
            QCOMPARE(lpStack->currentIndex(), lrChoice.Page);
        }
        // A scan button click during a running scan starts no second scan, so EnetLocates stays at
        // 1 after the gate opens.
        lsRig.Button("scanButton")->click();
        lsRig.Library.LocateGate.Open();
        QVERIFY(lsRig.WaitScanIdle());
        QCOMPARE(lsRig.Library.EnetLocates.load(), 1);

        // Idle: USB and Ethernet scan again, the serial methods do not.
        const struct
        {
            int Method;
            int Scans;
        } lcIdle[] = {{2, 1}, {3, 1}, {0, 2}, {1, 3}};
        for (const auto& lrStep : lcIdle)
        {
            lpMethods->setCurrentIndex(lrStep.Method);
            QVERIFY(lsRig.WaitScanIdle());
            QCOMPARE(lsRig.Library.EnetLocates.load(), lrStep.Scans);
        }
        // Any other index changes nothing.
        lsRig.Dock->onConnectionBoxChanged(7);
        QCOMPARE(lpStack->currentIndex(), 1);
        QVERIFY(lsRig.ScanIdle());
    }

    void InfoButtonShowsTheInformationWindow()
    {
        tsDockRig lsRig;
        QWidget* lpInfo = nullptr;
        // The information window is found as a direct child of the dock that is a window of its
        // own. If several match, the last one found is used.
        for (QWidget* lpChild : lsRig.Dock->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (lpChild->isWindow()) lpInfo = lpChild;
        QVERIFY(lpInfo);
        QVERIFY(lpInfo->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!lpInfo->isVisible());
        lsRig.Host.show();
        // Before this click the window is hidden; the click alone must make it visible.
        lsRig.Button("infoButton")->click();
        QVERIFY(lpInfo->isVisible());
    }
};

QTEST_MAIN(tcConnectFormTest)
#include "connect_form_test.moc"
