// VersionText.cpp - the version text from the project version and this file's build time.
#include "VersionText.h"

QString ViewerVersionText()
{
    return QStringLiteral(PRAVIX_VERSION " -- " __DATE__ " " __TIME__);
}
