// The bridge's signal and slot signatures as the main window and the record and playback panel
// write them in string-based connections, and the registration of every type its signals carry
// across threads.
#include "CallbackHandler.h"
#include "FakeHost.h"

#include <QMetaMethod>
#include <QtTest>

// Each test gets the bridge from Instance in init and destroys it in cleanup, so every test starts
// from a fresh singleton.
class tcBridgeSignaturesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { mpBridge = tcCallbackHandler::Instance(); }
    void cleanup() { tcCallbackHandler::DestroyInstance(); }

    void SignaturesExist()
    {
        const QMetaObject* lpMeta = mpBridge->metaObject();
        // These strings are in the normalized form, with no spaces and with const references
        // reduced to the bare type. indexOfSignal only matches that form, so any other spelling
        // returns -1 and fails the check.
        const char* const kSignals[] = {"ImageCallbackReceived(tcIntCamImage)",
                                        "ImagesDropped(int)",
                                        "HeartBeatReceived(tsHeartBeatData*)",
                                        "ErrorMessageReceived(tcLogMsg)",
                                        "ErrorMessageReceived(tcLogMsg,QString)",
                                        "CameraInfo(TVXCameraHardware)",
                                        "InternalImageCallbackReceived()",
                                        "InternalHeartBeatReceived(tsHeartBeatData*)",
                                        "InternalErrorMessageReceived(tcLogMsg*)",
                                        "PlaybackStatus(tePlaybackCmd,QString)",
                                        "StatusUpdate(QString)"};
        for (const char* lcSignal : kSignals)
            QVERIFY2(lpMeta->indexOfSignal(lcSignal) >= 0, lcSignal);
        // Each PlaybackControl arity is looked up on its own, because a string-based connection
        // names one exact argument list.
        const char* const kSlots[] = {"PlaybackControl(tePlaybackCmd,QString,QString)",
                                      "PlaybackControl(tePlaybackCmd,QString)",
                                      "PlaybackControl(tePlaybackCmd)",
                                      "PlaybackFinished()",
                                      "onInternalImageCallbackReceived()",
                                      "onInternalHeartBeatReceived(tsHeartBeatData*)",
                                      "onInternalErrorMessageReceived(tcLogMsg*)"};
        for (const char* lcSlot : kSlots)
            QVERIFY2(lpMeta->indexOfSlot(lcSlot) >= 0, lcSlot);
    }

    // Queued delivery needs each parameter type registered under the name the signature spells.
    void EverySignalParameterTypeIsRegistered()
    {
        const QMetaObject* lpMeta = mpBridge->metaObject();
        // Starting at methodOffset skips the methods inherited from QObject. The loop checks every
        // method the bridge declares, slots included.
        for (int i = lpMeta->methodOffset(); i < lpMeta->methodCount(); ++i)
        {
            const QMetaMethod lcMethod = lpMeta->method(i);
            // The lookup is by the spelled name, so a pointer type such as tsHeartBeatData* needs
            // a registration of its own, separate from the struct.
            for (const QByteArray& lcType : lcMethod.parameterTypes())
                QVERIFY2(QMetaType::type(lcType.constData()) != QMetaType::UnknownType,
                         qPrintable(lcMethod.methodSignature() + " " + lcType));
        }
    }

    // The main window relays these to signals of its own and to the status bar, by signature.
    void MainWindowConnectionsAreMade()
    {
        tcFakeHost lcHost;
        struct tsLink
        {
            const char* Signal;
            const char* Method;
        };
        // A SIGNAL paired with a SIGNAL re-emits the bridge's signal from the host. If either
        // signature is missing on its object, connect returns false and the signal text is the
        // failure message.
        const tsLink kLinks[] = {
            {SIGNAL(ImageCallbackReceived(tcIntCamImage)), SIGNAL(ImageCallbackReceived(tcIntCamImage))},
            {SIGNAL(HeartBeatReceived(tsHeartBeatData*)), SIGNAL(HeartBeatReceived(tsHeartBeatData*))},
            {SIGNAL(ImagesDropped(int)), SIGNAL(ImagesDropped(int))},
            {SIGNAL(ErrorMessageReceived(tcLogMsg)), SIGNAL(ErrorMessageReceived(tcLogMsg))},
            {SIGNAL(StatusUpdate(QString)), SLOT(onStatusUpdate(QString))},
        };
        for (const tsLink& lrLink : kLinks)
            QVERIFY2(connect(mpBridge, lrLink.Signal, &lcHost, lrLink.Method), lrLink.Signal);

        // A command from the panel's three-argument signal reaches the slot.
        QVERIFY(connect(this, SIGNAL(Command(tePlaybackCmd, QString, QString)), mpBridge,
                        SLOT(PlaybackControl(tePlaybackCmd, QString, QString))));
        // The spy has to exist before the emit, because the reply arrives during the emit itself.
        QSignalSpy lcStatus(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        // Sender and receiver share a thread, so the connection is direct. PlaybackControl has
        // already run and emitted PlaybackStatus when emit returns, so the count is checked
        // without waiting.
        emit Command(PLAYBACK_NORMAL, QString(), QStringLiteral("pvi"));
        QCOMPARE(lcStatus.size(), 1);
        QCOMPARE(lcStatus.at(0).at(0).value<tePlaybackCmd>(), PLAYBACK_NORMAL);
    }

signals:
    // The const references normalize to "tePlaybackCmd,QString,QString", the spelling the slot's
    // signature uses.
    void Command(tePlaybackCmd aeCmd, const QString& acFilename, const QString& acSuffix);

private:
    // The pointer does not own the bridge; DestroyInstance in cleanup ends the singleton.
    tcCallbackHandler* mpBridge = nullptr;
};

QTEST_MAIN(tcBridgeSignaturesTest)
#include "bridge_signatures_test.moc"
