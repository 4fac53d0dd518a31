// SimPtyServer.h - one simulated camera served on the master side of a pseudo-terminal, as a camera
// on a serial line would be: the library opens the slave side by its path. One thread reads what
// the library wrote, feeds it to the camera and moves the camera's clock on; the camera's output is
// written to the master from the thread that made it, waiting while the line is full, so a slow
// reader holds the camera up instead of losing bytes. The server keeps a descriptor of the slave
// side open itself, so the master never sees a hang-up while the library has the slave closed.
#pragma once

#include "SimCamera.h"
#include "SimDriver.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// Read size of the server's thread.
constexpr size_t kSimPtyReadBytes = 65536;
// The most the clock moves on in one step, as for the TCP server.
constexpr uint32_t kSimPtyMaxAdvanceMs = 100;

class tcSimPtyServer
{
public:
    // Opens the pseudo-terminal in raw mode and starts serving. Throws std::runtime_error when no
    // pseudo-terminal can be had.
    explicit tcSimPtyServer(const tsSimCameraConfig& arConfig = tsSimCameraConfig(),
                            uint32_t anStepMs = kSimDriverStepMs);
    // Stops and joins the thread (a blocked write ends too) and closes both sides.
    ~tcSimPtyServer();
    tcSimPtyServer(const tcSimPtyServer&) = delete;
    tcSimPtyServer& operator=(const tcSimPtyServer&) = delete;

    // The path the library opens, /dev/pts/<n>.
    const std::string& SlavePath() const { return mcSlavePath; }
    // The server's own descriptor of the slave side: the line settings the library made (rate,
    // handshaking) can be read through it.
    int SlaveFd() const { return mnSlaveFd; }
    tcSimCamera& Camera() { return mCamera; }

    // Stops or resumes reading what the library writes; while stopped, the library's writes back up.
    void SetReading(bool abReading);

private:
    void Run();
    // The camera's output callback.
    void Deliver(const uint8_t* apData, size_t anBytes);
    void Signal(int anFd);

    const uint32_t mnStepMs;
    int mnMasterFd = -1;
    int mnSlaveFd = -1;
    int mnStopFd = -1; // eventfd, signalled once at destruction and never drained
    int mnWakeFd = -1; // eventfd that wakes the thread when reading is switched
    std::string mcSlavePath;
    tcSimCamera mCamera;
    std::atomic<bool> mbReading{true};
    std::atomic<bool> mbStop{false};
    std::thread mThread; // last: starts once everything above exists
};
