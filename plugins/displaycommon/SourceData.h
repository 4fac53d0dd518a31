// SourceData.h - one entry of a display's source menu: a source widget, one of its image
// names and that image's index. Owned by the menu action it belongs to.
#pragma once

#include "PravixWidget.h"

#include <QObject>
#include <QPointer>
#include <QString>

class tcSourceData : public QObject
{
    Q_OBJECT

public:
    // The empty record: no source, no name, index -1.
    explicit tcSourceData(QObject* apParent = nullptr);
    tcSourceData(PravixWidget* apSource, const QString& acName, int anIndex, QObject* apParent = nullptr);
    ~tcSourceData() override;

    // Copies the three fields; the guard follows the new widget.
    tcSourceData& operator=(const tcSourceData& arOther);

    // True when the source is alive and the index names an image.
    bool IsUsable() const { return !mpSource.isNull() && SourceIndex != -1; }
    // True when the record names this object as its source, also while that object is being
    // destroyed (compared by address, never touched).
    bool IsSource(const QObject* apObject) const { return apObject != nullptr && mpSourceObject == apObject; }

    QPointer<PravixWidget> mpSource; // null once the source widget is destroyed
    QString SourceName;              // empty for a source without image names
    int SourceIndex = -1;

private:
    const QObject* mpSourceObject = nullptr; // the source's address, for IsSource alone
};
