// CalibrationRig.h - what the calibration dock tests stand on: the fake main window, optionally a
// simulated camera of a given model served on loopback and opened through the camera library, the
// dock made with the host as parent as the viewer makes it, and settings in a file of the test's
// own. Requests the dock only sends reach the simulator in order with the ones it waits for, so
// Sync (a request that waits for its reply) makes everything sent before it visible.
#pragma once

#include "FakeHost.h"
#include "ScriptedPrompt.h"
#include "SimMsgIds.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

// A handle no camera is open under: every call with it gives the bad-handle result.
constexpr int kClosedHandle = 999;

struct tsRigCamera
{
    const char* Model = "CCD-SIM";
    uint16_t DspVersion = 0x060F;
};

template <typename tDock> class tcCalibrationRig
{
public:
    // Without a camera when acCamera is empty.
    explicit tcCalibrationRig(std::optional<tsRigCamera> acCamera = tsRigCamera{})
        : mcSettings(mcDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
        if (acCamera)
        {
            tsSimCameraConfig lsConfig;
            lsConfig.Model = acCamera->Model;
            lsConfig.DspVersion = acCamera->DspVersion;
            lsConfig.Rows = 16;
            lsConfig.Cols = 16;
            mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
            mpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
            mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
            if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        }
        mpDock = new tDock(&mHost, 0);
    }

    ~tcCalibrationRig()
    {
        delete mpDock;
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
    }

    // LoadSettings as the host calls it: inside the "Calibration" group.
    void Load()
    {
        mcSettings.beginGroup(QStringLiteral("Calibration"));
        mpDock->LoadSettings(mcSettings);
        mcSettings.endGroup();
    }
    void Save()
    {
        mcSettings.beginGroup(QStringLiteral("Calibration"));
        mpDock->SaveSettings(mcSettings);
        mcSettings.endGroup();
    }
    // Loads and then forgets what the refresh logged, prompted and sent.
    void LoadAndForget()
    {
        Load();
        Sync();
        Forget();
    }
    void Forget()
    {
        mHost.ClearRecords();
        mPrompt.ClearRecords();
        mnFramesSeen = mpServer ? mpServer->Camera().ReceivedFrames().size() : 0;
    }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->template findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qWarning("no widget %s", acName);
        return lpWidget;
    }
    QAbstractButton* Button(const char* acName) const { return Find<QAbstractButton>(acName); }
    QComboBox* Combo(const char* acName) const { return Find<QComboBox>(acName); }
    QCheckBox* Check(const char* acName) const { return Find<QCheckBox>(acName); }
    // A click on a check box or button as the operator makes it.
    void Click(const char* acName) const { Button(acName)->click(); }

    // Waits until the simulator has handled every request sent so far.
    void Sync() const
    {
        int lnExposure = 0;
        if (mnHandle >= 0) VXGetExposureTime(mnHandle, &lnExposure);
    }
    tsSimState State() const
    {
        Sync();
        return mpServer->Camera().State();
    }
    void Change(const std::function<void(tsSimState&)>& afChange) { mpServer->Camera().UpdateState(afChange); }
    // The requests of one id received since the last Forget.
    std::vector<tsSimReceivedFrame> Sent(uint32_t anMsgId) const
    {
        Sync();
        std::vector<tsSimReceivedFrame> lcFrames = mpServer->Camera().ReceivedFrames();
        lcFrames.erase(lcFrames.begin(), lcFrames.begin() + std::min(mnFramesSeen, lcFrames.size()));
        lcFrames.erase(std::remove_if(lcFrames.begin(), lcFrames.end(),
                                      [anMsgId](const tsSimReceivedFrame& arFrame) { return arFrame.MsgId != anMsgId; }),
                       lcFrames.end());
        return lcFrames;
    }
    int SentCount(uint32_t anMsgId) const { return int(Sent(anMsgId).size()); }
    // The ids of every request since the last Forget, in order, but the rig's own syncs.
    std::vector<uint32_t> SentIds() const
    {
        Sync();
        const std::vector<tsSimReceivedFrame> lcFrames = mpServer->Camera().ReceivedFrames();
        std::vector<uint32_t> lcIds;
        for (size_t i = mnFramesSeen; i < lcFrames.size(); ++i)
            if (lcFrames[i].MsgId != kSimGetExposure) lcIds.push_back(lcFrames[i].MsgId);
        return lcIds;
    }
    QStringList Log() const { return mHost.LogLines(); }
    QStringList Warnings() const { return mPrompt.Lines(tcScriptedPrompt::eWarning); }

    QTemporaryDir mcDir;
    QSettings mcSettings;
    tcScriptedPrompt mPrompt; // answers the dock's dialogs; installed before the dock exists
    tcFakeHost mHost;
    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
    tDock* mpDock = nullptr;
    size_t mnFramesSeen = 0;
};

// The little-endian 32-bit word anIndex of a request's payload.
inline uint32_t PayloadWord(const tsSimReceivedFrame& arFrame, size_t anIndex)
{
    uint32_t lnWord = 0;
    for (size_t i = 0; i < 4; ++i) lnWord |= uint32_t(arFrame.Payload.at(anIndex * 4 + i)) << (8 * i);
    return lnWord;
}
