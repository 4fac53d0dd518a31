// PanelScrollArea.cpp - a display window's side panel that scrolls instead of being squeezed.
#include "PanelScrollArea.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace
{
// The least height the area asks for: a window can be made as low as its plot allows.
constexpr int kLeastHeightPx = 50;
} // namespace

tcPanelScrollArea::tcPanelScrollArea(QWidget* apPanel, QWidget* apParent) : QScrollArea(apParent)
{
    setObjectName(apPanel->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setWidget(apPanel);
    // setWidget installed the area as the panel's event filter.
    setVisible(!apPanel->isHidden());
}

int tcPanelScrollArea::NeededWidth() const
{
    const QWidget* lpPanel = widget();
    if (!lpPanel) return 0;
    const int lnPanel = std::max(lpPanel->minimumSizeHint().width(), lpPanel->minimumWidth());
    const int lnPreferred = std::max(lnPanel, lpPanel->sizeHint().width());
    return lnPreferred + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize tcPanelScrollArea::minimumSizeHint() const
{
    return QSize(NeededWidth(), kLeastHeightPx);
}

QSize tcPanelScrollArea::sizeHint() const
{
    const QWidget* lpPanel = widget();
    return QSize(NeededWidth(), lpPanel ? lpPanel->sizeHint().height() : kLeastHeightPx);
}

bool tcPanelScrollArea::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == widget())
    {
        // Shown or hidden by its owner: the area follows, so the window gives the room back.
        if (apEvent->type() == QEvent::ShowToParent) setVisible(true);
        if (apEvent->type() == QEvent::HideToParent) setVisible(false);
        if (apEvent->type() == QEvent::LayoutRequest) updateGeometry();
    }
    return QScrollArea::eventFilter(apWatched, apEvent);
}
