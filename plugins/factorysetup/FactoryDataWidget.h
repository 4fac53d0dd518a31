// FactoryDataWidget.h - the two-column table of labels and values with its four buttons (File
// Load, Get Data, File Save, Send Data) that the factory configuration dock uses for a page.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Ui
{
class FactoryDataWidget;
}
class QTableWidget;

class tcFactoryDataWidget : public QGroupBox
{
    Q_OBJECT

public:
    // Background of an editable value cell, and of a read-only one.
    static const QColor kEditableColour;
    static const QColor kReadOnlyColour;

    explicit tcFactoryDataWidget(QWidget* apParent = nullptr);
    ~tcFactoryDataWidget() override;

    // One row per label: the label in column 0 and an empty value cell in column 1.
    virtual void SetParamNames(const QStringList& acNames);
    // Sets the display data of a cell.
    virtual void SetValue(int anRow, int anColumn, const QVariant& acValue);
    // Makes a cell editable (white) or read-only (grey).
    virtual void SetEditable(int anRow, int anColumn, bool abOn);
    // The display data of a cell; invalid when there is no such cell.
    QVariant GetValue(int anRow, int anColumn) const;
    QTableWidget* Table() const;

signals:
    void FileLoadClicked(bool);
    void FileSaveClicked(bool);
    void GetDataClicked(bool);
    void SendDataClicked(bool);

protected:
    void changeEvent(QEvent* apEvent) override;

private:
    std::unique_ptr<Ui::FactoryDataWidget> mpUi;
};
