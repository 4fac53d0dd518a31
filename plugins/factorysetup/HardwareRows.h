// HardwareRows.h - the rows of the hardware page: their labels, how the camera's hardware record and
// PID values are shown in them.
#pragma once

#include "FactoryColumns.h"
#include "vxtypes.h"

#include <QStringList>

class tcFactoryDataWidget;

// Rows of the hardware page, in order; the first eRecordRowCount come from the hardware record.
enum teHardwareRow
{
    eModelNumberRow,
    eSerialNumberRow,
    eManufacturerRow,
    eTotalRowsRow,
    eTotalColumnsRow,
    eFpgaVersionRow,
    eDspVersionRow,
    eThermistorBetaRow,
    eTecMaxCurrentRow,
    eMaskedRowsBottomRow,
    eMaskedRowsTopRow,
    ePixelWidthRow,
    ePixelHeightRow,
    ePRow,
    eIRow,
    eDRow,
    eHardwareRowCount,
    eRecordRowCount = ePRow
};


// The PID record of the engineering commands: three consecutive floats.
struct tsPidValues
{
    float P = 0.0f;
    float I = 0.0f;
    float D = 0.0f;
};
static_assert(sizeof(tsPidValues) == 12, "PID record: three 32-bit floats");

// The 16 labels, translated.
QStringList HardwareRowNames();
// The rows the service (admin) mode unlocks, in the order it unlocks them.
const QList<int>& ServiceRows();

// Fills the record rows (model number to pixel height) from the record.
void ShowHardwareRecord(tcFactoryDataWidget& arPage, const TVXCameraHardware& arRecord);
// Fills the P, I and D rows.
void ShowPidValues(tcFactoryDataWidget& arPage, const tsPidValues& arPid);
// The service rows are read back, checked, by ServiceRowValues.h.
