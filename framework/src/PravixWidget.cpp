// PravixWidget.cpp - default bodies of the plugin widget base: empty or false answers, and
// copying and printing of a picture of the widget.
#include "PravixWidget.h"

#include "DialogPrompt.h"
#include "IntCamImage.h"
#include "PrintGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

namespace
{
// GetImageBitDepth reports this for any source unless a subclass overrides it.
constexpr int kDefaultImageBitDepth = 30;
}

PravixWidget::PravixWidget(QWidget* apParent) : QWidget(apParent) {}

PravixWidget::~PravixWidget() = default;

void PravixWidget::SetSubWindow(QMdiSubWindow* apWindow)
{
    // Only the pointer is stored, for GetSubWindow to hand back; nothing here deletes it.
    mpSubWindow = apWindow;
}

QMdiSubWindow* PravixWidget::GetSubWindow() const
{
    return mpSubWindow;
}

// The defaults from here on mostly answer as a widget with no settings, images, plots or files:
// empty lists, false, kNoPlotId or a null pointer, and slots that ignore their signal.
void PravixWidget::SaveSettings(QSettings& /*arSettings*/) {}

void PravixWidget::LoadSettings(QSettings& /*arSettings*/) {}

void PravixWidget::onNewPlugin(PravixWidget* /*apWidget*/) {}

void PravixWidget::onPluginDestroyed() {}

void PravixWidget::CameraHandleChanged(int /*anHandle*/) {}

bool PravixWidget::HasImageSources() const
{
    return false;
}

QStringList PravixWidget::GetImageSourceNames() const
{
    return QStringList();
}

tcIntCamImage PravixWidget::GetImage(int /*anSource*/)
{
    return tcIntCamImage();
}

int PravixWidget::GetImageBitDepth(int /*anSource*/) const
{
    return kDefaultImageBitDepth;
}

void PravixWidget::onImageCallbackReceived(tsImageData /*acImage*/) {}

bool PravixWidget::ReservedImageFlag() const
{
    return false;
}

void PravixWidget::onImageReady(PravixWidget* /*apSource*/, int /*anIndex*/) {}

bool PravixWidget::HasPlots() const
{
    return false;
}

PlotChooserWidget* PravixWidget::CreatePlotChooser(int /*anPlotId*/)
{
    return nullptr;
}

bool PravixWidget::GetPlotData(int /*anPlotId*/, QVarLengthArray<double, 256>& /*arX*/,
                               QVarLengthArray<double, 256>& /*arY*/)
{
    return false;
}

int PravixWidget::EncodePlotId(QVector<int> /*acParams*/, tmStringMap& /*arMeta*/)
{
    return kNoPlotId;
}

QStringList PravixWidget::DecodePlotId(int /*anPlotId*/) const
{
    return QStringList();
}

bool PravixWidget::ReservedPlotFlagA() const
{
    return true;
}

bool PravixWidget::ReservedPlotFlagB() const
{
    return false;
}

void PravixWidget::onPlotReady(PravixWidget* /*apSource*/, int /*anPlotId*/) {}

void PravixWidget::onPlotMetaData(PravixWidget* /*apSource*/, const tmStringMap& /*arMeta*/) {}

bool PravixWidget::CanSave() const
{
    // CanSave and CanLoad follow from the list methods, so overriding GetSaveNames or
    // GetLoadFilters changes their answers too.
    return !GetSaveNames().isEmpty();
}

bool PravixWidget::CanLoad() const
{
    return !GetLoadFilters().isEmpty();
}

QStringList PravixWidget::GetSaveNames() const
{
    return QStringList();
}

bool PravixWidget::SaveItem(const QString& /*acName*/)
{
    return false;
}

QStringList PravixWidget::GetLoadFilters() const
{
    return QStringList();
}

bool PravixWidget::OpenFile(const QString& /*acPath*/)
{
    return false;
}

void PravixWidget::CopyToClipboard()
{
    // grab renders the widget as it now looks into a pixmap; the clipboard gets that picture, not
    // the widget's data.
    QApplication::clipboard()->setPixmap(grab());
}

void PravixWidget::Print()
{
    const QPixmap lcPicture = grab();
    QPrinter lcPrinter(QPrinter::ScreenResolution);
    // Each of the early returns prints nothing: the prompt declined, a null picture (such as that
    // of a zero-size widget), or a printer the painter cannot begin on.
    if (!tcDialogPrompt::Current().AcceptPrint(lcPrinter, this)) return;
    if (lcPicture.isNull()) return;
    QPainter lcPainter;
    if (!lcPainter.begin(&lcPrinter)) return;
    // The viewport becomes the largest centred rectangle of the picture's shape, and the window
    // the picture's pixel rect, so drawing at (0, 0) fills that rectangle; the painter ends the
    // job when destroyed.
    lcPainter.setViewport(FitPictureToViewport(lcPicture.size(), lcPainter.viewport()));
    lcPainter.setWindow(lcPicture.rect());
    lcPainter.drawPixmap(0, 0, lcPicture);
}

QString PravixWidget::ReservedText() const
{
    return QString();
}

QString PravixWidget::GetHelpPage() const
{
    // The help page is the object name plus ".htm": an object named "Histogram" gives
    // "Histogram.htm".
    return QStringLiteral("%1.htm").arg(objectName());
}
