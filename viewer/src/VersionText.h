// VersionText.h - the program's version as the splash screen shows it, compiled in.
#pragma once

#include <QString>

// The project version, " -- ", then the build date and time in the compiler's format, for
// example "3.0.0 -- Jul 27 2018 15:57:25".
QString ViewerVersionText();
