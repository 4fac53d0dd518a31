// ColorCompare.h - colours as the colour map tests compare and print them.
#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// Interpolation between stops rounds each component; a colour read back, or reached two ways, may
// differ by one.
constexpr int kComponentSlack = 1;

inline bool Near(const QColor& acA, const QColor& acB)
{
    return qAbs(acA.red() - acB.red()) <= kComponentSlack &&
           qAbs(acA.green() - acB.green()) <= kComponentSlack &&
           qAbs(acA.blue() - acB.blue()) <= kComponentSlack && acA.alpha() == acB.alpha();
}

inline bool Near(QRgb anA, QRgb anB)
{
    return qAbs(qRed(anA) - qRed(anB)) <= kComponentSlack && qAbs(qGreen(anA) - qGreen(anB)) <= kComponentSlack &&
           qAbs(qBlue(anA) - qBlue(anB)) <= kComponentSlack && qAlpha(anA) == qAlpha(anB);
}

inline QString Name(const QColor& acColor)
{
    return acColor.name(QColor::HexArgb);
}
