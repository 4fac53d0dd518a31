// OperatorFont.h - the font the viewer shows its forms in where the operator runs it. On an X
// display without a desktop's own settings (the run command's), Qt's generic Unix theme gives
// "Sans Serif" at 9 points, which fontconfig draws with DejaVu Sans (scripts/install-deps.sh
// installs it) at the screen's 100 dots per inch: 13 px high. Offscreen, a test gets Qt's 12-point
// fallback at 96 dots per inch instead, 16 px high, and forms judged there would be laid out for
// texts about a fifth wider than the operator's. Forms judged as the operator sees them take this
// font, sized to the operator's pixels at the test's dots per inch.
#pragma once

#include <QApplication>
#include <QFont>
#include <QScreen>

inline constexpr char kOperatorFontFamily[] = "Sans Serif";
inline constexpr double kOperatorFontPt = 9.0;
inline constexpr double kOperatorScreenDpi = 100.0;

// The operator's font for this process: as many pixels as 9 points on the operator's screen.
inline QFont OperatorFont()
{
    QFont lcFont(QString::fromLatin1(kOperatorFontFamily));
    const QScreen* lpScreen = QGuiApplication::primaryScreen();
    const double lnDpi = lpScreen ? lpScreen->logicalDotsPerInch() : kOperatorScreenDpi;
    lcFont.setPointSizeF(kOperatorFontPt * kOperatorScreenDpi / lnDpi);
    return lcFont;
}
