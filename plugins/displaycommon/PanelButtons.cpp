// PanelButtons.cpp - the display windows' expand and pause buttons.
#include "PanelButtons.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace
{
const char* const kExpandedIcon = ":/buttons/arrow_button_right.png";
const char* const kCollapsedIcon = ":/buttons/arrow_button_left.png";
const char* const kPauseIcon = ":/knobs/Pause.png";
const char* const kPlayIcon = ":/knobs/Play.png";
const char* const kExpandColour = "lightblue";
const char* const kContext = "PanelButtons";
constexpr int kExpandWidthPx = 12;
constexpr int kExpandMinHeightPx = 20;
} // namespace

QPushButton* NewExpandButton(QWidget* apParent)
{
    auto* lpButton = new QPushButton(apParent);
    lpButton->setObjectName(QStringLiteral("expandButton"));
    // The narrowest the style draws a button whole: a smaller floor would let a tiled window's
    // layout squeeze it to the floor.
    const int lnWidth = std::max(kExpandWidthPx, lpButton->minimumSizeHint().width());
    lpButton->setMinimumWidth(lnWidth);
    lpButton->setMaximumWidth(lnWidth);
    lpButton->setMinimumHeight(kExpandMinHeightPx);
    lpButton->setMaximumHeight(QWIDGETSIZE_MAX);
    lpButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    lpButton->setFlat(false);
    QPalette lcPalette = lpButton->palette();
    lcPalette.setColor(QPalette::Button, QColor(QLatin1String(kExpandColour)));
    lcPalette.setColor(QPalette::Window, QColor(QLatin1String(kExpandColour)));
    lpButton->setPalette(lcPalette);
    lpButton->setAutoFillBackground(true);
    ShowPanelState(*lpButton, true);
    return lpButton;
}

void ShowPanelState(QPushButton& arExpand, bool abShown)
{
    arExpand.setIcon(QIcon(QString::fromLatin1(abShown ? kExpandedIcon : kCollapsedIcon)));
}

void ShowPauseState(QPushButton& arPause, bool abPaused)
{
    arPause.setIcon(QIcon(QString::fromLatin1(abPaused ? kPlayIcon : kPauseIcon)));
    arPause.setText(abPaused ? QCoreApplication::translate(kContext, "Resume Updating")
                             : QCoreApplication::translate(kContext, "Pause Updating"));
}
