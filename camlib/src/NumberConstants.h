// NumberConstants.h - the number base and unit ratio the library's text and time handling share.
#pragma once

constexpr int kDecimalBase = 10;
constexpr int kMillisPerSecond = 1000;
