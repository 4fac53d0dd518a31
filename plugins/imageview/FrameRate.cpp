// FrameRate.cpp - frame rates from image time stamps.
#include "FrameRate.h"

namespace
{
constexpr float kMsPerSecond = 1000.0f;
constexpr int kRateDecimals = 2;
const char* const kNoRate = "NA";

// Frames per second for anFrames intervals over arMs milliseconds; "NA" unless the time is positive.
QString RateText(int anFrames, float arMs)
{
    if (!(arMs > 0.0f)) return QString::fromLatin1(kNoRate);
    return QString::number(anFrames * kMsPerSecond / arMs, 'f', kRateDecimals);
}
} // namespace

QString tcFrameRate::Add(const QDateTime& acStamp)
{
    mcStamps.prepend(acStamp);
    if (mcStamps.size() < 2) return QStringLiteral(" FPS [N/A]");
    const float lrLastMs = static_cast<float>(mcStamps.at(1).msecsTo(mcStamps.at(0)));
    if (mcStamps.size() <= kKeptStamps) return QStringLiteral(" FPS [%1,NA]").arg(RateText(1, lrLastMs));
    const float lrTenMs = static_cast<float>(mcStamps.at(kKeptStamps).msecsTo(mcStamps.at(0)));
    const QString lcText =
        QStringLiteral(" FPS [%1,%2]").arg(RateText(1, lrLastMs), RateText(kKeptStamps, lrTenMs));
    while (mcStamps.size() > kKeptStamps)
        mcStamps.removeLast();
    return lcText;
}
