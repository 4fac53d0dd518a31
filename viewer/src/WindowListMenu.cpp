// WindowListMenu.cpp - the MDI window list menu.
#include "WindowListMenu.h"

#include "CheckedConnect.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QtDebug>

namespace
{
// Entries 1 to 9 carry their digit as mnemonic; later ones the plain number.
constexpr int kLastMnemonicEntry = 9;
} // namespace

QtWindowListMenu::QtWindowListMenu(QWidget* apParent) : QMenu(apParent)
{
    setTitle(tr("&Windows"));
    // The window entries are rebuilt each time the menu is about to open, so the list matches the
    // MDI area at every opening.
    ConnectChecked(this, SIGNAL(aboutToShow()), this, SLOT(syncWithMdiArea()));
    mpStandardGroup = new QActionGroup(this);
    // The standard commands are independent, so their group ties no check state together.
    mpStandardGroup->setExclusive(false);
    mpWindowGroup = new QActionGroup(this);
    // Exclusive, so at most one window entry is checked: the one for the active subwindow.
    mpWindowGroup->setExclusive(true);
    // A trigger on any window entry reaches activateWindow through the group.
    ConnectChecked(mpWindowGroup, SIGNAL(triggered(QAction*)), this, SLOT(activateWindow(QAction*)));

    // Actions are parented to the standard group, so they live as long as the group does.
    auto lfAdd = [this](const QString& acText, const QString& acTip) {
        auto* lpAction = new QAction(acText, mpStandardGroup);
        lpAction->setStatusTip(acTip);
        return lpAction;
    };
    auto lfSeparator = [this] {
        auto* lpAction = new QAction(mpStandardGroup);
        lpAction->setSeparator(true);
    };
    mpCloseAction = lfAdd(tr("Cl&ose"), tr("Close the active window"));
    // The shortcut text goes through tr, so a translation can change the key.
    mpCloseAction->setShortcut(QKeySequence(tr("Ctrl+F4")));
    mpCloseAllAction = lfAdd(tr("Close &All"), tr("Close all the windows"));
    lfSeparator();
    mpTileAction = lfAdd(tr("&Tile"), tr("Tile the windows"));
    mpCascadeAction = lfAdd(tr("&Cascade"), tr("Cascade the windows"));
    lfSeparator();
    mpNextAction = lfAdd(tr("Ne&xt"), tr("Move the focus to the next window"));
    mpPreviousAction = lfAdd(tr("Pre&vious"), tr("Move the focus to the previous window"));
    lfSeparator();
    // The standard actions are added once; window entries are appended after them on each sync.
    addActions(mpStandardGroup->actions());
}

QList<QAction*> QtWindowListMenu::StandardActions() const
{
    return mpStandardGroup->actions();
}

QList<QAction*> QtWindowListMenu::WindowActions() const
{
    return mpWindowGroup->actions();
}

// A single table drives both connecting and disconnecting, so the two directions always use the
// same action and slot pairs.
void QtWindowListMenu::Bind(QMdiArea* apArea, bool abConnect)
{
    const std::pair<QAction*, const char*> kcCommands[] = {
        {mpCloseAction, SLOT(closeActiveSubWindow())},   {mpCloseAllAction, SLOT(closeAllSubWindows())},
        {mpTileAction, SLOT(tileSubWindows())},          {mpCascadeAction, SLOT(cascadeSubWindows())},
        {mpNextAction, SLOT(activateNextSubWindow())},   {mpPreviousAction, SLOT(activatePreviousSubWindow())}};
    for (const auto& lrCommand : kcCommands)
    {
        if (abConnect)
            ConnectChecked(lrCommand.first, SIGNAL(triggered()), apArea, lrCommand.second);
        else
            disconnect(lrCommand.first, SIGNAL(triggered()), apArea, lrCommand.second);
    }
}

void QtWindowListMenu::attachToMdiArea(QMdiArea* apArea)
{
    // Attaching the same area again returns early; connecting twice would run each command twice
    // per trigger.
    if (apArea && apArea == mpArea) return;
    // The previous area is disconnected before the switch; a null area leaves the commands
    // unconnected.
    if (mpArea) Bind(mpArea, false);
    mpArea = apArea;
    if (apArea)
        Bind(apArea, true);
    else
        qWarning("QtWindowListMenu::attachToMdiArea(): mdiArea is 0; menu will be empty.");
}

bool QtWindowListMenu::attachToParentMdiArea()
{
    // Walks up from the parent; each ancestor is tested itself and then through its descendants,
    // and the first area found wins.
    for (QWidget* lpWidget = parentWidget(); lpWidget; lpWidget = lpWidget->parentWidget())
    {
        auto* lpArea = qobject_cast<QMdiArea*>(lpWidget);
        if (!lpArea) lpArea = lpWidget->findChild<QMdiArea*>();
        if (lpArea)
        {
            attachToMdiArea(lpArea);
            return true;
        }
    }
    return false;
}

void QtWindowListMenu::syncWithMdiArea()
{
    // The menu attaches itself when first opened; if no area is found, the menu is left unchanged.
    if (!mpArea && !attachToParentMdiArea()) return;
    const QList<QMdiSubWindow*> lcWindows = mpArea->subWindowList(QMdiArea::CreationOrder);
    // With no subwindows, the close, arrange and focus commands are disabled.
    mpStandardGroup->setEnabled(!lcWindows.isEmpty());

    // The map is cleared before the old actions are deleted, so no key refers to a deleted action.
    mcWindowOfAction.clear();
    for (QAction* lpAction : mpWindowGroup->actions())
    {
        removeAction(lpAction);
        mpWindowGroup->removeAction(lpAction);
        delete lpAction;
    }

    QMdiSubWindow* lpActive = mpArea->activeSubWindow();
    int lnNumber = 1;
    for (QMdiSubWindow* lpWindow : lcWindows)
    {
        QString lcTitle = lpWindow->windowTitle();
        // A "[*]" placeholder becomes "*" for a modified window and disappears otherwise: "Image
        // [*]" becomes "Image *" or "Image ".
        lcTitle.replace(QStringLiteral("[*]"), lpWindow->isWindowModified() ? QStringLiteral("*") : QString());
        // Example: entry 3 reads "&3 Image", with 3 as its mnemonic, and entry 10 reads "10
        // Image".
        const QString lcText = lnNumber <= kLastMnemonicEntry ? QStringLiteral("&%1 %2").arg(lnNumber).arg(lcTitle)
                                                              : QStringLiteral("%1 %2").arg(lnNumber).arg(lcTitle);
        // The window's own icon from mcIcons if one is recorded, otherwise the default icon.
        auto* lpAction = new QAction(mcIcons.value(lpWindow, mcDefaultIcon), lcText, mpWindowGroup);
        lpAction->setCheckable(true);
        lpAction->setChecked(lpWindow == lpActive);
        mcWindowOfAction.insert(lpAction, lpWindow);
        ++lnNumber;
    }
    addActions(mpWindowGroup->actions());
}

void QtWindowListMenu::activateWindow(QAction* act)
{
    if (!mpArea && !attachToParentMdiArea()) return;
    // Null both for an entry without a window and for one whose window has been deleted.
    QMdiSubWindow* lpWindow = mcWindowOfAction.value(act);
    mpArea->setActiveSubWindow(lpWindow);
}

void QtWindowListMenu::windowDestroyed(QObject* obj)
{
    // Drops the destroyed window's icon, so mcIcons keeps no entry for a deleted object.
    mcIcons.remove(obj);
}
