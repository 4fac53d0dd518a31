// MainGuiWindowViews.cpp - the main window's view slots (widget style, tabbed or separate MDI
// windows, tiling, hiding the docks) and the slots that open the viewer's own windows: the record
// and playback panel, the plugin information, the about box and the settings file's text.
#include "MainGuiWindow.h"

#include "AboutBox.h"
#include "AppGlobal.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "PlaybackControl.h"
#include "PluginDialog.h"
#include "Startup.h"
#include "WindowTiling.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>

namespace
{
void Tile(QMdiArea& arArea, teTiling aeTiling, QAction* apTabAction)
{
    const QList<QMdiSubWindow*> lcWindows = arArea.subWindowList(QMdiArea::CreationOrder);
    if (lcWindows.size() <= 1)
    {
        arArea.tileSubWindows();
        return;
    }
    arArea.setViewMode(QMdiArea::SubWindowView);
    if (apTabAction)
    {
        const QSignalBlocker lcBlock(apTabAction);
        apTabAction->setChecked(false);
    }
    const QVector<QRect> lcRects = TileRects(lcWindows.size(), arArea.viewport()->size(), aeTiling);
    for (int lnIndex = 0; lnIndex < lcWindows.size(); ++lnIndex)
        lcWindows.at(lnIndex)->setGeometry(lcRects.at(lnIndex));
    arArea.update();
}
} // namespace

void tcMainGuiWindow::changeStyle(bool checked)
{
    auto* lpAction = qobject_cast<QAction*>(sender());
    if (!checked || !lpAction) return;
    const QString lcName = lpAction->data().toString();
    QStyle* lpStyle = QStyleFactory::create(lcName);
    if (!lpStyle)
    {
        tcDialogPrompt::Current().Warning(this, QApplication::applicationName(),
                                          tr("Cannont create style \"%1\"!").arg(lcName));
        return;
    }
    QApplication::setStyle(lpStyle); // the application takes it
    // The application's one settings object: a second one on the same file would hold its own copy.
    tcAppGlobal::Instance().GetSettings()->setValue(kStyleKey, lcName);
}

void tcMainGuiWindow::SetWindwsAsTabs(bool abOn)
{
    mpMdiArea->setViewMode(abOn ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (mpTabWindowsAction && mpTabWindowsAction->isChecked() != abOn)
    {
        const QSignalBlocker lcBlock(mpTabWindowsAction);
        mpTabWindowsAction->setChecked(abOn);
    }
}

void tcMainGuiWindow::tileHorizontally()
{
    Tile(*mpMdiArea, teTiling::eSideBySide, mpTabWindowsAction);
}

void tcMainGuiWindow::tileVertically()
{
    Tile(*mpMdiArea, teTiling::eStacked, mpTabWindowsAction);
}

void tcMainGuiWindow::CloseAllDocks()
{
    for (QDockWidget* lpDock : findChildren<QDockWidget*>())
        lpDock->hide();
}

void tcMainGuiWindow::ShowPbControl()
{
    mpPlaybackControl->show();
    mpPlaybackControl->raise();
}

void tcMainGuiWindow::ShowPlugins()
{
    tcPluginDialog lcDialog(this);
    tcDialogPrompt::Current().RunModal(lcDialog);
}

void tcMainGuiWindow::about()
{
    auto* lpBox = new tcAboutBox(mnCameraHandle, this);
    ConnectChecked(lpBox, SIGNAL(ShowTextString(QString, QString, bool)), this,
                   SLOT(onShowTextString(QString, QString, bool)));
    lpBox->setAttribute(Qt::WA_DeleteOnClose);
    lpBox->show();
}

void tcMainGuiWindow::ShowSettings()
{
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    // Written first, so the text shows the settings as they are now, not as the last start left them.
    lpSettings->sync();
    onShowTextFile(lpSettings->fileName());
}
