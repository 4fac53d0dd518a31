// CallbackHandlerInject.cpp - an image file injected through the callback bridge, delivered to the
// plugins as a camera image is, outside the queue.
#include "CallbackHandler.h"

#include "ImageFileRead.h"

void tcCallbackHandler::LoadImage(const QString& acPath)
{
    // One bounded read: a FIFO, a device or an endless file is refused at once, with its reason.
    tcIntCamImage lcImage;
    lcImage.Clear();
    QString lcCause;
    // The endings the inject path has always taken, compared as written.
    const bool lbKnownEnding = acPath.endsWith(QLatin1String("pvi")) || acPath.endsWith(QLatin1String("csv")) ||
                               acPath.endsWith(QLatin1String("tif")) || acPath.endsWith(QLatin1String("TIF")) ||
                               acPath.endsWith(QLatin1String("tiff"));
    if (!lbKnownEnding) lcCause = QStringLiteral("its name ends in none of pvi, csv, tif, TIF or tiff");
    if (lbKnownEnding && ReadImageFile(acPath, lcImage, lcCause) && !lcImage.Pixels.isEmpty())
    {
        emit StatusUpdate(QStringLiteral("loaded image from file %1").arg(acPath));
        emit ImageCallbackReceived(lcImage);
    }
    else
    {
        if (lcCause.isEmpty()) lcCause = QStringLiteral("the image holds no pixels");
        emit StatusUpdate(QStringLiteral("Error loading image from file %1:%2").arg(acPath, lcCause));
    }
}
