// SourceMenu.h - the source menu a display widget offers: one action per image of every image
// source the host announces (a submenu per widget whose images have names), each carrying its
// tcSourceData entry through a signal mapper, and the removal of a destroyed widget's entries.
// The owning widget keeps its own selected entry and decides what choosing one does; the menu
// tells it which entry takes the place of a selection whose capture dock went with its camera.
#pragma once

#include "SourceData.h"
#include "SourceSuccession.h"

#include <QList>
#include <QObject>

class QMenu;
class QSignalMapper;
class QWidget;

class tcSourceMenu : public QObject
{
    Q_OBJECT

public:
    // The menu and the mapper are children of apOwner.
    explicit tcSourceMenu(QWidget* apOwner, const QString& acMenuName);
    ~tcSourceMenu() override;

    QMenu* Menu() const { return mpMenu; }
    // Its mappedObject(QObject*) carries the chosen tcSourceData.
    QSignalMapper* Mapper() const { return mpMapper; }
    // In the order they were added; each owned by its action.
    const QList<tcSourceData*>& Entries() const { return mcEntries; }

    // Offers the image sources of apWidget (null or one without image sources: nothing). The
    // caller connects apWidget's destroyed() to the slot that calls RemoveSource. Returns the entry
    // to select when apWidget takes the place of a lost selection (see Successor), else null.
    const tcSourceData* AddSource(PravixWidget* apWidget);
    // Drops the entries and menu actions of a widget that is being destroyed.
    void RemoveSource(QObject* apGone);
    // True when arEntry names apGone or a widget already gone.
    static bool IsGone(const tcSourceData& arEntry, const QObject* apGone);
    // Shows the menu at the button, opening below it.
    void PopUp(QWidget* apButton);
    // The alive entries, in menu order, whose widget's object name contains acSource
    // (case-sensitive) with index anIndex: how a saved source is found again.
    QList<const tcSourceData*> Matching(const QString& acSource, int anIndex) const;
    // The selection's source apGone is going (after RemoveSource): the entry that takes its place,
    // of the newest image source still alive, its image anLostIndex when it has one, else its first.
    // Null while there is none; the next source announced then takes the place (AddSource).
    const tcSourceData* Successor(const QObject* apGone, int anLostIndex);
    // Of the newest image source still alive (the current camera's capture dock), the entry of
    // image anIndex when it has one, else its first; null while there is none.
    const tcSourceData* CurrentEntry(int anIndex) const { return EntryFor(mcSuccession.Newest(), anIndex); }
    // The operator chose an entry: no lost selection is waited for any more.
    void Settle() { mcSuccession.Settle(); }
    // Of apSource, the entry of image anIndex when it has one, else its first; null without one.
    const tcSourceData* EntryFor(const PravixWidget* apSource, int anIndex) const;

private:
    void AddEntry(QMenu* apMenu, const QString& acTitle, PravixWidget* apSource, const QString& acName,
                  int anIndex);

    QMenu* mpMenu = nullptr;
    QSignalMapper* mpMapper = nullptr;
    QList<tcSourceData*> mcEntries;
    tcSourceSuccession mcSuccession;
    int mnLostIndex = 0; // the image index of the selection whose successor is awaited
};
