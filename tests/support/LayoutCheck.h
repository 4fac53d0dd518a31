// LayoutCheck.h - a test helper that looks at a shown form the way an operator would and lists what
// looks broken: a control squeezed below the smallest size it can be drawn in, two controls of one
// layout lying over each other, a text wider than the label, button or window that shows it, a
// control cut off by its parent or by a panel that scrolls sideways, and a table without scroll bars
// whose rows or values do not fit. It asserts nothing about pixels or
// styles; it compares each widget's geometry with the sizes the widget itself asks for.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

class tcLayoutCheck
{
public:
    // One fault of a form; Widget is the object path from the checked window down to the widget.
    struct tsFault
    {
        enum teKind
        {
            eBelowMinimum, // narrower or lower than its minimumSizeHint() or its minimum size
            eOverlap,      // two visible siblings of one layout overlap
            eTextCut,      // a label's, button's, group box's or window's text does not fit
            eCellCut,      // a table without scroll bars cuts off a row, a column or a value
            eOffScreen,    // the window, or a part of a main window, reaches outside the screen
            eClipped       // a control drawn only in part: a parent or a panel scrolled sideways cuts it
        };
        teKind Kind = eBelowMinimum;
        QString Widget;
        QString Text;
    };

    // The window must be shown (offscreen is enough) at the size to be judged; every visible widget
    // inside it is looked at. Widgets that are windows of their own (tool windows, dialogs, floating
    // docks) are left to a check of their own.
    explicit tcLayoutCheck(const QWidget& arWindow);
    // The same, and the window must lie inside acScreen (its frame, as the screen shows it), with
    // every part of a main window (menu bar, tool bars, docks, work area, status bar) inside it.
    tcLayoutCheck(const QWidget& arWindow, const QRect& acScreen);

    const QList<tsFault>& Faults() const { return mcFaults; }
    bool Passed() const { return mcFaults.isEmpty(); }
    // One line per fault: "<widget path>: <text>".
    QStringList Lines() const;
    static const char* KindName(tsFault::teKind aeKind);

private:
    void CheckWidget(const QWidget& arWidget);
    void CheckManagedSizes(const QWidget& arParent);
    void CheckTexts(const QWidget& arWidget);
    void CheckWindowTitle(const QWidget& arWindow);
    void CheckItemView(const QWidget& arWidget);
    void CheckClipped(const QWidget& arWidget);
    void CheckOnScreen(const QWidget& arWindow, const QRect& acScreen);
    void Add(tsFault::teKind aeKind, const QWidget& arWidget, const QString& acText);
    QString PathOf(const QWidget& arWidget) const;

    const QWidget& mrWindow;
    QList<tsFault> mcFaults;
};
