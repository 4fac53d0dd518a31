// AddressText.h - the texts of the network page's addresses: IPv4 addresses as four dotted decimal
// numbers, MAC addresses as six colon-separated hexadecimal bytes. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using tmMacBytes = std::array<uint8_t, 6>;

// Four decimal numbers without leading zeros, joined by dots; the address in host byte order.
std::string FormatDottedQuad(uint32_t anHostOrder);

// Reads exactly four decimal numbers 0 to 255 joined by dots (leading zeros read as decimal; blanks
// a field's input mask leaves are ignored) into an address in host byte order. Anything else is
// refused: a camera given a wrong address is unreachable after its power cycle.
bool ParseDottedQuad(const std::string& acText, uint32_t& arHostOrder);

// Each byte in lower-case hexadecimal without a leading zero, joined by ":".
std::string FormatMac(const tmMacBytes& arMac);

// Splits at ":" dropping empty pieces; exactly six pieces give the bytes (a piece that is not
// hexadecimal gives 0). False for any other count.
bool ParseMac(const std::string& acText, tmMacBytes& arMac);
