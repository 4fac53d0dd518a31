// ColorPicker.h - a push button that shows a colour swatch and the colour's name; pressed, it opens
// a popup grid of named colours, with a button for any other colour from the colour dialog.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class ColorPickerPopup;

class QtColorPicker : public QPushButton
{
    Q_OBJECT

public:
    // anColumns -1 chooses the popup's columns from the number of colours; abCustomColors offers the
    // colour dialog (read only when the popup is built, that is here).
    explicit QtColorPicker(QWidget* apParent = nullptr, int anColumns = -1, bool abCustomColors = true);
    ~QtColorPicker() override;

    // Adds a named colour to the popup; the first colour added becomes the current one.
    void insertColor(const QColor& acColor, const QString& acName = QString(), int anIndex = -1);
    // The seventeen named standard colours, black first.
    void loadStandardColors();
    QColor currentColor() const { return mcCurrent; }
    QColor selectedColor() const { return mcCurrent; }
    void setCustomColorsEnabled(bool abEnabled) { mbCustomColors = abEnabled; }
    bool customColorsEnabled() const { return mbCustomColors; }
    ColorPickerPopup* popup() const { return mpPopup; }

signals:
    void colorChanged(const QColor& acColor);

public slots:
    // Makes the colour current (adding it as "Custom" when the popup has no cell for it) and
    // announces it; an invalid colour or the current one changes nothing.
    void setCurrentColor(const QColor& acColor);

private slots:
    void buttonPressed(bool abChecked);
    void popupClosed();

protected:
    void paintEvent(QPaintEvent* apEvent) override;

private:
    ColorPickerPopup* mpPopup = nullptr;
    QColor mcCurrent;
    bool mbCustomColors;
    bool mbDirty = true; // the swatch icon must be drawn again
    bool mbFirstColorAdded = false;
};
