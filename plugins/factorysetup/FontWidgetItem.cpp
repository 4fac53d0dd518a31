// FontWidgetItem.cpp - the value cell that shows doubles in fixed-point notation.
#include "FontWidgetItem.h"

tcFontWidgetItem::tcFontWidgetItem() : QTableWidgetItem(kItemType) {}

QVariant tcFontWidgetItem::data(int anRole) const
{
    // A double set for display or editing reads back as text with kDoubleDecimals places, so 0.1
    // shows as "0.10000"; any other role or value type comes from the base item.
    if ((anRole == Qt::DisplayRole || anRole == Qt::EditRole) && mcValue.type() == QVariant::Double)
        return QString::number(mcValue.toDouble(), 'f', kDoubleDecimals);
    return QTableWidgetItem::data(anRole);
}

void tcFontWidgetItem::setData(int anRole, const QVariant& acValue)
{
    if (anRole == Qt::DisplayRole || anRole == Qt::EditRole) mcValue = acValue;
    QTableWidgetItem::setData(anRole, acValue);
}

QTableWidgetItem* tcFontWidgetItem::clone() const
{
    // The copy keeps mcValue, so it formats the same way.
    return new tcFontWidgetItem(*this);
}
