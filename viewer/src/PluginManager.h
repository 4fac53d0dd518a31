// PluginManager.h - the viewer's store of loaded plugins and the factory of their widgets. Each
// loaded plugin has one record under an int key (0, 1, 2, ... in load order); the key names the
// plugin in menu and toolbar actions and in the widgets' constructors.
#pragma once

#include "PluginRecord.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QWidget;

class tcPluginManager : public QObject
{
    Q_OBJECT

public:
    // The main window is the parent.
    explicit tcPluginManager(QObject* apParent = nullptr);
    // Deletes the records; the plugin objects and the widgets are not the manager's.
    ~tcPluginManager() override;

    // Takes the record and stores it under the key; a record stored under the same key before is
    // deleted. A null record is ignored.
    void AddPlugin(int anKey, tsPluginRecord* apRecord);
    // The record, or null when no record has the key.
    tsPluginRecord* GetPlugin(int anKey) const;
    // All records in key order.
    QList<tsPluginRecord*> GetPlugins() const;
    // All keys in order.
    QList<int> GetKeys() const;
    // The number of records: the key the next loaded plugin gets.
    int Count() const;
    // The record whose plugin's Name is exactly the text; null when none is.
    tsPluginRecord* FindPlugin(const QString& acName) const;
    // The key of the record whose plugin's Name is exactly the text; -1 when none is.
    int FindPluginKey(const QString& acName) const;

    // A new widget of the plugin, made by the plugin with the parent, an empty name, the key and the
    // instance number; it joins the record's widgets until it is destroyed. Null when the key has
    // no record or no plugin, when a single-instance plugin already has its widget, or when the
    // plugin makes none.
    QWidget* CreateWidget(QWidget* apParent, int anKey, int anInstance);
    // The widgets of all records, in key order.
    QList<QWidget*> GetAllWidgets() const;

    // Closes every widget at shutdown and empties the records' widget lists, behind a progress
    // dialog that appears only when this takes longer than kCleanUpDialogDelayMs. The widgets are
    // destroyed later with their docks and sub-windows.
    void CleanUp();

    static constexpr int kCleanUpDialogDelayMs = 500;

public slots:
    // Drops the destroyed sender from every record's widgets.
    void onWidgetDestroyed();

private:
    std::map<int, std::unique_ptr<tsPluginRecord>> mRecords;
};
