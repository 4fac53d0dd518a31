// ImageInfo.cpp - the image information window: one table row per header field of the latest image.
#include "ImageInfo.h"

#include "CheckedConnect.h"
#include "FormSizing.h"
#include "WindowPlacement.h"
#include "ui_ImageInfo.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidgetItem>

#include <algorithm>
#include <cstdint>
#include <limits>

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

// The widest values a row can show: the type name of the lowest type number, the extremes of the
// header's numbers, the highest address, and a time stamp of each month (their names and the
// digits of day and time differ in width between locales) late in a day whose parts all take two
// digits.
constexpr int kSampleYear = 2088;
constexpr int kSampleDay = 28;
constexpr int kMonthsPerYear = 12;
constexpr int kSampleHour = 22;
constexpr int kSampleMinute = 58;
constexpr int kSampleSecond = 58;
constexpr int kHexDigitsPerByte = 2;

QVariantList WidestValues()
{
    tcIntCamImage lcUnnamed;
    lcUnnamed.ImageType = std::numeric_limits<int32_t>::min();
    QVariantList lcValues = {lcUnnamed.TypeName(), std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<uint32_t>::max(),
                             QString(kHexDigitsPerByte * int(sizeof(quintptr)), QLatin1Char('f'))};
    for (int lnMonth = 1; lnMonth <= kMonthsPerYear; ++lnMonth)
        lcValues.append(QDateTime(QDate(kSampleYear, lnMonth, kSampleDay),
                                  QTime(kSampleHour, kSampleMinute, kSampleSecond)));
    return lcValues;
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
    ConnectChecked(mpUi->closeButton, SIGNAL(clicked()), this, SLOT(onCloseButtonPressed()));
    FitTableToValues();
    KeepTitleVisible(*this);
    // Opens beside the main window, or where the operator last put it, never over its menus.
    KeepClearPlace(this);
}

void tcImageInfo::FitTableToValues()
{
    QTableWidget* lpTable = mpUi->tableWidget;
    lpTable->ensurePolished();
    QTableWidgetItem* lpProbe = lpTable->item(0, 0);
    int lnValueWidth = 0;
    // The form's row height serves as long as a line of the font fits in it.
    QHeaderView* lpRows = lpTable->verticalHeader();
    int lnRowHeight = lpRows->defaultSectionSize();
    for (const QVariant& lcValue : WidestValues())
    {
        lpProbe->setData(Qt::DisplayRole, lcValue);
        const QSize lcNeeded = lpTable->sizeHintForIndex(lpTable->model()->index(0, 0));
        lnValueWidth = std::max(lnValueWidth, lcNeeded.width());
        lnRowHeight = std::max(lnRowHeight, lcNeeded.height());
    }
    lpProbe->setData(Qt::DisplayRole, QVariant());
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        lnRowHeight = std::max(lnRowHeight, lpRows->sectionSizeHint(lnRow));
    lpRows->setDefaultSectionSize(lnRowHeight);

    // The value column fills the window's width and is never narrower than the widest value.
    QHeaderView* lpColumns = lpTable->horizontalHeader();
    lpColumns->setMinimumSectionSize(lnValueWidth);
    lpColumns->setStretchLastSection(true);
    lpTable->setColumnWidth(0, lnValueWidth);
    const int lnFrames = 2 * lpTable->frameWidth();
    lpTable->setMinimumSize(lnFrames + lpRows->sizeHint().width() + lnValueWidth,
                            lnFrames + lpRows->length());
}

tcImageInfo::~tcImageInfo()
{
    delete mpUi;
}

void tcImageInfo::onCloseButtonPressed()
{
    hide();
}

void tcImageInfo::OpenAtNextImage()
{
    if (!isVisible()) mbOpenAtNextImage = true;
}

void tcImageInfo::TakeImage(const tcIntCamImage& acImage)
{
    // Kept while the window is closed too (the pixels are shared, not copied): opening it shows
    // the dock's current image at once rather than blank rows until the next one.
    mcLastImage = acImage;
    mbHasImage = true;
    if (mbOpenAtNextImage)
    {
        show();
        raise();
    }
    if (isVisible()) ShowImageInfo(acImage);
}

void tcImageInfo::ShowImageInfo(tcIntCamImage arImage)
{
    ++mnImageCount;
    mcLastImage = arImage;
    mbHasImage = true;
    FillRows(arImage);
    mpUi->ImageCountLabel->setText(QString::number(mnImageCount));
}

void tcImageInfo::FillRows(const tcIntCamImage& arImage)
{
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
}

void tcImageInfo::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    mbOpenAtNextImage = false; // opened, by the dock's button or by the image it waited for
    // The dock's current image, not counted again; blank rows only while the dock has none.
    if (mbHasImage)
    {
        FillRows(mcLastImage);
        return;
    }
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        mpUi->tableWidget->item(lnRow, 0)->setData(Qt::DisplayRole, QVariant());
}
