// Every camera operation against the simulator engine: the simulated camera receives each request
// well-formed and byte for byte as the table says, and answers every request that waits.
#include "CommandSensor.h"
#include "CommandTable.h"
#include "RequestIds.h"
#include "SimLinkedCamera.h"

#include <gtest/gtest.h>

TEST(CommandsAgainstSimulator, EveryRequestArrivesWellFormedAndIsAnswered)
{
    tsSimCameraConfig lsConfig;
    lsConfig.Rows = kSensorRows;
    lsConfig.Cols = kSensorCols;
    const TVXCameraHardware lsSensor = MakeHardware(kSensorRows, kSensorCols);
    for (const tsCommandRow& lrRow : CommandRequestRows(lsSensor))
    {
        SCOPED_TRACE(lrRow.Name);
        tcSimLinkedCamera lcLink(lsConfig);
        tcLoopCamera& lrCamera = lcLink.Camera();
        ASSERT_EQ(lrCamera.Initialize(), VXRC_OK);
        EXPECT_EQ(lrCamera.HardwareRecord().NumRows, kSensorRows);
        EXPECT_EQ(lrCamera.HardwareRecord().NumCols, kSensorCols);
        // Opening sends an abort, then the hardware request.
        std::vector<tsSimReceivedFrame> lcReceived = lcLink.Sim().ReceivedFrames();
        ASSERT_EQ(lcReceived.size(), 2u);
        EXPECT_EQ(lcReceived[0].MsgId, kMsgAbortRead);
        EXPECT_EQ(lcReceived[1].MsgId, kMsgGetHardwareInfo);
        lcLink.Sim().ClearReceived();

        const int lnResult = lrRow.Invoke(lrCamera);
        // The simulator answers everything: nothing times out or is refused.
        EXPECT_NE(lnResult, VXRC_TIMEOUT);
        EXPECT_NE(lnResult, VXRC_FAILED);

        lcReceived = lcLink.Sim().ReceivedFrames();
        ASSERT_EQ(lcReceived.size(), lrRow.Frames.size());
        for (size_t lnFrame = 0; lnFrame < lcReceived.size(); ++lnFrame)
        {
            EXPECT_TRUE(lcReceived[lnFrame].WellFormed) << "frame " << lnFrame;
            EXPECT_EQ(lcReceived[lnFrame].MsgId, lrRow.Frames[lnFrame].Id) << "frame " << lnFrame;
            EXPECT_EQ(lcReceived[lnFrame].Payload, lrRow.Frames[lnFrame].Payload) << "frame " << lnFrame;
        }
        lrCamera.AbortRead(); // image reads stream on; end them before the camera goes
    }
}
