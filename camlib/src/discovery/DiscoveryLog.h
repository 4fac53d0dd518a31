// DiscoveryLog.h - the log of camera discovery and of the searches by serial number.
#pragma once

class tcLog;

// The log named "DISCOVERY", created on first use (its level and sink follow the usual
// DISCOVERY_DEBUGLEVEL and DISCOVERY_LOGURI variables).
tcLog& DiscoveryLog();
