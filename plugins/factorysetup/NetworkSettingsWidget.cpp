// NetworkSettingsWidget.cpp - reading, showing and sending the camera's network record.
#include "NetworkSettingsWidget.h"

#include "AddressText.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "FormSizing.h"
#include "MainAppIface.h"
#include "ui_NetworkSettingsWidget.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtEndian>

#include <cstring>

namespace
{
// The address fields are as wide as a whole address needs in their font, no wider: the fixed 88 px
// of the original form cut "255.255.255.255" off in common Linux fonts. The padding is the line
// edit's frame and text margins (2 x 2 px frame, 2 x 4 px margins, a little spare).
constexpr char kWidestAddress[] = "000.000.000.000";
// This is 4 px of frame, 8 px of margins and 4 px spare: 16 px added to the width of
// kWidestAddress.
constexpr int kAddressFieldPaddingPx = 2 * 2 + 2 * 4 + 4;

QString Title()
{
    // Each dialog of the page uses the application's name as its title.
    return QCoreApplication::applicationName();
}

QString AddressText(uint32_t anNetworkOrder)
{
    // The record holds addresses in network (big-endian) order, so they are turned into host order
    // before formatting.
    return QString::fromStdString(FormatDottedQuad(qFromBigEndian(anNetworkOrder)));
}
} // namespace

tcNetworkSettingsWidget::tcNetworkSettingsWidget(QWidget* apParent, MainAppIface* apHost)
    : QGroupBox(apParent), mpUi(new Ui::NetworkSettingsWidget), mpHost(apHost)
{
    mpUi->setupUi(this);
    // Each field is measured with its own font, so a larger font gives a wider field.
    for (QLineEdit* lpField : {mpUi->mpIpAddr, mpUi->mpNetmask, mpUi->mpGateway})
        lpField->setFixedWidth(lpField->fontMetrics().horizontalAdvance(QLatin1String(kWidestAddress)) +
                               kAddressFieldPaddingPx);
    KeepControlsWhole(*this);
    ConnectChecked(mpUi->mpApply, SIGNAL(clicked()), this, SLOT(onApply()));
    ConnectChecked(mpUi->mpRevert, SIGNAL(clicked()), this, SLOT(onRevert()));
    ConnectChecked(mpUi->mpUnlockMac, SIGNAL(clicked()), this, SLOT(onUnlockMac()));
    ConnectChecked(mpUi->mpDhcp, SIGNAL(toggled(bool)), this, SLOT(onUseDhcpToggled(bool)));
    // The dock also passes every handle change on, so each change reads the record twice.
    if (apParent) ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(OnCameraHandleChanged(int)));
}

tcNetworkSettingsWidget::~tcNetworkSettingsWidget() = default;

void tcNetworkSettingsWidget::Log(const QString& acLine) const
{
    if (mpHost) mpHost->LogMessage(acLine);
}

void tcNetworkSettingsWidget::OnCameraHandleChanged(int anHandle)
{
    // The stored record is cleared first, so a negative handle or a failed read does not keep the
    // previous camera's record for Revert or the unchanged check in onApply.
    msStored = tsNetworkConfig{};
    if (anHandle < 0)
    {
        // This returns without ShowConfig, so the disabled controls keep the text they last
        // showed.
        setEnabled(false);
        return;
    }
    const int lnResult = VXGetCameraNetworkConfig(anHandle, &msStored);
    Log(QStringLiteral("calling VXGetCameraNetworkConfig() rv = %1").arg(lnResult));
    // The flags are cleared after every read; ConfigFromControls copies them from msStored, so
    // each record sent carries flags 0.
    msStored.flags = 0;
    // The page is enabled only when the read returned 0, but the record is shown either way.
    setEnabled(lnResult == 0);
    ShowConfig(msStored);
}

void tcNetworkSettingsWidget::ShowConfig(const tsNetworkConfig& arConfig)
{
    mpUi->mpGateway->setText(AddressText(arConfig.gateway));
    mpUi->mpIpAddr->setText(AddressText(arConfig.ipAddress));
    mpUi->mpNetmask->setText(AddressText(arConfig.netmask));
    tmMacBytes lcMac;
    // Exactly tmMacBytes' size is copied out of the record's mac field.
    std::memcpy(lcMac.data(), arConfig.mac, lcMac.size());
    mpUi->mpMacAddr->setText(QString::fromStdString(FormatMac(lcMac)));
    // Every show locks the MAC field again, so Revert or a new camera undoes an unlock.
    mpUi->mpMacAddr->setReadOnly(true);
    mpUi->mpPort->setValue(arConfig.port);
    mpUi->mpDhcp->setChecked(arConfig.useDhcp != 0);
    // setChecked emits toggled only when the state changes, so this call keeps the address fields
    // in step even when DHCP stayed as it was.
    onUseDhcpToggled(mpUi->mpDhcp->isChecked());
}

void tcNetworkSettingsWidget::onUseDhcpToggled(bool abOn)
{
    for (QLineEdit* lpField : {mpUi->mpIpAddr, mpUi->mpNetmask, mpUi->mpGateway})
        lpField->setEnabled(!abOn);
}

void tcNetworkSettingsWidget::onUnlockMac()
{
    // The field becomes editable only when the operator answers yes.
    if (tcDialogPrompt::Current().Question(this, Title(),
                                           tr("Unlock the MAC address field? You should not really be doing this!")))
        mpUi->mpMacAddr->setReadOnly(false);
}

void tcNetworkSettingsWidget::onRevert()
{
    ShowConfig(msStored);
}

bool tcNetworkSettingsWidget::ConfigFromControls(tsNetworkConfig& arConfig)
{
    struct tsAddressField
    {
        QLineEdit* Field;
        QString Name;
        uint32_t* Target;
    };
    // The fields are checked in this order, and the first bad one stops with a warning; later
    // fields are not checked. Addresses already parsed are written into arConfig, but onApply
    // drops it on false.
    const tsAddressField kFields[] = {
        {mpUi->mpGateway, tr("Gateway"), &arConfig.gateway},
        {mpUi->mpIpAddr, tr("IP Address"), &arConfig.ipAddress},
        {mpUi->mpNetmask, tr("Netmask"), &arConfig.netmask},
    };
    for (const tsAddressField& lrField : kFields)
    {
        uint32_t lnAddress = 0;
        if (!ParseDottedQuad(lrField.Field->text().toStdString(), lnAddress))
        {
            tcDialogPrompt::Current().Warning(
                this, Title(),
                tr("The %1 \"%2\" is not an address of four numbers from 0 to 255; nothing was sent.")
                    .arg(lrField.Name, lrField.Field->text()));
            return false;
        }
        *lrField.Target = qToBigEndian(lnAddress);
    }
    arConfig.port = static_cast<uint16_t>(mpUi->mpPort->value());
    arConfig.useDhcp = mpUi->mpDhcp->isChecked() ? 1 : 0;
    // The flags cannot be edited; they come from the stored record, which the read cleared.
    arConfig.flags = msStored.flags;
    tmMacBytes lcMac{};
    if (!ParseMac(mpUi->mpMacAddr->text().toStdString(), lcMac))
    {
        tcDialogPrompt::Current().Warning(this, Title(), tr("Malformed MAC address!"));
        return false;
    }
    std::memcpy(arConfig.mac, lcMac.data(), lcMac.size());
    return true;
}

void tcNetworkSettingsWidget::onApply()
{
    // The controls are checked and their warnings shown before the handle is tested, so with no
    // camera a bad field still warns. A good record then returns without a message.
    const int lnHandle = mpHost ? mpHost->GetCameraHandle() : -1;
    tsNetworkConfig lsConfig{};
    if (!ConfigFromControls(lsConfig)) return;
    if (lnHandle < 0) return;
    // memcmp compares the whole record byte for byte, MAC and flags included. An unchanged record
    // is sent only if the operator confirms.
    if (std::memcmp(&lsConfig, &msStored, sizeof lsConfig) == 0 &&
        !tcDialogPrompt::Current().Question(this, Title(),
                                            tr("Network config has not changed... send to camera anyway?")))
        return;
    const int lnResult = VXSetCameraNetworkConfig(lnHandle, &lsConfig);
    Log(QStringLiteral("calling VXSetCameraNetworkConfig() rv = %1").arg(lnResult));
    if (lnResult != 0)
    {
        tcDialogPrompt::Current().Warning(
            this, Title(),
            tr("There was an error sending the Network settings to the camera.\nCheck the log for details."));
        return;
    }
    // The stored record changes only on success, so Revert afterwards shows what the camera now
    // holds.
    msStored = lsConfig;
    tcDialogPrompt::Current().Information(this, Title(),
                                          tr("Network settings have been successfully sent to the camera.\n"
                                             "You must power cycle the camera for them to take effect."));
}

void tcNetworkSettingsWidget::changeEvent(QEvent* apEvent)
{
    QGroupBox::changeEvent(apEvent);
    // The form's own texts are set again in the new language.
    if (apEvent->type() == QEvent::LanguageChange) mpUi->retranslateUi(this);
}
