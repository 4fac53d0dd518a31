// FactoryConfigHardware.cpp - the hardware page's four operations: reading the camera's hardware
// record and PID values, writing them back, and the params file.
#include "FactoryConfigDockWidget.h"

#include "DialogPrompt.h"
#include "FactoryDataWidget.h"
#include "HardwareParamsFile.h"
#include "HardwareRows.h"
#include "ServiceRowValues.h"
#include "vxcamlib3.h"

#include <QFileInfo>

namespace
{
constexpr int kHardwareRecordBytes = static_cast<int>(sizeof(TVXCameraHardware));
constexpr char kParamsFilter[] = "Params File (*.ini)";
} // namespace

void tcFactoryConfigDockWidget::ForgetHardwareRead()
{
    mnGoodReadHandle = -1;
}

void tcFactoryConfigDockWidget::OnGetHWParams(bool)
{
    const int lnHandle = CameraHandle();
    if (lnHandle < 0) return;
    int lnSize = kHardwareRecordBytes;
    const int lnResult = VXGetCameraHardwareInfo(lnHandle, &msHardware, &lnSize);
    Log(QStringLiteral("Called VXGetCameraHardwareInfo : %1").arg(lnResult));
    // Only a whole record may later be written back.
    mnGoodReadHandle = (lnResult == 0 && lnSize == kHardwareRecordBytes) ? lnHandle : -1;
    if (lnResult == 0) ShowHardwareRecord(*mpHardwarePage, msHardware);

    tsPidValues lsPid;
    if (VXEngineeringCommand(lnHandle, ENGCMD_GETPID, &lsPid) == 0) ShowPidValues(*mpHardwarePage, lsPid);
}

void tcFactoryConfigDockWidget::OnSendHWParams(bool)
{
    const int lnHandle = CameraHandle();
    if (lnHandle < 0) return;
    const QString lcTitle = tr("Set Hardware Params");
    // Identity and PID values are the service engineer's; outside service mode the rows may show a
    // loaded file, but nothing of them goes to the camera.
    if (!mbAdmin)
    {
        tcDialogPrompt::Current().Warning(
            this, lcTitle,
            tr("The camera's identity and PID values are written only in service mode (Admin); nothing was "
               "sent."));
        return;
    }
    if (mnGoodReadHandle != lnHandle)
    {
        tcDialogPrompt::Current().Warning(
            this, lcTitle,
            tr("The camera's hardware parameters have not been read. Use Get Data to read them from the camera "
               "first; nothing was sent."));
        return;
    }
    // Every cell is checked before anything goes out: a refused cell must not leave the camera with
    // a new identity and its old PID values, and no value may reach it cut or read as 0.
    tsServiceValues lsValues;
    QStringList lcProblems;
    if (!ReadServiceRows(*mpHardwarePage, lsValues, lcProblems))
    {
        tcDialogPrompt::Current().Warning(
            this, lcTitle,
            tr("Nothing was sent; these cells are not valid:\n%1").arg(lcProblems.join(QLatin1Char('\n'))));
        return;
    }
    ApplyServiceValues(lsValues, msHardware);
    const int lnResult = VXEngineeringCommand(lnHandle, ENGCMD_SETHWPARAMS, &msHardware);
    Log(QStringLiteral("Called VXEngineeringCommand(ENGCMD_SETHWPARAMS) : %1").arg(lnResult));
    if (lnResult != 0)
        tcDialogPrompt::Current().Warning(this, lcTitle, tr("There was a problem setting the hardware parameters"));

    tsPidValues lsPid = lsValues.Pid;
    const int lnPidResult = VXEngineeringCommand(lnHandle, ENGCMD_SETPID, &lsPid);
    Log(QStringLiteral("Called VXEngineeringCommand(ENGCMD_SETPID) : %1").arg(lnPidResult));
    if (lnPidResult != 0)
        tcDialogPrompt::Current().Warning(this, lcTitle, tr("There was a problem setting the PID loop parameters"));
}

void tcFactoryConfigDockWidget::OnLoadHWParams(bool)
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Load Hardware Parameters"),
                                                                  mcHardwareParamsPath, tr(kParamsFilter));
    if (lcPath.isEmpty()) return;
    mcHardwareParamsPath = QFileInfo(lcPath).absolutePath();
    QString lcReason;
    if (!LoadHardwareParams(lcPath, *mpHardwarePage, lcReason))
        tcDialogPrompt::Current().Warning(this, tr("Load Hardware Parameters"), lcReason);
}

void tcFactoryConfigDockWidget::OnSaveHWParams(bool)
{
    const QString lcPath = tcDialogPrompt::Current().SaveFileName(this, tr("Save Hardware Parameters"),
                                                                  mcHardwareParamsPath, tr(kParamsFilter));
    if (lcPath.isEmpty()) return;
    mcHardwareParamsPath = QFileInfo(lcPath).absolutePath();
    QString lcReason;
    if (!SaveHardwareParams(lcPath, *mpHardwarePage, lcReason))
        tcDialogPrompt::Current().Warning(this, tr("Save Hardware Parameters"), lcReason);
}
