// CaptureDock.cpp - the capture docks' shared pieces: host lookup, plot ranges and the log relay.
#include "CaptureDock.h"

#include "MainAppIface.h"

#include <cstring>

tcCaptureDock::tcCaptureDock(QWidget* apParent)
    : PravixWidget(apParent), mpHost(dynamic_cast<MainAppIface*>(apParent)), mpMainWindow(apParent)
{
    std::memset(&msHardware, 0, sizeof msHardware);
}

tcCaptureDock::~tcCaptureDock() = default;

int tcCaptureDock::PlotRowCount() const
{
    return mcRawImage.ActiveRows != 0 ? mcRawImage.ActiveRows : msHardware.NumRows;
}

int tcCaptureDock::PlotColumnCount() const
{
    return mcRawImage.ActiveCols != 0 ? mcRawImage.ActiveCols : msHardware.NumCols;
}

void tcCaptureDock::onAreaStatusUpdates(QString& arText)
{
    if (mpHost) mpHost->LogMessage(arText);
}
