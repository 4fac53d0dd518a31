// PanelScrollArea.cpp - a display window's side panel that scrolls instead of being squeezed.
#include "PanelScrollArea.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace
{
// The least the area asks for: the panel's smallest size in the image window's form; a window
// lower than the panel needs scrolls it up and down.
constexpr int kLeastWidthPx = 150;
constexpr int kLeastHeightPx = 50;
} // namespace

tcPanelScrollArea::tcPanelScrollArea(QWidget* apPanel, QWidget* apParent) : QScrollArea(apParent)
{
    setObjectName(apPanel->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    // Never sideways: a panel scrolled sideways shows its controls cut at the edge.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // As wide as the panel asks where there is room, narrower (scrolling) where there is not.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Floors set on the panel and its groups (small minimum sizes) would stand in for what their
    // layouts need, and the area would squeeze the controls to those floors rather than scroll.
    for (QWidget* lpContainer : apPanel->findChildren<QWidget*>())
        if (QLayout* lpLayout = lpContainer->layout()) lpLayout->setSizeConstraint(QLayout::SetMinimumSize);
    setWidget(apPanel);
    // setWidget installed the area as the panel's event filter.
    setVisible(!apPanel->isHidden());
}

int tcPanelScrollArea::NeededWidth() const
{
    const QWidget* lpPanel = widget();
    if (!lpPanel) return 0;
    const int lnPanel = std::max(lpPanel->minimumSizeHint().width(), lpPanel->sizeHint().width());
    return std::max(lnPanel, lpPanel->minimumWidth()) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

int tcPanelScrollArea::LeastWidth() const
{
    const QWidget* lpPanel = widget();
    const int lnPanel = lpPanel ? std::max(lpPanel->minimumSizeHint().width(), lpPanel->minimumWidth()) : 0;
    return std::max(kLeastWidthPx, lnPanel) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize tcPanelScrollArea::minimumSizeHint() const
{
    // As wide as the panel's controls need, so they stay whole and the plot beside it gives way.
    return QSize(LeastWidth(), kLeastHeightPx);
}

QSize tcPanelScrollArea::sizeHint() const
{
    const QWidget* lpPanel = widget();
    return QSize(NeededWidth(), lpPanel ? lpPanel->sizeHint().height() : kLeastHeightPx);
}

void tcPanelScrollArea::showEvent(QShowEvent* apEvent)
{
    // The same for the controls' floors, once their texts and contents are in: a floor below what
    // a control needs gives way to its need, which then follows the control as it changes.
    if (!mbFloorsDropped && widget())
    {
        for (QWidget* lpControl : widget()->findChildren<QWidget*>())
        {
            if (lpControl->isWindow() || lpControl->objectName().startsWith(QLatin1String("qt_"))) continue;
            const QSize lcNeeded = lpControl->minimumSizeHint();
            if (lpControl->minimumWidth() > 0 && lpControl->minimumWidth() < lcNeeded.width())
                lpControl->setMinimumWidth(0);
            if (lpControl->minimumHeight() > 0 && lpControl->minimumHeight() < lcNeeded.height())
                lpControl->setMinimumHeight(0);
        }
        mbFloorsDropped = true;
    }
    KeepPanelWhole();
    QScrollArea::showEvent(apEvent);
}

void tcPanelScrollArea::KeepPanelWhole()
{
    // The area never makes the panel smaller than its layout needs now; it scrolls instead.
    QWidget* lpPanel = widget();
    if (!lpPanel || !lpPanel->layout()) return;
    const QSize lcNeeded = lpPanel->layout()->totalMinimumSize();
    if (lpPanel->minimumSize() != lcNeeded) lpPanel->setMinimumSize(lcNeeded);
}

bool tcPanelScrollArea::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == widget())
    {
        // Shown or hidden by its owner: the area follows, so the window gives the room back.
        if (apEvent->type() == QEvent::ShowToParent) setVisible(true);
        if (apEvent->type() == QEvent::HideToParent) setVisible(false);
        if (apEvent->type() == QEvent::LayoutRequest)
        {
            KeepPanelWhole();
            updateGeometry();
        }
    }
    return QScrollArea::eventFilter(apWatched, apEvent);
}
