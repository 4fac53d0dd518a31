// CISSnapshotPlotChooser.cpp - the CIS capture dock's plot chooser.
#include "CISSnapshotPlotChooser.h"

#include "CISSnapshotDock.h"

tcCISSnapshotPlotChooser::tcCISSnapshotPlotChooser(tcCISSnapshotDock* apSource, QWidget* apParent,
                                                   int anPlotId)
    : tcCapturePlotChooser(apSource, apParent)
{
    // SetUp runs only after the base plot chooser is fully built with the dock as its source.
    SetUp(anPlotId);
}

// The class owns nothing of its own to release.
tcCISSnapshotPlotChooser::~tcCISSnapshotPlotChooser() = default;
