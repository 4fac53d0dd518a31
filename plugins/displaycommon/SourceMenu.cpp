// SourceMenu.cpp - building and pruning the source menu.
#include "SourceMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalMapper>
#include <QWidget>

#include <algorithm>

tcSourceMenu::tcSourceMenu(QWidget* apOwner, const QString& acMenuName)
    : QObject(apOwner), mpMenu(new QMenu(apOwner)), mpMapper(new QSignalMapper(apOwner))
{
    mpMenu->setObjectName(acMenuName);
}

tcSourceMenu::~tcSourceMenu()
{
    // The entries take themselves off the list as they go: while the list still exists.
    delete mpMenu;
}

const tcSourceData* tcSourceMenu::AddSource(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return nullptr;
    const QStringList lcNames = apWidget->GetImageSourceNames();
    const QString lcTitle = apWidget->objectName();
    if (lcNames.isEmpty())
        AddEntry(mpMenu, lcTitle, apWidget, QString(), 0);
    else
    {
        QMenu* lpSubMenu = mpMenu->addMenu(lcTitle);
        for (int i = 0; i < lcNames.size(); ++i)
            AddEntry(lpSubMenu, lcNames.at(i), apWidget, lcNames.at(i), i);
    }
    return mcSuccession.Announce(apWidget) ? EntryFor(apWidget, mnLostIndex) : nullptr;
}

void tcSourceMenu::AddEntry(QMenu* apMenu, const QString& acTitle, PravixWidget* apSource, const QString& acName,
                            int anIndex)
{
    QAction* lpAction = apMenu->addAction(acTitle);
    auto* lpEntry = new tcSourceData(apSource, acName, anIndex, lpAction);
    mcEntries.append(lpEntry);
    // An entry goes with its action; the list must not keep it.
    // Compared by address: the entry is no tcSourceData any more while it is destroyed.
    connect(lpEntry, &QObject::destroyed, this,
            [this](QObject* apGone)
            {
                mcEntries.erase(std::remove_if(mcEntries.begin(), mcEntries.end(),
                                               [apGone](const tcSourceData* apEntry)
                                               { return reinterpret_cast<const void*>(apEntry) == apGone; }),
                                mcEntries.end());
            });
    mpMapper->setMapping(lpAction, lpEntry);
    connect(lpAction, &QAction::triggered, mpMapper, qOverload<>(&QSignalMapper::map));
}

bool tcSourceMenu::IsGone(const tcSourceData& arEntry, const QObject* apGone)
{
    // A dying widget's guards may still point at it (QWidget announces its end before QObject
    // clears them) or already read null: both count as gone.
    return arEntry.mpSource.isNull() || arEntry.IsSource(apGone);
}

void tcSourceMenu::RemoveSource(QObject* apGone)
{
    if (!apGone) return;
    for (int i = mcEntries.size() - 1; i >= 0; --i)
        if (IsGone(*mcEntries.at(i), apGone)) mcEntries.removeAt(i);
    const QString lcName = apGone->objectName();
    for (QAction* lpAction : mpMenu->actions())
        if (lpAction->text() == lcName)
        {
            mpMenu->removeAction(lpAction);
            // A submenu goes with its actions and their entries; a plain action with its entry.
            if (QMenu* lpSubMenu = lpAction->menu())
                delete lpSubMenu;
            else
                delete lpAction;
        }
}

void tcSourceMenu::PopUp(QWidget* apButton)
{
    // Just below the button, as a drop-down opens; popup() keeps the whole menu on the screen. (The
    // button's position in its parent, mapped from the button itself, counted that offset twice and
    // opened the menu away from the button.)
    mpMenu->popup(apButton->mapToGlobal(QPoint(0, apButton->height())));
}

QList<const tcSourceData*> tcSourceMenu::Matching(const QString& acSource, int anIndex) const
{
    QList<const tcSourceData*> lcMatches;
    for (const tcSourceData* lpEntry : mcEntries)
        if (!lpEntry->mpSource.isNull() && lpEntry->mpSource->objectName().contains(acSource) &&
            lpEntry->SourceIndex == anIndex)
            lcMatches.append(lpEntry);
    return lcMatches;
}

const tcSourceData* tcSourceMenu::Successor(const QObject* apGone, int anLostIndex)
{
    mnLostIndex = anLostIndex < 0 ? 0 : anLostIndex;
    return EntryFor(mcSuccession.Lose(apGone), mnLostIndex);
}

const tcSourceData* tcSourceMenu::EntryFor(const PravixWidget* apSource, int anIndex) const
{
    if (!apSource) return nullptr;
    const tcSourceData* lpFirst = nullptr;
    for (const tcSourceData* lpEntry : mcEntries)
    {
        if (lpEntry->mpSource != apSource || !lpEntry->IsUsable()) continue;
        if (lpEntry->SourceIndex == anIndex) return lpEntry;
        if (!lpFirst) lpFirst = lpEntry;
    }
    return lpFirst;
}
