// SignalWiring.h - the dock's connections by signature string. A signature that does not match is
// a fault in the program: it asserts in debug builds and is logged as a warning in every build.
#pragma once

#include <QObject>

bool WireChecked(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                 const char* acMethod, Qt::ConnectionType aeType = Qt::AutoConnection);
