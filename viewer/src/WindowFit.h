// WindowFit.h - growing a window to show its content whole without leaving the screen.
#pragma once

#include <QRect>
#include <QSize>

// The frame rectangle for a window whose frame is acFrame and that would like acWanted (a frame
// size): never smaller than now, grown no larger than acAvailable, moved left and up only as far
// as it must to stay inside acAvailable.
QRect GrownWithinScreen(const QRect& acFrame, const QSize& acWanted, const QRect& acAvailable);
