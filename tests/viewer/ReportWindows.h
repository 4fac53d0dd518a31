// ReportWindows.h - the report windows the viewer has open.
#pragma once

#include "ReportForm.h"

#include <QApplication>
#include <QList>
#include <QWidget>

inline QList<tcReportForm*> ReportWindows()
{
    QList<tcReportForm*> lcReports;
    for (QWidget* lpWidget : QApplication::topLevelWidgets())
        if (auto* lpReport = qobject_cast<tcReportForm*>(lpWidget)) lcReports.append(lpReport);
    return lcReports;
}
