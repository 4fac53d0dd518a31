// CallbackHandlerShared.h - what the callback bridge's files share and nobody else needs: the
// error record as it waits for the GUI thread, and the names of the formats frames are recorded in.
#pragma once

#include "MetaTypes.h"

#include <QString>

namespace CallbackHandlerShared
{
// An error record on its way to the GUI thread, with the source name it was made under.
struct tsSourcedLogMsg : tcLogMsg
{
    QString Source;
};

// Frames are recorded as binary image files unless the recording asks for TIFF.
const char* const kFormatPvi = "pvi";
const char* const kFormatTif = "tif";
} // namespace CallbackHandlerShared
