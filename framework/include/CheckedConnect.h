// CheckedConnect.h - the one string-based connect of the viewer and every plugin. A signature that
// does not match is a fault in the program; the failure is reported with sender, signal, receiver
// and slot, so it never goes unnoticed.
#pragma once

#include "PravixExport.h"

#include <QObject>

// QObject::connect with the SIGNAL()/SLOT() strings; true when the connection was made. A failure
// is written as a warning naming both ends.
PRAVIX_EXPORT bool ConnectChecked(const QObject* apSender, const char* acSignal,
                                  const QObject* apReceiver, const char* acMethod,
                                  Qt::ConnectionType aeType = Qt::AutoConnection);
