// ColorPickerPopup.h - the colour picker's popup: a grid of named colour cells, row by row, with
// the "more colours" button in the next free place. The arrow keys move the focus through the grid;
// Space, Return or Enter, or a click, selects a colour and closes the popup.
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class ColorPickerButton;
class ColorPickerItem;
class QGridLayout;

class ColorPickerPopup : public QFrame
{
    Q_OBJECT

public:
    // anColumns -1 chooses the columns from the number of cells; abCustomColors adds the button
    // that opens the colour dialog.
    ColorPickerPopup(int anColumns, bool abCustomColors, QWidget* apParent = nullptr);
    ~ColorPickerPopup() override;

    // Adds a cell at anIndex (-1: at the end); an existing cell of the colour is focused and
    // highlighted instead.
    void addColorItem(const QColor& acColor, const QString& acName, int anIndex = -1);
    // The cell of the colour, null when there is none.
    ColorPickerItem* itemForColor(const QColor& acColor) const;
    // Places the cells and the button in the grid again.
    void rebuildGrid();

    QColor lastSelected() const { return mcLastSelected; }
    int columnCount() const;
    // The widget at a grid place, null when the place is empty.
    QWidget* widgetAt(int anRow, int anColumn) const;
    QList<ColorPickerItem*> items() const { return mcItems; }
    ColorPickerButton* moreButton() const { return mpMoreButton; }

signals:
    void selected(const QColor& acColor);
    void hid();

public slots:
    // The colour dialog, started from the last selected colour.
    void getColorFromDialog();
    // A cell announced itself as selected.
    void updateSelected();

protected:
    void showEvent(QShowEvent* apEvent) override;
    void hideEvent(QHideEvent* apEvent) override;
    void mouseReleaseEvent(QMouseEvent* apEvent) override;
    void keyPressEvent(QKeyEvent* apEvent) override;

private:
    typedef QPair<int, int> tmGridPlace; // row, column

    // Highlights the cell alone, makes it the last selected colour, announces it and closes.
    void SelectItem(ColorPickerItem* apItem);
    // The grid place of the focused widget; false when no placed widget has the focus.
    bool FocusedPlace(int& arRow, int& arColumn) const;
    int RowCount() const;

    int mnColumns;
    int mnGridColumns = 1;
    QList<ColorPickerItem*> mcItems;
    QMap<tmGridPlace, QWidget*> mcWidgetAt;
    QGridLayout* mpGrid = nullptr;
    ColorPickerButton* mpMoreButton = nullptr;
    QColor mcLastSelected;
};
