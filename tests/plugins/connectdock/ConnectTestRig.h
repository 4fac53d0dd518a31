// ConnectTestRig.h - what the connection dock's tests share: a camera library that records every
// call the dock and its threads make (with the thread it came on), answers as told, can hold
// discovery and close calls at a gate, and can pass the Ethernet calls on to the real library; a
// prompt that answers the dock's message boxes (the framework's scripted one); discovery records; and a fake host with a dock.
#pragma once

#include "ConnectLibrary.h"
#include "ConnectionDock.h"
#include "FakeHost.h"
#include "ScriptedPrompt.h"
#include "vxtypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// The handle the recording library's open calls answer unless told otherwise.
constexpr int kFakeHandle = 5;
// Upper bound for anything the tests wait for.
constexpr int kRigWaitMs = 10000;

// Holds the threads that pass it while it is shut.
class tcGate
{
public:
    void Shut();
    void Open();
    // Waits while the gate is shut.
    void Pass();

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mbShut = false;
};

struct tsLibraryCall
{
    std::string Name; // the library function, e.g. "VXOpenENetCamera"
    std::string Text; // its text argument
    int Value = 0;    // its number argument (the port for VXOpenENetCamera)
    bool OnGuiThread = false;
};

class tcRecordingLibrary : public tcConnectLibrary
{
public:
    // Installs itself; the destructor restores the real library.
    tcRecordingLibrary();
    ~tcRecordingLibrary() override;

    int OpenHSUSBCamera(int anDeviceIndex) override;
    int OpenENetCamera(const char* acAddress, int anPort) override;
    int OpenSerialCamera(int anComPort) override;
    int OpenCameraBySerialNumber(int anSerialNumber) override;
    int CameraReset(int anHandle) override;
    int CloseCamera(int anHandle) override;
    int LocateEnetCameras(tsEnetData* apList, int anMax) override;
    int LocateHSUSBCameras(tsUSBData* apList, int anMax) override;

    std::vector<tsLibraryCall> Calls() const;
    // The calls of one function.
    std::vector<tsLibraryCall> CallsOf(const std::string& acName) const;
    void ClearCalls();

    // Set before the calls they answer.
    int OpenAnswer = kFakeHandle;
    int CloseAnswer = VXRC_OK;
    int ResetAnswer = VXRC_OK;
    // Ethernet open, reset and close go to the camera library (a simulated camera).
    bool RealCamera = false;
    std::vector<tsEnetData> EnetFound;
    std::vector<tsUSBData> UsbFound;
    // Discovery calls wait here (after counting themselves), and so do closes.
    tcGate LocateGate;
    tcGate CloseGate;
    std::atomic<int> EnetLocates{0};
    std::atomic<int> UsbLocates{0};
    std::atomic<int> Closes{0};

private:
    void Record(const char* acName, const std::string& acText, int anValue);

    mutable std::mutex mLock;
    std::vector<tsLibraryCall> mcCalls;
};

tsEnetData MakeEnetRecord(uint32_t anSerial, const char* acAddress, uint16_t anPort, uint32_t anInfo = 0);
tsUSBData MakeUsbRecord(const char* acName, int anDeviceIndex, int anReady);

// A fake host with a connection dock on it. The recording library and the prompt are installed
// first and go last, after the dock and its threads.
struct tsDockRig
{
    // abCreateDock false: the test sets the library up first and then calls CreateDock.
    explicit tsDockRig(bool abCreateDock = true);
    ~tsDockRig();

    void CreateDock();
    // The dock's controls by object name.
    template <typename T> T* Child(const char* acName) const
    {
        return Dock->findChild<T*>(QLatin1String(acName));
    }
    QPushButton* Button(const char* acName) const { return Child<QPushButton>(acName); }
    QComboBox* Combo(const char* acName) const { return Child<QComboBox>(acName); }
    // True when the discovery thread started at construction (or by a later scan) has ended and
    // been released.
    bool ScanIdle() const;
    // Waits until the dock's scan has ended.
    bool WaitScanIdle() const;
    // Deletes the dock now (tests of destruction).
    void DeleteDock();

    tcRecordingLibrary Library;
    tcScriptedPrompt Prompt;
    tcFakeHost Host;
    tcConnectionDock* Dock = nullptr;
};
