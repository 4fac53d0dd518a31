// DbgdLevels.h - the daemon's own log level for its parts starting and stopping.
#pragma once

constexpr int kLifecycleLevel = 1;
