// LogWidget.cpp - the log window: showing records, the UDP listener and the window's controls.
#include "LogWidget.h"

#include "DialogPrompt.h"
#include "LogLineText.h"
#include "SaveFailure.h"
#include "ui_LogWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>

namespace
{
constexpr int kDefaultLogPort = 6712;
constexpr int kMaxLogPort = 65535;
constexpr int kDefaultMaxLines = 2000;
constexpr bool kDefaultStayOnTop = true;
constexpr qint64 kMillisPerSecond = 1000;
// Only this machine's senders reach the listener unless the operator names another address.
const char* const kDefaultLogAddress = "127.0.0.1";
const char* const kInternalTag = "INTERNAL";
const char* const kDirectSource = "Logger";
} // namespace

// The list gives every line the size of its widest one. Lines are single lines, so with uniform item
// sizes the list measures one line per layout instead of every line, and a line wider than the
// newest is still shown whole, never cut short with an ellipsis.
class tcLogLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void NoteLine(const QString& acLine, const QFontMetrics& arMetrics)
    {
        const int lnWidthPx = arMetrics.horizontalAdvance(acLine);
        if (lnWidthPx <= mnWidestPx) return;
        mnWidestPx = lnWidthPx;
        mcWidest = acLine;
        mcSize = QSize();
    }
    void Forget()
    {
        mnWidestPx = 0;
        mcWidest.clear();
        mcSize = QSize();
    }

    QSize sizeHint(const QStyleOptionViewItem& arOption, const QModelIndex& acIndex) const override
    {
        // Measured again only when the widest line or the font changes, not at every layout.
        if (mcWidest.isEmpty() || !mcSize.isValid() || arOption.font != mcSizeFont)
        {
            QStyleOptionViewItem lsOption = arOption;
            initStyleOption(&lsOption, acIndex);
            if (!mcWidest.isEmpty()) lsOption.text = mcWidest;
            const QWidget* lpWidget = arOption.widget;
            const QStyle* lpStyle = lpWidget ? lpWidget->style() : QApplication::style();
            mcSize = lpStyle->sizeFromContents(QStyle::CT_ItemViewItem, &lsOption, QSize(), lpWidget);
            mcSizeFont = arOption.font;
        }
        return mcSize;
    }

private:
    int mnWidestPx = 0;
    QString mcWidest;
    mutable QSize mcSize; // of the widest line in mcSizeFont; invalid until measured
    mutable QFont mcSizeFont;
};

tcLogWidget::tcLogWidget(QWidget* apParent)
    : QWidget(apParent), mnPort(kDefaultLogPort), mListenAddress(QString::fromLatin1(kDefaultLogAddress)),
      mnMaxLines(kDefaultMaxLines)
{
    setObjectName(QStringLiteral("Log Window"));
    mpUi = std::make_unique<Ui::LogWidget>();
    mpUi->setupUi(this);
    mpLineDelegate = new tcLogLineDelegate(this);
    mpUi->listWidget->setItemDelegate(mpLineDelegate);

    QSettings lcSettings;
    LoadSettings(lcSettings);
    StartUdpListener();
}

tcLogWidget::~tcLogWidget()
{
    QSettings lcSettings;
    SaveSettings(lcSettings);
}

void tcLogWidget::LogMessage(const tcLogMsg& arMsg)
{
    const QObject* lpSender = sender();
    ShowLogMsg(arMsg, lpSender ? lpSender->objectName() : QString::fromLatin1(kDirectSource));
}

void tcLogWidget::LogMessage(const tcLogMsg& arMsg, const QString& acSource)
{
    ShowLogMsg(arMsg, acSource);
}

void tcLogWidget::LogMessage(const QString& acText)
{
    // Taken first: anything below may change errno.
    const int lnErrno = errno;
    const QObject* lpSender = sender();
    ShowLogMsg(MakeTextRecord(acText, TCLOG_KIND_DBG, lnErrno),
               lpSender ? lpSender->objectName() : QString::fromLatin1(kDirectSource));
}

bool tcLogWidget::SaveSettings(QSettings& arSettings)
{
    arSettings.setValue(SettingsKey("StayOnTop"), mpUi->mpStayOnTop->isChecked());
    arSettings.setValue(SettingsKey("LogPort"), mnPort);
    arSettings.setValue(SettingsKey("LogAddress"), mListenAddress);
    return true;
}

bool tcLogWidget::LoadSettings(QSettings& arSettings)
{
    mpUi->mpStayOnTop->setChecked(arSettings.value(SettingsKey("StayOnTop"), kDefaultStayOnTop).toBool());
    if (mpSocket == nullptr)
    {
        mnPort = arSettings.value(SettingsKey("LogPort"), kDefaultLogPort).toInt();
        mListenAddress =
            arSettings.value(SettingsKey("LogAddress"), QString::fromLatin1(kDefaultLogAddress)).toString();
        StartUdpListener();
    }
    return true;
}

void tcLogWidget::closeEvent(QCloseEvent* apEvent)
{
    hide();
    apEvent->accept();
}

void tcLogWidget::showEvent(QShowEvent* apEvent)
{
    QWidget::showEvent(apEvent);
    if (mbAutoScroll) mpUi->listWidget->scrollToBottom();
}

void tcLogWidget::changeEvent(QEvent* apEvent)
{
    if (apEvent->type() == QEvent::LanguageChange) mpUi->retranslateUi(this);
    QWidget::changeEvent(apEvent);
}

void tcLogWidget::HandleUdpMsg()
{
    while (mpSocket->hasPendingDatagrams())
    {
        // Sized before reading: a longer datagram is dropped whole, never taken as its first 304 bytes.
        const qint64 lnSize = mpSocket->pendingDatagramSize();
        QHostAddress lcSender;
        const qint64 lnRead = mpSocket->readDatagram(mDatagram.data(), mDatagram.size(), &lcSender);
        if (lnRead < 0) break; // a failed read would otherwise leave the datagram pending for ever
        tcLogMsg lsMsg;
        if (lnSize == lnRead && DecodeLogDatagram(mDatagram.data(), lnRead, lsMsg))
            ShowLogMsg(lsMsg, lcSender.toString());
    }
}

void tcLogWidget::on_PauseButton_clicked()
{
    mbAutoScroll = !mpUi->PauseButton->isChecked();
}

void tcLogWidget::on_ClearButton_clicked()
{
    mpUi->listWidget->clear();
    mpLineDelegate->Forget();
}

void tcLogWidget::on_SaveButton_clicked()
{
    const QString lcName = tcDialogPrompt::Current().SaveFileName(this, tr("Save log to file"), QString(),
                                                                  tr("Text Files (*.txt *.log)"));
    if (lcName.isEmpty()) return;
    QFile lcFile(lcName);
    const QByteArray lcText = GetAllText().toLocal8Bit();
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        lcFile.write(lcText) != lcText.size() || !lcFile.flush())
        WarnSaveFailed(this, tr("Save log to file"), lcName, lcFile.errorString());
}

void tcLogWidget::on_CopyButton_clicked()
{
    QApplication::clipboard()->setText(GetAllText());
}

void tcLogWidget::on_MaxEntries_valueChanged(int anValue)
{
    mnMaxLines = anValue;
    TrimToMaxLines();
}

void tcLogWidget::on_mpStayOnTop_toggled(bool abOn)
{
    setWindowFlags(abOn ? windowFlags() | Qt::WindowStaysOnTopHint
                        : windowFlags() & ~Qt::WindowStaysOnTopHint);
    show();
    raise();
}

void tcLogWidget::on_ReportButton_clicked()
{
    emit ShowTextString(GetAllText(), tr("Camera Log"), true);
}

void tcLogWidget::ShowLogMsg(const tcLogMsg& arMsg, const QString& acSource)
{
    QListWidget* lpList = mpUi->listWidget;
    const QString lcLine = LogLineText(arMsg, acSource);
    mpLineDelegate->NoteLine(lcLine, lpList->fontMetrics());
    lpList->addItem(lcLine);
    // One line in, at most one out: a steady stream keeps the list at its bound.
    if (lpList->count() > mnMaxLines) delete lpList->takeItem(0);
    // Scrolling lays the whole list out at once: at a status line per image, scrolling for each
    // line would spend most of the window thread there. A hidden list is not scrolled at all.
    if (mbAutoScroll && isVisible()) ScrollToNewestLater();
}

void tcLogWidget::ScrollToNewestLater()
{
    if (mbScrollPending) return;
    mbScrollPending = true;
    QMetaObject::invokeMethod(this, &tcLogWidget::ScrollToNewest, Qt::QueuedConnection);
}

void tcLogWidget::ScrollToNewest()
{
    mbScrollPending = false;
    // Pause may have been pressed, or the window hidden, since the lines came.
    if (mbAutoScroll && isVisible()) mpUi->listWidget->scrollToBottom();
}

tcLogMsg tcLogWidget::MakeTextRecord(const QString& acText, int anKind, int anErrno) const
{
    const qint64 lnNowMs = QDateTime::currentMSecsSinceEpoch();
    tcLogMsg lsMsg{};
    lsMsg.Kind = anKind;
    lsMsg.Time = lnNowMs / kMillisPerSecond;
    lsMsg.Millis = static_cast<int32_t>(lnNowMs % kMillisPerSecond);
    lsMsg.Level = 0;
    lsMsg.Code = anErrno;
    qstrncpy(lsMsg.Tag, kInternalTag, sizeof(lsMsg.Tag));
    // qstrncpy cuts to the field and always ends with a NUL: at most 255 characters.
    qstrncpy(lsMsg.Text, acText.toLocal8Bit().constData(), sizeof(lsMsg.Text));
    return lsMsg;
}

QString tcLogWidget::GetAllText() const
{
    QString lcText;
    const QListWidget* lpList = mpUi->listWidget;
    for (int lnRow = 0; lnRow < lpList->count(); ++lnRow)
        lcText += lpList->item(lnRow)->text() + QLatin1Char('\n');
    return lcText;
}

void tcLogWidget::StartUdpListener()
{
    if (mpSocket != nullptr || mnPort == 0) return;
    mpSocket = new QUdpSocket(this);
    const QHostAddress lcAddress(mListenAddress);
    if (mnPort < 0 || mnPort > kMaxLogPort) return LogListenFailure(tr("port out of range"));
    if (lcAddress.isNull()) return LogListenFailure(tr("not an address"));
    if (!mpSocket->bind(lcAddress, static_cast<quint16>(mnPort)))
        return LogListenFailure(mpSocket->errorString());

    LogMessage(QStringLiteral("Network Started listening on %1:%2")
                   .arg(mpSocket->localAddress().toString())
                   .arg(mnPort));
    connect(mpSocket, &QUdpSocket::readyRead, this, &tcLogWidget::HandleUdpMsg);
}

void tcLogWidget::LogListenFailure(const QString& acReason)
{
    const int lnErrno = errno;
    // The socket stays (unbound), so a second start in the same run does not report again.
    ShowLogMsg(MakeTextRecord(QStringLiteral("Network could not listen on %1:%2: %3")
                                  .arg(mListenAddress, QString::number(mnPort), acReason),
                              TCLOG_KIND_ERR, lnErrno),
               QString::fromLatin1(kDirectSource));
}

void tcLogWidget::TrimToMaxLines()
{
    QListWidget* lpList = mpUi->listWidget;
    while (lpList->count() > mnMaxLines)
        delete lpList->takeItem(0);
}

QString tcLogWidget::SettingsKey(const char* acName) const
{
    return QStringLiteral("%1/%2").arg(objectName(), QString::fromLatin1(acName));
}
