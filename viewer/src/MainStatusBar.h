// MainStatusBar.h - the content of the main window's status bar: the camera's live state
// (connection, heartbeat watch, sensor temperature, cooler drive as a mini plot, read progress,
// exposure count-down), the record and playback mode, the cooling and fan boxes that switch the
// camera, and the temporary status texts.
#pragma once

#include "PlaybackCmd.h"
#include "vxtypes.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

class MainAppIface;
class QCheckBox;
class QColor;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;
class tcMiniplotWidget;
class tcStatusBarCamera;

// How long a status text stays.
constexpr int kStatusTextMs = 5000;
// The heartbeat watch's tick.
constexpr int kHeartbeatTickMs = 250;
// Ticks without a heartbeat before the heartbeat shows as down: 40 x 250 ms = 10 s.
constexpr int kHeartbeatDownTicks = 40;

class tcMainStatusBar : public QObject
{
    Q_OBJECT

public:
    // The host is the parent, when it is one.
    tcMainStatusBar(QWidget* apParent, QStatusBar* apStatusBar);
    ~tcMainStatusBar() override;

    // Replaces the camera library calls (tests).
    void SetCamera(std::unique_ptr<tcStatusBarCamera> apCamera);

    int CameraHandle() const { return mnCameraHandle; }
    QLabel* ConnectionPicture() const { return mpConnectionPicture; }
    QLabel* HeartbeatPicture() const { return mpHeartbeatPicture; }
    QLabel* TemperatureLabel() const { return mpTemperatureLabel; }
    QLabel* ModeLabel() const { return mpModeLabel; }
    QLabel* ExposureLabel() const { return mpExposureLabel; }
    QProgressBar* ReadProgress() const { return mpReadProgress; }
    QCheckBox* CoolingBox() const { return mpCoolingBox; }
    QCheckBox* FanBox() const { return mpFanBox; }
    tcMiniplotWidget* Miniplot() const { return mpMiniplot; }
    QTimer* HeartbeatTimer() const { return mpHeartbeatTimer; }
    int TicksSinceHeartbeat() const { return mnTicks; }
    // The three pictures, to tell which one a label shows.
    const QPixmap& ConnectedPicture() const { return mcConnected; }
    const QPixmap& DownPicture() const { return mcDown; }
    const QPixmap& UnknownPicture() const { return mcUnknown; }

public slots:
    // GUI thread. Shown for kStatusTextMs.
    void SetText(const QString& text);
    // GUI thread. The record is valid only during the call.
    void HandleCameraStatusData(tsHeartBeatData* data);
    // GUI thread.
    void HandleCameraHandleChanged(int newhandle);
    // GUI thread. The message is not shown.
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);
    // GUI thread: an image came (from the camera, a replay or a file). With a camera connected the
    // read progress is shown from then on.
    void HandleImageReceived();

signals:
    void TextChanged(const QString& text);
    // The cooler drive of every heartbeat.
    void CoolingUpdate(double);

private slots:
    // GUI thread: the heartbeat watch's tick.
    void HBUpdate();
    // GUI thread: the bar's message changed; once a status text has gone, the connection text
    // shows again.
    void onMessageChanged(const QString& acText);
    // GUI thread: the operator's change of a box.
    void onCoolBoxChanged(int);
    void onFanBoxChanged(int);
    // Made-up heartbeats for looking at the status bar without a camera; nothing connects it.
    void SimHeartbeats();

private:
    void SetBackground(QWidget* apWidget, const QColor& acColour);
    // Shows the connection text and keeps it to return to.
    void ShowConnectionText(const QString& acText);
    // Sets the cooling box without sending anything to the camera.
    void ShowCooling(bool abOn);

    MainAppIface* mpHost;
    QStatusBar* mpStatusBar;
    QLabel* mpConnectionPicture = nullptr;
    QLabel* mpHeartbeatPicture = nullptr;
    QLabel* mpTemperatureLabel = nullptr;
    QPixmap mcConnected;
    QPixmap mcDown;
    QPixmap mcUnknown;
    QTimer* mpHeartbeatTimer = nullptr;
    QCheckBox* mpCoolingBox = nullptr;
    QCheckBox* mpFanBox = nullptr;
    QLabel* mpModeLabel = nullptr;
    QLabel* mpExposureLabel = nullptr;
    int mnTicks = 0;
    tcMiniplotWidget* mpMiniplot = nullptr;
    int mnCameraHandle = -1;
    QProgressBar* mpReadProgress = nullptr;
    std::unique_ptr<tcStatusBarCamera> mpCamera;
    // The connection text the bar returns to when a status text has gone.
    QString mcConnectionText;
    // The camera has read an image since it connected: before that the library's 100 % means no read
    // is under way, not that one has finished, and the bar stays empty.
    bool mbReadSeen = false;
    int mnSimCounter = 0;
    double mdSimDrive;
};
