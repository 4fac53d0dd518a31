// parser_test.cpp - camera framing: sync search, oversize and checksum rejects, any chunking,
// outgoing header fill, buffer handling, and the base class pass-through.
#include "frame/CamMsgHeader.h"
#include "frame/CamParser.h"
#include "frame/DspParserBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using tmBytes = std::vector<uint8_t>;

constexpr uint32_t kTestMsgId = 0x21;
// A length field larger than the receive buffer can hold, so the parser rejects such a header as
// oversize.
constexpr uint16_t kOversizeLength = 20000;

tmBytes Cat(std::initializer_list<tmBytes> arParts)
{
    tmBytes lcAll;
    for (const tmBytes& lrPart : arParts)
        lcAll.insert(lcAll.end(), lrPart.begin(), lrPart.end());
    return lcAll;
}

// Byte i is the seed plus 7 times i, wrapping at 256. Pattern(4, 1) is 1, 8, 15, 22, which sum to
// 46.
tmBytes Pattern(size_t anBytes, uint8_t anSeed)
{
    tmBytes lcBytes(anBytes);
    for (size_t i = 0; i < anBytes; ++i)
        lcBytes[i] = static_cast<uint8_t>(anSeed + i * 7);
    return lcBytes;
}

// A plain 32-bit sum of the payload bytes, the value compared with the header's checksum field.
// For example, 1000 bytes of 0xFF sum to 255000.
uint32_t Sum(const tmBytes& arPayload)
{
    uint32_t lnSum = 0;
    for (uint8_t lnByte : arPayload)
        lnSum += lnByte;
    return lnSum;
}

// A header as the camera sends it; the length field may differ from the bytes that follow.
tmBytes Header(uint16_t anLength, uint32_t anChecksumField = 0, uint32_t anMsgId = kTestMsgId)
{
    // Starts from kCamHeaderBytes zeros so fields not set here stay zero; the sequence number is
    // fixed at 0x7E.
    tmBytes lcHeader(kCamHeaderBytes, 0);
    SetCamMsgSync(lcHeader.data(), kCamSyncWord);
    SetCamMsgLength(lcHeader.data(), anLength);
    SetCamMsgSeqNo(lcHeader.data(), 0x7E);
    SetCamMsgChecksum(lcHeader.data(), anChecksumField);
    SetCamMsgIdd(lcHeader.data(), kCamIdd);
    SetCamMsgId(lcHeader.data(), anMsgId);
    return lcHeader;
}

// The length field always matches the payload, so only the checksum argument can make the frame
// wrong.
tmBytes Frame(const tmBytes& arPayload, uint32_t anChecksumField = 0)
{
    return Cat({Header(static_cast<uint16_t>(arPayload.size()), anChecksumField), arPayload});
}

// One callback as the parser made it; Call is the index of the Parse call that made it.
struct tsSeen
{
    // 0 for a delivered frame; the tables expect -1 for a checksum mismatch and -4 for an oversize
    // header.
    int Code;
    tmBytes Frame;
    // The summed payload when checksums are on, 0 when they are off, and -1 on an oversize reject.
    int Checksum;
    int Call;
};

// Code, length and checksum of each callback, and whether its bytes match the other run's, readable in a
// failure.
std::string Describe(const std::vector<tsSeen>& arSeen, const std::vector<tsSeen>& arBytesOf)
{
    // Entry i is compared with arBytesOf's entry i. AnyChunking builds its expected text from the
    // reference run against itself, where "(differ)" never appears. Any byte or length difference
    // therefore makes the texts unequal, while a failure prints short summaries rather than whole
    // frames.
    std::string lcText;
    for (size_t i = 0; i < arSeen.size(); ++i)
    {
        const bool lbSameBytes = i < arBytesOf.size() && arSeen[i].Frame == arBytesOf[i].Frame;
        lcText += "{" + std::to_string(arSeen[i].Code) + ", " + std::to_string(arSeen[i].Frame.size()) +
                  " bytes" + (lbSameBytes ? "" : " (differ)") + ", " + std::to_string(arSeen[i].Checksum) +
                  "} ";
    }
    return lcText;
}

// Collects every callback. Feed raises Call after each Parse, so each record names the chunk that
// completed its frame.
struct tcRecorder
{
    std::vector<tsSeen> Seen;
    int Call = 0;

    // Static so it fits the parser's plain function-pointer callback, with apUser carrying the
    // recorder. The bytes are copied at once because the pointer may lie in the caller's chunk or
    // in the parser's buffer, both of which are reused later.
    static void Callback(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser)
    {
        tcRecorder* lpSelf = static_cast<tcRecorder*>(apUser);
        const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
        lpSelf->Seen.push_back({anCode, tmBytes(lpFrame, lpFrame + anFrameLength), anChecksum, lpSelf->Call});
    }
};

// Feeds the stream in chunks of the given size (0 = one chunk); returns the sum of Parse's results.
int Feed(tcDspParserBase& arParser, tcRecorder& arRecorder, const tmBytes& arStream, size_t anChunkBytes)
{
    // With 0 the whole stream goes to one Parse. Otherwise a 17-byte stream in chunks of 5 gives
    // calls of 5, 5, 5 and 2, the last one cut by the min. An empty stream makes no call and
    // returns 0.
    const size_t lnChunk = anChunkBytes == 0 ? arStream.size() : anChunkBytes;
    int lnFrames = 0;
    for (size_t lnAt = 0; lnAt < arStream.size(); lnAt += lnChunk)
    {
        const size_t lnBytes = std::min(lnChunk, arStream.size() - lnAt);
        lnFrames += arParser.Parse(arStream.data() + lnAt, static_cast<int>(lnBytes));
        ++arRecorder.Call;
    }
    return lnFrames;
}
} // namespace

// Each row runs once delivered from the parser's buffer and once in place, and must give the same
// callbacks, return value and skip count. Parse counts callbacks including rejects, so a rejected
// header followed by a good frame returns 2.
TEST(CamParser, FramesEdgeCases)
{
    struct tsCase
    {
        const char* Name;
        tmBytes Input;
        size_t ChunkBytes; // 0 = one chunk
        bool ChecksumOn;
        std::vector<tsSeen> Expected;
        int Returned; // summed over all Parse calls
        // Bytes dropped while hunting for a sync word; bytes of rejected frames are not counted
        // here.
        uint64_t Skipped;
    };

    const tmBytes lcA = Frame(Pattern(4, 1));
    const int lnSumOfA = static_cast<int>(Sum(Pattern(4, 1)));
    const tmBytes lcASummed = Frame(Pattern(4, 1), Sum(Pattern(4, 1)));
    const tmBytes lcB = Frame(Pattern(100, 9));
    // A zero-length frame with a nonzero checksum field, showing the field is not compared when
    // there is no payload.
    const tmBytes lcZero = Header(0, 0x123456);
    const tmBytes lcOversize = Header(kOversizeLength);
    // Ends in 0x50: with a following 0xFA it would look like a sync word if the search looked back.
    const tmBytes lcOversizeEndingInSync = Header(kOversizeLength, 0, 0x500000);
    // Exactly the largest payload the default receive buffer allows; lcOneTooMany below declares
    // one byte more.
    const tmBytes lcLargest = Frame(Pattern(kCamMaxPayloadBytes, 3));
    const tmBytes lcOneTooMany = Header(kCamMaxPayloadBytes + 1);
    const tmBytes lcFullBytes(1000, 0xFF); // sum 255000 needs all three checksum bytes
    const uint32_t lnFullSum = Sum(lcFullBytes);
    const tmBytes lcGood = Frame(lcFullBytes, lnFullSum);
    // XOR with 1 flips only the lowest bit, so the field is off by one from the true sum.
    const tmBytes lcBad = Frame(lcFullBytes, lnFullSum ^ 1);
    const int lnFullSumInt = static_cast<int>(lnFullSum);
    // Fed one byte per call, a frame completes in the call carrying its last byte, whose index is
    // the frame size minus one.
    const int lnLastByteOfA = static_cast<int>(lcA.size()) - 1;

    // clang-format off
    const std::vector<tsCase> lcCases = {
        {"stray bytes before the sync word are skipped and counted",
         Cat({{0x00, 0xFA, 0x50, 0x33}, lcA}), 0, false, {{0, lcA, 0, 0}}, 1, 4},
        {"a frame fed byte by byte arrives once, with its last byte",
         lcA, 1, false, {{0, lcA, 0, lnLastByteOfA}}, 1, 0},
        {"two frames in one chunk",
         Cat({lcA, lcB}), 0, false, {{0, lcA, 0, 0}, {0, lcB, 0, 0}}, 2, 0},
        {"a zero-length frame arrives with its twelfth byte, its checksum untested",
         lcZero, 1, true, {{0, lcZero, 0, kCamHeaderBytes - 1}}, 1, 0},
        {"an oversize header is rejected alone and the frame behind it is found",
         Cat({lcOversize, lcA}), 0, false, {{-4, lcOversize, -1, 0}, {0, lcA, 0, 0}}, 2, 0},
        {"the search after a rejected header starts with the byte after it",
         Cat({lcOversizeEndingInSync, {0xFA}, lcA}), 0, false,
         {{-4, lcOversizeEndingInSync, -1, 0}, {0, lcA, 0, 0}}, 2, 1},
        {"0x50 0x50 0xFA starts a frame at the second byte",
         Cat({{0x50}, lcA}), 0, false, {{0, lcA, 0, 0}}, 1, 1},
        {"the largest payload fits the receive buffer",
         lcLargest, 0, false, {{0, lcLargest, 0, 0}}, 1, 0},
        {"one payload byte more than fits is oversize",
         Cat({lcOneTooMany, lcA}), 0, false, {{-4, lcOneTooMany, -1, 0}, {0, lcA, 0, 0}}, 2, 0},
        {"checksum on: a good frame carries its computed sum",
         lcGood, 0, true, {{0, lcGood, lnFullSumInt, 0}}, 1, 0},
        {"checksum on: a wrong sum rejects the whole frame, the next is found",
         Cat({lcBad, lcASummed}), 0, true, {{-1, lcBad, lnFullSumInt, 0}, {0, lcASummed, lnSumOfA, 0}}, 2, 0},
        {"checksum off: the sum field is not checked",
         lcBad, 0, false, {{0, lcBad, 0, 0}}, 1, 0},
    };
    // clang-format on

    for (bool lbInPlace : {false, true})
        for (const tsCase& lrCase : lcCases)
        {
            // In the stray-bytes row, 0xFA 0x50 is the wrong order for a sync word, so all four
            // bytes are skipped. In the row with a header ending in 0x50, the single skipped byte
            // is the lone 0xFA after it.
            SCOPED_TRACE(lrCase.Name);
            SCOPED_TRACE(lbInPlace ? "delivered in place" : "delivered from the buffer");
            // A null buffer makes the parser allocate its own of the given size; the last argument
            // switches checksum checking.
            tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, lrCase.ChecksumOn);
            lcParser.SetDeliverInPlace(lbInPlace);
            tcRecorder lcRecorder;
            lcParser.SetCallback(&tcRecorder::Callback, &lcRecorder);

            EXPECT_EQ(Feed(lcParser, lcRecorder, lrCase.Input, lrCase.ChunkBytes), lrCase.Returned);
            ASSERT_EQ(lcRecorder.Seen.size(), lrCase.Expected.size());
            for (size_t i = 0; i < lrCase.Expected.size(); ++i)
            {
                const tsSeen& lrWant = lrCase.Expected[i];
                const tsSeen& lrGot = lcRecorder.Seen[i];
                EXPECT_EQ(lrGot.Code, lrWant.Code) << "frame " << i;
                EXPECT_EQ(lrGot.Frame, lrWant.Frame) << "frame " << i;
                EXPECT_EQ(lrGot.Call, lrWant.Call) << "frame " << i;
                EXPECT_EQ(lrGot.Checksum, lrWant.Checksum) << "frame " << i;
            }
            EXPECT_EQ(lcParser.BytesSkipped(), lrCase.Skipped);
        }
}

// The same stream must give the same callbacks however the transport cuts it.
TEST(CamParser, AnyChunkingGivesTheSameFrames)
{
    const tmBytes lcFullBytes(1000, 0xFF);
    // Six frames: the 4-byte frame, an oversize header, a zero-length header, the 100-byte frame
    // with its sum, and the 1000-byte frame with a wrong sum and then its right sum. The final
    // 0x50 is not counted as skipped.
    const tmBytes lcStream = Cat({{0x01, 0x02},
                                  Frame(Pattern(4, 1)),
                                  Header(kOversizeLength),
                                  Header(0, 0x123456),
                                  {0x50},
                                  Frame(Pattern(100, 9), Sum(Pattern(100, 9))),
                                  Frame(lcFullBytes, Sum(lcFullBytes) ^ 1),
                                  {0xFA, 0x50, 0x50},
                                  Frame(lcFullBytes, Sum(lcFullBytes)),
                                  {0x50}});
    constexpr size_t kFramesInStream = 6;

    for (bool lbInPlace : {false, true})
        for (bool lbChecksumOn : {false, true})
        {
            SCOPED_TRACE(lbChecksumOn ? "checksum on" : "checksum off");
            SCOPED_TRACE(lbInPlace ? "delivered in place" : "delivered from the buffer");
            struct tsRun
            {
                std::vector<tsSeen> Seen;
                int Returned;
                uint64_t Skipped, Framed, Delivered, Rejected, Failures;
            };
            // arCuts holds ascending end offsets ending at the stream size. Each Parse gets the
            // bytes from the previous cut to this one, so a cut at 0 makes an empty first call.
            auto lfRun = [&](const std::vector<size_t>& arCuts)
            {
                tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, lbChecksumOn);
                lcParser.SetDeliverInPlace(lbInPlace);
                tcRecorder lcRecorder;
                lcParser.SetCallback(&tcRecorder::Callback, &lcRecorder);
                int lnReturned = 0;
                size_t lnFrom = 0;
                for (size_t lnCut : arCuts)
                {
                    lnReturned += lcParser.Parse(lcStream.data() + lnFrom, static_cast<int>(lnCut - lnFrom));
                    lnFrom = lnCut;
                }
                EXPECT_EQ(lcParser.BytesReceived(), lcStream.size());
                return tsRun{lcRecorder.Seen,
                             lnReturned,
                             lcParser.BytesSkipped(),
                             lcParser.BytesFramed(),
                             lcParser.FramesDelivered(),
                             lcParser.FramesRejected(),
                             lcParser.ChecksumFailures()};
            };
            auto lfExpectSame = [](const tsRun& arWant, const tsRun& arGot)
            {
                EXPECT_EQ(Describe(arGot.Seen, arWant.Seen), Describe(arWant.Seen, arWant.Seen));
                EXPECT_EQ(arGot.Returned, arWant.Returned);
                EXPECT_EQ(arGot.Skipped, arWant.Skipped);
                EXPECT_EQ(arGot.Framed, arWant.Framed);
                EXPECT_EQ(arGot.Delivered, arWant.Delivered);
                EXPECT_EQ(arGot.Rejected, arWant.Rejected);
                EXPECT_EQ(arGot.Failures, arWant.Failures);
            };

            // One Parse over the whole stream is the reference that every cut run must match.
            const tsRun lcWhole = lfRun({lcStream.size()});
            ASSERT_EQ(lcWhole.Seen.size(), kFramesInStream);
            EXPECT_EQ(lcWhole.Returned, static_cast<int>(kFramesInStream));
            // Index 4 is the frame with the wrong sum: rejected when checksums are on, delivered
            // when they are off.
            EXPECT_EQ(lcWhole.Seen[4].Code, lbChecksumOn ? PARSER_BAD_CHECKSUM : PARSER_FRAME_OK);
            // The stray pair, the 0x50 before one frame, and 0xFA 0x50 0x50 before another.
            EXPECT_EQ(lcWhole.Skipped, 2u + 1u + 3u);

            // Every two-chunk split, both ends included, puts each header and payload boundary at
            // a chunk edge once. The first failing split returns to keep the log short.
            for (size_t lnCut = 0; lnCut <= lcStream.size(); ++lnCut)
            {
                SCOPED_TRACE("cut at " + std::to_string(lnCut));
                lfExpectSame(lcWhole, lfRun({lnCut, lcStream.size()}));
                if (HasFailure()) return;
            }

            std::vector<size_t> lcEveryByte;
            for (size_t lnCut = 1; lnCut <= lcStream.size(); ++lnCut)
                lcEveryByte.push_back(lnCut);
            SCOPED_TRACE("byte by byte");
            lfExpectSame(lcWhole, lfRun(lcEveryByte));
        }
}

// Two stray bytes, a good frame, an oversize header, a bad-sum frame and a zero-length frame.
// Parse returns 4: two delivered (the good and zero-length frames) and two rejected, one for its
// checksum. BytesFramed is all but the skipped bytes, so rejected bytes count as framed.
TEST(CamParser, CountsWhatItFramesRejectsAndSkips)
{
    const tmBytes lcA = Frame(Pattern(4, 1), Sum(Pattern(4, 1)));
    const tmBytes lcBad = Frame(Pattern(30, 5), Sum(Pattern(30, 5)) + 1);
    const tmBytes lcStream = Cat({{0x11, 0x22}, lcA, Header(kOversizeLength), lcBad, Header(0)});
    tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, true);

    // No callback set: frames are still completed and counted.
    EXPECT_EQ(lcParser.Parse(lcStream.data(), static_cast<int>(lcStream.size())), 4);
    EXPECT_EQ(lcParser.BytesReceived(), lcStream.size());
    EXPECT_EQ(lcParser.BytesSkipped(), 2u);
    EXPECT_EQ(lcParser.BytesFramed(), lcStream.size() - 2);
    EXPECT_EQ(lcParser.FramesDelivered(), 2u);
    EXPECT_EQ(lcParser.FramesRejected(), 2u);
    EXPECT_EQ(lcParser.ChecksumFailures(), 1u);

    // A new buffer starts the counts afresh.
    uint8_t lcOther[kCamHeaderBytes + 64];
    // Swapping in a caller's buffer resets every counter to zero.
    EXPECT_TRUE(lcParser.SetBuffer(lcOther, sizeof lcOther));
    EXPECT_EQ(lcParser.BytesReceived(), 0u);
    EXPECT_EQ(lcParser.FramesDelivered(), 0u);
    EXPECT_EQ(lcParser.ChecksumFailures(), 0u);
}

// PrepareHeader writes the sync bytes 0x50 0xFA and a sequence number counting from 0 that wraps
// at 256. It zeroes the three checksum bytes while checksums are off, sets kCamIdd, and leaves the
// length and message id alone.
TEST(CamParser, PrepareHeaderNumbersFramesAndFillsTheHeader)
{
    const tmBytes lcPayload = Pattern(40, 200);
    // The header is pre-filled with 0xAA so any field PrepareHeader failed to write would still
    // show it.
    tmBytes lcFrame = Cat({tmBytes(kCamHeaderBytes, 0xAA), lcPayload});
    SetCamMsgLength(lcFrame.data(), static_cast<uint16_t>(lcPayload.size()));
    SetCamMsgId(lcFrame.data(), 0x42);
    tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, false);

    // 515 calls pass the wrap twice: call 256 expects 0 again and call 514 expects 2.
    constexpr int kFramesPastWrap = 2 * 256 + 3;
    for (int i = 0; i < kFramesPastWrap; ++i)
    {
        lcParser.PrepareHeader(lcFrame.data());
        ASSERT_EQ(GetCamMsgSeqNo(lcFrame.data()), i % 256) << "frame " << i;
        ASSERT_EQ(lcFrame[0], 0x50);
        ASSERT_EQ(lcFrame[1], 0xFA);
        ASSERT_EQ(GetCamMsgLength(lcFrame.data()), lcPayload.size());
        ASSERT_EQ(lcFrame[5], 0);
        ASSERT_EQ(lcFrame[6], 0);
        ASSERT_EQ(lcFrame[7], 0);
        ASSERT_EQ(GetCamMsgIdd(lcFrame.data()), kCamIdd);
        ASSERT_EQ(GetCamMsgId(lcFrame.data()), 0x42u);
    }

    // With checksums on, a prepared frame passes a checking parser.
    lcParser.SetChecksum(true);
    lcParser.PrepareHeader(lcFrame.data());
    EXPECT_EQ(GetCamMsgChecksum(lcFrame.data()), Sum(lcPayload));
    EXPECT_EQ(lcParser.Checksum(lcFrame.data()), Sum(lcPayload));

    tcCamParser lcReceiver(nullptr, kCamReceiveBufferBytes, true);
    tcRecorder lcRecorder;
    lcReceiver.SetCallback(&tcRecorder::Callback, &lcRecorder);
    EXPECT_EQ(Feed(lcReceiver, lcRecorder, lcFrame, 0), 1);
    ASSERT_EQ(lcRecorder.Seen.size(), 1u);
    EXPECT_EQ(lcRecorder.Seen[0].Code, PARSER_FRAME_OK);
    EXPECT_EQ(lcRecorder.Seen[0].Checksum, static_cast<int>(Sum(lcPayload)));
}

// Checksum returns 0 when it cannot sum: a broken sync word (second byte 0xFB), a zero length, or
// a length above kCamMaxPayloadBytes even with those bytes present. A well-formed frame gives its
// payload sum.
TEST(CamParser, ChecksumIsZeroForFramesItCannotSum)
{
    tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, true);
    tmBytes lcBadSync = Frame(Pattern(8, 1));
    lcBadSync[1] = 0xFB;
    const tmBytes lcOversize = Cat({Header(kCamMaxPayloadBytes + 1), tmBytes(kCamMaxPayloadBytes + 1, 1)});

    EXPECT_EQ(lcParser.Checksum(lcBadSync.data()), 0u);
    EXPECT_EQ(lcParser.Checksum(Header(0).data()), 0u);
    EXPECT_EQ(lcParser.Checksum(lcOversize.data()), 0u);
    EXPECT_EQ(lcParser.Checksum(Frame(Pattern(8, 1)).data()), Sum(Pattern(8, 1)));
}

// Half a frame leaves the parser mid-frame. SetBuffer drops that state, so the whole frame fed
// next is found once from its own sync word rather than taken as the rest of the first payload.
TEST(CamParser, SetBufferRestartsTheSearch)
{
    const tmBytes lcA = Frame(Pattern(20, 1));
    tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, false);
    tcRecorder lcRecorder;
    lcParser.SetCallback(&tcRecorder::Callback, &lcRecorder);

    // Half a frame, then a new buffer: the next frame must not be taken as the old one's payload.
    EXPECT_EQ(lcParser.Parse(lcA.data(), static_cast<int>(lcA.size() / 2)), 0);
    tmBytes lcBuffer(kCamReceiveBufferBytes);
    EXPECT_TRUE(lcParser.SetBuffer(lcBuffer.data(), static_cast<int>(lcBuffer.size())));
    EXPECT_FALSE(lcParser.OwnsBuffer());
    EXPECT_EQ(Feed(lcParser, lcRecorder, lcA, 0), 1);
    ASSERT_EQ(lcRecorder.Seen.size(), 1u);
    EXPECT_EQ(lcRecorder.Seen[0].Frame, lcA);
}

// The maximum payload follows the buffer, and a buffer that cannot hold a header is never written.
TEST(CamParser, SmallBuffersBoundTheFrames)
{
    struct tsCase
    {
        int BufferBytes;
        int MaxPayload;
        size_t PayloadBytes;
        int Code; // of the first callback; 1 = no callback at all
    };
    // None of these rows expects this code, so it marks the rows where no callback should happen.
    constexpr int kNoCallback = 1;
    const std::vector<tsCase> lcCases = {
        {64, 52, 52, PARSER_FRAME_OK},
        {64, 52, 53, PARSER_OVERSIZE},
        {kCamHeaderBytes, 0, 1, PARSER_OVERSIZE},
        {kCamHeaderBytes, 0, 0, PARSER_FRAME_OK},
        {kCamHeaderBytes - 1, 0, 0, kNoCallback},
        {2, 0, 0, kNoCallback},
    };
    constexpr uint8_t kUntouched = 0xEE;

    for (bool lbInPlace : {false, true})
        for (const tsCase& lrCase : lcCases)
        {
            SCOPED_TRACE("buffer " + std::to_string(lrCase.BufferBytes) + ", payload " +
                         std::to_string(lrCase.PayloadBytes));
            SCOPED_TRACE(lbInPlace ? "delivered in place" : "delivered from the buffer");
            // Exactly sized on the heap, so the address sanitizer sees any write past it.
            tmBytes lcBuffer(static_cast<size_t>(lrCase.BufferBytes), kUntouched);
            // Starts with the big owned buffer: SetBuffer must shrink the maximum payload with it.
            tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, false);
            EXPECT_TRUE(lcParser.SetBuffer(lcBuffer.data(), lrCase.BufferBytes));
            EXPECT_EQ(lcParser.MaxPayloadBytes(), lrCase.MaxPayload);
            lcParser.SetDeliverInPlace(lbInPlace);
            tcRecorder lcRecorder;
            lcParser.SetCallback(&tcRecorder::Callback, &lcRecorder);

            const tmBytes lcFrame = Frame(Pattern(lrCase.PayloadBytes, 1));
            const tmBytes lcStream = Cat({lcFrame, lcFrame});
            Feed(lcParser, lcRecorder, lcStream, 0);
            if (lrCase.Code == kNoCallback)
            {
                EXPECT_TRUE(lcRecorder.Seen.empty());
                EXPECT_EQ(lcParser.BytesSkipped(), lcStream.size());
                EXPECT_EQ(lcBuffer, tmBytes(lcBuffer.size(), kUntouched));
                continue;
            }
            ASSERT_FALSE(lcRecorder.Seen.empty());
            EXPECT_EQ(lcRecorder.Seen[0].Code, lrCase.Code);
            // Even an oversize reject hands over no more bytes than the buffer holds.
            EXPECT_LE(lcRecorder.Seen[0].Frame.size(), lcBuffer.size());
        }
}

// Delivered in place, a frame that lies whole in a chunk is handed over where it lies, and one cut
// by a chunk's end is assembled in the buffer.
TEST(CamParser, InPlaceFramesLieInTheChunkOrTheBuffer)
{
    const tmBytes lcA = Frame(Pattern(40, 1));
    const tmBytes lcB = Frame(Pattern(60, 2));
    const tmBytes lcStream = Cat({lcA, lcB, lcA});
    tmBytes lcBuffer(kCamReceiveBufferBytes);
    // The caller's buffer is passed in so its address can be compared with where frames arrive.
    tcCamParser lcParser(lcBuffer.data(), static_cast<int>(lcBuffer.size()), false);
    lcParser.SetDeliverInPlace(true);
    std::vector<const void*> lcWhere;
    // A captureless lambda converts to the plain function pointer the parser takes; it records
    // only each frame's address.
    lcParser.SetCallback([](int, void* apFrame, int, int, void* apUser)
                         { static_cast<std::vector<const void*>*>(apUser)->push_back(apFrame); },
                         &lcWhere);

    // The first chunk holds A whole and half of B, so Parse returns 1. The second completes B in
    // the buffer and holds the second A whole, so it returns 2.
    const size_t lnCut = lcA.size() + lcB.size() / 2; // inside B
    EXPECT_EQ(lcParser.Parse(lcStream.data(), static_cast<int>(lnCut)), 1);
    EXPECT_EQ(lcParser.Parse(lcStream.data() + lnCut, static_cast<int>(lcStream.size() - lnCut)), 2);
    ASSERT_EQ(lcWhere.size(), 3u);
    // A arrives at its place in the first chunk and B from the buffer's start. The second A
    // arrives at its offset in the second chunk, which starts at lnCut, so its address is the
    // stream start plus A and B.
    EXPECT_EQ(lcWhere[0], lcStream.data());
    EXPECT_EQ(lcWhere[1], lcBuffer.data());
    EXPECT_EQ(lcWhere[2], lcStream.data() + lcA.size() + lcB.size());
}

// A callback may feed its parser: here the first frame's callback feeds the first half of another
// frame, whose rest then comes from the outer chunk. Delivered in place or not, the same frames
// arrive.
TEST(CamParser, ReenteringCallbackSeesTheSameFramesInPlace)
{
    // The stream is A, the second half of C, then A. The first A's callback feeds C's first half
    // re-entrantly; the outer Parse then completes C with the second half, then delivers the last
    // A.
    const tmBytes lcA = Frame(Pattern(30, 1));
    const tmBytes lcC = Frame(Pattern(50, 7));
    const size_t lnHalf = lcC.size() / 2;
    const tmBytes lcFirstHalf(lcC.begin(), lcC.begin() + static_cast<std::ptrdiff_t>(lnHalf));
    const tmBytes lcStream =
        Cat({lcA, tmBytes(lcC.begin() + static_cast<std::ptrdiff_t>(lnHalf), lcC.end()), lcA});

    struct tsReentrant
    {
        tcCamParser* Parser;
        const tmBytes* Feed;
        bool Fed = false;
        std::vector<tmBytes> Frames;
    };
    std::vector<std::vector<tmBytes>> lcRuns;
    for (bool lbInPlace : {false, true})
    {
        tcCamParser lcParser(nullptr, kCamReceiveBufferBytes, false);
        lcParser.SetDeliverInPlace(lbInPlace);
        tsReentrant lcState{&lcParser, &lcFirstHalf, false, {}};
        lcParser.SetCallback(
            [](int, void* apFrame, int anLength, int, void* apUser)
            {
                tsReentrant* lpState = static_cast<tsReentrant*>(apUser);
                const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
                lpState->Frames.emplace_back(lpFrame, lpFrame + anLength);
                // Only the first callback feeds, so the nested Parse happens once and cannot
                // recurse further.
                if (lpState->Fed) return;
                lpState->Fed = true;
                lpState->Parser->Parse(lpState->Feed->data(), static_cast<int>(lpState->Feed->size()));
            },
            &lcState);
        lcParser.Parse(lcStream.data(), static_cast<int>(lcStream.size()));
        lcRuns.push_back(lcState.Frames);
    }
    EXPECT_EQ(lcRuns[0], (std::vector<tmBytes>{lcA, lcC, lcA}));
    EXPECT_EQ(lcRuns[1], lcRuns[0]);
}

// A null buffer makes the parser own one of the given size, and SetBuffer(nullptr, n) while owning
// keeps that size. A zero or negative length returns false. After a caller's buffer, a null buffer
// with a length allocates an owned one again.
TEST(DspParserBase, SetBufferKeepsOwnershipAndSizeSound)
{
    tcDspParserBase lcParser(nullptr, 64);
    EXPECT_TRUE(lcParser.OwnsBuffer());
    EXPECT_EQ(lcParser.BufferBytes(), 64);

    // A larger length for the owned buffer must not be believed: the buffer keeps its size.
    EXPECT_TRUE(lcParser.SetBuffer(nullptr, 4096));
    EXPECT_EQ(lcParser.BufferBytes(), 64);

    uint8_t lcCaller[16];
    // A zero length is refused, and the size then reads 0.
    EXPECT_FALSE(lcParser.SetBuffer(lcCaller, 0));
    EXPECT_EQ(lcParser.BufferBytes(), 0);
    EXPECT_FALSE(lcParser.SetBuffer(nullptr, -5));
    EXPECT_FALSE(lcParser.SetBuffer(nullptr, 0));

    EXPECT_TRUE(lcParser.SetBuffer(lcCaller, sizeof lcCaller));
    EXPECT_FALSE(lcParser.OwnsBuffer());
    EXPECT_EQ(lcParser.BufferBytes(), 16);

    // Back to a buffer of its own once the caller's is dropped.
    EXPECT_TRUE(lcParser.SetBuffer(nullptr, 32));
    EXPECT_TRUE(lcParser.OwnsBuffer());
    EXPECT_EQ(lcParser.BufferBytes(), 32);
}

// The base parser treats each chunk as one frame. A chunk up to the buffer size arrives whole with
// PARSER_FRAME_OK; a larger one arrives as PARSER_OVERSIZE with only the first 16 bytes. The
// checksum is 0 in each case.
TEST(DspParserBase, ParseHandsEachChunkOverWhole)
{
    struct tsCase
    {
        size_t ChunkBytes;
        int Code;
        size_t FrameBytes;
    };
    constexpr int kBufferBytes = 16;
    const std::vector<tsCase> lcCases = {
        {10, PARSER_FRAME_OK, 10},
        {kBufferBytes, PARSER_FRAME_OK, kBufferBytes},
        {kBufferBytes + 4, PARSER_OVERSIZE, kBufferBytes},
    };
    for (const tsCase& lrCase : lcCases)
    {
        SCOPED_TRACE("chunk " + std::to_string(lrCase.ChunkBytes));
        tmBytes lcBuffer(kBufferBytes);
        tcDspParserBase lcParser(lcBuffer.data(), kBufferBytes);
        tcRecorder lcRecorder;
        lcParser.SetCallback(&tcRecorder::Callback, &lcRecorder);
        const tmBytes lcChunk = Pattern(lrCase.ChunkBytes, 3);

        EXPECT_EQ(lcParser.Parse(lcChunk.data(), static_cast<int>(lcChunk.size())), 1);
        ASSERT_EQ(lcRecorder.Seen.size(), 1u);
        EXPECT_EQ(lcRecorder.Seen[0].Code, lrCase.Code);
        // FrameBytes is the chunk size, cut to the buffer size for the oversize chunk.
        EXPECT_EQ(lcRecorder.Seen[0].Frame, tmBytes(lcChunk.begin(), lcChunk.begin() + lrCase.FrameBytes));
        EXPECT_EQ(lcRecorder.Seen[0].Checksum, 0);
    }

    // No callback is set here; a null chunk or a zero length makes Parse return 0.
    tcDspParserBase lcParser(nullptr, kBufferBytes);
    EXPECT_EQ(lcParser.Parse(nullptr, 4), 0);
    const uint8_t lcByte = 1;
    EXPECT_EQ(lcParser.Parse(&lcByte, 0), 0);
}
