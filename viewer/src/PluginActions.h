// PluginActions.h - what the plugin host reads from the actions it puts in the menus and the toolbar.
#pragma once

#include <QAction>
#include <QDockWidget>
#include <QVariant>

// The action's data is the plugin key (the Show Log action carries -1, separators nothing).
inline bool CarriesKey(const QAction* apAction, int anKey)
{
    bool lbIsInt = false;
    const QVariant lcData = apAction->data();
    return lcData.isValid() && lcData.toInt(&lbIsInt) == anKey && lbIsInt;
}

// The action is a dock's show/hide action, which lives and dies with its dock.
inline bool IsDockAction(const QAction* apAction)
{
    const auto* lpDock = qobject_cast<const QDockWidget*>(apAction->parent());
    return lpDock && lpDock->toggleViewAction() == apAction;
}
