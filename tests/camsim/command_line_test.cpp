// The camsim command line: defaults, every key, and the arguments it refuses.
#include "SimCommandLine.h"

#include <gtest/gtest.h>

// Two things are checked here: the defaults when no `--camera` is given, and that cameras left at
// their defaults do not collide with one another.
TEST(CommandLine, WithoutCamerasServesOneDefaultCameraAndFurtherDefaultsDoNotClash)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    // An empty argument list still yields exactly one camera, built wholly from the defaults
    // checked below.
    ASSERT_TRUE(ParseSimCommandLine({}, lcLine, lcError)) << lcError;
    ASSERT_EQ(lcLine.Cameras.size(), 1u);
    const tsSimServedCamera& lrCamera = lcLine.Cameras[0];
    EXPECT_EQ(lrCamera.Config.Model, "SIM-1024");
    EXPECT_EQ(lrCamera.Config.SerialNumber, kSimDefaultSerial);
    EXPECT_EQ(lrCamera.Config.Rows, 256);
    EXPECT_EQ(lrCamera.Config.Cols, 1024);
    EXPECT_EQ(lrCamera.Address, "127.0.0.1");
    EXPECT_EQ(lrCamera.Port, kSimDefaultPort);
    EXPECT_EQ(lrCamera.Fps, 10u);
    EXPECT_FALSE(lcLine.Help);

    // The same `lcLine` is parsed a second time, and two cameras are expected, not three. So a
    // parse replaces any cameras left from an earlier parse rather than adding to them.
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "", "--camera", "rows=8"}, lcLine, lcError)) << lcError;
    ASSERT_EQ(lcLine.Cameras.size(), 2u);
    // The second camera sets only `rows`, so both cameras take their port and serial from the
    // defaults; the parser must still give them different ones.
    EXPECT_NE(lcLine.Cameras[0].Port, lcLine.Cameras[1].Port);
    EXPECT_NE(lcLine.Cameras[0].Config.SerialNumber, lcLine.Cameras[1].Config.SerialNumber);
    EXPECT_EQ(lcLine.Cameras[1].Config.Rows, 8);
}

// A single `--camera` argument carries every key as comma-separated `key=value` pairs. The test
// checks that each key lands in its own field, and that `--help` after it still sets `Help`.
TEST(CommandLine, EveryKeyIsRead)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    ASSERT_TRUE(ParseSimCommandLine(
        {"--camera", "model=SIM-2048B,serial=17,rows=512,cols=2048,port=0,address=127.0.0.3,fps=0,dsp=060F,hb=100,cooling=1,"
         "bottom_mask=2,top_mask=3",
         "--help"},
        lcLine, lcError))
        << lcError;
    EXPECT_TRUE(lcLine.Help);
    ASSERT_EQ(lcLine.Cameras.size(), 1u);
    const tsSimServedCamera& lrCamera = lcLine.Cameras[0];
    EXPECT_EQ(lrCamera.Config.Model, "SIM-2048B");
    EXPECT_EQ(lrCamera.Config.SerialNumber, 17);
    EXPECT_EQ(lrCamera.Config.Rows, 512);
    EXPECT_EQ(lrCamera.Config.Cols, 2048);
    // `port=0` and `fps=0` are accepted; these are the lower edges that the refusal cases below
    // stay away from.
    EXPECT_EQ(lrCamera.Port, 0);
    EXPECT_EQ(lrCamera.Address, "127.0.0.3");
    EXPECT_EQ(lrCamera.Fps, 0u);
    // `dsp` is read as bare hexadecimal, so `060F` becomes 0x060F. A `0x` prefix and a fifth digit
    // are both refused below.
    EXPECT_EQ(lrCamera.Config.DspVersion, 0x060F);
    // `HeartbeatMs` is an optional value that holds something only when `hb` was given.
    EXPECT_EQ(lrCamera.HeartbeatMs, std::optional<uint32_t>(100));
    EXPECT_TRUE(lrCamera.CoolingOn);
    EXPECT_EQ(lrCamera.Config.MaskedRowsBottom, 2);
    EXPECT_EQ(lrCamera.Config.MaskedRowsTop, 3);
}

// Each case must fail, and the error text must contain the expected fragment.
TEST(CommandLine, RefusesWhatItCannotServe)
{
    const struct
    {
        std::vector<std::string> Args;
        const char* Expected; // part of the message
    } kCases[] = {
        {{"--port", "1"}, "unknown argument"},
        {{"--camera"}, "--camera needs"},
        {{"--camera", "colour=red"}, "unknown key"},
        {{"--camera", "rows"}, "key=value"},
        {{"--camera", "rows=8,"}, "key=value"},
        {{"--camera", "rows=8,,cols=8"}, "key=value"},
        {{"--camera", "rows=8,rows=9"}, "twice"},
        {{"--camera", "rows=0"}, "rows"},
        {{"--camera", "cols=65536"}, "cols"},
        {{"--camera", "serial=-1"}, "serial"},
        {{"--camera", "port=19200x"}, "port"},
        {{"--camera", "port="}, "port"},
        {{"--camera", "fps=1001"}, "fps"},
        {{"--camera", "dsp=10000"}, "dsp"},
        {{"--camera", "hb=60001"}, "hb"},
        {{"--camera", "cooling=2"}, "cooling"},
        {{"--camera", "dsp=0x60F"}, "dsp"},
        {{"--camera", "address=localhost"}, "address"},
        {{"--camera", "address=::1"}, "address"},
        {{"--camera", "model="}, "model"},
        {{"--camera", "model=A-MODEL-NAME-TOO-LONG"}, "model"},
        {{"--camera", "", "--camera", "fps=x"}, "camera 2"},
    };
    // Every case is parsed into a fresh line. Together the cases cover an unknown option,
    // `--camera` with no value, an unknown key, a pair without `=`, a trailing or empty pair, a
    // repeated key, values out of range (`rows=0`, `cols=65536`, `fps=1001`, `hb=60001`,
    // `cooling=2`), trailing junk, empty values, addresses that are not dotted IPv4, a bad model
    // length, and an error in the second camera that is reported as `camera 2`.
    for (const auto& lrCase : kCases)
    {
        tsSimCommandLine lcLine;
        std::string lcError;
        // Each argument is wrapped in brackets so that an empty string still shows up in the
        // failure output.
        std::string lcArgs;
        for (const std::string& lcArg : lrCase.Args)
            lcArgs += " [" + lcArg + "]";
        EXPECT_FALSE(ParseSimCommandLine(lrCase.Args, lcLine, lcError)) << lcArgs;
        EXPECT_NE(lcError.find(lrCase.Expected), std::string::npos) << lcArgs << " -> " << lcError;
    }
}

// The period is 1000 / fps rounded to the nearest whole millisecond. For example, 3 fps gives
// 333.3, which becomes 333, and 600 fps gives 1.67, which becomes 2. Zero fps maps to a period of
// 0.
TEST(CommandLine, FrameRateBecomesTheNearestWholeFramePeriod)
{
    const struct
    {
        uint32_t Fps;
        uint32_t PeriodMs;
    } kCases[] = {{0, 0}, {1, 1000}, {3, 333}, {10, 100}, {600, 2}, {1000, 1}};
    for (const auto& lrCase : kCases)
        EXPECT_EQ(SimFramePeriodMs(lrCase.Fps), lrCase.PeriodMs) << lrCase.Fps << " fps";
}
