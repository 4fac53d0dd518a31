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

void tcSourceMenu::AddSource(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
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
    mpMenu->move(apButton->mapToGlobal(apButton->pos()));
    mpMenu->show();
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

const tcSourceData* tcSourceMenu::Replacement(int anIndex) const
{
    const PravixWidget* lpNewest = nullptr;
    const tcSourceData* lpFirst = nullptr;
    for (auto it = mcEntries.crbegin(); it != mcEntries.crend(); ++it)
    {
        const tcSourceData* lpEntry = *it;
        if (!lpEntry->IsUsable()) continue;
        if (!lpNewest) lpNewest = lpEntry->mpSource;
        if (lpEntry->mpSource != lpNewest) break;
        if (lpEntry->SourceIndex == anIndex) return lpEntry;
        lpFirst = lpEntry; // walking backwards, the last one met is the source's first image
    }
    return lpFirst;
}
