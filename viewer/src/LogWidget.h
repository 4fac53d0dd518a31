// LogWidget.h - the viewer's log window: one list of log lines from the viewer and its plugins,
// from the camera library through the callback bridge, and from the library's UDP log sink.
#pragma once

#include "LogDatagram.h"
#include "MetaTypes.h"
#include "vxtypes.h"

#include <QSettings>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QUdpSocket;
class tcLogLineDelegate;

namespace Ui
{
class LogWidget;
}

class tcLogWidget : public QWidget
{
    Q_OBJECT

public:
    // The main window passes no parent, so the log window is a top-level window of its own.
    explicit tcLogWidget(QWidget* apParent = nullptr);
    // Writes the settings into the application settings file.
    ~tcLogWidget() override;

public slots:
    // Shows the record; its source is the sending object's name when the record arrives through
    // a signal, "Logger" otherwise.
    void LogMessage(const tcLogMsg& arMsg);
    // Shows the record with the name of where it came from.
    void LogMessage(const tcLogMsg& arMsg, const QString& acSource);
    // Shows a text as a DBG record tagged "INTERNAL", cut to 255 characters.
    void LogMessage(const QString& acText);
    // "Log Window/StayOnTop", "Log Window/LogPort" and "Log Window/LogAddress".
    bool SaveSettings(QSettings& arSettings);
    // Reads the port and address only while no listener exists: a change takes effect at the next
    // start of the viewer.
    bool LoadSettings(QSettings& arSettings);

signals:
    // The whole log for a report window; the main window connects it to onShowTextString.
    void ShowTextString(const QString& acText, const QString& arTitle, bool abShowSend = false);

protected:
    // Closing only hides the window; the main window's log action shows it again.
    void closeEvent(QCloseEvent* apEvent) override;
    void changeEvent(QEvent* apEvent) override;
    // Lines that came while the window was hidden were not scrolled to: showing it scrolls once.
    void showEvent(QShowEvent* apEvent) override;

private slots:
    void HandleUdpMsg();
    void on_PauseButton_clicked();
    void on_ClearButton_clicked();
    void on_SaveButton_clicked();
    void on_CopyButton_clicked();
    void on_MaxEntries_valueChanged(int anValue);
    void on_mpStayOnTop_toggled(bool abOn);
    void on_ReportButton_clicked();

private:
    void ShowLogMsg(const tcLogMsg& arMsg, const QString& acSource);
    // The list is laid out and scrolled to its newest line once per event-loop turn, however many
    // lines came in it.
    void ScrollToNewestLater();
    void ScrollToNewest();
    // A record made from a text as the viewer logs it: now, "INTERNAL", errno as its code.
    tcLogMsg MakeTextRecord(const QString& acText, int anKind, int anErrno) const;
    QString GetAllText() const;
    void StartUdpListener();
    void LogListenFailure(const QString& acReason);
    void TrimToMaxLines();
    QString SettingsKey(const char* acName) const;

    QUdpSocket* mpSocket = nullptr; // child of the window; null until the listener starts
    std::unique_ptr<Ui::LogWidget> mpUi;
    bool mbAutoScroll = true;
    bool mbScrollPending = false;
    tcLogLineDelegate* mpLineDelegate = nullptr; // the list's, owned by the window
    std::array<char, kLogDatagramBytes> mDatagram{};
    int mnPort; // as stored, so a port out of range is reported rather than cut to 16 bits
    QString mListenAddress;
    int mnMaxLines;
};
