// SimMsgIds.h - message ids the simulated camera receives (requests) and sends (replies, packets and
// its own messages).
#pragma once

#include <cstdint>

// Requests without a reply.
constexpr uint32_t kSimSetExposureEx = 0x12;
// The requests here use ids 0x12 to 0x5E, and those answered below use 0x11 to 0x5F. All of them
// lie below 0x60, the lowest id the camera sends, so a received id never equals an outgoing one.
constexpr uint32_t kSimSetParameter = 0x13;
constexpr uint32_t kSimSetSimpleBinning = 0x15;
constexpr uint32_t kSimSetAutoTriggerReArm = 0x17;
constexpr uint32_t kSimSetAreaEx = 0x1A;
constexpr uint32_t kSimSetRecording = 0x1C;
constexpr uint32_t kSimCisSetShutterMode = 0x1D;
constexpr uint32_t kSimCisSelectChannel = 0x1E;
constexpr uint32_t kSimCisCalibration = 0x1F;
constexpr uint32_t kSimSetExposure = 0x20;
constexpr uint32_t kSimSetCooling = 0x21;
constexpr uint32_t kSimCameraReset = 0x22;
constexpr uint32_t kSimClearCcd = 0x23;
constexpr uint32_t kSimSetCcdArea = 0x24;
constexpr uint32_t kSimSetBinParam = 0x25;
constexpr uint32_t kSimWrite32Data = 0x27;
constexpr uint32_t kSimWriteDac = 0x28;
constexpr uint32_t kSimSetGain = 0x2A;
constexpr uint32_t kSimSetPid = 0x2C;
constexpr uint32_t kSimSetControlFlags = 0x2E;
constexpr uint32_t kSimSetHardwareInfo = 0x40;
constexpr uint32_t kSimSetNetworkConfig = 0x42;
constexpr uint32_t kSimSetBinMaskParam = 0x43;
constexpr uint32_t kSimSetShutterParams = 0x46;
constexpr uint32_t kSimEnableFan = 0x48;
constexpr uint32_t kSimSetShearingParams = 0x49;
constexpr uint32_t kSimSetImageInterval = 0x4A;
// kSimAbortRead sits among requests without a reply, so nothing comes back to confirm a read
// stopped; a caller learns it only from images ceasing.
constexpr uint32_t kSimAbortRead = 0x4C;
constexpr uint32_t kSimSetTargetTemp = 0x4D;
constexpr uint32_t kSimSetHorBinParam = 0x4F;
constexpr uint32_t kSimSetBinningSequence = 0x50;
constexpr uint32_t kSimSetMirroring = 0x51;
constexpr uint32_t kSimSetShutterOverride = 0x53;
constexpr uint32_t kSimSetTimingData = 0x54;
constexpr uint32_t kSimSetGpio = 0x56;
constexpr uint32_t kSimSetTrigger = 0x58;
constexpr uint32_t kSimSetTestPattern = 0x5B;
constexpr uint32_t kSimEnableNoOps = 0x5D;
constexpr uint32_t kSimSetTriggerMode = 0x5E;

// Requests answered by a reply, image packets or loopback echoes.
constexpr uint32_t kSimGetExposureEx = 0x11;
// Several get ids lie one step from their set ids: 0x11 and 0x12, 0x13 and 0x14, 0x15 and 0x16,
// 0x17 and 0x18, 0x19 and 0x1A.
constexpr uint32_t kSimGetParameter = 0x14;
constexpr uint32_t kSimGetSimpleBinning = 0x16;
constexpr uint32_t kSimGetAutoTriggerReArm = 0x18;
constexpr uint32_t kSimGetAreaEx = 0x19;
constexpr uint32_t kSimCisCalibrationState = 0x1B;
constexpr uint32_t kSimGetBinningSequence = 0x29;
constexpr uint32_t kSimGetGainConfig = 0x2B;
constexpr uint32_t kSimGetPid = 0x2D;
constexpr uint32_t kSimGetControlFlags = 0x2F;
constexpr uint32_t kSimGetExposure = 0x30;
constexpr uint32_t kSimGetCooling = 0x31;
constexpr uint32_t kSimGetBinParam = 0x33;
constexpr uint32_t kSimGetHardwareInfo = 0x34;
constexpr uint32_t kSimReadCcdArea = 0x36;
constexpr uint32_t kSimReadCcdBinned = 0x37;
constexpr uint32_t kSimRead32Data = 0x38;
// Despite its Set name, kSimSetCcdOffset is in the answered group, and kSimOffsetAck is listed
// among the replies.
constexpr uint32_t kSimSetCcdOffset = 0x3B;
constexpr uint32_t kSimGetReadoutNoise = 0x3E;
// The group comment says kSimLoopback is answered by loopback echoes, and kSimLoopbackReply is
// listed among the replies below.
constexpr uint32_t kSimLoopback = 0x3F;
constexpr uint32_t kSimGetNetworkConfig = 0x41;
constexpr uint32_t kSimGetBinMaskParam = 0x44;
constexpr uint32_t kSimReadCcdMaskBinned = 0x45;
constexpr uint32_t kSimGetShutterParams = 0x47;
constexpr uint32_t kSimGetImageIntervals = 0x4B;
constexpr uint32_t kSimGetTargetTemp = 0x4E;
constexpr uint32_t kSimGetMirroring = 0x52;
constexpr uint32_t kSimGetTimingData = 0x55;
constexpr uint32_t kSimGetGpio = 0x57;
constexpr uint32_t kSimGetTrigger = 0x59;
constexpr uint32_t kSimGetHorBinParam = 0x5A;
constexpr uint32_t kSimGetTriggerMode = 0x5F;

// Replies.
constexpr uint32_t kSimExposureReply = 0x60;
constexpr uint32_t kSimCoolingReply = 0x61;
constexpr uint32_t kSimBinParamReply = 0x63;
constexpr uint32_t kSimHardwareReply = 0x64;
constexpr uint32_t kSimOffsetAck = 0x6A;
constexpr uint32_t kSimRead32Reply = 0x70;
constexpr uint32_t kSimReadoutNoiseReply = 0x73;
constexpr uint32_t kSimLoopbackReply = 0x74;
constexpr uint32_t kSimNetworkConfigReply = 0x76;
constexpr uint32_t kSimBinMaskReply = 0x77;
constexpr uint32_t kSimShutterReply = 0x79;
constexpr uint32_t kSimImageIntervalsReply = 0x7A;
constexpr uint32_t kSimTargetTempReply = 0x7B;
constexpr uint32_t kSimMirroringReply = 0x7C;
constexpr uint32_t kSimTimingDataReply = 0x7D;
constexpr uint32_t kSimGpioReply = 0x7E;
constexpr uint32_t kSimTriggerReply = 0x7F;
constexpr uint32_t kSimHorBinParamReply = 0x80;
constexpr uint32_t kSimBinningSequenceReply = 0x83;
constexpr uint32_t kSimGainConfigReply = 0x84;
constexpr uint32_t kSimPidReply = 0x85;
constexpr uint32_t kSimControlFlagsReply = 0x86;
constexpr uint32_t kSimTriggerModeReply = 0x87;
constexpr uint32_t kSimCisStateReply = 0x89;
constexpr uint32_t kSimAreaExReply = 0x8A;
constexpr uint32_t kSimAutoTriggerReArmReply = 0x8B;
constexpr uint32_t kSimSimpleBinningReply = 0x8C;
constexpr uint32_t kSimParameterReply = 0x8D;

// Image packets.
constexpr uint32_t kSimImage16 = 0x66;
constexpr uint32_t kSimImage32 = 0x67;
constexpr uint32_t kSimImage8 = 0x88;

// Messages the camera sends on its own.
constexpr uint32_t kSimHeartbeat = 0x69;
constexpr uint32_t kSimErrorMessage = 0x75;
constexpr uint32_t kSimKeepAlive = 0x82;
// kSimFirstUserDefinedId lies above every other id here, the highest being 0x8D, so ids from it
// upward clash with none of the named ones.
constexpr uint32_t kSimFirstUserDefinedId = 0xC0;
