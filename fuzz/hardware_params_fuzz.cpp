// hardware_params_fuzz.cpp - feeds the factory setup's hardware params reader an arbitrary file. A
// file it accepts must give one value per service row, each a text, a list, a float or empty; a
// file it refuses must leave the values as they were and say why.
#include "HardwareParamsValues.h"

#include "FuzzFileInput.h"

#include <cstdint>
#include <cstdlib>

namespace
{

bool IsRowValue(const QVariant& acValue)
{
    switch (static_cast<int>(acValue.userType()))
    {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::Float:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant& lcItem : acValue.toList())
            if (!IsRowValue(lcItem)) return false;
        return true;
    default:
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFileInput::Initialize("hardware_params_fuzz", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    if (!FuzzFileInput::Write(apData, anSize)) return 0;
    const QVector<QVariant> lcBefore = {QStringLiteral("before")};
    QVector<QVariant> lcValues = lcBefore;
    QString lcReason;
    if (ReadHardwareParams(FuzzFileInput::Path(), lcValues, lcReason))
    {
        if (lcValues.size() != HardwareParamsKeys().size()) std::abort();
        for (const QVariant& lcValue : lcValues)
            if (!IsRowValue(lcValue)) std::abort();
    }
    else if (lcReason.isEmpty() || lcValues != lcBefore)
        std::abort();
    return 0;
}
