// FactoryConfigDockWidget.h - the factory configuration dock: four pages on a stack chosen by radio
// buttons (hardware parameters, timing data, substrate, network) and the service (admin) mode that
// unlocks the identity and PID rows. The dock wires; the pages and helpers do the work.
#pragma once

#include "PravixWidget.h"
#include "vxtypes.h"

#include <QStringList>

#include <memory>

namespace Ui
{
class FactoryConfigWidget;
}
class MainAppIface;
class tcFactoryDataWidget;
class tcNetworkSettingsWidget;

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
    // The record Send Data writes back: the last one read, with the service rows applied at send.
    const TVXCameraHardware& HardwareRecord() const { return msHardware; }

public slots:
    // GUI thread (the main window's CameraHandleChanged): reads the new camera's values.
    void OnCameraHandleChanged(int anHandle);
    // GUI thread: the hardware page's File Load; fills the service rows from a params file.
    void OnLoadHWParams(bool);
    // GUI thread: the hardware page's Send Data; writes the record and the PID values.
    void OnSendHWParams(bool);
    // GUI thread: the hardware page's Get Data; reads the record and the PID values.
    void OnGetHWParams(bool);
    // GUI thread: the hardware page's File Save; writes the service rows to a params file.
    void OnSaveHWParams(bool);
    // GUI thread: any selector clicked; shows its page.
    void OnViewChange(bool);
    // GUI thread: the Admin button; asks for an access code, or leaves admin mode.
    void onAdmin(bool);

protected:
    void changeEvent(QEvent* apEvent) override;

private:
    int CameraHandle() const;
    void Log(const QString& acLine) const;
    // Forgets the last good hardware read.
    void ForgetHardwareRead();

    std::unique_ptr<Ui::FactoryConfigWidget> mpUi;
    MainAppIface* mpHost = nullptr;
    int mnPluginKey = 0;
    QWidget* mpTimingPage = nullptr;
    tcFactoryDataWidget* mpHardwarePage = nullptr;
    QWidget* mpSubstratePage = nullptr;
    tcNetworkSettingsWidget* mpNetworkPage = nullptr;
    TVXCameraHardware msHardware{};
    // The handle whose last hardware read returned the whole record; -1: none. Send Data writes the
    // record back only then, so the start-up zero record or another camera's record never
    // overwrites a camera's identity and geometry.
    int mnGoodReadHandle = -1;
    QString mcTimingFilePath;
    QString mcHardwareParamsPath;
    QStringList mcHardwareRowNames;
    bool mbAdmin = false;
};
