// SimImageKind.h - the three kinds of image a simulated camera streams, by packet id.
#pragma once

enum class teSimImageKind
{
    Area16,   // packets 0x66
    Binned32, // packets 0x67
    Area8     // packets 0x88
};
