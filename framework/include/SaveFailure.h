// SaveFailure.h - the one warning of a save that wrote nothing, so that no failed save is silent
// and each says alike where it went wrong and why.
#pragma once

#include "PravixExport.h"

#include <QString>

class QWidget;

// A warning through the dialog seam: "Nothing was saved to <path>." over the reason.
PRAVIX_EXPORT void WarnSaveFailed(QWidget* apParent, const QString& acTitle, const QString& acPath,
                                  const QString& acReason);
