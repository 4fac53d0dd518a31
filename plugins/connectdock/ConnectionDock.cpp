// ConnectionDock.cpp - the dock's life: construction and wiring, discovery, closing and resetting
// the camera, the information window, and the heartbeats it receives.
#include "ConnectionDock.h"

#include "CameraInfo.h"
#include "CheckedConnect.h"
#include "CloseThread.h"
#include "ConnectLibrary.h"
#include "DialogPrompt.h"
#include "FoundCameraList.h"
#include "MainAppIface.h"
#include "MetaTypes.h"
#include "PollThread.h"
#include "ui_ConnectWidget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QSignalBlocker>

namespace
{
const char* const kIpInputMask = "000.000.000.000;_";
constexpr int kIpPortMin = 1;
constexpr int kIpPortMax = 65535;
// A scan runs one discovery pass.
constexpr int kScanPasses = 1;
// While the dock waits for a stopped discovery thread, it drops hand-overs the thread posted in
// this interval.
constexpr unsigned long kReleaseSliceMs = 20;
} // namespace

tcConnectionDock::tcConnectionDock(QWidget* apParent) : PravixWidget(apParent), mpUi(new Ui::ConnectWidget)
{
    RegisterFrameworkMetaTypes();
    setObjectName(QStringLiteral("Camera Connection"));
    mpUi->setupUi(this);
    mpUi->ConnectionStack->setCurrentIndex(CONNECT_USB);
    mpUi->ipBox->setInputMask(QString::fromLatin1(kIpInputMask));
    mpUi->ipPortBox->setRange(kIpPortMin, kIpPortMax);

    mpCloseThread = new tcCloseThread(this);
    ConnectChecked(mpCloseThread, SIGNAL(finished()), this, SLOT(onCameraClosed()));
    ShowConnected(false);

    mpHost = dynamic_cast<MainAppIface*>(apParent);
    if (mpHost) mpHostWidget = apParent;
    mpCameraInfo = new tcCameraInfo(this, Qt::Tool);
    mcLogTimer.start();
    mfLogClock = [this] { return mcLogTimer.elapsed(); };

    ConnectChecked(mpUi->connectionBox, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(onConnectionBoxChanged(int)));
    ConnectChecked(mpUi->connectButton, SIGNAL(clicked()), this, SLOT(onConnectButtonPressed()));
    ConnectChecked(mpUi->etherFoundSerialBox, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(onEtherFoundChanged(int)));
    ConnectChecked(mpUi->ipBox, SIGNAL(selectionChanged()), this, SLOT(onIpBoxSelChanged()));
    ConnectChecked(mpUi->USBDevIndexCombo, SIGNAL(activated(int)), this, SLOT(onUsbDeviceChosen(int)));
    ConnectChecked(mpUi->disconnectButton, SIGNAL(clicked()), this, SLOT(onDisconnectButtonPressed()));
    ConnectChecked(mpUi->ResetButton, SIGNAL(clicked()), this, SLOT(onResetButtonPressed()));
    ConnectChecked(mpUi->scanButton, SIGNAL(clicked()), this, SLOT(onScanButtonPressed()));
    ConnectChecked(mpUi->infoButton, SIGNAL(clicked()), this, SLOT(onInfoButtonPressed()));
    if (mpHost) WireHost(apParent);

    StartScan();
}

tcConnectionDock::~tcConnectionDock()
{
    StopScanAndWait();

    // A close that is under way (the close event's) ends first; the thread is reused below.
    mpCloseThread->wait();
    // At the host's own destruction its interface is already gone: the cast then fails.
    MainAppIface* lpHost = mpHostWidget ? dynamic_cast<MainAppIface*>(mpHostWidget.data()) : nullptr;
    const int lnHandle = lpHost ? lpHost->GetCameraHandle() : -1;
    // A close whose end has not reached the dock yet may have closed this very handle.
    const bool lbClosed = mnClosingHandle == lnHandle && mpCloseThread->Result() == VXRC_OK;
    if (lnHandle != -1 && !lbClosed)
    {
        // The host is not told: onCameraClosed must not run.
        mpCloseThread->blockSignals(true);
        mpCloseThread->SetHandle(lnHandle);
        mpCloseThread->start();
        // The library ends a close in bounded time, and the thread must not be destroyed while it
        // runs: after the usual wait, wait for its end.
        if (!mpCloseThread->wait(kCloseWaitMs)) mpCloseThread->wait();
    }
}

void tcConnectionDock::WireHost(QWidget* apParent)
{
    ConnectChecked(this, SIGNAL(StatusUpdate(QString)), apParent, SLOT(onStatusUpdate(QString)));
    ConnectChecked(apParent, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), this,
                   SLOT(handleCameraStatusData(tsHeartBeatData*)));
    ConnectChecked(apParent, SIGNAL(CameraConnected(TVXCameraHardware)), this,
                   SLOT(CameraConnected(TVXCameraHardware)));
    ConnectChecked(this, SIGNAL(PlotReady(PravixWidget*, int)), apParent,
                   SIGNAL(PlotReady(PravixWidget*, int)));
}

void tcConnectionDock::ShowConnected(bool abConnected)
{
    mpUi->connectButton->setEnabled(!abConnected);
    mpUi->disconnectButton->setEnabled(abConnected);
    mpUi->ResetButton->setEnabled(abConnected);
}

// Discovery

void tcConnectionDock::onScanButtonPressed()
{
    StartScan();
}

void tcConnectionDock::StartScan()
{
    if (mpPollThread)
    {
        // A scan stopped by the close event never reports its end (its signals are blocked); once
        // it has ended it is released here. Any other scan still runs or still has its end to
        // report.
        if (!(mpPollThread->isFinished() && mpPollThread->signalsBlocked())) return;
        delete mpPollThread;
        mpPollThread = nullptr;
    }
    emit StatusUpdate(tr("Scanning for Cameras..."));
    mpPollThread = new tcPollThread(kScanPasses, this);
    // Blocking: the thread waits until the records are taken, then may reuse its buffers.
    ConnectChecked(mpPollThread, SIGNAL(NewEnetDevices(tsEnetData*, int)), this,
                   SLOT(onNewEthernetCams(tsEnetData*, int)), Qt::BlockingQueuedConnection);
    ConnectChecked(mpPollThread, SIGNAL(NewUSBDevices(tsUSBData*, int)), this,
                   SLOT(onNewUSBCams(tsUSBData*, int)), Qt::BlockingQueuedConnection);
    ConnectChecked(mpPollThread, SIGNAL(finished()), this, SLOT(onPollThreadFinished()));
    mpPollThread->StartPasses(QThread::InheritPriority);
}

void tcConnectionDock::StopScanAndWait()
{
    if (!mpPollThread) return;
    mpPollThread->RequestStop();
    // The thread may be waiting for this (GUI) thread to take a hand-over that will never be
    // delivered now. Dropping the posted call releases the thread without running the slot; one
    // posted just before the stop took hold is dropped on the next round.
    while (!mpPollThread->wait(kReleaseSliceMs))
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete mpPollThread;
    mpPollThread = nullptr;
}

void tcConnectionDock::onPollThreadFinished()
{
    // The end of a thread that is no longer this dock's scan.
    if (!mpPollThread || (sender() && sender() != mpPollThread)) return;
    delete mpPollThread;
    mpPollThread = nullptr;
    emit StatusUpdate(tr("Finished scanning for Cameras..."));
}

void tcConnectionDock::onNewUSBCams(tsUSBData* apList, int anCount)
{
    // The thread's buffer holds no more than kPollMaxRecords.
    MergeUsbPass(*mpUi->USBDevIndexCombo, apList, qMin(anCount, kPollMaxRecords));
    OfferChosenUsbCamera();
}

void tcConnectionDock::onNewEthernetCams(tsEnetData* apList, int anCount)
{
    {
        // Entries come and go here; which one is offered is decided below, so that no entry the
        // pass adds or removes puts another camera's address into the fields.
        const QSignalBlocker lcQuiet(mpUi->etherFoundSerialBox);
        MergeEnetPass(*mpUi->etherFoundSerialBox, apList, qMin(anCount, kPollMaxRecords));
    }
    OfferChosenEthernetCamera();
}

void tcConnectionDock::OfferChosenEthernetCamera()
{
    QComboBox& lrList = *mpUi->etherFoundSerialBox;
    // Nothing chosen yet (a fresh start): the first camera found fills the fields.
    if (!IsCameraAddress(mpUi->ipBox->text()))
    {
        if (lrList.count() == 0) return;
        {
            const QSignalBlocker lcQuiet(&lrList);
            lrList.setCurrentIndex(0);
        }
        onEtherFoundChanged(0);
        return;
    }
    // The fields name the camera Connect opens (the one last connected, after a restart): the list
    // shows its entry, or none when it was not found, never another camera's.
    const int lnEntry =
        FindEnetEntry(lrList, DecimalDottedAddress(mpUi->ipBox->text()), mpUi->ipPortBox->value());
    {
        const QSignalBlocker lcQuiet(&lrList);
        lrList.setCurrentIndex(lnEntry);
    }
    // Its entry's own address, without the mask's padding, as choosing the entry shows it.
    if (lnEntry >= 0) onEtherFoundChanged(lnEntry);
}

void tcConnectionDock::OfferChosenUsbCamera()
{
    // Without a choice the first device found is offered, as the list adds it.
    if (mcUsbChoice.isEmpty()) return;
    QComboBox& lrList = *mpUi->USBDevIndexCombo;
    lrList.setCurrentIndex(lrList.findText(mcUsbChoice, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void tcConnectionDock::onUsbDeviceChosen(int anIndex)
{
    mcUsbChoice = mpUi->USBDevIndexCombo->itemText(anIndex);
}

void tcConnectionDock::onEtherFoundChanged(int anIndex)
{
    const QVariant lcData = mpUi->etherFoundSerialBox->itemData(anIndex);
    if (!lcData.isValid()) return;
    const QStringList lcFields = lcData.toStringList();
    mpUi->ipBox->setInputMask(QString());
    mpUi->ipBox->setText(lcFields.value(kEnetAddressField));
    mpUi->ipPortBox->setValue(lcFields.value(kEnetPortField).toInt());
}

void tcConnectionDock::onIpBoxSelChanged()
{
    mpUi->ipBox->setInputMask(QString::fromLatin1(kIpInputMask));
}

void tcConnectionDock::onConnectionBoxChanged(int anIndex)
{
    switch (anIndex)
    {
    case CONNECT_USB:
    case CONNECT_ETHERNET:
        StartScan();
        mpUi->ConnectionStack->setCurrentIndex(anIndex);
        break;
    case CONNECT_COM_PORT:
    case CONNECT_SERIAL_NUMBER:
        mpUi->ConnectionStack->setCurrentIndex(anIndex);
        break;
    default:
        break;
    }
}

// Closing and resetting

void tcConnectionDock::onDisconnectButtonPressed()
{
    StartClose();
}

void tcConnectionDock::StartClose()
{
    if (!mpHost) return;
    // A close under way already closes this camera; its end updates the state.
    if (mpCloseThread->isRunning()) return;
    mnClosingHandle = mpHost->GetCameraHandle();
    mpCloseThread->SetHandle(mnClosingHandle);
    mpCloseThread->start();
}

void tcConnectionDock::onCameraClosed()
{
    const int lnHandle = mpCloseThread->Handle();
    const int lnResult = mpCloseThread->Result();
    mnClosingHandle = -1;
    // Closing "no camera" fails in the library and is no failure here.
    const bool lbFailed = lnHandle != -1 && lnResult != VXRC_OK;
    if (lbFailed)
    {
        if (mpHost) mpHost->LogMessage(tr("Calling VXCloseCamera() : %1").arg(lnResult));
        emit StatusUpdate(tr("Camera Connection Close Failed!"));
        // Any failure but an unknown handle leaves the camera open, and the dock connected.
        if (lnResult != VXRC_BAD_HANDLE) return;
    }
    if (mpHost) mpHost->SetCameraHandle(-1);
    ShowConnected(false);
    if (!lbFailed) emit StatusUpdate(tr("Camera Connection Closed..."));
}

void tcConnectionDock::onResetButtonPressed()
{
    const QString lcTitle = tr("Reset the Pravix Camera");
    const QString lcText =
        tr("This action will reset / reboot the Pravix Camera.  Connection to the camera will "
           "be lost and must be  re-established after the camera is reset.  Are you sure?");
    if (!tcDialogPrompt::Current().Question(this, lcTitle, lcText, tcDialogPrompt::eWarningIcon)) return;
    emit StatusUpdate(tr("Resetting Camera..."));
    // Without a host there is no handle to reset.
    if (!mpHost) return;
    const int lnResult = tcConnectLibrary::Current().CameraReset(mpHost->GetCameraHandle());
    mpHost->LogMessage(tr("Calling VXCameraReset() : %1").arg(lnResult));
    StartClose();
}

void tcConnectionDock::closeEvent(QCloseEvent* apEvent)
{
    StartClose();
    // Not waited for: the thread ends after its current library call.
    if (mpPollThread) mpPollThread->RequestStop();
    PravixWidget::closeEvent(apEvent);
}

// The information window and heartbeats

void tcConnectionDock::onInfoButtonPressed()
{
    mpCameraInfo->show();
    mpCameraInfo->raise();
}

void tcConnectionDock::handleCameraStatusData(tsHeartBeatData* apData)
{
    if (!apData) return;
    HistoryEntry lsEntry;
    lsEntry.CCDTemp = apData->CCDTemp;
    lsEntry.BoardTemp = apData->boardTemp;
    lsEntry.Cooling = apData->coolingUsed;
    lsEntry.Time = QDateTime::currentSecsSinceEpoch();
    while (mcHistory.size() >= mnHistoryCap)
        mcHistory.removeFirst();
    mcHistory.append(lsEntry);
    emit PlotReady(this, kNoPlotId);
    if (mpCameraInfo->isVisible()) mpCameraInfo->handleCameraStatusData(apData);
    LogStep(*apData);
}
