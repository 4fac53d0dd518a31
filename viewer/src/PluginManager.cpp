// PluginManager.cpp - plugin records, widget creation and the closing of all widgets.
#include "PluginManager.h"

#include "CheckedConnect.h"
#include "RodEvePluginIface.h"

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

tcPluginManager::tcPluginManager(QObject* apParent) : QObject(apParent) {}

tcPluginManager::~tcPluginManager() = default;

// The record becomes the manager's, and operator[] makes an empty slot for a key seen for the
// first time.
void tcPluginManager::AddPlugin(int anKey, tsPluginRecord* apRecord)
{
    if (!apRecord) return;
    std::unique_ptr<tsPluginRecord>& lrSlot = mRecords[anKey];
    // Adding the record already stored under the key leaves it alone, because resetting to the
    // same pointer would delete the record the slot still holds.
    if (lrSlot.get() != apRecord) lrSlot.reset(apRecord);
}

tsPluginRecord* tcPluginManager::GetPlugin(int anKey) const
{
    // Looked up with find rather than operator[], so asking for an unknown key adds no empty slot.
    const auto lcFound = mRecords.find(anKey);
    return lcFound != mRecords.end() ? lcFound->second.get() : nullptr;
}

QList<tsPluginRecord*> tcPluginManager::GetPlugins() const
{
    QList<tsPluginRecord*> lcRecords;
    for (const auto& lcEntry : mRecords)
        lcRecords.append(lcEntry.second.get());
    return lcRecords;
}

QList<int> tcPluginManager::GetKeys() const
{
    QList<int> lcKeys;
    for (const auto& lcEntry : mRecords)
        lcKeys.append(lcEntry.first);
    return lcKeys;
}

int tcPluginManager::Count() const
{
    return static_cast<int>(mRecords.size());
}

tsPluginRecord* tcPluginManager::FindPlugin(const QString& acName) const
{
    // A name that no plugin has gives -1, which GetPlugin turns into null as long as no record is
    // stored under -1.
    return GetPlugin(FindPluginKey(acName));
}

int tcPluginManager::FindPluginKey(const QString& acName) const
{
    for (const auto& lcEntry : mRecords)
    {
        // If two plugins share a name, the one with the lowest key wins, since the map is walked
        // in key order.
        const RodEvePluginIface* lpPlugin = lcEntry.second ? lcEntry.second->Interface : nullptr;
        if (lpPlugin && lpPlugin->Name() == acName) return lcEntry.first;
    }
    return -1;
}

QWidget* tcPluginManager::CreateWidget(QWidget* apParent, int anKey, int anInstance)
{
    tsPluginRecord* lpRecord = GetPlugin(anKey);
    if (!lpRecord || !lpRecord->Interface) return nullptr;
    // For a plugin that allows one instance, a second widget is refused while the first is still
    // listed, and is allowed again once the first is destroyed and dropped.
    if (!lpRecord->Interface->AllowsMultipleInstances() && !lpRecord->Widgets.isEmpty()) return nullptr;

    QWidget* lpWidget = lpRecord->Interface->CreateWidget(apParent, QString(), anKey, anInstance);
    if (!lpWidget) return nullptr;
    lpRecord->Widgets.append(lpWidget);
    // Without this connection a destroyed widget would stay listed as a dangling pointer for
    // GetAllWidgets, SaveWidgetSettings and CleanUp.
    ConnectChecked(lpWidget, SIGNAL(destroyed()), this, SLOT(onWidgetDestroyed()));
    return lpWidget;
}

QList<QWidget*> tcPluginManager::GetAllWidgets() const
{
    QList<QWidget*> lcWidgets;
    // AddPlugin never stores a null record, so each entry can be dereferenced here.
    for (const auto& lcEntry : mRecords)
        lcWidgets.append(lcEntry.second->Widgets);
    return lcWidgets;
}

void tcPluginManager::CleanUp()
{
    // The maximum is the total widget count, and lnDone counts each widget once across all
    // records, so the bar ends full.
    QProgressDialog lcProgress(tr("Cleaning up..."), tr("Ok"), 0, GetAllWidgets().size(), nullptr);
    lcProgress.setMinimumDuration(kCleanUpDialogDelayMs);
    int lnDone = 0;
    for (const auto& lcEntry : mRecords)
    {
        QList<QWidget*>& lrWidgets = lcEntry.second->Widgets;
        // A widget that deletes itself when closed leaves the list through onWidgetDestroyed.
        const QList<QWidget*> lcWidgets = lrWidgets;
        for (QWidget* lpWidget : lcWidgets)
        {
            // QPointer turns null once the widget is destroyed, so a widget deleted while closing
            // is neither closed again nor removed twice, because onWidgetDestroyed has already
            // dropped it.
            QPointer<QWidget> lpAlive(lpWidget);
            if (lpAlive) lpAlive->close();
            lcProgress.setValue(++lnDone);
            if (lpAlive) lrWidgets.removeOne(lpWidget);
        }
    }
}

void tcPluginManager::onWidgetDestroyed()
{
    // The sender is already reduced to its QObject part, so no cast of the stored QWidget pointers
    // may look at the object: compare addresses (QObject is QWidget's first base, at its start).
    const void* lpGone = sender();
    for (auto& lcEntry : mRecords)
    {
        QList<QWidget*>& lrWidgets = lcEntry.second->Widgets;
        // Walking backwards keeps removeAt from skipping an entry, and every copy of the address
        // is removed, not just the first.
        for (int lnIndex = lrWidgets.size() - 1; lnIndex >= 0; --lnIndex)
            if (static_cast<const void*>(lrWidgets.at(lnIndex)) == lpGone) lrWidgets.removeAt(lnIndex);
    }
}
