// BusyCursor.h - the wait cursor over the whole application while a long piece of work holds the
// window's thread; the cursor before it returns when the object goes.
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
