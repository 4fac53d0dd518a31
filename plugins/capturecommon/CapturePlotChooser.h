// CapturePlotChooser.h - the base of the capture docks' plot choosers: the source dock (guarded,
// so a chooser that outlives its dock stays usable and names no plot), the chosen plot kind, and
// what every such chooser does alike: preset from a plot id, re-apply the choice when the index
// changes, and name the current choice as a plot id. The four kinds every capture dock plots (a row
// or a column of the raw or of the background-subtracted image) are set up by SetUp, which a
// subclass's constructor calls; the index is ranged by the dock's PlotRowCount and PlotColumnCount.
#pragma once

#include "CaptureDock.h"
#include "PlotChooserWidget.h"
#include "PlotId.h"

#include <QPointer>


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

    // The plot kinds of the combo: the low byte of a plot id.
    enum tePlotKind
    {
        kePlotRowRaw = 1,
        kePlotColumnRaw = 2,
        kePlotRowCorrected = 3,
        kePlotColumnCorrected = 4
    };

    int CurrentKind() const { return mnKind; }
    tcCaptureDock* Source() const { return mpSource.data(); }

public slots:
    // The entry anIndex of the combo was chosen (-1: none): names and ranges the index for the
    // kind of the entry and announces the choice, unless the dock has neither an image nor a camera
    // record yet (or is gone). GUI thread, from the kind combo box, the index spin box and SetUp.
    virtual void onComboChange(int anIndex);
    // Runs onComboChange for the current entry, so every index change re-applies the range and
    // announces the choice again. GUI thread, from the index spin box.
    void onSpin1Change(int anValue);

protected:
    // Fills the combo with the four kinds, connects the combo and the index spin box, hides the
    // second index, presets anPlotId (unless kNoPlotId) and applies the current entry. Called by the
    // subclass's constructor, once the object is whole.
    void SetUp(int anPlotId);

    QPointer<tcCaptureDock> mpSource;
    int mnKind = -1; // the chosen kind, -1 until one is chosen
};
