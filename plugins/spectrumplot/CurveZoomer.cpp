// CurveZoomer.cpp - the plot display's zoomer.
#include "CurveZoomer.h"

CurveZoomer::CurveZoomer(QWidget* apCanvas) : QwtPlotZoomer(apCanvas)
{
    setTrackerMode(QwtPicker::AlwaysOn);
}

CurveZoomer::~CurveZoomer() = default;
