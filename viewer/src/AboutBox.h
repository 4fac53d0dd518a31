// AboutBox.h - the viewer's about box: name, picture and version, the camera library the viewer
// loaded (path and version), the connected camera's hardware record, the Qt and Qwt versions and
// the support links; "Report" hands all of it to a report window.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui
{
class tcAboutBox;
}

class tcAboutBox : public QDialog
{
    Q_OBJECT

public:
    // anHandle -1: no camera. Reads the camera's record once, here.
    tcAboutBox(int anHandle, QWidget* apParent);
    ~tcAboutBox() override;

    // The text "Report" sends.
    QString ReportText() const;

signals:
    void ShowTextString(QString text, QString arTitle, bool abShowSend);

public slots:
    void on_mpSendInfo_clicked();

private:
    std::unique_ptr<Ui::tcAboutBox> mpUi;
};
