// The dialog seam's real message boxes: each comes out with its title, text and buttons and gives
// the operator's answer; while a window that stays on top is shown (the log window by default),
// every box stays on top too, so that window never covers it; without one, no box does.
#include "DialogPrompt.h"
#include "LayoutCheck.h"
#include "ModalPoll.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace
{

// The seam's message boxes.
enum teBoxKind
{
    eInformation,
    eWarning,
    eQuestion,
    eSaveChanges,
    eDetailedWarning
};

// What the box looked like when it came, and the button pressed on it.
struct tsSeenBox
{
    QString Title;
    QString Text;
    bool StaysOnTop = false;
    // What the layout check found wrong with the box as it was shown (its title among them).
    QStringList LayoutFaults;
};

// Answers the next modal message box with the button, once it is up; the box is recorded.
void AnswerNextBox(QMessageBox::StandardButton aeButton, tsSeenBox& arSeen)
{
    auto* lpTimer = new QTimer;
    lpTimer->setInterval(kModalPollMs);
    QObject::connect(lpTimer, &QTimer::timeout, lpTimer,
                     [lpTimer, aeButton, &arSeen]()
                     {
                         auto* lpBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (lpBox == nullptr || !lpBox->isVisible()) return;
                         arSeen.Title = lpBox->windowTitle();
                         arSeen.Text = lpBox->text();
                         arSeen.StaysOnTop = lpBox->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                         arSeen.LayoutFaults = tcLayoutCheck(*lpBox).Lines();
                         if (aeButton == QMessageBox::Escape)
                             QTest::keyClick(lpBox, Qt::Key_Escape);
                         else
                             lpBox->button(aeButton)->click();
                         lpTimer->deleteLater();
                     });
    lpTimer->start();
}
} // namespace

class tcPromptBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void BoxesAnswerAndStayAboveAStayOnTopWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stayOnTopShown");
        QTest::newRow("information") << int(eInformation) << int(QMessageBox::Ok) << QString() << false;
        QTest::newRow("information, log on top")
            << int(eInformation) << int(QMessageBox::Ok) << QString() << true;
        QTest::newRow("warning, log on top") << int(eWarning) << int(QMessageBox::Ok) << QString() << true;
        QTest::newRow("question yes, log on top") << int(eQuestion) << int(QMessageBox::Yes) << "yes" << true;
        QTest::newRow("question escaped") << int(eQuestion) << int(QMessageBox::Escape) << "no" << false;
        QTest::newRow("save changes discard, log on top")
            << int(eSaveChanges) << int(QMessageBox::Discard) << "discard" << true;
        QTest::newRow("save changes escaped")
            << int(eSaveChanges) << int(QMessageBox::Escape) << "cancel" << false;
        QTest::newRow("detailed warning, log on top")
            << int(eDetailedWarning) << int(QMessageBox::Ok) << QString() << true;
    }
    void BoxesAnswerAndStayAboveAStayOnTopWindow()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        QFETCH(QString, answer);
        QFETCH(bool, stayOnTopShown);
        QWidget lcMain;
        lcMain.show();
        // A top-level window as the log window is by default; hidden, it covers nothing.
        QWidget lcLog(nullptr, Qt::WindowStaysOnTopHint);
        lcLog.setVisible(stayOnTopShown);

        tcDialogPrompt lcPrompt;
        tsSeenBox lsSeen;
        AnswerNextBox(QMessageBox::StandardButton(button), lsSeen);
        const QString lcTitle = QStringLiteral("Camera Ready");
        const QString lcText = QStringLiteral("Please verify sensor is dark");
        QString lcAnswer;
        switch (teBoxKind(kind))
        {
        case eInformation:
            lcPrompt.Information(&lcMain, lcTitle, lcText);
            break;
        case eWarning:
            lcPrompt.Warning(&lcMain, lcTitle, lcText);
            break;
        case eQuestion:
            lcAnswer = lcPrompt.Question(&lcMain, lcTitle, lcText) ? "yes" : "no";
            break;
        case eSaveChanges:
        {
            const tcDialogPrompt::teSaveChoice leChoice = lcPrompt.SaveChanges(&lcMain, lcTitle, lcText);
            lcAnswer = leChoice == tcDialogPrompt::eSaveChoice      ? "save"
                       : leChoice == tcDialogPrompt::eDiscardChoice ? "discard"
                                                                    : "cancel";
            break;
        }
        case eDetailedWarning:
            lcPrompt.DetailedWarning(&lcMain, lcTitle, lcText, QStringLiteral("why"));
            break;
        }
        QCOMPARE(lsSeen.Title, lcTitle);
        QCOMPARE(lsSeen.Text, lcText);
        QCOMPARE(lcAnswer, answer);
        QCOMPARE(lsSeen.StaysOnTop, stayOnTopShown);
    }

    // A box of a short text is as wide as its title needs: "Calibration" over "Success" is not
    // cut to "Cali...ion" by the title bar; a long title widens every kind of box.
    void BoxesKeepTheirTitleWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("calibration success") << int(eInformation) << "Calibration"
                                             << "\n    Success     ";
        QTest::newRow("long title, warning") << int(eWarning) << "Sending camera binning info to the camera"
                                             << "Failed";
        QTest::newRow("long title, question") << int(eQuestion) << "Replace every bin of the sequence"
                                              << "Sure?";
        QTest::newRow("long title, detail")
            << int(eDetailedWarning) << "Reference calibration of the spectrometer"
            << "No";
    }
    void BoxesKeepTheirTitleWhole()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QWidget lcMain;
        lcMain.show();
        tcDialogPrompt lcPrompt;
        tsSeenBox lsSeen;
        AnswerNextBox(kind == eQuestion ? QMessageBox::No : QMessageBox::Ok, lsSeen);
        if (kind == eInformation) lcPrompt.Information(&lcMain, title, text);
        if (kind == eWarning) lcPrompt.Warning(&lcMain, title, text);
        if (kind == eQuestion) lcPrompt.Question(&lcMain, title, text);
        if (kind == eDetailedWarning) lcPrompt.DetailedWarning(&lcMain, title, text, QStringLiteral("why"));
        QCOMPARE(lsSeen.Title, title);
        QVERIFY2(lsSeen.LayoutFaults.isEmpty(), qPrintable(lsSeen.LayoutFaults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tcPromptBoxesTest)
#include "prompt_boxes_test.moc"
