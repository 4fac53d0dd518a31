// FontWidgetItem.h - the value cell of the factory pages: a table item that keeps its own copy of
// the value last set for display or editing, and shows a double with five decimals.
#pragma once

#include <QTableWidgetItem>
#include <QVariant>

class tcFontWidgetItem : public QTableWidgetItem
{
public:
    // The item type of the value cells.
    static constexpr int kItemType = QTableWidgetItem::UserType;
    // Digits after the decimal point of a double.
    static constexpr int kDoubleDecimals = 5;

    tcFontWidgetItem();

    QVariant data(int anRole) const override;
    void setData(int anRole, const QVariant& acValue) override;
    QTableWidgetItem* clone() const override;

private:
    QVariant mcValue;
};
