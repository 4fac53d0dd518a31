// BusyCursor.h - the application's busy cursor for as long as the object lives, so work that keeps
// the window's thread for a noticeable time shows that it is working; restored on every way out.
#pragma once

#include <QApplication>
#include <QCursor>

class tcBusyCursor
{
public:
    tcBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~tcBusyCursor() { QApplication::restoreOverrideCursor(); }
    tcBusyCursor(const tcBusyCursor&) = delete;
    tcBusyCursor& operator=(const tcBusyCursor&) = delete;
};
