// SimRequestLines.h - the requests a simulated camera received as text lines, "name values", so a
// test compares what the camera was asked against a plain list of lines.
#pragma once

#include "SimReceivedFrame.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

// One line per received request of the kinds in acKinds (message ids, kSim... of SimMsgIds.h), in
// the order received; every request kind when acKinds is empty. The name is the id's constant
// without "kSim" (Read32Data and Write32Data are "Read" and "Write"), followed by the values the
// request carries where its payload is a few numbers: for example "SetExposure 20",
// "SetCcdArea 0,0,255,1023", "SetSimpleBinning 2,1", "Write 44 208", "SetAreaEx 1" (the region).
// A request whose payload is shorter than its values gets "<short>" in their place; an id the
// simulator does not know is named by its number ("0x7f").
QStringList SimRequestLines(const std::vector<tsSimReceivedFrame>& acReceived,
                            const QList<uint32_t>& acKinds = QList<uint32_t>());
