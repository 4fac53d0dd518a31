// ScratchFolder.h - a temporary folder for one test, with files, folders and links made in it,
// removed with everything in it at the end.
#pragma once

#include <string>

class tcScratchFolder
{
public:
    tcScratchFolder();
    ~tcScratchFolder();
    tcScratchFolder(const tcScratchFolder&) = delete;
    tcScratchFolder& operator=(const tcScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& Path() const { return mPath; }
    // Paths relative to the folder; parent folders are made as needed. Each answers the full path.
    std::string MakeFolder(const std::string& acRelative) const;
    std::string WriteFile(const std::string& acRelative, const std::string& acContent) const;
    std::string MakeLink(const std::string& acRelative, const std::string& acTarget) const;

private:
    std::string mPath;
};
