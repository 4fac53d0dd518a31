// ReadoutTiming.cpp - exposure and frame interval of a readout page.
#include "ReadoutTiming.h"

#include "ExposureRequest.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>

namespace
{
// Asking for a 1 ms interval makes the camera settle on the shortest interval it can do.
constexpr int kIntervalProbeMs = 1;
// The interval spin box's largest value.
constexpr int kMaxIntervalMs = 65535;
// Significant digits of the exposure in its log line.
constexpr int kLoggedExposureDigits = 6;
} // namespace

tcReadoutTiming::tcReadoutTiming(const QWidget& arPage, QAbstractSpinBox& arExposure, QSpinBox& arInterval,
                                 QAbstractButton* apShortest, teIntervalKind aeKind, const char* acContext,
                                 tfLog afLog)
    : mrPage(arPage), mrExposure(arExposure), mrInterval(arInterval), mpShortest(apShortest), meKind(aeKind),
      mpContext(acContext), mfLog(std::move(afLog))
{
}

bool tcReadoutTiming::CanSend() const
{
    return mrPage.isVisible() && mnHandle >= 0;
}

QString tcReadoutTiming::Text(const char* acText) const
{
    return QCoreApplication::translate(mpContext, acText);
}

double tcReadoutTiming::ExposureMs() const
{
    if (const auto* lpDouble = qobject_cast<const QDoubleSpinBox*>(&mrExposure)) return lpDouble->value();
    if (const auto* lpWhole = qobject_cast<const QSpinBox*>(&mrExposure)) return lpWhole->value();
    return 0.0;
}

void tcReadoutTiming::SendExposure()
{
    if (!CanSend()) return;
    const double lfExposureMs = ExposureMs();
    const tsExposureRequest lsRequest = ExposureRequestFor(lfExposureMs);
    const int lnResult = lsRequest.Microseconds ? VXSetExposureEx(mnHandle, lsRequest.Value)
                                                : VXSetExposure(mnHandle, lsRequest.Value);
    // Whole ms boxes log their value; fractional ones six significant digits.
    const QString lcValue = qobject_cast<const QSpinBox*>(&mrExposure)
                                ? QString::number(lsRequest.Value)
                                : QString::number(lfExposureMs, 'g', kLoggedExposureDigits);
    mfLog(Text("Calling VXSetExposure(%1) : %2").arg(lcValue).arg(lnResult));
    UpdateIntervalLimits();
}

void tcReadoutTiming::UpdateIntervalLimits()
{
    if (!CanSend()) return;
    int lnResult = VXSetImageInterval(mnHandle, kIntervalProbeMs);
    mfLog(Text("Calling VXSetImageInterval(%1) : %2").arg(kIntervalProbeMs).arg(lnResult));

    // The camera reports a shortest interval for each kind of readout: area first, binned second.
    int lnShortestMs = 0;
    lnResult = meKind == kAreaInterval
                   ? VXGetImageIntervals(mnHandle, &lnShortestMs, nullptr, nullptr, nullptr)
                   : VXGetImageIntervals(mnHandle, nullptr, &lnShortestMs, nullptr, nullptr);
    mfLog(Text("Calling VXGetImageIntervals() : %1").arg(lnResult));
    if (lnResult == VXRC_OK)
    {
        // A reply outside what an interval can be must not make the spin box offer it.
        lnShortestMs = std::min(std::max(lnShortestMs, kIntervalProbeMs), kMaxIntervalMs);
        mrInterval.setMinimum(lnShortestMs);
        if (mrInterval.value() < lnShortestMs) mrInterval.setValue(lnShortestMs);
        if (mpShortest && mpShortest->isChecked()) mrInterval.setValue(lnShortestMs);
    }

    const int lnIntervalMs = mrInterval.value();
    lnResult = VXSetImageInterval(mnHandle, lnIntervalMs);
    mfLog(Text("Calling VXSetImageInterval(%1) : %2").arg(lnIntervalMs).arg(lnResult));
}

void tcReadoutTiming::SendInterval()
{
    if (!CanSend()) return;
    const int lnIntervalMs = mrInterval.value();
    const int lnResult = VXSetImageInterval(mnHandle, lnIntervalMs);
    mfLog(Text("Calling VXSetImageInterval(%1) : %2").arg(lnIntervalMs).arg(lnResult));
}

void tcReadoutTiming::SelectShortest(bool abChecked)
{
    if (mnHandle < 0 || !abChecked) return;
    mrInterval.setValue(mrInterval.minimum());
}
