// PlotCurveData.cpp - the plot display's curve with its plot id.
#include "PlotCurveData.h"

tcPlotCurveData::tcPlotCurveData(int anPlotId) : QwtPlotCurve(QString()), mnKey(anPlotId) {}

tcPlotCurveData::~tcPlotCurveData() = default;
