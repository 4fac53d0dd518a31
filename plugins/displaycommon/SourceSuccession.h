// SourceSuccession.h - how a display follows the camera. A capture dock goes when the camera or its
// plugin group changes; the host announces the new camera's dock before it deletes the old one (or,
// when the new group brings none at once, later). A display whose source was such a dock takes the
// newest image source still there, else the next one announced, rather than staying on a gone
// camera's figures or falling back to some other source. The operator's own choice ends a wait.
#pragma once

#include <QList>
#include <QPointer>

class PravixWidget;
class QObject;

class tcSourceSuccession
{
public:
    // Records a widget the host announced; only image sources (capture docks) succeed one another.
    // True when it takes the place of an image source lost while none was left.
    bool Announce(PravixWidget* apWidget);
    // The followed source apGone is going. When it was an image source: the newest other image
    // source still alive, or null while there is none (the next one announced then succeeds it,
    // Awaiting() tells). A source of another kind has no successor and starts no wait.
    PravixWidget* Lose(const QObject* apGone);
    // The newest image source announced that is still alive: the current camera's capture dock,
    // which a new display takes when its saved source is not there. Null while there is none.
    PravixWidget* Newest() const;
    // The operator chose a source: nothing is awaited any more.
    void Settle() { mbAwaiting = false; }
    bool Awaiting() const { return mbAwaiting; }
    // True when apWidget was announced as an image source (also while it is being destroyed).
    bool IsImageSource(const QObject* apWidget) const;

private:
    struct tsAnnounced
    {
        QPointer<PravixWidget> Widget; // null once destroyed
        const QObject* Address;        // compared alone while the widget is being destroyed
    };
    QList<tsAnnounced> mcImageSources; // in the order announced
    bool mbAwaiting = false;
};
