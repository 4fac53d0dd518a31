// WindowListMenu.h - the "&Windows" menu of an MDI area: commands on its sub-windows (close,
// close all, tile, cascade, next, previous) and one numbered, checkable entry per open sub-window,
// rebuilt every time the menu is about to show.
#pragma once

#include <QIcon>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

class QAction;
class QActionGroup;
class QMdiSubWindow;

class QtWindowListMenu : public QMenu
{
    Q_OBJECT

public:
    explicit QtWindowListMenu(QWidget* apParent = nullptr);

    // Binds the commands to the area; attaching the same area again changes nothing. None gives a
    // warning, and the menu then looks for an area among its parents when it opens.
    virtual void attachToMdiArea(QMdiArea* apArea);
    QMdiArea* mdiArea() const { return mpArea; }

    // The commands, in menu order with their separators.
    QList<QAction*> StandardActions() const;
    // The current window entries, in menu order.
    QList<QAction*> WindowActions() const;

public slots:
    // Rebuilds the window entries from the area's sub-windows in creation order.
    virtual void syncWithMdiArea();

protected slots:
    // Activates the entry's window; an entry without one (its window has gone) clears the
    // area's active window.
    void activateWindow(QAction* act);
    void windowDestroyed(QObject* obj);

private:
    bool attachToParentMdiArea();
    void Bind(QMdiArea* apArea, bool abConnect);

    QPointer<QMdiArea> mpArea;
    QActionGroup* mpStandardGroup;
    QActionGroup* mpWindowGroup;
    // Guarded: a window closed while the menu is open leaves its entry pointing at nothing.
    QMap<QAction*, QPointer<QMdiSubWindow>> mcWindowOfAction;
    QMap<QObject*, QIcon> mcIcons;
    QIcon mcDefaultIcon;
    QAction* mpCloseAction;
    QAction* mpCloseAllAction;
    QAction* mpTileAction;
    QAction* mpCascadeAction;
    QAction* mpNextAction;
    QAction* mpPreviousAction;
};
