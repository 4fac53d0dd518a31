// UsbSerialDevices.cpp - the sysfs walk for USB-serial bridges.
#include "discovery/UsbSerialDevices.h"

#include "configuration/ConfigFile.h"
#include "configuration/ConfigKeys.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kVendorFile = "idVendor";
constexpr const char* kProductFile = "idProduct";
constexpr const char* kTtyPrefix = "tty";
constexpr const char* kTtyClassFolder = "tty";
constexpr int kHexBase = 16;
// A USB id is 16 bits, so at most four hex digits.
constexpr size_t kMaxUsbIdDigits = 4;
// sysfs names an interface as the device name, a colon, then the configuration and interface
// numbers.
constexpr char kInterfaceSeparator = ':';

// Entry names of a folder, sorted; none when it cannot be read.
std::vector<std::string> SortedNames(const fs::path& arFolder)
{
    std::vector<std::string> lcNames;
    std::error_code lcError;
    // An error ends the listing instead of throwing; names read before the error are kept.
    for (fs::directory_iterator lcIt(arFolder, lcError), lcEnd; !lcError && lcIt != lcEnd;
         lcIt.increment(lcError))
        lcNames.push_back(lcIt->path().filename().string());
    // Sorting makes the order of devices and ttys the same on every walk, whatever order the file
    // system lists them in.
    std::sort(lcNames.begin(), lcNames.end());
    return lcNames;
}

bool IsFolder(const fs::path& arPath)
{
    std::error_code lcError;
    return fs::is_directory(arPath, lcError);
}

int ReadUsbId(const fs::path& arFile)
{
    std::ifstream lcFile(arFile);
    std::string lcText;
    // A missing or empty file gives kNoUsbId; only the first whitespace-separated word is parsed.
    if (!(lcFile >> lcText)) return kNoUsbId;
    return ParseUsbId(lcText);
}

bool IsTtyName(const std::string& acName)
{
    // A starts-with test that needs more than the prefix: "ttyUSB0" qualifies, while a bare "tty"
    // does not.
    return acName.size() > std::char_traits<char>::length(kTtyPrefix) && acName.rfind(kTtyPrefix, 0) == 0;
}

void AddTtys(const fs::path& arFolder, std::vector<std::string>& arTtys)
{
    // Names already collected are skipped, because a tty can appear both in the interface folder
    // and in its tty subfolder.
    for (const std::string& lrName : SortedNames(arFolder))
        if (IsTtyName(lrName) && IsFolder(arFolder / lrName) &&
            std::find(arTtys.begin(), arTtys.end(), lrName) == arTtys.end())
            arTtys.push_back(lrName);
}
} // namespace

int ParseUsbId(const std::string& acText)
{
    std::string lcDigits = acText;
    // "0x0403" loses its prefix and gives 0x403. A bare "0x" keeps its prefix and then fails the
    // digit check.
    if (lcDigits.size() > 2 && lcDigits[0] == '0' && (lcDigits[1] == 'x' || lcDigits[1] == 'X'))
        lcDigits.erase(0, 2);
    // Five or more digits, such as "12345", cannot be a 16-bit id.
    if (lcDigits.empty() || lcDigits.size() > kMaxUsbIdDigits) return kNoUsbId;
    if (!std::all_of(lcDigits.begin(), lcDigits.end(),
                     [](char acChar) { return std::isxdigit(static_cast<unsigned char>(acChar)); }))
        return kNoUsbId;
    // Cannot throw here: the text is one to four hex digits, so the value is at most 0xFFFF.
    return static_cast<int>(std::stoul(lcDigits, nullptr, kHexBase));
}

tsUsbSerialSettings UsbSerialSettings(const tcConfigFile& arConfig)
{
    tsUsbSerialSettings lsSettings;
    lsSettings.SysfsRoot =
        arConfig.GetString(kDiscoverySection, kUsbSerialSysfsRootKey, kDefaultUsbSerialSysfsRoot);
    lsSettings.DeviceFolder =
        arConfig.GetString(kDiscoverySection, kUsbSerialDeviceFolderKey, kDefaultUsbSerialDeviceFolder);
    // The ids default to empty text and so to kNoUsbId, which leaves FindUsbSerialDevices finding
    // nothing until both are configured.
    lsSettings.VendorId =
        ParseUsbId(arConfig.GetString(kDiscoverySection, kUsbSerialVendorIdKey, std::string()));
    lsSettings.ProductId =
        ParseUsbId(arConfig.GetString(kDiscoverySection, kUsbSerialProductIdKey, std::string()));
    lsSettings.BaudRate = arConfig.GetInt(kSerialSection, kUsbBaudRateKey, kDefaultUsbBaud);
    return lsSettings;
}

std::vector<std::string> FindUsbSerialDevices(const tsUsbSerialSettings& arSettings)
{
    std::vector<std::string> lcPaths;
    // Without both ids no device can match, so the tree is not walked.
    if (arSettings.VendorId == kNoUsbId || arSettings.ProductId == kNoUsbId) return lcPaths;

    const fs::path lcRoot(arSettings.SysfsRoot);
    for (const std::string& lrDevice : SortedNames(lcRoot))
    {
        // The root lists interfaces ("1-1:1.0") beside devices; the ids are the device's.
        if (lrDevice.find(kInterfaceSeparator) != std::string::npos) continue;
        const fs::path lcDevice = lcRoot / lrDevice;
        if (ReadUsbId(lcDevice / kVendorFile) != arSettings.VendorId ||
            ReadUsbId(lcDevice / kProductFile) != arSettings.ProductId)
            continue;

        std::vector<std::string> lcTtys;
        // The colon in the prefix keeps device "1-1" from claiming "1-1.2:1.0", which belongs to
        // device "1-1.2".
        const std::string lcInterfacePrefix = lrDevice + kInterfaceSeparator;
        for (const std::string& lrInterface : SortedNames(lcDevice))
        {
            if (lrInterface.rfind(lcInterfacePrefix, 0) != 0) continue;
            AddTtys(lcDevice / lrInterface, lcTtys);
            AddTtys(lcDevice / lrInterface / kTtyClassFolder, lcTtys);
        }
        for (const std::string& lrTty : lcTtys)
            lcPaths.push_back((fs::path(arSettings.DeviceFolder) / lrTty).string());
    }
    return lcPaths;
}
