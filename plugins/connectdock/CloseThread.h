// CloseThread.h - closes one camera off the GUI thread: closing stops the camera's threads inside
// the library, which takes a while. The owner sets the handle before each start and learns the end
// from finished(); the result of the close stays readable until the next start.
#pragma once

#include <QThread>

#include <atomic>

class tcCloseThread : public QThread
{
    Q_OBJECT

public:
    explicit tcCloseThread(QObject* apParent);
    // Waits for a close that is still running: a QThread must not be destroyed while it runs.
    ~tcCloseThread() override;

    // Only while the thread is not running.
    void SetHandle(int anHandle) { mnHandle = anHandle; }
    int Handle() const { return mnHandle; }
    // The library's result of the last close (VXRC_OK before the first).
    int Result() const { return mnResult.load(); }

protected:
    void run() override;

private:
    int mnHandle = -1;
    std::atomic<int> mnResult;
};
