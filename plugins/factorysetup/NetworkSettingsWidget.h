// NetworkSettingsWidget.h - the network page of the factory configuration dock: shows the camera's
// network record (port, MAC, addresses, DHCP) and sends an edited record back; the camera takes it
// at its next power cycle.
#pragma once

#include "vxtypes.h"

#include <QGroupBox>

#include <memory>

namespace Ui
{
class NetworkSettingsWidget;
}
class MainAppIface;

class tcNetworkSettingsWidget : public QGroupBox
{
    Q_OBJECT

public:
    // The parent is the main window, whose handle changes the page follows.
    tcNetworkSettingsWidget(QWidget* apParent, MainAppIface* apHost);
    ~tcNetworkSettingsWidget() override;

    // Shows a record in the controls.
    void ShowConfig(const tsNetworkConfig& arConfig);
    // The record last read from the camera or last sent successfully.
    const tsNetworkConfig& StoredConfig() const { return msStored; }

public slots:
    // GUI thread: Apply pressed. Sends the record the controls hold.
    void onApply();
    // GUI thread: the address fields take part only without DHCP (their values are still sent).
    void onUseDhcpToggled(bool abOn);
    // GUI thread: the MAC label pressed; makes the MAC field editable after a confirmation.
    void onUnlockMac();
    // GUI thread: reads the camera's record (a handle below 0 disables the page).
    void OnCameraHandleChanged(int anHandle);
    // GUI thread: shows the stored record again.
    void onRevert();

protected:
    void changeEvent(QEvent* apEvent) override;

private:
    // The record the controls hold; false (after a warning naming the field) when one of them
    // cannot be read.
    bool ConfigFromControls(tsNetworkConfig& arConfig);
    void Log(const QString& acLine) const;

    std::unique_ptr<Ui::NetworkSettingsWidget> mpUi;
    MainAppIface* mpHost = nullptr;
    tsNetworkConfig msStored{};
};
