// LayoutCheck.cpp - walks a shown window's visible widgets and compares each one's geometry with the
// sizes it asks for: its minimum size hint inside a layout, its siblings' geometries, the width of
// its text, the part of it its parents let show, and for tables without scroll bars the place of
// every cell.
#include "LayoutCheck.h"

#include "FormSizing.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace
{
// The gap QPushButton leaves between its icon and its text.
constexpr int kButtonIconGapPx = 4;
// Large tables are sampled: the cells beyond this many are not looked at one by one.
constexpr int kMaxCheckedCells = 4096;

// Every widget a layout places, also through the layouts nested in it.
void CollectManaged(const QLayout& arLayout, QList<QWidget*>& arWidgets)
{
    // A main window's layout answers no questions about its items; its parts are taken from the
    // window itself (ManagedOf).
    if (arLayout.inherits("QMainWindowLayout")) return;
    for (int lnItem = 0; lnItem < arLayout.count(); ++lnItem)
    {
        QLayoutItem* lpItem = arLayout.itemAt(lnItem);
        if (!lpItem) continue;
        if (QWidget* lpWidget = lpItem->widget())
            arWidgets.append(lpWidget);
        else if (QLayout* lpNested = lpItem->layout())
            CollectManaged(*lpNested, arWidgets);
    }
}

// A dock tabbed behind another is kept shown but moved out of the window: nothing of it is seen.
bool IsTabbedAway(const QWidget& arWidget)
{
    return qobject_cast<const QDockWidget*>(&arWidget) && arWidget.visibleRegion().isEmpty();
}

// Shown and part of this window (not a window of its own).
bool IsShownPart(const QWidget& arWidget)
{
    return arWidget.isVisible() && !arWidget.isWindow() && !IsTabbedAway(arWidget);
}

// Qt's own parts of its widgets (a dock's title buttons, a scroll area's viewport) are sized by
// their owner on purpose; their names begin with "qt_".
bool IsQtPart(const QWidget& arWidget)
{
    return arWidget.objectName().startsWith(QLatin1String("qt_"));
}

// The widgets the parent's layout places: for a main window its menu bar, tool bars, docks, central
// widget and status bar.
QList<QWidget*> ManagedOf(const QWidget& arParent)
{
    QList<QWidget*> lcManaged;
    if (const auto* lpMain = qobject_cast<const QMainWindow*>(&arParent))
    {
        for (QWidget* lpChild : lpMain->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<QDockWidget*>(lpChild) || qobject_cast<QToolBar*>(lpChild) ||
                qobject_cast<QMenuBar*>(lpChild) || qobject_cast<QStatusBar*>(lpChild) ||
                lpChild == lpMain->centralWidget())
                lcManaged.append(lpChild);
    }
    else if (const QLayout* lpLayout = arParent.layout())
        CollectManaged(*lpLayout, lcManaged);
    return lcManaged;
}

// The widgets an operator reads or works: one drawn in part shows half a text, a box without its
// arrows or a slider without its end.
bool IsControl(const QWidget& arWidget)
{
    if (qobject_cast<const QScrollBar*>(&arWidget)) return false;
    return qobject_cast<const QAbstractButton*>(&arWidget) || qobject_cast<const QLabel*>(&arWidget) ||
           qobject_cast<const QAbstractSlider*>(&arWidget) || qobject_cast<const QAbstractSpinBox*>(&arWidget) ||
           qobject_cast<const QComboBox*>(&arWidget) || qobject_cast<const QLineEdit*>(&arWidget) ||
           qobject_cast<const QGroupBox*>(&arWidget) || arWidget.inherits("QwtTextLabel");
}

// How a parent's rectangle limits what shows of a widget inside it.
enum class teClip
{
    eCuts,              // what lies outside is not drawn
    eScrollsVertically, // a scrolling panel's view: rows below or above are scrolled to, not cut
    eNotJudged          // the view of a table or tree, judged cell by cell
};

teClip ClipOf(const QWidget& arParent)
{
    const auto* lpArea = qobject_cast<const QAbstractScrollArea*>(arParent.parentWidget());
    if (!lpArea || lpArea->viewport() != &arParent) return teClip::eCuts;
    if (qobject_cast<const QAbstractItemView*>(lpArea)) return teClip::eNotJudged;
    // The MDI area's windows, as the area arranged them, lie whole inside it.
    if (!qobject_cast<const QScrollArea*>(lpArea)) return teClip::eCuts;
    // A panel that scrolls sideways still cuts: its controls show in part beside a scroll bar.
    return lpArea->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? teClip::eCuts
                                                                       : teClip::eScrollsVertically;
}

QString Describe(const QString& acText)
{
    QString lcShown = acText;
    lcShown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("'%1'").arg(lcShown);
}

// The width a push button needs for its text and icon, without the style's minimum button width.
int PushButtonContentWidth(const QPushButton& arButton)
{
    QStyleOptionButton lsOption;
    lsOption.initFrom(&arButton);
    lsOption.text = arButton.text();
    lsOption.icon = arButton.icon();
    lsOption.iconSize = arButton.iconSize();
    int lnWidth = arButton.fontMetrics().size(Qt::TextShowMnemonic, arButton.text()).width();
    if (!arButton.icon().isNull()) lnWidth += arButton.iconSize().width() + kButtonIconGapPx;
    const QStyle* lpStyle = arButton.style();
    lnWidth += lpStyle->pixelMetric(QStyle::PM_ButtonMargin, &lsOption, &arButton);
    lnWidth += 2 * lpStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, &lsOption, &arButton);
    if (arButton.menu())
        lnWidth += lpStyle->pixelMetric(QStyle::PM_MenuButtonIndicator, &lsOption, &arButton);
    return lnWidth;
}

// The width a group box needs for its title (and its check box when it has one), as the style
// frames it.
int GroupTitleWidth(const QGroupBox& arGroup)
{
    QStyleOptionGroupBox lsOption;
    lsOption.initFrom(&arGroup);
    lsOption.text = arGroup.title();
    lsOption.lineWidth = 1;
    lsOption.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (arGroup.isCheckable()) lsOption.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (arGroup.isFlat()) lsOption.features |= QStyleOptionFrame::Flat;
    const QFontMetrics lcMetrics = arGroup.fontMetrics();
    int lnWidth =
        lcMetrics.horizontalAdvance(arGroup.title()) + lcMetrics.horizontalAdvance(QLatin1Char(' '));
    int lnHeight = lcMetrics.height();
    const QStyle* lpStyle = arGroup.style();
    if (arGroup.isCheckable())
    {
        lnWidth += lpStyle->pixelMetric(QStyle::PM_IndicatorWidth, &lsOption, &arGroup);
        lnWidth += lpStyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &lsOption, &arGroup);
        lnHeight = std::max(lnHeight, lpStyle->pixelMetric(QStyle::PM_IndicatorHeight, &lsOption, &arGroup));
    }
    return lpStyle->sizeFromContents(QStyle::CT_GroupBox, &lsOption, QSize(lnWidth, lnHeight), &arGroup)
        .width();
}
} // namespace

tcLayoutCheck::tcLayoutCheck(const QWidget& arWindow) : mrWindow(arWindow)
{
    CheckWindowTitle(arWindow);
    CheckWidget(arWindow);
}

tcLayoutCheck::tcLayoutCheck(const QWidget& arWindow, const QRect& acScreen) : tcLayoutCheck(arWindow)
{
    CheckOnScreen(arWindow, acScreen);
}

void tcLayoutCheck::CheckOnScreen(const QWidget& arWindow, const QRect& acScreen)
{
    const QRect lcFrame = arWindow.frameGeometry();
    if (!acScreen.contains(lcFrame))
        Add(tsFault::eOffScreen, arWindow,
            QStringLiteral("window %1,%2 %3 x %4 reaches outside the screen %5 x %6")
                .arg(lcFrame.x())
                .arg(lcFrame.y())
                .arg(lcFrame.width())
                .arg(lcFrame.height())
                .arg(acScreen.width())
                .arg(acScreen.height()));
    if (!qobject_cast<const QMainWindow*>(&arWindow)) return;
    for (const QWidget* lpPart : ManagedOf(arWindow))
    {
        if (!IsShownPart(*lpPart) || lpPart->parentWidget() != &arWindow) continue;
        if (!arWindow.rect().contains(lpPart->geometry()))
            Add(tsFault::eOffScreen, *lpPart,
                QStringLiteral("lies at %1,%2 %3 x %4, outside the window's %5 x %6")
                    .arg(lpPart->x())
                    .arg(lpPart->y())
                    .arg(lpPart->width())
                    .arg(lpPart->height())
                    .arg(arWindow.width())
                    .arg(arWindow.height()));
    }
}

QStringList tcLayoutCheck::Lines() const
{
    QStringList lcLines;
    for (const tsFault& lrFault : mcFaults)
        lcLines.append(QStringLiteral("%1: %2 (%3)")
                           .arg(lrFault.Widget, lrFault.Text, QLatin1String(KindName(lrFault.Kind))));
    return lcLines;
}

const char* tcLayoutCheck::KindName(tsFault::teKind aeKind)
{
    switch (aeKind)
    {
    case tsFault::eBelowMinimum:
        return "below minimum";
    case tsFault::eOverlap:
        return "overlap";
    case tsFault::eTextCut:
        return "text cut off";
    case tsFault::eCellCut:
        return "table cut off";
    case tsFault::eOffScreen:
        return "off screen";
    case tsFault::eClipped:
        return "cut by its parent";
    }
    return "?";
}

void tcLayoutCheck::CheckWidget(const QWidget& arWidget)
{
    CheckManagedSizes(arWidget);
    CheckTexts(arWidget);
    CheckItemView(arWidget);
    CheckClipped(arWidget);
    for (const QObject* lpChild : arWidget.children())
    {
        const auto* lpWidget = qobject_cast<const QWidget*>(lpChild);
        if (lpWidget && IsShownPart(*lpWidget)) CheckWidget(*lpWidget);
    }
}

void tcLayoutCheck::CheckManagedSizes(const QWidget& arParent)
{
    QList<QWidget*> lcManaged = ManagedOf(arParent);
    lcManaged.erase(std::remove_if(lcManaged.begin(), lcManaged.end(),
                                   [&](const QWidget* apWidget) {
                                       return apWidget->parentWidget() != &arParent ||
                                              !IsShownPart(*apWidget);
                                   }),
                    lcManaged.end());

    for (const QWidget* lpWidget : lcManaged)
    {
        if (IsQtPart(*lpWidget)) continue;
        const QSizePolicy lcPolicy = lpWidget->sizePolicy();
        const QSize lcHint = lpWidget->minimumSizeHint();
        const QSize lcOwn = lpWidget->minimumSize();
        // A dimension whose policy is Ignored asks for nothing; a widget whose height follows its
        // width needs the height for the width it got.
        if (lcPolicy.horizontalPolicy() != QSizePolicy::Ignored)
        {
            const int lnNeeded = std::max(lcHint.width(), lcOwn.width());
            if (lpWidget->width() < lnNeeded)
                Add(tsFault::eBelowMinimum, *lpWidget,
                    QStringLiteral("width %1 below its minimum %2").arg(lpWidget->width()).arg(lnNeeded));
        }
        if (lcPolicy.verticalPolicy() != QSizePolicy::Ignored)
        {
            const int lnNeeded = lpWidget->hasHeightForWidth()
                                     ? std::max(lpWidget->heightForWidth(lpWidget->width()), lcOwn.height())
                                     : std::max(lcHint.height(), lcOwn.height());
            if (lpWidget->height() < lnNeeded)
                Add(tsFault::eBelowMinimum, *lpWidget,
                    QStringLiteral("height %1 below its minimum %2").arg(lpWidget->height()).arg(lnNeeded));
        }
    }

    for (int lnFirst = 0; lnFirst < lcManaged.size(); ++lnFirst)
        for (int lnSecond = lnFirst + 1; lnSecond < lcManaged.size(); ++lnSecond)
        {
            const QRect lcFirst = lcManaged[lnFirst]->geometry();
            const QRect lcSecond = lcManaged[lnSecond]->geometry();
            if (!lcFirst.intersects(lcSecond)) continue;
            const QRect lcCommon = lcFirst.intersected(lcSecond);
            Add(tsFault::eOverlap, *lcManaged[lnFirst],
                QStringLiteral("overlaps %1 by %2 x %3 px")
                    .arg(PathOf(*lcManaged[lnSecond]))
                    .arg(lcCommon.width())
                    .arg(lcCommon.height()));
        }
}

void tcLayoutCheck::CheckTexts(const QWidget& arWidget)
{
    int lnNeeded = 0;
    QString lcText;
    if (const auto* lpLabel = qobject_cast<const QLabel*>(&arWidget))
    {
        lcText = lpLabel->text();
        if (lcText.isEmpty()) return;
        if (lpLabel->wordWrap())
        {
            const int lnHeight = lpLabel->heightForWidth(lpLabel->width());
            if (lpLabel->height() < lnHeight)
                Add(tsFault::eTextCut, arWidget,
                    QStringLiteral("text %1 needs %2 px of height, has %3")
                        .arg(Describe(lcText))
                        .arg(lnHeight)
                        .arg(lpLabel->height()));
            return;
        }
        const QSize lcSize = lpLabel->minimumSizeHint();
        if (lpLabel->height() < lcSize.height())
            Add(tsFault::eTextCut, arWidget,
                QStringLiteral("text %1 needs %2 px of height, has %3")
                    .arg(Describe(lcText))
                    .arg(lcSize.height())
                    .arg(lpLabel->height()));
        lnNeeded = lcSize.width();
    }
    else if (const auto* lpPush = qobject_cast<const QPushButton*>(&arWidget))
    {
        lcText = lpPush->text();
        if (lcText.isEmpty()) return;
        // A button that shortens its text where it is narrow says so by asking for less.
        lnNeeded = std::min(PushButtonContentWidth(*lpPush), lpPush->minimumSizeHint().width());
    }
    else if (qobject_cast<const QCheckBox*>(&arWidget) || qobject_cast<const QRadioButton*>(&arWidget))
    {
        lcText = static_cast<const QAbstractButton&>(arWidget).text();
        if (lcText.isEmpty()) return;
        lnNeeded = arWidget.sizeHint().width();
    }
    else if (const auto* lpGroup = qobject_cast<const QGroupBox*>(&arWidget))
    {
        lcText = lpGroup->title();
        if (lcText.isEmpty()) return;
        lnNeeded = GroupTitleWidth(*lpGroup);
    }
    else
        return;

    if (arWidget.width() < lnNeeded)
        Add(tsFault::eTextCut, arWidget,
            QStringLiteral("text %1 needs %2 px, has %3")
                .arg(Describe(lcText))
                .arg(lnNeeded)
                .arg(arWidget.width()));
}

void tcLayoutCheck::CheckWindowTitle(const QWidget& arWindow)
{
    if (!arWindow.isWindow() || arWindow.windowTitle().isEmpty()) return;
    if (arWindow.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const QString lcTitle = arWindow.windowTitle();
    const int lnNeeded = TitleBarWidth(arWindow);
    if (arWindow.width() < lnNeeded)
        Add(tsFault::eTextCut, arWindow,
            QStringLiteral("window title %1 needs %2 px, has %3")
                .arg(Describe(lcTitle))
                .arg(lnNeeded)
                .arg(arWindow.width()));
}

void tcLayoutCheck::CheckItemView(const QWidget& arWidget)
{
    const auto* lpView = qobject_cast<const QAbstractItemView*>(&arWidget);
    if (!lpView || !lpView->model()) return;
    // Only a view that cannot scroll a direction must show everything in that direction.
    const bool lbRowsFixed = lpView->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool lbColumnsFixed = lpView->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    if (!lbRowsFixed && !lbColumnsFixed) return;

    const QAbstractItemModel& lrModel = *lpView->model();
    const QModelIndex lcRoot = lpView->rootIndex();
    const auto* lpTable = qobject_cast<const QTableView*>(lpView);
    const QRect lcViewport = lpView->viewport()->rect();
    const int lnRows = lrModel.rowCount(lcRoot);
    const int lnColumns = lrModel.columnCount(lcRoot);
    int lnChecked = 0;
    for (int lnRow = 0; lnRow < lnRows && lnChecked < kMaxCheckedCells; ++lnRow)
    {
        if (lpTable && lpTable->isRowHidden(lnRow)) continue;
        for (int lnColumn = 0; lnColumn < lnColumns && lnChecked < kMaxCheckedCells; ++lnColumn, ++lnChecked)
        {
            if (lpTable && lpTable->isColumnHidden(lnColumn)) continue;
            const QModelIndex lcIndex = lrModel.index(lnRow, lnColumn, lcRoot);
            const QRect lcCell = lpView->visualRect(lcIndex);
            const QString lcWhere = QStringLiteral("row %1 column %2").arg(lnRow).arg(lnColumn);
            if (lbRowsFixed && (lcCell.top() < lcViewport.top() || lcCell.bottom() > lcViewport.bottom()))
                Add(tsFault::eCellCut, arWidget,
                    QStringLiteral("%1 lies outside the view's %2 px of height")
                        .arg(lcWhere)
                        .arg(lcViewport.height()));
            if (!lbColumnsFixed) continue;
            if (lcCell.left() < lcViewport.left() || lcCell.right() > lcViewport.right())
                Add(tsFault::eCellCut, arWidget,
                    QStringLiteral("%1 lies outside the view's %2 px of width")
                        .arg(lcWhere)
                        .arg(lcViewport.width()));
            const QSize lcNeeded = lpView->sizeHintForIndex(lcIndex);
            const QString lcValue = Describe(lcIndex.data(Qt::DisplayRole).toString());
            if (lcCell.width() < lcNeeded.width())
                Add(tsFault::eCellCut, arWidget,
                    QStringLiteral("value %1 of %2 needs %3 px, has %4")
                        .arg(lcValue, lcWhere)
                        .arg(lcNeeded.width())
                        .arg(lcCell.width()));
            if (lcCell.height() < lcNeeded.height())
                Add(tsFault::eCellCut, arWidget,
                    QStringLiteral("value %1 of %2 needs %3 px of height, has %4")
                        .arg(lcValue, lcWhere)
                        .arg(lcNeeded.height())
                        .arg(lcCell.height()));
        }
    }
}

void tcLayoutCheck::CheckClipped(const QWidget& arWidget)
{
    if (&arWidget == &mrWindow || !IsControl(arWidget) || IsQtPart(arWidget) || arWidget.size().isEmpty()) return;
    // The widget's rectangle in the window, narrowed by each parent up to the window; the first
    // parent that narrows it is named.
    const QRect lcWhole(arWidget.mapTo(&mrWindow, QPoint(0, 0)), arWidget.size());
    QRect lcShown = lcWhole;
    const QWidget* lpCutter = nullptr;
    bool lbScrolled = false;
    const QWidget* lpInner = &arWidget;
    for (const QWidget* lpParent = arWidget.parentWidget(); lpParent;
         lpInner = lpParent, lpParent = lpParent->parentWidget())
    {
        // A scroll area limits its contents by its view alone, which was looked at just before.
        const auto* lpArea = qobject_cast<const QAbstractScrollArea*>(lpParent);
        const teClip leClip = lpArea && lpArea->viewport() == lpInner ? teClip::eNotJudged : ClipOf(*lpParent);
        if (leClip != teClip::eNotJudged)
        {
            QRect lcLimit(lpParent->mapTo(&mrWindow, QPoint(0, 0)), lpParent->size());
            // Rows of a panel that scrolls up and down are scrolled to, not cut, whatever limits
            // the panel's view further out.
            if (leClip == teClip::eScrollsVertically) lbScrolled = true;
            if (lbScrolled)
            {
                lcLimit.setTop(lcShown.top());
                lcLimit.setBottom(lcShown.bottom());
            }
            const QRect lcNarrowed = lcShown.intersected(lcLimit);
            if (!lpCutter && lcNarrowed != lcShown) lpCutter = lpParent;
            lcShown = lcNarrowed;
        }
        if (lpParent == &mrWindow) break;
    }
    if (!lpCutter) return;
    Add(tsFault::eClipped, arWidget,
        QStringLiteral("shows %1 x %2 px of its %3 x %4, cut by %5")
            .arg(lcShown.width())
            .arg(lcShown.height())
            .arg(lcWhole.width())
            .arg(lcWhole.height())
            .arg(PathOf(*lpCutter)));
}

void tcLayoutCheck::Add(tsFault::teKind aeKind, const QWidget& arWidget, const QString& acText)
{
    tsFault lsFault;
    lsFault.Kind = aeKind;
    lsFault.Widget = PathOf(arWidget);
    lsFault.Text = acText;
    mcFaults.append(lsFault);
}

QString tcLayoutCheck::PathOf(const QWidget& arWidget) const
{
    QStringList lcParts;
    for (const QWidget* lpWidget = &arWidget; lpWidget; lpWidget = lpWidget->parentWidget())
    {
        const QString lcName = lpWidget->objectName();
        lcParts.prepend(lcName.isEmpty() ? QString::fromLatin1(lpWidget->metaObject()->className()) : lcName);
        if (lpWidget == &mrWindow) break;
    }
    return lcParts.join(QLatin1Char('/'));
}
