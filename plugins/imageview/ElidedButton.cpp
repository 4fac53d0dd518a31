// ElidedButton.cpp - drawing a push button's text shortened to its width.
#include "ElidedButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace
{
const char* const kButtonEllipsis = "\u2026";
} // namespace

tcElidedButton::tcElidedButton(QWidget* apParent) : QPushButton(apParent)
{
    // A push button's own policy keeps it at its whole text's width.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

void tcElidedButton::SetFullText(const QString& acText)
{
    setText(acText);
    setToolTip(acText);
}

int tcElidedButton::TextRoom(int anWidth) const
{
    QStyleOptionButton lsOption;
    initStyleOption(&lsOption);
    // The margin counts once and the frame width twice, once per side; the result is what
    // paintEvent elides the text to.
    const int lnMargins = style()->pixelMetric(QStyle::PM_ButtonMargin, &lsOption, this) +
                          2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &lsOption, this);
    return anWidth - lnMargins;
}

QSize tcElidedButton::minimumSizeHint() const
{
    const int lnEllipsis = fontMetrics().horizontalAdvance(QString::fromUtf8(kButtonEllipsis));
    // Since width() minus TextRoom(width()) is just the margins, the minimum width is the ellipsis
    // width plus them (for example 8 + 12 = 20); only the height comes from QPushButton.
    return QSize(lnEllipsis + width() - TextRoom(width()), QPushButton::minimumSizeHint().height());
}

void tcElidedButton::paintEvent(QPaintEvent* apEvent)
{
    const int lnRoom = TextRoom(width());
    // A text that fits goes through the ordinary button drawing unchanged, so only a narrowed
    // button takes the path below.
    if (fontMetrics().horizontalAdvance(text()) <= lnRoom)
    {
        QPushButton::paintEvent(apEvent);
        return;
    }
    QStylePainter lcPainter(this);
    QStyleOptionButton lsOption;
    initStyleOption(&lsOption);
    // Only the style option's copy is shortened; text() keeps the full string, so widening the
    // button shows it whole again.
    lsOption.text = fontMetrics().elidedText(text(), Qt::ElideRight, lnRoom);
    lcPainter.drawControl(QStyle::CE_PushButton, lsOption);
}
