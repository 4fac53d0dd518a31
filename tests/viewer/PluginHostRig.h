// PluginHostRig.h - the plugin host with plugin objects made in the test: stub plugins of every
// kind (docks shown or not by default, MDI windows single and multi-instance) whose widgets keep a
// number in their settings group, and a fake main window with the "&Plugins" menu, its "&New"
// submenu, a toolbar and the application settings in a file of the test's folder.
#pragma once

#include "FakeHost.h"
#include "PluginHost.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"
#include "ScriptedPrompt.h"

#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace plugin_host_rig
{
inline constexpr char kValueKey[] = "value";
inline constexpr int kIconSide = 16;

// A plugin widget that keeps one number in its settings group and counts the calls it gets.
class tcStubWidget : public PravixWidget
{
    Q_OBJECT

public:
    tcStubWidget(QWidget* apParent, const QString& acName) : PravixWidget(apParent)
    {
        setObjectName(acName);
        setWindowTitle(acName);
    }

    void SaveSettings(QSettings& arSettings) override
    {
        arSettings.setValue(kValueKey, mnValue);
        ++mnSaves;
    }
    void LoadSettings(QSettings& arSettings) override
    {
        mnValue = arSettings.value(kValueKey, 0).toInt();
        ++mnLoads;
    }

    int mnValue = 0;
    int mnSaves = 0;
    int mnLoads = 0;
    std::function<void()> mfOnPoke;

public slots:
    // Runs the test's action from inside one of the widget's own slots, then uses the widget.
    void Poke()
    {
        if (mfOnPoke) mfOnPoke();
        mnValue += 1;
    }
};

struct tsStubSpec
{
    const char* Name;
    bool Mdi;
    bool Multi;
    bool Shown;
    bool Unnamed = false; // its widgets have no object name (as the image window)
    // The object name of its single widget when not the plugin's name: plugins of different
    // groups may share one, as the calibration docks do.
    const char* ObjectName = nullptr;
};

// A plugin object with the flags of its spec and one widget type "<name> Widget". Single-instance
// widgets are named after the plugin, multi-instance ones after the plugin and their number.
class tcStubPlugin : public RodEvePluginIface
{
public:
    explicit tcStubPlugin(const tsStubSpec& asSpec) : mSpec(asSpec)
    {
        setObjectName(QString::fromLatin1(asSpec.Name));
        QPixmap lcPixmap(kIconSide, kIconSide);
        lcPixmap.fill(Qt::red);
        mcIcon = QIcon(lcPixmap);
    }

    bool IsMdiWidget() const override { return mSpec.Mdi; }
    bool AllowsMultipleInstances() const override { return mSpec.Multi; }
    bool IsShownByDefault() const override { return mSpec.Shown; }
    QWidget* CreateWidget(QWidget* apParent, const QString&, int, int anInstance) override
    {
        QString lcName = mSpec.Multi ? QStringLiteral("%1 %2").arg(Name()).arg(anInstance) : Name();
        if (mSpec.Unnamed) lcName.clear();
        if (mSpec.ObjectName) lcName = QString::fromLatin1(mSpec.ObjectName);
        return new tcStubWidget(apParent, lcName);
    }
    QStringList WidgetNames() const override { return QStringList{Name() + QStringLiteral(" Widget")}; }
    QIcon Icon(const QString&) const override { return mcIcon; }

private:
    tsStubSpec mSpec;
    QIcon mcIcon;
};

inline const tsStubSpec kHiddenDock{"Hidden Dock", false, false, false};
inline const tsStubSpec kShownDockA{"Shown Dock A", false, false, true};
inline const tsStubSpec kShownDockB{"Shown Dock B", false, false, true};
inline const tsStubSpec kMultiMdi{"Multi Mdi", true, true, false};
inline const tsStubSpec kSingleMdi{"Single Mdi", true, false, true};
inline const tsStubSpec kUnnamedMdi{"Image Window", true, true, false, true};

// A fake main window with an MDI area, the "&Plugins" menu with its "&New" submenu and a toolbar
// holding the Show Log action (data -1) and a separator, as the real window has them before its
// plugins are set up; the application settings in a file of the test's folder.
struct tsHostRig
{
    tsHostRig(const QString& acFolder, const QList<tsStubSpec>& acPlugins)
        : Folder(acFolder), Settings(acFolder + QStringLiteral("/app.ini"), QSettings::IniFormat)
    {
        for (const tsStubSpec& lsSpec : acPlugins)
            Plugins.push_back(std::make_unique<tcStubPlugin>(lsSpec));
        Mdi = new QMdiArea;
        Window.setCentralWidget(Mdi);
        PluginsMenu = Window.menuBar()->addMenu(QStringLiteral("&Plugins"));
        NewMenu = PluginsMenu->addMenu(QStringLiteral("&New"));
        ToolBar = Window.addToolBar(QStringLiteral("Main Toolbar"));
        ToolBar->addAction(QStringLiteral("Show Log"))->setData(-1);
        ToolBar->addSeparator();
        Manager = new tcPluginManager(&Window);
        Host = new tcPluginHost(
            tsPluginHostParts{&Window, Mdi, PluginsMenu, NewMenu, ToolBar, &Settings, Manager}, &Window);
        for (const auto& lpPlugin : Plugins)
        {
            auto* lpRecord = new tsPluginRecord;
            lpRecord->Status = QString::fromLatin1(kPluginLoadedStatus);
            lpRecord->Interface = lpPlugin.get();
            Manager->AddPlugin(Manager->Count(), lpRecord);
        }
    }

    // Writes PluginManager.ini into the root folder (holding no libraries) and starts up from it.
    void Start(const QString& acIni, const QStringList& acLoaded = QStringList())
    {
        QDir(Folder).mkpath(QStringLiteral("plugins"));
        QFile lcIni(Folder + QStringLiteral("/plugins/PluginManager.ini"));
        QVERIFY(lcIni.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lcIni.write(acIni.toUtf8());
        lcIni.close();
        Host->SetLoadedWidgetList(acLoaded);
        Host->setupPlugins(Folder + QStringLiteral("/plugins"));
    }

    int KeyOf(const tsStubSpec& asSpec) const
    {
        return Manager->FindPluginKey(QString::fromLatin1(asSpec.Name));
    }
    tsPluginRecord* RecordOf(const tsStubSpec& asSpec) const { return Manager->GetPlugin(KeyOf(asSpec)); }
    tcStubWidget* WidgetOf(const tsStubSpec& asSpec, int anIndex = 0) const
    {
        tsPluginRecord* lpRecord = RecordOf(asSpec);
        if (!lpRecord || anIndex >= lpRecord->Widgets.size()) return nullptr;
        return qobject_cast<tcStubWidget*>(lpRecord->Widgets.at(anIndex));
    }
    QDockWidget* DockOf(const QWidget* apWidget) const
    {
        return apWidget ? Window.findChild<QDockWidget*>(apWidget->objectName() + QStringLiteral("Dock"))
                        : nullptr;
    }
    QAction* MenuEntry(const QString& acText) const
    {
        for (QAction* lpAction : PluginsMenu->actions())
            if (lpAction->text() == acText) return lpAction;
        return nullptr;
    }
    QStringList MenuTexts(const QMenu* apMenu) const
    {
        QStringList lcTexts;
        for (const QAction* lpAction : apMenu->actions())
            lcTexts.append(lpAction->text());
        return lcTexts;
    }
    QList<QAction*> ToolActionsWithKey(int anKey) const
    {
        QList<QAction*> lcActions;
        for (QAction* lpAction : ToolBar->actions())
            if (lpAction->data().isValid() && lpAction->data().toInt() == anKey) lcActions.append(lpAction);
        return lcActions;
    }
    int ToolSeparators() const
    {
        int lnCount = 0;
        for (const QAction* lpAction : ToolBar->actions())
            lnCount += lpAction->isSeparator() ? 1 : 0;
        return lnCount;
    }

    QString Folder;
    QSettings Settings;
    std::vector<std::unique_ptr<tcStubPlugin>> Plugins; // outlive the window and its widgets
    tcFakeHost Window;
    QMdiArea* Mdi = nullptr;
    QMenu* PluginsMenu = nullptr;
    QMenu* NewMenu = nullptr;
    QToolBar* ToolBar = nullptr;
    tcPluginManager* Manager = nullptr;
    tcPluginHost* Host = nullptr;
    // Answers the host's warning boxes.
    tcScriptedPrompt Prompt;
};

inline QString GroupIni(const QString& acGroup, const QStringList& acEntries)
{
    QString lcIni = QStringLiteral("[%1]\n").arg(acGroup);
    for (int lnIndex = 0; lnIndex < acEntries.size(); ++lnIndex)
        lcIni += QStringLiteral("PLUGIN_%1=%2\n")
                     .arg(lnIndex + 1, 2, 10, QLatin1Char('0'))
                     .arg(acEntries.at(lnIndex));
    return lcIni;
}

inline void FinishDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace plugin_host_rig
