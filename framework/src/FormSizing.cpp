// FormSizing.cpp - the width a window's title bar needs, and the floors of a form's controls.
#include "FormSizing.h"

#include <QFontMetrics>
#include <QLayout>
#include <QSpacerItem>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

int TitleBarWidth(const QWidget& arWindow)
{
    return arWindow.fontMetrics().horizontalAdvance(arWindow.windowTitle()) + kTitleBarControlsPx;
}

void KeepTitleVisible(QWidget& arWindow)
{
    const int lnWidth = TitleBarWidth(arWindow);
    // In a vertical layout a spacer as wide as the title and 0 high raises the layout's minimum
    // width and nothing else, and the contents still widen the window when they need more. An
    // explicit minimum width would instead replace the layout's, even where the contents need more.
    if (auto* lpColumn = qobject_cast<QVBoxLayout*>(arWindow.layout()))
    {
        lpColumn->addSpacerItem(new QSpacerItem(lnWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        return;
    }
    // A grid (a message box's) takes the spacer in a row of its own across every column, which
    // raises its minimum width alone as well.
    if (auto* lpGrid = qobject_cast<QGridLayout*>(arWindow.layout()))
    {
        lpGrid->addItem(new QSpacerItem(lnWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        lpGrid->rowCount(), 0, 1, std::max(lpGrid->columnCount(), 1));
        return;
    }
    const QLayout* lpLayout = arWindow.layout();
    const int lnContents = lpLayout ? lpLayout->totalMinimumSize().width() : 0;
    arWindow.setMinimumWidth(std::max({arWindow.minimumWidth(), lnWidth, lnContents}));
}

void KeepControlsWhole(QWidget& arForm)
{
    for (QWidget* lpControl : arForm.findChildren<QWidget*>())
    {
        // Qt's own parts of its widgets ("qt_" names) are sized by their owners.
        if (lpControl->layout() || lpControl->isWindow() ||
            lpControl->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QSize lcNeeded = lpControl->minimumSizeHint();
        if (lpControl->minimumWidth() > 0 && lcNeeded.width() > lpControl->minimumWidth())
            lpControl->setMinimumWidth(lcNeeded.width());
        if (lpControl->minimumHeight() > 0 && lcNeeded.height() > lpControl->minimumHeight())
            lpControl->setMinimumHeight(lcNeeded.height());
    }
}
