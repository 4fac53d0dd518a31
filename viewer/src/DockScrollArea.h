// DockScrollArea.h - the frame a plugin's dock form sits in. A form taller than the room its dock
// gets scrolls up and down instead of pushing the main window past the bottom of the screen; it
// never scrolls sideways: the frame is always wide enough for the form and a scroll bar.
#pragma once

#include <QScrollArea>

class tcDockScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    // Takes the form as its content (reparented into the frame's viewport).
    explicit tcDockScrollArea(QWidget* apForm, QWidget* apParent = nullptr);

    // The form inside the dock: the frame's content, or the dock's widget itself when it has no frame.
    static QWidget* FormOf(QWidget* apDockContent);

    // The form at its own size hint, nothing scrolled.
    QSize sizeHint() const override;
    // As wide as the form's minimum and a scroll bar; as low as the frame's own minimum.
    QSize minimumSizeHint() const override;

protected:
    // The form's size hints change with its pages and contents: the dock is told.
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    QSize FormMinimum() const;
};
