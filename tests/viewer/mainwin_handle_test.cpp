// The main window's camera handle: SetCameraHandle hands the handle to the bridge, which (for a
// camera whose hardware record reads) switches the plugin group and announces the camera before
// the handle is stored, the twelve injection actions follow, and CameraHandleChanged comes last.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "MainWindowRig.h"
#include "MainStatusBar.h"
#include "ScriptedPrompt.h"
#include "SimTcpServer.h"
#include "Startup.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace
{
constexpr char kHandleSimModel[] = "HANDLESIM";
constexpr uint16_t kHandleSimSerial = 31;
constexpr int kInjectActionCount = 12;
constexpr int kUnopenedHandle = 4711;

// "1" when all twelve injection actions are enabled, "0" when none is, "mixed" otherwise. A hidden
// action reads as disabled whatever it was set to, so each is looked at while shown.
QString InjectState(const tcMainGuiWindow& arWindow)
{
    int lnEnabled = 0;
    for (QAction* lpAction : arWindow.InjectActions())
    {
        const bool lbVisible = lpAction->isVisible();
        lpAction->setVisible(true);
        lnEnabled += lpAction->isEnabled() ? 1 : 0;
        lpAction->setVisible(lbVisible);
    }
    if (lnEnabled == kInjectActionCount) return QStringLiteral("1");
    return lnEnabled == 0 ? QStringLiteral("0") : QStringLiteral("mixed");
}

TVXCameraHardware NarrowHardware(const char* acModel, uint16_t anRows)
{
    TVXCameraHardware lsHardware{};
    std::strncpy(lsHardware.ModelNumber, acModel, sizeof lsHardware.ModelNumber - 1);
    lsHardware.NumRows = anRows;
    lsHardware.NumCols = 64;
    return lsHardware;
}
} // namespace

class tcMainWinHandleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetApplicationIdentity();
        mcPluginFile = WritePluginListFile(
            mTemp, QByteArray("[DEFAULT]\nPLUGIN_1=Nothing\n[") + kHandleSimModel + "]\nPLUGIN_1=Something\n");
        QVERIFY(!mcPluginFile.isEmpty());
    }

    void init()
    {
        mPrompt.ClearRecords();
        mpWindow = NewMainWindow(mcPluginFile);
        QCOMPARE(Warnings(), QStringList());
        QCOMPARE(mpWindow->CurrentPluginGroup(), QStringLiteral("DEFAULT"));

        // Records, at each announcement, what the window shows at that moment.
        connect(mpWindow.get(), &tcMainGuiWindow::CameraConnected, this,
                [this](const TVXCameraHardware& arHardware)
                {
                    mcSteps.append(QStringLiteral("connected %1 handle=%2 group=%3 inject=%4")
                                       .arg(QString::fromLatin1(arHardware.ModelNumber))
                                       .arg(mpWindow->GetCameraHandle())
                                       .arg(mpWindow->CurrentPluginGroup(), InjectState(*mpWindow)));
                });
        connect(mpWindow.get(), &tcMainGuiWindow::CameraHandleChanged, this,
                [this](int anHandle)
                {
                    mcSteps.append(QStringLiteral("changed %1 handle=%2 inject=%3")
                                       .arg(anHandle)
                                       .arg(mpWindow->GetCameraHandle())
                                       .arg(InjectState(*mpWindow)));
                });
    }

    void cleanup()
    {
        mpWindow->SetCameraHandle(-1);
        mpWindow->close();
        mpWindow.reset();
        mcSteps.clear();
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void TwelveInjectionActionsFollowTheHandle_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QString>("inject");
        QTest::newRow("no camera") << -1 << "1";
        QTest::newRow("handle 0") << 0 << "0";
        QTest::newRow("handle 7") << 7 << "0";
        QTest::newRow("negative, not -1") << -2 << "0";
    }

    void TwelveInjectionActionsFollowTheHandle()
    {
        QFETCH(int, handle);
        QFETCH(QString, inject);

        const QList<QAction*> lcActions = mpWindow->InjectActions();
        QCOMPARE(lcActions.size(), kInjectActionCount);
        QCOMPARE(lcActions.at(0)->text(), QStringLiteral("&Inject Image File..."));
        QCOMPARE(lcActions.at(1)->text(), QStringLiteral("&Browse..."));
        QCOMPARE(InjectState(*mpWindow), QStringLiteral("1"));

        // Leave the starting state first, so that -1 has something to undo.
        mpWindow->SetCameraHandle(kUnopenedHandle);
        QCOMPARE(InjectState(*mpWindow), QStringLiteral("0"));
        mcSteps.clear();

        mpWindow->SetCameraHandle(handle);
        QCOMPARE(mcSteps,
                 QStringList{QStringLiteral("changed %1 handle=%1 inject=%2").arg(handle).arg(inject)});
        QCOMPARE(mpWindow->GetCameraHandle(), handle);
        QCOMPARE(mpWindow->CallbackHandler()->Handle(), handle);
        QCOMPARE(mpWindow->StatusBarContent()->CameraHandle(), handle);
    }

    // A camera that answers: its type is recorded and the plugin group switched, and the camera is
    // announced while the old handle is still stored; then the handle, the actions, the signal.
    void ConnectingACameraRunsInOrder()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kHandleSimModel;
        lsConfig.SerialNumber = kHandleSimSerial;
        lsConfig.Rows = 16;
        lsConfig.Cols = 32;
        tcSimTcpServer lcServer(lsConfig);
        const int lnHandle = VXOpenENetCamera(lcServer.Address().c_str(), lcServer.Port());
        QVERIFY(lnHandle >= 0);

        mpWindow->SetCameraHandle(lnHandle);
        QCOMPARE(mcSteps,
                 (QStringList{QStringLiteral("connected %1 handle=-1 group=%1 inject=1").arg(kHandleSimModel),
                              QStringLiteral("changed %1 handle=%1 inject=0").arg(lnHandle)}));
        QCOMPARE(
            tcAppGlobal::Instance().GetSettings()->value(QStringLiteral("last_connected_model")).toString(),
            QString::fromLatin1(kHandleSimModel));
        QCOMPARE(mpWindow->GetKnownCameras().size(), 1);
        QCOMPARE(mpWindow->GetKnownCameras().at(0)->rows, 16);
        QCOMPARE(mpWindow->CallbackHandler()->SourceName(),
                 QStringLiteral("%1:%2").arg(kHandleSimModel).arg(kHandleSimSerial));

        mcSteps.clear();
        mpWindow->SetCameraHandle(-1);
        QCOMPARE(mcSteps, QStringList{QStringLiteral("changed -1 handle=-1 inject=1")});
        QCOMPARE(mpWindow->CallbackHandler()->SourceName(), QStringLiteral("Unattached"));
        QCOMPARE(mpWindow->CurrentPluginGroup(), QString::fromLatin1(kHandleSimModel));
        VXCloseCamera(lnHandle);
    }

    // A handle whose hardware record cannot be read is still stored and announced; the camera's
    // model stays unknown and the plugin group stays.
    void UnreadableCameraIsStoredWithoutAnnouncement()
    {
        mpWindow->SetCameraHandle(kUnopenedHandle);
        QCOMPARE(mcSteps, QStringList{QStringLiteral("changed %1 handle=%1 inject=0").arg(kUnopenedHandle)});
        QCOMPARE(mpWindow->CurrentPluginGroup(), QStringLiteral("DEFAULT"));
        QVERIFY(mpWindow->GetKnownCameras().isEmpty());
        QVERIFY(!tcAppGlobal::Instance().GetSettings()->contains(QStringLiteral("last_connected_model")));
    }

    // The first record of a model is kept; the model connected last is remembered either way.
    void CameraInfoKeepsTheFirstTypeOfAModel()
    {
        mpWindow->CameraInfo(NarrowHardware("ZETA", 100));
        mpWindow->CameraInfo(NarrowHardware("ALPHA", 50));
        mpWindow->CameraInfo(NarrowHardware("ZETA", 999));

        const QList<tcKnownCamera*> lcKnown = mpWindow->GetKnownCameras();
        QCOMPARE(lcKnown.size(), 2);
        QCOMPARE(lcKnown.at(0)->model, QStringLiteral("ALPHA"));
        QCOMPARE(lcKnown.at(1)->model, QStringLiteral("ZETA"));
        QCOMPARE(lcKnown.at(1)->rows, 100);
        QCOMPARE(
            tcAppGlobal::Instance().GetSettings()->value(QStringLiteral("last_connected_model")).toString(),
            QStringLiteral("ZETA"));
        QCOMPARE(mcSteps.size(), 3);
        // Not through SetCameraHandle: the handle is still none.
        QVERIFY(mcSteps.at(2).startsWith(QStringLiteral("connected ZETA handle=-1")));
    }

private:
    // The window's warning boxes as "title|text".
    QStringList Warnings() const { return mPrompt.Lines(tcScriptedPrompt::eWarning); }

    tcScriptedPrompt mPrompt; // answers the windows' prompts; installed before any window exists
    QTemporaryDir mTemp;
    QString mcPluginFile;
    std::unique_ptr<tcMainGuiWindow> mpWindow;
    QStringList mcSteps;
};

QTEST_MAIN(tcMainWinHandleTest)
#include "mainwin_handle_test.moc"
