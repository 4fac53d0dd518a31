// CapturePlotChooser.h - the base of the capture docks' plot choosers: the source dock (guarded,
// so a chooser that outlives its dock stays usable and names no plot), the chosen plot kind, and
// what every such chooser does alike: preset from a plot id, re-apply the choice when the index
// changes, and name the current choice as a plot id. A subclass fills the combo (item data: the
// kind), connects the combo to onComboChange and the spin box to onSpin1Change, and names and
// ranges the index in onComboChange.
#pragma once

#include "PlotChooserWidget.h"
#include "PlotId.h"

#include <QPointer>

class tcCaptureDock;

class tcCapturePlotChooser : public PlotChooserWidget
{
    Q_OBJECT

public:
    tcCapturePlotChooser(tcCaptureDock* apSource, QWidget* apParent);
    ~tcCapturePlotChooser() override;

    // The source's EncodePlotId of {current kind, index}, which also fills arMeta; kNoPlotId once
    // the source is gone.
    int GetPlotId(tmStringMap& arMeta) override;
    // Nothing for kNoPlotId; otherwise decodes the id with the source and, for two texts {kind,
    // index} naming an entry of the combo, selects entry kind - 1, runs onComboChange for it and
    // sets the index.
    void SelectPlotId(int anPlotId);

    int CurrentKind() const { return mnKind; }
    tcCaptureDock* Source() const { return mpSource.data(); }

public slots:
    // The entry anIndex of the combo was chosen (-1: none). GUI thread, from the kind combo box.
    virtual void onComboChange(int anIndex) = 0;
    // Runs onComboChange for the current entry, so every index change re-applies the range and
    // announces the choice again. GUI thread, from the index spin box.
    void onSpin1Change(int anValue);

protected:
    QPointer<tcCaptureDock> mpSource;
    int mnKind = -1; // the chosen kind, -1 until one is chosen
};
