// FileProblem.cpp - the reason a file could not be opened.
#include "FileProblem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace
{
QString Tr(const char* acText)
{
    // Every reason is looked up for translation in the one context "FileProblem", whichever caller
    // asks for it.
    return QCoreApplication::translate("FileProblem", acText);
}
} // namespace

QString FileProblem(const QString& acPath)
{
    const QFileInfo lcInfo(acPath);
    // The checks run in this order, so a missing path is never reported as unreadable; a file that
    // opens and has bytes gets the content reason without its bytes being read.
    if (!lcInfo.exists()) return Tr("the file does not exist");
    if (lcInfo.isDir()) return Tr("it is a folder, not a file");
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return Tr("it cannot be read: %1").arg(lcFile.errorString());
    if (lcFile.size() == 0) return Tr("the file is empty");
    return Tr("its contents are damaged or not an image of the kind its name says");
}
