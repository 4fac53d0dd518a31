// MainStatusBar.cpp - the status bar's widgets, the heartbeat watch, the cooling and fan boxes and
// the mode colours.
#include "MainStatusBar.h"

#include "CheckedConnect.h"
#include "MainAppIface.h"
#include "MiniplotWidget.h"
#include "StatusBarCamera.h"
#include "ViewerResources.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace
{
// The heartbeat's CCDTemp counts tenths of a degree, so a value of 235 shows as "CHIP: 23.5 °"
// with one decimal.
constexpr double kTenthsOfDegree = 0.1;
// The heartbeat's exposureRemaining is in milliseconds, so 2500 shows as "2.5 sec".
constexpr double kMillisecondsPerSecond = 1000.0;
// With the 'g' format, trailing zeros are dropped, so 2500 ms shows "2.5" and not "2.50000".
constexpr int kSecondsDigits = 6; // significant digits of the count-down
constexpr int kLabelMarginPx = 3;
constexpr int kBoldWeight = 75;
constexpr int kTemperatureMinWidthPx = 50;
constexpr int kProgressMaxWidthPx = 100;
// Read progress is a per-cent figure from the camera library, 0 to 100.
constexpr int kProgressMax = 100;
// The mini plot: cooler drive 0 to 1, ten values.
constexpr double kDriveMin = 0.0;
constexpr double kDriveMax = 1.0;
constexpr int kDriveHistory = 10;
// cameraFlags bits.
constexpr uint8_t kCoolingOnBit = 0x01;
constexpr uint8_t kExposingBit = 0x04;
// The made-up heartbeats: temperatures in steps of 5 up to 100 (x10 tenths), drive in steps of 0.05.
constexpr int kSimCounterStep = 5;
constexpr int kSimCounterEnd = 100;
constexpr int kSimTempFactor = 10;
constexpr double kSimDriveStep = 0.05;
constexpr double kSimDriveEnd = 1.0;

const QColor kRecordColour = Qt::darkMagenta;
const QColor kPlaybackColour = Qt::darkGreen;
const QColor kExposingColour = Qt::green;
} // namespace

// mpHost is null when the parent does not implement MainAppIface; the boxes then send nothing and
// the start state is "closed". mdSimDrive starts one step above zero.
tcMainStatusBar::tcMainStatusBar(QWidget* apParent, QStatusBar* apStatusBar)
    : QObject(apParent), mpHost(dynamic_cast<MainAppIface*>(apParent)), mpStatusBar(apStatusBar),
      mpCamera(std::make_unique<tcStatusBarCamera>()), mdSimDrive(kSimDriveStep)
{
    setObjectName(QStringLiteral("StatusBar"));
    // The resources must be registered before the pixmaps below are loaded from their ":/mainapp"
    // paths.
    InitViewerResources();
    mcConnected.load(QStringLiteral(":/mainapp/statusconnected.png"));
    mcDown.load(QStringLiteral(":/mainapp/statusdown.png"));
    mcUnknown.load(QStringLiteral(":/mainapp/statusunknown.png"));

    mpConnectionPicture = new QLabel(mpStatusBar);
    mpConnectionPicture->setObjectName(QStringLiteral("mpConnectionPicture"));
    // The pictures start as down and unknown; HandleCameraHandleChanged at the end of the
    // constructor sets the real state.
    mpConnectionPicture->setPixmap(mcDown);
    mpHeartbeatPicture = new QLabel(mpStatusBar);
    mpHeartbeatPicture->setObjectName(QStringLiteral("mpHeartbeatPicture"));
    mpHeartbeatPicture->setPixmap(mcUnknown);
    mpTemperatureLabel = new QLabel(tr("CHIP: ??°"), mpStatusBar);
    mpTemperatureLabel->setObjectName(QStringLiteral("mpTemperatureLabel"));
    mpTemperatureLabel->setMinimumWidth(kTemperatureMinWidthPx);

    auto* lpBoxes = new QWidget(mpStatusBar);
    lpBoxes->setObjectName(QStringLiteral("mpCoolingWidgets"));
    mpMiniplot = new tcMiniplotWidget(lpBoxes, kDriveMin, kDriveMax, kDriveHistory);
    mpMiniplot->setObjectName(QStringLiteral("mpMiniplot"));
    // Each heartbeat's cooler drive lands in the mini plot through this connection.
    ConnectChecked(this, SIGNAL(CoolingUpdate(double)), mpMiniplot, SLOT(onNewData(double)));
    mpCoolingBox = new QCheckBox(tr("Cooling:"), lpBoxes);
    mpCoolingBox->setObjectName(QStringLiteral("mpCoolingBox"));
    mpFanBox = new QCheckBox(tr("Fan"), lpBoxes);
    mpFanBox->setObjectName(QStringLiteral("mpFanBox"));
    // The fan box starts checked, so a camera that connects gets its fan switched on unless the
    // operator has unchecked the box.
    mpFanBox->setChecked(true);
    auto* lpLayout = new QHBoxLayout(lpBoxes);
    lpLayout->setContentsMargins(0, 0, 0, 0);
    lpLayout->addWidget(mpFanBox);
    lpLayout->addWidget(mpCoolingBox);
    lpLayout->addWidget(mpMiniplot);
    ConnectChecked(mpFanBox, SIGNAL(stateChanged(int)), this, SLOT(onFanBoxChanged(int)));
    // Only the operator's change reaches the camera: heartbeats and the state read at connection
    // set the box with its signals blocked.
    ConnectChecked(mpCoolingBox, SIGNAL(stateChanged(int)), this, SLOT(onCoolBoxChanged(int)));

    mpReadProgress = new QProgressBar(mpStatusBar);
    mpReadProgress->setObjectName(QStringLiteral("mpReadProgress"));
    mpReadProgress->setRange(0, kProgressMax);
    mpReadProgress->reset(); // empty until the camera's first read
    // Narrow, but never so narrow that the bar's figure is cut.
    mpReadProgress->setMaximumWidth(std::max(kProgressMaxWidthPx, mpReadProgress->minimumSizeHint().width()));

    mpHeartbeatTimer = new QTimer(this);
    // Each timeout adds one tick, and a heartbeat sets the count back to zero; the timer runs only
    // while a camera is connected.
    ConnectChecked(mpHeartbeatTimer, SIGNAL(timeout()), this, SLOT(HBUpdate()));

    mpModeLabel = new QLabel(mpStatusBar);
    mpModeLabel->setObjectName(QStringLiteral("mpModeLabel"));
    mpModeLabel->setMargin(kLabelMarginPx);
    mpModeLabel->setToolTip(tr("The playback mode of the application"));
    QFont lcBold = mpModeLabel->font();
    lcBold.setWeight(kBoldWeight);
    mpModeLabel->setFont(lcBold);
    mpExposureLabel = new QLabel(mpStatusBar);
    mpExposureLabel->setObjectName(QStringLiteral("mpExposureLabel"));
    mpExposureLabel->setMargin(kLabelMarginPx);
    mpExposureLabel->setToolTip(tr("Exposure count down"));

    // Each widget is inserted at the next index, so the list order is the left-to-right order:
    // mode label first, connection picture last.
    int lnPosition = 0;
    for (QWidget* lpWidget : {static_cast<QWidget*>(mpModeLabel), static_cast<QWidget*>(mpExposureLabel),
                              static_cast<QWidget*>(mpReadProgress), lpBoxes,
                              static_cast<QWidget*>(mpTemperatureLabel), static_cast<QWidget*>(mpHeartbeatPicture),
                              static_cast<QWidget*>(mpConnectionPicture)})
        mpStatusBar->insertPermanentWidget(lnPosition++, lpWidget);
    // messageChanged also fires with an empty text when a timed message runs out; onMessageChanged
    // relies on that.
    ConnectChecked(mpStatusBar, SIGNAL(messageChanged(QString)), this, SLOT(onMessageChanged(QString)));

    // Brings the bar in line with any camera already open; without a host, -1 shows the closed
    // state.
    HandleCameraHandleChanged(mpHost ? mpHost->GetCameraHandle() : -1);
}

tcMainStatusBar::~tcMainStatusBar() = default;

void tcMainStatusBar::SetCamera(std::unique_ptr<tcStatusBarCamera> apCamera)
{
    // A null camera is ignored, so mpCamera is never left empty.
    if (apCamera) mpCamera = std::move(apCamera);
}

void tcMainStatusBar::SetText(const QString& text)
{
    // The text runs out after kStatusTextMs; onMessageChanged then brings back the connection
    // text.
    mpStatusBar->showMessage(text, kStatusTextMs);
}

void tcMainStatusBar::HandleCameraStatusData(tsHeartBeatData* data)
{
    if (!data) return;
    mpHeartbeatPicture->setPixmap(mcConnected);
    // The connected picture lasts only until the next tick. Ticks 1 to 40 show unknown, and tick
    // 41 (about 10.25 s without a heartbeat) shows down.
    mnTicks = 0;
    mpTemperatureLabel->setText(tr("CHIP: %1 °").arg(data->CCDTemp * kTenthsOfDegree, 0, 'f', 1));
    if (mnCameraHandle >= 0)
    {
        const int lnProgress = mpCamera->GetReadProgress(mnCameraHandle);
        // A value from 0 to 99 proves a read is under way. After a connect, a reported 100 leaves
        // the bar empty; a reported 37 sets mbReadSeen and shows 37, and a later 100 is then shown
        // too.
        if (lnProgress >= 0 && lnProgress < kProgressMax) mbReadSeen = true;
        if (lnProgress >= 0 && mbReadSeen) mpReadProgress->setValue(lnProgress);
        if (data->cameraFlags & kExposingBit)
        {
            mpExposureLabel->setText(
                tr("%1 sec").arg(data->exposureRemaining / kMillisecondsPerSecond, 0, 'g', kSecondsDigits));
            SetBackground(mpExposureLabel, kExposingColour);
        }
        else if (!mpExposureLabel->text().isEmpty())
        {
            mpExposureLabel->clear();
            SetBackground(mpExposureLabel, mpStatusBar->palette().color(QPalette::Window));
        }
        // ShowCooling blocks the box's signals, so the camera's own state is not sent back to it
        // as a SetCooling call.
        ShowCooling(data->cameraFlags & kCoolingOnBit);
    }
    // This is emitted even without a handle, which lets SimHeartbeats drive the mini plot.
    emit CoolingUpdate(data->coolingUsed);
}

void tcMainStatusBar::ShowCooling(bool abOn)
{
    // The blocker releases the box's signals when it goes out of scope at the end of the method.
    const QSignalBlocker lcBlock(mpCoolingBox);
    mpCoolingBox->setChecked(abOn);
}

void tcMainStatusBar::HBUpdate()
{
    ++mnTicks;
    mpHeartbeatPicture->setPixmap(mnTicks <= kHeartbeatDownTicks ? mcUnknown : mcDown);
}

void tcMainStatusBar::HandleCameraHandleChanged(int newhandle)
{
    mnCameraHandle = newhandle;
    // A new camera must show a read of its own before its 100 % is trusted.
    mbReadSeen = false;
    mpReadProgress->reset();
    if (newhandle < 0)
    {
        ShowConnectionText(tr("Camera Connection Closed!"));
        mpConnectionPicture->setPixmap(mcDown);
        // Stopping the timer keeps the heartbeat picture at unknown instead of letting it count
        // down to down.
        mpHeartbeatTimer->stop();
        mpHeartbeatPicture->setPixmap(mcUnknown);
        // Nothing of the closed camera's state stays on show.
        mpTemperatureLabel->setText(tr("CHIP: ??°"));
        ShowCooling(false);
        mpMiniplot->Clear();
        if (!mpExposureLabel->text().isEmpty())
        {
            mpExposureLabel->clear();
            SetBackground(mpExposureLabel, mpStatusBar->palette().color(QPalette::Window));
        }
        return;
    }
    ShowConnectionText(tr("Camera Connection Established!"));
    mpConnectionPicture->setPixmap(mcConnected);
    // Restarting the timer does not reset mnTicks; only a heartbeat does.
    mpHeartbeatTimer->start(kHeartbeatTickMs);
    int lnOn = 0; // off when the state cannot be read
    mpCamera->GetCooling(newhandle, lnOn);
    ShowCooling(lnOn != 0);
    // Every camera that connects gets the fan setting of the box.
    onFanBoxChanged(mpFanBox->checkState());
}

void tcMainStatusBar::ShowConnectionText(const QString& acText)
{
    // Kept so that onMessageChanged can show it again after a timed text.
    mcConnectionText = acText;
    // With no timeout, this message stays until another replaces it.
    mpStatusBar->showMessage(acText);
}

void tcMainStatusBar::onMessageChanged(const QString& acText)
{
    emit TextChanged(acText);
    // A status text shown for a while replaces the connection text; when it has gone, the bar
    // says again whether a camera is connected.
    if (acText.isEmpty() && !mcConnectionText.isEmpty()) mpStatusBar->showMessage(mcConnectionText);
}

void tcMainStatusBar::HandleImageReceived()
{
    // Only the first image after a connect reads the progress here; after that it comes from the
    // heartbeats.
    if (mnCameraHandle < 0 || mbReadSeen) return;
    mbReadSeen = true;
    const int lnProgress = mpCamera->GetReadProgress(mnCameraHandle);
    if (lnProgress >= 0) mpReadProgress->setValue(lnProgress);
}

void tcMainStatusBar::onCoolBoxChanged(int anState)
{
    // The host's current handle is used, not mnCameraHandle, so nothing is sent once the host
    // reports no camera.
    const int lnHandle = mpHost ? mpHost->GetCameraHandle() : -1;
    if (lnHandle < 0) return;
    // A partially checked box also counts as on.
    const int lnOn = anState != Qt::Unchecked ? 1 : 0;
    const int lnResult = mpCamera->SetCooling(lnHandle, lnOn);
    mpHost->LogMessage(tr("Calling VXSetCooling(%1) : %2").arg(lnOn).arg(lnResult));
}

void tcMainStatusBar::onFanBoxChanged(int anState)
{
    const int lnHandle = mpHost ? mpHost->GetCameraHandle() : -1;
    if (lnHandle < 0) return;
    const int lnOn = anState != Qt::Unchecked ? 1 : 0;
    const int lnResult = mpCamera->EnableFan(lnHandle, lnOn);
    mpHost->LogMessage(tr("Calling VXEnableFan(%1) : %2").arg(lnOn).arg(lnResult));
}

void tcMainStatusBar::PlaybackStatus(tePlaybackCmd aeCmd, const QString&)
{
    // A value outside 0 to 6 gives an empty name.
    mpModeLabel->setText(PlaybackCmdName(aeCmd));
    // Values 2 to 5 (play, paused, rewind, forward) get green, 1 gets magenta, and 0, 6 or any
    // other value keeps the bar's window colour.
    QColor lcColour = mpStatusBar->palette().color(QPalette::Window);
    if (aeCmd == PLAYBACK_RECORD)
        lcColour = kRecordColour;
    else if (aeCmd >= PLAYBACK_PLAY && aeCmd <= PLAYBACK_FORWARD)
        lcColour = kPlaybackColour;
    SetBackground(mpModeLabel, lcColour);
}

void tcMainStatusBar::SetBackground(QWidget* apWidget, const QColor& acColour)
{
    QPalette lcPalette = apWidget->palette();
    // Setting the colour for all groups keeps it when the window loses focus.
    lcPalette.setBrush(QPalette::All, QPalette::Window, QBrush(acColour));
    // A QLabel does not paint its window colour unless auto-fill is on.
    apWidget->setAutoFillBackground(true);
    apWidget->setPalette(lcPalette);
}

void tcMainStatusBar::SimHeartbeats()
{
    // The zeroed flags mean not exposing and cooling off when a handle is set.
    tsHeartBeatData lsData{};
    // A counter of 35 gives 350 tenths, shown as "CHIP: 35.0 °".
    lsData.boardTemp = static_cast<int16_t>(mnSimCounter * kSimTempFactor);
    lsData.CCDTemp = static_cast<int16_t>(mnSimCounter * kSimTempFactor);
    lsData.coolingUsed = static_cast<float>(mdSimDrive);
    HandleCameraStatusData(&lsData);
    mnSimCounter += kSimCounterStep;
    // The counter runs 0, 5, …, 95 and then starts over at 0.
    if (mnSimCounter >= kSimCounterEnd) mnSimCounter = 0;
    mdSimDrive += kSimDriveStep;
    // The drive climbs by 0.05 and starts again at 0.05 once it reaches 1.0, so the mini plot
    // keeps cycling.
    if (mdSimDrive >= kSimDriveEnd) mdSimDrive = kSimDriveStep;
}
