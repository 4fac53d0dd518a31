// DockSession.h - the start of a capture dock's end-to-end test: the viewer's window opened without
// a warning, the dock found (shown by default), the images the window relays from it handed to the
// test, and the camera connected through the connection dock; and a dark background measured with
// the dock's dark current group.
#pragma once

#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

// Does the above with arHarness, leaving the dock in arDock and passing each (dock, image index)
// the window relays from it to aOnImage, called in apContext's thread. On a failure the test has
// failed when this returns: the caller checks QTest::currentTestFailed().
template <typename tOnImage>
void OpenDockSession(tcViewerHarness& arHarness, const char* acDockName, QObject* apContext,
                     QPointer<PravixWidget>& arDock, tOnImage aOnImage)
{
    tcMainGuiWindow& lrWindow = arHarness.OpenWindow();
    QCOMPARE(arHarness.Warnings(), QStringList());
    arDock = arHarness.FindPlugin(QLatin1String(acDockName));
    QVERIFY2(arDock, "the dock is shown by default");
    QPointer<PravixWidget>* lpDock = &arDock;
    QObject::connect(&lrWindow, &tcMainGuiWindow::ImageReady, apContext,
                     [lpDock, aOnImage](PravixWidget* apSource, int anIndex)
                     {
                         if (apSource == *lpDock) aOnImage(apSource, anIndex);
                     });
    QVERIFY2(arHarness.ConnectThroughDock() >= 0, qPrintable(arHarness.ConnectFailure()));
}

// Makes the camera send the flat value anDarkValue and measures a background of anFrames frames
// with arDock's dark current group, until the dock says "Background Valid" (at most anWaitMs). On a
// failure the test has failed when this returns.
inline void MeasureDarkBackground(tcViewerHarness& arHarness, PravixWidget& arDock, int anFrames, uint32_t anDarkValue,
                                  int anWaitMs)
{
    arHarness.Camera().UpdateState([anDarkValue](tsSimState& arState) { arState.FlatPixelValue = anDarkValue; });
    arDock.findChild<QGroupBox*>(QStringLiteral("DarkCurrentGB"))->setChecked(true);
    arDock.findChild<QSpinBox*>(QStringLiteral("DarkFrames"))->setValue(anFrames);
    arDock.findChild<QAbstractButton*>(QStringLiteral("MeasureDarkCurrent"))->click();
    QLabel* lpValid = arDock.findChild<QLabel*>(QStringLiteral("BackgroundValidLabel"));
    QTRY_COMPARE_WITH_TIMEOUT(lpValid->text(), QStringLiteral("Background Valid"), anWaitMs);
}
