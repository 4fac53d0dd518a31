// BoundedFile.cpp - the regular-file and size check before a read.
#include "BoundedFile.h"

#include <QCoreApplication>
#include <QFileInfo>

QString BoundedFileRefusal(const QString& acPath, qint64 anMaxBytes)
{
    // Follows symbolic links: a link to a regular file is that file.
    const QFileInfo lcInfo(acPath);
    if (!lcInfo.exists()) return QString();
    if (!lcInfo.isFile())
        return QCoreApplication::translate("BoundedFile", "The file %1 is not a regular file").arg(acPath);
    if (lcInfo.size() > anMaxBytes)
        return QCoreApplication::translate("BoundedFile", "The file %1 is larger than %2 bytes")
            .arg(acPath)
            .arg(anMaxBytes);
    return QString();
}
