// Printing and copying a plugin widget: where the picture goes on the page, printing only after
// the print dialog was accepted, and the clipboard picture.
#include "PravixWidget.h"
#include "PrintGeometry.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
constexpr int kWidgetWidth = 120;
constexpr int kWidgetHeight = 80;
} // namespace

class tcPluginPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void PictureFitsTheViewportCentred()
    {
        struct tsCase
        {
            QSize Picture;
            QRect Viewport;
            QRect Expected;
        };
        const tsCase kCases[] = {
            {{200, 100}, {0, 0, 400, 400}, {0, 100, 400, 200}},    // wide: full width, centred vertically
            {{100, 200}, {0, 0, 400, 400}, {100, 0, 200, 400}},    // tall: full height, centred horizontally
            {{300, 300}, {0, 0, 400, 200}, {100, 0, 200, 200}},    // shrunk to the shorter side
            {{10, 5}, {0, 0, 100, 100}, {0, 25, 100, 50}},         // small pictures grow
            {{100, 100}, {0, 0, 301, 200}, {50, 0, 200, 200}},     // odd remainder: integer division
            {{200, 100}, {10, 20, 400, 400}, {10, 120, 400, 200}}, // offset viewport
            {{0, 0}, {0, 0, 400, 300}, {0, 0, 400, 300}},          // no picture: the whole viewport
        };
        for (const tsCase& lrCase : kCases)
            QCOMPARE(FitPictureToViewport(lrCase.Picture, lrCase.Viewport), lrCase.Expected);
    }

    void CancelledPrintDialogPrintsNothing()
    {
        QTemporaryDir lcDir;
        const QString lcPdf = lcDir.filePath(QStringLiteral("cancelled.pdf"));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerPrint(false, lcPdf);
        PravixWidget lcWidget;
        lcWidget.resize(kWidgetWidth, kWidgetHeight);

        lcWidget.Print();
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::ePrint), 1);
        QCOMPARE(lcPrompt.Prompts().at(0).Parent, static_cast<QWidget*>(&lcWidget));
        QVERIFY(!QFile::exists(lcPdf));
    }

    void AcceptedPrintDialogPrintsThePicture()
    {
        QTemporaryDir lcDir;
        const QString lcPdf = lcDir.filePath(QStringLiteral("printed.pdf"));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerPrint(true, lcPdf);
        PravixWidget lcWidget;
        lcWidget.resize(kWidgetWidth, kWidgetHeight);

        lcWidget.Print();
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::ePrint), 1);
        QFile lcFile(lcPdf);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QByteArray lcBytes = lcFile.readAll();
        QVERIFY(lcBytes.startsWith("%PDF"));
        // The page holds the picture as an image object.
        QVERIFY(lcBytes.contains("/Subtype /Image"));
    }

    void CopyPutsThePictureOnTheClipboard()
    {
        PravixWidget lcWidget;
        lcWidget.resize(kWidgetWidth, kWidgetHeight);
        QApplication::clipboard()->clear();

        lcWidget.CopyToClipboard();
        const QPixmap lcCopied = QApplication::clipboard()->pixmap();
        QVERIFY(!lcCopied.isNull());
        QCOMPARE(lcCopied.size() / lcCopied.devicePixelRatio(), QSize(kWidgetWidth, kWidgetHeight));
    }
};

QTEST_MAIN(tcPluginPrintTest)
#include "plugin_print_test.moc"
