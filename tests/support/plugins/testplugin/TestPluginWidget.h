// TestPluginWidget.h - the test plugin's widget. Its constructor does what every plugin widget
// does: names itself, finds the host by casting its parent, connects to the main window by
// signature strings (every connection a widget may make), catches up on the widgets that already
// exist and on an open camera. It records what reaches it, for tests to read through properties:
//   "events"            QStringList, one entry per call received, e.g. "handle:3"
//   "failedConnections" QStringList, the connections that did not succeed
//   "connectionCount"   int, the connections made to and from the host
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

signals:
    void StatusUpdate(const QString& acText);
    void PlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta);

public slots:
    void HandleCameraHandle(int anHandle);
    void HandleImage(const tcIntCamImage& acImage);
    void handleCameraStatusData(tsHeartBeatData* apData);
    void CameraConnected(const TVXCameraHardware& arHardware);

private:
    void Connect(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                 const char* acMethod);

    MainAppIface* mpHost = nullptr;
    int mKey = -1;
    QStringList mEvents;
    QStringList mFailedConnections;
    int mConnectionCount = 0;
};
