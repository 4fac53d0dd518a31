// ColorPickerItem.h - one named colour cell of the colour picker's popup: a small swatch that takes
// focus under the mouse and announces itself as selected when the button is released over it.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class ColorPickerItem : public QFrame
{
    Q_OBJECT

public:
    ColorPickerItem(const QColor& acColor, const QString& acName, QWidget* apParent = nullptr);
    ~ColorPickerItem() override;

    QColor color() const { return mcColor; }
    QString colorName() const { return mcName; }
    bool isSelected() const { return mbSelected; }
    // The highlight of the selected colour.
    void setSelected(bool abSelected);

signals:
    void clicked();
    void selected();

public slots:
    // Colour, name and tool tip; repaints.
    void setColor(const QColor& acColor, const QString& acName);
    void setColor(const QColor& acColor);

protected:
    void mousePressEvent(QMouseEvent* apEvent) override;
    void mouseMoveEvent(QMouseEvent* apEvent) override;
    void mouseReleaseEvent(QMouseEvent* apEvent) override;
    void paintEvent(QPaintEvent* apEvent) override;

private:
    QColor mcColor;
    QString mcName;
    bool mbSelected = false;
};
