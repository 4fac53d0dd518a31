// PlotProperties.h - what a curve of the plot display shows and how it is drawn: the plot id and
// the source's metadata, line pen, curve style, spline fitting and symbol. The curve dialog emits
// it, the window reads it back from a curve to edit it, and stores one per curve in its settings
// (one element of the "plots" array).
#pragma once

#include "PlotId.h"

#include <QBrush>
#include <QMetaType>
#include <QPen>

class QSettings;
class tcPlotCurveData;

class tcPlotProperties
{
public:
    // Field values that mean "none": a new curve, no fitting, no line, no symbol.
    static constexpr int kNewCurve = -1;
    static constexpr int kNoFit = -1;
    static constexpr int kNoCurveStyle = -1;
    static constexpr int kNoSymbol = -1;
    static constexpr int kDefaultCurveStyle = 0; // lines
    static constexpr int kDefaultSymbolSizePx = 5;

    tcPlotProperties();
    // The record of an existing curve at its position in the window's list.
    tcPlotProperties(const tcPlotCurveData& arCurve, int anPosition);

    // Every field but the metadata back to its default.
    void SetDefaults();
    // Gives the curve the record's plot id, title, pen, style, fitting and symbol.
    void ApplyTo(tcPlotCurveData& arCurve) const;
    // Into / from the current element of the settings' array; missing keys read as the defaults
    // of a stored element (no line, no symbol, size -1, filled).
    void Save(QSettings& arSettings) const;
    void Load(QSettings& arSettings);

    // The metadata's "title", empty when missing.
    QString Title() const;

    int curveIndex = kNewCurve;
    int key = kNoPlotId;
    tmStringMap metaData;
    QPen plotPen;
    QBrush plotBrush; // kept with the curve; never applied to it
    int curveFit = kNoFit;
    int curveStyle = kDefaultCurveStyle;
    int symbol = kNoSymbol;
    QPen symbolPen;
    bool symbolFilled = false;
    int symbolSize = kDefaultSymbolSizePx;
};

Q_DECLARE_METATYPE(tcPlotProperties)
