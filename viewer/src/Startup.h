// Startup.h - the viewer's entry point, step by step: identity and settings format, the
// application-global object, the command-line scan, the application object, style, splash screen,
// main window, event loop, and the teardown in a fixed order.
#pragma once

#include "CommandLine.h"

#include <QPixmap>
#include <QString>

class QApplication;
class QSettings;

// Identity given to Qt, which locates the application settings file.
inline constexpr char kOrganisationName[] = "Varnholt";
inline constexpr char kOrganisationDomain[] = "varnholt.com";
inline constexpr char kApplicationName[] = "Korvo Viewer";

// Keys read at start-up and their defaults.
inline constexpr char kStyleKey[] = "style";
inline constexpr char kDefaultStyle[] = "Plastique";
inline constexpr char kSplashPathKey[] = "main/splashScreenPath";
inline constexpr char kBuiltInSplashPath[] = ":/mainapp/splash.png";
inline constexpr char kApplicationTitleKey[] = "main/applicationTitle";
inline constexpr char kDefaultApplicationTitle[] = "Varnholt Korvo Camera Viewer";
inline constexpr char kWindowIconPath[] = ":/mainapp/icon.png";
// The main window's property that names the plugin configuration file.
inline constexpr char kPluginFileProperty[] = "pluginfile";

// Organisation name, domain and application name; INI as the default settings format.
void SetApplicationIdentity();
// Makes the style named by "style" the application style when the style factory knows the name;
// an unknown name (the default "Plastique" among them in Qt 5) leaves the platform's style. True
// when a style was applied.
bool ApplyStoredStyle(const QSettings& arSettings);
// The picture named by "main/splashScreenPath", or the built-in one when that gives none.
QPixmap LoadSplashPicture(const QSettings& arSettings);
// "main/applicationTitle", by default "Varnholt Korvo Camera Viewer".
QString ApplicationTitle(const QSettings& arSettings);

// Everything after the application object exists: style, splash screen, main window, event loop,
// and the teardown of what was made here. Returns the event loop's result.
int RunViewerApplication(QApplication& arApp, const tsViewerCommandLine& arLine);
// The whole entry point; the process exit code.
int RunViewer(int& argc, char** argv);
