// MiniplotWidget.h - a small strip chart of the newest values (the status bar's cooler drive):
// an area from the bottom line, green below 95 % of the maximum and red at or above, with the
// newest value as a per-cent figure in the middle.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class tcMiniplotWidget : public QWidget
{
    Q_OBJECT

public:
    // The minimum and maximum are kept as whole numbers; the minimum is not used in drawing.
    tcMiniplotWidget(QWidget* apParent, double adMin, double adMax, int anHistory);

    const QList<double>& History() const { return mcHistory; }
    // " ?? %" without values, else the newest value's share of the maximum, 0 to 100, right-aligned
    // in three characters; truncated at float precision, as the drive comes off the wire.
    QString PercentText() const;
    // True when the area is drawn red: the history's peak is at least 95 % of the maximum (at float
    // precision).
    bool IsHigh() const;

public slots:
    // Appends the value, dropping the oldest beyond the history length; a value that is not
    // finite is not added.
    void onNewData(double dataPoint);
    // Forgets every value: the chart shows " ?? %" again.
    void Clear();

protected:
    void paintEvent(QPaintEvent* apEvent) override;

private:
    int mnMin;
    int mnMax;
    int mnHistory;
    QList<double> mcHistory;
};
