// The factory dock's service mode: which codes unlock what (codes are settings, an unset code
// unlocks nothing), leaving it, and admin mode across a restart; the module's dock; the pages the
// selectors show.
#include "FactoryRig.h"
#include "PluginModulePath.h"
#include "PluginRecord.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace
{
// The substrate code given to SetAccessCodes in the cases that configure one.
constexpr char kSubstrate[] = "subst-7";
constexpr char kCancel[] = "\x01" "cancel";  // the code dialog is cancelled
constexpr char kNoDialog[] = "\x01" "none"; // the press must not ask for a code

// The three states CheckMode can tell apart from the widgets.
enum teMode
{
    eOff,          // admin off, substrate locked
    eSubstrateOnly, // admin off, substrate selector unlocked
    // Admin on: the substrate selector is enabled and the service rows are editable.
    eOn
};

struct tsServiceCase
{
    const char* Name;
    // Both codes are set before each rig is built; an empty code, like an unset one, accepts no
    // entry.
    const char* AdminCode;     // null: not configured
    const char* SubstrateCode; // null: not configured
    QVariant StoredAdmin;      // "AE" given to LoadSettings first; invalid: no LoadSettings
    // Each entry is one press of the Admin button: a code typed into the dialog, kCancel, or
    // kNoDialog.
    std::vector<const char*> Presses;
    teMode Mode;
    // Each refusal adds the same warning line, so this count sets how many are expected.
    int Refused; // entries answered with the short "not accepted" message
};

class tcServiceModeTest : public QObject
{
    Q_OBJECT

private:
    // Checks the admin flag, the substrate selector, the button text, and every hardware row: a
    // value is editable and coloured editable only in admin mode on a service row, and labels are
    // never editable.
    static void CheckMode(const tcFactoryRig& arRig, teMode aeMode, const char* acName)
    {
        const bool lbAdmin = aeMode == eOn;
        QVERIFY2(arRig.mpDock->AdminMode() == lbAdmin, acName);
        QVERIFY2(arRig.Find<QRadioButton>("rbSubstrate")->isEnabled() == (aeMode != eOff), acName);
        QCOMPARE(arRig.Find<QPushButton>("pbAdmin")->text(), QString(lbAdmin ? "Admin Off" : "Admin"));
        for (int lnRow = 0; lnRow < eHardwareRowCount; ++lnRow)
        {
            const bool lbService = ServiceRows().contains(lnRow);
            const QTableWidgetItem* lpValue = arRig.Cell(lnRow);
            const QTableWidgetItem* lpLabel = arRig.Hardware().Table()->item(lnRow, kLabelColumn);
            const bool lbEditable = lbAdmin && lbService;
            QVERIFY2(bool(lpValue->flags() & Qt::ItemIsEditable) == lbEditable, acName);
            QVERIFY2(lpValue->background().color() ==
                         (lbEditable ? tcFactoryDataWidget::kEditableColour : tcFactoryDataWidget::kReadOnlyColour),
                     acName);
            QVERIFY2(!(lpLabel->flags() & Qt::ItemIsEditable), acName);
        }
    }

private slots:
    void TheServiceModes()
    {
        const tsServiceCase kCases[] = {
            {"fresh dock", kAdmin, kSubstrate, QVariant(), {}, eOff, 0},
            {"admin code", kAdmin, kSubstrate, QVariant(), {kAdmin}, eOn, 0},
            {"substrate code", kAdmin, kSubstrate, QVariant(), {kSubstrate}, eSubstrateOnly, 0},
            {"code with a trailing blank", kAdmin, kSubstrate, QVariant(), {"S3rvice-42 "}, eOff, 1},
            {"code in other case", kAdmin, kSubstrate, QVariant(), {"s3rvice-42"}, eOff, 1},
            {"empty entry, codes unset", nullptr, nullptr, QVariant(), {""}, eOff, 1},
            {"empty entry, codes empty", "", "", QVariant(), {""}, eOff, 1},
            {"dialog cancelled", kAdmin, kSubstrate, QVariant(), {kCancel}, eOff, 0},
            {"Admin Off asks nothing", kAdmin, kSubstrate, QVariant(), {kAdmin, kNoDialog}, eOff, 0},
            {"substrate, then admin", kAdmin, kSubstrate, QVariant(), {kSubstrate, kAdmin}, eOn, 0},
            {"admin code unlocks after a wrong one", kAdmin, kSubstrate, QVariant(), {"wrong", kAdmin}, eOn, 1},
            {"restart with AE, code configured", kAdmin, nullptr, QVariant(true), {}, eOn, 0},
            {"restart with AE, no code configured", nullptr, nullptr, QVariant(true), {}, eOff, 0},
            {"restart with AE false", kAdmin, nullptr, QVariant(false), {}, eOff, 0},
            {"restart in admin mode, then Admin Off", kAdmin, nullptr, QVariant(true), {kNoDialog}, eOff, 0},
        };
        for (const tsServiceCase& lrCase : kCases)
        {
            SetAccessCodes(lrCase.AdminCode, lrCase.SubstrateCode);
            tcFactoryRig lcRig(false);
            // A stored AE of true restores admin mode only while an admin code is configured; with
            // none, the dock starts off.
            if (lrCase.StoredAdmin.isValid())
                lcRig.LoadSettings([&](QSettings& arSettings) { arSettings.setValue("AE", lrCase.StoredAdmin); });
            // Counts the presses that must open the code dialog; "Admin Off asks nothing" has two
            // presses but one dialog.
            int lnDialogs = 0;
            for (const char* lpPress : lrCase.Presses)
            {
                if (std::strcmp(lpPress, kNoDialog) == 0)
                {
                    lcRig.Click("pbAdmin");
                    continue;
                }
                ++lnDialogs;
                if (std::strcmp(lpPress, kCancel) == 0)
                {
                    // The cancel is queued before the click that opens the dialog; a cancelled
                    // dialog counts as a dialog but not as a refusal.
                    lcRig.mPrompt.CancelText();
                    lcRig.Click("pbAdmin");
                }
                else
                    lcRig.EnterCode(QString::fromUtf8(lpPress));
            }
            QVERIFY2(lcRig.mPrompt.Count(tcScriptedPrompt::eText) == lnDialogs, lrCase.Name);
            QVERIFY2(lcRig.mPrompt.Errors().isEmpty(), lrCase.Name);
            if (lnDialogs > 0)
            {
                // Only the first dialog is checked, but every dialog must have been a text prompt
                // by the count above.
                const tcScriptedPrompt::tsPrompt lsPrompt = lcRig.mPrompt.Prompts(tcScriptedPrompt::eText).first();
                QCOMPARE(lsPrompt.Title, QString("Enter Admin Password"));
                QCOMPARE(lsPrompt.Text, QString("Enter the password for Admin Mode"));
                QCOMPARE(lsPrompt.Detail, QString());
            }
            CheckMode(lcRig, lrCase.Mode, lrCase.Name);
            // The trailing-blank and other-case entries are each refused once: codes match only
            // exactly.
            QStringList lcRefusals;
            for (int lnRefused = 0; lnRefused < lrCase.Refused; ++lnRefused)
                lcRefusals << QStringLiteral("Enter Admin Password|The code was not accepted.");
            QVERIFY2(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning) == lcRefusals, lrCase.Name);
        }
    }

    // Entering the admin code stores AE as true, and SaveSettings also writes both path keys, even
    // with no file chosen.
    void AdminModeIsStoredUnderItsKey()
    {
        SetAccessCodes(kAdmin, nullptr);
        tcFactoryRig lcRig(false);
        lcRig.EnterCode(kAdmin);
        QSettings lcSettings;
        lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
        lcRig.mpDock->SaveSettings(lcSettings);
        QCOMPARE(lcSettings.value("AE").toBool(), true);
        QVERIFY(lcSettings.contains("TimingFilePath"));
        QVERIFY(lcSettings.contains("HardwareParamsPath"));
    }

    // Nothing service mode unlocks stays in reach after "Admin Off": the substrate page gives way to
    // the hardware page. Ending the substrate-only mode the same way leaves it too.
    void EndingServiceModeLeavesTheSubstratePage()
    {
        SetAccessCodes(kAdmin, kSubstrate);
        const struct
        {
            const char* Name;
            const char* Code;
            bool ByLoadSettings; // else by the Admin button
        } kCases[] = {{"Admin Off", kAdmin, false}, {"substrate code, then settings without AE", kSubstrate, true}};
        for (const auto& lrCase : kCases)
        {
            tcFactoryRig lcRig(false);
            lcRig.EnterCode(lrCase.Code);
            lcRig.Click("rbSubstrate");
            QStackedWidget* lpStack = lcRig.Find<QStackedWidget>("configStack");
            QCOMPARE(lpStack->currentIndex(), int(tcFactoryConfigDockWidget::eSubstratePage));
            // Loading settings with no AE ends the substrate-only mode, as Admin Off ends admin
            // mode.
            if (lrCase.ByLoadSettings)
                lcRig.LoadSettings();
            else
                lcRig.Click("pbAdmin");
            QVERIFY2(lpStack->currentIndex() == int(tcFactoryConfigDockWidget::eHardwarePage), lrCase.Name);
            QVERIFY2(lcRig.Find<QRadioButton>("rbHardwareParams")->isChecked(), lrCase.Name);
            QVERIFY2(!lcRig.Find<QRadioButton>("rbSubstrate")->isEnabled(), lrCase.Name);
        }
        // Off while another page is current: that page stays.
        tcFactoryRig lcRig(false);
        lcRig.EnterCode(kAdmin);
        // With the timing page current, turning admin off must not move the stack.
        lcRig.Click("rbTimingFile");
        lcRig.Click("pbAdmin");
        QCOMPARE(lcRig.Find<QStackedWidget>("configStack")->currentIndex(), int(tcFactoryConfigDockWidget::eTimingPage));
    }

    // Admin mode is entered first so the substrate selector is enabled and can be clicked; the
    // stack holds four pages and starts on the hardware page.
    void TheSelectorsChooseTheirPages()
    {
        SetAccessCodes(kAdmin, nullptr);
        tcFactoryRig lcRig(false);
        lcRig.EnterCode(kAdmin);
        QStackedWidget* lpStack = lcRig.Find<QStackedWidget>("configStack");
        QCOMPARE(lpStack->count(), 4);
        QCOMPARE(lpStack->currentWidget(), static_cast<QWidget*>(&lcRig.Hardware()));
        const struct
        {
            const char* Button;
            int Page;
        } kSelectors[] = {{"rbTimingFile", tcFactoryConfigDockWidget::eTimingPage},
                          {"rbNetwork", tcFactoryConfigDockWidget::eNetworkPage},
                          {"rbSubstrate", tcFactoryConfigDockWidget::eSubstratePage},
                          {"rbHardwareParams", tcFactoryConfigDockWidget::eHardwarePage}};
        for (const auto& lrSelector : kSelectors)
        {
            lcRig.Click(lrSelector.Button);
            QCOMPARE(lpStack->currentIndex(), lrSelector.Page);
        }
        // The network selector's page is the dock's own network page object.
        QCOMPARE(lpStack->widget(tcFactoryConfigDockWidget::eNetworkPage),
                 static_cast<QWidget*>(lcRig.mpDock->NetworkPage()));
        // Without a camera the network page is off and nothing was read.
        QVERIFY(!lcRig.mpDock->NetworkPage()->isEnabled());
        // No camera is open here, so no hardware-info read may appear in the log.
        QVERIFY(lcRig.mHost.LogLines().filter("VXGetCameraHardwareInfo").isEmpty());
    }

    // Loads the built factorysetup module through the fake host; a negative key means the load
    // failed, with the reason in lcError.
    void TheDockTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("factorysetup")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));
        PravixWidget* lpDock = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpDock);
        // The module's widget is the dock, found by its object name and its configStack child.
        QCOMPARE(lpDock->objectName(), QString("Factory Config"));
        QVERIFY(lpDock->findChild<QWidget*>("configStack"));
    }
};

} // namespace

QTEST_MAIN(tcServiceModeTest)
#include "service_mode_test.moc"
