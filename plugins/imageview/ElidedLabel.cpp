// ElidedLabel.cpp - drawing a label's text shortened to its width.
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace
{
const char* const kEllipsis = "\u2026";
} // namespace

QSize tcElidedLabel::minimumSizeHint() const
{
    const QSize lcFull = QLabel::minimumSizeHint();
    // Both contents margins plus margin() on each side, the same room paintEvent measures the text
    // against.
    const int lnMargins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    return QSize(fontMetrics().horizontalAdvance(QString::fromUtf8(kEllipsis)) + lnMargins, lcFull.height());
}

void tcElidedLabel::paintEvent(QPaintEvent* apEvent)
{
    // A label whose contents room is narrower than the text, down to the ellipsis-wide minimum,
    // falls through to the shortened drawing.
    const QRect lcRoom = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (fontMetrics().horizontalAdvance(text()) <= lcRoom.width())
    {
        QLabel::paintEvent(apEvent);
        return;
    }
    QPainter lcPainter(this);
    const QString lcShort = fontMetrics().elidedText(text(), Qt::ElideRight, lcRoom.width());
    // The label's own alignment, palette, enabled state and foreground role keep the shortened
    // text looking like the base drawing.
    style()->drawItemText(&lcPainter, lcRoom, int(alignment()), palette(), isEnabled(), lcShort, foregroundRole());
}
