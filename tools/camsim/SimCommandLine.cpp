// SimCommandLine.cpp - parsing the camsim arguments.
#include "SimCommandLine.h"

#include "SimTcpSocket.h"

#include <cerrno>
#include <cstdlib>
#include <set>

namespace
{
// Turns camsim's arguments into the list of cameras to serve. ParseSimCommandLine walks the
// arguments and hands each --camera value to ParseCamera, which starts from DefaultCamera for that
// camera's index and applies its comma-separated key=value items through ApplyKey. The first error
// stops parsing and leaves the reason in arError, prefixed with the camera's 1-based number. With
// no --camera at all, one default camera is served.
constexpr uint32_t kMsPerSecond = 1000;
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
// A firmware version: four hexadecimal digits, high byte major, low byte minor.
constexpr size_t kVersionDigits = 4;

// A whole decimal number in [anMin, anMax].
bool ParseNumber(const std::string& acText, uint32_t anMin, uint32_t anMax, uint32_t& arValue)
{
    // Digits only, so "-1", "+5" or " 7" fail here instead of strtoull negating or skipping them;
    // errno catches a value too large for unsigned long long.
    if (acText.empty() || acText.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long lnValue = std::strtoull(acText.c_str(), nullptr, kDecimal);
    // The range is checked on the full unsigned long long value, so 4294967296 against a uint32_t
    // maximum fails instead of truncating.
    if (errno != 0 || lnValue < anMin || lnValue > anMax) return false;
    arValue = static_cast<uint32_t>(lnValue);
    return true;
}

bool ParseU16(const std::string& acText, uint16_t anMin, uint16_t& arValue)
{
    uint32_t lnValue = 0;
    // The upper bound is always UINT16_MAX; rows and cols pass anMin 1, so a sensor of zero size
    // is refused.
    if (!ParseNumber(acText, anMin, UINT16_MAX, lnValue)) return false;
    arValue = static_cast<uint16_t>(lnValue);
    return true;
}

// A firmware version such as 060F.
bool ParseVersion(const std::string& acText, uint16_t& arValue)
{
    // At most four hexadecimal digits, so the value always fits in 16 bits and strtoul needs no
    // error check; "60F" reads as 0x060F.
    if (acText.empty() || acText.size() > kVersionDigits ||
        acText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    arValue = static_cast<uint16_t>(std::strtoul(acText.c_str(), nullptr, kHexadecimal));
    return true;
}

bool ApplyKey(const std::string& acKey, const std::string& acValue, tsSimServedCamera& arCamera,
              std::string& arError)
{
    bool lbOk = false;
    if (acKey == "model")
    {
        // Empty names are refused, and so are names longer than kSimMaxModelChars, which is one
        // less than the hardware record's model bytes.
        lbOk = !acValue.empty() && acValue.size() <= kSimMaxModelChars;
        if (lbOk) arCamera.Config.Model = acValue;
    }
    else if (acKey == "serial")
        lbOk = ParseU16(acValue, 0, arCamera.Config.SerialNumber);
    else if (acKey == "rows")
        lbOk = ParseU16(acValue, 1, arCamera.Config.Rows);
    else if (acKey == "cols")
        lbOk = ParseU16(acValue, 1, arCamera.Config.Cols);
    else if (acKey == "bottom_mask")
        lbOk = ParseU16(acValue, 0, arCamera.Config.MaskedRowsBottom);
    else if (acKey == "top_mask")
        lbOk = ParseU16(acValue, 0, arCamera.Config.MaskedRowsTop);
    else if (acKey == "port")
        lbOk = ParseU16(acValue, 0, arCamera.Port);
    else if (acKey == "address")
    {
        lbOk = IsSimTcpAddress(acValue);
        if (lbOk) arCamera.Address = acValue;
    }
    else if (acKey == "dsp")
        lbOk = ParseVersion(acValue, arCamera.Config.DspVersion);
    else if (acKey == "fps")
        lbOk = ParseNumber(acValue, 0, kSimMaxFps, arCamera.Fps);
    else if (acKey == "spectral")
    {
        // Both neon and xenon also turn Spectral on; only "0" leaves it off, and both "0" and "1"
        // set Lamp to None.
        lbOk = acValue == "0" || acValue == "1" || acValue == "neon" || acValue == "xenon";
        if (lbOk) arCamera.Spectral = acValue != "0";
        if (lbOk)
            arCamera.Lamp = acValue == "neon" ? teSimLamp::Neon : acValue == "xenon" ? teSimLamp::Xenon : teSimLamp::None;
    }
    else if (acKey == "darkdac")
    {
        // The level is parsed into a local, so only a fully parsed level is stored.
        tsSimDacDarkLevel lsLevel;
        lbOk = ParseSimDacDarkLevel(acValue, lsLevel);
        if (lbOk) arCamera.DarkLevel = lsLevel;
    }
    else if (acKey == "level")
    {
        tsSimImageLevel lsLevel;
        lbOk = ParseSimImageLevel(acValue, lsLevel);
        if (lbOk) arCamera.ImageLevel = lsLevel;
    }
    else if (acKey == "hb")
    {
        uint32_t lnMs = 0;
        // hb=0 stores a set value of 0 (no heartbeat), which differs from leaving hb out, where
        // HeartbeatMs stays empty.
        lbOk = ParseNumber(acValue, 0, kSimMaxHeartbeatMs, lnMs);
        if (lbOk) arCamera.HeartbeatMs = lnMs;
    }
    else if (acKey == "cooling")
    {
        lbOk = acValue == "0" || acValue == "1";
        if (lbOk) arCamera.CoolingOn = acValue == "1";
    }
    else if (acKey == "link")
    {
        lbOk = acValue == "tcp" || acValue == "serial";
        if (lbOk) arCamera.SerialLine = acValue == "serial";
    }
    else
    {
        // An unknown key returns here so that arError names the key and is not replaced by the
        // bad-value message below.
        arError = "unknown key \"" + acKey + "\"";
        return false;
    }
    if (!lbOk) arError = "bad value \"" + acValue + "\" for " + acKey;
    return lbOk;
}

tsSimServedCamera DefaultCamera(size_t anIndex)
{
    tsSimServedCamera lcCamera;
    lcCamera.Config.Model = kSimDefaultModel;
    // Index n adds n to the default serial and port, so the second camera (index 1) gets serial 2
    // and port 19201; the casts wrap past 65535.
    lcCamera.Config.SerialNumber = static_cast<uint16_t>(kSimDefaultSerial + anIndex);
    lcCamera.Config.Rows = kSimDefaultRows;
    lcCamera.Config.Cols = kSimDefaultCols;
    lcCamera.Address = kSimLoopbackAddress;
    lcCamera.Port = static_cast<uint16_t>(kSimDefaultPort + anIndex);
    return lcCamera;
}

bool ParseCamera(const std::string& acSpec, size_t anIndex, tsSimServedCamera& arCamera, std::string& arError)
{
    // Defaults go in first, so every key left out keeps its default value.
    arCamera = DefaultCamera(anIndex);
    // Keys already applied; a repeated key is an error even when both values are the same.
    std::set<std::string> lcSeen;
    size_t lnStart = 0;
    while (lnStart < acSpec.size())
    {
        // Items are split on commas only, so a value cannot contain a comma; an empty item, as
        // between ",,", fails below for lacking '='.
        size_t lnEnd = acSpec.find(',', lnStart);
        if (lnEnd == std::string::npos) lnEnd = acSpec.size();
        const std::string lcItem = acSpec.substr(lnStart, lnEnd - lnStart);
        // Only the first '=' splits, so the value itself may contain '='.
        const size_t lnEquals = lcItem.find('=');
        if (lnEquals == std::string::npos)
        {
            arError = "expected key=value, got \"" + lcItem + "\"";
            return false;
        }
        const std::string lcKey = lcItem.substr(0, lnEquals);
        if (!lcSeen.insert(lcKey).second)
        {
            arError = "key \"" + lcKey + "\" given twice";
            return false;
        }
        if (!ApplyKey(lcKey, lcItem.substr(lnEquals + 1), arCamera, arError)) return false;
        // After the last item lnEnd is the size, so lnStart moves past it and the loop ends.
        lnStart = lnEnd + 1;
    }
    // The loop stops once lnStart reaches the end, so a trailing comma gets no item of its own and
    // is caught here; an empty spec gives the defaults.
    if (!acSpec.empty() && acSpec.back() == ',')
    {
        arError = "expected key=value after the last comma";
        return false;
    }
    return true;
}
} // namespace

bool ParseSimCommandLine(const std::vector<std::string>& arArgs, tsSimCommandLine& arLine,
                         std::string& arError)
{
    // Reset first, so no camera or flag from an earlier parse survives.
    arLine = tsSimCommandLine();
    for (size_t i = 0; i < arArgs.size(); ++i)
    {
        const std::string& lcArg = arArgs[i];
        if (lcArg == "--help" || lcArg == "-h")
        {
            arLine.Help = true;
        }
        else if (lcArg == "--discovery")
        {
            arLine.Discovery = true;
        }
        else if (lcArg == "--camera")
        {
            // --camera as the last argument has no spec after it to read.
            if (i + 1 == arArgs.size())
            {
                arError = "--camera needs key=value,... (or \"\" for the defaults)";
                return false;
            }
            tsSimServedCamera lcCamera;
            // The number of cameras so far is the new camera's index, which sets its default
            // serial and port; ParseCamera's message is kept and prefixed with the 1-based camera
            // number.
            if (!ParseCamera(arArgs[++i], arLine.Cameras.size(), lcCamera, arError))
            {
                arError = "camera " + std::to_string(arLine.Cameras.size() + 1) + ": " + arError;
                return false;
            }
            arLine.Cameras.push_back(lcCamera);
        }
        else
        {
            arError = "unknown argument \"" + lcArg + "\"";
            return false;
        }
    }
    // Added only when no --camera was given at all.
    if (arLine.Cameras.empty()) arLine.Cameras.push_back(DefaultCamera(0));
    return true;
}

uint32_t SimFramePeriodMs(uint32_t anFps)
{
    if (anFps == 0) return 0;
    // Rounds to the nearest ms: 10 fps gives 1005 / 10 = 100, 3 fps gives 1001 / 3 = 333, and 1000
    // fps gives 1500 / 1000 = 1.
    return (kMsPerSecond + anFps / 2) / anFps;
}

const char* SimUsage()
{
    // Printed for --help; it restates ApplyKey's keys and the default constants by hand, so it
    // must change with them.
    return "Usage: camsim [--camera key=value,...]... [--discovery] [--help]\n"
           "Serves simulated cameras over TCP (or pseudo-terminals) until SIGINT or SIGTERM.\n"
           "\n"
           "  --camera SPEC  one camera; repeat for more. Keys, all optional:\n"
           "                   model=SIM-1024   model name, at most 15 characters\n"
           "                   serial=N         serial number (default 1, 2, ... by camera)\n"
           "                   rows=256         sensor rows\n"
           "                   cols=1024        sensor columns\n"
           "                   address=127.0.0.1  IPv4 address to listen on\n"
           "                   port=N           TCP port, 0 for any free one (default 19200, 19201, ...)\n"
           "                   dsp=0103         DSP firmware version, four hexadecimal digits\n"
           "                                    (0x060F and up offer the trigger re-arm)\n"
           "                   fps=10           readout rate, 0 for as fast as possible (at most 1000):\n"
           "                                    images come once readout, exposure and frame\n"
           "                                    interval have passed\n"
           "                   link=tcp         tcp, or serial: served on a pseudo-terminal whose\n"
           "                                    path is printed (address and port are not used)\n"
           "                   spectral=0       1: a cooled spectral camera (give model=Orivo8000,\n"
           "                                    rows=70): spectra of three peaks on a flat base, 10\n"
           "                                    bits, cooling toward -6 C a step per heartbeat\n"
           "                                    neon: the same camera showing a neon lamp's lines\n"
           "                                    (a reference calibration for a 532 nm laser)\n"
           "                                    xenon: showing a xenon lamp's lines (a reference\n"
           "                                    calibration for the spectral dock's 780 nm laser)\n"
           "                   darkdac=B:D      area pixels are max(0, B - D x substrate DAC), so a\n"
           "                                    higher DAC gives a darker frame (unset: the pattern)\n"
           "                   level=D:P:N:S    a CCD-like scene of up to P counts over the dark level\n"
           "                                    D, with read noise of N counts (seed S) (unset: the\n"
           "                                    pattern)\n"
           "                   hb=1000          heartbeat period in ms, 0 for none (at most 60000)\n"
           "                   cooling=0        1: the cooler runs from power-up; either way the\n"
           "                                    sensor temperature moves toward the set-point while\n"
           "                                    cooling is on and back to the board's while it is off\n"
           "                 Without --camera, one camera with the defaults.\n"
           "  --discovery    every TCP camera also answers discovery probes (UDP port 52112) on\n"
           "                 its address; give cameras addresses of their own, such as 127.0.0.2\n"
           "  --help         this text\n"
           "\n"
           "Prints \"camsim: <model> S/N <serial> <rows>x<cols> listening on <address>:<port>\" per "
           "camera\n(\"... on serial line <path>\" for link=serial).\n";
}
