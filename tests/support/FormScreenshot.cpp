// FormScreenshot.cpp - a form's picture as a PNG file under a folder of the build.
#include "FormScreenshot.h"

#include <QDir>
#include <QtGlobal>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

QString SaveFormScreenshot(QWidget& arWidget, const QString& acFolder, const QString& acName)
{
    // An empty folder means no review folder was named, so nothing is written; mkpath also
    // succeeds when the folder already exists.
    if (acFolder.isEmpty() || !QDir().mkpath(acFolder)) return QString();
    QString lcName = acName;
    // Each character outside letters, digits, dot, underscore and dash becomes '_', so "Dock:
    // main" gives "Dock__main".
    lcName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // Replacing keeps the length, so only an empty acName reaches this.
    if (lcName.isEmpty()) lcName = QStringLiteral("form");
    const QString lcPath = QDir(acFolder).filePath(lcName + QStringLiteral(".png"));
    // A failed save also returns an empty text.
    return arWidget.grab().save(lcPath, "PNG") ? lcPath : QString();
}

QString ReviewPictureFolder()
{
    return qEnvironmentVariable("VX_FORMS_PICTURES");
}

QString SaveReviewScreenshot(QWidget& arWidget, const QString& acName)
{
    return SaveFormScreenshot(arWidget, ReviewPictureFolder(), acName);
}
