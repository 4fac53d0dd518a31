// The plot display module as the viewer loads it: the windows the module makes,
// and the curve dialog it opens from a click on "Add Plot..." in the legend. The dialog's
// form and the framework's chooser form share the name "PlotChooser": the dialog built inside the
// module must be its own form (with its "Data Source" box) around a chooser built by the framework.
#include "FakeHost.h"
#include "PluginModulePath.h"
#include "PravixWidget.h"
#include "ScriptedImageSource.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_item.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

class tcSpectrumModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void TheWindowsTheModuleCreates()
    {
        tcFakeHost lcHost;
        QString lcError;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("spectrumplot")), &lcError);
        QVERIFY2(lnKey >= 0, qPrintable(lcError));

        PravixWidget* lpFirst = lcHost.CreatePluginWidget(lnKey);
        PravixWidget* lpSecond = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpFirst && lpSecond);
        QCOMPARE(lpFirst->objectName(), QStringLiteral("Plot Display 0"));
        QCOMPARE(lpSecond->objectName(), QStringLiteral("Plot Display 1"));
        QVERIFY(!lpFirst->HasPlots());
        QCOMPARE(lpFirst->GetLoadFilters(), QStringList{"CSV Files (*.csv)"});
        QCOMPARE(lpFirst->windowTitle(), QStringLiteral("Plot: No Source"));
        QVERIFY(!lpFirst->windowIcon().isNull());
        delete lpSecond;
        delete lpFirst;
    }

    void DialogHasItsOwnForm()
    {
        tcFakeHost lcHost;
        const int lnKey = lcHost.LoadPlugin(PluginModulePath(QStringLiteral("spectrumplot")));
        QVERIFY(lnKey >= 0);
        tcScriptedImageSource lcSource(QStringLiteral("Cam"));
        lcSource.SetHasPlots(true);
        emit lcHost.NewPluginLoaded(&lcSource);
        PravixWidget* lpWindow = lcHost.CreatePluginWidget(lnKey);
        QVERIFY(lpWindow);
        emit lcHost.NewPluginLoaded(&lcSource);
        QCOMPARE(lpWindow->windowTitle(), QStringLiteral("Plot: Cam"));
        lcHost.setCentralWidget(lpWindow);
        lcHost.resize(900, 600);
        QTest::mouseClick(lpWindow->findChild<QWidget*>(QStringLiteral("expandButton")), Qt::LeftButton);
        lcHost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lcHost));

        // A click on the legend's "Add Plot..." label, as the operator clicks it.
        auto* lpPlot = lpWindow->findChild<QwtPlot*>();
        auto* lpLegend = lpWindow->findChild<QwtLegend*>();
        QVERIFY(lpPlot && lpLegend);
        QWidget* lpAddLabel = nullptr;
        for (QwtPlotItem* lpItem : lpPlot->itemList())
            if (lpItem->title().text() == QLatin1String("Add Plot..."))
                lpAddLabel = lpLegend->legendWidget(lpPlot->itemToInfo(lpItem));
        QVERIFY(lpAddLabel);
        QTest::mouseClick(lpAddLabel, Qt::LeftButton);

        QDialog* lpDialog = lpWindow->findChild<QDialog*>(QStringLiteral("PlotChooser"));
        QVERIFY(lpDialog);
        QCOMPARE(lpDialog->windowTitle(), QStringLiteral("Select Data to Plot"));
        auto* lpBox = lpDialog->findChild<QGroupBox*>(QStringLiteral("dataSourceBox"));
        QVERIFY2(lpBox, "the dialog is built from its own form");
        QVERIFY(lpDialog->findChild<QLineEdit*>(QStringLiteral("plotTitleEdit")));
        // The source's chooser inside it, built from the framework's form.
        QVERIFY(lpBox->findChild<QComboBox*>(QStringLiteral("mpSourceCombo")));
        delete lpWindow;
    }
};

QTEST_MAIN(tcSpectrumModuleTest)

#include "module_test.moc"
