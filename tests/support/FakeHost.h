// FakeHost.h - a stand-in for the viewer's main window in GUI tests: a QMainWindow that implements
// MainAppIface and has the main window's signals and slots under their exact signatures, so plugin
// widgets connect to it by signature strings as they do to the viewer. It loads plugins and creates
// their widgets the way the viewer's plugin host does, and records everything it receives.
#pragma once

#include "IntCamImage.h"
#include "KnownCamera.h"
#include "MainAppIface.h"
#include "MetaTypes.h"
#include "PlotId.h"
#include "PluginRecord.h"
#include "vxtypes.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class PravixWidget;
class QTextDocument;
class RodEvePluginIface;

class tcFakeHost : public QMainWindow, public MainAppIface
{
    Q_OBJECT
    Q_INTERFACES(MainAppIface)

public:
    // One report window the host was asked to open.
    struct tsReport
    {
        QString Text;
        QString Title;
        bool ShowSend = false;
        QTextDocument* Document = nullptr;
    };

    explicit tcFakeHost(QWidget* apParent = nullptr);
    ~tcFakeHost() override;

    // MainAppIface
    void SetCameraHandle(int anHandle) override;
    int GetCameraHandle() const override;
    QList<tsPluginRecord*> GetPlugins() const override;
    tsPluginRecord* GetPlugin(int anKey) const override;
    void LogMessage(const QString& acText) override;
    QList<tcKnownCamera*> GetKnownCameras() const override;

    // Loads the library and casts its root object by the plugin identifier, as the viewer does.
    // The key of the new record, or -1 with the loader's error text in apError.
    int LoadPlugin(const QString& acPath, QString* apError = nullptr);
    // Stores a record for a plugin object the test made itself (not owned).
    int AddPlugin(RodEvePluginIface* apInterface, const QString& acPath = QString());
    // Creates a widget of the plugin as the viewer does: CreateWidget with this window, an empty
    // name, the key and the plugin's widget count; the widget joins the record's Widgets (and leaves
    // it when destroyed) and NewPluginLoaded is emitted. Null when the plugin refuses or the key is
    // unknown, or when a single-instance plugin already has its widget.
    PravixWidget* CreatePluginWidget(int anKey);
    // Adds a known camera type, replacing one of the same model.
    void AddKnownCamera(const tcKnownCamera& acCamera);

    // What the host received.
    QList<int> HandlesSet() const { return mHandlesSet; }
    QStringList StatusTexts() const { return mStatusTexts; }
    QStringList LogLines() const { return mLogLines; }
    QList<tsReport> Reports() const { return mReports; }
    QList<PravixWidget*> SaveableUpdates() const { return mSaveableUpdates; }
    void ClearRecords();

signals:
    void CameraHandleChanged(int newhandle);
    void CameraConnected(TVXCameraHardware);
    void ImageReady(PravixWidget*, int);
    void PlotReady(PravixWidget* widget, int key);
    void PlotMetaData(PravixWidget*, tmStringMap);
    void ImagesDropped(int anCount);
    void ImageCallbackReceived(tcIntCamImage acImage);
    void HeartBeatReceived(tsHeartBeatData* data);
    void ErrorMessageReceived(tcLogMsg);
    void NewPluginLoaded(PravixWidget*);
    void splashMessage(QString, int alignment = Qt::AlignRight, QColor color = Qt::black);
    void GoingAway();

public slots:
    // Status-bar text; logged as "<sender's object name>:<text>", or the text alone without sender.
    void onStatusUpdate(const QString& acText);
    void onShowTextString(const QString& acText, const QString& arTitle, bool abShowSend = false);
    void onShowDocument(QTextDocument* apDoc, bool abShowSend = false);
    // Reads the file as text and shows it titled with the path; nothing when it cannot be read.
    void onShowTextFile(const QString& acPath, bool abShowSend = false);
    void onSaveableUpdate(PravixWidget* apWidget);
    void closeWin();

protected:
    void closeEvent(QCloseEvent* apEvent) override;

private:
    void ForgetWidget(QObject* apWidget);

    int mCameraHandle = -1;
    std::vector<std::unique_ptr<tsPluginRecord>> mPlugins; // index = key
    std::map<QString, std::unique_ptr<tcKnownCamera>> mKnownCameras;
    QList<int> mHandlesSet;
    QStringList mStatusTexts;
    QStringList mLogLines;
    QList<tsReport> mReports;
    QList<PravixWidget*> mSaveableUpdates;
};
