// ReportForm.cpp - the report window: a read-only text in a fixed-pitch font.
#include "ReportForm.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr int kReportWidthPx = 850;
constexpr int kReportHeightPx = 640;
} // namespace

tcReportForm::tcReportForm(QWidget* apParent) : QDialog(apParent)
{
    setObjectName(QStringLiteral("tcReportFormClass"));
    setWindowTitle(tr("Quill Report"));
    resize(kReportWidthPx, kReportHeightPx);

    mpTextEdit = new QTextEdit(this);
    mpTextEdit->setObjectName(QStringLiteral("mpTextEdit"));
    mpTextEdit->setReadOnly(true);
    mpTextEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    mpSendTo = new QPushButton(tr("Send To..."), this);
    mpSendTo->setObjectName(QStringLiteral("mpSendTo"));
    mpSendTo->hide();
    QPushButton* lpDismiss = new QPushButton(tr("Dismiss"), this);
    lpDismiss->setObjectName(QStringLiteral("mpDismiss"));
    connect(lpDismiss, &QPushButton::clicked, this, &QDialog::close);

    auto* lpButtons = new QHBoxLayout();
    lpButtons->addWidget(mpSendTo);
    lpButtons->addStretch();
    lpButtons->addWidget(lpDismiss);
    auto* lpLayout = new QVBoxLayout(this);
    lpLayout->addWidget(mpTextEdit);
    lpLayout->addLayout(lpButtons);
}

QString tcReportForm::Text() const
{
    return mpTextEdit->toPlainText();
}

bool tcReportForm::SendButtonShown() const
{
    return !mpSendTo->isHidden();
}

void tcReportForm::SetText(const QString& arText)
{
    mpTextEdit->setPlainText(arText);
}

void tcReportForm::SetDocument(QTextDocument* apDocument)
{
    mpTextEdit->setDocument(apDocument);
    if (apDocument) setWindowTitle(apDocument->metaInformation(QTextDocument::DocumentTitle));
}

void tcReportForm::SetTitle(const QString& arText)
{
    setWindowTitle(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), arText));
}

void tcReportForm::ShowSendButton(bool abShow)
{
    mpSendTo->setVisible(abShow);
}
