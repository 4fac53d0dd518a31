// CheckedConnect.cpp - checked string-based connections: a failure is reported, never silent.
#include "CheckedConnect.h"

#include <QDebug>

namespace
{
// The signature strings carry moc's code prefix ('1' slot, '2' signal); the text leaves it out.
const char* SignatureText(const char* acSignature)
{
    return acSignature && *acSignature ? acSignature + 1 : "(none)";
}

const char* ClassName(const QObject* apObject)
{
    return apObject ? apObject->metaObject()->className() : "(null)";
}
} // namespace

bool ConnectChecked(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                    const char* acMethod, Qt::ConnectionType aeType)
{
    if (QObject::connect(apSender, acSignal, apReceiver, acMethod, aeType)) return true;
    qWarning("Connection failed: %s::%s -> %s::%s", ClassName(apSender), SignatureText(acSignal),
             ClassName(apReceiver), SignatureText(acMethod));
    return false;
}
