// FakeHost.cpp - the fake main window: host interface, plugin loading and widget creation as the
// viewer does them, and records of the slots plugin widgets call.
#include "FakeHost.h"

#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QCloseEvent>
#include <QFile>
#include <QPluginLoader>

tcFakeHost::tcFakeHost(QWidget* apParent) : QMainWindow(apParent)
{
    // Done in the constructor, so the types are registered before any LoadPlugin or
    // CreatePluginWidget call on this host.
    RegisterFrameworkMetaTypes();
}

tcFakeHost::~tcFakeHost()
{
    // The widgets are this window's children; delete them while the records they leave still exist.
    for (auto& lpRecord : mPlugins)
    {
        // Iterates over a copy because each deletion emits destroyed, and ForgetWidget then
        // removes that widget from Widgets.
        const QList<QWidget*> lcWidgets = lpRecord->Widgets;
        qDeleteAll(lcWidgets);
    }
}

void tcFakeHost::SetCameraHandle(int anHandle)
{
    // Every handle is recorded in order, repeats included. The signal comes after storing it, so a
    // slot calling GetCameraHandle sees the new value.
    mHandlesSet.append(anHandle);
    mCameraHandle = anHandle;
    emit CameraHandleChanged(anHandle);
}

int tcFakeHost::GetCameraHandle() const
{
    return mCameraHandle;
}

QList<tsPluginRecord*> tcFakeHost::GetPlugins() const
{
    QList<tsPluginRecord*> lcRecords;
    for (const auto& lpRecord : mPlugins)
        lcRecords.append(lpRecord.get());
    return lcRecords;
}

tsPluginRecord* tcFakeHost::GetPlugin(int anKey) const
{
    // A key is an index into mPlugins; negative or too-large keys give null.
    if (anKey < 0 || anKey >= static_cast<int>(mPlugins.size())) return nullptr;
    return mPlugins[static_cast<size_t>(anKey)].get();
}

void tcFakeHost::LogMessage(const QString& acText)
{
    mLogLines.append(acText);
}

QList<tcKnownCamera*> tcFakeHost::GetKnownCameras() const
{
    QList<tcKnownCamera*> lcCameras;
    for (const auto& lcEntry : mKnownCameras)
        lcCameras.append(lcEntry.second.get());
    return lcCameras;
}

int tcFakeHost::LoadPlugin(const QString& acPath, QString* apError)
{
    // The library stays loaded for the life of the process, as in the viewer.
    QPluginLoader lcLoader(acPath);
    // A failed load and an object without the interface both end in the -1 path with the loader's
    // error text.
    QObject* lpRoot = lcLoader.instance();
    RodEvePluginIface* lpInterface = qobject_cast<RodEvePluginIface*>(lpRoot);
    if (!lpInterface)
    {
        if (apError) *apError = lcLoader.errorString();
        return -1;
    }
    return AddPlugin(lpInterface, acPath);
}

int tcFakeHost::AddPlugin(RodEvePluginIface* apInterface, const QString& acPath)
{
    auto lpRecord = std::make_unique<tsPluginRecord>();
    lpRecord->Path = acPath;
    lpRecord->Status = QString::fromLatin1(kPluginLoadedStatus);
    lpRecord->Interface = apInterface;
    mPlugins.push_back(std::move(lpRecord));
    // Records are never removed, so a returned key stays valid for the host's life.
    return static_cast<int>(mPlugins.size()) - 1;
}

PravixWidget* tcFakeHost::CreatePluginWidget(int anKey)
{
    tsPluginRecord* lpRecord = GetPlugin(anKey);
    if (!lpRecord || !lpRecord->Interface) return nullptr;
    if (!lpRecord->Interface->AllowsMultipleInstances() && !lpRecord->Widgets.isEmpty()) return nullptr;
    // The instance number is the current widget count, so the first widget gets 0 and the second
    // gets 1.
    QWidget* lpCreated = lpRecord->Interface->CreateWidget(this, QString(), anKey, lpRecord->Widgets.size());
    PravixWidget* lpWidget = qobject_cast<PravixWidget*>(lpCreated);
    if (!lpWidget)
    {
        // An object that is not a PravixWidget is deleted so it does not linger as this window's
        // child.
        delete lpCreated;
        return nullptr;
    }
    lpRecord->Widgets.append(lpWidget);
    connect(lpWidget, &QObject::destroyed, this, &tcFakeHost::ForgetWidget);
    emit NewPluginLoaded(lpWidget);
    return lpWidget;
}

void tcFakeHost::AddKnownCamera(const tcKnownCamera& acCamera)
{
    // Keyed by model: adding the same model again destroys the stored copy and keeps the new one.
    mKnownCameras[acCamera.model] = std::make_unique<tcKnownCamera>(acCamera);
}

// Leaves the camera handle, plugins and known cameras as they are.
void tcFakeHost::ClearRecords()
{
    mHandlesSet.clear();
    mStatusTexts.clear();
    mLogLines.clear();
    mReports.clear();
    mSaveableUpdates.clear();
}

void tcFakeHost::onStatusUpdate(const QString& acText)
{
    mStatusTexts.append(acText);
    const QObject* lpSender = sender();
    // sender() is null when the slot is called directly, so then the text is logged without a
    // prefix.
    mLogLines.append(lpSender ? QStringLiteral("%1:%2").arg(lpSender->objectName(), acText) : acText);
}

void tcFakeHost::onShowTextString(const QString& acText, const QString& arTitle, bool abShowSend)
{
    mReports.append(tsReport{acText, arTitle, abShowSend, nullptr});
}

void tcFakeHost::onShowDocument(QTextDocument* apDoc, bool abShowSend)
{
    mReports.append(tsReport{QString(), QString(), abShowSend, apDoc});
}

void tcFakeHost::onShowTextFile(const QString& acPath, bool abShowSend)
{
    QFile lcFile(acPath);
    // An unreadable file adds no report at all.
    if (!lcFile.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    onShowTextString(QString::fromLocal8Bit(lcFile.readAll()), acPath, abShowSend);
}

void tcFakeHost::onSaveableUpdate(PravixWidget* apWidget)
{
    mSaveableUpdates.append(apWidget);
}

void tcFakeHost::closeWin()
{
    close();
}

void tcFakeHost::closeEvent(QCloseEvent* apEvent)
{
    // Emitted before accept, so listeners run while the window still exists.
    emit GoingAway();
    apEvent->accept();
}

void tcFakeHost::ForgetWidget(QObject* apWidget)
{
    // The widget is already reduced to its QObject part here, so compare as QObjects.
    for (auto& lpRecord : mPlugins)
    {
        QList<QWidget*>& lrWidgets = lpRecord->Widgets;
        // Walks backwards so removeAt does not skip the next entry, removing every copy of the
        // widget.
        for (int lnIndex = lrWidgets.size() - 1; lnIndex >= 0; --lnIndex)
            if (static_cast<QObject*>(lrWidgets.at(lnIndex)) == apWidget) lrWidgets.removeAt(lnIndex);
    }
}
