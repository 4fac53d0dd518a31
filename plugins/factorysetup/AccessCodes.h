// AccessCodes.h - the service mode's access codes. They are settings of the installation ("AdminCode"
// and "SubstrateCode" in the group "Factory Config"), never built into the program; an unset or
// empty code matches nothing.
#pragma once

#include <QString>

// The settings group of the factory configuration dock and of its codes.
constexpr char kFactoryConfigGroup[] = "Factory Config";

// True when the entered text is the whole admin code (case-sensitive, not trimmed).
bool IsAdminCode(const QString& acEntered);
// True when the entered text is the whole substrate code.
bool IsSubstrateCode(const QString& acEntered);
// True when an admin code is configured.
bool AdminCodeConfigured();
