// ConnectionDockSettings.cpp - the dock's keys inside its settings group ("Camera Connection"),
// and the reconnect on start-up.
#include "ConnectionDock.h"

#include "CameraInfo.h"
#include "MainAppIface.h"
#include "ui_ConnectWidget.h"

#include <QSettings>

namespace
{
// These keys are relative to the group the caller has opened on arSettings; a slash makes a
// subkey, so "USB/Device/ItemData" lies under "USB/Device".
const char* const kAutoConnectKey = "AutoConnect";
const char* const kConnectionTypeKey = "ConnectionType";
const char* const kIpAddrKey = "Ethernet/IpAddr";
const char* const kIpPortKey = "Ethernet/IpPort";
const char* const kComPortKey = "ComPort/Port";
const char* const kUsbDeviceKey = "USB/Device";
const char* const kUsbItemDataKey = "USB/Device/ItemData";
const char* const kSerialNumberKey = "SerialNumber/Value";
const char* const kShowInfoKey = "ShowInfo";
const char* const kInfoGeometryKey = "InfoGeometry";
const char* const kLogPeriodKey = "LogPeriod";

// "ConnectionType" values by method index; any other value means USB.
const char* const kTypeUsb = "USB";
const char* const kTypeEthernet = "Ethernet";
const char* const kTypeComPort = "ComPort";
const char* const kTypeSerialNumber = "SerialNum";

const char* const kDefaultIpAddr = "000.000.000.000";
constexpr int kDefaultIpPort = 19200;
constexpr int kDefaultComPort = 1;
// A period of 0 keeps logging off, since LogStep returns at once when the period is 0.
constexpr int kDefaultLogPeriodSec = 0;

// TypeOfMethod and MethodOfType invert each other for the four methods. An unknown index is saved
// as "USB", and a missing or unknown text is loaded as USB, as on a first start with no key.
QString TypeOfMethod(int anMethod)
{
    switch (anMethod)
    {
    case CONNECT_ETHERNET:
        return QString::fromLatin1(kTypeEthernet);
    case CONNECT_COM_PORT:
        return QString::fromLatin1(kTypeComPort);
    case CONNECT_SERIAL_NUMBER:
        return QString::fromLatin1(kTypeSerialNumber);
    default:
        return QString::fromLatin1(kTypeUsb);
    }
}

int MethodOfType(const QString& acType)
{
    if (acType == QLatin1String(kTypeEthernet)) return CONNECT_ETHERNET;
    if (acType == QLatin1String(kTypeComPort)) return CONNECT_COM_PORT;
    if (acType == QLatin1String(kTypeSerialNumber)) return CONNECT_SERIAL_NUMBER;
    return CONNECT_USB;
}
} // namespace

void tcConnectionDock::SaveSettings(QSettings& arSettings)
{
    // Methods are stored as texts rather than combo indices, so a saved file reads the same
    // whatever the order of the combo's items.
    arSettings.setValue(kAutoConnectKey, mpUi->cbReconnect->isChecked());
    arSettings.setValue(kConnectionTypeKey, TypeOfMethod(mpUi->connectionBox->currentIndex()));
    arSettings.setValue(kIpAddrKey, mpUi->ipBox->text());
    arSettings.setValue(kIpPortKey, mpUi->ipPortBox->value());
    arSettings.setValue(kComPortKey, mpUi->serialPortBox->value());
    // A device that was not found leaves no entry chosen, and nothing to restore.
    if (mpUi->USBDevIndexCombo->currentIndex() >= 0)
    {
        arSettings.setValue(kUsbDeviceKey, mpUi->USBDevIndexCombo->currentText());
        arSettings.setValue(kUsbItemDataKey, mpUi->USBDevIndexCombo->currentData().toStringList());
    }
    arSettings.setValue(kSerialNumberKey, mpUi->mpSerialNumber->text());
    // Visibility and geometry are stored apart, so the window's place is kept even when it was
    // hidden at save time.
    arSettings.setValue(kShowInfoKey, mpCameraInfo->isVisible());
    arSettings.setValue(kInfoGeometryKey, mpCameraInfo->saveGeometry());
    arSettings.setValue(kLogPeriodKey, mpUi->mbLogPeriod->value());
}

// The order matters: fields and the USB entry are filled before the method index changes, because
// setCurrentIndex runs onConnectionBoxChanged, and the reconnect below must find the restored
// method and fields.
void tcConnectionDock::LoadSettings(QSettings& arSettings)
{
    mpUi->cbReconnect->setChecked(arSettings.value(kAutoConnectKey, false).toBool());
    mpUi->ipBox->setText(arSettings.value(kIpAddrKey, QString::fromLatin1(kDefaultIpAddr)).toString());
    mpUi->ipPortBox->setValue(arSettings.value(kIpPortKey, kDefaultIpPort).toInt());
    mpUi->serialPortBox->setValue(arSettings.value(kComPortKey, kDefaultComPort).toInt());
    mpUi->mpSerialNumber->setText(arSettings.value(kSerialNumberKey, QString()).toString());

    // The device chosen last, so that a reconnect finds it before any scan has reported it.
    if (arSettings.contains(kUsbDeviceKey) && arSettings.contains(kUsbItemDataKey))
    {
        const QString lcDevice = arSettings.value(kUsbDeviceKey).toString();
        // The restored entry is added only when no scan has listed that name yet, so no duplicate
        // appears. Its saved data may hold fewer than four texts; OpenByUsb then refuses it, and
        // AgeFoundEntries removes it at the next pass.
        if (mpUi->USBDevIndexCombo->findText(lcDevice, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            mpUi->USBDevIndexCombo->addItem(lcDevice, arSettings.value(kUsbItemDataKey).toStringList());
        mcUsbChoice = lcDevice;
        OfferChosenUsbCamera();
    }
    // A scan that ended before the restore may show another camera than the fields now name.
    OfferChosenEthernetCamera();

    // A change of method runs onConnectionBoxChanged.
    mpUi->connectionBox->setCurrentIndex(MethodOfType(arSettings.value(kConnectionTypeKey).toString()));

    // A reconnect runs only while no camera handle is held and a host exists; it opens by the
    // method just restored.
    if (mpUi->cbReconnect->isChecked() && mpHost && mpHost->GetCameraHandle() < 0) onConnectButtonPressed();

    if (arSettings.value(kShowInfoKey, false).toBool())
    {
        mpCameraInfo->show();
        mpCameraInfo->raise();
    }
    const QByteArray lcGeometry = arSettings.value(kInfoGeometryKey, QByteArray()).toByteArray();
    // An empty value means no geometry was ever saved, and the window keeps its current place.
    if (!lcGeometry.isEmpty()) mpCameraInfo->restoreGeometry(lcGeometry);
    // LogStep reads the spin box on every call, so the restored period applies from the next
    // heartbeat.
    mpUi->mbLogPeriod->setValue(arSettings.value(kLogPeriodKey, kDefaultLogPeriodSec).toInt());
}
