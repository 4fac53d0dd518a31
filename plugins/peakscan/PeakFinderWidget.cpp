// PeakFinderWidget.cpp - the peak finder dock: construction, controls, settings and the table.
#include "PeakFinderWidget.h"

#include "CheckedConnect.h"
#include "MainAppIface.h"
#include "PeakSearch.h"
#include "vxcamlib3.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace
{
const char* const kObjectName = "Image Peaks";
const char* const kRowKey = "row";
const char* const kNumPeaksKey = "numpeaks";
const char* const kThresholdKey = "threshold";
const char* const kAutoKey = "auto";
constexpr int kDefaultRow = 0;
constexpr int kDefaultPeaks = 20;
constexpr int kDefaultThreshold = 600; // counts
constexpr int kThresholdMin = 10;      // counts
// Matches the row spin box's minimum, which displays as "Ave"; ComputePeaks then builds the mean
// profile instead of a single row.
constexpr int kAverageRow = -1;

QString Key(const char* acKey)
{
    return QString::fromLatin1(acKey);
}

// A table cell that sorts by number, an empty cell after every filled one.
class tcPeakItem : public QTableWidgetItem
{
public:
    // Empty cells compare as never-less, so in ascending order they come after every filled cell;
    // two empty cells count as equal. Filled cells compare as numbers, so 9 sorts before 10,
    // unlike text order.
    bool operator<(const QTableWidgetItem& arOther) const override
    {
        const QVariant lcMine = data(Qt::DisplayRole);
        const QVariant lcTheirs = arOther.data(Qt::DisplayRole);
        if (!lcMine.isValid()) return false;
        if (!lcTheirs.isValid()) return true;
        return lcMine.toDouble() < lcTheirs.toDouble();
    }
};
} // namespace

tcPeakFinderWidget::tcPeakFinderWidget(QWidget* apParent, int anPluginKey)
    : PravixWidget(apParent), mnPluginKey(anPluginKey)
{
    setObjectName(QString::fromLatin1(kObjectName));
    mcForm.Setup(this);
    // Must come before LoadSettings: under the form's default maximum of 99, a stored threshold of
    // 600 would be clamped.
    mcForm.thresholdSB->setRange(kThresholdMin, std::numeric_limits<int>::max());
    // Null when the parent is not the host application; in that case no host signals are connected
    // and no camera is read at startup.
    mpHost = qobject_cast<MainAppIface*>(apParent);

    // These connections exist before LoadSettings, so each restored setValue runs its slot.
    // ComputePeaks returns early while no image is held, and OnNumPeaksChanged rebuilds the table.
    ConnectChecked(mcForm.rowSB, SIGNAL(valueChanged(int)), this, SLOT(OnRowChanged(int)));
    ConnectChecked(mcForm.numPeaksSB, SIGNAL(valueChanged(int)), this, SLOT(OnNumPeaksChanged(int)));
    ConnectChecked(mcForm.thresholdSB, SIGNAL(valueChanged(int)), this, SLOT(onThresholdChanged(int)));
    ConnectChecked(mcForm.computePB, SIGNAL(clicked()), this, SLOT(OnCompute()));
    ConnectChecked(mcForm.autoCB, SIGNAL(toggled(bool)), this, SLOT(OnAutoToggled(bool)));
    if (mpHost)
    {
        ConnectChecked(apParent, SIGNAL(ImageCallbackReceived(const tcIntCamImage&)), this,
                       SLOT(OnImageCallbackReceived(const tcIntCamImage&)));
        ConnectChecked(apParent, SIGNAL(CameraHandleChanged(int)), this, SLOT(OnCameraHandleChanged(int)));
        ConnectChecked(this, SIGNAL(StatusUpdate(const QString&)), apParent, SLOT(onStatusUpdate(const QString&)));
        // Signal-to-signal connection: PlotReady is forwarded unchanged through the host.
        ConnectChecked(this, SIGNAL(PlotReady(PravixWidget*, int)), apParent, SIGNAL(PlotReady(PravixWidget*, int)));
    }

    QSettings lcSettings;
    LoadSettings(lcSettings);
    InitPeakTable();
    mbAuto = mcForm.autoCB->isChecked();

    if (mpHost)
    {
        const int lnHandle = mpHost->GetCameraHandle();
        // A camera that is already open never emits CameraHandleChanged for this widget, so its
        // record is read here to set the spin box maxima.
        if (lnHandle >= 0) OnCameraHandleChanged(lnHandle);
    }
}

tcPeakFinderWidget::~tcPeakFinderWidget()
{
    QSettings lcSettings;
    // Writes to the default QSettings store, the same one the constructor reads from.
    SaveSettings(lcSettings);
}

void tcPeakFinderWidget::SaveSettings(QSettings& arSettings)
{
    // Opens the widget's group only when the caller has not already opened it, so the keys land in
    // the same place either way.
    const bool lbOpen = arSettings.group() != objectName();
    if (lbOpen) arSettings.beginGroup(objectName());
    arSettings.setValue(Key(kRowKey), mnRow);
    arSettings.setValue(Key(kNumPeaksKey), mnPeakCount);
    arSettings.setValue(Key(kThresholdKey), mnThreshold);
    arSettings.setValue(Key(kAutoKey), mcForm.autoCB->isChecked());
    if (lbOpen) arSettings.endGroup();
}

void tcPeakFinderWidget::LoadSettings(QSettings& arSettings)
{
    const bool lbOpen = arSettings.group() != objectName();
    if (lbOpen) arSettings.beginGroup(objectName());
    // setValue clamps to the spin box range; a stored row of 150 with a maximum of 99 becomes 99.
    // A missing key falls back to the default.
    mcForm.rowSB->setValue(arSettings.value(Key(kRowKey), kDefaultRow).toInt());
    mcForm.numPeaksSB->setValue(arSettings.value(Key(kNumPeaksKey), kDefaultPeaks).toInt());
    mcForm.thresholdSB->setValue(arSettings.value(Key(kThresholdKey), kDefaultThreshold).toInt());
    mcForm.autoCB->setChecked(arSettings.value(Key(kAutoKey), false).toBool());
    if (lbOpen) arSettings.endGroup();
    // What is computed with is what the controls show (a loaded value may have been limited).
    mnRow = mcForm.rowSB->value();
    mnPeakCount = mcForm.numPeaksSB->value();
    mnThreshold = mcForm.thresholdSB->value();
    mbAuto = mcForm.autoCB->isChecked();
    InitPeakTable();
}

void tcPeakFinderWidget::OnImageCallbackReceived(const tcIntCamImage& acImage)
{
    // The description is updated and the image stored even when Auto is off, so Compute and later
    // control changes work on the latest image.
    mcForm.mpImageLabel->setText(acImage.Description());
    mcImage = acImage;
    if (mbAuto) ComputePeaks(mcImage);
}

void tcPeakFinderWidget::OnCameraHandleChanged(int anHandle)
{
    mnCameraHandle = anHandle;
    if (anHandle < 0) return;
    // lnSize is passed in and out: it gives the size of the record buffer and receives what the
    // library wrote.
    int lnSize = sizeof(mcHardware);
    if (VXGetCameraHardwareInfo(anHandle, &mcHardware, &lnSize) != VXRC_OK)
    {
        emit StatusUpdate(tr("Error: Unable to read camera hardware info"));
        return;
    }
    // For example, 256 rows give a maximum of 255. If the current value lies above a new maximum,
    // QSpinBox clamps it and emits valueChanged, which recomputes.
    mcForm.rowSB->setMaximum(mcHardware.NumRows - 1);
    mcForm.numPeaksSB->setMaximum(mcHardware.NumCols);
}

void tcPeakFinderWidget::OnRowChanged(int anValue)
{
    mnRow = anValue;
    ComputePeaks(mcImage);
}

void tcPeakFinderWidget::OnNumPeaksChanged(int anValue)
{
    mnPeakCount = anValue;
    InitPeakTable();
    ComputePeaks(mcImage);
}

void tcPeakFinderWidget::onThresholdChanged(int anValue)
{
    mnThreshold = anValue;
    ComputePeaks(mcImage);
}

void tcPeakFinderWidget::OnAutoToggled(bool abOn)
{
    mbAuto = abOn;
}

void tcPeakFinderWidget::OnCompute()
{
    ComputePeaks(mcImage);
}

void tcPeakFinderWidget::ComputePeaks(const tcIntCamImage& acImage)
{
    // No image has arrived yet.
    if (acImage.Pixels.isEmpty()) return;
    // A row outside the buffer gives an empty profile; FindPeaks then finds nothing and every
    // table row is blanked.
    const std::vector<int> lcProfile = mnRow == kAverageRow ? AverageProfile(acImage) : RowProfile(acImage, mnRow);
    const int lnFound = FindPeaks(lcProfile, mcPeaks, mnPeakCount, mnThreshold);
    // FindPeaks returns at most mnPeakCount, which is also the row count after InitPeakTable; the
    // min guards against the two ever differing.
    const int lnFilled = std::min(lnFound, mcForm.tableWidget->rowCount());
    // Sorting moves a row as soon as its sort cell is written: off while the cells are written, so
    // each row keeps the rank, centroid and value of one peak.
    QTableWidget* lpTable = mcForm.tableWidget;
    lpTable->setSortingEnabled(false);
    for (int i = 0; i < lpTable->rowCount(); ++i)
    {
        if (i < lnFilled)
        {
            const int p = mcPeaks[size_t(i)];
            // Rank 0 is the highest peak. It is stored as a number so that the column sorts
            // numerically.
            SetCell(i, keColumnPeak, float(i));
            // A fractional pixel position, weighted over the samples above the peak's baseline.
            SetCell(i, keColumnPixel, PeakCentroid(lcProfile, p, mnThreshold));
            SetCell(i, keColumnValue, lcProfile[size_t(p)]);
        }
        else
            for (int c = keColumnPeak; c <= keColumnValue; ++c)
                SetCell(i, c, QVariant());
    }
    // Turning sorting back on re-sorts by the header's current sort column.
    lpTable->setSortingEnabled(true);
}

void tcPeakFinderWidget::SetCell(int anRow, int anColumn, const QVariant& acValue)
{
    // InitPeakTable normally creates every item; creating a tcPeakItem here keeps the sort rule
    // for any cell that is missing.
    QTableWidgetItem* lpItem = mcForm.tableWidget->item(anRow, anColumn);
    if (!lpItem)
    {
        lpItem = new tcPeakItem;
        mcForm.tableWidget->setItem(anRow, anColumn, lpItem);
    }
    lpItem->setData(Qt::DisplayRole, acValue);
}

void tcPeakFinderWidget::InitPeakTable()
{
    // A negative count is treated as 0, for both the peak list and the row count.
    mcPeaks.assign(size_t(std::max(mnPeakCount, 0)), 0);
    QTableWidget* lpTable = mcForm.tableWidget;
    lpTable->setSortingEnabled(false);
    lpTable->setColumnCount(keColumnValue + 1);
    lpTable->verticalHeader()->hide();
    lpTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lpTable->setRowCount(std::max(mnPeakCount, 0));
    lpTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lpTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    lpTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Replaces every item with an empty tcPeakItem, so earlier results are cleared.
    for (int r = 0; r < lpTable->rowCount(); ++r)
        for (int c = keColumnPeak; c <= keColumnValue; ++c)
            lpTable->setItem(r, c, new tcPeakItem);
    // Ascending by rank, so the highest peak stands first; empty rows sort last.
    lpTable->setSortingEnabled(true);
    lpTable->sortByColumn(keColumnPeak, Qt::AscendingOrder);
}

void tcPeakFinderWidget::showEvent(QShowEvent* apEvent)
{
    PravixWidget::showEvent(apEvent);
    QTableWidget* lpTable = mcForm.tableWidget;
    // Splits the viewport equally among the columns, less one pixel each; a 200 px viewport with 3
    // columns gives 65 px. This runs only when the widget is shown.
    const int lnWidth = lpTable->viewport()->width() / lpTable->columnCount() - 1;
    for (int c = 0; c < lpTable->columnCount(); ++c)
        lpTable->setColumnWidth(c, lnWidth);
}
