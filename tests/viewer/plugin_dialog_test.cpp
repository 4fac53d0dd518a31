// "Plugin Information": the tree of loaded plugins, their widget types and live widgets, the icon
// stand-in, and the headings with no plugins and with plugins.
#include "PluginDialog.h"
#include "FormScreenshot.h"
#include "PluginRecord.h"
#include "RodEvePluginIface.h"

#include <QtTest>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <memory>

namespace
{
// Fake plugin interface that reports a fixed list of widget type names and hands back one icon for
// every type, so a test decides exactly which types and icons the dialog sees.
class tcTypesPlugin : public RodEvePluginIface
{
public:
    tcTypesPlugin(QStringList acTypes, QIcon acIcon) : mcTypes(std::move(acTypes)), mcIcon(std::move(acIcon)) {}
    bool IsMdiWidget() const override { return true; }
    bool AllowsMultipleInstances() const override { return true; }
    bool IsShownByDefault() const override { return false; }
    // Returns null for every request, so the only live widgets the dialog can list are the ones
    // the test places in each record.
    QWidget* CreateWidget(QWidget*, const QString&, int, int) override { return nullptr; }
    QStringList WidgetNames() const override { return mcTypes; }
    // The type name is ignored; when a null QIcon is passed in, every type of this plugin falls
    // back to the dialog's icon.
    QIcon Icon(const QString&) const override { return mcIcon; }

private:
    QStringList mcTypes;
    QIcon mcIcon;
};

// Each call builds a new 16x16 pixmap and a new QIcon with its own cacheKey, so comparing cache
// keys shows which icon the dialog used: the red fallback or the plugin's blue one.
QIcon Solid(const QColor& acColour)
{
    QPixmap lcPixmap(16, 16);
    lcPixmap.fill(acColour);
    return QIcon(lcPixmap);
}

// "text" per item, children indented by two blanks per level.
QStringList Outline(const QTreeWidget* apTree)
{
    QStringList lcLines;
    // A std::function is used because a lambda cannot call itself by name. Two blanks per level,
    // so an item at depth 2 gets four leading blanks.
    std::function<void(const QTreeWidgetItem*, int)> lfAdd = [&](const QTreeWidgetItem* apItem, int anDepth) {
        lcLines << QString(anDepth * 2, QLatin1Char(' ')) + apItem->text(0);
        // Every item with children must have been left expanded by the dialog. A failure here ends
        // only this call, but QTest still records it and fails the test.
        QVERIFY(apItem->isExpanded() || apItem->childCount() == 0);
        for (int lnIndex = 0; lnIndex < apItem->childCount(); ++lnIndex)
            lfAdd(apItem->child(lnIndex), anDepth + 1);
    };
    // Top-level items are walked in order, so the result lists the tree depth-first, each parent
    // before its children.
    for (int lnIndex = 0; lnIndex < apTree->topLevelItemCount(); ++lnIndex)
        lfAdd(apTree->topLevelItem(lnIndex), 0);
    return lcLines;
}

// The object name is what the dialog matches against type names, while the rows show the title.
// Tooltip and what's-this are built from the title, so "Snap one" gives "Snap one tip" and "Snap
// one what".
std::unique_ptr<QWidget> Widget(const QString& acName, const QString& acTitle)
{
    auto lpWidget = std::make_unique<QWidget>();
    lpWidget->setObjectName(acName);
    lpWidget->setWindowTitle(acTitle);
    lpWidget->setToolTip(acTitle + QStringLiteral(" tip"));
    lpWidget->setWhatsThis(acTitle + QStringLiteral(" what"));
    return lpWidget;
}
} // namespace

class tcPluginDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // A dialog built but never filled shows the empty heading and keeps its tree hidden and empty.
    void noPlugins()
    {
        tcPluginDialog lcDialog(nullptr);
        QCOMPARE(lcDialog.windowTitle(), QStringLiteral("Plugin Information"));
        QCOMPARE(lcDialog.Label()->text(), QStringLiteral("No plugins loaded..."));
        QVERIFY(lcDialog.Tree()->isHidden());
        QCOMPARE(lcDialog.Tree()->topLevelItemCount(), 0);
    }

    void typesAndWidgets()
    {
        // Two widgets under one type; "Snap" is a prefix of "Snapshot", so the latter's widget is
        // listed under both types.
        tcTypesPlugin lcCapture(QStringList{QStringLiteral("Snap"), QStringLiteral("Snapshot")}, QIcon());
        const QIcon lcOwnIcon = Solid(Qt::blue);
        tcTypesPlugin lcDisplay(QStringList{QStringLiteral("Display")}, lcOwnIcon);
        auto lpSnap = Widget(QStringLiteral("Snap 1"), QStringLiteral("Snap one"));
        auto lpShot = Widget(QStringLiteral("Snapshot 1"), QStringLiteral("Shot one"));
        auto lpShown1 = Widget(QStringLiteral("Display"), QStringLiteral("Display one"));
        auto lpShown2 = Widget(QStringLiteral("Display 2"), QStringLiteral("Display two"));
        // Record fields are path, status, interface and live widgets. The widgets are raw pointers
        // into the unique_ptrs above, which are declared before the dialog and so outlive it.
        tsPluginRecord lsCapture{QStringLiteral("/p/libcapture.so"), kPluginLoadedStatus, &lcCapture,
                                 {lpSnap.get(), lpShot.get()}};
        tsPluginRecord lsDisplay{QStringLiteral("/p/libdisplay.so"), kPluginLoadedStatus, &lcDisplay,
                                 {lpShown1.get(), lpShown2.get()}};

        tcPluginDialog lcDialog(nullptr);
        const QIcon lcFallback = Solid(Qt::red);
        lcDialog.Fill({&lsCapture, &lsDisplay}, lcFallback);
        QCOMPARE(lcDialog.Label()->text(), QStringLiteral("The following plugins loaded..."));
        QVERIFY(!lcDialog.Tree()->isHidden());
        // The rows show window titles, not object names: "Display" is listed as "Display one".
        QCOMPARE(Outline(lcDialog.Tree()),
                 (QStringList{QStringLiteral("Loaded Plugins"), QStringLiteral("  /p/libcapture.so"),
                              QStringLiteral("    Snap"), QStringLiteral("      Snap one"),
                              QStringLiteral("      Shot one"), QStringLiteral("    Snapshot"),
                              QStringLiteral("      Shot one"), QStringLiteral("  /p/libdisplay.so"),
                              QStringLiteral("    Display"), QStringLiteral("      Display one"),
                              QStringLiteral("      Display two"), QStringLiteral("Failed Plugins")}));

        // The path is "Loaded Plugins", then the capture record, then its first type, "Snap".
        const QTreeWidgetItem* lpSnapType = lcDialog.Tree()->topLevelItem(0)->child(0)->child(0);
        QCOMPARE(lpSnapType->toolTip(0), QStringLiteral("Snap"));
        // A null type icon and a null window icon show the fallback.
        QCOMPARE(lpSnapType->icon(0).cacheKey(), lcFallback.cacheKey());
        const QTreeWidgetItem* lpLive = lpSnapType->child(0);
        QCOMPARE(lpLive->toolTip(0), QStringLiteral("Snap one tip"));
        QCOMPARE(lpLive->whatsThis(0), QStringLiteral("Snap one what"));
        QCOMPARE(lpLive->icon(0).cacheKey(), lcFallback.cacheKey());
        // The second record is the display plugin. Its type has a non-null icon of its own, so
        // that icon is used instead of the fallback.
        const QTreeWidgetItem* lpDisplayType = lcDialog.Tree()->topLevelItem(0)->child(1)->child(0);
        QCOMPARE(lpDisplayType->icon(0).cacheKey(), lcOwnIcon.cacheKey());
        // Headings and plugin-path rows are bold; type rows are not.
        QVERIFY(lcDialog.Tree()->topLevelItem(0)->font(0).bold());
        QVERIFY(lcDialog.Tree()->topLevelItem(0)->child(0)->font(0).bold());
        QVERIFY(!lpSnapType->font(0).bold());
        // "Failed Plugins" stands empty: the host keeps no failed records.
        QCOMPARE(lcDialog.Tree()->topLevelItem(1)->childCount(), 0);
        // The size is fixed before the screenshot so every run captures the dialog at the same
        // dimensions.
        lcDialog.resize(525, 331);
        SaveReviewScreenshot(lcDialog, QStringLiteral("plugindialog"));
    }

    // A record without an interface is listed with its status under "Failed Plugins".
    void failedRecord()
    {
        // The status text becomes the child row under the path.
        tsPluginRecord lsFailed{QStringLiteral("/p/libbroken.so"), QStringLiteral("Cannot load"), nullptr, {}};
        tcPluginDialog lcDialog(nullptr);
        // A null fallback icon is enough here because the failed record has no types or widgets to
        // draw.
        lcDialog.Fill({&lsFailed}, QIcon());
        QCOMPARE(Outline(lcDialog.Tree()),
                 (QStringList{QStringLiteral("Loaded Plugins"), QStringLiteral("Failed Plugins"),
                              QStringLiteral("  /p/libbroken.so"), QStringLiteral("    Cannot load")}));
    }
};

// Creates the application object the widgets need and runs each private slot as one test.
QTEST_MAIN(tcPluginDialogTest)
#include "plugin_dialog_test.moc"
