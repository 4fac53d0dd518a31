// StatusBarLooks.h - what the status bar shows, read the way the operator sees it.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

// True when the label shows this very picture.
inline bool Shows(const QLabel* apLabel, const QPixmap& acPicture)
{
    return apLabel->pixmap(Qt::ReturnByValue).cacheKey() == acPicture.cacheKey();
}

inline QColor Background(const QWidget* apWidget)
{
    return apWidget->palette().color(QPalette::Window);
}
