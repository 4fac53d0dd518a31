// ElidedLabel.h - a one-line label that shortens its text with an ellipsis where its window is too
// narrow for it (the full text stays its text), so a long image description never pushes the
// pixel readout beside it out of the window.
#pragma once

#include <QLabel>

class tcElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // As narrow as an ellipsis: the rest of the text is given up before anything else.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* apEvent) override;
};
