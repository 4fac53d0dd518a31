// CameraInfo.cpp - the heartbeat values and the counter of the camera information window.
#include "CameraInfo.h"

#include "CheckedConnect.h"
#include "FormSizing.h"
#include "ui_CameraInfo.h"

#include <QHeaderView>

namespace
{
// The table's only column; its rows are the teCameraInfoRow values.
constexpr int kValueColumn = 0;
// Heartbeat temperatures arrive in tenths of a degree: a boardTemp of 253 shows as 25.3.
constexpr float kTenthsPerDegreeFloat = 10.0f;
// coolingUsed is scaled for display, so 0.42 shows as 42.
constexpr float kPercent = 100.0f;
// The widest value a row shows (a temperature at the end of its range), with room around it.
const char* const kWidestValue = "-3276.8";
// Two wide characters add margin around the widest value in the minimum width.
const char* const kValuePadding = "MM";
} // namespace

tcCameraInfo::tcCameraInfo(QWidget* apParent, Qt::WindowFlags aeFlags)
    : QWidget(apParent, aeFlags), mpUi(new Ui::CameraInfo)
{
    // setupUi creates tableWidget, so it must run before any cell is touched.
    mpUi->setupUi(this);
    // Each row gets an item up front because item() returns null for an empty cell, and Set
    // dereferences it without a check.
    for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
        mpUi->tableWidget->setItem(lnRow, kValueColumn, new QTableWidgetItem);
    // The scroll bars are off: the window is never smaller than every row and the widest value.
    QTableWidget& lrTable = *mpUi->tableWidget;
    // The single value column stretches to fill whatever width the table has.
    lrTable.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The frame is drawn on both sides, hence twice its width.
    const int lnFrame = 2 * lrTable.frameWidth();
    // The vertical header's length is the sum of all row heights, so every row fits without a
    // vertical scroll bar.
    lrTable.setMinimumHeight(lrTable.verticalHeader()->length() + lnFrame);
    const QFontMetrics lcMetrics(lrTable.font());
    // Row labels plus the widest value plus padding plus frame.
    lrTable.setMinimumWidth(lrTable.verticalHeader()->sizeHint().width() +
                            lcMetrics.horizontalAdvance(QLatin1String(kWidestValue)) +
                            lcMetrics.horizontalAdvance(QLatin1String(kValuePadding)) + lnFrame);
    ConnectChecked(mpUi->closeButton, SIGNAL(clicked()), this, SLOT(onCloseButtonPressed()));
    KeepTitleVisible(*this);
    // Null puts the window in its cleared state: blank rows, count 0, empty counter label.
    handleCameraStatusData(nullptr);
}

tcCameraInfo::~tcCameraInfo() = default;

void tcCameraInfo::onCloseButtonPressed()
{
    // Hidden, not destroyed: the dock shows the same window again with its Info button.
    hide();
}

void tcCameraInfo::handleCameraStatusData(tsHeartBeatData* apData)
{
    QTableWidget& lrTable = *mpUi->tableWidget;
    // Writing the display role as a QVariant lets the view format numbers itself.
    auto Set = [&lrTable](int anRow, const QVariant& acValue) {
        lrTable.item(anRow, kValueColumn)->setData(Qt::DisplayRole, acValue);
    };
    if (apData)
    {
        // Only real heartbeats count; a clear resets the counter to zero.
        ++mnCount;
        // The casts make each QVariant hold a number.
        Set(keInfoStatus, int(apData->errorByte));
        Set(keInfoFlags, int(apData->cameraFlags));
        Set(keInfoBoardTemp, apData->boardTemp / kTenthsPerDegreeFloat);
        Set(keInfoCcdTemp, apData->CCDTemp / kTenthsPerDegreeFloat);
        Set(keInfoOffset, uint(apData->offsetSetting));
        Set(keInfoSubstrate, uint(apData->substrateSetting));
        Set(keInfoMean, uint(apData->computedMean));
        Set(keInfoCooling, apData->coolingUsed * kPercent);
    }
    else
    {
        // A clear restarts the count, so the next heartbeat shows 1.
        mnCount = 0;
        for (int lnRow = 0; lnRow < keInfoRowCount; ++lnRow)
            Set(lnRow, QString());
    }
    // Zero shows no text; after three heartbeats the label reads 3.
    mpUi->hbCountLabel->setText(mnCount == 0 ? QString() : QString::number(mnCount));
}
