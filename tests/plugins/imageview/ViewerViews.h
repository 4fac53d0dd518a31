// ViewerViews.h - what the end-to-end tests of the image window reach in the real viewer: an MDI
// window by its class, an action by its text, and how many colours a grabbed canvas shows.
#pragma once

#include "MainGuiWindow.h"
#include "PravixWidget.h"

#include <QAction>
#include <QImage>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

// The first MDI window whose widget is of the class; null when there is none.
inline PravixWidget* WindowOfClass(tcMainGuiWindow& arWindow, const char* acClass)
{
    for (QMdiSubWindow* lpSub : arWindow.MdiArea()->subWindowList())
        if (lpSub->widget() && lpSub->widget()->inherits(acClass))
            return qobject_cast<PravixWidget*>(lpSub->widget());
    return nullptr;
}

// Triggers the action of that text, as a click on it does; false when there is none.
inline bool TriggerAction(const QList<QAction*>& acActions, const QString& acText)
{
    for (QAction* lpAction : acActions)
        if (lpAction->text() == acText)
        {
            lpAction->trigger();
            return true;
        }
    return false;
}

// The colours of every other pixel: a frame shows more than one when it shows an image at all.
inline int DistinctColours(const QImage& acImage)
{
    QSet<QRgb> lcColours;
    for (int y = 0; y < acImage.height(); y += 2)
        for (int x = 0; x < acImage.width(); x += 2)
            lcColours.insert(acImage.pixel(x, y));
    return lcColours.size();
}
