// SnapshotPlotChooser.cpp - the snapshot control dock's plot chooser.
#include "SnapshotPlotChooser.h"

#include "SnapshotDock.h"

tcSnapshotPlotChooser::tcSnapshotPlotChooser(tcSnapshotDock* apSource, QWidget* apParent, int anPlotId)
    : tcCapturePlotChooser(apSource, apParent)
{
    SetUp(anPlotId);
}

tcSnapshotPlotChooser::~tcSnapshotPlotChooser() = default;
