// ToolsMenu.h - the Tools menu: external programs the operator hangs into the viewer, kept in the
// application settings under the array "tools". Built once at start-up, grown by "Add tool...",
// shrunk by the context menu of an entry, written back at shutdown. Programs start detached with
// an argument list, never through a shell.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QSettings;
class QWidget;

class tcToolsMenu : public QObject
{
    Q_OBJECT

public:
    // Fills and watches apMenu (not owned); apWindow parents the dialogs and gives the icon a
    // program without one gets.
    tcToolsMenu(QMenu* apMenu, QWidget* apWindow);

    // Clears the menu and builds it from the settings' "tools". GUI thread.
    void Build(QSettings& arSettings);
    // Rewrites "tools" from the menu: the entries whose program still exists, in menu order.
    void Store(QSettings& arSettings) const;

    // "<path> [OK]" for an existing executable file, "<path> [??]" otherwise.
    static QString ToolTip(const QString& acPath);

    QAction* AddToolAction() const { return mpAddTool; }

public slots:
    // "Add tool...": a program, a name, a new entry. GUI thread.
    void OnAddToolMenuItem();
    // Starts the program of the entry that sent the signal. GUI thread.
    void OnLaunchTool();
    // The menu's context menu: "Remove tool: <name>" on a program entry. GUI thread.
    void OnToolsMenuContextMenu(const QPoint& arPos);

private:
    QAction* AddTool(const QString& acName, const QString& acPath, const QIcon& acIcon);

    QMenu* mpMenu = nullptr;
    QWidget* mpWindow = nullptr;
    QAction* mpAddTool = nullptr;
};
