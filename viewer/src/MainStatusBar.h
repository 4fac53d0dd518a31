// MainStatusBar.h - the content of the main window's status bar. For now: the status texts, the
// record and playback mode, the connection state and the sensor temperature of each heartbeat; the
// heartbeat watch, cooling and fan boxes, read progress, exposure count-down and the mini plot come
// with the full status bar.
#pragma once

#include "PlaybackCmd.h"
#include "vxtypes.h"

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

class tcMainStatusBar : public QObject
{
    Q_OBJECT

public:
    tcMainStatusBar(QWidget* apParent, QStatusBar* apStatusBar);

    int CameraHandle() const { return mnCameraHandle; }

public slots:
    // Shown for kStatusTextMs.
    void SetText(const QString& text);
    // The record is valid only during the call.
    void HandleCameraStatusData(tsHeartBeatData* data);
    void HandleCameraHandleChanged(int newhandle);
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);

signals:
    void TextChanged(const QString& text);

private:
    QStatusBar* mpStatusBar;
    QLabel* mpModeLabel = nullptr;
    QLabel* mpTemperatureLabel = nullptr;
    int mnCameraHandle = -1;
};

constexpr int kStatusTextMs = 5000;
