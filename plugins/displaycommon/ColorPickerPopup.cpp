// ColorPickerPopup.cpp - the popup's grid, its keyboard navigation and the colour dialog.
#include "ColorPickerPopup.h"

#include "ColorPickerButton.h"
#include "ColorPickerItem.h"
#include "DialogPrompt.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGridMarginPx = 1;
constexpr int kGridSpacingPx = 0;
// The column count that makes rebuildGrid derive the number of columns from the number of cells
// instead of using a fixed count.
constexpr int kAutomaticColumns = -1;
} // namespace

// The button is created before the first rebuildGrid so that it is placed at once. With no cells
// yet it takes row 0, column 0, because the automatic count of zero cells is raised to one column.
ColorPickerPopup::ColorPickerPopup(int anColumns, bool abCustomColors, QWidget* apParent)
    : QFrame(apParent, Qt::Popup), mnColumns(anColumns)
{
    setFrameStyle(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // The popup itself can hold key focus, which showEvent relies on when there are no cells, so
    // that keyPressEvent still receives Escape.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (abCustomColors)
    {
        mpMoreButton = new ColorPickerButton(this);
        connect(mpMoreButton, &ColorPickerButton::clicked, this, &ColorPickerPopup::getColorFromDialog);
    }
    rebuildGrid();
}

ColorPickerPopup::~ColorPickerPopup() = default;

// A linear search by QColor equality in list order. addColorItem returns early for a colour
// already present, so at most one cell holds any colour.
ColorPickerItem* ColorPickerPopup::itemForColor(const QColor& acColor) const
{
    for (ColorPickerItem* lpItem : mcItems)
        if (lpItem->color() == acColor) return lpItem;
    return nullptr;
}

void ColorPickerPopup::addColorItem(const QColor& acColor, const QString& acName, int anIndex)
{
    // This is looked up before the new cell exists, so the very first cell of a popup without a
    // matching last selected colour finds none.
    ColorPickerItem* lpLastSelected = itemForColor(mcLastSelected);
    if (ColorPickerItem* lpExisting = itemForColor(acColor))
    {
        if (lpLastSelected && lpLastSelected != lpExisting) lpLastSelected->setSelected(false);
        lpExisting->setFocus();
        lpExisting->setSelected(true);
        return;
    }

    auto* lpItem = new ColorPickerItem(acColor, acName, this);
    if (lpLastSelected)
        lpLastSelected->setSelected(false);
    else
    {
        lpItem->setSelected(true);
        mcLastSelected = acColor;
    }
    lpItem->setFocus();
    connect(lpItem, &ColorPickerItem::selected, this, &ColorPickerPopup::updateSelected);
    // An index outside 0..size appends. For example, with 3 cells, index 3 also appends, and so do
    // -1 and 7.
    if (anIndex < 0 || anIndex > mcItems.size())
        mcItems.append(lpItem);
    else
        mcItems.insert(anIndex, lpItem);
    // The grid is refilled from scratch, so every later cell and the button move on by one place.
    rebuildGrid();
    update();
}

int ColorPickerPopup::columnCount() const
{
    return mnGridColumns;
}

QWidget* ColorPickerPopup::widgetAt(int anRow, int anColumn) const
{
    return mcWidgetAt.value(tmGridPlace(anRow, anColumn), nullptr);
}

// Rows are counted from the placed-widget map, so the button counts too. For example, 5 cells and
// the button in 3 columns fill places up to (1,2), which gives 2 rows.
int ColorPickerPopup::RowCount() const
{
    int lnRows = 0;
    for (auto it = mcWidgetAt.constBegin(); it != mcWidgetAt.constEnd(); ++it)
        lnRows = std::max(lnRows, it.key().first + 1);
    return lnRows;
}

void ColorPickerPopup::rebuildGrid()
{
    // The automatic count is the square root of the cells rounded up; at least one column, so an
    // empty popup still has a place for its button.
    mnGridColumns = mnColumns;
    if (mnGridColumns == kAutomaticColumns)
        mnGridColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(mcItems.size()))));
    mnGridColumns = std::max(mnGridColumns, 1);

    // A widget holds only one layout, so the old one must go before a new one is set. Deleting a
    // layout leaves its widgets alive as children of the popup, and they are only added again.
    delete mpGrid;
    mpGrid = new QGridLayout(this);
    mpGrid->setContentsMargins(kGridMarginPx, kGridMarginPx, kGridMarginPx, kGridMarginPx);
    mpGrid->setSpacing(kGridSpacingPx);
    // mcWidgetAt is refilled alongside the layout. It is what widgetAt, RowCount and the keyboard
    // navigation read.
    mcWidgetAt.clear();

    int lnRow = 0;
    int lnColumn = 0;
    // The lambda places widgets row by row, wrapping after mnGridColumns places. Because of this,
    // every row except the last is full.
    const auto lfPlace = [&](QWidget* apWidget)
    {
        mpGrid->addWidget(apWidget, lnRow, lnColumn);
        mcWidgetAt.insert(tmGridPlace(lnRow, lnColumn), apWidget);
        if (++lnColumn == mnGridColumns)
        {
            lnColumn = 0;
            ++lnRow;
        }
    };
    for (ColorPickerItem* lpItem : mcItems)
        lfPlace(lpItem);
    if (mpMoreButton) lfPlace(mpMoreButton);
}

void ColorPickerPopup::getColorFromDialog()
{
    const QColor lcColor = tcDialogPrompt::Current().Colour(parentWidget(), mcLastSelected, QString(),
                                                            QColorDialog::ShowAlphaChannel);
    // An invalid colour from the prompt ends here, with nothing changed.
    if (!lcColor.isValid()) return;
    addColorItem(lcColor, tr("Custom"));
    // addColorItem may leave the new cell unhighlighted, so the last selected colour is set here
    // explicitly. Unlike a selection from a cell, this path does not hide the popup.
    mcLastSelected = lcColor;
    emit selected(lcColor);
}

void ColorPickerPopup::updateSelected()
{
    // sender() identifies which cell announced itself. A call that does not come from a cell does
    // nothing.
    auto* lpItem = qobject_cast<ColorPickerItem*>(sender());
    if (!lpItem) return;
    for (ColorPickerItem* lpOther : mcItems)
        if (lpOther != lpItem) lpOther->setSelected(false);
    mcLastSelected = lpItem->color();
    emit selected(mcLastSelected);
    hide();
}

// This is the keyboard path to a selection. apItem is dereferenced, so it must not be null;
// keyPressEvent checks this before calling.
void ColorPickerPopup::SelectItem(ColorPickerItem* apItem)
{
    for (ColorPickerItem* lpOther : mcItems)
        lpOther->setSelected(lpOther == apItem);
    mcLastSelected = apItem->color();
    emit selected(mcLastSelected);
    hide();
}

void ColorPickerPopup::showEvent(QShowEvent* apEvent)
{
    // The highlighted cell takes the focus: of several, the last in column-by-column order.
    QWidget* lpFocus = nullptr;
    for (int c = 0; c < mnGridColumns; ++c)
        for (int r = 0, lnRows = RowCount(); r < lnRows; ++r)
        {
            auto* lpItem = qobject_cast<ColorPickerItem*>(widgetAt(r, c));
            if (lpItem && lpItem->isSelected()) lpFocus = lpItem;
        }
    // Without a highlighted cell, the focus goes to the first place. With no cells, it goes to the
    // popup itself rather than to the button.
    if (!lpFocus) lpFocus = mcItems.isEmpty() ? static_cast<QWidget*>(this) : widgetAt(0, 0);
    if (lpFocus) lpFocus->setFocus();
    QFrame::showEvent(apEvent);
}

void ColorPickerPopup::hideEvent(QHideEvent* apEvent)
{
    setFocus();
    // hid is emitted for every way of closing: a selection, Escape or a release outside.
    emit hid();
    QFrame::hideEvent(apEvent);
}

void ColorPickerPopup::mouseReleaseEvent(QMouseEvent* apEvent)
{
    // The position is in the popup's own coordinates. Releases inside are left to the cells.
    if (!rect().contains(apEvent->pos())) hide();
}

bool ColorPickerPopup::FocusedPlace(int& arRow, int& arColumn) const
{
    // The popup's own record of its focused child: it is kept also while the window is not active.
    const QWidget* lpFocus = focusWidget();
    // The search runs row by row and takes the first place whose widget has the focus.
    for (int r = 0, lnRows = RowCount(); r < lnRows; ++r)
        for (int c = 0; c < mnGridColumns; ++c)
            if (lpFocus && widgetAt(r, c) == lpFocus)
            {
                arRow = r;
                arColumn = c;
                return true;
            }
    return false;
}

void ColorPickerPopup::keyPressEvent(QKeyEvent* apEvent)
{
    int lnRow = 0;
    int lnColumn = 0;
    // Handling stops here only when the grid is empty. When widgets exist but none has the focus,
    // navigation starts from place (0,0).
    if (!FocusedPlace(lnRow, lnColumn) && !widgetAt(0, 0))
    {
        if (apEvent->key() == Qt::Key_Escape)
            hide();
        else
            QFrame::keyPressEvent(apEvent);
        return;
    }

    const int lnLastColumn = mnGridColumns - 1;
    switch (apEvent->key())
    {
    case Qt::Key_Left:
        // Leftward movement wraps to the end of the previous row, which is always full. For
        // example, (1,0) in 3 columns moves to (0,2); at (0,0) the focus stays.
        if (lnColumn > 0)
            --lnColumn;
        else if (lnRow > 0)
        {
            --lnRow;
            lnColumn = lnLastColumn;
        }
        break;
    case Qt::Key_Right:
        // Rightward movement wraps to the start of the next row only when that place holds a
        // widget, so the end of the last row is a stop.
        if (widgetAt(lnRow, lnColumn + 1))
            ++lnColumn;
        else if (widgetAt(lnRow + 1, 0))
        {
            ++lnRow;
            lnColumn = 0;
        }
        break;
    case Qt::Key_Up:
        // In the top row, Up jumps to the first column instead.
        if (lnRow > 0)
            --lnRow;
        else
            lnColumn = 0;
        break;
    case Qt::Key_Down:
        // For example, with 3 columns and 5 widgets, pressing Down at (0,2) finds (1,2) empty and
        // lands on (1,1).
        if (widgetAt(lnRow + 1, lnColumn))
            ++lnRow;
        else if (widgetAt(lnRow + 1, 0))
        {
            // The next row is shorter: its last filled place.
            ++lnRow;
            lnColumn = 0;
            while (widgetAt(lnRow, lnColumn + 1))
                ++lnColumn;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a colour cell is selected here. On the button, these keys end in refocusing the
        // button.
        if (auto* lpItem = qobject_cast<ColorPickerItem*>(widgetAt(lnRow, lnColumn)))
        {
            SelectItem(lpItem);
            return;
        }
        break;
    case Qt::Key_Escape:
        hide();
        return;
    default:
        // Any other key is passed to QFrame, and the focus is not touched.
        QFrame::keyPressEvent(apEvent);
        return;
    }
    // A move that lands on no widget keeps the focus where it was.
    if (QWidget* lpTarget = widgetAt(lnRow, lnColumn)) lpTarget->setFocus();
}
