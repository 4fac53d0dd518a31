// WindowFit.cpp - the grown window's frame.
#include "WindowFit.h"

#include <algorithm>

QRect GrownWithinScreen(const QRect& acFrame, const QSize& acWanted, const QRect& acAvailable)
{
    // Example: frame (100,100) 400x300, wanted 800x700, screen (0,0) 1024x768: the left edge stays
    // at 100 (the limit is 224), the top edge moves to 68, and the size becomes 800x700.
    const QSize lcSize = acWanted.boundedTo(acAvailable.size()).expandedTo(acFrame.size());
    const int lnLeft = std::max(acAvailable.left(), std::min(acFrame.left(), acAvailable.right() + 1 - lcSize.width()));
    const int lnTop = std::max(acAvailable.top(), std::min(acFrame.top(), acAvailable.bottom() + 1 - lcSize.height()));
    return QRect(QPoint(lnLeft, lnTop), lcSize);
}
