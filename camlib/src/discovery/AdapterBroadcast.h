// AdapterBroadcast.h - the directed broadcast address of the interface that holds an address.
#pragma once

#include <netinet/in.h>

// The broadcast address of the up IPv4 interface with this address (from the interface, or from
// its netmask when it names none); false when no interface holds the address.
bool DirectedBroadcast(const in_addr& arAddress, in_addr& arBroadcast);
