// The log window without its network listener: how a record becomes a line, the viewer's own
// text messages, the bound on the number of lines, pause, keeping up with lines while shown, clear,
// copy, save, report, stay on top, closing, and the settings it keeps.
#include "LogLines.h"
#include "LogWidget.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstring>
#include <memory>

namespace
{
// 0x500000000 is 5 shifted left by 32, so its low 32 bits are zero. Adding it to the sample time
// leaves the shown timestamp unchanged only if the line really drops the high bits.
constexpr qint64 kHighTimeBits = 0x500000000LL; // above the 32 bits a line shows
constexpr int kTextField = sizeof(tcLogMsg::Text);
// One character of the field is kept for the terminator, so text messages are cut to one character
// fewer than the field holds.
constexpr int kMaxTextChars = kTextField - 1;
// 100 is below the default maximum of 2000 lines, and 500 lines is enough to overflow it once it
// has been lowered to 100.
constexpr int kLowMaximum = 100;
constexpr int kManyLines = 500;

// The record is zeroed first, and qstrncpy copies at most the field size minus one and always
// terminates. Tag and any other field not set here stay zero.
tcLogMsg MakeRecord(int anKind, qint64 anTime, int anMillis, const char* acText)
{
    tcLogMsg lsMsg{};
    lsMsg.Kind = anKind;
    lsMsg.Time = anTime;
    lsMsg.Millis = anMillis;
    qstrncpy(lsMsg.Text, acText, sizeof(lsMsg.Text));
    return lsMsg;
}

// Sends a text through a signal, as a named object would.
class tcNamedSender : public QObject
{
    Q_OBJECT
public:
    // The object name is what the widget shows as the source of messages that arrive through this
    // object's signals.
    explicit tcNamedSender(const QString& acName) { setObjectName(acName); }
signals:
    // These signatures match the two LogMessage slot overloads, so the string-based SIGNAL/SLOT
    // connections below can resolve them.
    void Text(const QString& acText);
    void Record(const tcLogMsg& arMsg);
};

// The button is looked up by object name. If it is missing, QVERIFY records a failure and leaves
// only this helper, and the calling test goes on.
void Click(tcLogWidget& arWidget, const char* acButton)
{
    QPushButton* lpButton = arWidget.findChild<QPushButton*>(QString::fromLatin1(acButton));
    QVERIFY(lpButton);
    lpButton->click();
}

// Each line's text is its own number in decimal, with source "T", kind 0 and millis 0. That lets
// LineText recover the number to check which lines survived.
void AddNumberedLines(tcLogWidget& arWidget, int anFirst, int anCount)
{
    for (int lnLine = anFirst; lnLine < anFirst + anCount; ++lnLine)
        arWidget.LogMessage(MakeRecord(0, kSampleTime, 0, QByteArray::number(lnLine).constData()),
                            QStringLiteral("T"));
}

// Counts how often the list measures a line.
class tcMeasureCount : public QProxyStyle
{
public:
    // The list view asks the style for each item's size with CT_ItemViewItem, so this count is how
    // many times lines were measured. The counter is mutable because the override is const.
    QSize sizeFromContents(ContentsType aeType, const QStyleOption* apOption, const QSize& acSize,
                           const QWidget* apWidget) const override
    {
        if (aeType == CT_ItemViewItem) ++mnMeasured;
        return QProxyStyle::sizeFromContents(aeType, apOption, acSize, apWidget);
    }
    mutable int mnMeasured = 0;
};

QString LineText(const QString& acLine)
{
    // The text is the part after the last colon. That is right only for texts without a colon,
    // such as the numbers used here.
    return acLine.section(QLatin1Char(':'), -1);
}
} // namespace

class tcLogWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Organisation and application name decide where a default-constructed QSettings stores
        // its values. INI format applies to every QSettings created after this call.
        QCoreApplication::setOrganizationName(QStringLiteral("VarnholtTest"));
        QCoreApplication::setApplicationName(QStringLiteral("LogWindowTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }

    // No listener and no window popping up unless a test asks for it.
    void init()
    {
        QSettings lcSettings;
        // Each test starts from empty settings. StayOnTop is stored as false because, as
        // StayOnTopFollowsItsSetting shows, the default is to be on top and shown at once.
        lcSettings.clear();
        lcSettings.setValue(QStringLiteral("Log Window/LogPort"), 0);
        lcSettings.setValue(QStringLiteral("Log Window/StayOnTop"), false);
    }

    void RecordBecomesOneLine()
    {
        struct tsCase
        {
            int Kind;
            qint64 Time;
            int Millis;
            const char* Text;
            const char* Source;
            const char* Expected;
        };
        // Kinds 0 to 3 show as DBG, JNL, ERR and EVT, and any other kind, such as -1 or 4, shows
        // as UNK. Millis are padded to three digits, so 7 shows as .007 and 0 as .000.
        const tsCase kCases[] = {
            {0, kSampleTime, 45, "Network up", "Logger", "Logger:2018-07-27T19:59:48.045:DBG:Network up"},
            {1, kSampleTime, 999, "j", "S", "S:2018-07-27T19:59:48.999:JNL:j"},
            {2, kSampleTime, 0, "e", "S", "S:2018-07-27T19:59:48.000:ERR:e"},
            {3, kSampleTime, 7, "v", "10.0.0.9", "10.0.0.9:2018-07-27T19:59:48.007:EVT:v"},
            {-1, kSampleTime, 7, "u", "S", "S:2018-07-27T19:59:48.007:UNK:u"},
            {4, kSampleTime, 7, "u", "S", "S:2018-07-27T19:59:48.007:UNK:u"},
            // Only the low 32 bits of the time are shown.
            {0, kSampleTime + kHighTimeBits, 1, "t", "S", "S:2018-07-27T19:59:48.001:DBG:t"},
            {0, 0, 0, "", "", ":1970-01-01T00:00:00.000:DBG:"},
            // Line breaks anywhere in the line are removed.
            {0, kSampleTime, 1, "one\r\ntwo\nthree\r", "cam\n1",
             "cam1:2018-07-27T19:59:48.001:DBG:onetwothree"},
            // Place holders in a text or source are not filled in again.
            {0, kSampleTime, 1, "%1 %2", "%3", "%3:2018-07-27T19:59:48.001:DBG:%1 %2"},
        };
        // One widget takes every case, and the count check below confirms that each record added
        // exactly one line.
        tcLogWidget lcWidget;
        for (const tsCase& lrCase : kCases)
        {
            lcWidget.LogMessage(MakeRecord(lrCase.Kind, lrCase.Time, lrCase.Millis, lrCase.Text),
                                QString::fromLatin1(lrCase.Source));
            QCOMPARE(LinesOf(lcWidget).last(), QString::fromLatin1(lrCase.Expected));
        }
        QCOMPARE(ListOf(lcWidget)->count(), int(sizeof(kCases) / sizeof(kCases[0])));
    }

    // A record whose text fills its field without a NUL shows the field and nothing beyond it.
    void TextWithoutNulEndsAtItsField()
    {
        tcLogMsg lsMsg = MakeRecord(0, kSampleTime, 0, "");
        // Every byte of the text field is set to 'x', leaving no NUL inside it, and the padding
        // after it is made non-zero.
        std::memset(lsMsg.Text, 'x', sizeof(lsMsg.Text));
        lsMsg.Pad1 = 0x5a5a5a5a;
        tcLogWidget lcWidget;
        lcWidget.LogMessage(lsMsg, QStringLiteral("S"));
        // The line shows all kTextField characters, one more than a text message may carry, and no
        // bytes from the padding.
        QCOMPARE(LineText(LinesOf(lcWidget).last()), QString(kTextField, QLatin1Char('x')));
    }

    void TextMessagesShowAsLoggerDebugLines()
    {
        tcLogWidget lcWidget;
        // Text messages use the current time, so the line is matched against a pattern instead of
        // a fixed string.
        lcWidget.LogMessage(QStringLiteral("Plugin loaded"));
        const QRegularExpression kLine(
            QStringLiteral("^Logger:\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}:DBG:Plugin loaded$"));
        QVERIFY2(kLine.match(LinesOf(lcWidget).last()).hasMatch(), qPrintable(LinesOf(lcWidget).last()));

        // Cut to 255 characters.
        lcWidget.LogMessage(QString(kMaxTextChars + 45, QLatin1Char('y')));
        // A text of 255 plus 45 characters is cut to the first 255.
        QCOMPARE(LineText(LinesOf(lcWidget).last()), QString(kMaxTextChars, QLatin1Char('y')));

        lcWidget.LogMessage(QStringLiteral("first\nsecond"));
        // The line feed is removed and the two parts are joined on one line rather than split into
        // two lines.
        QCOMPARE(LineText(LinesOf(lcWidget).last()), QStringLiteral("firstsecond"));
    }

    // Through a signal the sender's name is the source; called directly it is "Logger".
    void SourceOfSignalledMessagesIsTheSender()
    {
        tcLogWidget lcWidget;
        tcNamedSender lcSender(QStringLiteral("Snapshot Control"));
        QVERIFY(connect(&lcSender, SIGNAL(Text(QString)), &lcWidget, SLOT(LogMessage(QString))));
        QVERIFY(connect(&lcSender, SIGNAL(Record(tcLogMsg)), &lcWidget, SLOT(LogMessage(tcLogMsg))));
        emit lcSender.Text(QStringLiteral("hello"));
        emit lcSender.Record(MakeRecord(2, kSampleTime, 5, "bad"));
        // Called directly there is no sender, so the source falls back to Logger while kind and
        // millis still come from the record.
        lcWidget.LogMessage(MakeRecord(3, kSampleTime, 6, "direct"));
        const QStringList lcLines = LinesOf(lcWidget);
        QCOMPARE(lcLines.size(), 3);
        QVERIFY(lcLines[0].startsWith(QStringLiteral("Snapshot Control:")));
        QVERIFY(lcLines[0].endsWith(QStringLiteral(":DBG:hello")));
        QCOMPARE(lcLines[1], QStringLiteral("Snapshot Control:2018-07-27T19:59:48.005:ERR:bad"));
        QCOMPARE(lcLines[2], QStringLiteral("Logger:2018-07-27T19:59:48.006:EVT:direct"));
    }

    void EachMessageBeyondTheMaximumDropsTheOldestLine()
    {
        tcLogWidget lcWidget;
        QSpinBox* lpMax = lcWidget.findChild<QSpinBox*>(QStringLiteral("MaxEntries"));
        QCOMPARE(lpMax->value(), 2000);
        lpMax->setValue(kLowMaximum);
        AddNumberedLines(lcWidget, 1, kLowMaximum);
        QCOMPARE(ListOf(lcWidget)->count(), kLowMaximum);
        AddNumberedLines(lcWidget, kLowMaximum + 1, 1);
        const QStringList lcLines = LinesOf(lcWidget);
        QCOMPARE(lcLines.size(), kLowMaximum);
        QCOMPARE(LineText(lcLines.first()), QStringLiteral("2"));
        QCOMPARE(LineText(lcLines.last()), QString::number(kLowMaximum + 1));
    }

    void LoweringTheMaximumDropsTheOldestLinesAtOnce()
    {
        tcLogWidget lcWidget;
        AddNumberedLines(lcWidget, 1, kManyLines);
        QCOMPARE(ListOf(lcWidget)->count(), kManyLines);
        lcWidget.findChild<QSpinBox*>(QStringLiteral("MaxEntries"))->setValue(kLowMaximum);
        const QStringList lcLines = LinesOf(lcWidget);
        QCOMPARE(lcLines.size(), kLowMaximum);
        QCOMPARE(LineText(lcLines.first()), QString::number(kManyLines - kLowMaximum + 1));
        QCOMPARE(LineText(lcLines.last()), QString::number(kManyLines));
    }

    void PauseKeepsTheViewWhileLinesStillArrive()
    {
        tcLogWidget lcWidget;
        lcWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWidget));
        QScrollBar* lpBar = ListOf(lcWidget)->verticalScrollBar();

        AddNumberedLines(lcWidget, 1, 50);
        QTRY_VERIFY(lpBar->maximum() > 0);
        // While shown and not paused, each new line scrolls the list to the bottom.
        QCOMPARE(lpBar->value(), lpBar->maximum());

        Click(lcWidget, "PauseButton");
        // While paused, the view stays where the user left it, here at the top. The 50 new lines
        // are still added, as the count of 100 shows.
        lpBar->setValue(0);
        AddNumberedLines(lcWidget, 51, 50);
        QCoreApplication::processEvents();
        QCOMPARE(ListOf(lcWidget)->count(), 100);
        QCOMPARE(LineText(LinesOf(lcWidget).last()), QStringLiteral("100"));
        QCOMPARE(lpBar->value(), 0);

        Click(lcWidget, "PauseButton"); // released: the next line scrolls to the bottom
        // Releasing pause does not scroll by itself. Only the next line moves the view to the
        // bottom.
        QCOMPARE(lpBar->value(), 0);
        AddNumberedLines(lcWidget, 101, 1);
        QCoreApplication::processEvents();
        QVERIFY(lpBar->value() > 0);
        QCOMPARE(lpBar->value(), lpBar->maximum());
    }

    // Shown during a continuous capture the window takes a status line per image. Laying the list
    // out again with every line measured, for each line, took the window thread from the images.
    void ShownWindowKeepsUpWithLines()
    {
        struct tsCase
        {
            const char* Name;
            bool TurnPerLine; // one event-loop turn per line, or all lines in one turn
        };
        const tsCase kCases[] = {{"a line per turn", true}, {"many lines in one turn", false}};
        auto lpStyle = std::make_unique<tcMeasureCount>(); // outlives the window that uses it
        tcLogWidget lcWidget;
        // Only the list uses the counting style, so the count covers measurements of log lines
        // alone.
        ListOf(lcWidget)->setStyle(lpStyle.get());
        lcWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWidget));
        // The 500 lines and the pending events come before counting starts, so the bound is
        // checked against a list that already has many lines.
        AddNumberedLines(lcWidget, 1, kManyLines);
        QCoreApplication::processEvents();
        QScrollBar* lpBar = ListOf(lcWidget)->verticalScrollBar();
        int lnNext = kManyLines + 1;
        for (const tsCase& lrCase : kCases)
        {
            // The count is reset for each case. Each case adds 100 lines, so the list grows from
            // 500 to 600 and then to 700.
            lpStyle->mnMeasured = 0;
            for (int lnLine = 0; lnLine < kLowMaximum; ++lnLine, ++lnNext)
            {
                AddNumberedLines(lcWidget, lnNext, 1);
                if (lrCase.TurnPerLine) QCoreApplication::processEvents();
            }
            QCoreApplication::processEvents();
            // Fewer than one layout that measures every line would take.
            QVERIFY2(lpStyle->mnMeasured < ListOf(lcWidget)->count(),
                     qPrintable(QStringLiteral("%1: %2 lines measured")
                                    .arg(QLatin1String(lrCase.Name))
                                    .arg(lpStyle->mnMeasured)));
            // The newest line must be the last one added, for example 600 after the first case,
            // and the view must still be scrolled to it.
            QCOMPARE(LineText(LinesOf(lcWidget).last()), QString::number(lnNext - 1));
            QCOMPARE(lpBar->value(), lpBar->maximum());
        }
    }

    // Every line has the room of the widest: one longer than the newest is never cut short, and
    // the view scrolls sideways to its end.
    void LongLinesStayWhole()
    {
        tcLogWidget lcWidget;
        lcWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWidget));
        QListWidget* lpList = ListOf(lcWidget);
        const QByteArray lcLong(kMaxTextChars, 'w');
        // The 255-character line comes first, so it is neither the newest line nor one laid out
        // near the later short lines.
        lcWidget.LogMessage(MakeRecord(0, kSampleTime, 0, lcLong.constData()), QStringLiteral("T"));
        AddNumberedLines(lcWidget, 1, 20);
        QCoreApplication::processEvents();
        const QString lcLongLine = LinesOf(lcWidget).first();
        // The width of the whole line text in the list's font is what the first item's rectangle
        // must be able to hold.
        const int lnLongPx = lpList->fontMetrics().horizontalAdvance(lcLongLine);
        QVERIFY2(lpList->visualItemRect(lpList->item(0)).width() >= lnLongPx,
                 qPrintable(QStringLiteral("%1 px for a line of %2 px")
                                .arg(lpList->visualItemRect(lpList->item(0)).width())
                                .arg(lnLongPx)));
        QVERIFY(lpList->horizontalScrollBar()->maximum() > 0);

        // Cleared, the list is as wide as the lines it holds again.
        Click(lcWidget, "ClearButton");
        AddNumberedLines(lcWidget, 21, 1);
        QCoreApplication::processEvents();
        QVERIFY(lpList->visualItemRect(lpList->item(0)).width() < lnLongPx);
    }

    void LinesThatCameWhileHiddenShowScrolledToTheLast()
    {
        // A hidden window keeps its lines without laying the list out for each one; shown, it
        // opens on the newest line as a window that was shown all along would.
        tcLogWidget lcWidget;
        AddNumberedLines(lcWidget, 1, 50);
        lcWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcWidget));
        QScrollBar* lpBar = ListOf(lcWidget)->verticalScrollBar();
        QTRY_VERIFY(lpBar->maximum() > 0);
        // QTRY is used because the view may reach the bottom only after the show has been handled
        // by the event loop.
        QTRY_COMPARE(lpBar->value(), lpBar->maximum());
        QCOMPARE(LineText(LinesOf(lcWidget).last()), QStringLiteral("50"));
    }

    void ClearRemovesEveryLine()
    {
        tcLogWidget lcWidget;
        AddNumberedLines(lcWidget, 1, 3);
        Click(lcWidget, "ClearButton");
        QCOMPARE(ListOf(lcWidget)->count(), 0);
        // Clear empties the list without stopping it, so the next line is added as usual.
        AddNumberedLines(lcWidget, 4, 1);
        QCOMPARE(ListOf(lcWidget)->count(), 1);
    }

    // Copy, Save and Report all carry the whole text: each line followed by a line feed.
    void WholeTextGoesToClipboardFileAndReport()
    {
        struct tsCase
        {
            int Lines;
            QString Expected;
        };
        const QString lcLine1 = QStringLiteral("T:2018-07-27T19:59:48.000:DBG:1");
        const QString lcLine2 = QStringLiteral("T:2018-07-27T19:59:48.000:DBG:2");
        // With no lines the whole text is an empty string, not a lone line feed.
        const tsCase kCases[] = {{0, QString()},
                                 {2, lcLine1 + QLatin1Char('\n') + lcLine2 + QLatin1Char('\n')}};
        QTemporaryDir lcDir;
        for (const tsCase& lrCase : kCases)
        {
            tcScriptedPrompt lcPrompt;
            tcLogWidget lcWidget;
            AddNumberedLines(lcWidget, 1, lrCase.Lines);

            // The clipboard is preset, so the empty case proves that Copy replaced it with the
            // empty text.
            QApplication::clipboard()->setText(QStringLiteral("stale"));
            Click(lcWidget, "CopyButton");
            QCOMPARE(QApplication::clipboard()->text(), lrCase.Expected);

            // The file is filled first with longer contents. An exact match after Save shows that
            // the old contents were replaced, with nothing of them left over.
            const QString lcPath = lcDir.filePath(QStringLiteral("log%1.txt").arg(lrCase.Lines));
            QFile lcOld(lcPath);
            QVERIFY(lcOld.open(QIODevice::WriteOnly));
            lcOld.write("older and longer contents than the log\n");
            lcOld.close();
            // Save writes to the path given to AnswerSaveFile.
            lcPrompt.AnswerSaveFile(lcPath);
            Click(lcWidget, "SaveButton");
            QFile lcSaved(lcPath);
            QVERIFY(lcSaved.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLocal8Bit(lcSaved.readAll()), lrCase.Expected);

            // ShowTextString carries the text, the title "Camera Log" and a flag that is true for
            // this report.
            QSignalSpy lcReports(&lcWidget, SIGNAL(ShowTextString(QString, QString, bool)));
            Click(lcWidget, "ReportButton");
            QCOMPARE(lcReports.count(), 1);
            QCOMPARE(lcReports[0][0].toString(), lrCase.Expected);
            QCOMPARE(lcReports[0][1].toString(), QStringLiteral("Camera Log"));
            QCOMPARE(lcReports[0][2].toBool(), true);
        }
    }

    void SaveWritesNothingWhenCancelledAndWarnsWhenUnwritable()
    {
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        tcLogWidget lcWidget;
        AddNumberedLines(lcWidget, 1, 2);
        const int lnLines = ListOf(lcWidget)->count();

        // An empty answer counts as a cancel: the dialog was shown once, but no file was created.
        lcPrompt.AnswerSaveFile(QString());
        Click(lcWidget, "SaveButton");
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eSaveFile), 1);
        QVERIFY(QDir(lcDir.path()).isEmpty());

        const QString lcUnwritable = lcDir.filePath(QStringLiteral("missing/folder/log.txt"));
        lcPrompt.AnswerSaveFile(lcUnwritable);
        Click(lcWidget, "SaveButton");
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eSaveFile), 2);
        QVERIFY(!QFile::exists(lcUnwritable));
        QCOMPARE(ListOf(lcWidget)->count(), lnLines); // no message about it either
        // The warning is the only sign of the failed save. It holds the title and the message
        // joined by "|", with the path that could not be written.
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Save log to file|Nothing was saved to %1.").arg(lcUnwritable)});

        // A bare name is written as the filter's first kind.
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("camera")));
        Click(lcWidget, "SaveButton");
        // The path "camera" without an extension is saved as camera.txt. The warning count staying
        // at 1 shows this save succeeded.
        QCOMPARE(QDir(lcDir.path()).entryList(QDir::Files), QStringList{"camera.txt"});
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 1);
    }

    void StayOnTopFollowsItsSetting()
    {
        {
            tcLogWidget lcHidden; // stored false
            QVERIFY(!lcHidden.isVisible());
            QVERIFY(!(lcHidden.windowFlags() & Qt::WindowStaysOnTopHint));
        }
        // With the key removed, the default applies: the box is ticked, the window stays on top
        // and is shown as soon as it is built.
        QSettings().remove(QStringLiteral("Log Window/StayOnTop")); // default: on top, shown at once
        tcLogWidget lcWidget;
        QCheckBox* lpOnTop = lcWidget.findChild<QCheckBox*>(QStringLiteral("mpStayOnTop"));
        QVERIFY(lpOnTop->isChecked());
        QVERIFY(lcWidget.isVisible());
        QVERIFY(lcWidget.windowFlags() & Qt::WindowStaysOnTopHint);

        lpOnTop->setChecked(false);
        QVERIFY(!(lcWidget.windowFlags() & Qt::WindowStaysOnTopHint));
        // In Qt, setWindowFlags hides a visible widget, so staying visible after the toggle means
        // the window is shown again.
        QVERIFY(lcWidget.isVisible());
        lpOnTop->setChecked(true);
        QVERIFY(lcWidget.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void ClosingOnlyHides()
    {
        // The QPointer tells whether closing deleted the window, which would leave it null.
        QPointer<tcLogWidget> lpWidget = new tcLogWidget;
        lpWidget->show();
        AddNumberedLines(*lpWidget, 1, 2);
        QVERIFY(lpWidget->close());
        // Any deferred deletion posted by the close would run here, before the pointer is checked.
        QCoreApplication::processEvents();
        QVERIFY(lpWidget);
        QVERIFY(!lpWidget->isVisible());
        QCOMPARE(ListOf(*lpWidget)->count(), 2);
        // Closing did not delete the window, so the test deletes it itself.
        delete lpWidget;
    }

    void SettingsAreWrittenWhenTheWindowGoes()
    {
        QSettings().setValue(QStringLiteral("Log Window/LogAddress"), QStringLiteral("127.0.0.5"));
        {
            tcLogWidget lcWidget;
            QVERIFY(!lcWidget.findChild<QUdpSocket*>()); // port 0: no listener, no start message
            QCOMPARE(ListOf(lcWidget)->count(), 0);
            lcWidget.findChild<QCheckBox*>(QStringLiteral("mpStayOnTop"))->setChecked(true);
        }
        QSettings lcSettings;
        // The values were written when the window was destroyed at the end of the block, including
        // the ticked box and the stored address that was never used.
        QCOMPARE(lcSettings.value(QStringLiteral("Log Window/StayOnTop")).toBool(), true);
        QCOMPARE(lcSettings.value(QStringLiteral("Log Window/LogPort")).toInt(), 0);
        QCOMPARE(lcSettings.value(QStringLiteral("Log Window/LogAddress")).toString(),
                 QStringLiteral("127.0.0.5"));

        // SaveSettings into another settings object writes the same keys; the address defaults to
        // this machine only.
        lcSettings.clear();
        lcSettings.setValue(QStringLiteral("Log Window/LogPort"), 0);
        // lcOther is a settings object under another application name, cleared first, so its
        // values can only come from SaveSettings.
        QSettings lcOther(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VarnholtTest"),
                          QStringLiteral("Other"));
        lcOther.clear();
        tcLogWidget lcWidget;
        QVERIFY(lcWidget.SaveSettings(lcOther));
        QCOMPARE(lcOther.value(QStringLiteral("Log Window/StayOnTop")).toBool(), true);
        QCOMPARE(lcOther.value(QStringLiteral("Log Window/LogPort")).toInt(), 0);
        // With the address key cleared, the address written is the loopback address 127.0.0.1.
        QCOMPARE(lcOther.value(QStringLiteral("Log Window/LogAddress")).toString(),
                 QStringLiteral("127.0.0.1"));
    }
};

QTEST_MAIN(tcLogWindowTest)
#include "log_window_test.moc"
