// ScriptedImageSource.cpp - the scripted image source of the viewer tests.
#include "ScriptedImageSource.h"

#include "ScriptedPlotChooser.h"
#include "vxtypes.h"

#include <algorithm>

// The image names are copied once, and no setter changes them later. The object name is the only
// identity the source takes from the test.
tcScriptedImageSource::tcScriptedImageSource(const QString& acObjectName, const QStringList& acImageNames,
                                             QWidget* apParent)
    : PravixWidget(apParent), mcNames(acImageNames)
{
    setObjectName(acObjectName);
}

tcScriptedImageSource::~tcScriptedImageSource() = default;

void tcScriptedImageSource::Announce(int anIndex, const tcIntCamImage& acImage)
{
    // The image is stored before the signal goes out, so a slot that calls GetImage while handling
    // ImageReady already gets the new image.
    mcImages[anIndex] = acImage;
    emit ImageReady(this, anIndex);
}

void tcScriptedImageSource::Announce(int anIndex)
{
    // Nothing is stored here, so a slot that pulls the image gets whatever was set earlier, or an
    // empty image.
    emit ImageReady(this, anIndex);
}

tcIntCamImage tcScriptedImageSource::GetImage(int anSource)
{
    // The pull is recorded before the lookup, so indexes without an image also show in Pulled();
    // for those indexes the answer is a default-constructed image.
    mcPulled.append(anSource);
    return mcImages.value(anSource, tcIntCamImage());
}

int tcScriptedImageSource::GetImageBitDepth(int anSource) const
{
    // An index without its own depth reports kDefaultBitDepth, 30.
    return mcBitDepths.value(anSource, kDefaultBitDepth);
}

tcIntCamImage tcScriptedImageSource::RampImage(int anCols, int anRows, int anBase, const QDateTime& acStamp)
{
    tcIntCamImage lcImage;
    // Pixels run row by row, so (r, c) sits at index r * w + c. With 3 columns, 2 rows and base
    // 10, the pixels are 10 to 15, MinPixel is 10 and MaxPixel is 15.
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.Rows = lcImage.ActiveRows = anRows;
    lcImage.Cols = lcImage.ActiveCols = anCols;
    lcImage.FrameSeqNo = 1;
    lcImage.ImageNo = 1;
    // An invalid stamp, which is the default, means the image is stamped with the time of the
    // call.
    lcImage.Timestamp = acStamp.isValid() ? acStamp : QDateTime::currentDateTime();
    lcImage.Pixels.resize(anCols * anRows);
    for (int i = 0; i < lcImage.Pixels.size(); ++i)
        lcImage.Pixels[i] = anBase + i;
    // With zero rows or columns there are no pixels, so MinPixel and MaxPixel keep the image's
    // defaults.
    if (!lcImage.Pixels.isEmpty())
    {
        lcImage.MinPixel = *std::min_element(lcImage.Pixels.cbegin(), lcImage.Pixels.cend());
        lcImage.MaxPixel = *std::max_element(lcImage.Pixels.cbegin(), lcImage.Pixels.cend());
    }
    return lcImage;
}

void tcScriptedImageSource::SetPlotData(int anPlotId, const QVector<double>& acX, const QVector<double>& acY)
{
    // X and Y are stored side by side under the same id. ClearPlotData removes both, so checking Y
    // alone later is enough.
    mcPlotX[anPlotId] = acX;
    mcPlotY[anPlotId] = acY;
}

tcScriptedPlotChooser* tcScriptedImageSource::LastChooser() const
{
    return qobject_cast<tcScriptedPlotChooser*>(mpLastChooser.data());
}

PlotChooserWidget* tcScriptedImageSource::CreatePlotChooser(int anPlotId)
{
    // With choosers switched off the caller gets no chooser at all, as from a source that offers
    // none.
    if (!mbMakesChoosers) return nullptr;
    // The chooser is created without a parent, so whoever receives the pointer owns it.
    auto* lpChooser = new tcScriptedPlotChooser(this);
    lpChooser->SelectPlotId(anPlotId);
    // The QPointer becomes null once the chooser is deleted, which is what LastChooser() reports
    // afterwards.
    mpLastChooser = lpChooser;
    return lpChooser;
}

bool tcScriptedImageSource::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                        QVarLengthArray<double, 256>& arY)
{
    // The id is logged before the lookup, so requests that answer false also appear in
    // PlotRequests().
    mcPlotRequests.append(anPlotId);
    if (!mcPlotY.contains(anPlotId)) return false;
    // Values are appended and the arrays are not cleared first, so anything the caller already had
    // in them stays in front.
    for (double lrValue : mcPlotX.value(anPlotId))
        arX.append(lrValue);
    for (double lrValue : mcPlotY.value(anPlotId))
        arY.append(lrValue);
    return true;
}

int tcScriptedImageSource::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    const int lnId = ComposePlotId(acParams);
    // An id that cannot be composed writes no metadata.
    if (lnId == kNoPlotId) return kNoPlotId;
    const QString lcIndex = QString::number(PlotIdIndex(lnId));
    // Every kind other than the column kind gets row metadata. A column plot with index 5 gives
    // the title "Col 5", the x label "Row" and the y label "Intensity".
    if (PlotIdKind(lnId) == kColumnKind)
        SetPlotMetaData(arMeta, QStringLiteral("Col ") + lcIndex, QStringLiteral("Row"), QStringLiteral("Intensity"));
    else
        SetPlotMetaData(arMeta, QStringLiteral("Row ") + lcIndex, QStringLiteral("Column"), QStringLiteral("Intensity"));
    return lnId;
}

QStringList tcScriptedImageSource::DecodePlotId(int anPlotId) const
{
    // This answers as a source without kinds does, whatever the id.
    if (mbDecodesEmpty) return QStringList();
    return PlotIdParamTexts(anPlotId);
}
