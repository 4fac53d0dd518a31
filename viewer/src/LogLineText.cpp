// LogLineText.cpp - formatting of one log window line.
#include "LogLineText.h"

#include <QDateTime>

namespace
{
// Turns one log record into a single line of text: LogLineText joins the source, LogTimeText's
// local time with milliseconds, LogKindWord's kind word and the record text as
// "source:time:kind:text", then strips line breaks.
constexpr int kMillisDigits = 3;
constexpr int kMillisBase = 10;
const char* const kKindWords[] = {"DBG", "JNL", "ERR", "EVT"};
constexpr int kKindWordCount = sizeof(kKindWords) / sizeof(kKindWords[0]);
} // namespace

QString LogKindWord(int anKind)
{
    // The range check keeps the table index in bounds: kinds 0 to 3 map to words, while -1 or 4
    // give "UNK".
    if (anKind < 0 || anKind >= kKindWordCount) return QStringLiteral("UNK");
    return QString::fromLatin1(kKindWords[anKind]);
}

QString LogTimeText(qint64 anTime, int anMillis)
{
    // Records carry a 64-bit time; the line shows it as the 32-bit time the log format began with.
    const quint32 lnSeconds = static_cast<quint32>(static_cast<quint64>(anTime));
    const QDateTime lcTime = QDateTime::fromSecsSinceEpoch(lnSeconds, Qt::LocalTime);
    return QStringLiteral("%1.%2")
        .arg(lcTime.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")))
        .arg(anMillis, kMillisDigits, kMillisBase, QLatin1Char('0'));
}

QString LogLineText(const tcLogMsg& arMsg, const QString& acSource)
{
    // Measuring only up to the field's size stops at the field's end when the text holds no NUL.
    const int lnTextBytes = static_cast<int>(qstrnlen(arMsg.Text, sizeof(arMsg.Text)));
    QString lcLine = QStringLiteral("%1:%2:%3:%4")
                         .arg(acSource, LogTimeText(arMsg.Time, arMsg.Millis), LogKindWord(arMsg.Kind),
                              QString::fromLocal8Bit(arMsg.Text, lnTextBytes));
    // Removing after formatting also strips breaks that came from the source name.
    lcLine.remove(QLatin1Char('\r'));
    lcLine.remove(QLatin1Char('\n'));
    return lcLine;
}
