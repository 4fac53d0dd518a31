// AxisSettings.h - the ranges, titles, grid-line counts, lock and log flags of a plot's bottom (x)
// and left (y) axes, as the plot windows and their axis dialog exchange them.
#pragma once

#include <qwt_interval.h>

#include <QString>

struct tsAxisSettings
{
    QwtInterval XRange{0.0, 0.0};
    QwtInterval YRange{0.0, 0.0};
    QString YTitle; // carried for the owner; the dialog does not show it
    QString XTitle;
    int XGridLines = 0;
    int YGridLines = 0;
    bool XLocked = false; // the axis keeps its range; its "Autoscale" box is unchecked
    bool YLocked = false;
    bool XLog = false;
    bool YLog = false;
};
