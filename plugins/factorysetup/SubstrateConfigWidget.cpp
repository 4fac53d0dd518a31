// SubstrateConfigWidget.cpp - the substrate DAC page: Set, and the automatic search driven by the
// images the main window relays.
#include "SubstrateConfigWidget.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "IntCamImage.h"
#include "MainAppIface.h"
#include "PravixWidget.h"
#include "SubstrateMean.h"
#include "ui_SubstrateConfigWidget.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstddef>

namespace
{
// Marks that no exposure was saved, so FinishAutoOffset restores nothing; it also seeds the value
// VXGetExposureTime fills in.
constexpr int kNoExposure = -1;
// The exposure spin box counts seconds and VXSetExposure takes milliseconds: 3 s becomes 3000.
constexpr int kMsPerSecond = 1000;
// Frame and clear-cycle arguments of every VXReadCCDArea the search issues, at Start and at each
// step.
constexpr unsigned short kSearchFrames = 1;
constexpr unsigned short kSearchClearCycles = 4;
// Channel and flag of every record WriteDac sends; only the value varies.
constexpr int32_t kSubstrateDacChannel = 0;
constexpr uint8_t kSubstrateDacFlag = 1;
// Every capture dock announces its raw image as source 0; further sources (background, corrected)
// are views of the same frame.
constexpr int kRawImageSource = 0;
constexpr int kMeanSignificantDigits = 6;

// The record of ENGCMD_SETDAC: int channel, int value, byte flag.
struct tsDacRecord
{
    int32_t Channel;
    int32_t Value;
    uint8_t Flag;
};
// The record goes to VXEngineeringCommand by address, so its fields must sit at byte offsets 0, 4
// and 8; a build that laid it out otherwise stops here instead of sending shifted bytes.
static_assert(offsetof(tsDacRecord, Value) == 4 && offsetof(tsDacRecord, Flag) == 8, "DAC record layout");
} // namespace

tcSubstrateConfigWidget::tcSubstrateConfigWidget(QWidget* apParent, MainAppIface* apHost)
    : QGroupBox(apParent), mpUi(new Ui::SubstrateConfigWidget), mpHost(apHost)
{
    mpUi->setupUi(this);
    ConnectChecked(mpUi->pbSet, SIGNAL(clicked(bool)), this, SLOT(onSetPressed(bool)));
    ConnectChecked(mpUi->pbStart, SIGNAL(clicked(bool)), this, SLOT(onStartPressed(bool)));
    ConnectChecked(mpUi->pbStop, SIGNAL(clicked(bool)), this, SLOT(onStopPressed(bool)));
    // Searching() reads this button, so the page starts idle and ignores images until Start.
    mpUi->pbStop->setEnabled(false);
    // A host that is not a QObject relays no images; a search started there writes the minimum and
    // reads once, then never steps until Stop.
    if (QObject* lpMainWindow = dynamic_cast<QObject*>(apHost))
        ConnectChecked(lpMainWindow, SIGNAL(ImageReady(PravixWidget*, int)), this,
                       SLOT(onImageReady(PravixWidget*, int)));
}

tcSubstrateConfigWidget::~tcSubstrateConfigWidget() = default;

// There is no separate flag: Start enabling Stop begins the search and FinishAutoOffset disabling
// it ends it, so state and buttons cannot disagree.
bool tcSubstrateConfigWidget::Searching() const
{
    return mpUi->pbStop->isEnabled();
}

// -1 with no host; callers treat any negative handle as no camera.
int tcSubstrateConfigWidget::CameraHandle() const
{
    return mpHost ? mpHost->GetCameraHandle() : -1;
}

void tcSubstrateConfigWidget::Log(const QString& acLine) const
{
    if (mpHost) mpHost->LogMessage(acLine);
}

// The library's result code is returned unchecked; callers only log it.
int tcSubstrateConfigWidget::WriteDac(int anValue)
{
    tsDacRecord lsRecord{kSubstrateDacChannel, anValue, kSubstrateDacFlag};
    return VXEngineeringCommand(CameraHandle(), ENGCMD_SETDAC, &lsRecord);
}

void tcSubstrateConfigWidget::onSetPressed(bool)
{
    // Without a camera nothing is written and nothing logged.
    if (CameraHandle() < 0) return;
    const int lnResult = WriteDac(mpUi->sbSubstrateSetting->value());
    Log(QStringLiteral("%1:Calling VXEngineeringCommand(ENGCMD_SETDAC) : %2")
            .arg(QLatin1String("tcSubstrateConfigWidget::onSetPressed"))
            .arg(lnResult));
}

void tcSubstrateConfigWidget::onStartPressed(bool)
{
    const int lnHandle = CameraHandle();
    if (lnHandle < 0) return;
    const int lnMin = mpUi->sbMinSetting->value();
    const int lnMax = mpUi->sbMaxSetting->value();
    // Refused before anything is written: the first step would already pass the maximum.
    if (lnMin > lnMax)
    {
        tcDialogPrompt::Current().Warning(
            this, QCoreApplication::applicationName(),
            tr("The minimum DAC setting %1 is above the maximum %2; the search was not started.").arg(lnMin).arg(lnMax));
        return;
    }
    const QString lcWho = QStringLiteral("tcSubstrateConfigWidget::onStartPressed");
    int lnExposure = kNoExposure;
    // The output starts at kNoExposure, so the log shows -1 if the call leaves it untouched.
    const int lnGetResult = VXGetExposureTime(lnHandle, &lnExposure);
    // Only a successful read (result 0) is kept for restoring; after a failure FinishAutoOffset
    // leaves the search's exposure rather than write a value never read.
    mnSavedExposureMs = lnGetResult == 0 ? lnExposure : kNoExposure;
    Log(QStringLiteral("%1:Calling VXGetExposureTime(%2) : %3").arg(lcWho).arg(lnExposure).arg(lnGetResult));
    mpUi->msgLabel->clear();

    const int lnSearchMs = mpUi->sbExposeTime->value() * kMsPerSecond;
    const int lnSetResult = VXSetExposure(lnHandle, lnSearchMs);
    Log(QStringLiteral("%1:Calling VXSetExposure(%2) : %3").arg(lcWho).arg(lnSearchMs).arg(lnSetResult));

    // Set before the write so the first image's label and log name the minimum.
    mnCurrentDac = lnMin;
    const int lnDacResult = WriteDac(mnCurrentDac);
    Log(QStringLiteral("%1:Calling VXEngineeringCommand(ENGCMD_SETDAC, %2) : %3").arg(lcWho).arg(mnCurrentDac).arg(lnDacResult));

    // Enabling Stop is what makes onImageReady measure; Set and Start are disabled so no other DAC
    // write or second search runs meanwhile.
    mpUi->pbStop->setEnabled(true);
    mpUi->pbStart->setEnabled(false);
    mpUi->pbSet->setEnabled(false);

    // The first read; its image reaches onImageReady, which writes the next DAC and issues the
    // next read, so each step is driven by the image of the one before.
    const int lnReadResult = VXReadCCDArea(lnHandle, nullptr, kSearchFrames, kSearchClearCycles);
    Log(QStringLiteral("%1:Calling VXReadCCDArea() : %2").arg(lcWho).arg(lnReadResult));
}

void tcSubstrateConfigWidget::onImageReady(PravixWidget* apSource, int anSource)
{
    // One measurement per frame: a dock's background and corrected images are not frames of their own.
    if (!apSource || anSource != kRawImageSource) return;
    const tcIntCamImage lcImage = apSource->GetImage(anSource);
    // Images arriving while idle, such as those of ordinary captures, are dropped here.
    if (!Searching()) return;
    const int lnHandle = CameraHandle();
    const QString lcWho = QStringLiteral("tcSubstrateConfigWidget::onImageReady");

    double lrMean = 0.0;
    // Measured over the image's own window within its pixel array; false when that window clips to
    // nothing.
    if (!WindowMean(lcImage, lcImage.Pixels.constData(), size_t(lcImage.Pixels.size()), lrMean))
    {
        // No read follows it, so waiting on would hold the search forever.
        Log(tr("%1:Image of (%2 x %3) has no pixels to measure; the search ended")
                .arg(lcWho)
                .arg(lcImage.Rows)
                .arg(lcImage.Cols));
        FinishAutoOffset();
        return;
    }
    mpUi->msgLabel->setText(tr("DAC = %1, Ave = %2").arg(mnCurrentDac).arg(lrMean, 0, 'g', kMeanSignificantDigits));
    Log(tr("%1:Average Background for (%2 x %3) Image was %4 Counts")
            .arg(lcWho)
            .arg(lcImage.Rows)
            .arg(lcImage.Cols)
            .arg(lrMean, 0, 'g', kMeanSignificantDigits));

    const int lnGoal = mpUi->sbDarkCurrent->value();
    // The search ends at the first mean strictly below the goal, leaving the DAC that produced it:
    // with goal 100 a mean of 99.5 finishes, a mean of 100 steps on.
    if (lnGoal > lrMean)
    {
        FinishAutoOffset();
        return;
    }
    const int lnNextDac = mnCurrentDac + mpUi->sbStepSize->value();
    // With minimum 0, step 10 and maximum 25 the DAC goes 0, 10, 20; the next step, 30, passes 25,
    // so the search ends and the warning names DAC 20, which stays written.
    if (lnNextDac > mpUi->sbMaxSetting->value())
    {
        // Ended before the warning, so the page is already idle while the dialog shows.
        FinishAutoOffset();
        tcDialogPrompt::Current().Warning(this, QCoreApplication::applicationName(),
                                          tr("Unable to reach Dark Current goal of %1.\nLast mean = %2, DAC = %3")
                                              .arg(lnGoal)
                                              .arg(lrMean, 0, 'g', kMeanSignificantDigits)
                                              .arg(mnCurrentDac));
        return;
    }
    // Updated before the write so the next image is labelled with the value it was taken at.
    mnCurrentDac = lnNextDac;
    const int lnDacResult = WriteDac(mnCurrentDac);
    Log(QStringLiteral("%1:Calling VXEngineeringCommand(ENGCMD_SETDAC, %2) : %3").arg(lcWho).arg(mnCurrentDac).arg(lnDacResult));
    const int lnReadResult = VXReadCCDArea(lnHandle, nullptr, kSearchFrames, kSearchClearCycles);
    Log(QStringLiteral("%1:Calling VXReadCCDArea() : %2").arg(lcWho).arg(lnReadResult));
}

// The shared end of every search: reached on meeting the goal, on passing the maximum, on an
// unmeasurable image and on Stop.
void tcSubstrateConfigWidget::FinishAutoOffset()
{
    const int lnHandle = CameraHandle();
    // Restored only when an exposure was saved at Start and a camera is still there.
    if (mnSavedExposureMs != kNoExposure && lnHandle != -1)
    {
        const int lnResult = VXSetExposure(lnHandle, mnSavedExposureMs);
        Log(QStringLiteral("%1:Calling VXSetExposure(%2) : %3")
                .arg(QLatin1String("tcSubstrateConfigWidget::FinishAutoOffset"))
                .arg(mnSavedExposureMs)
                .arg(lnResult));
    }
    // Cleared so a later call, such as Stop after the search has already ended, restores nothing a
    // second time.
    mnSavedExposureMs = kNoExposure;
    mpUi->pbStop->setEnabled(false);
    mpUi->pbSet->setEnabled(true);
    mpUi->pbStart->setEnabled(true);
}

void tcSubstrateConfigWidget::onStopPressed(bool)
{
    // An image that still arrives after the abort finds the search idle and is ignored.
    const int lnResult = VXAbortRead(CameraHandle());
    Log(QStringLiteral("%1:Calling VXAbortRead() : %2")
            .arg(QLatin1String("tcSubstrateConfigWidget::onStopPressed"))
            .arg(lnResult));
    // Ended as a finished search: otherwise the next image would step on at the search's exposure.
    FinishAutoOffset();
    mpUi->msgLabel->setText(tr("Auto Config stopped"));
}

void tcSubstrateConfigWidget::changeEvent(QEvent* apEvent)
{
    QGroupBox::changeEvent(apEvent);
    // The base handles the event first, then the generated texts are reapplied in the new
    // language.
    if (apEvent->type() == QEvent::LanguageChange) mpUi->retranslateUi(this);
}
