// ColorPicker.cpp - the colour button: its colours, the popup's placement on the screen, and the
// swatch it paints as its icon.
#include "ColorPicker.h"

#include "ColorPickerItem.h"
#include "ColorPickerPopup.h"

#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace
{
// The swatch's outline is inset this far from the icon's edges.
constexpr int kSwatchInsetPx = 2;
} // namespace

QtColorPicker::QtColorPicker(QWidget* apParent, int anColumns, bool abCustomColors)
    : QPushButton(apParent), mbCustomColors(abCustomColors)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setAutoDefault(false);
    setAutoFillBackground(true);
    // Checkable so that a press toggles it on, which opens the popup, and the popup's closing
    // toggles it off again.
    setCheckable(true);
    setText(tr("Black"));
    // Shown until a first colour is inserted, which then replaces it.
    mcCurrent = Qt::black;

    mpPopup = new ColorPickerPopup(anColumns, mbCustomColors, this);
    // A cell chosen in the popup comes back through setCurrentColor, which also hides the popup;
    // the popup's hid signal unchecks the button.
    connect(mpPopup, &ColorPickerPopup::selected, this, &QtColorPicker::setCurrentColor);
    connect(mpPopup, &ColorPickerPopup::hid, this, &QtColorPicker::popupClosed);
    connect(this, &QPushButton::toggled, this, &QtColorPicker::buttonPressed);
}

QtColorPicker::~QtColorPicker() = default;

void QtColorPicker::insertColor(const QColor& acColor, const QString& acName, int anIndex)
{
    mpPopup->addColorItem(acColor, acName, anIndex);
    // Only the first insertion changes the current colour; later ones only add cells to the popup.
    if (mbFirstColorAdded) return;
    mbFirstColorAdded = true;
    mcCurrent = acColor;
    setText(acName);
    mbDirty = true;
    update();
}

void QtColorPicker::loadStandardColors()
{
    insertColor(Qt::black, tr("Black"));
    insertColor(Qt::white, tr("White"));
    insertColor(Qt::red, tr("Red"));
    insertColor(Qt::darkRed, tr("Dark red"));
    insertColor(Qt::green, tr("Green"));
    insertColor(Qt::darkGreen, tr("Dark green"));
    insertColor(Qt::blue, tr("Blue"));
    insertColor(Qt::darkBlue, tr("Dark blue"));
    insertColor(Qt::cyan, tr("Cyan"));
    insertColor(Qt::darkCyan, tr("Dark cyan"));
    insertColor(Qt::magenta, tr("Magenta"));
    insertColor(Qt::darkMagenta, tr("Dark magenta"));
    insertColor(Qt::yellow, tr("Yellow"));
    insertColor(Qt::darkYellow, tr("Dark yellow"));
    insertColor(Qt::gray, tr("Gray"));
    insertColor(Qt::darkGray, tr("Dark gray"));
    insertColor(Qt::lightGray, tr("Light gray"));
}

void QtColorPicker::setCurrentColor(const QColor& acColor)
{
    // Comparing against mcCurrent also keeps a re-chosen current colour from being announced
    // again.
    if (!acColor.isValid() || acColor == mcCurrent) return;
    ColorPickerItem* lpItem = mpPopup->itemForColor(acColor);
    if (!lpItem)
    {
        // insertColor makes the colour current only when it is the very first one, so mcCurrent is
        // set below in either case.
        insertColor(acColor, tr("Custom"));
        lpItem = mpPopup->itemForColor(acColor);
    }
    mcCurrent = acColor;
    setText(lpItem->colorName());
    mbDirty = true;
    mpPopup->hide();
    // Painted at once, so the new swatch shows before the colorChanged receivers run.
    repaint();
    lpItem->setSelected(true);
    emit colorChanged(acColor);
}

void QtColorPicker::buttonPressed(bool abChecked)
{
    // Unchecking, as popupClosed does, must not reopen the popup.
    if (!abChecked) return;

    // Below the button, kept on the screen.
    const QScreen* lpScreen = screen();
    const QRect lcDesktop = lpScreen ? lpScreen->virtualGeometry() : QRect();
    // Laid out first, so that its size hint counts its frame and grid as shown.
    mpPopup->ensurePolished();
    mpPopup->adjustSize();
    const QSize lcPopupSize = mpPopup->sizeHint();
    // The popup's top-left starts at the button's bottom-left corner in global coordinates, and is
    // pushed right or down when it would start left of or above the virtual desktop.
    QPoint lcPos = mapToGlobal(rect().bottomLeft());
    if (lcPos.x() < lcDesktop.left()) lcPos.setX(lcDesktop.left());
    if (lcPos.y() < lcDesktop.top()) lcPos.setY(lcDesktop.top());
    if (lcPos.x() + lcPopupSize.width() > lcDesktop.width())
        lcPos.setX(lcDesktop.width() - lcPopupSize.width());
    if (lcPos.y() + lcPopupSize.height() > lcDesktop.bottom())
        lcPos.setY(lcDesktop.bottom() - lcPopupSize.height());
    mpPopup->move(lcPos);

    if (ColorPickerItem* lpItem = mpPopup->itemForColor(mcCurrent)) lpItem->setSelected(true);
    // Focus passes from the button to the popup, so the keyboard drives the colour grid.
    clearFocus();
    update();
    mpPopup->setFocus();
    mpPopup->show();
}

void QtColorPicker::popupClosed()
{
    // Unchecking calls buttonPressed with false, which returns at once, so the popup is not
    // reopened and the next press opens it again.
    setChecked(false);
    setFocus();
}

void QtColorPicker::paintEvent(QPaintEvent* apEvent)
{
    // The swatch pixmap is rebuilt only after the colour changed, not on every paint.
    if (mbDirty)
    {
        // Sized by the style's small-icon metric and filled with the button colour, so only the
        // outlined square stands out.
        const int lnSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
        QPixmap lcSwatch(lnSize, lnSize);
        lcSwatch.fill(palette().button().color());
        QPainter lcPainter(&lcSwatch);
        lcPainter.setPen(QPen(Qt::gray));
        lcPainter.setBrush(mcCurrent);
        lcPainter.drawRect(kSwatchInsetPx, kSwatchInsetPx, lnSize - 2 * kSwatchInsetPx - kSwatchInsetPx,
                           lnSize - 2 * kSwatchInsetPx - kSwatchInsetPx);
        lcPainter.end();
        setIcon(QIcon(lcSwatch));
        mbDirty = false;
    }
    QPushButton::paintEvent(apEvent);
}
