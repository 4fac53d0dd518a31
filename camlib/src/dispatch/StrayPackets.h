// StrayPackets.h - what to say about image packets that find no image under way, per image kind.
// Stopping a fast read leaves the packets already on the wire to arrive after the abort: these
// are expected, so they are dropped quietly and counted, and the count is said once, at a debug
// level, when the stopped image's last packet is in (or, if that never comes, when the next read
// of the kind starts). A packet with no image under way for any other reason (no read was
// started, or the read had ended) is a fault worth an error line, but one per image, not one per
// packet. Guarded by the camera lock, as the image entries are.
#pragma once

// The level of the line that counts a stopped read's late packets: a state change, not an error.
constexpr int kStrayPacketLogLevel = 1;

class tcStrayPackets
{
public:
    // What a stray packet calls for.
    struct tsVerdict
    {
        bool LogError = false;   // the error line for this image
        int StoppedPackets = 0;  // > 0: say that this many packets of a stopped read were dropped
    };

    // An abort ended a read of this kind while it was under way.
    void ReadStopped();
    // A read of this kind starts: the stopped packets not yet said (0: none to say).
    int ReadStarted();
    // A packet (its number within its image and the image's packet count) that found no image.
    tsVerdict Packet(int anNumber, int anCount);

private:
    bool mbStopped = false;    // the last read of this kind was stopped under way
    int mnStoppedPackets = 0;  // its packets dropped since they were last said
    bool mbErrorSaid = false;  // the error line of the current stray image is out
    int mnLastNumber = 0;      // the number of the last stray packet, to see a new image begin
};
