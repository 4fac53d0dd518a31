// BusyCursor.h - the busy cursor for the length of a scope: long work on the window's thread (a
// large file read, a report built) shows the operator that the program is working, not stuck.
#pragma once

#include <QGuiApplication>

class tcBusyCursor
{
public:
    tcBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~tcBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    tcBusyCursor(const tcBusyCursor&) = delete;
    tcBusyCursor& operator=(const tcBusyCursor&) = delete;
};
