// TestPluginWidget.cpp - the test plugin's widget: host connections by signature strings, as the
// plugins write them (constant-reference parameters, which Qt normalises), and a record of calls.
#include "TestPluginWidget.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "MainAppIface.h"
#include "PluginRecord.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QString>
#include <QVBoxLayout>

namespace
{
// A null object is written as "(none)", so an event with no source still reads cleanly, for
// example "imageready:(none):0".
QString NameOf(const QObject* apObject)
{
    return apObject ? apObject->objectName() : QStringLiteral("(none)");
}

// What the prompts start from, so tests can see that they travel to the prompt.
const char* const kPromptTitle = "Test Plugin";
const char* const kPromptText = "Raised inside the plugin";
const char* const kPromptFilter = "Test files (*.tst)";
const char* const kPromptInitialText = "initial";
// The initial value 5 lies inside the range 0..100, so an int prompt accepted unchanged answers
// "accepted:5".
constexpr int kPromptInitialInt = 5;
constexpr int kPromptMinInt = 0;
constexpr int kPromptMaxInt = 100;
const QColor kPromptInitialColour(Qt::red);
const char* const kPromptDialogName = "Test Plugin Dialog";
const char* const kPromptDialogEdit = "Test Plugin Edit";

// An accepted prompt gives "accepted:" plus its value, for example "accepted:initial". A cancelled
// one gives "cancelled" whatever the value became.
QString Accepted(bool abAccepted, const QString& acValue)
{
    return abAccepted ? QStringLiteral("accepted:") + acValue : QStringLiteral("cancelled");
}
} // namespace

tcTestPluginWidget::tcTestPluginWidget(QWidget* apParent, int anKey, int anInstance)
    : PravixWidget(apParent), mKey(anKey)
{
    setObjectName(QStringLiteral("Test Widget %1").arg(anInstance));
    // The host is found only by casting the parent. If the parent is not a MainAppIface, the
    // constructor returns early, so nothing is connected, nothing is caught up and connectionCount
    // stays 0.
    mpHost = dynamic_cast<MainAppIface*>(apParent);
    if (!mpHost) return;

    // Each Connect call is counted, even when it fails, so connectionCount shows the attempts and
    // failedConnections lists the misses.
    Connect(this, SIGNAL(StatusUpdate(const QString&)), apParent, SLOT(onStatusUpdate(const QString&)));
    // This connects a signal to a signal, so the host re-emits this widget's ImageReady. Because
    // the host's ImageReady is also connected back to onImageReady further down, this widget
    // records its own emissions too.
    Connect(this, SIGNAL(ImageReady(PravixWidget*, int)), apParent, SIGNAL(ImageReady(PravixWidget*, int)));
    Connect(this, SIGNAL(PlotReady(PravixWidget*, int)), apParent, SIGNAL(PlotReady(PravixWidget*, int)));
    Connect(this, SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)), apParent,
            SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)));
    Connect(this, SIGNAL(SaveableUpdate(PravixWidget*)), apParent, SLOT(onSaveableUpdate(PravixWidget*)));
    Connect(this, SIGNAL(ShowReport(const QString&, const QString&)), apParent,
            SLOT(onShowTextString(const QString&, const QString&)));
    // From here on, the connections run from the host to this widget's slots.
    Connect(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(HandleCameraHandle(int)));
    Connect(apParent, SIGNAL(ImageCallbackReceived(const tcIntCamImage&)), this,
            SLOT(HandleImage(const tcIntCamImage&)));
    Connect(apParent, SIGNAL(HeartBeatReceived(tsHeartBeatData*)), this,
            SLOT(handleCameraStatusData(tsHeartBeatData*)));
    Connect(apParent, SIGNAL(CameraConnected(const TVXCameraHardware&)), this,
            SLOT(CameraConnected(const TVXCameraHardware&)));
    Connect(apParent, SIGNAL(NewPluginLoaded(PravixWidget*)), this, SLOT(onNewPlugin(PravixWidget*)));
    Connect(apParent, SIGNAL(ImageReady(PravixWidget*, int)), this, SLOT(onImageReady(PravixWidget*, int)));
    Connect(apParent, SIGNAL(PlotReady(PravixWidget*, int)), this, SLOT(onPlotReady(PravixWidget*, int)));
    Connect(apParent, SIGNAL(PlotMetaData(PravixWidget*, const tmStringMap&)), this,
            SLOT(onPlotMetaData(PravixWidget*, const tmStringMap&)));

    // Catch up on what happened before this widget existed.
    for (tsPluginRecord* lpRecord : mpHost->GetPlugins())
        for (QWidget* lpWidget : lpRecord->Widgets)
            if (auto* lpOther = qobject_cast<PravixWidget*>(lpWidget)) onNewPlugin(lpOther);
    // A negative handle means no camera is open, so only a handle of zero or more is replayed as a
    // "handle:" event.
    const int lnHandle = mpHost->GetCameraHandle();
    if (lnHandle >= 0) HandleCameraHandle(lnHandle);
}

void tcTestPluginWidget::onNewPlugin(PravixWidget* apWidget)
{
    // A widget is never recorded or watched as its own peer, whether it reaches this slot through
    // the catch-up loop or through NewPluginLoaded.
    if (apWidget == this) return;
    mEvents.append(QStringLiteral("newplugin:%1").arg(NameOf(apWidget)));
    // Watch it as a viewer watches its source.
    if (!ConnectChecked(apWidget, SIGNAL(destroyed()), this, SLOT(onPluginDestroyed())))
        mFailedConnections.append(QStringLiteral("destroyed() -> onPluginDestroyed()"));
}

void tcTestPluginWidget::onPluginDestroyed()
{
    // sender() is the watched widget whose destroyed() signal fired; with no sender the event
    // reads "destroyed:(none)".
    mEvents.append(QStringLiteral("destroyed:%1").arg(NameOf(sender())));
}

void tcTestPluginWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    mEvents.append(QStringLiteral("imageready:%1:%2").arg(NameOf(apSource)).arg(anIndex));
}

void tcTestPluginWidget::onPlotReady(PravixWidget* apSource, int anPlotId)
{
    mEvents.append(QStringLiteral("plotready:%1:%2").arg(NameOf(apSource)).arg(anPlotId));
}

void tcTestPluginWidget::onPlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta)
{
    mEvents.append(QStringLiteral("plotmeta:%1:%2").arg(NameOf(apSource), arMeta.value(kPlotTitleKey)));
}

void tcTestPluginWidget::HandleCameraHandle(int anHandle)
{
    mEvents.append(QStringLiteral("handle:%1").arg(anHandle));
}

void tcTestPluginWidget::HandleImage(const tcIntCamImage& acImage)
{
    mEvents.append(QStringLiteral("image:%1").arg(acImage.Description()));
}

// A null record is logged as "heartbeat:0".
void tcTestPluginWidget::handleCameraStatusData(tsHeartBeatData* apData)
{
    // The record is the emitter's and lives only during the call: take what is needed now.
    mEvents.append(QStringLiteral("heartbeat:%1").arg(apData ? apData->CCDTemp : 0));
}

void tcTestPluginWidget::CameraConnected(const TVXCameraHardware& arHardware)
{
    mEvents.append(QStringLiteral("connected:%1").arg(arHardware.SerialNumber));
}

void tcTestPluginWidget::Connect(const QObject* apSender, const char* acSignal, const QObject* apReceiver,
                                 const char* acMethod)
{
    ++mConnectionCount;
    // The SIGNAL and SLOT macros put a code character before the signature, and "+ 1" skips it. So
    // a failure is recorded as, for example, "StatusUpdate(const QString&) -> onStatusUpdate(const
    // QString&)".
    if (!ConnectChecked(apSender, acSignal, apReceiver, acMethod))
        mFailedConnections.append(
            QStringLiteral("%1 -> %2")
                .arg(QString::fromLatin1(acSignal + 1), QString::fromLatin1(acMethod + 1)));
}

QString tcTestPluginWidget::RaisePrompt(const QString& acKind)
{
    // Every kind goes through the one prompt object returned by Current(), so whatever answers
    // prompts there answers the plugin's prompts as well.
    tcDialogPrompt& lrPrompt = tcDialogPrompt::Current();
    const QString lcTitle = QString::fromLatin1(kPromptTitle);
    const QString lcText = QString::fromLatin1(kPromptText);
    const QString lcFilter = QString::fromLatin1(kPromptFilter);
    if (acKind == QLatin1String("warning"))
    {
        lrPrompt.Warning(this, lcTitle, lcText);
        return QStringLiteral("shown");
    }
    if (acKind == QLatin1String("information"))
    {
        lrPrompt.Information(this, lcTitle, lcText);
        return QStringLiteral("shown");
    }
    if (acKind == QLatin1String("question"))
        return lrPrompt.Question(this, lcTitle, lcText) ? QStringLiteral("yes") : QStringLiteral("no");
    if (acKind == QLatin1String("text"))
    {
        // The value is passed in and out: it starts as "initial", the prompt may change it, and
        // Accepted reports it only when the prompt was accepted.
        QString lcValue = QString::fromLatin1(kPromptInitialText);
        const bool lbAccepted = lrPrompt.GetText(this, lcTitle, lcText, lcValue);
        return Accepted(lbAccepted, lcValue);
    }
    if (acKind == QLatin1String("int"))
    {
        int lnValue = kPromptInitialInt;
        const bool lbAccepted = lrPrompt.GetInt(this, lcTitle, lcText, lnValue, kPromptMinInt, kPromptMaxInt);
        return Accepted(lbAccepted, QString::number(lnValue));
    }
    if (acKind == QLatin1String("openfile")) return lrPrompt.OpenFileName(this, lcTitle, lcText, lcFilter);
    if (acKind == QLatin1String("savefile")) return lrPrompt.SaveFileName(this, lcTitle, lcText, lcFilter);
    if (acKind == QLatin1String("colour"))
    {
        const QColor lcColour = lrPrompt.Colour(this, kPromptInitialColour, lcTitle);
        // When the returned colour is not valid, the answer is "invalid"; otherwise it is the
        // colour's name, such as "#ff0000" for the initial red.
        return lcColour.isValid() ? lcColour.name() : QStringLiteral("invalid");
    }
    if (acKind == QLatin1String("modal"))
    {
        // A dialog of the plugin's own, with a field the answer may fill.
        QDialog lcDialog(this);
        // The dialog lives on the stack. The line edit and the layout are parented to it and are
        // destroyed with it, which is why the edit's text is read before returning.
        lcDialog.setObjectName(QString::fromLatin1(kPromptDialogName));
        lcDialog.setWindowTitle(lcTitle);
        auto* lpEdit = new QLineEdit(&lcDialog);
        lpEdit->setObjectName(QString::fromLatin1(kPromptDialogEdit));
        (new QVBoxLayout(&lcDialog))->addWidget(lpEdit);
        // The answer joins RunModal's result code with whatever text ended up in the line edit,
        // for example "result:1:abc".
        const int lnResult = lrPrompt.RunModal(lcDialog);
        return QStringLiteral("result:%1:%2").arg(lnResult).arg(lpEdit->text());
    }
    if (acKind == QLatin1String("print"))
    {
        QPrinter lcPrinter;
        // The document name carries the prompt title into the print prompt.
        lcPrinter.setDocName(lcTitle);
        const bool lbPrinted = lrPrompt.AcceptPrint(lcPrinter, this);
        return lbPrinted ? QStringLiteral("printed") : QStringLiteral("cancelled");
    }
    // Any kind not matched by the checks above gets this fixed answer.
    return QStringLiteral("unknown kind");
}
