// StatsRig.h - a statistics dock in a fake host with one scripted capture source ("Snapshot
// Control", images "Raw Image", "Noise", "Corrected Area") announced the way the viewer announces
// plugin widgets, and the dock's controls by object name.
#pragma once

#include "FakeHost.h"
#include "ImgStatsWidget.h"
#include "ScriptedImageSource.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

class tcStatsRig
{
public:
    tcStatsRig()
    {
        mpDock = std::make_unique<tcImgStatsWidget>(&mcHost, 0);
        mpSource = std::make_unique<tcScriptedImageSource>(
            QStringLiteral("Snapshot Control"), QStringList{"Raw Image", "Noise", "Corrected Area"});
        QObject::connect(mpSource.get(), &PravixWidget::ImageReady, &mcHost, &tcFakeHost::ImageReady);
        emit mcHost.NewPluginLoaded(mpSource.get());
    }
    ~tcStatsRig()
    {
        mpDock.reset();
        mpSource.reset();
    }

    tcFakeHost& Host() { return mcHost; }
    tcImgStatsWidget& Dock() { return *mpDock; }
    tcScriptedImageSource& Source() { return *mpSource; }
    void DropSource() { mpSource.reset(); }
    void DropDock() { mpDock.reset(); }

    // Chooses the source's image from the dock's menu, as a click on the entry does.
    void Choose(int anIndex)
    {
        for (tcSourceData* lpEntry : mpDock->SourceEntries())
            if (lpEntry->mpSource == mpSource.get() && lpEntry->SourceIndex == anIndex)
            {
                mpDock->onSourceMenuItemClicked(lpEntry);
                return;
            }
        QFAIL("no such menu entry");
    }
    // Checks "Enable", so images are analysed.
    void Enable() { mpDock->Form().mpEnableGroup->setChecked(true); }
    // Clicks "Generate" and waits until the dock has taken over the arrays made on its worker.
    void Generate()
    {
        mpDock->Form().mpGeneratePlotData->click();
        WaitForPlots();
    }
    void WaitForPlots() { QTRY_VERIFY_WITH_TIMEOUT(!mpDock->GeneratingPlots(), kPlotsWaitMs); }

    // Generous: a frame's arrays take well under a second, but the machine may be busy.
    static constexpr int kPlotsWaitMs = 30000;

private:
    tcFakeHost mcHost;
    std::unique_ptr<tcImgStatsWidget> mpDock;
    std::unique_ptr<tcScriptedImageSource> mpSource;
};
