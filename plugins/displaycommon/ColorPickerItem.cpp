// ColorPickerItem.cpp - the popup's colour cell: focus and selection by mouse, and its painting.
#include "ColorPickerItem.h"

#include <QPainter>

namespace
{
constexpr int kCellWidthPx = 24;
constexpr int kCellHeightPx = 21;
// Insets of the painted rectangles from the cell's edges.
constexpr int kHighlightInsetPx = 1;
constexpr int kSwatchFrameInsetPx = 3;
constexpr int kSwatchFillInsetPx = 4;
} // namespace

ColorPickerItem::ColorPickerItem(const QColor& acColor, const QString& acName, QWidget* apParent)
    : QFrame(apParent), mcColor(acColor), mcName(acName)
{
    setToolTip(mcName);
    setFixedSize(kCellWidthPx, kCellHeightPx);
    // Arrow keys move the focus from cell to cell; the popup handles them.
    setFocusPolicy(Qt::StrongFocus);
}

ColorPickerItem::~ColorPickerItem() = default;

void ColorPickerItem::setSelected(bool abSelected)
{
    // Only the painted highlight follows; nothing is emitted here.
    mbSelected = abSelected;
    update();
}

void ColorPickerItem::setColor(const QColor& acColor, const QString& acName)
{
    mcColor = acColor;
    mcName = acName;
    setToolTip(mcName);
    update();
}

void ColorPickerItem::setColor(const QColor& acColor)
{
    // Keeps the current name and tooltip.
    setColor(acColor, mcName);
}

void ColorPickerItem::mousePressEvent(QMouseEvent*)
{
    // Pressing or dragging over a cell only moves the focus; the colour is chosen on the release.
    setFocus();
    update();
}

void ColorPickerItem::mouseMoveEvent(QMouseEvent*)
{
    setFocus();
    update();
}

void ColorPickerItem::mouseReleaseEvent(QMouseEvent*)
{
    // The release marks this cell selected and emits; this class deselects no other cell.
    setSelected(true);
    emit selected();
}

void ColorPickerItem::paintEvent(QPaintEvent*)
{
    QPainter lcPainter(this);
    const int w = width();
    const int h = height();
    // In a 24 by 21 cell the grey highlight, drawRect(1, 1, 20, 17), lies outside the black swatch
    // frame, drawRect(3, 3, 16, 13).
    if (mbSelected)
    {
        lcPainter.setPen(QPen(Qt::gray));
        lcPainter.drawRect(kHighlightInsetPx, kHighlightInsetPx, w - 2 * kHighlightInsetPx - 2,
                           h - 2 * kHighlightInsetPx - 2);
    }
    lcPainter.setPen(QPen(Qt::black));
    lcPainter.drawRect(kSwatchFrameInsetPx, kSwatchFrameInsetPx, w - 2 * kSwatchFrameInsetPx - 2,
                       h - 2 * kSwatchFrameInsetPx - 2);
    // In a 24 by 21 cell the colour fills from (4, 4) to (19, 16).
    lcPainter.fillRect(QRect(QPoint(kSwatchFillInsetPx, kSwatchFillInsetPx), QPoint(w - 5, h - 5)), mcColor);
    if (hasFocus())
    {
        // The focus outline, drawRect(0, 0, 22, 19) in a 24 by 21 cell, is drawn last, over the
        // highlight.
        lcPainter.setPen(QPen(Qt::black));
        lcPainter.drawRect(0, 0, w - 2, h - 2);
    }
}
