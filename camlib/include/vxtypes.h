/* vxtypes.h - records, result codes and callback types shared by the camera library
 * and its callers. Every record that crosses the library boundary or goes to the wire
 * or a file has a fixed layout, checked below. */
#ifndef VXTYPES_H
#define VXTYPES_H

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


/* Image record handed to the image callback, once per completed image. In this 64-bit build
 * Data is aligned to 8 (64 bytes in memory); file and wire forms write the 52-byte form. */
typedef struct tsImageData
{
    int32_t ImageType; /* 0 Area, 1 Binned, 2 MaskH, 3 MaskV, 4 Custom, 5 as the camera gave it */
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
#endif

#endif /* VXTYPES_H */
