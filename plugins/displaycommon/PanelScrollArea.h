// PanelScrollArea.h - the side panel of a display window, held in a scroll area: where the window is
// lower than the panel's controls need (a tiled window), the panel scrolls up and down and every
// control stays whole, rather than the layout squeezing them over each other. It never scrolls
// sideways: the area is always as wide as the panel asks, its scroll bar beside it, and the plot
// beside it gives way. It shows and hides with the panel.
#pragma once

#include <QScrollArea>

class tcPanelScrollArea : public QScrollArea
{
public:
    // Takes apPanel as its widget; shown or hidden whenever apPanel is.
    tcPanelScrollArea(QWidget* apPanel, QWidget* apParent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;
    void showEvent(QShowEvent* apEvent) override;

private:
    // The panel's width and the vertical scroll bar's, which appears when the panel scrolls.
    int NeededWidth() const;
    // The least width that shows every control whole, with the scroll bar beside the panel.
    int LeastWidth() const;
    void KeepPanelWhole();

    bool mbFloorsDropped = false;
};
