// TestPluginWidget.h - the test plugin's widget. Its constructor does what every plugin widget
// does: names itself, finds the host by casting its parent, connects to the main window by
// signature strings (every connection a widget may make), catches up on the widgets that already
// exist and on an open camera. It records what reaches it, for tests to read through properties:
//   "events"            QStringList, one entry per call received, e.g. "handle:3"
//   "failedConnections" QStringList, the connections that did not succeed
//   "connectionCount"   int, the connections made to and from the host
// On request it raises any prompt of the framework's dialog seam from inside the plugin module
// (RaisePrompt), so tests can show that host and plugin share one installed prompt.
#pragma once

#include "IntCamImage.h"
#include "PlotId.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <QStringList>

class MainAppIface;

class tcTestPluginWidget : public PravixWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList events READ Events)
    Q_PROPERTY(QStringList failedConnections READ FailedConnections)
    Q_PROPERTY(int connectionCount READ ConnectionCount)

public:
    tcTestPluginWidget(QWidget* apParent, int anKey, int anInstance);

    QStringList Events() const { return mEvents; }
    QStringList FailedConnections() const { return mFailedConnections; }
    int ConnectionCount() const { return mConnectionCount; }

    void onNewPlugin(PravixWidget* apWidget) override;
    void onPluginDestroyed() override;
    void onImageReady(PravixWidget* apSource, int anIndex) override;
    void onPlotReady(PravixWidget* apSource, int anPlotId) override;
    void onPlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta) override;

    // Raises one prompt of the dialog seam, parented to this widget, and returns its answer as
    // text. acKind: "warning", "information", "question", "text", "int", "openfile", "savefile",
    // "colour", "modal" or "print". Answers: "shown" (warning, information), "yes"/"no",
    // "accepted:<text or value>"/"cancelled", the file path (empty when cancelled), the colour's
    // name or "invalid", "result:<code>:<dialog's line edit text>", "printed"/"cancelled";
    // "unknown kind" for any other kind.
    Q_INVOKABLE QString RaisePrompt(const QString& acKind);

signals:
    void StatusUpdate(const QString& acText);
    void PlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta);

public slots:
    void HandleCameraHandle(int anHandle);
    void HandleImage(const tcIntCamImage& acImage);
    void handleCameraStatusData(tsHeartBeatData* apData);
    void CameraConnected(const TVXCameraHardware& arHardware);

private:
    // ConnectChecked, counted, and recorded when it fails.
    void Connect(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                 const char* acMethod);

    MainAppIface* mpHost = nullptr;
    int mKey = -1;
    QStringList mEvents;
    QStringList mFailedConnections;
    int mConnectionCount = 0;
};
