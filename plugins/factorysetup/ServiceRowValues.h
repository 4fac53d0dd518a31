// ServiceRowValues.h - the seven service rows of the hardware page, checked before Send Data: each
// cell must hold a value its record field or PID value carries as it stands, so nothing is cut,
// wrapped or read as 0 on its way to the camera.
#pragma once

#include "HardwareRows.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

class tcFactoryDataWidget;

// What Send Data writes: the record's service fields and the PID values.
struct tsServiceValues
{
    QByteArray ModelNumber; // Latin-1, at most the field's bytes
    uint16_t SerialNumber = 0;
    QByteArray Manufacturer; // Latin-1, at most the field's bytes
    uint16_t ThermistorBeta = 0;
    tsPidValues Pid;
};

// Reads and checks every service row. False when any cell is bad: arProblems then holds one line
// per bad cell, naming its row and what the row allows, and arValues is left alone.
bool ReadServiceRows(const tcFactoryDataWidget& arPage, tsServiceValues& arValues, QStringList& arProblems);
// Puts the checked values into the record's service fields (texts zero-padded to their fields); its
// other fields keep what they hold.
void ApplyServiceValues(const tsServiceValues& arValues, TVXCameraHardware& arRecord);
