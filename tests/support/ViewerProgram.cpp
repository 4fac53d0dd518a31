// ViewerProgram.cpp - plugin folder, loopback addresses and library configuration of a viewer test
// program.
#include "ViewerProgram.h"

#include "CallbackHandler.h"
#include "PluginModulePath.h"
#include "Startup.h"
#include "discovery/DiscoveryWire.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const tcViewerProgram* gpCurrent = nullptr;

// Test programs take their addresses from 127.100.0.0/16, clear of the fixed 127.0.0.x addresses
// other tests use: pairs (adapter, camera) = 127.100.h.(2l+1), 127.100.h.(2l+2), with h in 0..253
// and l in 0..126.
constexpr int kAddressSecondOctet = 100;
constexpr int kPairsPerThirdOctet = 127;
constexpr int kThirdOctets = 254;
constexpr int kAddressPairs = kPairsPerThirdOctet * kThirdOctets;
// Pairs tried after the first choice when an address is taken (by a program running beside this one).
constexpr int kAddressAttempts = 64;

QString PairAddress(int anPair, int anMember)
{
    return QStringLiteral("127.%1.%2.%3")
        .arg(kAddressSecondOctet)
        .arg(anPair / kPairsPerThirdOctet)
        .arg(2 * (anPair % kPairsPerThirdOctet) + 1 + anMember);
}

// Whether the discovery port can be had on the address now.
bool DiscoveryPortFree(const QString& acAddress)
{
    const int lnFd = socket(AF_INET, SOCK_DGRAM, 0);
    if (lnFd < 0) return false;
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_port = htons(kDiscoveryPort);
    const bool lbFree = inet_pton(AF_INET, acAddress.toLatin1().constData(), &lsAddress.sin_addr) == 1 &&
                        bind(lnFd, reinterpret_cast<const sockaddr*>(&lsAddress), sizeof lsAddress) == 0;
    close(lnFd);
    return lbFree;
}
} // namespace

tcViewerProgram::tcViewerProgram(int anArgc, char** apArgv, const tsViewerPlugins& arPlugins)
{
    gpCurrent = this;
    // The settings file is located by these names; the window and the tests open it.
    SetApplicationIdentity();
    if (!mcFolder.isValid())
    {
        mcError = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray lcProgram = anArgc > 0 ? QByteArray(apArgv[0]) : QByteArray("viewer test");
    if (!PreparePluginFolder(arPlugins) || !ChooseAddresses(lcProgram) || !WriteLibraryConfiguration())
        return;

    mcPluginOption = "-p";
    mcPluginFolderArg = mcPluginFolder.toLocal8Bit();
    mcAppArgv.assign(apArgv, apArgv + anArgc);
    mcAppArgv.push_back(mcPluginOption.data());
    mcAppArgv.push_back(mcPluginFolderArg.data());
    mnAppArgc = static_cast<int>(mcAppArgv.size());
    mcAppArgv.push_back(nullptr);
}

tcViewerProgram::~tcViewerProgram()
{
    gpCurrent = nullptr;
}

const tcViewerProgram& tcViewerProgram::Current()
{
    if (!gpCurrent) qFatal("tcViewerProgram::Current() outside a viewer test program");
    return *gpCurrent;
}

void tcViewerProgram::EndOfTests()
{
    tcCallbackHandler::DestroyInstance();
}

bool tcViewerProgram::PreparePluginFolder(const tsViewerPlugins& arPlugins)
{
    mcPluginFolder = mcFolder.filePath(QStringLiteral("plugins"));
    if (!QDir().mkpath(mcPluginFolder))
    {
        mcError = QStringLiteral("cannot make %1").arg(mcPluginFolder);
        return false;
    }
    for (const QString& lcModule : arPlugins.Modules)
    {
        const QString lcPath = PluginModulePath(lcModule);
        const QString lcLink = QDir(mcPluginFolder).filePath(QFileInfo(lcPath).fileName());
        if (!QFileInfo::exists(lcPath) || !QFile::link(lcPath, lcLink))
        {
            mcError = QStringLiteral("plugin module %1 not found or not linked").arg(lcPath);
            return false;
        }
    }
    QByteArray lcIni("[DEFAULT]\n");
    for (int i = 0; i < arPlugins.Offered.size(); ++i)
        lcIni += QStringLiteral("PLUGIN_%1=%2\n").arg(i + 1).arg(arPlugins.Offered.at(i)).toUtf8();
    QFile lcFile(QDir(mcPluginFolder).filePath(QStringLiteral("PluginManager.ini")));
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Text) || lcFile.write(lcIni) != lcIni.size())
    {
        mcError = QStringLiteral("cannot write %1").arg(lcFile.fileName());
        return false;
    }
    return true;
}

bool tcViewerProgram::ChooseAddresses(const QByteArray& acProgram)
{
    // The program's name and process id choose the first pair, so that the programs of one run,
    // and the same program run in two build folders at once, start apart.
    const QByteArray lcKey = QFileInfo(QString::fromLocal8Bit(acProgram)).fileName().toUtf8() + '/' +
                             QByteArray::number(static_cast<qint64>(getpid()));
    const QByteArray lcHash = QCryptographicHash::hash(lcKey, QCryptographicHash::Sha1);
    const uint32_t lnSeed = (uint32_t(uint8_t(lcHash[0])) << 16) | (uint32_t(uint8_t(lcHash[1])) << 8) |
                            uint32_t(uint8_t(lcHash[2]));
    for (int lnAttempt = 0; lnAttempt < kAddressAttempts; ++lnAttempt)
    {
        const int lnPair = static_cast<int>((lnSeed + lnAttempt) % kAddressPairs);
        const QString lcAdapter = PairAddress(lnPair, 0);
        const QString lcCamera = PairAddress(lnPair, 1);
        if (DiscoveryPortFree(lcAdapter) && DiscoveryPortFree(lcCamera))
        {
            mcAdapterAddress = lcAdapter;
            mcCameraAddress = lcCamera;
            return true;
        }
    }
    mcError = QStringLiteral("no free loopback address pair for the simulated camera");
    return false;
}

bool tcViewerProgram::WriteLibraryConfiguration()
{
    // Discovery probes from the adapter address to the camera's only: nothing leaves the machine.
    QFile lcConfig(mcFolder.filePath(QStringLiteral("config.dat")));
    const QByteArray lcText = "[DISCOVERY]\nADAPTERS = " + mcAdapterAddress.toLatin1() +
                              "\nTARGETS = " + mcCameraAddress.toLatin1() + "\n";
    if (!lcConfig.open(QIODevice::WriteOnly | QIODevice::Text) || lcConfig.write(lcText) != lcText.size())
    {
        mcError = QStringLiteral("cannot write %1").arg(lcConfig.fileName());
        return false;
    }
    lcConfig.close();
    if (setenv("CONFIGFILE_PATH", lcConfig.fileName().toLocal8Bit().constData(), 1) != 0)
    {
        mcError = QStringLiteral("cannot name the library configuration");
        return false;
    }
    return true;
}
