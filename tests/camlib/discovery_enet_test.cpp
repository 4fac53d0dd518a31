// Ethernet discovery on loopback: adapters and targets from the configuration, simulated cameras
// found once each, the list bound, the run of bind ports, malformed replies, and floods of replies.
// Every test probes only addresses of its own process's loopback block.
#include "ScratchFolder.h"
#include "SimDiscoveryResponder.h"
#include "UdpCameraPeer.h"
#include "configuration/ConfigFile.h"
#include "discovery/DiscoveryWire.h"
#include "discovery/EnetDiscovery.h"
#include "discovery/EnetDiscoverySettings.h"
#include "sockets/NetworkAdapters.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{
using namespace std::chrono;

// Short waits keep the tests quick; the cycles work the same at any length.
constexpr int kTestWaitMs = 100;
// Set as CycleLimitMs by every FastSettings call, beside kTestWaitMs as WaitMs; the flood test
// counts on these limits, not on quiet on the wire, to end the call.
constexpr int kTestCycleLimitMs = 300;
// Capacity of each tsRecordList and the count most tests pass; a test that expects n cameras then
// checks records n through 7 with Untouched(n).
constexpr int kListRecords = 8;
// Fill byte for every record before a call; a record byte that still holds it was not written by
// discovery.
constexpr uint8_t kUnwrittenByte = 0xA5;

// Converts dotted text to an address; the inet_pton result is ignored, so every caller here passes
// dotted-quad text that parses.
in_addr Ipv4(const std::string& acText)
{
    in_addr lsAddress{};
    inet_pton(AF_INET, acText.c_str(), &lsAddress);
    return lsAddress;
}

std::string Text(const in_addr& arAddress)
{
    char lcText[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &arAddress, lcText, sizeof lcText);
    return lcText;
}

// One adapter in text form: its own address and the addresses its probes go to, converted by
// FastSettings.
struct tsAdapterSpec
{
    std::string Address;
    std::vector<std::string> Targets;
};

// Builds settings from adapter specs with the short test wait and cycle limit; fields not set here
// keep their default-constructed values. For example {{mLibrary, {mCameraA, mCameraB}}} gives one
// adapter with two targets, and an empty list gives no adapter at all.
tsEnetDiscoverySettings FastSettings(const std::vector<tsAdapterSpec>& arAdapters)
{
    tsEnetDiscoverySettings lsSettings;
    lsSettings.WaitMs = kTestWaitMs;
    lsSettings.CycleLimitMs = kTestCycleLimitMs;
    for (const tsAdapterSpec& lrSpec : arAdapters)
    {
        tsDiscoveryAdapter lsAdapter;
        lsAdapter.Address = Ipv4(lrSpec.Address);
        for (const std::string& lrTarget : lrSpec.Targets)
            lsAdapter.Targets.push_back(Ipv4(lrTarget));
        lsSettings.Adapters.push_back(lsAdapter);
    }
    return lsSettings;
}

// A record list whose every byte is a marker, to show which records were written.
struct tsRecordList
{
    // Every byte of all kListRecords records starts as kUnwrittenByte, so Untouched can later tell
    // written records from unwritten ones.
    tsRecordList() { memset(Records, kUnwrittenByte, sizeof Records); }
    // Scans the bytes of records anFrom to the end; with anFrom 2 that is six records, 6 *
    // sizeof(tsEnetData) bytes. One changed byte anywhere makes it false.
    bool Untouched(int anFrom) const
    {
        const uint8_t* lpBytes = reinterpret_cast<const uint8_t*>(Records + anFrom);
        const size_t lnBytes = sizeof(tsEnetData) * static_cast<size_t>(kListRecords - anFrom);
        for (size_t lnByte = 0; lnByte < lnBytes; ++lnByte)
            if (lpBytes[lnByte] != kUnwrittenByte) return false;
        return true;
    }
    // Looks only at the first anCount records, since the rest hold marker bytes, and matches by
    // address text, so the order in which discovery lists cameras does not matter.
    const tsEnetData* Find(const std::string& acAddress, int anCount) const
    {
        for (int lnIndex = 0; lnIndex < anCount; ++lnIndex)
            if (Text(Records[lnIndex].address.sin_addr) == acAddress) return &Records[lnIndex];
        return nullptr;
    }
    tsEnetData Records[kListRecords];
};

// A simulated camera that answers probes on its address, reporting a TCP port and an info word.
struct tsAnsweringCamera
{
    // Camera is built first from Config, being declared first; its network endpoint is set before
    // the responder is made on the same address, and the info word is what that responder's
    // replies carry.
    tsAnsweringCamera(const std::string& acAddress, uint16_t anSerial, uint16_t anTcpPort, uint32_t anInfo)
        : Camera(Config(anSerial))
    {
        SetSimNetworkEndpoint(Camera, acAddress, anTcpPort);
        Responder = std::make_unique<tcSimDiscoveryResponder>(Camera, acAddress);
        Responder->SetInfoWord(anInfo);
    }
    // Static so it can run in the member initialiser before Camera exists.
    static tsSimCameraConfig Config(uint16_t anSerial)
    {
        tsSimCameraConfig lsConfig;
        lsConfig.SerialNumber = anSerial;
        return lsConfig;
    }
    tcSimCamera Camera;
    // Declared after Camera, so it is destroyed before the camera it was given.
    std::unique_ptr<tcSimDiscoveryResponder> Responder;
};

// Each test gets a fresh, all-marker record list; the library's adapter and the two cameras take
// block addresses 1 to 3, the second adapter address 4.
class EnetDiscovery : public ::testing::Test
{
protected:
    const std::string mLibrary = LoopbackBlockAddress(1);
    const std::string mSecondAdapter = LoopbackBlockAddress(4);
    const std::string mCameraA = LoopbackBlockAddress(2);
    const std::string mCameraB = LoopbackBlockAddress(3);
    tsRecordList mList;
};
} // namespace

TEST_F(EnetDiscovery, WithoutAUsableAdapterAnswersZero)
{
    // An empty adapter list: the count is 0 and no record byte changes.
    EXPECT_EQ(LocateEnetCameras(mList.Records, kListRecords, FastSettings({})), 0);
    EXPECT_TRUE(mList.Untouched(0));

    // Addresses that name no adapter are dropped; configured so, no interface stands in for them.
    EXPECT_TRUE(AdapterAddresses({"0.0.0.0", "255.255.255.255", "no address", "300.1.1.1"}).empty());
    // A configured adapter list in which no entry names an adapter leaves Adapters empty, rather
    // than falling back to the machine's interfaces as an empty configuration does below.
    tcScratchFolder lcFolder;
    tcConfigFile lcConfig(lcFolder.WriteFile("config.dat", "[DISCOVERY]\nADAPTERS = 0.0.0.0, none\n"));
    const tsEnetDiscoverySettings lsSettings = EnetDiscoverySettings(lcConfig);
    EXPECT_TRUE(lsSettings.Adapters.empty());
    EXPECT_EQ(LocateEnetCameras(mList.Records, kListRecords, lsSettings), 0);
}

TEST_F(EnetDiscovery, AdaptersAndTargetsComeFromTheConfigurationOrTheInterfaces)
{
    struct tsCase
    {
        const char* Content;
        std::vector<std::string> Adapters;
        std::vector<std::string> Targets; // of every adapter
        // With PORT = 70000, above the 16-bit range, the default stays; PORT = 40000 is taken as
        // given.
        uint16_t Port = kDiscoveryPort;   // the probe port; an impossible one keeps the default
    };
    const tsCase lcCases[] = {
        {"[DISCOVERY]\nADAPTERS = 127.0.0.1,127.9.9.9\nTARGETS = 127.0.0.2 127.0.0.3\n",
         {"127.0.0.1", "127.9.9.9"},
         {"127.0.0.2", "127.0.0.3"}},
        // Without targets, an adapter probes its interface's directed broadcast address (the
        // loopback interface's from its netmask), and an address no interface holds gets none.
        {"[DISCOVERY]\nADAPTERS = 127.0.0.1\nPORT = 70000\n", {"127.0.0.1"}, {"127.255.255.255"}},
        {"[DISCOVERY]\nADAPTERS = 127.9.9.9\nPORT = 40000\n", {"127.9.9.9"}, {}, 40000},
    };
    tcScratchFolder lcFolder;
    int lnFile = 0;
    for (const tsCase& lrCase : lcCases)
    {
        SCOPED_TRACE(lrCase.Content);
        // Each case writes its own file name, config0, config1 and so on, so no case reads
        // another's content.
        tcConfigFile lcConfig(lcFolder.WriteFile("config" + std::to_string(lnFile++), lrCase.Content));
        const tsEnetDiscoverySettings lsSettings = EnetDiscoverySettings(lcConfig);
        ASSERT_EQ(lsSettings.Adapters.size(), lrCase.Adapters.size());
        for (size_t lnIndex = 0; lnIndex < lrCase.Adapters.size(); ++lnIndex)
        {
            EXPECT_EQ(Text(lsSettings.Adapters[lnIndex].Address), lrCase.Adapters[lnIndex]);
            std::vector<std::string> lcTargets;
            for (const in_addr& lrTarget : lsSettings.Adapters[lnIndex].Targets)
                lcTargets.push_back(Text(lrTarget));
            EXPECT_EQ(lcTargets, lrCase.Targets);
        }
        EXPECT_EQ(lsSettings.Port, lrCase.Port);
        // No case's content sets cycles or wait, so both keep the library's defaults, not the
        // test's fast values.
        EXPECT_EQ(lsSettings.Cycles, kDiscoveryCycles);
        EXPECT_EQ(lsSettings.WaitMs, kDiscoveryWaitMs);
    }

    // Nothing configured: the machine's up, non-loopback IPv4 interfaces, never a loopback target.
    tcConfigFile lcEmpty(lcFolder.WriteFile("empty", ""));
    const tsEnetDiscoverySettings lsDefaults = EnetDiscoverySettings(lcEmpty);
    // The expected list is the interfaces with loopback left out, in the same order, so entries
    // compare by index.
    const tmAdapterList lcInterfaces = GetNetworkAdapters(false);
    ASSERT_EQ(lsDefaults.Adapters.size(), lcInterfaces.size());
    for (size_t lnIndex = 0; lnIndex < lcInterfaces.size(); ++lnIndex)
    {
        EXPECT_EQ(Text(lsDefaults.Adapters[lnIndex].Address), lcInterfaces[lnIndex].ipAddress);
        // At most one target per adapter, and the loop below rejects any target whose text starts
        // with "127.".
        EXPECT_LE(lsDefaults.Adapters[lnIndex].Targets.size(), 1u);
        for (const in_addr& lrTarget : lsDefaults.Adapters[lnIndex].Targets)
            EXPECT_NE(Text(lrTarget).rfind("127.", 0), 0u);
    }
}

TEST_F(EnetDiscovery, FindsEachSimulatedCameraWithWhatItsReplyCarries)
{
    // Distinct serials, TCP ports and info words let each record be matched to the reply that made
    // it.
    tsAnsweringCamera lcFirst(mCameraA, 101, 4001, 0x11223344);
    tsAnsweringCamera lcSecond(mCameraB, 102, 4002, 0x55667788);

    const int lnCount =
        LocateEnetCameras(mList.Records, kListRecords, FastSettings({{mLibrary, {mCameraA, mCameraB}}}));
    // Exactly two records are written, and marker bytes remain from the third record on.
    ASSERT_EQ(lnCount, 2);
    EXPECT_TRUE(mList.Untouched(2));

    struct tsExpected
    {
        std::string Address;
        uint16_t TcpPort;
        uint32_t Serial;
        uint32_t Info;
    };
    for (const tsExpected& lrExpected :
         {tsExpected{mCameraA, 4001, 101, 0x11223344}, tsExpected{mCameraB, 4002, 102, 0x55667788}})
    {
        SCOPED_TRACE(lrExpected.Address);
        const tsEnetData* lpRecord = mList.Find(lrExpected.Address, lnCount);
        ASSERT_NE(lpRecord, nullptr);
        EXPECT_EQ(lpRecord->address.sin_family, AF_INET);
        EXPECT_EQ(ntohs(lpRecord->address.sin_port), kSimDiscoveryPort); // the camera's UDP port
        // port holds the TCP port the reply reports, while address.sin_port holds the UDP port the
        // reply came from.
        EXPECT_EQ(lpRecord->port, lrExpected.TcpPort);
        // Pad0 must come out 0, not the marker byte the list was filled with.
        EXPECT_EQ(lpRecord->Pad0, 0);
        EXPECT_EQ(lpRecord->serialNumber, lrExpected.Serial);
        EXPECT_EQ(lpRecord->info, lrExpected.Info);
        // sin_zero must be all zero bytes, again not the marker.
        const uint8_t lcZero[sizeof lpRecord->address.sin_zero] = {};
        EXPECT_EQ(memcmp(lpRecord->address.sin_zero, lcZero, sizeof lcZero), 0);
    }
}

TEST_F(EnetDiscovery, ACameraThatAnswersOnTwoAdaptersIsListedOnce)
{
    tsAnsweringCamera lcCamera(mCameraA, 101, 4001, 0);
    const int lnCount = LocateEnetCameras(
        mList.Records, kListRecords, FastSettings({{mLibrary, {mCameraA}}, {mSecondAdapter, {mCameraA}}}));
    // Two adapters each hear the same camera, yet its address is listed once.
    EXPECT_EQ(lnCount, 1);
    // Both adapters' probes were answered, three cycles each.
    EXPECT_EQ(lcCamera.Responder->ProbesAnswered(), 6u);
    EXPECT_TRUE(mList.Untouched(1));
}

TEST_F(EnetDiscovery, AFullListTakesNoFurtherReply)
{
    tsAnsweringCamera lcFirst(mCameraA, 101, 4001, 0);
    tsAnsweringCamera lcSecond(mCameraB, 102, 4002, 0);
    // With room for one record and two cameras answering, the count stops at 1; the check accepts
    // either serial because either reply may take the one place.
    EXPECT_EQ(LocateEnetCameras(mList.Records, 1, FastSettings({{mLibrary, {mCameraA, mCameraB}}})), 1);
    EXPECT_TRUE(mList.Records[0].serialNumber == 101 || mList.Records[0].serialNumber == 102);
    EXPECT_TRUE(mList.Untouched(1));

    // No room at all: probes go out, nothing is written.
    EXPECT_EQ(LocateEnetCameras(mList.Records + 1, 0, FastSettings({{mLibrary, {mCameraA}}})), 0);
    // Record 0 keeps the first call's camera, and Untouched(1) covers every byte this call, given
    // Records + 1, could reach.
    EXPECT_TRUE(mList.Untouched(1));
}

TEST_F(EnetDiscovery, APortInUseMovesTheSocketToTheNextOfFive)
{
    struct tsCase
    {
        int Held; // ports held from the discovery port on
        int Result;
        int BoundPort; // the probes' source port, 0 when none may be sent
    };
    // Held ports count up from kDiscoveryPort: holding 1 moves the bind to kDiscoveryPort + 1,
    // holding 4 to kDiscoveryPort + 4, and holding all 5 leaves none, so the call gives
    // VXRC_FAILED and no probe arrives.
    const tsCase lcCases[] = {
        {0, 1, kDiscoveryPort},
        {1, 1, kDiscoveryPort + 1},
        {4, 1, kDiscoveryPort + 4},
        {5, VXRC_FAILED, 0},
    };
    for (const tsCase& lrCase : lcCases)
    {
        SCOPED_TRACE(lrCase.Held);
        std::vector<int> lcHeld;
        for (int lnPort = 0; lnPort < lrCase.Held; ++lnPort)
        {
            // Each port is held on the library's adapter address; a negative return means it could
            // not be held and the case would show nothing.
            lcHeld.push_back(HoldUdpPort(mLibrary, static_cast<uint16_t>(kDiscoveryPort + lnPort)));
            ASSERT_GE(lcHeld.back(), 0);
        }
        // A fresh peer per case, so Senders lists only this case's probes.
        tcUdpCameraPeer lcCamera(mCameraA);
        ASSERT_TRUE(lcCamera.Bound());
        lcCamera.SetAnswers({DiscoveryReplyBytes(4001, 101, 0)});
        tsRecordList lcList;

        EXPECT_EQ(LocateEnetCameras(lcList.Records, kListRecords, FastSettings({{mLibrary, {mCameraA}}})),
                  lrCase.Result);
        // The source port of each probe the peer received shows which port the discovery socket
        // was bound to.
        const std::vector<sockaddr_in> lcProbes = lcCamera.Senders();
        if (lrCase.BoundPort == 0)
        {
            EXPECT_TRUE(lcProbes.empty());
            EXPECT_TRUE(lcList.Untouched(0));
        }
        else
        {
            ASSERT_FALSE(lcProbes.empty());
            for (const sockaddr_in& lrProbe : lcProbes)
                EXPECT_EQ(ntohs(lrProbe.sin_port), lrCase.BoundPort);
        }
        // The held ports are released so the next case holds only its own count.
        for (int lnFd : lcHeld)
            close(lnFd);
    }
}

TEST_F(EnetDiscovery, ShortForeignAndOversizeRepliesAreIgnored)
{
    // lcGood is the only well-formed reply; each other one differs from it by one change: a byte
    // short, a byte long, byte 0 or byte 7 with all bits flipped, or its first four bytes swapped
    // with the next four.
    const tmBytes lcGood = DiscoveryReplyBytes(4001, 101, 7);
    tmBytes lcShort(lcGood.begin(), lcGood.end() - 1);
    tmBytes lcLong = lcGood;
    lcLong.push_back(0);
    tmBytes lcWrongFirst = lcGood;
    lcWrongFirst[0] ^= 0xFF;
    tmBytes lcWrongSecond = lcGood;
    lcWrongSecond[7] ^= 0xFF;
    tmBytes lcProbeWords = lcGood; // a probe's words in a reply's place
    std::swap_ranges(lcProbeWords.begin(), lcProbeWords.begin() + 4, lcProbeWords.begin() + 4);
    // A zero-length datagram.
    const tmBytes lcEmpty;

    // Every bad datagram carries another serial number: none of them may reach the record.
    auto lfWithSerial = [](tmBytes acBytes)
    {
        // Takes its argument by value, so the originals stay unchanged for the foreign peer's
        // list.
        acBytes[16] = 0xEE;
        return acBytes;
    };
    tcUdpCameraPeer lcCamera(mCameraA);
    ASSERT_TRUE(lcCamera.Bound());
    // Camera A sends five bad datagrams and an empty one before the good one, so its record can
    // only come from the good reply after all of them.
    lcCamera.SetAnswers({lfWithSerial(lcShort), lfWithSerial(lcLong), lfWithSerial(lcWrongFirst),
                         lfWithSerial(lcWrongSecond), lfWithSerial(lcProbeWords), lcEmpty, lcGood});
    tcUdpCameraPeer lcForeign(mCameraB);
    ASSERT_TRUE(lcForeign.Bound());
    // Camera B sends only bad datagrams; none of them may add a record.
    lcForeign.SetAnswers({lcShort, lcLong, lcWrongFirst, lcProbeWords, lcEmpty});

    const int lnCount =
        LocateEnetCameras(mList.Records, kListRecords, FastSettings({{mLibrary, {mCameraA, mCameraB}}}));
    // One record, from camera A, with the good reply's serial 101 and info 7 and no bad datagram's
    // values.
    ASSERT_EQ(lnCount, 1);
    EXPECT_EQ(Text(mList.Records[0].address.sin_addr), mCameraA);
    EXPECT_EQ(mList.Records[0].serialNumber, 101u);
    EXPECT_EQ(mList.Records[0].info, 7u);
}

TEST_F(EnetDiscovery, AFloodOfRepliesDoesNotHoldTheCallerPastTheCycles)
{
    // Replies keep coming faster than any wait ends: only the cycles' own limits end the call.
    constexpr int kFloodLimitMs = 20000;
    // Ten seconds is half the flood's 20000 ms, so a call that returns in time returned while the
    // flood was still running.
    constexpr auto kGenerousBound = seconds(10);
    tcUdpCameraPeer lcDuplicates(mCameraA);
    tcUdpCameraPeer lcGarbage(mCameraB);
    // lcDuplicates repeats one valid reply, lcGarbage a three-byte datagram.
    ASSERT_TRUE(lcDuplicates.Bound() && lcGarbage.Bound());
    lcDuplicates.SetFlood(DiscoveryReplyBytes(4001, 101, 0), kFloodLimitMs);
    lcGarbage.SetFlood(tmBytes(3, 0x55), kFloodLimitMs);

    const auto lnStart = steady_clock::now();
    const int lnCount =
        LocateEnetCameras(mList.Records, kListRecords, FastSettings({{mLibrary, {mCameraA, mCameraB}}}));
    EXPECT_LT(steady_clock::now() - lnStart, kGenerousBound);
    // The duplicates make one record and the garbage adds none.
    EXPECT_EQ(lnCount, 1);
}

TEST(EnetDiscoveryExport, RefusesAMissingListOrANegativeCount)
{
    // Only its address is passed, alongside a negative count.
    tsEnetData lsRecord;
    // Both a null list and a count of -1 give VXRC_BAD_ARG.
    EXPECT_EQ(VXLocateEnetCameras(nullptr, 1), VXRC_BAD_ARG);
    EXPECT_EQ(VXLocateEnetCameras(&lsRecord, -1), VXRC_BAD_ARG);
}
