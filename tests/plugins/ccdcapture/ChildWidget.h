// ChildWidget.h - a named child widget a test cannot go on without.
#pragma once

#include <QWidget>

template <typename tWidget> tWidget* Child(const QWidget& arOwner, const char* acName)
{
    tWidget* lpWidget = arOwner.findChild<tWidget*>(QLatin1String(acName));
    if (!lpWidget) qFatal("no widget %s", acName);
    return lpWidget;
}
