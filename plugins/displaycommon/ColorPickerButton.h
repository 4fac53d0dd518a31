// ColorPickerButton.h - the "more colours" button at the end of the colour picker's popup grid: a
// small sunken-on-press frame with three dots that opens the colour dialog when clicked.
#pragma once

#include <QFrame>

class ColorPickerButton : public QFrame
{
    Q_OBJECT

public:
    explicit ColorPickerButton(QWidget* apParent = nullptr);
    ~ColorPickerButton() override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* apEvent) override;
    void mouseReleaseEvent(QMouseEvent* apEvent) override;
    // Return and Enter press the button; the arrow keys go on to the popup.
    void keyPressEvent(QKeyEvent* apEvent) override;
    void keyReleaseEvent(QKeyEvent* apEvent) override;
    void focusInEvent(QFocusEvent* apEvent) override;
    void focusOutEvent(QFocusEvent* apEvent) override;
    void paintEvent(QPaintEvent* apEvent) override;
};
