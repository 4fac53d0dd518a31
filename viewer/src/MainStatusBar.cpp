// MainStatusBar.cpp - status texts, mode, connection state and sensor temperature.
#include "MainStatusBar.h"

#include <QLabel>
#include <QStatusBar>

namespace
{
constexpr double kTenthsOfDegree = 0.1;
constexpr int kModeLabelMarginPx = 3;
constexpr int kTemperatureMinWidthPx = 50;
} // namespace

tcMainStatusBar::tcMainStatusBar(QWidget* apParent, QStatusBar* apStatusBar)
    : QObject(apParent), mpStatusBar(apStatusBar)
{
    setObjectName(QStringLiteral("StatusBar"));
    mpModeLabel = new QLabel(mpStatusBar);
    mpModeLabel->setObjectName(QStringLiteral("mpModeLabel"));
    mpModeLabel->setMargin(kModeLabelMarginPx);
    mpModeLabel->setToolTip(tr("The playback mode of the application"));
    QFont lcBold = mpModeLabel->font();
    lcBold.setBold(true);
    mpModeLabel->setFont(lcBold);
    mpTemperatureLabel = new QLabel(tr("CHIP: ??°"), mpStatusBar);
    mpTemperatureLabel->setObjectName(QStringLiteral("mpTemperatureLabel"));
    mpTemperatureLabel->setMinimumWidth(kTemperatureMinWidthPx);
    mpStatusBar->addPermanentWidget(mpModeLabel);
    mpStatusBar->addPermanentWidget(mpTemperatureLabel);
    connect(mpStatusBar, &QStatusBar::messageChanged, this, &tcMainStatusBar::TextChanged);
}

void tcMainStatusBar::SetText(const QString& text)
{
    mpStatusBar->showMessage(text, kStatusTextMs);
}

void tcMainStatusBar::HandleCameraStatusData(tsHeartBeatData* data)
{
    if (!data) return;
    mpTemperatureLabel->setText(tr("CHIP: %1 °").arg(data->CCDTemp * kTenthsOfDegree, 0, 'f', 1));
}

void tcMainStatusBar::HandleCameraHandleChanged(int newhandle)
{
    mnCameraHandle = newhandle;
    mpStatusBar->showMessage(newhandle < 0 ? tr("Camera Connection Closed!")
                                           : tr("Camera Connection Established!"));
}

void tcMainStatusBar::PlaybackStatus(tePlaybackCmd aeCmd, const QString&)
{
    mpModeLabel->setText(PlaybackCmdName(aeCmd));
}
