// SimPacketHold.cpp - splitting an image's packets at the hold.
#include "SimPacketHold.h"

#include <iterator>
#include <utility>

std::vector<tsSimFrame> tcSimPacketHold::Pass(std::vector<tsSimFrame> acPackets)
{
    // Example: with a hold of 3 and an image of 5 packets, packets 1 to 3 are returned. Packets 4
    // and 5 are appended behind any packets already held from earlier images.
    if (mnAfterPacket == 0 || acPackets.size() <= mnAfterPacket) return acPackets;
    const auto lpSplit = acPackets.begin() + mnAfterPacket;
    mcHeld.insert(mcHeld.end(), std::make_move_iterator(lpSplit), std::make_move_iterator(acPackets.end()));
    acPackets.erase(lpSplit, acPackets.end());
    return acPackets;
}

std::vector<tsSimFrame> tcSimPacketHold::TakeHeld()
{
    std::vector<tsSimFrame> lcHeld;
    lcHeld.swap(mcHeld);
    return lcHeld;
}
