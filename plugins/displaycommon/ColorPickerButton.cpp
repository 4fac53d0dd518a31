// ColorPickerButton.cpp - pressing, releasing and painting the popup's "more colours" button.
#include "ColorPickerButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace
{
// The same size as a ColorPickerItem cell, 24 by 21 pixels.
constexpr int kButtonWidthPx = 24;
constexpr int kButtonHeightPx = 21;
// The frame is drawn from (2, 2) to (21, 18).
const QRect kFrameRect(QPoint(2, 2), QPoint(21, 18));
// The three dots: at the centre and this far left and right of it.
constexpr int kDotSpacingPx = 4;
// A sunken button draws its dots one pixel right and down.
constexpr int kSunkenShiftPx = 1;

bool IsArrowKey(int anKey)
{
    return anKey == Qt::Key_Left || anKey == Qt::Key_Right || anKey == Qt::Key_Up || anKey == Qt::Key_Down;
}

bool IsEnterKey(int anKey)
{
    return anKey == Qt::Key_Return || anKey == Qt::Key_Enter;
}
} // namespace

ColorPickerButton::ColorPickerButton(QWidget* apParent) : QFrame(apParent)
{
    setFrameStyle(QFrame::StyledPanel);
    setFixedSize(kButtonWidthPx, kButtonHeightPx);
    setFrameRect(kFrameRect);
    setFocusPolicy(Qt::StrongFocus);
}

ColorPickerButton::~ColorPickerButton() = default;

void ColorPickerButton::mousePressEvent(QMouseEvent*)
{
    // Only the look changes on a press; the click is emitted on the release.
    setFrameShadow(QFrame::Sunken);
    update();
}

void ColorPickerButton::mouseReleaseEvent(QMouseEvent*)
{
    setFrameShadow(QFrame::Raised);
    // Repainted at once, so the raised frame shows before the clicked receivers run.
    repaint();
    emit clicked();
}

void ColorPickerButton::keyPressEvent(QKeyEvent* apEvent)
{
    if (IsArrowKey(apEvent->key()))
    {
        apEvent->ignore(); // the popup moves the focus
        return;
    }
    if (IsEnterKey(apEvent->key()))
    {
        // Return and Enter mirror the mouse: sunken on the press, clicked on the release.
        setFrameShadow(QFrame::Sunken);
        update();
        return;
    }
    QFrame::keyPressEvent(apEvent);
}

void ColorPickerButton::keyReleaseEvent(QKeyEvent* apEvent)
{
    if (IsArrowKey(apEvent->key()))
    {
        apEvent->ignore();
        return;
    }
    if (IsEnterKey(apEvent->key()))
    {
        setFrameShadow(QFrame::Raised);
        repaint();
        emit clicked();
        return;
    }
    QFrame::keyReleaseEvent(apEvent);
}

void ColorPickerButton::focusInEvent(QFocusEvent* apEvent)
{
    // Both focus changes reset the frame to raised, so a press whose release never arrived does
    // not leave it sunken.
    setFrameShadow(QFrame::Raised);
    update();
    QFrame::focusInEvent(apEvent);
}

void ColorPickerButton::focusOutEvent(QFocusEvent* apEvent)
{
    setFrameShadow(QFrame::Raised);
    update();
    QFrame::focusOutEvent(apEvent);
}

void ColorPickerButton::paintEvent(QPaintEvent* apEvent)
{
    QFrame::paintEvent(apEvent);
    QPainter lcPainter(this);
    // The contents are filled after the frame is drawn, giving a plain background for the dots.
    lcPainter.fillRect(contentsRect(), palette().button());

    const QRect lcRect = rect();
    const int lnShift = frameShadow() == QFrame::Sunken ? kSunkenShiftPx : 0;
    // In the 24 by 21 button the centre is (11, 10), so the dots sit at x 7, 11 and 15, or at (8,
    // 11), (12, 11) and (16, 11) when sunken.
    const int lnX = lcRect.center().x() + lnShift;
    const int lnY = lcRect.center().y() + lnShift;
    lcPainter.setPen(QPen(palette().buttonText().color()));
    lcPainter.drawPoint(lnX - kDotSpacingPx, lnY);
    lcPainter.drawPoint(lnX, lnY);
    lcPainter.drawPoint(lnX + kDotSpacingPx, lnY);

    if (hasFocus())
    {
        // A one-pixel black outline around the whole widget marks keyboard focus, outside the
        // frame drawn from (2, 2).
        lcPainter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
        lcPainter.drawRect(0, 0, width() - 1, height() - 1);
    }
}
