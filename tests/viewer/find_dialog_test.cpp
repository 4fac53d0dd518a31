// The find dialog on a text edit: searches from the start, continued with Find Next, with match
// case, whole words and backward; what "Not Found" leaves behind; the extension; the flags.
#include "FindDialog.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <vector>

namespace
{
// "error" at 0, "Error" at 6, "errors" at 12, "error" at 22 (second line), "ERROR" at 33.
const char kText[] = "error Error errors\nan error here\nERROR";
constexpr int kNotFound = -1;
constexpr char kNotFoundText[] = "Not Found";

struct tsSearchCase
{
    const char* Name;
    const char* Query;
    bool MatchCase;
    bool WholeWords;
    bool Backward;
    // Where "&Find" and then each "Find &Next" select a match of the query's length.
    std::vector<int> Starts;
};

const tsSearchCase kSearchCases[] = {
    {"plain", "error", false, false, false, {0, 6, 12, 22, 33, kNotFound}},
    {"match case", "Error", true, false, false, {6, kNotFound}},
    {"whole words", "error", false, true, false, {0, 6, 22, 33, kNotFound}},
    {"backward", "error", false, false, true, {33, 22, 12, 6, 0, kNotFound}},
    {"backward, case and words", "error", true, true, true, {22, 0, kNotFound}},
    {"absent", "warning", false, false, false, {kNotFound}},
    {"empty", "", false, false, false, {kNotFound}},
};

class tcFindRig
{
public:
    tcFindRig()
    {
        mcEdit.setPlainText(QString::fromLatin1(kText));
        mpDialog = new tcFindDialog(&mcParent);
    }

    template <typename tcWidget> tcWidget* Child(const char* acName) const
    {
        auto* lpChild = mpDialog->findChild<tcWidget*>(QString::fromLatin1(acName));
        if (!lpChild) qFatal("no child %s", acName);
        return lpChild;
    }
    QString Status() const { return Child<QLabel>("mpStatusLabel")->text(); }
    QPushButton* FindButton() const { return Child<QPushButton>("mpFindButton"); }
    QPushButton* NextButton() const { return Child<QPushButton>("mpNextButton"); }
    QCheckBox* FromStart() const { return Child<QCheckBox>("mpFromStart"); }

    QWidget mcParent;
    QTextEdit mcEdit;
    tcFindDialog* mpDialog = nullptr; // child of mcParent
};
} // namespace

class tcFindDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Each search selects the match in the text edit; Find Next continues after it until
    // "Not Found", and pressing it again then still finds nothing.
    void SearchesWalkThroughTheMatches()
    {
        for (const tsSearchCase& lrCase : kSearchCases)
        {
            tcFindRig lcRig;
            lcRig.mpDialog->StartSearch(&lcRig.mcEdit, QString::fromLatin1(lrCase.Query));
            lcRig.Child<QPushButton>("mpMoreButton")->setChecked(true);
            lcRig.Child<QCheckBox>("mpMatchCase")->setChecked(lrCase.MatchCase);
            lcRig.Child<QCheckBox>("mpWholeWords")->setChecked(lrCase.WholeWords);
            lcRig.Child<QCheckBox>("mpBackward")->setChecked(lrCase.Backward);

            for (size_t lnStep = 0; lnStep < lrCase.Starts.size(); ++lnStep)
            {
                const QByteArray lcWhere =
                    QByteArray(lrCase.Name) + " step " + QByteArray::number(int(lnStep));
                const QTextCursor lcBefore = lcRig.mcEdit.textCursor();
                (lnStep == 0 ? lcRig.FindButton() : lcRig.NextButton())->click();
                const int lnStart = lrCase.Starts[lnStep];
                if (lnStart == kNotFound)
                {
                    QVERIFY2(lcRig.Status() == QLatin1String(kNotFoundText), lcWhere);
                    QVERIFY2(lcRig.mcEdit.textCursor() == lcBefore, lcWhere); // selection kept
                    QVERIFY2(lcRig.mpDialog->SearchCursor().isNull(), lcWhere);
                    continue;
                }
                const QTextCursor lcSelected = lcRig.mcEdit.textCursor();
                QVERIFY2(lcRig.Status().isEmpty(), lcWhere);
                QVERIFY2(lcSelected.selectionStart() == lnStart,
                         lcWhere + " at " + QByteArray::number(lcSelected.selectionStart()));
                QVERIFY2(
                    lcSelected.selectedText().compare(QLatin1String(lrCase.Query), Qt::CaseInsensitive) == 0,
                    lcWhere);
                QVERIFY2(lcRig.NextButton()->isEnabled(), lcWhere);
                QVERIFY2(lcRig.FromStart()->isChecked() == (lnStep == 0), lcWhere);
            }
            if (lrCase.Starts.size() > 1)
            {
                lcRig.NextButton()->click();
                QVERIFY2(lcRig.Status() == QLatin1String(kNotFoundText), lrCase.Name);
            }
        }
    }

    // With "Search from start" ticked, Find finds the first match however often it is pressed;
    // Find Next is disabled until something was found, and again while Find finds nothing.
    void FindRestartsAndNextWaitsForAMatch()
    {
        tcFindRig lcRig;
        lcRig.mpDialog->StartSearch(&lcRig.mcEdit, QStringLiteral("an"));
        QVERIFY(lcRig.mpDialog->isVisible());
        QVERIFY(!lcRig.NextButton()->isEnabled());
        QVERIFY(lcRig.FindButton()->isDefault());

        for (int lnPress = 0; lnPress < 2; ++lnPress)
        {
            lcRig.FindButton()->click();
            QCOMPARE(lcRig.mcEdit.textCursor().selectionStart(), 19);
            QVERIFY(lcRig.FromStart()->isChecked());
            QVERIFY(lcRig.NextButton()->isEnabled());
        }
        lcRig.Child<QLineEdit>("mpFindEdit")->setText(QStringLiteral("absent"));
        lcRig.FindButton()->click();
        QCOMPARE(lcRig.Status(), QString::fromLatin1(kNotFoundText));
        QVERIFY(!lcRig.NextButton()->isEnabled());
        QCOMPARE(lcRig.mcEdit.textCursor().selectedText(), QStringLiteral("an")); // kept
    }

    // Without "Search from start" a search begins at the text edit's cursor; a search after
    // nothing was found covers the whole text again. Starting a search takes the selected text
    // and clears the status.
    void SearchBeginsAtTheTextEditsCursor()
    {
        tcFindRig lcRig;
        QTextCursor lcCursor = lcRig.mcEdit.textCursor();
        lcCursor.setPosition(20);
        lcRig.mcEdit.setTextCursor(lcCursor);
        lcRig.FromStart()->setChecked(false);

        lcRig.mpDialog->StartSearch(&lcRig.mcEdit, QStringLiteral("error"));
        QCOMPARE(lcRig.Child<QLineEdit>("mpFindEdit")->selectedText(), QStringLiteral("error"));
        lcRig.FindButton()->click();
        QCOMPARE(lcRig.mcEdit.textCursor().selectionStart(), 22);
        lcRig.FindButton()->click();
        QCOMPARE(lcRig.mcEdit.textCursor().selectionStart(), 33);
        lcRig.FindButton()->click();
        QCOMPARE(lcRig.Status(), QString::fromLatin1(kNotFoundText));
        lcRig.FindButton()->click();
        QCOMPARE(lcRig.mcEdit.textCursor().selectionStart(), 0);

        lcRig.mpDialog->StartSearch(&lcRig.mcEdit, QStringLiteral("here"));
        QVERIFY(lcRig.Status().isEmpty());
    }

    void BoxesSetTheFlags()
    {
        const struct
        {
            const char* Box;
            int Flag;
        } kBoxes[] = {{"mpBackward", 1}, {"mpMatchCase", 2}, {"mpWholeWords", 4}, {"mpSearchSelection", 0}};
        tcFindRig lcRig;
        QCOMPARE(lcRig.mpDialog->FindFlags(), 0);
        int lnExpected = 0;
        for (const auto& lrBox : kBoxes)
        {
            lcRig.Child<QCheckBox>(lrBox.Box)->setChecked(true);
            lnExpected |= lrBox.Flag;
            QCOMPARE(lcRig.mpDialog->FindFlags(), lnExpected);
        }
        for (const auto& lrBox : kBoxes)
        {
            lcRig.Child<QCheckBox>(lrBox.Box)->setChecked(false);
            lnExpected &= ~lrBox.Flag;
            QCOMPARE(lcRig.mpDialog->FindFlags(), lnExpected);
        }
    }

    // "More" shows the three extra boxes and hides them again; the dialog's fixed size follows.
    void MoreShowsTheExtension()
    {
        tcFindRig lcRig;
        lcRig.mpDialog->StartSearch(&lcRig.mcEdit, QString());
        QWidget* lpExtension = lcRig.Child<QWidget>("mpExtension");
        QPushButton* lpMore = lcRig.Child<QPushButton>("mpMoreButton");
        QVERIFY(lpMore->isCheckable());
        QVERIFY(!lpMore->autoDefault());
        QVERIFY(!lpExtension->isVisible());
        const QSize lcSmall = lcRig.mpDialog->size();

        lpMore->click();
        QVERIFY(lpExtension->isVisible());
        for (const char* lcBox : {"mpWholeWords", "mpBackward", "mpSearchSelection"})
            QVERIFY(lpExtension->isAncestorOf(lcRig.Child<QCheckBox>(lcBox)));
        QTRY_VERIFY(lcRig.mpDialog->height() > lcSmall.height());
        QCOMPARE(lcRig.mpDialog->minimumSize(), lcRig.mpDialog->maximumSize());

        lpMore->click();
        QVERIFY(!lpExtension->isVisible());
        QTRY_COMPARE(lcRig.mpDialog->size(), lcSmall);
    }
};

QTEST_MAIN(tcFindDialogTest)
#include "find_dialog_test.moc"
