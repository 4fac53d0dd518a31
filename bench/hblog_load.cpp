// hblog_load: a generated 10 MB heartbeat log loaded into the connection dock's history through
// LoadHBData, with its progress window (offscreen), against a plain line read and comma split of the
// same file. Prints both times each round and, last, the median ratio (no target is set for it).
#include "BenchRounds.h"
#include "ConnectLibrary.h"
#include "ConnectionDock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
// The size at which a log is rotated: the largest file a camera's log reaches.
constexpr qint64 kFileBytes = kHBLogSizeLimitBytes;

// No discovery: the dock's start-up scan must not probe the machine's networks.
class tcQuietLibrary : public tcConnectLibrary
{
public:
    int LocateEnetCameras(tsEnetData*, int) override { return 0; }
    int LocateHSUSBCameras(tsUSBData*, int) override { return 0; }
};

int WriteLog(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly)) return 0;
    QByteArray lcText = "# PRAVIX Camera Heartbeat info for SIM-1024 serial number 1\n"
                        "time,errorByte,cameraFlags,boardTemp,CCDTemp,offsetSetting,substrateSetting,"
                        "computedMean,coolingUsed\n";
    int lnLines = 0;
    for (qint64 lnTime = 1700000000; lcText.size() < kFileBytes; ++lnTime, ++lnLines)
    {
        const int lnStep = lnLines % 400;
        lcText += QByteArray::number(lnTime) + ",0,1," + QByteArray::number(25.0 + lnStep / 100.0, 'g', 6) +
                  ',' + QByteArray::number(-20.0 + lnStep / 10.0, 'g', 6) + ",512,300,1234," +
                  QByteArray::number(lnStep / 400.0, 'g', 6) + '\n';
    }
    lcFile.write(lcText);
    return lnLines;
}

// The baseline: every line read and split at commas.
int PlainRead(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return 0;
    int lnFields = 0;
    while (!lcFile.atEnd())
        lnFields += lcFile.readLine().split(',').size();
    return lnFields;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication lcApp(argc, argv);
    tcQuietLibrary lcLibrary;
    tcConnectLibrary::Install(&lcLibrary);

    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("bench.csv"));
    const int lnLines = WriteLog(lcPath);
    std::printf("hblog_load: %lld bytes, %d data lines, %d rounds\n",
                static_cast<long long>(QFile(lcPath).size()), lnLines, kBenchRounds);

    tcRatioRounds lcRatio("ratio load / plain", 0, teTargetKind::None);
    {
        auto* lpDock = new tcConnectionDock(nullptr);
        for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
        {
            tmBenchClock::time_point lnStart = tmBenchClock::now();
            const int lnFields = PlainRead(lcPath);
            const double ldPlain = Seconds(tmBenchClock::now() - lnStart);

            lnStart = tmBenchClock::now();
            if (!lpDock->LoadHBData(lcPath)) std::printf("load failed\n");
            const double ldLoad = Seconds(tmBenchClock::now() - lnStart);
            lcRatio.Add(ldLoad / ldPlain);
            std::printf("round %d: plain line read and split %8.1f ms (%d fields), LoadHBData with progress "
                        "%8.1f ms\n",
                        lnRound, ldPlain * 1000.0, lnFields, ldLoad * 1000.0);
            if (lpDock->History().size() != lnLines)
                std::printf("loaded %d lines\n", lpDock->History().size());
        }
        delete lpDock;
    }
    tcConnectLibrary::Install(nullptr);
    PrintRatioLine({&lcRatio});
    return EXIT_SUCCESS;
}
