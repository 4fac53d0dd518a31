// PanelButtons.cpp - the display windows' expand and pause buttons.
#include "PanelButtons.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPalette>
#include <QPushButton>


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
// The arrow inside the 12 px: the style's frame takes a pixel or two at each side.
constexpr int kExpandArrowPx = 8;

// A bare arrow needs none of the margins the style keeps for a button's text, so the button asks
// for its 12 px alone; the style's own hint (about 40 px) would take that room from a tiled plot.
class tcExpandButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return QSize(kExpandWidthPx, kExpandMinHeightPx); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};
} // namespace

QPushButton* NewExpandButton(QWidget* apParent)
{
    auto* lpButton = new tcExpandButton(apParent);
    lpButton->setObjectName(QStringLiteral("expandButton"));
    lpButton->setIconSize(QSize(kExpandArrowPx, kExpandArrowPx));
    lpButton->setFixedWidth(kExpandWidthPx);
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
