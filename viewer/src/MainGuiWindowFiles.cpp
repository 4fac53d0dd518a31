// MainGuiWindowFiles.cpp - the main window's file operations on the active MDI window (the Save
// submenu, Open File, Print, Copy, and the File menu's rule for them) and the injection of image
// files with the list of recently injected ones.
#include "MainGuiWindow.h"

#include "AppGlobal.h"
#include "BusyCursor.h"
#include "CallbackHandler.h"
#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "PravixWidget.h"
#include "PrintGeometry.h"
#include "ViewerResources.h"
#include "ViewerSettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QSettings>
#include <QSignalMapper>

namespace
{
constexpr char kPrintIconPath[] = ":/actions/print.png";
constexpr char kCopyIconPath[] = ":/actions/copy.png";
// The file dialog separates filter entries with ";;", giving three choices here.
const char* const kInjectFilter = "PVI Files (*.pvi);;CSV Files (*.csv);;TIF Files (*.tif *.tiff)";
} // namespace

// Called at the end of CreateActions. Open starts disabled and is enabled by onMdiActivated or
// when the File menu opens with a window active. Both the inject entry and Browse open the dialog
// in LoadImageFile. All recent entries share one slot, which tells them apart by sender.
void tcMainGuiWindow::CreateFileActions()
{
    mpOpenFileAction = new QAction(QIcon(QString::fromLatin1(kOpenIconPath)), tr("&Open File..."), this);
    mpOpenFileAction->setShortcut(QKeySequence::Open);
    mpOpenFileAction->setStatusTip(tr("Open a file with the focused window"));
    mpOpenFileAction->setEnabled(false);
    ConnectChecked(mpOpenFileAction, SIGNAL(triggered()), this, SLOT(LoadFile()));

    mpPrintAction = new QAction(QIcon(QString::fromLatin1(kPrintIconPath)), tr("&Print..."), this);
    mpPrintAction->setShortcut(QKeySequence::Print);
    mpPrintAction->setStatusTip(tr("Print the current window"));
    ConnectChecked(mpPrintAction, SIGNAL(triggered()), this, SLOT(PrintActiveWindow()));

    mpCopyAction = new QAction(QIcon(QString::fromLatin1(kCopyIconPath)), tr("&Copy"), this);
    mpCopyAction->setShortcut(QKeySequence::Copy);
    mpCopyAction->setStatusTip(tr("Copy the current window"));
    ConnectChecked(mpCopyAction, SIGNAL(triggered()), this, SLOT(CopyActiveWindow()));

    ConnectChecked(mpInjectImageAction, SIGNAL(triggered()), this, SLOT(LoadImageFile()));
    ConnectChecked(mpBrowseAction, SIGNAL(triggered()), this, SLOT(LoadImageFile()));
    for (QAction* lpAction : mcRecentInjectActions)
        ConnectChecked(lpAction, SIGNAL(triggered()), this, SLOT(slot_open_inject_mru()));
}

// Returns null when no subwindow is current or when its widget is not a PravixWidget; qobject_cast
// gives null in both cases.
PravixWidget* tcMainGuiWindow::ActivePravixWidget() const
{
    QMdiSubWindow* lpWindow = mpMdiArea->currentSubWindow();
    return lpWindow ? qobject_cast<PravixWidget*>(lpWindow->widget()) : nullptr;
}

void tcMainGuiWindow::SaveFile(const QString& acName)
{
    // With no active PravixWidget, nothing is saved.
    if (PravixWidget* lpWidget = ActivePravixWidget()) lpWidget->SaveItem(acName);
}

void tcMainGuiWindow::ClearSaveMenu()
{
    mpSaveMenu->clear();
    mpSaveMenu->setEnabled(false);
}

// Rebuilds the Save submenu from the widget's save names. A null widget or an empty name list
// leaves the submenu cleared and disabled.
void tcMainGuiWindow::UpdateSaveMenu(PravixWidget* apWidget)
{
    if (apWidget == nullptr)
    {
        ClearSaveMenu();
        return;
    }
    const QStringList lcNames = apWidget->GetSaveNames();
    if (lcNames.isEmpty())
    {
        ClearSaveMenu();
        return;
    }
    mpSaveMenu->clear(); // the mapper forgets the deleted entries by itself
    for (const QString& lrName : lcNames)
    {
        QAction* lpEntry = mpSaveMenu->addAction(lrName);
        // Each entry is mapped to its own name, so the mapper's signal carries the name of the
        // entry that was clicked.
        mpSaveMapper->setMapping(lpEntry, lrName);
        ConnectChecked(lpEntry, SIGNAL(triggered()), mpSaveMapper, SLOT(map()));
    }
    mpSaveMenu->setEnabled(true);
}

// A null window means none is active, so the Save entries are dropped. A window without a widget
// leaves everything as it was. Any other window enables Open.
void tcMainGuiWindow::onMdiActivated(QMdiSubWindow* apSubWindow)
{
    if (apSubWindow == nullptr)
    {
        ClearSaveMenu();
        return;
    }
    QWidget* lpWidget = apSubWindow->widget();
    if (lpWidget == nullptr) return;
    auto* lpPravix = qobject_cast<PravixWidget*>(lpWidget);
    if (lpPravix != nullptr && lpPravix->CanSave())
        UpdateSaveMenu(lpPravix);
    else
        mpSaveMenu->setEnabled(false); // its entries stay
    mpOpenFileAction->setEnabled(true);
}

// Only the current window that can save may rebuild the Save submenu, so updates from background
// windows never replace its entries.
void tcMainGuiWindow::onSaveableUpdate(PravixWidget* apWidget)
{
    if (apWidget == nullptr || mpMdiArea->currentSubWindow() == nullptr) return;
    if (mpMdiArea->currentSubWindow()->widget() != apWidget || !apWidget->CanSave()) return;
    UpdateSaveMenu(apWidget);
}

// The Print text matches the two paths of PrintActiveWindow: "Print active window" with a window
// active, otherwise "Print main window".
void tcMainGuiWindow::OnFileMenuAboutToShow()
{
    const bool lbActive = mpMdiArea->currentSubWindow() != nullptr;
    mpOpenFileAction->setEnabled(lbActive);
    mpSaveMenu->setEnabled(lbActive);
    mpPrintAction->setText(tr("Print %1 window").arg(lbActive ? tr("active") : tr("main")));
}

// Does nothing without an active PravixWidget or when the widget offers no load filters. The
// dialog starts in the last used folder, and choosing a file moves that folder to the file's own.
void tcMainGuiWindow::LoadFile()
{
    PravixWidget* lpWidget = ActivePravixWidget();
    if (lpWidget == nullptr) return;
    const QStringList lcFilters = lpWidget->GetLoadFilters();
    if (lcFilters.isEmpty()) return;
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Open File"), mcLastFolder,
                                                                  lcFilters.join(QStringLiteral(";;")));
    if (lcPath.isEmpty()) return;
    mcLastFolder = QFileInfo(lcPath).absolutePath();
    // The inner block ends the busy cursor before any warning is shown.
    bool lbOpened = false;
    {
        // A large image takes a while to read and draw.
        const tcBusyCursor lcBusy;
        lbOpened = lpWidget->OpenFile(lcPath);
    }
    if (!lbOpened)
    {
        // The reader's own reason: the file is never opened a second time to find one.
        QString lcProblem = lpWidget->OpenFileProblem();
        if (lcProblem.isEmpty()) lcProblem = tr("the window could not read it");
        tcDialogPrompt::Current().Warning(
            this, tr("Open File"),
            tr("The file\n%1\ncould not be opened: %2.").arg(QDir::toNativeSeparators(lcPath), lcProblem));
    }
}

// With a window active, its PravixWidget prints itself; a window without a widget beeps, and any
// other widget does nothing. With no window active, a picture of the whole main window is printed
// instead.
void tcMainGuiWindow::PrintActiveWindow()
{
    if (QMdiSubWindow* lpWindow = mpMdiArea->currentSubWindow())
    {
        if (lpWindow->widget() == nullptr)
            QApplication::beep();
        else if (auto* lpWidget = qobject_cast<PravixWidget*>(lpWindow->widget()))
            lpWidget->Print();
        return;
    }
    // The whole window as shown, scaled to the page with its aspect ratio and centred.
    const QPixmap lcPicture = grab();
    QPrinter lcPrinter(QPrinter::ScreenResolution);
    if (!tcDialogPrompt::Current().AcceptPrint(lcPrinter, this)) return;
    QPainter lcPainter;
    if (lcPicture.isNull() || !lcPainter.begin(&lcPrinter)) return;
    lcPainter.setViewport(FitPictureToViewport(lcPicture.size(), lcPainter.viewport()));
    // Mapping the picture's own rectangle onto the fitted viewport lets the pixmap be drawn at 0,0
    // in its own pixel coordinates.
    lcPainter.setWindow(lcPicture.rect());
    // The painter ends when it goes out of scope, and that sends the page to the printer.
    lcPainter.drawPixmap(0, 0, lcPicture);
}

void tcMainGuiWindow::CopyActiveWindow()
{
    if (QMdiSubWindow* lpWindow = mpMdiArea->currentSubWindow())
    {
        if (lpWindow->widget() == nullptr)
            QApplication::beep();
        else if (auto* lpWidget = qobject_cast<PravixWidget*>(lpWindow->widget()))
            lpWidget->CopyToClipboard();
        return;
    }
    // With no window active, the main window's picture goes to the clipboard.
    QApplication::clipboard()->setPixmap(grab());
}

void tcMainGuiWindow::LoadImageFile()
{
    const QString lcPath = tcDialogPrompt::Current().OpenFileName(this, tr("Open Image File"), mcLastFolder,
                                                                  QString::fromLatin1(kInjectFilter));
    // An empty path means the dialog was cancelled.
    if (lcPath.isEmpty()) return;
    InjectImageFile(lcPath);
}

void tcMainGuiWindow::slot_open_inject_mru()
{
    // The sender is the recent entry that was clicked, and its data holds the path
    // UpdateInjectMenu stored. A direct call has no such sender and returns here.
    auto* lpAction = qobject_cast<QAction*>(sender());
    if (lpAction == nullptr) return;
    InjectImageFile(lpAction->data().toString());
}

void tcMainGuiWindow::InjectImageFile(const QString& acPath)
{
    // The folder is remembered before loading, so the next dialog opens there even if the load
    // fails.
    mcLastFolder = QFileInfo(acPath).absolutePath();
    {
        const tcBusyCursor lcBusy;
        // Reports success or failure in the status bar itself; the file is remembered either way.
        mpCallbackHandler->LoadImage(acPath);
    }
    AddRecentInjectFile(acPath);
}

// Moves the path to the front without keeping duplicates. For example, list a,b,c with b becomes
// b,a,c, and a new d gives d,b,a,c. Empty entries are dropped and the tail is trimmed to
// kMaxRecentInjectFiles. The result is then stored in the settings and the menu is refreshed.
void tcMainGuiWindow::AddRecentInjectFile(const QString& acPath)
{
    mcRecentInjectFiles.removeAll(acPath);
    mcRecentInjectFiles.prepend(acPath);
    mcRecentInjectFiles.removeAll(QString());
    while (mcRecentInjectFiles.size() > kMaxRecentInjectFiles)
        mcRecentInjectFiles.removeLast();
    tcAppGlobal::Instance().GetSettings()->setValue(QLatin1String(kRecentInjectFilesKey), mcRecentInjectFiles);
    UpdateInjectMenu();
}
