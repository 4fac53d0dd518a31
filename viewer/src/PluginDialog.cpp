// PluginDialog.cpp - the plugin information tree.
#include "PluginDialog.h"

#include "AppGlobal.h"
#include "FormSizing.h"
#include "MainGuiWindow.h"
#include "PluginRecord.h"
#include "RodEvePluginIface.h"
#include "ui_PluginDialog.h"

#include <QLayout>
#include <QStyle>
#include <QTreeWidgetItem>

namespace
{
// Gives the fallback icon when the record's or widget's own icon is null, so every type and
// live-widget row shows some icon.
QIcon OrFallback(const QIcon& acIcon, const QIcon& acFallback)
{
    return acIcon.isNull() ? acFallback : acIcon;
}
} // namespace

tcPluginDialog::tcPluginDialog(QWidget* apParent) : QDialog(apParent), mpUi(std::make_unique<Ui::PluginDialog>())
{
    mpUi->setupUi(this);
    // Without a main window Fill gets an empty list and a null icon, so the tree is hidden and the
    // label reports that no plugins loaded.
    const tcMainGuiWindow* lpWindow = tcAppGlobal::Instance().mpMainWindow;
    Fill(lpWindow ? lpWindow->GetPlugins() : QList<tsPluginRecord*>(),
         lpWindow ? lpWindow->windowIcon() : QIcon());
    // Never smaller than the title and the texts need.
    mpUi->treeWidget->setMinimumHeight(mpUi->treeWidget->minimumSizeHint().height());
    // The dialog's minimum size then follows its layout's minimum hint, so the tree and the label
    // are never squeezed below what they ask for.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    KeepTitleVisible(*this);
}

tcPluginDialog::~tcPluginDialog() = default;

QTreeWidget* tcPluginDialog::Tree() const
{
    return mpUi->treeWidget;
}

QLabel* tcPluginDialog::Label() const
{
    return mpUi->label;
}

void tcPluginDialog::Fill(const QList<tsPluginRecord*>& acPlugins, const QIcon& acFallback)
{
    QTreeWidget* lpTree = mpUi->treeWidget;
    // Clearing first makes a second Fill replace the tree rather than add to it.
    lpTree->clear();
    const QIcon lcFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QFont lcBold = lpTree->font();
    lcBold.setBold(true);

    auto lfHeading = [&](const QString& acText) {
        auto* lpItem = new QTreeWidgetItem(lpTree);
        lpItem->setText(0, acText);
        lpItem->setIcon(0, lcFolder);
        lpItem->setFont(0, lcBold);
        lpItem->setExpanded(true);
        return lpItem;
    };
    // What's This is cleared on every child, so only the live-widget rows end up carrying one (set
    // below from the widget).
    auto lfChild = [](QTreeWidgetItem* apParent, const QString& acText, const QString& acTip, const QIcon& acIcon) {
        auto* lpItem = new QTreeWidgetItem(apParent);
        lpItem->setText(0, acText);
        lpItem->setToolTip(0, acTip);
        lpItem->setWhatsThis(0, QString());
        lpItem->setIcon(0, acIcon);
        lpItem->setExpanded(true);
        return lpItem;
    };

    // With an empty list no heading is made, so the top-level count below stays 0 and the tree is
    // hidden.
    if (!acPlugins.isEmpty())
    {
        QTreeWidgetItem* lpLoaded = lfHeading(tr("Loaded Plugins"));
        for (const tsPluginRecord* lpRecord : acPlugins)
        {
            // Records without an interface are the failed loads, listed in the second pass; null
            // records are skipped in both passes.
            if (!lpRecord || !lpRecord->Interface) continue;
            auto* lpPlugin = new QTreeWidgetItem(lpLoaded);
            lpPlugin->setText(0, lpRecord->Path);
            lpPlugin->setIcon(0, lcFolder);
            lpPlugin->setFont(0, lcBold);
            lpPlugin->setExpanded(true);
            // Each type the plugin names becomes a child of the library's path. For example, with
            // types "Cam" and "CamView", a widget named "CamView1" appears under both.
            for (const QString& lrType : lpRecord->Interface->WidgetNames())
            {
                QTreeWidgetItem* lpType =
                    lfChild(lpPlugin, lrType, lrType, OrFallback(lpRecord->Interface->Icon(lrType), acFallback));
                // By name prefix: a type whose name begins another's lists that one's widgets too.
                for (const QWidget* lpWidget : lpRecord->Widgets)
                {
                    if (!lpWidget || !lpWidget->objectName().startsWith(lrType, Qt::CaseSensitive)) continue;
                    QTreeWidgetItem* lpLive = lfChild(lpType, lpWidget->windowTitle(), lpWidget->toolTip(),
                                                      OrFallback(lpWidget->windowIcon(), acFallback));
                    lpLive->setWhatsThis(0, lpWidget->whatsThis());
                }
            }
        }

        QTreeWidgetItem* lpFailed = lfHeading(tr("Failed Plugins"));
        for (const tsPluginRecord* lpRecord : acPlugins)
        {
            if (!lpRecord || lpRecord->Interface) continue;
            auto* lpPlugin = new QTreeWidgetItem(lpFailed);
            lpPlugin->setText(0, lpRecord->Path);
            lpPlugin->setIcon(0, lcFolder);
            lpPlugin->setFont(0, lcBold);
            lpPlugin->setExpanded(true);
            // A failed library gets one child whose text and tool tip are its status, with no
            // icon.
            lfChild(lpPlugin, lpRecord->Status, lpRecord->Status, QIcon());
        }
    }

    // This is true exactly when the list was non-empty, because both headings are made together.
    if (lpTree->topLevelItemCount() > 0)
    {
        mpUi->label->setText(tr("The following plugins loaded..."));
        lpTree->show();
    }
    else
    {
        mpUi->label->setText(tr("No plugins loaded..."));
        lpTree->hide();
    }
    // The short texts keep their one line: a wrapped label asks for less height than it takes.
    mpUi->label->setWordWrap(false);
    mpUi->label->setMinimumSize(mpUi->label->sizeHint());
    mpUi->label->setWordWrap(true);
}
