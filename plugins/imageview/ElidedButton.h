// ElidedButton.h - a push button that shortens its text with an ellipsis where its panel is too
// narrow for it (the full text stays its text and its tool tip), so a long source name never
// widens the image window's controls panel beyond what a tiled window has room for.
#pragma once

#include <QPushButton>

class tcElidedButton : public QPushButton
{
public:
    // Without a text yet (SetFullText gives it one); it may be narrowed below its text's width.
    explicit tcElidedButton(QWidget* apParent = nullptr);

    // Its full text again, also as the tool tip that shows it where the button shortens it.
    void SetFullText(const QString& acText);

    // As narrow as an ellipsis between the button's margins; the size hint keeps the whole text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* apEvent) override;

private:
    // The width the style leaves for the text between the button's frame and margins.
    int TextRoom(int anWidth) const;
};
