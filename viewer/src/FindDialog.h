// FindDialog.h - the modeless search of a report window's text. The report hands it its text edit
// and the selected text; each search selects the match in the text edit and scrolls to it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTextCursor>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextDocument;
class QTextEdit;

class tcFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit tcFindDialog(QWidget* apParent);

    // Searches this text edit from its current cursor on, with the text as the search text; shows
    // and raises the dialog.
    void StartSearch(QTextEdit* apTextEdit, const QString& arText);
    // The same for a bare document: the search starts at its beginning.
    void StartSearch(QTextDocument* apDocument, const QString& arText);

    // The find flags as QTextDocument::FindFlags values: backward 1, case-sensitive 2, whole words 4.
    int FindFlags() const { return mnFindFlags; }
    // The last search's result: the match, or a null cursor when nothing was found.
    QTextCursor SearchCursor() const { return mcSearchCursor; }

public slots:
    void Find(const QString& arText);
    // Searches for the current match's text again, after the match.
    void FindNext();

private slots:
    void FindFromLineEdit();
    void SetFindFlags();

private:
    QLabel* mpFindLabel = nullptr;
    QLineEdit* mpFindEdit = nullptr;
    QCheckBox* mpMatchCase = nullptr;
    QCheckBox* mpFromStart = nullptr;
    QCheckBox* mpWholeWords = nullptr;
    QCheckBox* mpSearchSelection = nullptr;
    QCheckBox* mpBackward = nullptr;
    QDialogButtonBox* mpButtonBox = nullptr;
    QPushButton* mpFindButton = nullptr;
    QPushButton* mpNextButton = nullptr;
    QLabel* mpStatusLabel = nullptr;
    QPushButton* mpMoreButton = nullptr;
    QWidget* mpExtension = nullptr;
    // Neither is owned: the report window owns its text edit, the caller the document.
    QPointer<QTextDocument> mpDocument;
    QPointer<QTextEdit> mpTextEdit;
    int mnFindFlags = 0;
    QTextCursor mcSearchCursor;
};
