// Startup.cpp - the viewer's entry point.
#include "Startup.h"

#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "MainGuiWindow.h"
#include "VersionText.h"
#include "ViewerResources.h"
#include "VxSplashScreen.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

// Sets the organisation name, domain and application name before any QSettings is built, because a
// default-constructed QSettings finds its file from this identity and the INI format set here.
void SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisationName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(kOrganisationDomain));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

bool ApplyStoredStyle(const QSettings& arSettings)
{
    // An unset "style" key falls back to the compiled-in default name, which the style factory
    // need not know.
    const QString lcName = arSettings.value(kStyleKey, QString::fromLatin1(kDefaultStyle)).toString();
    QStyle* lpStyle = QStyleFactory::create(lcName);
    if (!lpStyle) return false;
    QApplication::setStyle(lpStyle); // the application takes ownership
    return true;
}

QPixmap LoadSplashPicture(const QSettings& arSettings)
{
    // Registers the compiled-in resources first; without that the ":/" fallback path below would
    // give no picture.
    InitViewerResources();
    QPixmap lcPicture(arSettings.value(kSplashPathKey, QString::fromLatin1(kBuiltInSplashPath)).toString());
    // A configured path that is missing or unreadable yields a null pixmap, so the built-in
    // picture is tried; if that also fails, the null pixmap is returned.
    if (lcPicture.isNull()) lcPicture.load(QString::fromLatin1(kBuiltInSplashPath));
    return lcPicture;
}

QString ApplicationTitle(const QSettings& arSettings)
{
    return arSettings.value(kApplicationTitleKey, QString::fromLatin1(kDefaultApplicationTitle)).toString();
}

int RunViewerApplication(QApplication& arApp, const tsViewerCommandLine& arLine)
{
    // Qt finds plugins and libraries beside the executable.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());

    // A default QSettings with the identity set in RunViewer; it supplies the style and the window
    // title, while the splash picture path comes from the application-global settings.
    auto lpStyleSettings = std::make_unique<QSettings>();
    ApplyStoredStyle(*lpStyleSettings);

    auto lpSplashPicture =
        std::make_unique<QPixmap>(LoadSplashPicture(*tcAppGlobal::Instance().GetSettings()));
    auto lpSplash = std::make_unique<tcVxSplashScreen>(ViewerVersionText(), *lpSplashPicture);
    lpSplash->show();

    auto lpWindow = std::make_unique<tcMainGuiWindow>();
    // The property is set only when the command line named a plugin file, and before Init runs.
    if (!arLine.PluginFile.isEmpty()) lpWindow->setProperty(kPluginFileProperty, arLine.PluginFile);
    tcAppGlobal::Instance().mpMainWindow = lpWindow.get();
    lpWindow->setWindowTitle(ApplicationTitle(*lpStyleSettings));
    lpWindow->setWindowIcon(QIcon(QString::fromLatin1(kWindowIconPath)));
    // Connected before Init so that the messages the window sends while initialising appear on the
    // splash screen.
    QObject::connect(lpWindow.get(), &tcMainGuiWindow::splashMessage, lpSplash.get(),
                     &QSplashScreen::showMessage);
    lpWindow->Init();

    lpWindow->show();
    // Hides the splash screen once the main window is shown, then the event loop runs until the
    // application quits.
    lpSplash->finish(lpWindow.get());
    const int lnResult = arApp.exec();

    // Teardown in this order; the application object goes with the caller.
    lpWindow.reset();
    tcAppGlobal::Instance().mpMainWindow = nullptr; // nothing may reach the deleted window
    lpSplash.reset();
    lpSplashPicture.reset();
    lpStyleSettings.reset();
    return lnResult;
}

int RunViewer(int& argc, char** argv)
{
    SetApplicationIdentity();
    // Creates the application-global object before the QApplication exists, so it outlives the
    // application object and the callback handler.
    tcAppGlobal::Instance();
    const tsViewerCommandLine lsLine = ScanViewerCommandLine(argc, argv);
    int lnResult = 0;
    {
        // The application object lives in its own scope, so it is destroyed before the callback
        // handler is.
        QApplication lcApp(argc, argv);
        lnResult = RunViewerApplication(lcApp, lsLine);
    }
    // Then the bridge; the application-global object, which writes the settings file, goes last,
    // at process exit.
    tcCallbackHandler::DestroyInstance();
    return lnResult;
}
