// configuration_singleton_test.cpp - the library configuration is created once under concurrent first calls.
#include "ScratchFolder.h"
#include "configuration/Configuration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kCallerThreads = 8;

// Needs to make the process's first call; ctest runs each test in a process of its own.
TEST(ConfigurationPointerTest, ConcurrentFirstCallsShareOneInstance)
{
    tcScratchFolder cFolder;
    ASSERT_FALSE(cFolder.Path().empty());
    const std::string cPath = cFolder.WriteFile("config.dat", "[SERIAL]\nRS232_BAUDRATE = 57600\n");
    ::setenv(tcConfiguration::kPathVariable, cPath.c_str(), 1);

    std::atomic<bool> bGo{false};
    std::vector<tcConfiguration*> cSeen(kCallerThreads, nullptr);
    std::vector<std::thread> cThreads;
    for (int n = 0; n < kCallerThreads; ++n)
        cThreads.emplace_back(
            [&bGo, &cSeen, n]
            {
                while (!bGo.load())
                    std::this_thread::yield();
                cSeen[n] = ConfigurationPointer();
            });
    bGo.store(true);
    for (std::thread& cThread : cThreads)
        cThread.join();

    ::unsetenv(tcConfiguration::kPathVariable);
    ASSERT_NE(cSeen[0], nullptr);
    for (tcConfiguration* pSeen : cSeen)
        EXPECT_EQ(pSeen, cSeen[0]);
    EXPECT_EQ(ConfigurationPointer(), cSeen[0]);

    // The file was read once, and only by the instance the threads got.
    EXPECT_EQ(cSeen[0]->FilesRead(), (std::vector<std::string>{"", cPath}));
    EXPECT_EQ(cSeen[0]->GetInt("SERIAL", "RS232_BAUDRATE", 0), 57600);
}
} // namespace
