// CheckedConnect.h - string-based connections whose failure does not go unnoticed: a signature
// that does not match is a fault in the program, so it asserts in debug builds and is logged as a
// warning in every build.
#pragma once

#include <QObject>

// QObject::connect with the SIGNAL()/SLOT() strings; true when the connection was made.
bool ConnectChecked(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                    const char* acMethod, Qt::ConnectionType aeType = Qt::AutoConnection);
