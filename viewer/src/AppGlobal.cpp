// AppGlobal.cpp - the application-global object and its settings file.
#include "AppGlobal.h"

#include <QSettings>

tcAppGlobal& tcAppGlobal::Instance()
{
    static tcAppGlobal scInstance;
    return scInstance;
}

tcAppGlobal::tcAppGlobal()
{
    // Again, in case the entry point did not: the default-constructed object takes this format.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    mpSettings = new QSettings();
}

tcAppGlobal::~tcAppGlobal()
{
    delete mpSettings;
}
