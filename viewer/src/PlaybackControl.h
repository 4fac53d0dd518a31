// PlaybackControl.h - the record and playback panel, a tool window of the main window. For now it
// shows the mode the callback bridge reports and carries the signals and slots the main window
// wires; its file choice, buttons and frame counters come with recording and playback.
#pragma once

#include "IntCamImage.h"
#include "PlaybackCmd.h"

#include <QString>
#include <QWidget>

class QLabel;

class tcPlaybackControl : public QWidget
{
    Q_OBJECT

public:
    tcPlaybackControl(QWidget* apParent, Qt::WindowFlags aeFlags);

    // The mode last reported by the bridge.
    tePlaybackCmd Mode() const { return meMode; }

signals:
    // A command for the callback bridge.
    void PlaybackControl(tePlaybackCmd aeCmd, const QString& acFilename = QString(),
                         const QString& ext = QStringLiteral("pvi"));

public slots:
    void NewImage(const tcIntCamImage& acImage);
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);
    void done(int anResult);

private:
    QLabel* mpMode = nullptr;
    tePlaybackCmd meMode = PLAYBACK_NORMAL;
};
