// DbgdModules.h - loading of handler modules: wb_*.so files from one trusted folder. Each module is
// opened once, its descriptor checked, and the module loaded through that descriptor, so a folder or
// file swapped between check and load changes nothing that is loaded.
#pragma once

#include <string>
#include <vector>

class tcLog;

// The longest folder or module path taken; a longer one is refused, not cut.
constexpr size_t kMaxDbgdModulePathChars = 255;

// True for an entry name the scan loads: wb_*.so, but not the built-in handlers' wb_log.so and
// wb_echo.so.
bool IsDbgdModuleName(const std::string& acEntry);

// A module file that passed the checks, held open; the descriptor closes with the object unless a
// load took it.
class tcDbgdModuleFile
{
public:
    tcDbgdModuleFile(std::string acPath, int anDescriptor);
    ~tcDbgdModuleFile();
    tcDbgdModuleFile(tcDbgdModuleFile&& arOther) noexcept;
    tcDbgdModuleFile& operator=(tcDbgdModuleFile&&) = delete;
    tcDbgdModuleFile(const tcDbgdModuleFile&) = delete;
    tcDbgdModuleFile& operator=(const tcDbgdModuleFile&) = delete;

    const std::string& Path() const { return mcPath; }
    int Descriptor() const { return mnDescriptor; }
    // Gives the descriptor up: the object no longer closes it.
    int Release();

private:
    std::string mcPath;
    int mnDescriptor;
};

// Opens and checks the modules of the folder, in name order. The folder must be absolute, belong to
// the process's user or to root, and not be writable by group or others; so must every module,
// which must also be a regular file, not a symbolic link. Whatever is refused is logged.
std::vector<tcDbgdModuleFile> CheckDbgdModules(const std::string& acFolder, tcLog& arLog);
// Loads a checked module through its descriptor; the loader's handle, or null when loading failed
// (logged). A loaded module keeps its descriptor open, since modules stay loaded: the descriptor's
// name, by which the loader knows the module, is then never given to another file.
void* LoadCheckedDbgdModule(tcDbgdModuleFile& arModule, tcLog& arLog);
// Checks the folder's modules and loads each that passed; whatever fails is logged and the scan
// goes on. Answers the modules loaded.
int LoadDbgdModules(const std::string& acFolder, tcLog& arLog);
