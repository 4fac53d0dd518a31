// ToolsMenu.cpp - the Tools menu: building it from the settings, adding, removing, launching and
// storing its programs.
#include "ToolsMenu.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QWidget>

namespace
{
// Each element of the "tools" array holds a menu name, a program path and an icon.
const char* const kToolsArray = "tools";
const char* const kNameKey = "menu_name";
const char* const kPathKey = "path";
const char* const kIconKey = "icon";
// The version key is read from the viewer's settings; its value is looked for among the child
// groups of the separate "Varnholt"/"KorvoDSP" settings.
const char* const kVersionKey = "KorvoDSPVersion";
const char* const kDspOrganisation = "Varnholt";
const char* const kDspApplication = "KorvoDSP";
} // namespace

// The menu is the parent, so this object is deleted with the menu.
tcToolsMenu::tcToolsMenu(QMenu* apMenu, QWidget* apWindow) : QObject(apMenu), mpMenu(apMenu), mpWindow(apWindow)
{
    // With a custom policy, a right-click on the menu emits customContextMenuRequested, which
    // drives the "Remove tool" popup.
    mpMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectChecked(mpMenu, SIGNAL(customContextMenuRequested(QPoint)), this,
                   SLOT(OnToolsMenuContextMenu(QPoint)));
}

QString tcToolsMenu::ToolTip(const QString& acPath)
{
    const QFileInfo lcInfo(acPath);
    const bool lbRuns = lcInfo.isFile() && lcInfo.isExecutable();
    return QStringLiteral("%1 [%2]").arg(acPath, lbRuns ? QStringLiteral("OK") : QStringLiteral("??"));
}

QAction* tcToolsMenu::AddTool(const QString& acName, const QString& acPath, const QIcon& acIcon)
{
    QAction* lpAction = mpMenu->addAction(acIcon, acName);
    ConnectChecked(lpAction, SIGNAL(triggered()), this, SLOT(OnLaunchTool()));
    // The path stored as data marks a program entry; OnLaunchTool, Store and the context menu all
    // read it, and the "Add tool..." action and separators carry no data.
    lpAction->setData(acPath);
    lpAction->setToolTip(ToolTip(acPath));
    // Both tips are computed once here and are not refreshed if the file later appears or
    // disappears.
    lpAction->setStatusTip(ToolTip(acPath));
    return lpAction;
}

void tcToolsMenu::Build(QSettings& arSettings)
{
    // A diagnostic only: whether the signal processing package of this version is installed.
    const QString lcVersion = arSettings.value(QLatin1String(kVersionKey)).toString();
    const QStringList lcGroups =
        QSettings(QLatin1String(kDspOrganisation), QLatin1String(kDspApplication)).childGroups();
    // Only a debug message; the menu is built whether or not the version is found.
    if (!lcGroups.contains(lcVersion))
        qDebug("Didn't find our version [%s] in reg... found: %s", qPrintable(lcVersion),
               qPrintable(lcGroups.join(QLatin1Char(' '))));

    // Clearing first means a repeated Build starts empty and does not double the entries.
    mpMenu->clear();
    mpAddTool = mpMenu->addAction(tr("Add tool..."));
    ConnectChecked(mpAddTool, SIGNAL(triggered()), this, SLOT(OnAddToolMenuItem()));
    mpMenu->addSeparator();

    const int lnCount = arSettings.beginReadArray(QLatin1String(kToolsArray));
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        arSettings.setArrayIndex(lnIndex);
        // A stored value that cannot be converted to an icon gives an empty icon instead.
        const QVariant lcIcon = arSettings.value(QLatin1String(kIconKey));
        AddTool(arSettings.value(QLatin1String(kNameKey)).toString(),
                arSettings.value(QLatin1String(kPathKey)).toString(),
                lcIcon.canConvert<QIcon>() ? lcIcon.value<QIcon>() : QIcon());
    }
    arSettings.endArray();
}

void tcToolsMenu::Store(QSettings& arSettings) const
{
    // Removes the old array first, so a shorter list leaves nothing stale: with 5 stored and 3
    // written, the old entries 4 and 5 would otherwise stay in the file.
    arSettings.remove(QLatin1String(kToolsArray));
    arSettings.beginWriteArray(QLatin1String(kToolsArray));
    int lnIndex = 0;
    for (QAction* lpAction : mpMenu->actions())
    {
        const QString lcPath = lpAction->data().toString();
        // Actions with empty data, such as "Add tool..." and the separators, are skipped too; the
        // index advances only for written entries, so the array has no gaps.
        if (lcPath.isEmpty() || !QFileInfo(lcPath).isFile()) continue; // gone programs are dropped
        arSettings.setArrayIndex(lnIndex++);
        arSettings.setValue(QLatin1String(kNameKey), lpAction->text());
        arSettings.setValue(QLatin1String(kPathKey), lcPath);
        arSettings.setValue(QLatin1String(kIconKey), lpAction->icon());
    }
    arSettings.endArray();
}

void tcToolsMenu::OnAddToolMenuItem()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(
        mpWindow, tr("Add Tool..."), QCoreApplication::applicationDirPath(), tr("Programs (*)"));
    // An empty path means the file dialog was cancelled.
    if (lcPath.isEmpty()) return;
    QString lcName = QFileInfo(lcPath).fileName();
    // The name is proposed as the file name; a cancelled prompt or an empty name adds nothing.
    if (!tcDialogPrompt::Current().GetText(mpWindow, tr("Add Tool"), tr("Tool Name:"), lcName) ||
        lcName.isEmpty())
        return;
    QIcon lcIcon = QFileIconProvider().icon(QFileInfo(lcPath));
    // A program with no icon of its own gets the window's icon when there is a window.
    if (lcIcon.isNull() && mpWindow != nullptr) lcIcon = mpWindow->windowIcon();
    AddTool(lcName, lcPath, lcIcon); // stored at shutdown
}

void tcToolsMenu::OnLaunchTool()
{
    // The triggering action; null when the slot is called other than through a signal.
    auto* lpAction = qobject_cast<QAction*>(sender());
    if (lpAction == nullptr) return;
    const QString lcPath = lpAction->data().toString();
    if (lcPath.isEmpty()) return;
    // The path is the program itself, with no arguments: blanks and quotes in it need no quoting.
    if (!QProcess::startDetached(lcPath, QStringList()))
        qWarning("Could not start the tool %s", qPrintable(lcPath));
}

void tcToolsMenu::OnToolsMenuContextMenu(const QPoint& arPos)
{
    QAction* lpAction = mpMenu->actionAt(arPos);
    // Only entries that carry a path offer removal; "Add tool..." and separators do not.
    if (lpAction == nullptr || lpAction->data().toString().isEmpty()) return;
    QMenu lcPopup;
    QAction* lpRemove = lcPopup.addAction(tr("Remove tool: %1").arg(lpAction->text()));
    if (tcDialogPrompt::Current().PopupMenu(lcPopup, mpMenu->mapToGlobal(arPos)) == lpRemove)
    {
        mpMenu->removeAction(lpAction);
        // Deleted later, once control returns to the event loop, rather than while the menu's
        // event is still being handled.
        lpAction->deleteLater();
    }
}
