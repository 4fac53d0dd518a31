// FactoryDataWidget.cpp - the label and value table of a factory page.
#include "FactoryDataWidget.h"

#include "CheckedConnect.h"
#include "FactoryColumns.h"
#include "FontWidgetItem.h"
#include "FormSizing.h"
#include "ui_FactoryDataWidget.h"

#include <QEvent>
#include <QHeaderView>

namespace
{
// Column 0 holds a row's label and column 1 its value, as kLabelColumn and kValueColumn index
// them.
constexpr int kTableColumns = 2;
} // namespace

// The backgrounds SetEditable paints: white for an editable cell, grey for a read-only one.
const QColor tcFactoryDataWidget::kEditableColour(255, 255, 255);
const QColor tcFactoryDataWidget::kReadOnlyColour(212, 208, 200);

tcFactoryDataWidget::tcFactoryDataWidget(QWidget* apParent) : QGroupBox(apParent), mpUi(new Ui::FactoryDataWidget)
{
    mpUi->setupUi(this);
    // The four buttons' clicks are passed on as the widget's own signals, so the dock connects to
    // these without reaching into the form.
    ConnectChecked(mpUi->FileLoadButton, SIGNAL(clicked(bool)), this, SIGNAL(FileLoadClicked(bool)));
    ConnectChecked(mpUi->FileSaveButton, SIGNAL(clicked(bool)), this, SIGNAL(FileSaveClicked(bool)));
    ConnectChecked(mpUi->GetDataButton, SIGNAL(clicked(bool)), this, SIGNAL(GetDataClicked(bool)));
    ConnectChecked(mpUi->SendDataButton, SIGNAL(clicked(bool)), this, SIGNAL(SendDataClicked(bool)));
    KeepControlsWhole(*this);
}

tcFactoryDataWidget::~tcFactoryDataWidget() = default;

// Builds one row per name, with the label in column 0 and an empty tcFontWidgetItem in column 1. A
// second call replaces every item, so editability and values set earlier are lost.
void tcFactoryDataWidget::SetParamNames(const QStringList& acNames)
{
    QTableWidget* lpTable = mpUi->ParamListTable;
    lpTable->setColumnCount(kTableColumns);
    lpTable->horizontalHeader()->setStretchLastSection(true);
    lpTable->horizontalHeader()->hide();
    lpTable->verticalHeader()->hide();
    lpTable->setRowCount(acNames.size());
    for (int lnRow = 0; lnRow < acNames.size(); ++lnRow)
    {
        lpTable->setItem(lnRow, kLabelColumn, new QTableWidgetItem(acNames.at(lnRow)));
        lpTable->setItem(lnRow, kValueColumn, new tcFontWidgetItem);
    }
    // The label column is sized to its longest name, and the value column stretches over the rest.
    lpTable->resizeColumnToContents(kLabelColumn);
}

// A cell outside the table is ignored. A null QVariant empties the cell, which is how
// ForgetTimingBlock clears the timing values.
void tcFactoryDataWidget::SetValue(int anRow, int anColumn, const QVariant& acValue)
{
    QTableWidgetItem* lpItem = mpUi->ParamListTable->item(anRow, anColumn);
    if (lpItem) lpItem->setData(Qt::DisplayRole, acValue);
}

void tcFactoryDataWidget::SetEditable(int anRow, int anColumn, bool abOn)
{
    QTableWidgetItem* lpItem = mpUi->ParamListTable->item(anRow, anColumn);
    if (!lpItem) return;
    // Only the editable flag changes; the item's other flags are kept.
    lpItem->setFlags(abOn ? lpItem->flags() | Qt::ItemIsEditable : lpItem->flags() & ~Qt::ItemIsEditable);
    lpItem->setBackground(abOn ? kEditableColour : kReadOnlyColour);
}

// A cell outside the table gives an invalid QVariant.
QVariant tcFactoryDataWidget::GetValue(int anRow, int anColumn) const
{
    const QTableWidgetItem* lpItem = mpUi->ParamListTable->item(anRow, anColumn);
    return lpItem ? lpItem->data(Qt::DisplayRole) : QVariant();
}

QTableWidget* tcFactoryDataWidget::Table() const
{
    return mpUi->ParamListTable;
}

void tcFactoryDataWidget::changeEvent(QEvent* apEvent)
{
    QGroupBox::changeEvent(apEvent);
    if (apEvent->type() == QEvent::LanguageChange)
    {
        // The title is kept before retranslateUi rewrites the group box's texts from the form, so
        // the title set by the dock survives a language change.
        const QString lcTitle = title();
        mpUi->retranslateUi(this);
        setTitle(lcTitle); // the dock's title, not the form's
    }
}
