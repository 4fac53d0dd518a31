// log_window: log lines appended to the shown log window (offscreen) already holding its bound of
// lines, one line per event-loop turn as a status line per image arrives during continuous capture,
// against the same lines formatted and appended to a plain string list model with the same bound.
// Prints both times of each round and, last, the median ratio (no target is set for it).
#include "BenchRounds.h"
#include "LogLineText.h"
#include "LogWidget.h"

#include <QApplication>
#include <QListWidget>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// The window's bound at every start, and the lines each round appends: a bound's worth, so
// every line also pushes the oldest one out.
constexpr int kMaxLines = 2000;
constexpr int kLinesPerRound = kMaxLines;
// A wall-clock time the records carry (2018-07-27).
constexpr qint64 kRecordTime = 1532721588;
constexpr int kMillisPerSecond = 1000;
// Texts of different lengths, as the capture dock's status lines and the library's messages.
const char* const kTexts[] = {
    "Image %1",
    "Frame %1 of 1000",
    "Reading CCD...",
    "tcSnapshotDock::onImageCallbackReceived: exposure 10 ms, area 1024 x 256, image %1 shown",
    "WARNING! Image queue backup... dropped 2 images. pushed = %1, popped = %1",
};
constexpr int kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);
const char* const kSource = "Snapshot Control";

tcLogMsg Record(int anNumber)
{
    tcLogMsg lsMsg{};
    lsMsg.Kind = TCLOG_KIND_DBG;
    lsMsg.Time = kRecordTime + anNumber / kMillisPerSecond;
    lsMsg.Millis = anNumber % kMillisPerSecond;
    QString lcText = QString::fromLatin1(kTexts[anNumber % kTextCount]);
    if (lcText.contains(QLatin1String("%1"))) lcText = lcText.arg(anNumber);
    qstrncpy(lsMsg.Text, lcText.toLatin1().constData(), sizeof(lsMsg.Text));
    return lsMsg;
}

// The baseline: the same line text appended to a plain model, the oldest row removed beyond the
// bound, and the same event-loop turn after each line.
double PlainModel(QStringListModel& arModel, const std::vector<tcLogMsg>& acRecords)
{
    const QString lcSource = QString::fromLatin1(kSource);
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    for (const tcLogMsg& lrRecord : acRecords)
    {
        const int lnRow = arModel.rowCount();
        arModel.insertRows(lnRow, 1);
        arModel.setData(arModel.index(lnRow), LogLineText(lrRecord, lcSource));
        if (arModel.rowCount() > kMaxLines) arModel.removeRows(0, 1);
        QCoreApplication::processEvents();
    }
    return Seconds(tmBenchClock::now() - lnStart);
}

double ShownWindow(tcLogWidget& arWindow, const std::vector<tcLogMsg>& acRecords)
{
    const QString lcSource = QString::fromLatin1(kSource);
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    for (const tcLogMsg& lrRecord : acRecords)
    {
        arWindow.LogMessage(lrRecord, lcSource);
        QCoreApplication::processEvents();
    }
    return Seconds(tmBenchClock::now() - lnStart);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of its own: no listener on the log port, no window settings of a real viewer.
    QTemporaryDir lcConfig;
    qputenv("XDG_CONFIG_HOME", lcConfig.path().toLocal8Bit());
    QApplication lcApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VarnholtBench"));
    QCoreApplication::setApplicationName(QStringLiteral("LogWindowBench"));
    {
        QSettings lcSettings;
        lcSettings.setValue(QStringLiteral("Log Window/LogPort"), 0);
        lcSettings.setValue(QStringLiteral("Log Window/StayOnTop"), false);
    }

    tcLogWidget lcWindow;
    lcWindow.show();
    if (!QTest::qWaitForWindowExposed(&lcWindow)) std::printf("the log window was not exposed\n");
    QStringListModel lcModel;
    std::vector<tcLogMsg> lcFill;
    for (int lnLine = 0; lnLine < kMaxLines; ++lnLine)
        lcFill.push_back(Record(lnLine));
    ShownWindow(lcWindow, lcFill);
    PlainModel(lcModel, lcFill);
    std::printf("log_window: %d lines per round into a shown window of %d lines, one event-loop turn each, "
                "%d rounds\n",
                kLinesPerRound, kMaxLines, kBenchRounds);

    tcRatioRounds lcRatio("ratio shown window / plain model", 0, teTargetKind::None);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        std::vector<tcLogMsg> lcRecords;
        for (int lnLine = 0; lnLine < kLinesPerRound; ++lnLine)
            lcRecords.push_back(Record(lnRound * kLinesPerRound + lnLine));
        const double ldPlain = PlainModel(lcModel, lcRecords);
        const double ldWindow = ShownWindow(lcWindow, lcRecords);
        lcRatio.Add(ldWindow / ldPlain);
        std::printf("round %d: plain model %8.1f ms, shown log window %8.1f ms (%.1f us per line)\n", lnRound,
                    ldPlain * 1000.0, ldWindow * 1000.0, ldWindow * 1e6 / kLinesPerRound);
    }
    const int lnShown = lcWindow.findChild<QListWidget*>(QStringLiteral("listWidget"))->count();
    if (lnShown != kMaxLines || lcModel.rowCount() != kMaxLines)
        std::printf("lines kept: window %d, model %d\n", lnShown, lcModel.rowCount());
    PrintRatioLine({&lcRatio});
    return EXIT_SUCCESS;
}
