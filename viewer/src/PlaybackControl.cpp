// PlaybackControl.cpp - the record and playback panel: the mode display.
#include "PlaybackControl.h"

#include "FormSizing.h"

#include <QLabel>
#include <QVBoxLayout>

tcPlaybackControl::tcPlaybackControl(QWidget* apParent, Qt::WindowFlags aeFlags) : QWidget(apParent, aeFlags)
{
    setObjectName(QStringLiteral("PlaybackControl"));
    setWindowTitle(tr("Record / Playback"));
    mpMode = new QLabel(PlaybackCmdName(PLAYBACK_NORMAL), this);
    mpMode->setObjectName(QStringLiteral("mpMode"));
    mpMode->setAlignment(Qt::AlignCenter);
    auto* lpLayout = new QVBoxLayout(this);
    lpLayout->addWidget(mpMode);
    KeepTitleVisible(*this);
}

void tcPlaybackControl::NewImage(const tcIntCamImage&)
{
    // The frame counters come with playback.
}

void tcPlaybackControl::PlaybackStatus(tePlaybackCmd aeCmd, const QString&)
{
    meMode = aeCmd;
    mpMode->setText(PlaybackCmdName(aeCmd));
}

void tcPlaybackControl::done(int) {}
