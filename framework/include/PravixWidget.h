// PravixWidget.h - the base of every plugin window and dock. The host reaches plugin widgets only
// through these virtual operations, and widgets exchange images, plots and status through these
// signals and slots (relayed by the main window). The order of the virtual operations, signals and
// slots is part of the interface shared by host and plugins: append, never reorder.
#pragma once

#include "PlotId.h"
#include "PravixExport.h"
#include "vxtypes.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <QWidget>

class PlotChooserWidget;
class QMdiSubWindow;
class QSettings;
class tcIntCamImage;

class PRAVIX_EXPORT PravixWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PravixWidget(QWidget* apParent = nullptr);
    ~PravixWidget() override;

    // The MDI sub-window that holds the widget; set by the host for MDI widgets, null for docks.
    virtual void SetSubWindow(QMdiSubWindow* apWindow);
    virtual QMdiSubWindow* GetSubWindow() const;
    // The widget's own keys, inside the settings group the host opened for it.
    virtual void SaveSettings(QSettings& arSettings);
    virtual void LoadSettings(QSettings& arSettings);

public slots:
    // Another widget was created (the main window's NewPluginLoaded).
    virtual void onNewPlugin(PravixWidget* apWidget);
    // A source widget this widget uses was destroyed; the sender is the dying widget.
    virtual void onPluginDestroyed();
    // Not connected by the host: widgets connect the main window's signal to slots of their own.
    virtual void CameraHandleChanged(int anHandle);

public:
    virtual bool HasImageSources() const;
    // The source names; the index in the list is the source index. An image source with an empty
    // list has one unnamed source.
    virtual QStringList GetImageSourceNames() const;
    virtual tcIntCamImage GetImage(int anSource);
    virtual int GetImageBitDepth(int anSource) const;

public slots:
    // Reserved; never connected.
    virtual void onImageCallbackReceived(tsImageData acImage);

public:
    virtual bool ReservedImageFlag() const;

public slots:
    // An image source has a new image under that index (the main window's relay ImageReady).
    virtual void onImageReady(PravixWidget* apSource, int anIndex);

public:
    virtual bool HasPlots() const;
    // A new chooser for the widget's plots, preset to the id (-1: no preset); owned by the caller.
    virtual PlotChooserWidget* CreatePlotChooser(int anPlotId);
    // Fills the curve of one plot; true when it has at least one point.
    virtual bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                             QVarLengthArray<double, 256>& arY);
    virtual int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta);
    virtual QStringList DecodePlotId(int anPlotId) const;
    virtual bool ReservedPlotFlagA() const;
    virtual bool ReservedPlotFlagB() const;

public slots:
    // A plot of the source changed; -1: all of its plots (the main window's relay PlotReady).
    virtual void onPlotReady(PravixWidget* apSource, int anPlotId);
    // Metadata of the source's plots (the main window's relay PlotMetaData).
    virtual void onPlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta);

public:
    virtual bool CanSave() const;
    virtual bool CanLoad() const;
    virtual QStringList GetSaveNames() const;
    // Saves the named item; the widget asks for the file itself.
    virtual bool SaveItem(const QString& acName);
    // File-dialog filters of the files the widget opens.
    virtual QStringList GetLoadFilters() const;
    virtual bool OpenFile(const QString& acPath);
    // Why the last OpenFile returned false, as a clause ("it is a FIFO, not a regular file"); empty
    // when it gave no reason.
    QString OpenFileProblem() const { return mcOpenFileProblem; }
    // Puts a picture of the widget as shown on the clipboard.
    virtual void CopyToClipboard();
    // Prints a picture of the widget, scaled to the page, after the print dialog was accepted.
    virtual void Print();
    virtual QString ReservedText() const;
    virtual QString GetHelpPage() const;

signals:
    void ImageReady(PravixWidget* apSource, int anIndex);
    void ShowReport(const QString& acText, const QString& arTitle);
    void PlotReady(PravixWidget* apSource, int anPlotId);
    void SaveableUpdate(PravixWidget* apWidget);

protected:
    // OpenFile sets the reason before it returns false.
    void SetOpenFileProblem(const QString& acProblem) { mcOpenFileProblem = acProblem; }

    QMdiSubWindow* mpSubWindow = nullptr;

private:
    QString mcOpenFileProblem;
};
