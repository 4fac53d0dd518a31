// LogLines.h - the log window's lines as the log tests read them, and the time their records carry.
#pragma once

#include "LogWidget.h"

#include <QListWidget>
#include <QStringList>

constexpr qint64 kSampleTime = 1532721588; // 2018-07-27T19:59:48 UTC

inline QListWidget* ListOf(tcLogWidget& arWidget)
{
    return arWidget.findChild<QListWidget*>(QStringLiteral("listWidget"));
}

inline QStringList LinesOf(tcLogWidget& arWidget)
{
    QStringList lcLines;
    QListWidget* lpList = ListOf(arWidget);
    for (int lnRow = 0; lnRow < lpList->count(); ++lnRow)
        lcLines << lpList->item(lnRow)->text();
    return lcLines;
}
