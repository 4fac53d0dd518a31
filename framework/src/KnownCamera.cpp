// KnownCamera.cpp - a camera type from the hardware record, and its settings keys.
#include "KnownCamera.h"

#include <QSettings>

#include <cstring>

namespace
{
// Save and Load take their keys from these same constants, so renaming one moves where both
// methods look, and entries stored under the old name then load as defaults.
const char* const kManufacturerKey = "manufacturer";
const char* const kModelKey = "model";
const char* const kRowsKey = "rows";
const char* const kColsKey = "cols";
const char* const kBottomMaskKey = "bottom_mask";
const char* const kTopMaskKey = "top_mask";
const char* const kPixelHeightKey = "pixel_height";
const char* const kPixelWidthKey = "pixel_width";
// Default text for a missing manufacturer or model key, so an empty store loads a camera whose
// text fields read "0" and whose numbers are all 0.
const char* const kMissingText = "0";

// The camera's text fields need not be terminated: read at most the field.
template <size_t tnBytes> QString FieldText(const char (&acField)[tnBytes])
{
    // strnlen stops at the first NUL or at tnBytes, whichever comes first: a 16-byte field with no
    // NUL yields all 16 characters, each byte mapped to one Latin-1 character.
    return QString::fromLatin1(acField, static_cast<int>(strnlen(acField, tnBytes)));
}
} // namespace

tcKnownCamera::tcKnownCamera() = default;

// The counts are copied as they stand; the record's nanometre sizes are cast to int.
tcKnownCamera::tcKnownCamera(const TVXCameraHardware& arHardware)
    : model(FieldText(arHardware.ModelNumber)), manufacturer(FieldText(arHardware.Manufacturer)),
      rows(arHardware.NumRows), cols(arHardware.NumCols), bottom_mask(arHardware.MaskedRowsBottom),
      top_mask(arHardware.MaskedRowsTop), pixel_height(static_cast<int>(arHardware.PixelWidthNm)),
      pixel_width(static_cast<int>(arHardware.PixelHeightNm))
{
}

// Keys are relative, so they land under whatever group the caller has opened on arSettings; Save
// and Load must run under the same group to round-trip.
void tcKnownCamera::Save(QSettings& arSettings) const
{
    arSettings.setValue(kManufacturerKey, manufacturer);
    arSettings.setValue(kModelKey, model);
    arSettings.setValue(kRowsKey, rows);
    arSettings.setValue(kColsKey, cols);
    arSettings.setValue(kBottomMaskKey, bottom_mask);
    arSettings.setValue(kTopMaskKey, top_mask);
    arSettings.setValue(kPixelHeightKey, pixel_height);
    arSettings.setValue(kPixelWidthKey, pixel_width);
}

// Every field is overwritten: a missing key loads its default rather than keeping the old value,
// and a stored value that is no number turns into 0 through toInt.
void tcKnownCamera::Load(QSettings& arSettings)
{
    manufacturer = arSettings.value(kManufacturerKey, kMissingText).toString();
    model = arSettings.value(kModelKey, kMissingText).toString();
    rows = arSettings.value(kRowsKey, 0).toInt();
    cols = arSettings.value(kColsKey, 0).toInt();
    bottom_mask = arSettings.value(kBottomMaskKey, 0).toInt();
    top_mask = arSettings.value(kTopMaskKey, 0).toInt();
    pixel_height = arSettings.value(kPixelHeightKey, 0).toInt();
    pixel_width = arSettings.value(kPixelWidthKey, 0).toInt();
}
