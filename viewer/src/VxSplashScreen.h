// VxSplashScreen.h - the start-up splash screen: the picture, the progress message the main
// window sends, and the version text in the lower left corner.
#pragma once

#include <QSplashScreen>
#include <QString>

class tcVxSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    tcVxSplashScreen(const QString& acVersionText, const QPixmap& acPixmap,
                     Qt::WindowFlags aeFlags = Qt::WindowFlags());

    QString VersionText() const { return mcVersionText; }

protected:
    // The message first, then the version text with the pen the message left.
    void drawContents(QPainter* apPainter) override;

private:
    QString mcVersionText;
};

// The version text's baseline, from the left edge and above the bottom edge, in pixels.
constexpr int kSplashVersionLeftPx = 10;
constexpr int kSplashVersionAboveBottomPx = 20;
