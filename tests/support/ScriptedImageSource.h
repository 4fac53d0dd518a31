// ScriptedImageSource.h - an image source for tests of the viewers: a plugin widget whose object
// name, image names, bit depths and images the test sets, which announces its images with
// ImageReady as a capture dock does, and which counts the images pulled from it.
#pragma once

#include "IntCamImage.h"
#include "PravixWidget.h"

#include <QMap>
#include <QString>
#include <QStringList>

class tcScriptedImageSource : public PravixWidget
{
    Q_OBJECT

public:
    // The bit depth a source reports unless the test sets another (the framework's default).
    static constexpr int kDefaultBitDepth = 30;

    explicit tcScriptedImageSource(const QString& acObjectName,
                                   const QStringList& acImageNames = QStringList(),
                                   QWidget* apParent = nullptr);
    ~tcScriptedImageSource() override;

    // Whether the source offers images at all (true unless set otherwise).
    void SetHasImageSources(bool abHas) { mbHasImageSources = abHas; }
    void SetBitDepth(int anIndex, int anBitDepth) { mcBitDepths[anIndex] = anBitDepth; }
    void SetImage(int anIndex, const tcIntCamImage& acImage) { mcImages[anIndex] = acImage; }
    // Stores the image under the index and emits ImageReady with it.
    void Announce(int anIndex, const tcIntCamImage& acImage);
    // Emits ImageReady with the index alone (-1: all images changed).
    void Announce(int anIndex);

    // The indexes GetImage was asked for, in order.
    QList<int> Pulled() const { return mcPulled; }

    bool HasImageSources() const override { return mbHasImageSources; }
    QStringList GetImageSourceNames() const override { return mcNames; }
    tcIntCamImage GetImage(int anSource) override;
    int GetImageBitDepth(int anSource) const override;

    // A w x h Area image (window = frame) whose pixel (r, c) is anBase + r * w + c, stamped at the
    // time given.
    static tcIntCamImage RampImage(int anCols, int anRows, int anBase = 0,
                                   const QDateTime& acStamp = QDateTime());

private:
    QStringList mcNames;
    bool mbHasImageSources = true;
    QMap<int, int> mcBitDepths;
    QMap<int, tcIntCamImage> mcImages;
    QList<int> mcPulled;
};
