// AccessCodes.cpp - reads the access codes from the application's settings each time they are
// needed, so a code a service engineer sets takes effect without a restart.
#include "AccessCodes.h"

#include <QSettings>

namespace
{
QString StoredCode(const char* acKey)
{
    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
    return lcSettings.value(QLatin1String(acKey)).toString();
}

bool Matches(const char* acKey, const QString& acEntered)
{
    const QString lcCode = StoredCode(acKey);
    return !lcCode.isEmpty() && acEntered == lcCode;
}
} // namespace

bool IsAdminCode(const QString& acEntered)
{
    return Matches("AdminCode", acEntered);
}

bool IsSubstrateCode(const QString& acEntered)
{
    return Matches("SubstrateCode", acEntered);
}

bool AdminCodeConfigured()
{
    return !StoredCode("AdminCode").isEmpty();
}
