/* vxtypes.h - records, result codes and callback types shared by the camera library
 * and its callers. Every record that crosses the library boundary or goes to the wire
 * or a file has a fixed layout, checked below. */
#ifndef VXTYPES_H
#define VXTYPES_H

#include <netinet/in.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VX_EXTERN_C extern "C"
#else
#define VX_EXTERN_C
#endif

/* Exported functions carry default visibility; everything else stays hidden. */
#define VX_EXPORT __attribute__((visibility("default")))
#define VXAPI VX_EXTERN_C VX_EXPORT

/* Result codes of every export. */
typedef enum teVXResult
{
    VXRC_OK = 0,
    VXRC_FAILED = -1,     /* a request of that kind is pending, or sending/opening failed */
    VXRC_TIMEOUT = -2,
    VXRC_BAD_HANDLE = -3,
    VXRC_BAD_SIZE = -4,
    VXRC_BAD_ARG = -5
} teVXResult;

/* Log record kinds. */
enum
{
    TCLOG_KIND_DBG = 0,
    TCLOG_KIND_JNL = 1,
    TCLOG_KIND_ERR = 2,
    TCLOG_KIND_EVT = 3
};

enum
{
    TCLOG_TAG_BYTES = 16,
    TCLOG_TEXT_BYTES = 256
};

/* One log record: 304 bytes, little-endian. The same bytes are the binary log datagram. */
typedef struct tcLogMsg
{
    int32_t Kind;                    /* TCLOG_KIND_* */
    int32_t Pad0;                    /* 0 */
    int64_t Time;                    /* seconds since 1970, UTC */
    int32_t Millis;                  /* milliseconds within that second */
    int32_t Level;                   /* debug level; 0 for errors */
    int32_t Code;                    /* system error number, 0 for none */
    char Tag[TCLOG_TAG_BYTES];       /* NUL-padded */
    char Text[TCLOG_TEXT_BYTES];     /* NUL-terminated, at most 255 characters */
    int32_t Pad1;                    /* 0 */
} tcLogMsg;

/* The camera's hardware-information record: 100 bytes. */
#pragma pack(push, 1)
typedef struct TVXCameraHardware
{
    char ModelNumber[16];
    uint16_t SerialNumber;
    char Manufacturer[24];
    uint16_t NumRows;
    uint8_t Reserved44[2];
    uint16_t NumCols;
    uint16_t FpgaVersion;            /* high byte major, low byte minor */
    uint16_t DspVersion;             /* high byte major, low byte minor */
    uint8_t Reserved52[2];
    uint16_t ThermistorBeta;
    uint16_t TECMaxCurrentMa;
    uint8_t Reserved58[2];
    uint16_t MaskedRowsBottom;
    uint16_t MaskedRowsTop;
    uint32_t PixelWidthNm;
    uint32_t PixelHeightNm;
    uint8_t Reserved72[28];
} TVXCameraHardware;
#pragma pack(pop)


/* Readout kinds of tsImageData.ImageType. The camera's packet format codes map onto them in the
 * library; a format the library does not name otherwise is VX_IMAGE_TYPE_CUSTOM. */
typedef enum teVXImageType
{
    VX_IMAGE_TYPE_AREA = 0,   /* 16-bit area readout */
    VX_IMAGE_TYPE_BINNED = 1, /* 32-bit binned readout */
    VX_IMAGE_TYPE_MASK_H = 2,
    VX_IMAGE_TYPE_MASK_V = 3,
    VX_IMAGE_TYPE_CUSTOM = 4,
    VX_IMAGE_TYPE_PASSED = 5  /* format code 5, passed on as the camera gave it */
} teVXImageType;

/* Image record handed to the image callback, once per completed image. In this 64-bit build
 * Data is aligned to 8 (64 bytes in memory); file and wire forms write the 52-byte form. */
typedef struct tsImageData
{
    int32_t ImageType; /* VX_IMAGE_TYPE_* */
    int32_t Rows;
    int32_t Cols;
    int32_t StartRow;
    int32_t StartCol;
    int32_t VerticalBinSet;
    int32_t HorizontalBinSet;
    int32_t ActiveCols;
    int32_t ActiveRows;
    int32_t FrameSeqNo;
    int32_t ImageNo;
    void* Data;
    uint16_t ExtraValue;
} tsImageData;

/* Heartbeat payload (message 0x69): 20 bytes. */
#pragma pack(push, 1)
typedef struct tsHeartBeatData
{
    uint8_t errorByte;
    uint8_t cameraFlags;        /* bit 0 cooling on, bit 2 exposure in progress */
    int16_t boardTemp;          /* tenths of a degree C */
    int16_t CCDTemp;            /* tenths of a degree C */
    uint16_t offsetSetting;
    uint16_t substrateSetting;
    uint16_t computedMean;
    float coolingUsed;          /* 0.0 to 1.0 */
    uint32_t exposureRemaining; /* ms */
} tsHeartBeatData;
#pragma pack(pop)

/* Sizes of the records and blocks that operations fill. */
enum
{
    /* tsTimingData, VXGetTimingDataSize: a 16-bit version and a 16-bit program ID, the sequencer
     * program of 1024 32-bit words, then 256 bytes of labels, entries, constants, texts and the
     * program's name. */
    VX_TIMING_DATA_BYTES = 2 + 2 + 1024 * 4 + 256,
    VX_MAX_REGIONS = 16,         /* regions of VXSetAreaEx / VXGetAreaEx */
    VX_BINNING_STEPS = 16,       /* steps of a binning sequence */
    VX_BIN_SET_COUNT = 8,        /* bin sets 0..7 of each direction */
    VX_GAIN_COUNT = 4,           /* gains of tsGainConfig */
    VX_RECORDING_TEXT_BYTES = 256,
    VX_LOOPBACK_MAX_DATA = 1024, /* data bytes of one loopback frame */
    VX_PARAMETER_MAX_BYTES = 2048,
    VX_TEST_PATTERN_PARAMS = 32
};

/* Sub-commands of VXEngineeringCommand. */
enum
{
    ENGCMD_READ32 = 100,      /* record: int address, int value (out) */
    ENGCMD_WRITE32 = 101,     /* record: int address, int value */
    ENGCMD_SETDAC = 102,      /* record: int channel, int value, u8 flag */
    ENGCMD_LOOPBACK = 103,    /* record: tsLoopbackTest */
    ENGCMD_SETHWPARAMS = 104, /* record: TVXCameraHardware */
    ENGCMD_SETPID = 105,      /* record: float P, I, D */
    ENGCMD_GETPID = 106,      /* record: float P, I, D (out) */
    ENGCMD_SETFLAGS = 107     /* record: two bytes */
};

/* The camera's network record: 22 bytes; addresses in network byte order. */
#pragma pack(push, 1)
typedef struct tsNetworkConfig
{
    uint16_t port;
    uint8_t mac[6];
    uint32_t ipAddress;
    uint32_t gateway;
    uint32_t netmask;
    uint8_t useDhcp;
    uint8_t flags; /* passed through */
} tsNetworkConfig;
#pragma pack(pop)

/* Gain configuration (reply 0x84): 24 bytes. */
typedef struct tsGainConfig
{
    uint32_t count;
    uint32_t currentIndex;
    float gains[VX_GAIN_COUNT]; /* electrons per count */
} tsGainConfig;

/* Binning sequence (request 0x50, reply 0x83): 36 bytes; 255 marks an unused step. */
typedef struct tsBinningSequence
{
    uint8_t vertical[VX_BINNING_STEPS];   /* bin-set indexes 0..7 */
    uint8_t horizontal[VX_BINNING_STEPS]; /* bin-set indexes 0..7 */
    uint16_t count;                       /* the reply carries the count in the low byte only */
    uint8_t reserved[2];
} tsBinningSequence;

/* The camera's compiled timing program: an opaque block. */
typedef struct tsTimingData
{
    uint8_t bytes[VX_TIMING_DATA_BYTES];
} tsTimingData;

/* Recording parameters (request 0x1C): 268 bytes; the last text byte is sent as 0. */
typedef struct tsRecordingParams
{
    int32_t value1;
    int32_t value2;
    int32_t value3;
    char text[VX_RECORDING_TEXT_BYTES];
} tsRecordingParams;

/* The caller's record of ENGCMD_LOOPBACK. It holds pointers, so it lives in memory only. */
typedef struct tsLoopbackTest
{
    int32_t mode;        /* 0 each frame awaited, 1 only the last awaited, other: one frame, many replies */
    int32_t fillPattern; /* 1 ramp, 2 alternating 0x00/0xFF, 3 random, other: the caller's data */
    int32_t frameCount;  /* 0: modes 0 and 1 run until the caller sets it non-zero */
    int32_t replySum;    /* sum of the first payload word of every reply */
    int32_t unused;
    int32_t framesSent;
    int32_t repliesReceived;
    int32_t dataLength; /* 0..VX_LOOPBACK_MAX_DATA, also the capacity of replyBuffer */
    const void* data;   /* the caller's data for fill patterns other than 1..3 */
    void* replyBuffer;  /* echoed data of each reply, or none */
} tsLoopbackTest;

/* Callbacks run on the camera's receive thread with the camera lock held. */
typedef void (*tfImageDataCallback)(int anHandle, tsImageData* apImage);
typedef void (*tfHeartBeatCallback)(int anHandle, tsHeartBeatData* apData);
typedef void (*tfErrorCallback)(int anHandle, int anCode, int anSubCode, const char* acText);
typedef void (*tfUserDefinedCallback)(int anHandle, const void* apFrame, int anPayloadLength);

#ifdef __cplusplus
static_assert(sizeof(tcLogMsg) == 304, "tcLogMsg is 304 bytes");
static_assert(offsetof(tcLogMsg, Kind) == 0, "tcLogMsg.Kind");
static_assert(offsetof(tcLogMsg, Time) == 8, "tcLogMsg.Time");
static_assert(offsetof(tcLogMsg, Millis) == 16, "tcLogMsg.Millis");
static_assert(offsetof(tcLogMsg, Level) == 20, "tcLogMsg.Level");
static_assert(offsetof(tcLogMsg, Code) == 24, "tcLogMsg.Code");
static_assert(offsetof(tcLogMsg, Tag) == 28, "tcLogMsg.Tag");
static_assert(offsetof(tcLogMsg, Text) == 44, "tcLogMsg.Text");
static_assert(offsetof(tcLogMsg, Pad1) == 300, "tcLogMsg.Pad1");

static_assert(sizeof(TVXCameraHardware) == 100, "TVXCameraHardware is 100 bytes");
static_assert(offsetof(TVXCameraHardware, SerialNumber) == 16, "SerialNumber");
static_assert(offsetof(TVXCameraHardware, Manufacturer) == 18, "Manufacturer");
static_assert(offsetof(TVXCameraHardware, NumRows) == 42, "NumRows");
static_assert(offsetof(TVXCameraHardware, NumCols) == 46, "NumCols");
static_assert(offsetof(TVXCameraHardware, FpgaVersion) == 48, "FpgaVersion");
static_assert(offsetof(TVXCameraHardware, DspVersion) == 50, "DspVersion");
static_assert(offsetof(TVXCameraHardware, ThermistorBeta) == 54, "ThermistorBeta");
static_assert(offsetof(TVXCameraHardware, TECMaxCurrentMa) == 56, "TECMaxCurrentMa");
static_assert(offsetof(TVXCameraHardware, MaskedRowsBottom) == 60, "MaskedRowsBottom");
static_assert(offsetof(TVXCameraHardware, MaskedRowsTop) == 62, "MaskedRowsTop");
static_assert(offsetof(TVXCameraHardware, PixelWidthNm) == 64, "PixelWidthNm");
static_assert(offsetof(TVXCameraHardware, PixelHeightNm) == 68, "PixelHeightNm");

static_assert(sizeof(void*) != 8 || sizeof(tsImageData) == 64, "tsImageData is 64 bytes in a 64-bit build");
static_assert(offsetof(tsImageData, ImageNo) == 40, "tsImageData.ImageNo");
static_assert(sizeof(void*) != 8 || offsetof(tsImageData, Data) == 48, "tsImageData.Data");
static_assert(sizeof(void*) != 8 || offsetof(tsImageData, ExtraValue) == 56, "tsImageData.ExtraValue");

static_assert(sizeof(tsHeartBeatData) == 20, "tsHeartBeatData is 20 bytes");
static_assert(offsetof(tsHeartBeatData, boardTemp) == 2, "boardTemp");
static_assert(offsetof(tsHeartBeatData, CCDTemp) == 4, "CCDTemp");
static_assert(offsetof(tsHeartBeatData, offsetSetting) == 6, "offsetSetting");
static_assert(offsetof(tsHeartBeatData, substrateSetting) == 8, "substrateSetting");
static_assert(offsetof(tsHeartBeatData, computedMean) == 10, "computedMean");
static_assert(offsetof(tsHeartBeatData, coolingUsed) == 12, "coolingUsed");
static_assert(offsetof(tsHeartBeatData, exposureRemaining) == 16, "exposureRemaining");

static_assert(sizeof(tsNetworkConfig) == 22, "tsNetworkConfig is 22 bytes");
static_assert(offsetof(tsNetworkConfig, mac) == 2, "tsNetworkConfig.mac");
static_assert(offsetof(tsNetworkConfig, ipAddress) == 8, "tsNetworkConfig.ipAddress");
static_assert(offsetof(tsNetworkConfig, gateway) == 12, "tsNetworkConfig.gateway");
static_assert(offsetof(tsNetworkConfig, netmask) == 16, "tsNetworkConfig.netmask");
static_assert(offsetof(tsNetworkConfig, useDhcp) == 20, "tsNetworkConfig.useDhcp");
static_assert(offsetof(tsNetworkConfig, flags) == 21, "tsNetworkConfig.flags");

static_assert(sizeof(tsGainConfig) == 24, "tsGainConfig is 24 bytes");
static_assert(offsetof(tsGainConfig, currentIndex) == 4, "tsGainConfig.currentIndex");
static_assert(offsetof(tsGainConfig, gains) == 8, "tsGainConfig.gains");

static_assert(sizeof(tsBinningSequence) == 36, "tsBinningSequence is 36 bytes");
static_assert(offsetof(tsBinningSequence, horizontal) == 16, "tsBinningSequence.horizontal");
static_assert(offsetof(tsBinningSequence, count) == 32, "tsBinningSequence.count");

static_assert(sizeof(tsTimingData) == 4356, "tsTimingData is 4356 bytes");

static_assert(sizeof(tsRecordingParams) == 268, "tsRecordingParams is 268 bytes");
static_assert(offsetof(tsRecordingParams, value2) == 4, "tsRecordingParams.value2");
static_assert(offsetof(tsRecordingParams, value3) == 8, "tsRecordingParams.value3");
static_assert(offsetof(tsRecordingParams, text) == 12, "tsRecordingParams.text");

static_assert(offsetof(tsLoopbackTest, fillPattern) == 4, "tsLoopbackTest.fillPattern");
static_assert(offsetof(tsLoopbackTest, frameCount) == 8, "tsLoopbackTest.frameCount");
static_assert(offsetof(tsLoopbackTest, replySum) == 12, "tsLoopbackTest.replySum");
static_assert(offsetof(tsLoopbackTest, framesSent) == 20, "tsLoopbackTest.framesSent");
static_assert(offsetof(tsLoopbackTest, repliesReceived) == 24, "tsLoopbackTest.repliesReceived");
static_assert(offsetof(tsLoopbackTest, dataLength) == 28, "tsLoopbackTest.dataLength");
static_assert(offsetof(tsLoopbackTest, data) == 32, "tsLoopbackTest.data");
static_assert(offsetof(tsLoopbackTest, replyBuffer) == 32 + sizeof(void*), "tsLoopbackTest.replyBuffer");
static_assert(sizeof(tsLoopbackTest) == 32 + 2 * sizeof(void*), "tsLoopbackTest: eight ints, two pointers");
#endif

/* One Ethernet camera found by discovery: 28 bytes. */
typedef struct tsEnetData
{
    struct sockaddr_in address; /* the sender of the reply: the camera's IP address and UDP port */
    uint16_t port;              /* the camera's TCP port */
    uint16_t Pad0;
    uint32_t serialNumber;
    uint32_t info;              /* carried unchanged */
} tsEnetData;

/* One high-speed USB device: 84 bytes. */
typedef struct tsUSBData
{
    int32_t deviceIndex;
    int32_t vendorId;
    int32_t productId;
    char name[64];
    uint16_t serialNumber;
    uint16_t Pad0;
    int32_t cameraReady;
} tsUSBData;

#ifdef __cplusplus
static_assert(sizeof(tsEnetData) == 28, "tsEnetData is 28 bytes");
static_assert(offsetof(tsEnetData, port) == 16, "tsEnetData.port");
static_assert(offsetof(tsEnetData, serialNumber) == 20, "tsEnetData.serialNumber");
static_assert(offsetof(tsEnetData, info) == 24, "tsEnetData.info");
static_assert(sizeof(tsUSBData) == 84, "tsUSBData is 84 bytes");
static_assert(offsetof(tsUSBData, name) == 12, "tsUSBData.name");
static_assert(offsetof(tsUSBData, serialNumber) == 76, "tsUSBData.serialNumber");
static_assert(offsetof(tsUSBData, cameraReady) == 80, "tsUSBData.cameraReady");
#endif

#endif /* VXTYPES_H */
