// ImageFileKind.cpp - the file kind of a name's last suffix.
#include "ImageFileKind.h"

#include <QFileInfo>

teImageFileKind ImageFileKindOf(const QString& acPath)
{
    const QString lcSuffix = QFileInfo(acPath).suffix().toUpper();
    if (lcSuffix == QLatin1String("PVI")) return eImageFileBinary;
    if (lcSuffix == QLatin1String("CSV")) return eImageFileCsv;
    if (lcSuffix == QLatin1String("TIF") || lcSuffix == QLatin1String("TIFF")) return eImageFileTiff;
    return eImageFileUnknown;
}
