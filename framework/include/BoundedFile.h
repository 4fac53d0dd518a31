// BoundedFile.h - the check a reader runs before it opens a file the operator chose: a FIFO would
// block the read, a character device such as /dev/zero would never end it, and an oversize file
// would be taken into memory.
#pragma once

#include "PravixExport.h"

#include <QString>

// Why the file at acPath may not be read (a translated sentence naming it): not a regular file, or
// larger than anMaxBytes. Empty when it may be read, and when it does not exist, so the caller's
// own open reports that as it always has.
PRAVIX_EXPORT QString BoundedFileRefusal(const QString& acPath, qint64 anMaxBytes);
