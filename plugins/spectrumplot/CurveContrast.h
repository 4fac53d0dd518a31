// CurveContrast.h - whether a curve's line shows on the plot's background, and the colour of the
// plot's own cycle that a curve naming no colour of its own takes when its default would not show.
#pragma once

#include <QColor>
#include <QList>

// True when a line of acPen would be lost on acBackground: their luminances are too close to tell
// apart (black on black, on dark blue; yellow or white on white).
bool PenLostOnBackground(const QColor& acPen, const QColor& acBackground);

// The position in acCycle, from anFrom on and wrapping round, of the first colour that shows on
// acBackground; anFrom when none does (or anFrom lies outside the cycle).
int NextShowingColour(const QList<QColor>& acCycle, int anFrom, const QColor& acBackground);
