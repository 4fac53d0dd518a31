// MiniplotWidget.cpp - the strip chart's history, figure and painting.
#include "MiniplotWidget.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMinWidthPx = 60;
constexpr int kMinHeightPx = 10;
// The area turns red from this share of the maximum.
constexpr double kHighShare = 0.95;
constexpr double kPercent = 100.0;
// A history point counts as on the bottom line within this distance.
constexpr double kOnBaseline = 1e-12;
constexpr int kPercentFieldChars = 3;
} // namespace

tcMiniplotWidget::tcMiniplotWidget(QWidget* apParent, double adMin, double adMax, int anHistory)
    : QWidget(apParent), mnMin(static_cast<int>(adMin)), mnMax(static_cast<int>(adMax)),
      mnHistory(std::max(1, anHistory))
{
    setMinimumSize(kMinWidthPx, kMinHeightPx);
}

void tcMiniplotWidget::onNewData(double dataPoint)
{
    if (!std::isfinite(dataPoint)) return;
    while (mcHistory.size() >= mnHistory)
        mcHistory.removeFirst();
    mcHistory.append(dataPoint);
    update();
}

void tcMiniplotWidget::Clear()
{
    mcHistory.clear();
    update();
}

QString tcMiniplotWidget::PercentText() const
{
    if (mcHistory.isEmpty()) return QStringLiteral(" ?? %");
    const double ldShare = mnMax != 0 ? mcHistory.last() / mnMax * kPercent : 0.0;
    // Clamped as a floating-point value: a huge value does not fit an int. Truncated at the
    // float precision the drive has on the wire, so a camera's 0.42 (0.419999...) shows 42.
    const int lnPercent = static_cast<int>(static_cast<float>(std::clamp(ldShare, 0.0, kPercent)));
    return QStringLiteral("%1 %").arg(lnPercent, kPercentFieldChars, 10, QLatin1Char(' '));
}

bool tcMiniplotWidget::IsHigh() const
{
    double ldPeak = 0.0;
    for (double ldValue : mcHistory)
        ldPeak = std::max(ldPeak, ldValue);
    // Compared at float precision too (a camera's 0.95 is 0.949999...); a peak below the limit is
    // small enough for a float.
    const double ldLimit = kHighShare * mnMax;
    return ldPeak >= ldLimit || static_cast<float>(ldPeak) >= static_cast<float>(ldLimit);
}

void tcMiniplotWidget::paintEvent(QPaintEvent*)
{
    QPainter lcPainter(this);
    lcPainter.setRenderHint(QPainter::Antialiasing, true);
    lcPainter.setPen(Qt::NoPen);
    lcPainter.fillRect(rect(), palette().window());

    if (!mcHistory.isEmpty())
    {
        lcPainter.save();
        lcPainter.scale(width() / mnHistory, height());
        QPolygonF lcArea;
        for (int lnIndex = 0; lnIndex < mcHistory.size(); ++lnIndex)
            lcArea << QPointF(lnIndex, 1.0 - mcHistory.at(lnIndex));
        const QPointF lcFirstBase(0, 1);
        const QPointF lcLastBase(mcHistory.size() - 1, 1);
        const auto lfNear = [](const QPointF& arA, const QPointF& arB) {
            return std::abs(arA.x() - arB.x()) < kOnBaseline && std::abs(arA.y() - arB.y()) < kOnBaseline;
        };
        if (!lfNear(lcArea.first(), lcFirstBase)) lcArea.prepend(lcFirstBase);
        if (!lfNear(lcArea.last(), lcLastBase)) lcArea.append(lcLastBase);
        lcPainter.setBrush(IsHigh() ? Qt::red : Qt::green);
        lcPainter.drawConvexPolygon(lcArea);
        lcPainter.restore();
    }

    lcPainter.setPen(QPen(Qt::black));
    lcPainter.drawText(rect(), Qt::AlignCenter, PercentText());
}
