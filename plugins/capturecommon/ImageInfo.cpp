// ImageInfo.cpp - the image information window: one table row per header field of the latest image.
#include "ImageInfo.h"

#include "ui_ImageInfo.h"

#include <QShowEvent>
#include <QTableWidgetItem>

#include <cstdint>

namespace
{
constexpr int kHexBase = 16;

const char* const kRowLabels[tcImageInfo::keInfoRowCount] = {
    QT_TRANSLATE_NOOP("tcImageInfo", "Image Type"),   QT_TRANSLATE_NOOP("tcImageInfo", "Image Rows"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Image Cols"),   QT_TRANSLATE_NOOP("tcImageInfo", "Start Row"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Start Col"),    QT_TRANSLATE_NOOP("tcImageInfo", "Active Rows"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Active Cols"),  QT_TRANSLATE_NOOP("tcImageInfo", "Vert Bin Set"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Horz Bin Set"), QT_TRANSLATE_NOOP("tcImageInfo", "Frame Seq #"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Image #"),      QT_TRANSLATE_NOOP("tcImageInfo", "Acq. Time"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Min Value"),    QT_TRANSLATE_NOOP("tcImageInfo", "Max Value"),
    QT_TRANSLATE_NOOP("tcImageInfo", "Data ptr")};

// The address of the first pixel; an image without pixels has none, shown as the null address
// rather than an address outside any pixel.
QString FirstPixelAddress(const tcIntCamImage& arImage)
{
    const quintptr lnAddress =
        arImage.Pixels.isEmpty() ? 0 : reinterpret_cast<quintptr>(arImage.Pixels.constData());
    return QString::number(static_cast<qulonglong>(lnAddress), kHexBase);
}
} // namespace

tcImageInfo::tcImageInfo(QWidget* apParent, Qt::WindowFlags anFlags)
    : QWidget(apParent, anFlags), mpUi(new Ui::ImageInfo), mnImageCount(0)
{
    mpUi->setupUi(this);
    QTableWidget* lpTable = mpUi->tableWidget;
    lpTable->setRowCount(keInfoRowCount);
    QStringList lcLabels;
    for (const char* lpLabel : kRowLabels)
        lcLabels << tr(lpLabel);
    lpTable->setVerticalHeaderLabels(lcLabels);
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        lpTable->setItem(lnRow, 0, new QTableWidgetItem());
    const bool lbConnected =
        connect(mpUi->closeButton, SIGNAL(clicked()), this, SLOT(onCloseButtonPressed()));
    Q_ASSERT(lbConnected);
    Q_UNUSED(lbConnected);
}

tcImageInfo::~tcImageInfo()
{
    delete mpUi;
}

void tcImageInfo::onCloseButtonPressed()
{
    hide();
}

void tcImageInfo::ShowImageInfo(tcIntCamImage arImage)
{
    ++mnImageCount;
    const QVariant lcValues[keInfoRowCount] = {arImage.TypeName(),
                                               arImage.Rows,
                                               arImage.Cols,
                                               arImage.StartRow,
                                               arImage.StartCol,
                                               arImage.ActiveRows,
                                               arImage.ActiveCols,
                                               arImage.VerticalBinSet,
                                               arImage.HorizontalBinSet,
                                               arImage.FrameSeqNo,
                                               static_cast<uint>(arImage.ImageNo),
                                               arImage.GetTimestamp(),
                                               arImage.MinPixel,
                                               arImage.MaxPixel,
                                               FirstPixelAddress(arImage)};
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        mpUi->tableWidget->item(lnRow, 0)->setData(Qt::DisplayRole, lcValues[lnRow]);
    mpUi->ImageCountLabel->setText(QString::number(mnImageCount));
}

void tcImageInfo::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        mpUi->tableWidget->item(lnRow, 0)->setData(Qt::DisplayRole, QVariant());
}
