// WindowRig.h - an image window in a fake host, with scripted image sources announced the way the
// viewer announces plugin widgets, and a way to find the window's controls by object name.
#pragma once

#include "FakeHost.h"
#include "ScriptedImageSource.h"
#include "SnapshotWidget.h"

#include <QSettings>
#include <QtTest>

#include <memory>

class tcWindowRig
{
public:
    tcWindowRig() : mpWindow(std::make_unique<tcSnapshotWidget>(&mcHost, 0, 0)) {}
    ~tcWindowRig()
    {
        mpWindow.reset();
        mcSources.clear();
    }

    tcFakeHost& Host() { return mcHost; }
    tcSnapshotWidget& Window() { return *mpWindow; }

    // A source announced to the window as the host announces a new plugin widget.
    tcScriptedImageSource& AddSource(const QString& acName, const QStringList& acImageNames = QStringList())
    {
        mcSources.push_back(std::make_unique<tcScriptedImageSource>(acName, acImageNames));
        // The viewer relays every plugin widget's ImageReady through its main window.
        QObject::connect(mcSources.back().get(), &PravixWidget::ImageReady, &mcHost, &tcFakeHost::ImageReady);
        emit mcHost.NewPluginLoaded(mcSources.back().get());
        return *mcSources.back();
    }
    void RemoveSource(tcScriptedImageSource& arSource)
    {
        for (auto it = mcSources.begin(); it != mcSources.end(); ++it)
            if (it->get() == &arSource)
            {
                mcSources.erase(it);
                return;
            }
    }

    // Chooses the source's image from the window's menu, as a click on the menu entry does.
    void Choose(tcScriptedImageSource& arSource, int anIndex)
    {
        for (tcSourceData* lpEntry : mpWindow->SourceEntries())
            if (lpEntry->mpSource == &arSource && lpEntry->SourceIndex == anIndex)
            {
                mpWindow->onSourceMenuItemClicked(lpEntry);
                return;
            }
        QFAIL("no such menu entry");
    }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpWindow->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no control %s", acName);
        return lpWidget;
    }

private:
    tcFakeHost mcHost;
    std::vector<std::unique_ptr<tcScriptedImageSource>> mcSources;
    std::unique_ptr<tcSnapshotWidget> mpWindow;
};
