// ReadoutTiming.h - the exposure and frame interval of one readout page. They go to the camera only
// while the page is shown and a camera is connected; the interval is first raised to the shortest
// the camera reports for the page's kind of readout. The exposure box holds whole ms (a spin box) or
// fractions of a ms (a double spin box, sent as ExposureRequest.h says). Every library call becomes
// a log line.
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractSpinBox;
class QSpinBox;
class QWidget;

class tcReadoutTiming
{
public:
    // Which of the camera's shortest intervals belongs to the page.
    enum teIntervalKind
    {
        kAreaInterval,
        kBinnedInterval
    };
    using tfLog = std::function<void(const QString&)>;

    // The page and its controls outlive this object; acContext is the page's translation context.
    // arExposure is a QSpinBox or a QDoubleSpinBox; apShortest may be null (no such button).
    tcReadoutTiming(const QWidget& arPage, QAbstractSpinBox& arExposure, QSpinBox& arInterval,
                    QAbstractButton* apShortest, teIntervalKind aeKind, const char* acContext, tfLog afLog);

    void SetHandle(int anHandle) { mnHandle = anHandle; }
    int Handle() const { return mnHandle; }

    // Sends the exposure, then updates the interval limits.
    void SendExposure();
    // Probes and reads the shortest interval, raises the interval to it and sends the interval.
    void UpdateIntervalLimits();
    void SendInterval();
    // The checked "shortest" button moves the interval to its minimum.
    void SelectShortest(bool abChecked);

private:
    // Exposure and interval belong to the readout shown: a hidden page keeps its values to itself.
    bool CanSend() const;
    QString Text(const char* acText) const;
    // The exposure box's value in ms.
    double ExposureMs() const;

    const QWidget& mrPage;
    QAbstractSpinBox& mrExposure;
    QSpinBox& mrInterval;
    QAbstractButton* const mpShortest;
    const teIntervalKind meKind;
    const char* const mpContext;
    const tfLog mfLog;
    int mnHandle = -1;
};

// Builds a page's designer form and hands it back, so that a page builds its form in the form
// member's initialiser, before the members that refer to the form's controls.
template <typename tForm, typename tPage> tForm* SetUpForm(tForm* apForm, tPage* apPage)
{
    apForm->setupUi(apPage);
    return apForm;
}
