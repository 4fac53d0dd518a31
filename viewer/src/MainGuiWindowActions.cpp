// MainGuiWindowActions.cpp - the main window's own actions and menus, as far as the window needs
// them now: the log action on the toolbar, the image injection entries whose state follows the
// camera handle, and the menus the plugin host fills. The full menus (styles, views, tools, help)
// are added with the window's actions and menus.
#include "MainGuiWindow.h"

#include "ui_MainGuiWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

namespace
{
constexpr char kLogIconPath[] = ":/actions/log.png";
constexpr char kOpenIconPath[] = ":/actions/open.png";
// The Show Log action's data: no plugin key, so the plugin host never takes it for a plugin's.
constexpr int kShowLogActionData = -1;
} // namespace

void tcMainGuiWindow::CreateActions()
{
    mpShowLogAction = new QAction(QIcon(QString::fromLatin1(kLogIconPath)), tr("Show Log"), this);
    mpShowLogAction->setStatusTip(tr("Show the application Log"));
    mpShowLogAction->setData(kShowLogActionData);
    connect(mpShowLogAction, &QAction::triggered, this, &tcMainGuiWindow::ShowLog);

    const QString lcInjectTip = tr("Load an image file as if it came from the camera.");
    mpInjectImageAction =
        new QAction(QIcon(QString::fromLatin1(kOpenIconPath)), tr("&Inject Image File..."), this);
    mpInjectImageAction->setStatusTip(lcInjectTip);
    mpBrowseAction = new QAction(QIcon(QString::fromLatin1(kOpenIconPath)), tr("&Browse..."), this);
    mpBrowseAction->setStatusTip(lcInjectTip);
    for (QAction*& lrAction : mcRecentInjectActions)
    {
        lrAction = new QAction(this);
        lrAction->setStatusTip(lcInjectTip);
    }
    // Injection works without a camera only.
    const bool lbNoCamera = mnCameraHandle == -1;
    for (QAction* lpAction : InjectActions())
        lpAction->setEnabled(lbNoCamera);
}

void tcMainGuiWindow::CreateMenus()
{
    mpFileMenu = menuBar()->addMenu(tr("&File"));
    mpNewMenu = mpFileMenu->addMenu(tr("&New"));
    mpInjectMenu = mpFileMenu->addMenu(tr("&Inject Image File"));
    mpInjectMenu->addAction(mpBrowseAction);
    mpInjectMenu->addSeparator();
    for (QAction* lpAction : mcRecentInjectActions)
        mpInjectMenu->addAction(lpAction);
    mpFileMenu->addAction(mpInjectImageAction);

    mpPluginsMenu = menuBar()->addMenu(tr("&Plugins"));

    mpViewMenu = menuBar()->addMenu(tr("&View"));
    mpViewMenu->addAction(mpShowLogAction);

    UpdateInjectMenu();
}

void tcMainGuiWindow::UpdateInjectMenu()
{
    if (!mpInjectMenu) return;
    const bool lbEmpty = mcRecentInjectFiles.isEmpty();
    mpInjectImageAction->setVisible(lbEmpty);
    mpBrowseAction->setVisible(!lbEmpty);
    mpInjectMenu->menuAction()->setVisible(!lbEmpty);
    if (lbEmpty) return; // the recent entries keep what they show
    for (int lnIndex = 0; lnIndex < kMaxRecentInjectFiles; ++lnIndex)
    {
        QAction* lpAction = mcRecentInjectActions[static_cast<size_t>(lnIndex)];
        if (lnIndex >= mcRecentInjectFiles.size())
        {
            lpAction->setVisible(false);
            continue;
        }
        const QString& lrPath = mcRecentInjectFiles.at(lnIndex);
        lpAction->setText(QStringLiteral("&%1 %2").arg(lnIndex + 1).arg(QFileInfo(lrPath).fileName()));
        lpAction->setData(lrPath);
        lpAction->setVisible(true);
    }
}
