// DockScrollArea.cpp - the scrolling frame around a dock's form.
#include "DockScrollArea.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

tcDockScrollArea::tcDockScrollArea(QWidget* apForm, QWidget* apParent) : QScrollArea(apParent)
{
    setObjectName(QStringLiteral("dockScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The form fills the width and is never made lower than its own minimum: below that it scrolls.
    setWidgetResizable(true);
    // A scroll area would take every pixel it can get; the dock grows as the form would.
    setSizePolicy(apForm->sizePolicy());
    setWidget(apForm);
    apForm->installEventFilter(this);
}

QWidget* tcDockScrollArea::FormOf(QWidget* apDockContent)
{
    if (auto* lpFrame = qobject_cast<tcDockScrollArea*>(apDockContent)) return lpFrame->widget();
    return apDockContent;
}

QSize tcDockScrollArea::FormMinimum() const
{
    const QWidget* lpForm = widget();
    return lpForm ? lpForm->minimumSizeHint().expandedTo(lpForm->minimumSize()) : QSize(0, 0);
}

QSize tcDockScrollArea::sizeHint() const
{
    const QWidget* lpForm = widget();
    if (!lpForm) return QScrollArea::sizeHint();
    const int lnFrame = 2 * frameWidth();
    return lpForm->sizeHint().expandedTo(FormMinimum()) + QSize(lnFrame, lnFrame);
}

QSize tcDockScrollArea::minimumSizeHint() const
{
    const int lnFrame = 2 * frameWidth();
    const QSize lcForm = FormMinimum();
    // The scroll bar's room is kept also while it is hidden, so showing it never cuts the form.
    const int lnScrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int lnWidth = lcForm.width() + lnScrollBar + lnFrame;
    const int lnHeight = std::min(lcForm.height() + lnFrame, QScrollArea::minimumSizeHint().height());
    return QSize(lnWidth, lnHeight);
}

bool tcDockScrollArea::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == widget() && apEvent->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(apWatched, apEvent);
}
