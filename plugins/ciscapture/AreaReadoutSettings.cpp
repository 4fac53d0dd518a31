// AreaReadoutSettings.cpp - the CIS readout page: area, binning, exposure and interval.
#include "AreaReadoutSettings.h"

#include "CheckedConnect.h"
#include "ReadoutArea.h"
#include "ui_AreaReadoutSettings.h"
#include "vxcamlib3.h"

#include <QShowEvent>

#include <algorithm>
#include <array>

namespace
{
// Binning factors by combo entry.
constexpr std::array<int, 4> kBinFactors{{1, 2, 4, 8}};
// The two further binning arguments the page always sends.
constexpr float kBinUnused = 1.0f;
} // namespace

// mcTiming dereferences the exposure and interval boxes, so mpUi has to be set before it. Its log
// lambda sends its lines through Log as LogInfo.
tcAreaReadoutSettings::tcAreaReadoutSettings(QWidget* apParent)
    : QWidget(apParent), mpUi(SetUpForm(new Ui::AreaReadoutSettings, this)),
      mcTiming(*this, *mpUi->exposureSpinBox, *mpUi->intervalSpinBox, nullptr, tcReadoutTiming::kAreaInterval,
               "tcAreaReadoutSettings", [this](const QString& acText) { Log(acText); })
{
    ConnectChecked(mpUi->startRow, SIGNAL(valueChanged(int)), this, SLOT(onStartRowChanged(int)));
    ConnectChecked(mpUi->startCol, SIGNAL(valueChanged(int)), this, SLOT(onStartColChanged(int)));
    ConnectChecked(mpUi->endRow, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->endCol, SIGNAL(valueChanged(int)), this, SLOT(onUpdateReadArea(int)));
    ConnectChecked(mpUi->exposureSpinBox, SIGNAL(valueChanged(double)), this,
                   SLOT(onExposureTimeChanged(double)));
    ConnectChecked(mpUi->intervalSpinBox, SIGNAL(valueChanged(int)), this,
                   SLOT(onFrameIntervalTimeChanged(int)));
    ConnectChecked(mpUi->HorizontalBinCB, SIGNAL(currentIndexChanged(int)), this,
                   SLOT(onBinningChanged(int)));
    ConnectChecked(mpUi->VerticalBinCB, SIGNAL(currentIndexChanged(int)), this, SLOT(onBinningChanged(int)));
    // Everything stays disabled until onCameraHandleChanged receives a valid handle.
    EnableControls(false);
}

tcAreaReadoutSettings::~tcAreaReadoutSettings()
{
    delete mpUi;
}

int tcAreaReadoutSettings::BinFactor(int anEntry)
{
    // Maps a combo entry to its factor, for example entry 2 to 4. Entries outside 0..3, including
    // -1 for an empty box, give -1.
    return anEntry >= 0 && anEntry < int(kBinFactors.size()) ? kBinFactors[anEntry] : -1;
}

int tcAreaReadoutSettings::BinEntry(int anFactor)
{
    const auto lpFound = std::find(kBinFactors.begin(), kBinFactors.end(), anFactor);
    // The inverse of BinFactor: for example, factor 4 gives entry 2, and a factor not in the
    // table, such as 3, gives -1.
    return lpFound == kBinFactors.end() ? -1 : int(lpFound - kBinFactors.begin());
}

QSize tcAreaReadoutSettings::AreaSize() const
{
    // Start and end are inclusive, so rows 0 to 99 give a height of 100.
    return QSize(mpUi->endCol->value() - mpUi->startCol->value() + 1,
                 mpUi->endRow->value() - mpUi->startRow->value() + 1);
}

void tcAreaReadoutSettings::Log(const QString& acText)
{
    QString lcText = acText;
    emit LogInfo(lcText);
}

void tcAreaReadoutSettings::EnableControls(bool abOn)
{
    for (QWidget* lpControl : std::initializer_list<QWidget*>{
             mpUi->startRow, mpUi->endRow, mpUi->startCol, mpUi->endCol, mpUi->exposureSpinBox,
             mpUi->intervalSpinBox, mpUi->HorizontalBinCB, mpUi->VerticalBinCB})
        lpControl->setEnabled(abOn);
}

void tcAreaReadoutSettings::onCameraHandleChanged(int anHandle)
{
    // The handle is stored first, so the slots' handle checks refuse to send once it is negative.
    mcTiming.SetHandle(anHandle);
    if (anHandle < 0)
    {
        EnableControls(false);
        return;
    }

    // If the camera's area can't be shown, the method returns here and the controls keep whatever
    // enabled state they had.
    if (!ShowCameraArea(anHandle, *mpUi->startRow, *mpUi->startCol, *mpUi->endRow, *mpUi->endCol,
                        [this](const QString& acText) { Log(acText); }))
        return;

    // The form's exposure is sent again to the newly connected camera.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());

    int lnVertical = 0;
    int lnHorizontal = 0;
    float lfThird = 0.0f;
    float lfFourth = 0.0f;
    const int lnBinning = VXGetSimpleBinning(anHandle, &lnVertical, &lnHorizontal, &lfThird, &lfFourth);
    if (lnBinning == VXRC_OK)
    {
        // A factor without an entry leaves its box as it is.
        if (BinEntry(lnVertical) >= 0) mpUi->VerticalBinCB->setCurrentIndex(BinEntry(lnVertical));
        if (BinEntry(lnHorizontal) >= 0) mpUi->HorizontalBinCB->setCurrentIndex(BinEntry(lnHorizontal));
    }

    EnableControls(true);
    // If binning can't be read, both boxes end at x1 and disabled. onBinningChanged then stops at
    // its enabled check, so the resets send nothing.
    if (lnBinning != VXRC_OK)
    {
        // Disabled first, so choosing x1 sends nothing.
        mpUi->HorizontalBinCB->setEnabled(false);
        mpUi->VerticalBinCB->setEnabled(false);
        mpUi->HorizontalBinCB->setCurrentIndex(0);
        mpUi->VerticalBinCB->setCurrentIndex(0);
    }
}

void tcAreaReadoutSettings::onStartRowChanged(int anValue)
{
    KeepEndAfterStart(*mpUi->endRow, anValue);
    // The area is sent after the end has been kept after the start. onUpdateReadArea ignores its
    // argument and reads all four boxes.
    onUpdateReadArea(anValue);
}

void tcAreaReadoutSettings::onStartColChanged(int anValue)
{
    KeepEndAfterStart(*mpUi->endCol, anValue);
    onUpdateReadArea(anValue);
}

void tcAreaReadoutSettings::onUpdateReadArea(int)
{
    if (mcTiming.Handle() < 0) return;
    Log(SendReadoutArea(mcTiming.Handle(), *mpUi->startRow, *mpUi->startCol, *mpUi->endRow, *mpUi->endCol));
}

void tcAreaReadoutSettings::onBinningChanged(int)
{
    // Only the horizontal box's enabled state is checked, which is enough because the
    // handle-change path enables and disables both boxes together.
    if (mcTiming.Handle() < 0 || !mpUi->HorizontalBinCB->isEnabled()) return;
    const int lnVertical = BinFactor(mpUi->VerticalBinCB->currentIndex());
    const int lnHorizontal = BinFactor(mpUi->HorizontalBinCB->currentIndex());
    const int lnResult =
        VXSetSimpleBinning(mcTiming.Handle(), lnVertical, lnHorizontal, kBinUnused, kBinUnused);
    Log(tr("Calling VXSetSimpleBinning(%1, %2, %3, %4) : %5")
            .arg(lnVertical)
            .arg(lnHorizontal)
            .arg(1)
            .arg(1)
            .arg(lnResult));
}

void tcAreaReadoutSettings::onExposureTimeChanged(double)
{
    mcTiming.SendExposure();
}

void tcAreaReadoutSettings::onFrameIntervalTimeChanged(int)
{
    mcTiming.SendInterval();
}

void tcAreaReadoutSettings::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    // The exposure is sent again each time the page is shown, so the camera matches the box when
    // the page is opened.
    onExposureTimeChanged(mpUi->exposureSpinBox->value());
}
