// Which source a display follows when the capture dock it followed goes with its camera: the newest
// other image source, or (with none left) the next one announced; sources of another kind neither
// succeed nor start a wait, and the operator's own choice ends one.
#include "ScriptedImageSource.h"
#include "SourceSuccession.h"

#include <QtTest>

#include <memory>

class tcSourceSuccessionTest : public QObject
{
    Q_OBJECT

private slots:
    void NewestOtherImageSourceSucceeds()
    {
        tcScriptedImageSource lcOld(QStringLiteral("Old"));
        tcScriptedImageSource lcHeartbeats(QStringLiteral("Camera Connection"));
        lcHeartbeats.SetHasImageSources(false);
        tcScriptedImageSource lcNew(QStringLiteral("New"));
        tcSourceSuccession lcSuccession;
        for (PravixWidget* lpWidget :
             {static_cast<PravixWidget*>(&lcOld), static_cast<PravixWidget*>(&lcNew),
              static_cast<PravixWidget*>(&lcHeartbeats), static_cast<PravixWidget*>(nullptr)})
            QVERIFY(!lcSuccession.Announce(lpWidget));

        // The connection dock was announced last, but only an image source succeeds one.
        QCOMPARE(lcSuccession.Lose(&lcOld), static_cast<PravixWidget*>(&lcNew));
        QCOMPARE(lcSuccession.Lose(&lcNew), static_cast<PravixWidget*>(&lcOld));
        QVERIFY(!lcSuccession.Awaiting());
        // A source of another kind going is no camera change.
        QCOMPARE(lcSuccession.Lose(&lcHeartbeats), nullptr);
        QVERIFY(!lcSuccession.Awaiting());
        QVERIFY(lcSuccession.IsImageSource(&lcOld));
        QVERIFY(!lcSuccession.IsImageSource(&lcHeartbeats));
    }

    // The last image source is destroyed (looked at from its destroyed() signal, as the displays
    // do): none succeeds it until an image source is announced, and then only the first.
    void LastImageSourceGoneAwaitsTheNext()
    {
        tcSourceSuccession lcSuccession;
        auto lpGone = std::make_unique<tcScriptedImageSource>(QStringLiteral("Gone"));
        lcSuccession.Announce(lpGone.get());
        PravixWidget* lpSuccessor = lpGone.get(); // anything but null
        QObject::connect(lpGone.get(), &QObject::destroyed,
                         [&](QObject* apGone) { lpSuccessor = lcSuccession.Lose(apGone); });
        lpGone.reset();
        QCOMPARE(lpSuccessor, nullptr);
        QVERIFY(lcSuccession.Awaiting());

        tcScriptedImageSource lcHeartbeats(QStringLiteral("Camera Connection"));
        lcHeartbeats.SetHasImageSources(false);
        QVERIFY(!lcSuccession.Announce(&lcHeartbeats));
        QVERIFY(lcSuccession.Awaiting());
        tcScriptedImageSource lcNext(QStringLiteral("Next"));
        QVERIFY(lcSuccession.Announce(&lcNext));
        QVERIFY(!lcSuccession.Awaiting());
        tcScriptedImageSource lcLater(QStringLiteral("Later"));
        QVERIFY(!lcSuccession.Announce(&lcLater));
    }

    void OperatorsChoiceEndsTheWait()
    {
        tcSourceSuccession lcSuccession;
        tcScriptedImageSource lcOnly(QStringLiteral("Only"));
        lcSuccession.Announce(&lcOnly);
        QCOMPARE(lcSuccession.Lose(&lcOnly), nullptr);
        QVERIFY(lcSuccession.Awaiting());
        lcSuccession.Settle();
        tcScriptedImageSource lcNext(QStringLiteral("Next"));
        QVERIFY(!lcSuccession.Announce(&lcNext));
    }
};

QTEST_MAIN(tcSourceSuccessionTest)

#include "source_succession_test.moc"
