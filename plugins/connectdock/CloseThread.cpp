// CloseThread.cpp - one VXCloseCamera per start.
#include "CloseThread.h"

#include "ConnectLibrary.h"
#include "vxtypes.h"

tcCloseThread::tcCloseThread(QObject* apParent) : QThread(apParent), mnResult(VXRC_OK)
{
    setObjectName(QStringLiteral("Camera Close Thread"));
}

tcCloseThread::~tcCloseThread()
{
    wait();
}

void tcCloseThread::run()
{
    // The atomic store lets the GUI thread read Result() after finished() without a data race.
    mnResult.store(tcConnectLibrary::Current().CloseCamera(mnHandle));
}
