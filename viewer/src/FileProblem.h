// FileProblem.h - why a file a window could not open was not opened, in the operator's words:
// missing, a folder, not readable (the system's reason), empty, or not what its name says.
#pragma once

#include <QString>

// The reason for a file a reader refused; the content reason when the file itself reads fine.
QString FileProblem(const QString& acPath);
