// DbgdModules.h - loading of handler modules: wb_*.so files from one trusted folder.
#pragma once

#include <string>

class tcLog;

// The longest folder or module path taken; a longer one is refused, not cut.
constexpr size_t kMaxDbgdModulePathChars = 255;

// True for an entry name the scan loads: wb_*.so, but not the built-in handlers' wb_log.so and
// wb_echo.so.
bool IsDbgdModuleName(const std::string& acEntry);

// Loads every module of the folder (in name order). The folder must be absolute and neither it nor
// a module may be writable by group or others; modules must be regular files, not symbolic links.
// Whatever is refused or fails to load is logged, and the scan goes on. Answers the modules loaded.
int LoadDbgdModules(const std::string& acFolder, tcLog& arLog);
