// ScriptedImageSource.h - an image and plot source for tests of the viewers: a plugin widget whose
// object name, image names, bit depths and images the test sets, which announces its images with
// ImageReady as a capture dock does, and which counts the images pulled from it. As a plot source
// (SetHasPlots) it offers row (kind 1) and column (kind 2) plots through a scripted chooser,
// answers GetPlotData with the curves the test set, and announces PlotReady and PlotMetaData.
#pragma once

#include "IntCamImage.h"
#include "PravixWidget.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class tcScriptedPlotChooser;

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

    // Plots. The kinds the chooser offers, and their metadata: "Row %1" / "Col %1" with x labels
    // "Column" / "Row" and y label "Intensity".
    static constexpr int kRowKind = 1;
    static constexpr int kColumnKind = 2;
    void SetHasPlots(bool abHas) { mbHasPlots = abHas; }
    // The curve GetPlotData answers for the id; ids without one answer false.
    void SetPlotData(int anPlotId, const QVector<double>& acX, const QVector<double>& acY);
    void ClearPlotData(int anPlotId) { mcPlotX.remove(anPlotId); mcPlotY.remove(anPlotId); }
    // Whether CreatePlotChooser makes a chooser (true unless set otherwise).
    void SetMakesChoosers(bool abMakes) { mbMakesChoosers = abMakes; }
    // DecodePlotId answers an empty list, as a source without kinds does.
    void SetDecodesEmpty(bool abEmpty) { mbDecodesEmpty = abEmpty; }
    // Emits PlotReady with the id (-1: all plots).
    void AnnouncePlot(int anPlotId) { emit PlotReady(this, anPlotId); }
    void AnnounceMetaData(const tmStringMap& acMeta) { emit PlotMetaData(this, acMeta); }
    // The ids GetPlotData was asked for, in order; the last chooser made (null once it is gone).
    QList<int> PlotRequests() const { return mcPlotRequests; }
    tcScriptedPlotChooser* LastChooser() const;

    bool HasPlots() const override { return mbHasPlots; }
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY) override;
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    QStringList DecodePlotId(int anPlotId) const override;

    // A w x h Area image (window = frame) whose pixel (r, c) is anBase + r * w + c, stamped at the
    // time given.
    static tcIntCamImage RampImage(int anCols, int anRows, int anBase = 0,
                                   const QDateTime& acStamp = QDateTime());

signals:
    // The plot sources' metadata announcement (the main window relays it).
    void PlotMetaData(PravixWidget* apSource, const tmStringMap& acMeta);

private:
    QStringList mcNames;
    bool mbHasPlots = false;
    bool mbMakesChoosers = true;
    bool mbDecodesEmpty = false;
    QMap<int, QVector<double>> mcPlotX;
    QMap<int, QVector<double>> mcPlotY;
    QList<int> mcPlotRequests;
    QPointer<PlotChooserWidget> mpLastChooser;
    bool mbHasImageSources = true;
    QMap<int, int> mcBitDepths;
    QMap<int, tcIntCamImage> mcImages;
    QList<int> mcPulled;
};
