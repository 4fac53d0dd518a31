// FactoryConfigDockWidget.h - the factory configuration dock: four pages on a stack chosen by radio
// buttons (hardware parameters, timing data, substrate, network) and the service (admin) mode that
// unlocks the identity and PID rows. The dock wires; the pages and helpers do the work.
#pragma once

#include "PravixWidget.h"
#include "vxtypes.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace Ui
{
class FactoryConfigWidget;
}
class MainAppIface;
class QProcess;
class tcFactoryDataWidget;
class tcNetworkSettingsWidget;
class tcSubstrateConfigWidget;
class tcTimingImage;

class tcFactoryConfigDockWidget : public PravixWidget
{
    Q_OBJECT

public:
    // Pages of the stack, by index.
    enum tePage
    {
        eHardwarePage = 0,
        eTimingPage = 1,
        eSubstratePage = 2,
        eNetworkPage = 3
    };

    tcFactoryConfigDockWidget(QWidget* apParent, int anPluginKey);
    ~tcFactoryConfigDockWidget() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    // Unlocks (or locks) the service rows and the substrate selector.
    void SetAdminMode(bool abOn);
    bool AdminMode() const { return mbAdmin; }

    tcFactoryDataWidget* HardwarePage() const { return mpHardwarePage; }
    tcNetworkSettingsWidget* NetworkPage() const { return mpNetworkPage; }
    tcFactoryDataWidget* TimingPage() const { return mpTimingPage; }
    tcSubstrateConfigWidget* SubstratePage() const { return mpSubstratePage; }
    // The compiled timing program last read from the camera or a file (zero until then).
    const QByteArray& TimingBuffer() const { return mcTimingBuffer; }
    const tcTimingImage& TimingImage() const { return *mpTimingImage; }
    // The record Send Data writes back: the last one read, with the service rows applied at send.
    const TVXCameraHardware& HardwareRecord() const { return msHardware; }

public slots:
    // GUI thread (the main window's CameraHandleChanged): reads the new camera's values.
    void OnCameraHandleChanged(int anHandle);
    // GUI thread: the hardware page's File Load; fills the service rows from a params file.
    void OnLoadHWParams(bool);
    // GUI thread: the hardware page's Send Data; in service mode writes the record and the PID values,
    // outside it refuses with a warning.
    void OnSendHWParams(bool);
    // GUI thread: the hardware page's Get Data; reads the record and the PID values.
    void OnGetHWParams(bool);
    // GUI thread: the hardware page's File Save; writes the service rows to a params file.
    void OnSaveHWParams(bool);
    // GUI thread: any selector clicked; shows its page.
    void OnViewChange(bool);
    // GUI thread: the Admin button; asks for an access code, or leaves admin mode.
    void onAdmin(bool);
    // GUI thread: the timing page's File Load; reads a ".ctf", or compiles a ".tim" and reads it.
    void OnLoadTimingFile(bool);
    // GUI thread: the timing page's Send Data; programs the camera with the timing buffer.
    void OnSendTimingFile(bool);
    // GUI thread: the timing page's Get Data; reads the camera's timing program.
    void OnGetTimingData(bool);
    // GUI thread: the timing page's File Save; writes the timing buffer to a ".ctf".
    void OnSaveTimingFile(bool);
    // GUI thread (the compiler's standard output, also during the dock's waits): logs it by line.
    void onCompileOutput();

protected:
    void changeEvent(QEvent* apEvent) override;

private:
    int CameraHandle() const;
    void Log(const QString& acLine) const;
    // Forgets the last good hardware read.
    void ForgetHardwareRead();
    // Zeroes the timing buffer and empties its table: nothing of one camera's block is sent to another.
    void ForgetTimingBlock();
    // Leaves what service mode unlocks: a running substrate search stops, and the substrate page
    // gives way to the hardware page.
    void LeaveSubstratePage();
    // Parses the timing buffer and shows it on the timing page.
    void ShowTimingBlock();
    // Reads a ".ctf" into the timing buffer when it holds a whole block.
    void LoadTimingBlock(const QString& acPath);

    std::unique_ptr<Ui::FactoryConfigWidget> mpUi;
    MainAppIface* mpHost = nullptr;
    int mnPluginKey = 0;
    tcFactoryDataWidget* mpTimingPage = nullptr;
    tcFactoryDataWidget* mpHardwarePage = nullptr;
    tcSubstrateConfigWidget* mpSubstratePage = nullptr;
    tcNetworkSettingsWidget* mpNetworkPage = nullptr;
    TVXCameraHardware msHardware{};
    // The handle whose last hardware read returned the whole record; -1: none. Send Data writes the
    // record back only then, so the start-up zero record or another camera's record never
    // overwrites a camera's identity and geometry.
    int mnGoodReadHandle = -1;
    QByteArray mcTimingBuffer;
    std::unique_ptr<tcTimingImage> mpTimingImage;
    // The buffer came whole from the camera or a file; until then Send Data refuses, so the start-up
    // zero block never becomes the camera's program.
    bool mbTimingWhole = false;
    QString mcTimingFilePath;
    QString mcHardwareParamsPath;
    QStringList mcHardwareRowNames;
    bool mbAdmin = false;
    QProcess* mpCompiler = nullptr; // child of the dock
};
