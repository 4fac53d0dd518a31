// AppGlobal.h - the process-wide holder of the application settings object and of the main
// window. Created before the Qt application object and destroyed at process exit, after it.
#pragma once

#include <QObject>

class QSettings;
class tcMainGuiWindow;

class tcAppGlobal : public QObject
{
    Q_OBJECT

public:
    // The one object, made on the first call. The organisation and application names must be set
    // before that call: they locate the settings file.
    static tcAppGlobal& Instance();

    // The application settings file (INI, per user).
    QSettings* GetSettings() const { return mpSettings; }

    // Set by the entry point once the window exists; null before. Not cleared when the window goes.
    tcMainGuiWindow* mpMainWindow = nullptr;

private:
    tcAppGlobal();
    // Deleting the settings object writes pending changes to the file.
    ~tcAppGlobal() override;

    QSettings* mpSettings = nullptr;
};
