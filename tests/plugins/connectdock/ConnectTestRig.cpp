// ConnectTestRig.cpp - the recording library, the answering prompt and the dock rig.
#include "ConnectTestRig.h"

#include "PollThread.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <cstring>

// While the gate is shut, each thread calling Pass waits until Open.
void tcGate::Shut()
{
    std::lock_guard<std::mutex> lcLock(mLock);
    mbShut = true;
}

void tcGate::Open()
{
    {
        // The flag changes under the lock so a waiter checking it cannot miss the change;
        // notifying after the lock is released lets the woken threads take the lock at once.
        std::lock_guard<std::mutex> lcLock(mLock);
        mbShut = false;
    }
    mChanged.notify_all();
}

void tcGate::Pass()
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // The predicate is checked again after each wake, so a spurious wake-up while shut keeps
    // waiting, and an open gate returns at once.
    mChanged.wait(lcLock, [this] { return !mbShut; });
}

tcRecordingLibrary::tcRecordingLibrary()
{
    // Makes this object the library the connection code calls until it is destroyed.
    tcConnectLibrary::Install(this);
}

tcRecordingLibrary::~tcRecordingLibrary()
{
    // Opening both gates first lets any thread held in a locate or a close return before the
    // library is uninstalled.
    LocateGate.Open();
    CloseGate.Open();
    tcConnectLibrary::Install(nullptr);
}

void tcRecordingLibrary::Record(const char* acName, const std::string& acText, int anValue)
{
    // Records whether the call came on the application's main thread, so tests can tell GUI-thread
    // calls from poll-thread calls.
    const bool lbGui = QThread::currentThread() == QCoreApplication::instance()->thread();
    // Calls can arrive from several threads, so the list is only touched under the lock.
    std::lock_guard<std::mutex> lcLock(mLock);
    mcCalls.push_back(tsLibraryCall{acName, acText, anValue, lbGui});
}

int tcRecordingLibrary::OpenHSUSBCamera(int anDeviceIndex)
{
    Record("VXOpenHSUSBCamera", std::string(), anDeviceIndex);
    return OpenAnswer;
}

int tcRecordingLibrary::OpenENetCamera(const char* acAddress, int anPort)
{
    // A null address is recorded as empty text; with RealCamera set, the open goes to the real
    // library, otherwise the canned answer is returned.
    Record("VXOpenENetCamera", acAddress ? acAddress : "", anPort);
    return RealCamera ? VXOpenENetCamera(acAddress, anPort) : OpenAnswer;
}

int tcRecordingLibrary::OpenSerialCamera(int anComPort)
{
    Record("VXOpenSerialCamera", std::string(), anComPort);
    return OpenAnswer;
}

int tcRecordingLibrary::OpenCameraBySerialNumber(int anSerialNumber)
{
    Record("VXOpenCameraBySerialNumber", std::string(), anSerialNumber);
    return OpenAnswer;
}

int tcRecordingLibrary::CameraReset(int anHandle)
{
    Record("VXCameraReset", std::string(), anHandle);
    return RealCamera ? VXCameraReset(anHandle) : ResetAnswer;
}

int tcRecordingLibrary::CloseCamera(int anHandle)
{
    Record("VXCloseCamera", std::string(), anHandle);
    ++Closes;
    // The close is counted before the gate, so a test holding CloseGate shut can see a close that
    // has started but not finished.
    CloseGate.Pass();
    return RealCamera ? VXCloseCamera(anHandle) : CloseAnswer;
}

int tcRecordingLibrary::LocateEnetCameras(tsEnetData* apList, int anMax)
{
    Record("VXLocateEnetCameras", std::string(), anMax);
    ++EnetLocates;
    // A test can hold a scan inside this call by shutting LocateGate.
    LocateGate.Pass();
    // At most anMax records are copied, and the number copied is returned, so an empty EnetFound
    // gives 0.
    const int lnCount = std::min(anMax, static_cast<int>(EnetFound.size()));
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
        apList[lnIndex] = EnetFound[static_cast<size_t>(lnIndex)];
    return lnCount;
}

int tcRecordingLibrary::LocateHSUSBCameras(tsUSBData* apList, int anMax)
{
    Record("VXLocateHSUSBCameras", std::string(), anMax);
    ++UsbLocates;
    const int lnCount = std::min(anMax, static_cast<int>(UsbFound.size()));
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
        apList[lnIndex] = UsbFound[static_cast<size_t>(lnIndex)];
    return lnCount;
}

std::vector<tsLibraryCall> tcRecordingLibrary::Calls() const
{
    std::lock_guard<std::mutex> lcLock(mLock);
    // Returns a copy, so callers can go through it while other threads keep recording.
    return mcCalls;
}

std::vector<tsLibraryCall> tcRecordingLibrary::CallsOf(const std::string& acName) const
{
    std::vector<tsLibraryCall> lcCalls;
    for (const tsLibraryCall& lrCall : Calls())
        if (lrCall.Name == acName) lcCalls.push_back(lrCall);
    return lcCalls;
}

void tcRecordingLibrary::ClearCalls()
{
    std::lock_guard<std::mutex> lcLock(mLock);
    mcCalls.clear();
}

tsEnetData MakeEnetRecord(uint32_t anSerial, const char* acAddress, uint16_t anPort, uint32_t anInfo)
{
    tsEnetData lsRecord;
    // Fields not set below stay zero; inet_pton stores the address in network byte order.
    std::memset(&lsRecord, 0, sizeof(lsRecord));
    lsRecord.address.sin_family = AF_INET;
    inet_pton(AF_INET, acAddress, &lsRecord.address.sin_addr);
    lsRecord.port = anPort;
    lsRecord.serialNumber = anSerial;
    lsRecord.info = anInfo;
    return lsRecord;
}

tsUSBData MakeUsbRecord(const char* acName, int anDeviceIndex, int anReady)
{
    tsUSBData lsRecord;
    std::memset(&lsRecord, 0, sizeof(lsRecord));
    lsRecord.deviceIndex = anDeviceIndex;
    // A name of the field's full length keeps no NUL, as the library may hand it over.
    std::memcpy(lsRecord.name, acName, strnlen(acName, sizeof(lsRecord.name)));
    lsRecord.cameraReady = anReady;
    return lsRecord;
}

tsDockRig::tsDockRig(bool abCreateDock)
{
    // Without a dock, a test can set up the host and the library first and call CreateDock later.
    if (abCreateDock) CreateDock();
}

void tsDockRig::CreateDock()
{
    Dock = new tcConnectionDock(&Host);
}

tsDockRig::~tsDockRig()
{
    DeleteDock();
}

bool tsDockRig::ScanIdle() const
{
    // A scan counts as running while the dock has a poll thread child, and as idle once no such
    // child is left.
    return Dock->findChild<tcPollThread*>() == nullptr;
}

bool tsDockRig::WaitScanIdle() const
{
    // Processes events while waiting, up to kRigWaitMs, and returns false if the scan is still
    // running then.
    return QTest::qWaitFor([this] { return ScanIdle(); }, kRigWaitMs);
}

void tsDockRig::DeleteDock()
{
    delete Dock;
    // Resetting the pointer makes a second DeleteDock, as in the destructor after a test deleted
    // the dock, delete nothing.
    Dock = nullptr;
}
