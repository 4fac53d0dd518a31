// SignalWiring.cpp - checked string connections.
#include "SignalWiring.h"

#include <QtGlobal>

bool WireChecked(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                 const char* acMethod, Qt::ConnectionType aeType)
{
    const bool lbMade = QObject::connect(apSender, acSignal, apReceiver, acMethod, aeType);
    // The connection that QObject::connect returns converts to false when nothing was connected,
    // as when a signature string names no signal or slot.
    if (!lbMade) qWarning("Connection failed: %s -> %s", acSignal, acMethod);
    Q_ASSERT_X(lbMade, "WireChecked", acSignal);
    return lbMade;
}
