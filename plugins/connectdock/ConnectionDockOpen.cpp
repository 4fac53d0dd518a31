// ConnectionDockOpen.cpp - opening a camera by the chosen method and handing its handle to the host.
#include "ConnectionDock.h"

#include "ConnectLibrary.h"
#include "DialogPrompt.h"
#include "FoundCameraList.h"
#include "MainAppIface.h"
#include "ui_ConnectWidget.h"

#include <QCoreApplication>

void tcConnectionDock::onConnectButtonPressed()
{
    switch (mpUi->connectionBox->currentIndex())
    {
    case CONNECT_USB:
        OpenByUsb();
        break;
    case CONNECT_ETHERNET:
        OpenByEthernet();
        break;
    case CONNECT_COM_PORT:
        OpenByComPort();
        break;
    case CONNECT_SERIAL_NUMBER:
        OpenBySerialNumber();
        break;
    default:
        break;
    }
}

void tcConnectionDock::OpenByUsb()
{
    const QString lcName = mpUi->USBDevIndexCombo->currentText();
    if (lcName.isEmpty()) return; // nothing found
    const QStringList lcData = mpUi->USBDevIndexCombo->currentData().toStringList();
    // An entry restored from the settings may lack the device index and the ready flag.
    if (lcData.size() != kFoundEntryFields || lcData.at(kUsbReadyField).toInt() == 0)
    {
        tcDialogPrompt::Current().Warning(this, QCoreApplication::applicationName(),
                                          tr("Cannot detect camera %1 \nIs it powered on?").arg(lcName));
        return;
    }
    emit StatusUpdate(tr("Connecting to camera via high-speed USB..."));
    mcUsbChoice = lcName;
    CompleteOpen(tcConnectLibrary::Current().OpenHSUSBCamera(lcData.at(kUsbDeviceIndexField).toInt()));
}

void tcConnectionDock::OpenByEthernet()
{
    emit StatusUpdate(tr("Connecting to camera via ethernet..."));
    const QByteArray lcAddress = DecimalDottedAddress(mpUi->ipBox->text());
    CompleteOpen(tcConnectLibrary::Current().OpenENetCamera(lcAddress.constData(), mpUi->ipPortBox->value()));
}

void tcConnectionDock::OpenByComPort()
{
    emit StatusUpdate(tr("Connecting to camera via serial..."));
    CompleteOpen(tcConnectLibrary::Current().OpenSerialCamera(mpUi->serialPortBox->value()));
}

void tcConnectionDock::OpenBySerialNumber()
{
    bool lbNumber = false;
    const QString lcText = mpUi->mpSerialNumber->text();
    const int lnSerial = lcText.toInt(&lbNumber, 10);
    // Opening serial number 0 in place of a mistyped one would open some other camera.
    if (!lbNumber)
    {
        tcDialogPrompt::Current().Warning(this, QCoreApplication::applicationName(),
                                          tr("The serial number \"%1\" is not a number.").arg(lcText));
        return;
    }
    emit StatusUpdate(tr("Connecting to camera serial number %1").arg(lnSerial));
    CompleteOpen(tcConnectLibrary::Current().OpenCameraBySerialNumber(lnSerial));
}

void tcConnectionDock::CompleteOpen(int anHandle)
{
    mcHistory.clear();
    // The library answers -1 on failure; no negative number is a handle.
    if (anHandle < 0)
    {
        emit StatusUpdate(tr("Camera Connection Failed!"));
        return;
    }
    emit StatusUpdate(tr("Successfully connected!"));
    ShowConnected(true);
    if (mpHost) mpHost->SetCameraHandle(anHandle);
}
