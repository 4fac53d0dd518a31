// VxSplashScreen.cpp - the splash screen with its version text.
#include "VxSplashScreen.h"

#include <QPainter>

// The default flags pass through to QSplashScreen together with the picture.
tcVxSplashScreen::tcVxSplashScreen(const QString& acVersionText, const QPixmap& acPixmap,
                                   Qt::WindowFlags aeFlags)
    : QSplashScreen(acPixmap, aeFlags), mcVersionText(acVersionText)
{
    QPalette lcPalette = palette();
    // White text for every colour group, used by both the progress message and the version text.
    lcPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(lcPalette);
}

void tcVxSplashScreen::drawContents(QPainter* apPainter)
{
    QSplashScreen::drawContents(apPainter);
    // The baseline sits 20 px above the bottom edge; for a 300 px high picture, the text is drawn
    // at x 10 and y 280.
    apPainter->drawText(kSplashVersionLeftPx, height() - kSplashVersionAboveBottomPx, mcVersionText);
}
