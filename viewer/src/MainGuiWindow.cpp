// MainGuiWindow.cpp - the main window's construction and fixed wiring, its host interface, and the
// slots that plugins and the viewer's own objects call.
#include "MainGuiWindow.h"

#include "ViewerSettingsKeys.h"
#include "AppGlobal.h"
#include "BoundedFile.h"
#include "CallbackHandler.h"
#include "CheckedConnect.h"
#include "LogWidget.h"
#include "MainStatusBar.h"
#include "PlaybackControl.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "ReportForm.h"
#include "WindowPlacement.h"
#include "ViewerResources.h"
#include "ui_MainGuiWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QSignalMapper>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

namespace
{
// The text files shown are the viewer's own settings, a few kilobytes; this is far beyond any of
// them and still a text the report window shows at once.
constexpr qint64 kLargestShownTextFileBytes = 4 * 1024 * 1024;
} // namespace

tcMainGuiWindow::tcMainGuiWindow(QWidget* apParent)
    : QMainWindow(apParent, Qt::WindowFlags()), mpUi(std::make_unique<Ui::tcMainGuiWindowClass>())
{
    RegisterFrameworkMetaTypes();
    RegisterPlaybackCmdMetaType();
    InitViewerResources();

    // The bridge registers the library-wide error callback when it is made.
    mpCallbackHandler = tcCallbackHandler::Instance();
    mpPluginManager = new tcPluginManager(this);
    mpSaveMapper = new QSignalMapper(this);
    mpUi->setupUi(this);

    mpLogWindow = new tcLogWidget(nullptr);
    // Shown again after the operator closed it, or first shown with no place of its own, the log
    // window would go to the window manager's corner, over this window's title and menu bars.
    KeepClearPlace(mpLogWindow, this);
    mpPlaybackControl = new tcPlaybackControl(this, Qt::Tool);
    KeepClearPlace(mpPlaybackControl, this);

    ConnectChecked(mpPlaybackControl, SIGNAL(PlaybackControl(tePlaybackCmd, QString, QString)),
                   mpCallbackHandler, SLOT(PlaybackControl(tePlaybackCmd, QString, QString)));
    ConnectChecked(mpCallbackHandler, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)), mpPlaybackControl,
                   SLOT(PlaybackStatus(tePlaybackCmd, QString)));
    ConnectChecked(mpCallbackHandler, SIGNAL(StatusUpdate(QString)), this, SLOT(onStatusUpdate(QString)));

    mpMdiArea = new QMdiArea(this);
    mpMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mpMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mpMdiArea);

    ConnectChecked(mpMdiArea, SIGNAL(subWindowActivated(QMdiSubWindow*)), this,
                   SLOT(onMdiActivated(QMdiSubWindow*)));
    ConnectChecked(mpCallbackHandler, SIGNAL(ImageCallbackReceived(tcIntCamImage)), this,
                   SIGNAL(ImageCallbackReceived(tcIntCamImage)));
    ConnectChecked(mpCallbackHandler, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), this,
                   SIGNAL(HeartBeatReceived(tsHeartBeatData*)));
    ConnectChecked(mpCallbackHandler, SIGNAL(ImagesDropped(int)), this, SIGNAL(ImagesDropped(int)));
    // The record has no field for the name of the camera it came from; the bridge sends that
    // name beside it, so the log window shows it as the line's source.
    ConnectChecked(mpCallbackHandler, SIGNAL(ErrorMessageReceived(tcLogMsg, QString)), mpLogWindow,
                   SLOT(LogMessage(tcLogMsg, QString)));
    ConnectChecked(mpLogWindow, SIGNAL(ShowTextString(QString, QString, bool)), this,
                   SLOT(onShowTextString(QString, QString, bool)));
    ConnectChecked(mpCallbackHandler, SIGNAL(CameraInfo(TVXCameraHardware)), this,
                   SLOT(CameraInfo(TVXCameraHardware)));
    ConnectChecked(this, SIGNAL(ImageCallbackReceived(tcIntCamImage)), mpPlaybackControl,
                   SLOT(NewImage(tcIntCamImage)));
    ConnectChecked(mpUi->actionExit, SIGNAL(triggered()), this, SLOT(closeWin()));

    mpStatusBar = new tcMainStatusBar(this, mpUi->statusBar);
    ConnectChecked(this, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), mpStatusBar,
                   SLOT(HandleCameraStatusData(tsHeartBeatData*)));
    ConnectChecked(this, SIGNAL(CameraHandleChanged(int)), mpStatusBar, SLOT(HandleCameraHandleChanged(int)));
    ConnectChecked(this, SIGNAL(ImageCallbackReceived(tcIntCamImage)), mpStatusBar, SLOT(HandleImageReceived()));
    ConnectChecked(mpCallbackHandler, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)), mpStatusBar,
                   SLOT(PlaybackStatus(tePlaybackCmd, QString)));
    mpStatusBar->PlaybackStatus(PLAYBACK_NORMAL, QString());

    ConnectChecked(mpSaveMapper, SIGNAL(mappedString(QString)), this, SLOT(SaveFile(QString)));
}

tcMainGuiWindow::~tcMainGuiWindow()
{
    delete mpLogWindow;
}

void tcMainGuiWindow::SetCameraHandle(int anHandle)
{
    // The bridge reads the camera's hardware record and, through CameraInfo, switches the plugin
    // group before the handle is stored: widgets made for the new group read the old handle and
    // learn the new one from CameraHandleChanged.
    mpCallbackHandler->SetHandle(anHandle);
    mnCameraHandle = anHandle;
    const bool lbNoCamera = anHandle == -1;
    for (QAction* lpAction : InjectActions())
        if (lpAction) lpAction->setEnabled(lbNoCamera);
    emit CameraHandleChanged(anHandle);
}

int tcMainGuiWindow::GetCameraHandle() const
{
    return mnCameraHandle;
}

QList<tsPluginRecord*> tcMainGuiWindow::GetPlugins() const
{
    return mpPluginManager->GetPlugins();
}

tsPluginRecord* tcMainGuiWindow::GetPlugin(int anKey) const
{
    return mpPluginManager->GetPlugin(anKey);
}

void tcMainGuiWindow::LogMessage(const QString& acText)
{
    mpLogWindow->LogMessage(acText);
}

QList<tcKnownCamera*> tcMainGuiWindow::GetKnownCameras() const
{
    return mcKnownCameras.List();
}

QToolBar* tcMainGuiWindow::MainToolBar() const
{
    return mpUi->mainToolBar;
}

QList<QAction*> tcMainGuiWindow::InjectActions() const
{
    QList<QAction*> lcActions{mpInjectImageAction, mpBrowseAction};
    for (QAction* lpAction : mcRecentInjectActions)
        lcActions.append(lpAction);
    return lcActions;
}

void tcMainGuiWindow::onStatusUpdate(const QString& acText)
{
    mpStatusBar->SetText(acText);
    const QObject* lpSender = sender();
    LogMessage(lpSender ? QStringLiteral("%1:%2").arg(lpSender->objectName(), acText) : acText);
}

void tcMainGuiWindow::onShowTextString(const QString& acText, const QString& arTitle, bool abShowSend)
{
    auto* lpReport = new tcReportForm(nullptr);
    lpReport->SetTitle(arTitle);
    lpReport->SetText(acText);
    lpReport->setAttribute(Qt::WA_DeleteOnClose);
    lpReport->ShowSendButton(abShowSend);
    lpReport->show();
    lpReport->raise();
    ConnectChecked(this, SIGNAL(GoingAway()), lpReport, SLOT(close()));
}

void tcMainGuiWindow::onShowDocument(QTextDocument* apDoc, bool abShowSend)
{
    auto* lpReport = new tcReportForm(nullptr);
    lpReport->SetDocument(apDoc);
    lpReport->setAttribute(Qt::WA_DeleteOnClose);
    lpReport->ShowSendButton(abShowSend);
    lpReport->show();
    lpReport->raise();
    ConnectChecked(this, SIGNAL(GoingAway()), lpReport, SLOT(close()));
}

void tcMainGuiWindow::onShowTextFile(const QString& acPath, bool abShowSend)
{
    // One bounded read: a FIFO, a device or an endless file in the settings file's place is refused
    // at once. No window opens; the reason goes to the status bar and the log.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestShownTextFileBytes);
    if (!lsRead.Ok())
    {
        onStatusUpdate(lsRead.Reason);
        return;
    }
    // Text mode, as the file was written: line ends read as "\n".
    QByteArray lcText = lsRead.Bytes;
    lcText.replace("\r\n", "\n");
    onShowTextString(QString::fromLocal8Bit(lcText), acPath, abShowSend);
}

void tcMainGuiWindow::closeWin()
{
    close();
}

void tcMainGuiWindow::CameraInfo(const TVXCameraHardware& arHardware)
{
    const tcKnownCamera lcCamera(arHardware);
    const QString lcModel = lcCamera.model;
    // A type already known keeps what was recorded first.
    mcKnownCameras.Add(lcCamera);
    tcAppGlobal::Instance().GetSettings()->setValue(kLastConnectedModelKey, lcModel);
    updatePluginMenu(lcModel);
    // The group's docks are laid out once control is back in the event loop. The window makes room
    // for the first camera's docks; a later camera change keeps it where and as large as the
    // operator left it (growing toward each group's docks walked it across the screen), and the
    // new group's docks share the room there is.
    if (mbFittedToCamera)
        QTimer::singleShot(0, this, &tcMainGuiWindow::ShareDockColumns);
    else
        QTimer::singleShot(0, this, &tcMainGuiWindow::FitDocksOnScreen);
    mbFittedToCamera = true;
    emit CameraConnected(arHardware);
}

void tcMainGuiWindow::ShowKnownCameras()
{
    onShowTextString(tcKnownCameras::ReportText(GetKnownCameras()), tcKnownCameras::ReportTitle());
}

void tcMainGuiWindow::ShowLog()
{
    // Closed with its title bar's x button, the log window lost its window-system window. Its
    // place is handed to the new one explicitly: a window shown without a place of its own is put
    // in the screen's corner by the window manager, over this window's title and menu bars. A
    // place that is not clear is then replaced by the place keeper as it is shown.
    if (!mpLogWindow->isVisible())
    {
        mpLogWindow->winId();
        if (QWindow* lpNative = mpLogWindow->windowHandle()) lpNative->setPosition(mpLogWindow->geometry().topLeft());
    }
    mpLogWindow->show();
    mpLogWindow->raise();
}

