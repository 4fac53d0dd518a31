// FindDialog.cpp - the find dialog's layout and its searches through the text document.
#include "FindDialog.h"

#include <QCheckBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

tcFindDialog::tcFindDialog(QWidget* apParent) : QDialog(apParent)
{
    mpFindLabel = new QLabel(tr("Find &what:"));
    mpFindEdit = new QLineEdit;
    mpFindEdit->setObjectName(QStringLiteral("mpFindEdit"));
    mpFindLabel->setBuddy(mpFindEdit);

    mpMatchCase = new QCheckBox(tr("Match &case"));
    mpMatchCase->setObjectName(QStringLiteral("mpMatchCase"));
    mpFromStart = new QCheckBox(tr("Search from &start"));
    mpFromStart->setObjectName(QStringLiteral("mpFromStart"));
    // Checked at first, so the first search covers the whole text rather than starting from the
    // cursor handed in.
    mpFromStart->setChecked(true);
    mpWholeWords = new QCheckBox(tr("&Whole words"));
    mpWholeWords->setObjectName(QStringLiteral("mpWholeWords"));
    mpSearchSelection = new QCheckBox(tr("Search se&lection"));
    mpSearchSelection->setObjectName(QStringLiteral("mpSearchSelection"));
    mpBackward = new QCheckBox(tr("Search &backward"));
    mpBackward->setObjectName(QStringLiteral("mpBackward"));

    mpButtonBox = new QDialogButtonBox(Qt::Vertical);
    mpFindButton = new QPushButton(tr("&Find"));
    mpFindButton->setObjectName(QStringLiteral("mpFindButton"));
    mpFindButton->setDefault(true);
    mpNextButton = new QPushButton(tr("Find &Next"));
    mpNextButton->setObjectName(QStringLiteral("mpNextButton"));
    mpNextButton->setDefault(false);
    // Stays off until a search has found a match, since Find Next searches for the current match's
    // own text.
    mpNextButton->setEnabled(false);

    mpStatusLabel = new QLabel;
    mpStatusLabel->setObjectName(QStringLiteral("mpStatusLabel"));

    mpMoreButton = new QPushButton(tr("&More"));
    mpMoreButton->setObjectName(QStringLiteral("mpMoreButton"));
    mpMoreButton->setCheckable(true);
    // Not an auto-default, so Enter in the line edit presses Find rather than toggling the
    // extension.
    mpMoreButton->setAutoDefault(false);

    mpExtension = new QWidget;
    mpExtension->setObjectName(QStringLiteral("mpExtension"));
    auto* lpExtensionLayout = new QVBoxLayout(mpExtension);
    lpExtensionLayout->setContentsMargins(0, 0, 0, 0);
    lpExtensionLayout->addWidget(mpWholeWords);
    lpExtensionLayout->addWidget(mpBackward);
    lpExtensionLayout->addWidget(mpSearchSelection);

    mpButtonBox->addButton(mpFindButton, QDialogButtonBox::ActionRole);
    mpButtonBox->addButton(mpNextButton, QDialogButtonBox::ActionRole);
    mpButtonBox->addButton(mpMoreButton, QDialogButtonBox::ActionRole);

    connect(mpMoreButton, &QPushButton::toggled, mpExtension, &QWidget::setVisible);
    connect(mpFindButton, &QPushButton::clicked, this, &tcFindDialog::FindFromLineEdit);
    connect(mpNextButton, &QPushButton::clicked, this, &tcFindDialog::FindNext);
    // Any toggle recomputes the whole flag value, so mnFindFlags always matches the boxes; "Search
    // from start" is not connected because Find reads it directly at each search.
    for (QCheckBox* lpBox : {mpMatchCase, mpWholeWords, mpBackward, mpSearchSelection})
        connect(lpBox, &QCheckBox::toggled, this, &tcFindDialog::SetFindFlags);

    auto* lpTopLayout = new QHBoxLayout;
    lpTopLayout->addWidget(mpFindLabel);
    lpTopLayout->addWidget(mpFindEdit);

    auto* lpLeftLayout = new QVBoxLayout;
    lpLeftLayout->addLayout(lpTopLayout);
    lpLeftLayout->addWidget(mpMatchCase);
    lpLeftLayout->addWidget(mpFromStart);
    lpLeftLayout->addStretch();
    lpLeftLayout->addWidget(mpStatusLabel);

    auto* lpMainLayout = new QGridLayout(this);
    // The dialog follows its contents, so it shrinks again when the extension hides.
    lpMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    lpMainLayout->addLayout(lpLeftLayout, 0, 0);
    lpMainLayout->addWidget(mpButtonBox, 0, 1);
    lpMainLayout->addWidget(mpExtension, 1, 0, 1, 2);

    setWindowTitle(tr("Find..."));
    mpExtension->hide();
}

// Clearing the document makes Find use this text edit's current document; the search cursor starts
// at the edit's cursor, so a search with "Search from start" unchecked continues from where the
// operator is. A null edit leaves nothing to search, and Find then returns at once.
void tcFindDialog::StartSearch(QTextEdit* apTextEdit, const QString& arText)
{
    mpDocument = nullptr;
    mpTextEdit = apTextEdit;
    mcSearchCursor = apTextEdit ? apTextEdit->textCursor() : QTextCursor();
    mpFindEdit->setText(arText);
    mpFindEdit->selectAll();
    mpStatusLabel->clear();
    show();
    raise();
}

void tcFindDialog::StartSearch(QTextDocument* apDocument, const QString& arText)
{
    mpTextEdit = nullptr;
    mpDocument = apDocument;
    // A cursor on the document starts at position 0, so an unchecked "Search from start" still
    // begins at the top.
    mcSearchCursor = apDocument ? QTextCursor(apDocument) : QTextCursor();
    mpFindEdit->setText(arText);
    mpFindEdit->selectAll();
    mpStatusLabel->clear();
    show();
    raise();
}

void tcFindDialog::SetFindFlags()
{
    int lnFlags = 0;
    if (mpWholeWords->isChecked()) lnFlags |= QTextDocument::FindWholeWords;
    if (mpBackward->isChecked()) lnFlags |= QTextDocument::FindBackward;
    if (mpMatchCase->isChecked()) lnFlags |= QTextDocument::FindCaseSensitively;
    mnFindFlags = lnFlags;
}

void tcFindDialog::Find(const QString& arText)
{
    // The text edit wins over the document; both are guarded pointers, so one that was deleted
    // reads as null and Find does nothing.
    QTextDocument* lpDocument = mpTextEdit ? mpTextEdit->document() : mpDocument.data();
    if (!lpDocument) return;
    mpStatusLabel->clear();

    const QTextDocument::FindFlags lcFlags(mnFindFlags);
    const bool lbBackward = lcFlags.testFlag(QTextDocument::FindBackward);
    // Searching from a match continues past it: forward after its end, backward before its start.
    // Searching from the start, or after nothing was found, covers the whole text, which for a
    // backward search begins at its end.
    QTextCursor lcFrom = mcSearchCursor;
    // A cursor from another document (the edit's document was replaced, for example) cannot be
    // searched from, so the search starts over.
    if (mpFromStart->isChecked() || lcFrom.isNull() || lcFrom.document() != lpDocument)
    {
        lcFrom = QTextCursor(lpDocument);
        if (lbBackward) lcFrom.movePosition(QTextCursor::End);
    }
    // A failed search stores a null cursor, which makes the next search start over from the whole
    // text.
    mcSearchCursor = lpDocument->find(arText, lcFrom, lcFlags);

    if (mcSearchCursor.isNull())
    {
        mpStatusLabel->setText(tr("Not Found"));
    }
    else
    {
        if (mpTextEdit)
        {
            mpTextEdit->setTextCursor(mcSearchCursor);
            mpTextEdit->ensureCursorVisible();
        }
        mpNextButton->setEnabled(true);
    }
    qDebug("Find... text position is %d", mcSearchCursor.position());
}

void tcFindDialog::FindFromLineEdit()
{
    // Turned off before the search so it stays off unless the new text is found.
    mpNextButton->setEnabled(false);
    Find(mpFindEdit->text());
}

void tcFindDialog::FindNext()
{
    // Unchecking makes the search continue past the current match; the box stays unchecked
    // afterwards. For example, a forward match at positions 10 to 13 makes the next search start
    // at 13.
    mpFromStart->setChecked(false);
    Find(mcSearchCursor.selectedText());
}
