// ScratchFolder.cpp - the temporary folder.
#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

tcScratchFolder::tcScratchFolder()
{
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder.
    // If that fails, mPath stays empty, which callers test for.
    std::string lcTemplate = (fs::temp_directory_path() / "vxscratchXXXXXX").string();
    if (mkdtemp(lcTemplate.data()) != nullptr) mPath = lcTemplate;
}

tcScratchFolder::~tcScratchFolder()
{
    std::error_code lcIgnored;
    // Errors are ignored so the destructor never throws. Nothing is removed when no folder was
    // made.
    if (!mPath.empty()) fs::remove_all(mPath, lcIgnored);
}

std::string tcScratchFolder::MakeFolder(const std::string& acRelative) const
{
    // Joining with std::filesystem's operator/ means an absolute acRelative replaces mPath
    // entirely, so the result lies outside the folder.
    const fs::path lcPath = fs::path(mPath) / acRelative;
    std::error_code lcIgnored;
    fs::create_directories(lcPath, lcIgnored);
    return lcPath.string();
}

std::string tcScratchFolder::WriteFile(const std::string& acRelative, const std::string& acContent) const
{
    const fs::path lcPath = fs::path(mPath) / acRelative;
    std::error_code lcIgnored;
    fs::create_directories(lcPath.parent_path(), lcIgnored);
    // The temporary stream is flushed and closed at the end of the statement. Binary mode writes
    // the bytes unchanged, and a failed write is not reported.
    std::ofstream(lcPath, std::ios::binary) << acContent;
    return lcPath.string();
}

std::string tcScratchFolder::MakeLink(const std::string& acRelative, const std::string& acTarget) const
{
    const fs::path lcPath = fs::path(mPath) / acRelative;
    std::error_code lcIgnored;
    fs::create_directories(lcPath.parent_path(), lcIgnored);
    // The target is stored exactly as given and need not exist. Errors, such as an existing entry
    // at that path, are ignored and the path is returned anyway.
    fs::create_symlink(acTarget, lcPath, lcIgnored);
    return lcPath.string();
}
