// SimPacketHold.h - the packet hold: a knob that stops each image of a read after its first N
// packets and keeps the rest until the test releases them, so a heartbeat can meet an image the
// library has only half read. Kept by the camera under its lock (tcSimCamera::HoldImagePackets).
#pragma once

#include "SimFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class tcSimPacketHold
{
  public:
    // anPackets > 0: every image after this one goes out up to its anPackets-th packet and keeps
    // the rest; 0: images go out whole. Packets already held stay held.
    void SetAfterPacket(uint16_t anPackets) { mnAfterPacket = anPackets; }
    uint16_t AfterPacket() const { return mnAfterPacket; }

    // The packets of one image that go out now; with a hold set, those after the first N are kept.
    // An image of N packets or fewer goes out whole.
    std::vector<tsSimFrame> Pass(std::vector<tsSimFrame> acPackets);

    // Packets are kept: the camera is still reading the image out.
    bool Holding() const { return !mcHeld.empty(); }
    size_t HeldCount() const { return mcHeld.size(); }
    // The kept packets, in order; none are kept afterwards.
    std::vector<tsSimFrame> TakeHeld();
    // Forgets the kept packets (the read was aborted or replaced).
    void Discard() { mcHeld.clear(); }

  private:
    uint16_t mnAfterPacket = 0;
    std::vector<tsSimFrame> mcHeld;
};
