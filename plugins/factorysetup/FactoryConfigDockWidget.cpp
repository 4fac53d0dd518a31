// FactoryConfigDockWidget.cpp - building the factory configuration dock, choosing its pages, the
// service mode and its settings. The hardware page's slots are in FactoryConfigHardware.cpp.
#include "FactoryConfigDockWidget.h"

#include "AccessCodes.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FactoryDataWidget.h"
#include "FormSizing.h"
#include "HardwareRows.h"
#include "MainAppIface.h"
#include "NetworkSettingsWidget.h"
#include "SubstrateConfigWidget.h"
#include "TimingImage.h"
#include "TimingRows.h"
#include "vxcamlib3.h"
#include "ui_FactoryConfigWidget.h"

#include <QEvent>
#include <QProcess>
#include <QSettings>

namespace
{
// The keys under which SaveSettings stores, and LoadSettings reads, the two last-used folders and
// the admin flag. Renaming a key loses what earlier sessions stored under it.
constexpr char kTimingFilePathKey[] = "TimingFilePath";
constexpr char kHardwareParamsPathKey[] = "HardwareParamsPath";
constexpr char kAdminKey[] = "AE";
} // namespace

// Builds the two table pages and replaces the form's stack pages with the four pages in tePage
// order. The dock then starts outside admin mode and reads the camera if one is already open.
// OnViewChange and LeaveSubstratePage switch pages by index, so the order of the addWidget calls
// must match tePage.
tcFactoryConfigDockWidget::tcFactoryConfigDockWidget(QWidget* apParent, int anPluginKey)
    : PravixWidget(apParent), mpUi(new Ui::FactoryConfigWidget), mnPluginKey(anPluginKey)
{
    setObjectName(tr("Factory Config"));
    // Created before the connections below use it; as a child of the dock it is deleted with the
    // dock.
    mpCompiler = new QProcess(this);
    mpUi->setupUi(this);
    // dynamic_cast gives null when the parent is no MainAppIface. CameraHandle then reports -1 and
    // Log writes nothing.
    mpHost = dynamic_cast<MainAppIface*>(apParent);
    mpTimingImage = std::make_unique<tcTimingImage>();
    // The buffer starts as a zeroed block of the library's timing size. mbTimingWhole stays false,
    // so Send Data refuses this block until a real read or load replaces it.
    mcTimingBuffer = QByteArray(VXGetTimingDataSize(), '\0');
    if (apParent)
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(OnCameraHandleChanged(int)));

    mpHardwarePage = new tcFactoryDataWidget;
    ConnectChecked(mpHardwarePage, SIGNAL(FileLoadClicked(bool)), this, SLOT(OnLoadHWParams(bool)));
    ConnectChecked(mpHardwarePage, SIGNAL(FileSaveClicked(bool)), this, SLOT(OnSaveHWParams(bool)));
    ConnectChecked(mpHardwarePage, SIGNAL(GetDataClicked(bool)), this, SLOT(OnGetHWParams(bool)));
    ConnectChecked(mpHardwarePage, SIGNAL(SendDataClicked(bool)), this, SLOT(OnSendHWParams(bool)));
    mpHardwarePage->setTitle(tr("Hardware Params"));
    // The names fix the row count, and every cell starts read-only. SetAdminMode later opens only
    // the service rows' value cells.
    mcHardwareRowNames = HardwareRowNames();
    mpHardwarePage->SetParamNames(mcHardwareRowNames);
    for (int lnRow = 0; lnRow < mcHardwareRowNames.size(); ++lnRow)
    {
        mpHardwarePage->SetEditable(lnRow, kLabelColumn, false);
        mpHardwarePage->SetEditable(lnRow, kValueColumn, false);
    }

    // Every cell of the timing page stays read-only; nothing in this file makes them editable.
    mpTimingPage = new tcFactoryDataWidget;
    ConnectChecked(mpTimingPage, SIGNAL(FileLoadClicked(bool)), this, SLOT(OnLoadTimingFile(bool)));
    ConnectChecked(mpTimingPage, SIGNAL(FileSaveClicked(bool)), this, SLOT(OnSaveTimingFile(bool)));
    ConnectChecked(mpTimingPage, SIGNAL(GetDataClicked(bool)), this, SLOT(OnGetTimingData(bool)));
    ConnectChecked(mpTimingPage, SIGNAL(SendDataClicked(bool)), this, SLOT(OnSendTimingFile(bool)));
    mpTimingPage->setTitle(tr("Timing Data"));
    const QStringList lcTimingRows = TimingRowNames();
    mpTimingPage->SetParamNames(lcTimingRows);
    for (int lnRow = 0; lnRow < lcTimingRows.size(); ++lnRow)
    {
        mpTimingPage->SetEditable(lnRow, kLabelColumn, false);
        mpTimingPage->SetEditable(lnRow, kValueColumn, false);
    }

    ConnectChecked(mpUi->rbHardwareParams, SIGNAL(clicked(bool)), this, SLOT(OnViewChange(bool)));
    ConnectChecked(mpUi->rbTimingFile, SIGNAL(clicked(bool)), this, SLOT(OnViewChange(bool)));
    ConnectChecked(mpUi->rbSubstrate, SIGNAL(clicked(bool)), this, SLOT(OnViewChange(bool)));
    ConnectChecked(mpUi->rbNetwork, SIGNAL(clicked(bool)), this, SLOT(OnViewChange(bool)));
    ConnectChecked(mpUi->pbAdmin, SIGNAL(clicked(bool)), this, SLOT(onAdmin(bool)));
    ConnectChecked(mpCompiler, SIGNAL(readyReadStandardOutput()), this, SLOT(onCompileOutput()));

    // Removes and deletes whatever pages the form put on the stack, so the four added below sit at
    // indexes 0 to 3 exactly as tePage numbers them.
    while (mpUi->configStack->count() > 0)
    {
        QWidget* lpPage = mpUi->configStack->widget(0);
        mpUi->configStack->removeWidget(lpPage);
        delete lpPage;
    }
    mpUi->configStack->addWidget(mpHardwarePage);
    mpUi->configStack->setCurrentWidget(mpHardwarePage);
    mpUi->configStack->addWidget(mpTimingPage);
    mpSubstratePage = new tcSubstrateConfigWidget(nullptr, mpHost);
    mpUi->configStack->addWidget(mpSubstratePage);
    mpNetworkPage = new tcNetworkSettingsWidget(apParent, mpHost);
    mpUi->configStack->addWidget(mpNetworkPage);
    // Admin mode is off until LoadSettings; this also sets the selector and button as it says.
    SetAdminMode(false);
    KeepControlsWhole(*this);

    // A camera already open when the dock is built is read now, rather than waiting for the next
    // CameraHandleChanged.
    const int lnHandle = CameraHandle();
    if (lnHandle >= 0)
    {
        OnGetHWParams(false);
        OnGetTimingData(false);
    }
    // The network page is given the handle even when it is -1.
    mpNetworkPage->OnCameraHandleChanged(lnHandle);
}

tcFactoryConfigDockWidget::~tcFactoryConfigDockWidget()
{
    // A compiler still running belongs to no one after the dock; end it before the process object.
    if (mpCompiler->state() != QProcess::NotRunning)
    {
        mpCompiler->kill();
        // A timeout of -1 waits without limit, so the destructor does not return before the killed
        // compiler has ended.
        mpCompiler->waitForFinished(-1);
    }
}

// -1 means no camera, whether there is no host or the host reports none; callers test for a value
// below 0.
int tcFactoryConfigDockWidget::CameraHandle() const
{
    return mpHost ? mpHost->GetCameraHandle() : -1;
}

void tcFactoryConfigDockWidget::Log(const QString& acLine) const
{
    if (mpHost) mpHost->LogMessage(acLine);
}

// Only the service rows' value cells follow the mode; labels and the other rows stay read-only.
// Turning the mode off also stops a running substrate search and leaves the substrate page.
void tcFactoryConfigDockWidget::SetAdminMode(bool abOn)
{
    mbAdmin = abOn;
    for (int lnRow : ServiceRows())
        mpHardwarePage->SetEditable(lnRow, kValueColumn, abOn);
    mpUi->rbSubstrate->setEnabled(abOn);
    mpUi->pbAdmin->setText(abOn ? QStringLiteral("Admin Off") : QStringLiteral("Admin"));
    if (!abOn) LeaveSubstratePage();
}

void tcFactoryConfigDockWidget::LeaveSubstratePage()
{
    // Ended as Stop ends it, so no DAC is written after service mode ends.
    if (mpSubstratePage->Searching()) mpSubstratePage->onStopPressed(false);
    // A running search is stopped even when another page is showing.
    if (mpUi->configStack->currentIndex() != eSubstratePage) return;
    // The radio button is checked before the page is switched, so the selector and the stack
    // agree. setChecked does not emit clicked, so OnViewChange is not called from here.
    mpUi->rbHardwareParams->setChecked(true);
    mpUi->configStack->setCurrentIndex(eHardwarePage);
}

// Leaving admin mode needs no code. Entering it needs a code: the admin code unlocks the service
// rows, and the substrate code only enables the substrate selector.
void tcFactoryConfigDockWidget::onAdmin(bool)
{
    if (mbAdmin)
    {
        SetAdminMode(false);
        return;
    }
    QString lcEntered;
    if (!tcDialogPrompt::Current().GetPassword(this, tr("Enter Admin Password"), tr("Enter the password for Admin Mode"),
                                               lcEntered))
        return;
    // Codes come from the settings at each entry; an unset code matches nothing.
    const bool lbAdmin = IsAdminCode(lcEntered);
    const bool lbSubstrate = IsSubstrateCode(lcEntered);
    if (lbAdmin) SetAdminMode(true);
    // With only the substrate code, the selector is enabled while mbAdmin stays false. The next
    // SetAdminMode(false) disables the selector again.
    if (lbSubstrate) mpUi->rbSubstrate->setEnabled(true);
    // Says no more than that the code was wrong.
    if (!lbAdmin && !lbSubstrate)
        tcDialogPrompt::Current().Warning(this, tr("Enter Admin Password"), tr("The code was not accepted."));
}

// Shows the page of whichever selector is checked, not of the one that sent the signal. When none
// of the first three is checked, the substrate page is shown.
void tcFactoryConfigDockWidget::OnViewChange(bool)
{
    if (mpUi->rbTimingFile->isChecked())
        mpUi->configStack->setCurrentIndex(eTimingPage);
    else if (mpUi->rbHardwareParams->isChecked())
        mpUi->configStack->setCurrentIndex(eHardwarePage);
    else if (mpUi->rbNetwork->isChecked())
        mpUi->configStack->setCurrentIndex(eNetworkPage);
    else
        mpUi->configStack->setCurrentIndex(eSubstratePage);
}

// Both remembered reads are dropped first, so a failed read of the new camera leaves nothing of
// the old camera's data to send. With handle -1, nothing is read and both pages stay cleared.
void tcFactoryConfigDockWidget::OnCameraHandleChanged(int anHandle)
{
    ForgetHardwareRead();
    ForgetTimingBlock();
    if (anHandle >= 0)
    {
        OnGetHWParams(false);
        OnGetTimingData(false);
    }
    mpNetworkPage->OnCameraHandleChanged(anHandle);
}

void tcFactoryConfigDockWidget::SaveSettings(QSettings& arSettings)
{
    // The paths stored are the folders of the files last chosen, used as the starting folder of
    // the next file dialog.
    arSettings.setValue(QLatin1String(kTimingFilePathKey), mcTimingFilePath);
    arSettings.setValue(QLatin1String(kHardwareParamsPathKey), mcHardwareParamsPath);
    arSettings.setValue(QLatin1String(kAdminKey), mbAdmin);
}

// A missing key gives an empty folder.
void tcFactoryConfigDockWidget::LoadSettings(QSettings& arSettings)
{
    mcTimingFilePath = arSettings.value(QLatin1String(kTimingFilePathKey), QString()).toString();
    mcHardwareParamsPath = arSettings.value(QLatin1String(kHardwareParamsPathKey), QString()).toString();
    // A stored admin mode returns only while an admin code is configured.
    const bool lbStored = arSettings.value(QLatin1String(kAdminKey), false).toBool();
    // For example, a stored value of true with no admin code configured gives SetAdminMode(false),
    // so the dock starts locked.
    SetAdminMode(lbStored && AdminCodeConfigured());
}

void tcFactoryConfigDockWidget::changeEvent(QEvent* apEvent)
{
    PravixWidget::changeEvent(apEvent);
    // After retranslateUi rewrites the form's texts, the admin button's label is set again from
    // mbAdmin so it still matches the mode.
    if (apEvent->type() == QEvent::LanguageChange)
    {
        mpUi->retranslateUi(this);
        mpUi->pbAdmin->setText(mbAdmin ? QStringLiteral("Admin Off") : QStringLiteral("Admin"));
    }
}
