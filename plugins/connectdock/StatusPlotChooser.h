// StatusPlotChooser.h - the chooser the connection dock hands to the plot display: one of the three
// status plots (board and CCD temperature, cooler drive) over the most recent heartbeats, and,
// while no camera is connected, a button that loads a heartbeat log into the history.
#pragma once

#include "PlotChooserWidget.h"

#include <QPointer>

class tcConnectionDock;

class tcStatusPlotChooser : public PlotChooserWidget
{
    Q_OBJECT

public:
    // Starts on the given plot id, or with -1 on "CCD Temperature" over the whole history.
    tcStatusPlotChooser(tcConnectionDock* apSource, QWidget* apParent, int anPlotId);

    int GetPlotId(tmStringMap& arMeta) override;
    // Takes the history's size as range and value, then selects the id's kind and index (-1: none).
    void SetPlotId(int anPlotId);

signals:
    void ChooseFileClicked();

public slots:
    // GUI thread, from the kind combo and the index spin box.
    void onComboChange(int anIndex);
    void onSpin1Change(int anValue);

private:
    // The dock may go first: the chooser may live on in the plot display's window.
    QPointer<tcConnectionDock> mpSource;
    int mnKind = -1;
};
