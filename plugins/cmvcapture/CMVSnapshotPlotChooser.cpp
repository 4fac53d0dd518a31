// CMVSnapshotPlotChooser.cpp - the CMV capture dock's plot chooser.
#include "CMVSnapshotPlotChooser.h"

#include "CMVSnapshotDock.h"

tcCMVSnapshotPlotChooser::tcCMVSnapshotPlotChooser(tcCMVSnapshotDock* apSource, QWidget* apParent,
                                                   int anPlotId)
    : tcCapturePlotChooser(apSource, apParent)
{
    // The base is built first; SetUp then presets the chooser to anPlotId, which the header says
    // is skipped for kNoPlotId.
    SetUp(anPlotId);
}

tcCMVSnapshotPlotChooser::~tcCMVSnapshotPlotChooser() = default;
